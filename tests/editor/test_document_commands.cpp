// The open and duplicate commands (the save question, the file dialog, the reader, the year
// folders of the opened document), an opened document's own VAT rates, clicks into the boxes and
// on "Enregistrer", and the comment panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "document_env.h"

namespace {

using documenttest::DocumentTest;

const QString kTitreOuvrir = QStringLiteral("Ouvrir Facture ou Devis");
const QString kTitreDupliquer = QStringLiteral("Créer à partir d'une facture ou d'un devis existant");
const QString kQuestion = QStringLiteral("Enregistrer les modifications ?");

class CommandesDocument : public DocumentTest {
 protected:
  // Runs "Ouvrir" (Copie false) or "Dupliquer" with the file dialog answering Fichier ("" for
  // Cancel), after the save question when Question is set (answered No).
  bool commande(bool Copie, const QString& Fichier, bool Question,
                std::initializer_list<std::pair<QString, int>> Apres = {}) {
    uitest::Dialogs dlg;
    if (Question) dlg.expectMsgBox(kQuestion, ui::vbNo);
    if (Fichier.isEmpty())
      dlg.expectFileCancel().title(Copie ? kTitreDupliquer : kTitreOuvrir);
    else
      dlg.expectOpenFile(Fichier).title(Copie ? kTitreDupliquer : kTitreOuvrir);
    for (const auto& [t, r] : Apres) dlg.expectMsgBox(motif(t), r);
    return Copie ? m->DupliquerDoc() : m->OuvrirDoc();
  }
  // An invoice of 100 at the first rate, dated Date, saved; its path.
  QString factureEnregistree(const QDate& Date) {
    nouveau(2);
    m->DTPicker1.setValue(Date);
    EXPECT_TRUE(enregistre({{msg(4), ui::vbOK}}));
    const QString annee = QString::number(Date.year());
    const QStringList noms = QDir(modFiles::DossierEtat(annee, 2, 1))
                                 .entryList({QStringLiteral("*.vur")}, QDir::Files);
    EXPECT_EQ(noms.size(), 1);
    return noms.isEmpty() ? QString() : modFiles::DossierEtat(annee, 2, 1) + u'/' + noms[0];
  }
  static QString texte(const QString& Fichier) {
    return platform::cp1252::decode(testenv::readAll(Fichier));
  }
  QStringList document() const {
    return {m->ucNFact1.Numero, m->lblClient[0].caption(), m->txtD[0].text(), m->txtNet.tag(),
            m->DTPicker1.value().toString(Qt::ISODate)};
  }
};

struct CasAnnule {
  const char* nom;
  bool copie;
  bool modifie;  // the document was changed before the command (the question is answered No)
};
void PrintTo(const CasAnnule& c, std::ostream* os) { *os << c.nom; }

class AnnulationDialogue : public CommandesDocument,
                           public ::testing::WithParamInterface<CasAnnule> {};

// Cancel in the file dialog leaves the document as it was, its changed flag included: a later
// "Nouveau" still asks about the changes the user chose not to save.
TEST_P(AnnulationDialogue, GardeLeDocumentEtSonDrapeau) {
  const CasAnnule& c = GetParam();
  nouveau(2);
  Module1::bModifie = c.modifie;
  const QStringList avant = document();
  EXPECT_FALSE(commande(c.copie, QString(), c.modifie));
  EXPECT_EQ(document(), avant);
  EXPECT_EQ(Module1::bModifie, c.modifie);
  uitest::Dialogs dlg;
  if (c.modifie) dlg.expectMsgBox(kQuestion, ui::vbNo);
  EXPECT_TRUE(m->NewFD(2));
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, AnnulationDialogue,
    ::testing::Values(CasAnnule{"OuvrirDocumentModifie", false, true},
                      CasAnnule{"OuvrirDocumentIntact", false, false},
                      CasAnnule{"DupliquerDocumentModifie", true, true},
                      CasAnnule{"DupliquerDocumentIntact", true, false}),
    [](const auto& i) { return std::string(i.param.nom); });

// "Ouvrir" reads the document itself and puts the year folders on its year; "Dupliquer" makes a
// new document of the same kind, dated today and numbered from the counter, in today's folders.
TEST_F(CommandesDocument, OuvrirEtDupliquerLisentLeFichierEtLesDossiersDeLAnnee) {
  const QString fichier = factureEnregistree(QDate(2023, 11, 20));
  ASSERT_FALSE(fichier.isEmpty());
  m->NewFD(1);
  ASSERT_EQ(Module1::AnneeDossiers, QStringLiteral("2024"));
  ligne(0, QStringLiteral("5"), QStringLiteral("1"), 1);  // a change, not saved

  ASSERT_TRUE(commande(false, fichier, true));
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2023-17"));
  EXPECT_EQ(m->DTPicker1.value(), QDate(2023, 11, 20));
  EXPECT_EQ(m->lblClient[0].caption(), QStringLiteral("Atelier Nord"));
  EXPECT_EQ(m->txtNet.tag(), QStringLiteral("120,00"));
  EXPECT_EQ(Module1::AnneeDossiers, QStringLiteral("2023"));
  EXPECT_TRUE(m->Frame1.visible());
  EXPECT_FALSE(m->lstArticles.visible());
  EXPECT_FALSE(Module1::bModifie);
  // Saved again, it replaces its own file (no question about an earlier file of another state).
  ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_EQ(QFileInfo(fichier).exists(), true);

  ASSERT_TRUE(commande(true, fichier, false));
  EXPECT_EQ(m->ucNFact1.ListIndex, 1);
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-18"));
  EXPECT_EQ(m->DTPicker1.value(), QDate(2024, 3, 15));
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Article 0"));
  EXPECT_EQ(Module1::AnneeDossiers, QStringLiteral("2024"));
  EXPECT_FALSE(Module1::bModifie);
}

struct CasTaux {
  const char* nom;
  bool copie;
};
void PrintTo(const CasTaux& c, std::ostream* os) { *os << c.nom; }

class TauxDuDocument : public CommandesDocument, public ::testing::WithParamInterface<CasTaux> {};

// A document made under a rate of 19,6 % opened after the rate became 20 %: the user is told,
// keeps the document's rate, and every later recomputation, the year pass and a save use it;
// only "TVA par défaut" brings today's rates in.
TEST_P(TauxDuDocument, GardeSesTauxTantQueLUtilisateurLesGarde) {
  ecrit("TVA", "Taux1", QStringLiteral("19,6"));
  const QString fichier = factureEnregistree(QDate(2023, 11, 20));
  ASSERT_FALSE(fichier.isEmpty());
  ecrit("TVA", "Taux1", QStringLiteral("20"));
  m->NewFD(0);

  ASSERT_TRUE(commande(GetParam().copie, fichier, false, {{msg(5), ui::vbOK}}));
  EXPECT_EQ(m->lblTVA[6].caption(), QStringLiteral("19,6%"));
  EXPECT_EQ(m->lblTVA[1].tag(), QStringLiteral("1"));
  EXPECT_TRUE(m->cmdTVADefaut[0].visible());
  EXPECT_EQ(m->txtNet.tag(), QStringLiteral("119,60"));
  // The user changes the quantity and the date: still the document's rate.
  m->txtQ[0].setText(QStringLiteral("2"));
  m->Montant(0);
  m->DTPicker1.setValue(QDate(2024, 1, 5));
  EXPECT_EQ(m->txtNet.tag(), QStringLiteral("239,20"));
  EXPECT_EQ(m->lblTVA[6].caption(), QStringLiteral("19,6%"));
  EXPECT_EQ(m->DocumentFenetre().Taux[0], QStringLiteral("19,6"));
  // The rate in force only on the user's word.
  m->cmdTVADefaut[0].click();
  EXPECT_EQ(m->lblTVA[6].caption(), QStringLiteral("20%"));
  EXPECT_EQ(m->txtNet.tag(), QStringLiteral("240,00"));
}

INSTANTIATE_TEST_SUITE_P(Commandes, TauxDuDocument,
                         ::testing::Values(CasTaux{"Ouvrir", false}, CasTaux{"Dupliquer", true}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---- Focus without change ----

// Clicking into each box of an opened document, then out of it, changes nothing: the document
// stays unchanged and a new document asks no question.
TEST_F(CommandesDocument, CliquerDansUneCaseSansLaChangerNeMarquePasLeDocument) {
  const QString fichier = factureEnregistree(QDate(2024, 3, 15));
  ASSERT_FALSE(fichier.isEmpty());
  ASSERT_TRUE(commande(false, fichier, false));
  ASSERT_FALSE(Module1::bModifie);
  m->widget()->activateWindow();
  QApplication::processEvents();
  const std::pair<const char*, ui::Control*> cases[] = {
      {"txtD", &m->txtD[0]},       {"txtU", &m->txtU[0]},       {"txtQ", &m->txtQ[0]},
      {"txtR", &m->txtR[0]},       {"txtN", &m->txtN[0]},       {"txtRef(0)", &m->txtRef[0]},
      {"txtRef(3)", &m->txtRef[3]}, {"cmbTVA", &m->cmbTVA[0]}};
  for (const auto& [nom, c] : cases) {
    QWidget* w = c->widget();
    if (!w || !w->isVisible()) continue;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    ui::DoEvents();
    if (!c->hasFocus()) c->SetFocus();
    m->lstArticles.setVisible(false);
    EXPECT_FALSE(Module1::bModifie) << nom;
  }
  m->VScroll1.SetFocus();
  ui::DoEvents();
  EXPECT_FALSE(Module1::bModifie);
  uitest::Dialogs dlg;  // no question expected
  EXPECT_TRUE(m->NewFD(2));
}

// One click of "Enregistrer" (its picture or its caption) on an opened document asks whether
// to replace the saved file and saves it at once; the document is then unchanged.
TEST_F(CommandesDocument, UnClicSurEnregistrerEnregistreUnDocumentDejaEnregistre) {
  const QString fichier = factureEnregistree(QDate(2024, 3, 15));
  ASSERT_FALSE(fichier.isEmpty());
  ASSERT_TRUE(commande(false, fichier, false));
  m->widget()->activateWindow();
  QApplication::processEvents();
  for (ui::Control* commande : {static_cast<ui::Control*>(&m->cmdMenu[3]),
                                static_cast<ui::Control*>(&m->lblMenu[3])}) {
    SCOPED_TRACE(commande == &m->cmdMenu[3] ? "its button" : "its label");
    [&] {
      ASSERT_TRUE(QFile::remove(fichier));
      m->txtD[0].setText(QStringLiteral("Parquet posé"));
      m->lstArticles.setVisible(false);
      Module1::bModifie = true;
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(msg(4), ui::vbOK);
        QWidget* w = commande->widget();
        ASSERT_TRUE(w && w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        ui::DoEvents();
      }
      EXPECT_FALSE(Module1::bModifie);
      EXPECT_TRUE(texte(fichier).contains(QStringLiteral("Parquet posé")));
    }();
  }
  // The file there: the question first, then the save.
  m->txtD[0].setText(QStringLiteral("Parquet vitrifié"));
  m->lstArticles.setVisible(false);
  Module1::bModifie = true;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(msg(1), ui::vbOK);
    dlg.expectMsgBox(msg(4), ui::vbOK);
    QWidget* w = m->cmdMenu[3].widget();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    ui::DoEvents();
  }
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_TRUE(texte(fichier).contains(QStringLiteral("Parquet vitrifié")));
}

// ---- Comment panel ----

TEST_F(CommandesDocument, LePanneauDeCommentaireSOuvreSeFermeEtMarqueLeDocument) {
  m->NewFD(2);
  ASSERT_FALSE(Module1::bModifie);
  m->fraComment.Move(0, 0);
  m->AfficheCommentaire();
  EXPECT_TRUE(m->fraComment.visible());
  EXPECT_EQ(m->fraComment.left(), 7560);
  EXPECT_EQ(m->fraComment.top(), 3480);
  EXPECT_TRUE(Module1::bModifie);
  // Closed by its "X" without typing: changed all the same, no comment mark.
  Module1::bModifie = false;
  m->picErreur.Load(1);
  m->timerOrtho.setEnabled(true);
  m->lblUndoComment.Click.raise();
  EXPECT_FALSE(m->fraComment.visible());
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_FALSE(modFiles::bCommentaire);
  EXPECT_TRUE(m->imgComment[1].visible());
  EXPECT_FALSE(m->imgComment[0].visible());
  EXPECT_EQ(m->picErreur.UBound(), 0);
  EXPECT_FALSE(m->timerOrtho.enabled());
  // With a comment typed, the mark shows it.
  m->AfficheCommentaire();
  m->txtComment.setText(QStringLiteral("Livrer le matin"));
  m->AfficheCommentaire();
  EXPECT_TRUE(modFiles::bCommentaire);
  EXPECT_TRUE(m->imgComment[0].visible());
  EXPECT_FALSE(m->imgComment[1].visible());
}

// The comment given from outside (found in the document's own file) does not mark it changed.
TEST_F(CommandesDocument, UnCommentaireDonneDuDehorsNeMarquePasLeDocument) {
  m->NewFD(2);
  m->AfficheCommentaire(QStringLiteral("Payé par chèque"));
  EXPECT_EQ(m->txtComment.text(), QStringLiteral("Payé par chèque"));
  EXPECT_TRUE(modFiles::bCommentaire);
  EXPECT_TRUE(m->imgComment[0].visible());
  EXPECT_FALSE(m->fraComment.visible());
  EXPECT_FALSE(Module1::bModifie);
  Module1::bModifie = true;
  m->AfficheCommentaire(QString());
  EXPECT_FALSE(modFiles::bCommentaire);
  EXPECT_TRUE(m->imgComment[1].visible());
  EXPECT_TRUE(Module1::bModifie);
}

}  // namespace
