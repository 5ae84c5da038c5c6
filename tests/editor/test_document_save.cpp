// Saving into the state folders: the questions about an earlier file, the counter, and every way
// a save can be refused or fail without losing anything.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QTest>

#include "document_env.h"
#include "platform/paths.h"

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
    EXPECT_TRUE(modFiles::SauveDocument(*m, QStringLiteral("Bureau Sud_F-2024-17_20240315"), 2, 3, 1));
  }
}

// A client renamed only by its case or its accents' form names the same file on the disk: the
// save writes over the document's file and never removes it afterwards as "the old file".
struct CasRenomme {
  const char* nom;
  QString avant, apres;  // the client key before and after
};
void PrintTo(const CasRenomme& c, std::ostream* os) { *os << c.nom; }

class RenommeTest : public DocumentTest, public ::testing::WithParamInterface<CasRenomme> {};

TEST_P(RenommeTest, TheDocumentStaysInEveryState) {
  const CasRenomme& c = GetParam();
  for (int etat = 1; etat <= 3; ++etat) {
    SCOPED_TRACE(etat);
    [&] {
      nouveau(2, c.avant);
      m->lblClient[0].setTag(c.avant);
      m->cmbEtat.setListIndex(etat - 1);
      ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      const QString numero = m->ucNFact1.Numero;
      ASSERT_EQ(fichiers(2, etat).size(), 1);
      // Renamed, saved in the same state, twice (the second save starts from the file the first
      // one wrote).
      m->lblClient[0].setTag(c.apres);
      m->lblClient[0].setCaption(c.apres);
      for (int fois = 0; fois < 2; ++fois) {
        Module1::bModifie = true;
        ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
        const QStringList f = fichiers(2, etat);
        ASSERT_EQ(f.size(), 1) << fois;
        EXPECT_TRUE(platform::paths::sameName(f.first(), c.apres + u'_' + numero + QStringLiteral("_20240315.vur")))
            << f.first().toStdString();
        const vur::Document d =
            vur::LitFichier(platform::paths::join(modFiles::DossierEtat(QStringLiteral("2024"), 2, etat), f.first()));
        // (Windows-1252 holds the accents composed.)
        EXPECT_EQ(d.Info6, c.apres.normalized(QString::NormalizationForm_C));
        EXPECT_EQ(d.NFacture, numero);
      }
      // Renamed back and moved to another state at once: the file moves, nothing is left behind.
      m->lblClient[0].setTag(c.avant);
      const int autre = etat % 3 + 1;
      m->cmbEtat.setListIndex(autre - 1);
      Module1::bModifie = true;
      uitest::Dialogs dlg;
      dlg.expectMsgBox(ui::testing::contains(msg(2)), ui::vbOK);
      dlg.expectMsgBox(motif(msg(4)), ui::vbOK);
      ASSERT_TRUE(m->EnregistrerDoc());
      EXPECT_TRUE(fichiers(2, etat).isEmpty());
      EXPECT_EQ(fichiers(2, autre).size(), 1);
      for (int s = 1; s <= 3; ++s)
        for (const QString& n : fichiers(2, s))
          ASSERT_TRUE(QFile::remove(modFiles::DossierEtat(QStringLiteral("2024"), 2, s) + u'/' + n));
    }();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RenommeTest,
    ::testing::Values(
        CasRenomme{"Capitals", QStringLiteral("Client Test"), QStringLiteral("CLIENT TEST")},
        CasRenomme{"SmallLetters", QStringLiteral("Client Test"), QStringLiteral("client test")},
        CasRenomme{"ComposedToDecomposed", QStringLiteral("Société Élan"),
                   QStringLiteral("Société Élan").normalized(QString::NormalizationForm_D)},
        CasRenomme{"DecomposedToComposed", QStringLiteral("Société Élan").normalized(QString::NormalizationForm_D),
                   QStringLiteral("Société Élan")}),
    [](const auto& i) { return std::string(i.param.nom); });

// The same through the client list: a client of the same name in capitals, chosen in the list.
TEST_F(DocumentTest, AClientChosenFromTheListUnderAnotherCaseKeepsTheDocument) {
  Module1::TabClients = {QString(), QStringLiteral("1;Client Test;;Rue du Lac 1;1000 Lausanne;;;;Suisse;"),
                         QStringLiteral("2;CLIENT TEST;;Rue du Lac 1;1000 Lausanne;;;;Suisse;")};
  Module1::NbClients = 2;
  m->RefreshListeClients();
  auto choisit = [&](const QString& nom) {
    m->mnuSelectClient.click();
    for (int r = 1; r < m->grdClients.rows(); ++r)
      if (m->grdClients.textMatrix(r, 1) == nom) m->grdClients.setRow(r);
    m->grdClients.DblClick.raise();
    ASSERT_EQ(m->lblClient[0].tag(), nom);
  };
  nouveau(2, QStringLiteral("Client Test"));
  choisit(QStringLiteral("Client Test"));
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  choisit(QStringLiteral("CLIENT TEST"));
  ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
  const QStringList f = fichiers(2, 1);
  ASSERT_EQ(f.size(), 1);
  EXPECT_EQ(vur::LitFichier(modFiles::DossierEtat(QStringLiteral("2024"), 2, 1) + u'/' + f.first()).Info6,
            QStringLiteral("CLIENT TEST"));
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
  // The invoice made is in no file yet: leaving it asks.
  EXPECT_TRUE(Module1::bModifie);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbNo);
    nouveau(1);
  }
  // Silent: no question at all.
  m->cmbEtat.setListIndex(1);
  uitest::Dialogs dlg;
  EXPECT_TRUE(modFiles::SauveDocument(*m, QStringLiteral("x_2024-5_20240315"), 1, 2, 1));
}

