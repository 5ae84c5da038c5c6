// The main window's custom-layout and reminder entries: every layout of Docs.ini gets an enabled
// entry that prints that very layout, read afresh from the file, leaving alone the layout shown
// (and changed) in the document window; the reminder letter of the open invoice is offered for
// invoices only and prints its title, balance and texts.
#include <gtest/gtest.h>

#include "docprint_env.h"
#include "docs/frmDoc.h"
#include "document/docs_ini.h"
#include "print/frmPrint.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using docprinttest::DocPrintTest;

// The captions repeated on every page of the current job.
QStringList Repetes() {
  QStringList out;
  const clsPrint& j = *modPrint::PrintJob;
  for (int k = 1; k <= j.Repeats.Count(); ++k)
    if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&j.Repeats.Item(k)))
      out << l->Caption;
  return out;
}

class MenusDocuments : public DocPrintTest {
 protected:
  void SetUp() override {
    DocPrintTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testenv::writeAll(docs_ini::FichierDocs(Module1::DataPath),
                                  "[Lettre]\r\nz_Texte1=Texte de la lettre\r\n"
                                  "[Bon]\r\nz_Texte1=Texte du bon\r\n"
                                  "[Etiquette]\r\nz_Texte1=Texte de l'\xE9tiquette\r\n"));
    // The menus rebuilt as the document window's close command has them rebuilt.
    ASSERT_TRUE(FrmDoc::MenusDocsPerso);
    FrmDoc::MenusDocsPerso();
  }
  void TearDown() override {
    frmDoc.reset();
    DocPrintTest::TearDown();
  }
  // Runs an entry that prints through the print dialog, the dialog cancelled.
  template <class F>
  void imprimeAnnule(F&& entree) {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPrint>([](FrmPrint& f) { f.cmdCancel.click(); });
    entree();
  }
};

TEST_F(MenusDocuments, EachEntryPrintsItsOwnLayout) {
  const char* textes[] = {"Texte de la lettre", "Texte du bon", "Texte de l'étiquette"};
  const char* noms[] = {"Lettre", "Bon", "Etiquette"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(noms[i]);
    for (auto* menu : {&m->mnuPrintId, &m->mnuPreviewId}) {
      EXPECT_EQ((*menu)[i].caption(), QString::fromUtf8(noms[i]));
      EXPECT_TRUE((*menu)[i].enabled()) << i;
    }
    for (auto* menu : {&m->mnuPDFsave, &m->mnuPDFmail}) EXPECT_TRUE((*menu)[i + 2].enabled()) << i;
    imprimeAnnule([&] { m->mnuPrintId_Click(i); });
    EXPECT_TRUE(modPrint::PrintJob);
    if (!modPrint::PrintJob) continue;
    const QStringList r = Repetes();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(r.contains(QString::fromUtf8(textes[k])), k == i) << i;
    EXPECT_EQ(modPrint::PrintJob->DocName.left(QString::fromUtf8(noms[i]).size()),
              QString::fromUtf8(noms[i]));
  }
}

// The layout shown in the document window, changed and not saved, stays as the user left it; the
// entry prints the layout as Docs.ini holds it.
TEST_F(MenusDocuments, TheDocumentWindowsLayoutIsLeftAlone) {
  FrmDoc& f = *frmDoc;
  f.cmdOpen_Click();
  f.lstDoc.setListIndex(1);
  f.cmdOk_Click();
  modele_doc::Element z = f.Doc().Nouveau(modele_doc::Genre::Zone);
  z.Caption = QStringLiteral("Zone non enregistrée");
  f.Concepteur().Ajoute(z, QStringLiteral("ajout zone"));
  const modele_doc::Disposition avant = f.Doc();
  ASSERT_FALSE(f.Enregistre());

  imprimeAnnule([&] { m->mnuPrintId_Click(1); });
  const QStringList r = Repetes();
  EXPECT_TRUE(r.contains(QStringLiteral("Texte du bon")));
  EXPECT_FALSE(r.contains(QStringLiteral("Zone non enregistrée")));
  EXPECT_TRUE(f.Doc() == avant);
  EXPECT_FALSE(f.Enregistre());
  EXPECT_EQ(f.lblDoc.caption(), QStringLiteral("Bon"));
}

