// Saving into the state folders: the questions about an earlier file, the counter, and every way
// a save can be refused or fail without losing anything.
#include <gtest/gtest.h>

#include "document_env.h"

namespace {

using documenttest::DocumentTest;

TEST_F(DocumentTest, SavesMoveTheFileBetweenStatesAndRaiseTheCounterOnce) {
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 1), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
  EXPECT_FALSE(Module1::bModifie);
  // Same state: message 1; Cancel leaves everything, OK rewrites.
  Module1::bModifie = true;
  EXPECT_FALSE(enregistre({{msg(1), ui::vbCancel}}));
  EXPECT_TRUE(Module1::bModifie);
  ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
  // Another state: message 2 with the state's name; the file moves.
  m->cmbEtat.setListIndex(2);
  EXPECT_FALSE(enregistre({{msg(2) + QStringLiteral(" Payées ?"), ui::vbCancel}}));
  EXPECT_EQ(fichiers(2, 1).size(), 1);
  ASSERT_TRUE(enregistre({{msg(2) + QStringLiteral(" Payées ?"), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_TRUE(fichiers(2, 1).isEmpty());
  EXPECT_EQ(fichiers(2, 3).size(), 1);
  // A new client: the same document under its new name, no copy left behind.
  m->lblClient[0].setTag(QStringLiteral("Bureau Sud"));
  ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 3), QStringList{QStringLiteral("Bureau Sud_F-2024-17_20240315.vur")});
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
  // A silent save asks nothing and confirms nothing.
  {
    uitest::Dialogs dlg;
    EXPECT_TRUE(modFiles::SauveDocument(QStringLiteral("Bureau Sud_F-2024-17_20240315"), 2, 3, 1));
  }
}

TEST_F(DocumentTest, QuoteInItsSecondStateOffersAnInvoice) {
  nouveau(1);
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(enregistre({{msg(3), ui::vbYes}}));
  EXPECT_EQ(fichiers(1, 2).size(), 1);
  EXPECT_EQ(m->ucNFact1.ListIndex, 1);
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-17"));
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Article 0"));
  EXPECT_EQ(compteur("Devis"), QStringLiteral("5"));
  // Silent: no question at all.
  nouveau(1);
  m->cmbEtat.setListIndex(1);
  uitest::Dialogs dlg;
  EXPECT_TRUE(modFiles::SauveDocument(QStringLiteral("x_2024-5_20240315"), 1, 2, 1));
}

struct CasRefus {
  const char* nom;
  const char* numero;    // number given to the document (null keeps its own)
  const char* client;    // client key
  const char* message;   // the refusal's message begins with this
};

class RefusTest : public DocumentTest, public ::testing::WithParamInterface<CasRefus> {};

TEST_P(RefusTest, NothingIsWrittenOrCounted) {
  const CasRefus& c = GetParam();
  nouveau(2, QString::fromUtf8(c.client));
  if (c.numero) m->ucNFact1.Numero = QString::fromUtf8(c.numero);
  Module1::bModifie = true;
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(motif(QString::fromUtf8(c.message) + QStringLiteral("*")), ui::vbOK);
    EXPECT_FALSE(m->EnregistrerDoc());
  }
  EXPECT_TRUE(fichiers(2, 1).isEmpty());
  EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal), journalAvant);
  EXPECT_TRUE(Module1::bModifie);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RefusTest,
    ::testing::Values(
        CasRefus{"EmptyNumber", "", "Atelier", "Le document n'a pas de numéro"},
        CasRefus{"SlashInNumber", "F/2024-1", "Atelier", "Le numéro « F/2024-1 »"},
        CasRefus{"PipeInNumber", "F|1", "Atelier", "Le numéro « F|1 »"},
        CasRefus{"ControlInClient", nullptr, "Atel\x01ier", "Le nom de fichier"}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(DocumentTest, AnotherDocumentOfTheNumberIsNeverReplaced) {
  nouveau(2, QStringLiteral("Atelier Nord"));
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  // A second document given the same number (a copy made before the first was saved).
  nouveau(2, QStringLiteral("Bureau Sud"));
  m->ucNFact1.Numero = QStringLiteral("F-2024-17");
  EXPECT_FALSE(enregistre({{QStringLiteral("Le numéro F-2024-17 est déjà celui d'un autre document : le "
                                           "fichier « Atelier Nord_F-2024-17_20240315.vur » du client "
                                           "« Atelier Nord »*"),
                            ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 1).size(), 1);
  // Wildcards are plain characters: "F-2024-1*" matches no file of F-2024-17.
  m->ucNFact1.Numero = QStringLiteral("F-2024-1?");
  EXPECT_FALSE(enregistre({{QStringLiteral("Le numéro « F-2024-1? »*"), ui::vbOK}}));
  EXPECT_TRUE(modFiles::ChercheDocument(QStringLiteral("F-2024-1*"), false, true, false, true).isEmpty());
  EXPECT_EQ(modFiles::ChercheDocument(QStringLiteral("f-2024-17"), false, true, false, true),
            QStringLiteral("Atelier Nord_F-2024-17_20240315.vur"));
  EXPECT_TRUE(modFiles::ChercheDocument(QStringLiteral("2024-17"), false, true, false, true).isEmpty());
  EXPECT_TRUE(modFiles::DocumentExiste(QStringLiteral("Atelier Nord_F-2024-17_????????"), 2, 1));
  EXPECT_FALSE(modFiles::DocumentExiste(QStringLiteral("Atelier Nord_F-2024-1*_????????"), 2, 1));
}

TEST_F(DocumentTest, FailedWriteKeepsTheOldFileCounterAndJournal) {
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
  const QString fichier = dossier + u'/' + fichiers(2, 2)[0];
  const QByteArray ancien = testenv::readAll(fichier);
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  // The new name (a later date) is taken by a folder that cannot be replaced.
  const QString cible = dossier + QStringLiteral("/Atelier Nord_F-2024-17_20240320.vur");
  ASSERT_TRUE(QDir().mkpath(cible + QStringLiteral("/occupé")));
  m->DTPicker1.setValue(QDate(2024, 3, 20));
  ligne(1, QStringLiteral("50"), QStringLiteral("1"), 1);
  Module1::bModifie = true;
  EXPECT_FALSE(enregistre({{msg(1), ui::vbOK},
                           {QStringLiteral("Le document n'a pas été enregistré dans le fichier « ") +
                                cible + QStringLiteral(" »*"),
                            ui::vbOK}}));
  EXPECT_EQ(testenv::readAll(fichier), ancien);
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal), journalAvant);
  EXPECT_TRUE(Module1::bModifie);
}

TEST_F(DocumentTest, LongValueIsRefusedBeforeAnythingIsWritten) {
  nouveau(2);
  m->txtComment.setText(QString(700, u'a') + QStringLiteral("\r\n") + QString(1400, u'b'));
  EXPECT_FALSE(enregistre({{QStringLiteral("La valeur [Comment] Texte dépasse 2039 caractères*"), ui::vbOK}}));
  EXPECT_TRUE(fichiers(2, 1).isEmpty());
}

TEST_F(DocumentTest, NewDocumentStopsWhenTheAskedSaveDidNotHappen) {
  nouveau(0);  // no kind: the save is refused
  Module1::bModifie = true;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
    dlg.expectMsgBox(msg(17), ui::vbOK);
    EXPECT_FALSE(m->NewFD(2));
  }
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Article 0"));
  EXPECT_TRUE(Module1::bModifie);
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbNo);
  EXPECT_TRUE(m->NewFD(2));
  EXPECT_TRUE(m->txtD[0].text().isEmpty());
}

}  // namespace