struct CasRefus {
  const char* nom;
  const char* numero;    // number given to the document (null keeps its own)
  const char* client;    // client key
  const char* message;   // the refusal's message begins with this
};
void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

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

// Two programs on one data folder number their new invoices alike: the one saved second is
// refused with the way to a free number (a click on the number box gives it), the other
// document's empty client said in words, and saved once the box gave the next number.
TEST_F(DocumentTest, ANumberTakenMeanwhileIsRefusedWithTheWayToTheNextFreeOne) {
  // The other program's invoice, without a client, saved first under the number this window shows.
  nouveau(2, QString());
  ASSERT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-17"));
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  nouveau(2, QStringLiteral("Bureau Sud"));
  m->ucNFact1.Numero = QStringLiteral("F-2024-17");
  m->ucNFact1.setText(m->ucNFact1.FD + QStringLiteral(" n° F-2024-17"));
  Module1::bModifie = true;
  EXPECT_FALSE(enregistre({{QStringLiteral("Le numéro F-2024-17 est déjà celui d'un autre document : le "
                                           "fichier « _F-2024-17_20240315.vur » sans client. Le document "
                                           "n'a pas été enregistré : cliquez sur la case du numéro, qui "
                                           "ouvre sa liste et lui donne le prochain numéro libre ; "
                                           "cliquez-y une seconde fois pour refermer la liste, puis "
                                           "enregistrez-le."),
                            ui::vbOK}}));
  EXPECT_TRUE(Module1::bModifie);

  // The clicks the message names, on the number box as the user makes them: the first opens the
  // list and gives the number, the second closes the list and keeps it.
  QWidget* boite = m->ucNFact1.lblCombo.widget();
  ASSERT_NE(boite, nullptr);
  QTest::mouseClick(boite, Qt::LeftButton);
  EXPECT_TRUE(m->ucNFact1.listeOuverte());
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-18"));
  EXPECT_TRUE(m->ucNFact1.text().endsWith(QStringLiteral(" n° F-2024-18")));
  QTest::mouseClick(boite, Qt::LeftButton);
  EXPECT_FALSE(m->ucNFact1.listeOuverte());
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-18"));
  EXPECT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 1), (QStringList{QStringLiteral("Bureau Sud_F-2024-18_20240315.vur"),
                                         QStringLiteral("_F-2024-17_20240315.vur")}));
  EXPECT_EQ(compteur("Facture"), QStringLiteral("19"));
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

