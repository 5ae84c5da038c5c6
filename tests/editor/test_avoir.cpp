// The credit-note dialog driven as the user drives it: entering a credit note with its VAT
// computed from a rate, changing it, the checks of OK, "Annuler", the "0%" entry typed by hand and
// "Supprimer l'avoir", each time with the totals column of the main window following.
#include "editor/frmAvoir.h"
#include "test_totals_env.h"

using totalstest::TotalsTest;

namespace {

class AvoirTest : public TotalsTest {
 protected:
  void SetUp() override {
    TotalsTest::SetUp();
    if (HasFatalFailure()) return;
    ligne(0, "100", "1", 1);
    facture(QStringLiteral("F-0100"));
    m->Montant(0);
    Module1::bModifie = false;
  }
  void TearDown() override {
    frmAvoir.reset();
    TotalsTest::TearDown();
  }
  QStringList avoir() const {
    QStringList l;
    for (int k = 0; k < 5; ++k) l << m->lblAvoir[k].caption();
    return l;
  }
};

TEST_F(AvoirTest, EnterChangeAndDeleteACreditNote) {
  uitest::Dialogs dlg;
  // A new credit note: the invoice shown, nothing of a credit note yet, the date of today.
  dlg.expectModal<FrmAvoir>([](FrmAvoir& f) {
    EXPECT_EQ(f.caption(), "Édition d'un avoir");
    const char* facture[] = {"F-0100", "", "100,00", "20,00", "120,00"};
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(f.txtPaiement[k].text(), facture[k]) << k;
      EXPECT_FALSE(f.txtPaiement[k].enabled());
    }
    for (int k : {5, 6, 8, 9}) EXPECT_EQ(f.txtPaiement[k].text(), "") << k;
    EXPECT_EQ(f.txtPaiement[7].text(), "15/03/2024");
    EXPECT_EQ(f.DTPicker1.value(), QDate(2024, 3, 15));
    EXPECT_FALSE(f.cmdKillAvoir.enabled());
    EXPECT_EQ(f.cmbTVA.listIndex(), -1);
    ASSERT_EQ(f.cmbTVA.listCount(), 4);
    EXPECT_EQ(f.cmbTVA.list(0), "0%");
    EXPECT_EQ(f.cmbTVA.list(2), "5,5%");
    f.txtPaiement[8].setText(QStringLiteral("100"));
    EXPECT_EQ(f.txtPaiement[5].text(), "");  // no rate chosen yet
    f.cmbTVA.setListIndex(1);
    EXPECT_EQ(f.txtPaiement[5].text(), "20");
    EXPECT_EQ(f.txtPaiement[6].text(), "120");
    f.txtPaiement[9].setText(QStringLiteral("Retour de marchandise"));
    f.cmdOk.click();
  });
  m->EditeAvoir();
  EXPECT_FALSE(frmAvoir.isLoaded());
  EXPECT_EQ(avoir(), (QStringList{"20", "120", "15/03/2024", "100", "Retour de marchandise"}));
  EXPECT_TRUE(Module1::bModifie);  // kept only with the document: the document has changed
  EXPECT_TRUE(m->txtMontantAvoir.visible());
  EXPECT_EQ(m->txtMontantAvoir.text(), "-120,00 €");
  EXPECT_EQ(m->txtNet.tag(), "0,00");
  EXPECT_EQ(m->txtNet.top(), 1125);

