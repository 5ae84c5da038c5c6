// The program from the keyboard: the main window's Ctrl+S, Ctrl+P, Ctrl+N and F1 whatever box
// has the focus, the article pick list by arrows, Return and Escape, Return in the client search,
// Tab out of a description, and Escape closing every dialog as its cancel does.
#include <QApplication>
#include <QtTest/QTest>

#include "editor/frmAvoir.h"
#include "shell/frmChoixBase.h"
#include "editor/frmTTC.h"
#include "lists/frmNewClient.h"
#include "payments/frmNewPaiement.h"
#include "payments/frmPay.h"
#include "shell/frmBeta.h"
#include "tests/editor/document_env.h"
#include "tests/editor/shell_env.h"

using documenttest::DocumentTest;

namespace {

// Sends a key as the user types it: to the widget that has the focus (the window's when none of
// its controls has it), from where Qt hands an unused key on to the containers.
void tape(QWidget* fenetre, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
          const QString& texte = {}) {
  QWidget* w = QApplication::focusWidget();
  if (!w || w->window() != fenetre) w = fenetre;
  QKeyEvent press(QEvent::KeyPress, key, mods, texte);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, texte);
  QApplication::sendEvent(w, &release);
}

void saisit(QWidget* fenetre, const QString& texte) {
  for (QChar c : texte) tape(fenetre, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

class Clavier : public DocumentTest {
 protected:
  void TearDown() override {
    for (auto reset : {+[] { frmPay.reset(); }, +[] { frmBeta.reset(); }, +[] { frmAvoir.reset(); },
                       +[] { frmNewPaiement.reset(); }, +[] { frmTTC.reset(); },
                       +[] { frmChoixBase.reset(); }, +[] { frmNewClient.reset(); }})
      reset();
    DocumentTest::TearDown();
  }
  QWidget* fenetre() const { return m->widget(); }
  void focus(ui::Control& c) {
    ASSERT_TRUE(c.SetFocus());
    ui::DoEvents();
  }
};

TEST_F(Clavier, ShortcutsRunTheBarsCommandsFromALineBox) {
  shelltest::Navigateur nav;
  nouveau(2);
  focus(m->txtD[0]);
  {
    uitest::Dialogs dlg;
    dlg.expectPopupDismiss().title(QStringLiteral("mnuNew"));
    tape(fenetre(), Qt::Key_N, Qt::ControlModifier);
    dlg.expectPopupDismiss().title(QStringLiteral("mnuPrintDoc"));
    tape(fenetre(), Qt::Key_P, Qt::ControlModifier);
    dlg.verify();
  }
  tape(fenetre(), Qt::Key_F1);
  EXPECT_TRUE(nav.adresses(1).endsWith("/manuel_brix/index.html\n"));
  // Ctrl+S is "Enregistrer": the invoice goes to its folder; the key types nothing in the box.
  const QString avant = m->txtD[0].text();
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(msg(4), ui::vbOK);
    tape(fenetre(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(fichiers(2, 1).size(), 1);
  EXPECT_EQ(m->txtD[0].text(), avant);
}

TEST_F(Clavier, PickListByArrowsReturnAndEscape) {
  m->NewFD(2);
  focus(m->txtD[0]);
  saisit(fenetre(), QStringLiteral("ab"));  // Cable, TABLE, Tabouret
  ASSERT_TRUE(m->lstArticles.visible());
  ASSERT_EQ(m->lstArticles.listCount(), 3);

  // Escape from the list closes it and gives the description back its keys.
  tape(fenetre(), Qt::Key_Down);
  EXPECT_TRUE(m->lstArticles.hasFocus());
  EXPECT_EQ(m->lstArticles.listIndex(), 0);
  tape(fenetre(), Qt::Key_Escape);
  EXPECT_FALSE(m->lstArticles.visible());
  EXPECT_TRUE(m->txtD[0].hasFocus());
  saisit(fenetre(), QStringLiteral("l"));
  EXPECT_EQ(m->txtD[0].text(), "abl");  // TABLE only
  ASSERT_TRUE(m->lstArticles.visible());
  // Escape in the description closes the list too.
  tape(fenetre(), Qt::Key_Escape);
  EXPECT_FALSE(m->lstArticles.visible());

  // Down enters, Down moves, Return picks the second match.
  m->txtD[0].setText(QStringLiteral("ab"));
  tape(fenetre(), Qt::Key_Down);
  tape(fenetre(), Qt::Key_Down);
  EXPECT_EQ(m->lstArticles.listIndex(), 1);
  tape(fenetre(), Qt::Key_Return);
  EXPECT_FALSE(m->lstArticles.visible());
  EXPECT_EQ(m->txtN[0].text(), "B200");
  EXPECT_EQ(m->txtD[0].text(), "TABLE pliante");
  EXPECT_TRUE(m->txtQ[0].hasFocus());
}

// Tab goes on along the line and into the next one, Shift+Tab back; the keys typed after it
// reach the box it went to.
TEST_F(Clavier, TabLeavesTheDescriptionAndTheNextKeysReachTheNextBox) {
  m->NewFD(2);
  m->AjoutLigneVierge();
  focus(m->txtD[0]);
  saisit(fenetre(), QStringLiteral("Pose"));
  tape(fenetre(), Qt::Key_Tab);
  EXPECT_EQ(m->activeControl(), &m->txtU[0]);
  saisit(fenetre(), QStringLiteral("12"));
  EXPECT_EQ(m->txtD[0].text(), "Pose");
  EXPECT_EQ(m->txtU[0].text(), "12");
  for (ui::Control* attendu : std::initializer_list<ui::Control*>{&m->txtR[0], &m->txtQ[0], &m->cmbTVA[0],
                                                                  &m->txtN[1], &m->txtD[1]}) {
    tape(fenetre(), Qt::Key_Tab);
    EXPECT_EQ(m->activeControl(), attendu);
  }
  saisit(fenetre(), QStringLiteral("Vis"));
  EXPECT_EQ(m->txtD[1].text(), "Vis");
  tape(fenetre(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(m->activeControl(), &m->txtN[1]);
}

// A line typed box after box keeps each value in the box it was typed into, whether its VAT code
// was chosen first or not: leaving the description for the price does not make it a title.
TEST_F(Clavier, AFreeLineKeepsItsPriceWhenItsVATWasChosenFirst) {
  for (const bool tvaDAbord : {false, true}) {
    SCOPED_TRACE(tvaDAbord ? "VAT first" : "VAT not chosen");
    [&] {
      Module1::bModifie = false;
      m->NewFD(2);
      m->chkTitres.setValue(ui::vbChecked);
      m->chkCadreTitre.setValue(ui::vbChecked);
      if (tvaDAbord) {
        focus(m->cmbTVA[0]);
        tape(fenetre(), Qt::Key_Down);
        tape(fenetre(), Qt::Key_Down);
        ASSERT_EQ(m->cmbTVA[0].listIndex(), 1);
      }
      focus(m->txtD[0]);
      saisit(fenetre(), QStringLiteral("Essai de ligne"));
      tape(fenetre(), Qt::Key_Tab);
      saisit(fenetre(), QStringLiteral("100"));
      tape(fenetre(), Qt::Key_Tab);
      EXPECT_EQ(m->txtD[0].text(), "Essai de ligne");
      EXPECT_EQ(m->txtU[0].text(), "100");
      EXPECT_EQ(m->cmbTVA[0].listIndex(), tvaDAbord ? 1 : -1);
      EXPECT_EQ(m->activeControl(), &m->txtR[0]);
      // An ordinary line: its boxes shown, the description in its column and in the lines' font.
      for (ui::TextBox* b : {&m->txtU[0], &m->txtQ[0], &m->txtM[0]}) EXPECT_TRUE(b->visible());
      EXPECT_EQ(m->txtD[0].left(), m->txtCol[1].left());
      EXPECT_EQ(m->txtD[0].fontBold(), m->txtN[0].fontBold());
      // Its quantity gives it its amount.
      tape(fenetre(), Qt::Key_Tab);
      saisit(fenetre(), QStringLiteral("2"));
      tape(fenetre(), Qt::Key_Tab);
      EXPECT_EQ(m->txtM[0].text(), "200,00");
    }();
  }
}

TEST_F(Clavier, ReturnSearchesInTheClientPanel) {
  uitest::Dialogs dlg;
  m->mnuSelectClient_Click();
  ASSERT_TRUE(m->fraListClients.visible());
  const int lignes = m->grdClients.rows() - 1;
  ASSERT_GE(lignes, 1);
  auto montres = [this] {
    int n = 0;
    for (int r = 1; r < m->grdClients.rows(); ++r) n += m->grdClients.rowHeight(r) > 0;
    return n;
  };
  focus(m->txtSearchClient);
  saisit(fenetre(), QStringLiteral("zzq"));
  EXPECT_EQ(montres(), lignes);  // typing alone does not search
  tape(fenetre(), Qt::Key_Return);
  EXPECT_EQ(montres(), 0);
  EXPECT_EQ(m->txtSearchClient.text(), "zzq");
  m->txtSearchClient.setText(m->grdClients.textMatrix(1, 1));
  tape(fenetre(), Qt::Key_Return);
  EXPECT_GE(montres(), 1);
}

// Each dialog the main window opens modally, left with Escape: it closes (a test of a window
// still shown after its driver fails) and what it would have written is not written.
struct Dialogue {
  const char* name;
  const char* fenetre;
  std::function<void(FrmMain&)> ouvre;
};
void PrintTo(const Dialogue& c, std::ostream* os) { *os << c.name; }
class Echap : public Clavier, public ::testing::WithParamInterface<Dialogue> {};

TEST_P(Echap, ClosesTheDialogAsCancel) {
  const Dialogue& c = GetParam();
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QByteArray journal = testenv::readAll(Module1::FichierJournal);
  bool montre = false;
  {
    uitest::Dialogs dlg;
    dlg.expectModal(QString::fromLatin1(c.fenetre), [&montre](ui::Form& f) {
      montre = f.visible();
      tape(f.widget(), Qt::Key_Escape);
    });
    c.ouvre(*m);
    dlg.verify();
  }
  EXPECT_TRUE(montre);
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal), journal);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogues, Echap,
    ::testing::Values(
        Dialogue{"Journal", "frmPay", [](FrmMain&) { OuvreJournal(false); }},
        Dialogue{"Search", "frmPay", [](FrmMain&) { OuvreJournal(true); }},
        Dialogue{"Payment", "frmNewPaiement", [](FrmMain& m) { m.NouveauPaiement(); }},
        Dialogue{"CreditNote", "frmAvoir", [](FrmMain& m) { m.EditeAvoir(); }},
        Dialogue{"About", "frmBeta", [](FrmMain& m) { m.cmdInfo_Click(0); }},
        Dialogue{"Calculator", "frmTTC", [](FrmMain& m) { m.txtU_DblClick(0); }},
        Dialogue{"Companies", "frmChoixBase", [](FrmMain& m) { m.cmdSwitch_Click(); }},
        Dialogue{"ClientDetails", "frmNewClient", [](FrmMain& m) { m.NouveauClient(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