TEST_F(DocumentTest, LongValueIsSavedWhole) {
  nouveau(2);
  const QString texte = QString(700, u'a') + QStringLiteral("\r\n") + QString(1400, u'b');
  m->txtComment.setText(texte);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(vur::LitFichier(m->FichierDocument).Commentaire, texte);
}

// A document too large to be read again is refused before anything is written.
TEST_F(DocumentTest, DocumentLargerThanAFileCanBeIsRefused) {
  nouveau(2);
  m->txtComment.setText(QString(vur::TailleMax, u'a'));
  EXPECT_FALSE(enregistre({{QStringLiteral("Le document dépasse 8 Mo*"), ui::vbOK}}));
  EXPECT_TRUE(fichiers(2, 1).isEmpty());
  EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
}

// A save stopped between its steps, as a kill stops it, leaves whole files only: after the new
// file is written the old one is still there, and the counter is not yet raised. The next start
// keeps the newer file, sets the older aside with a notice and raises the counter; the invoice
// can then be saved again.
TEST_F(DocumentTest, ASaveKilledBetweenItsStepsCanBeSavedAgain) {
  struct Arret {};
  nouveau(2);
  {
    modFiles::setEtapeSauvegarde([](int e) {
      if (e == 1) throw Arret{};
    });
    uitest::Dialogs dlg;
    EXPECT_THROW(modFiles::SauveDocument(*m, QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 1, 1), Arret);
  }
  EXPECT_EQ(fichiers(2, 1), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
  // Saved again into another state, stopped once the new file is written.
  const QString premier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1) +
                          QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  QFile(premier).setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  m->cmbEtat.setListIndex(1);
  {
    uitest::Dialogs dlg;
    EXPECT_THROW(modFiles::SauveDocument(*m, QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 2, 1), Arret);
  }
  modFiles::setEtapeSauvegarde(nullptr);
  EXPECT_EQ(fichiers(2, 1).size(), 1);
  EXPECT_EQ(fichiers(2, 2).size(), 1);

  // The next start.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("l'ancien a été renommé « ") + premier +
                                           QStringLiteral(".ancien »")),
                     ui::vbOK);
    modFiles::ReprendEnregistrements();
  }
  EXPECT_TRUE(fichiers(2, 1).isEmpty());
  EXPECT_EQ(fichiers(2, 2), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  EXPECT_TRUE(QFile::exists(premier + QStringLiteral(".ancien")));
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));

  // The invoice opened and saved again.
  const QString garde = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) +
                        QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  Module1::bModifie = false;
  ASSERT_TRUE(m->NewFD(0));
  ASSERT_TRUE(m->OuvreFichier(garde, false));
  m->txtComment.setText(QStringLiteral("Livrer le matin"));
  ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 2), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  EXPECT_EQ(vur::LitFichier(garde).Commentaire, QStringLiteral("Livrer le matin"));
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
}