  // Changed: an amount typed with a point, the rate 5,5 %, another date; a total typed by hand is
  // replaced at the next keystroke while a rate is chosen.
  Module1::bModifie = false;
  dlg.expectModal<FrmAvoir>([](FrmAvoir& f) {
    EXPECT_TRUE(f.cmdKillAvoir.enabled());
    EXPECT_EQ(f.txtPaiement[6].text(), "120");
    f.txtPaiement[8].setText(QStringLiteral("33.33"));
    f.cmbTVA.setListIndex(2);
    EXPECT_EQ(f.txtPaiement[5].text(), "1,83");
    EXPECT_EQ(f.txtPaiement[6].text(), "35,16");
    f.txtPaiement[6].setText(QStringLiteral("40"));
    f.txtPaiement[9].setText(QStringLiteral("Remise"));
    EXPECT_EQ(f.txtPaiement[6].text(), "35,16");
    f.DTPicker1.setValue(QDate(2024, 3, 20));
    f.cmdOk.click();
  });
  m->EditeAvoir();
  EXPECT_EQ(avoir(), (QStringList{"1,83", "35,16", "20/03/2024", "33,33", "Remise"}));
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_EQ(m->txtNet.tag(), "84,84");
  EXPECT_EQ(m->txtMontantAvoir.tag(), "-35,16");

  // Deleted: no question, the row hidden, the total no longer reduced.
  Module1::bModifie = false;
  dlg.expectModal<FrmAvoir>([](FrmAvoir& f) { f.cmdKillAvoir.click(); });
  m->EditeAvoir();
  EXPECT_EQ(avoir(), (QStringList{"", "", "", "", ""}));
  EXPECT_TRUE(Module1::bModifie);
  EXPECT_FALSE(m->txtMontantAvoir.visible());
  EXPECT_EQ(m->txtMontantAvoir.tag(), "0");
  EXPECT_EQ(m->txtNet.tag(), "120,00");
  EXPECT_EQ(m->txtNet.top(), 985);
}

TEST_F(AvoirTest, ChecksOfOkAndCancel) {
  uitest::Dialogs dlg;
  dlg.expectModal<FrmAvoir>([&dlg](FrmAvoir& f) {
    // Only the first failing check speaks, and the focus goes to its box.
    f.txtPaiement[8].setText(QStringLiteral("abc"));
    f.txtPaiement[6].setText(QStringLiteral("xyz"));
    dlg.expectMsgBox("Le montant HT n'est pas valide", ui::vbOK).buttons(ui::vbOKOnly);
    f.cmdOk.click();
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(f.txtPaiement[8].hasFocus());
    f.txtPaiement[8].setText(QString());
    f.txtPaiement[5].setText(QStringLiteral("1,2,3"));
    dlg.expectMsgBox("Le montant TVA n'est pas valide", ui::vbOK);
    f.cmdOk.click();
    f.txtPaiement[5].setText(QString());
    f.txtPaiement[6].setText(QString());
    dlg.expectMsgBox("Le montant n'est pas valide", ui::vbOK);
    f.cmdOk.click();
    EXPECT_TRUE(f.txtPaiement[6].hasFocus());
    // With "0%" the VAT and the total are typed by hand and stay; "Annuler" keeps nothing.
    f.txtPaiement[8].setText(QStringLiteral("10"));
    f.cmbTVA.setListIndex(0);
    f.txtPaiement[5].setText(QStringLiteral("3"));
    f.txtPaiement[6].setText(QStringLiteral("13"));
    f.txtPaiement[9].setText(QStringLiteral("Geste"));
    EXPECT_EQ(f.txtPaiement[5].text(), "3");
    EXPECT_EQ(f.txtPaiement[6].text(), "13");
    f.cmdUndo.click();
  });
  m->EditeAvoir();
  EXPECT_EQ(avoir(), (QStringList{"", "", "", "", ""}));
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_EQ(m->txtNet.tag(), "120,00");

  // The same typed amounts confirmed.
  dlg.expectModal<FrmAvoir>([](FrmAvoir& f) {
    f.txtPaiement[8].setText(QStringLiteral("10"));
    f.cmbTVA.setListIndex(0);
    f.txtPaiement[5].setText(QStringLiteral("3"));
    f.txtPaiement[6].setText(QStringLiteral("13"));
    f.cmdOk.click();
  });
  m->EditeAvoir();
  EXPECT_EQ(m->lblAvoir[1].caption(), "13");
  EXPECT_EQ(m->txtNet.tag(), "107,00");
}

}  // namespace