// A layout removed from the file since the menus were made: a message, nothing printed.
TEST_F(MenusDocuments, ALayoutGoneFromTheFileIsReported) {
  ASSERT_TRUE(testenv::writeAll(docs_ini::FichierDocs(Module1::DataPath),
                                "[Lettre]\r\nz_Texte1=Texte de la lettre\r\n"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(QStringLiteral("n'existe plus")), ui::vbOK);
  m->mnuPrintId_Click(2);
  EXPECT_FALSE(modPrint::PrintJob);
  EXPECT_FALSE(m->mnuPrintId.exists(2));  // the menus follow the file again
}

// "Rappel" is offered for an invoice only; the letter shows the invoice's number and its balance
// on one page.
TEST_F(MenusDocuments, ReminderLetterOfTheOpenInvoice) {
  m->ucNFact1.setListIndex(0);
  m->mnuPrintDoc_Click();
  EXPECT_FALSE(m->mnuPrintChoixRappel.enabled());
  facture(QStringLiteral("F-2024-7"));
  lignes(2);
  m->mnuPrintDoc_Click();
  m->mnuPreviewDoc_Click();
  EXPECT_TRUE(m->mnuPrintChoixRappel.enabled());
  EXPECT_TRUE(m->mnuPreviewChoixRappel.enabled());
  imprimeAnnule([&] { m->mnuPrintChoixRappel_Click(); });
  ASSERT_TRUE(modPrint::PrintJob);
  EXPECT_TRUE(Repetes().contains(QStringLiteral("Rappel ") + m->ucNFact1.text()));
  EXPECT_EQ(modPrint::PrintJob->PageBreaks.Count(), 0);
  EXPECT_EQ(compte(m->FormateMonnaie(m->txtNet.tag())), 1);
}

// The reminder letter of an invoice with nothing left to pay is not made unasked: a warning names
// the invoice and its balance, "Non" (the default) makes no letter, "Oui" makes it. An invoice
// with something left to pay gets its letter at once. The journal of the data folder pays F-0007
// 50 and F-0009 0,30 in all.
struct CasRappel {
  const char* nom;
  const char* numero;
  const char* prix;     // of the one line, without VAT
  const char* solde;    // shown in the warning; "" when no warning is expected
  int reponse;          // to the warning
  bool apercu;          // the "Aperçu" entry, else "Impression"
};
void PrintTo(const CasRappel& c, std::ostream* os) { *os << c.nom; }

class RappelFacturePayee : public MenusDocuments, public ::testing::WithParamInterface<CasRappel> {};

TEST_P(RappelFacturePayee, IsMadeOnlyOnceTheUserAgreed) {
  const CasRappel& c = GetParam();
  ligne(0, QString::fromUtf8(c.prix), QStringLiteral("1"), 0);
  facture(QString::fromUtf8(c.numero));
  m->Montant(0);
  bool fait = false;
  {
    uitest::Dialogs dlg;
    if (*c.solde)
      dlg.expectMsgBox(QStringLiteral("La facture n° %1 est entièrement payée : il n'y reste rien à "
                                      "payer (solde : %2). Une lettre de rappel ne se justifie "
                                      "pas.\r\r%3 la lettre de rappel quand même ?")
                           .arg(QString::fromUtf8(c.numero), totalstest::g(c.solde),
                                c.apercu ? QStringLiteral("Afficher") : QStringLiteral("Imprimer")),
                       c.reponse);
    // The letter made: printed through the print dialog, cancelled there (the preview is only
    // tried with "Non").
    if (!*c.solde || c.reponse == ui::vbYes) {
      fait = true;
      dlg.expectModal<FrmPrint>([](FrmPrint& f) { f.cmdCancel.click(); });
    }
    if (c.apercu) {
      m->mnuPreviewDoc_Click();
      m->mnuPreviewChoixRappel_Click();
    } else {
      m->mnuPrintDoc_Click();
      m->mnuPrintChoixRappel_Click();
    }
    dlg.verify();
  }
  EXPECT_EQ(static_cast<bool>(modPrint::PrintJob), fait);
  if (fait) { EXPECT_TRUE(Repetes().contains(QStringLiteral("Rappel ") + m->ucNFact1.text())); }
}

INSTANTIATE_TEST_SUITE_P(
    Factures, RappelFacturePayee,
    ::testing::Values(
        CasRappel{"SoldeOuvertSansQuestion", "F-0007", "100", "", ui::vbNo, false},
        CasRappel{"SansPaiementSansQuestion", "F-0042", "10", "", ui::vbNo, false},
        CasRappel{"PayeeNonRienNestImprime", "F-0009", "0,3", "0,00 €", ui::vbNo, false},
        CasRappel{"PayeeOuiLaLettreEstFaite", "F-0009", "0,3", "0,00 €", ui::vbYes, false},
        CasRappel{"TropPayeeApercuNon", "F-0009", "0,2", "-0,10 €", ui::vbNo, true}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