// Two files of the number left in two state folders (a move that was killed before it removed
// the original) are resolved before the save: the newer one stays, the other is set aside. When
// the window's own file is the older one, the newer is the earlier file that the save replaces.
TEST_F(DocumentTest, TwoFilesOfOneNumberAreResolvedBeforeTheSave) {
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString ici = m->FichierDocument;
  const QString copie = modFiles::DossierEtat(QStringLiteral("2024"), 2, 3) +
                        QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(copie).path()));
  ASSERT_TRUE(QFile::copy(ici, copie));
  QFile(ici).setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
  ASSERT_TRUE(enregistre({{QStringLiteral("Deux fichiers portaient le même numéro (un enregistrement "
                                          "interrompu) : le plus récent est gardé, l'ancien a été "
                                          "renommé « ") + ici + QStringLiteral(".ancien »."),
                           ui::vbOK},
                          {msg(2) + QStringLiteral("*"), ui::vbOK},
                          {msg(4), ui::vbOK}}));
  EXPECT_TRUE(fichiers(2, 3).isEmpty());
  EXPECT_EQ(fichiers(2, 1), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  EXPECT_TRUE(QFile::exists(ici + QStringLiteral(".ancien")));
  EXPECT_EQ(m->FichierDocument, ici);
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
}

// At the start, a counter behind the highest number saved in the folder year is raised past it,
// by the rule a save follows: numbers the program would not compose (another prefix, a leading
// zero, one no counter can follow) are left out. The message names the number, and no cause.
TEST_F(DocumentTest, CounterBehindTheSavedNumbersIsRaisedAtTheStart) {
  for (const char* nom : {"Bureau Sud_F-2024-21_20240301.vur", "Bureau Sud_F-2024-9_20240301.vur",
                          "Le_Sud_F-2024-3_20240301.vur", "Autre_X-2024-99_20240301.vur",
                          "Autre_F-2024-0300_20240301.vur", "Autre_F-2024-999999999999998_20240301.vur"})
    ASSERT_TRUE(testenv::writeAll(modFiles::DossierEtat(QStringLiteral("2024"), 2, 3) + u'/' +
                                      QString::fromLatin1(nom),
                                  "[Facture]\r\nDescr0=x\r\n"));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Le compteur des factures était en retard sur le numéro F-2024-21, "
                                    "déjà enregistré : le prochain numéro sera 22."),
                     ui::vbOK);
    modFiles::ReprendEnregistrements();
  }
  EXPECT_EQ(compteur("Facture"), QStringLiteral("22"));
  EXPECT_EQ(compteur("Devis"), QStringLiteral("4"));
  uitest::Dialogs dlg;
  modFiles::ReprendEnregistrements();  // nothing more to do, nothing said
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


// The year's folder (or the state folder) already swapped for a link to a folder outside that
// holds the same folders and a file of the user: the save walks the document's path from the data folder's handle,
// refuses the link, says why, and writes nothing outside.
TEST_F(DocumentTest, ASaveThroughAYearFolderSwappedForALinkOutWritesNothingOutside) {
  const QString nom = QStringLiteral("Atelier Nord_F-2024-17_20240315");
  testenv::TempDir ailleurs;
  nouveau(2);
  for (const char* lieu : {"2024", "2024/Factures"}) {
    SCOPED_TRACE(lieu);
    [&] {
      const QString place = Module1::DataPath + "/" + lieu;
      const QString dehors = ailleurs.path() + "/dehors-" + QString(lieu).replace('/', '-');
      const QString copie = QString(lieu) == "2024" ? dehors + "/Factures/" + QFileInfo(modFiles::DossierEtat("2024", 2, 1)).fileName()
                                                    : dehors + "/" + QFileInfo(modFiles::DossierEtat("2024", 2, 1)).fileName();
      ASSERT_TRUE(testenv::writeAll(copie + "/notes.txt", "notes de l'utilisateur"));
      const QStringList avant = testenv::bytesTree(dehors);
      ASSERT_TRUE(QFile::rename(place, place + ".reel"));
      ASSERT_TRUE(QFile::link(dehors, place));
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(ui::testing::contains("le chemin mène hors du dossier de données"), ui::vbOK);
        EXPECT_FALSE(modFiles::SauveDocument(*m, nom, 2, 1, 1));
      }
      EXPECT_EQ(testenv::bytesTree(dehors), avant);
      ASSERT_TRUE(QFile::remove(place));
      ASSERT_TRUE(QFile::rename(place + ".reel", place));
      EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
    }();
  }
}

}  // namespace
