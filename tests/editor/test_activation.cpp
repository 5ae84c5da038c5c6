// The main window's activation: whenever it becomes the active window again, the lines follow the
// column options and every line shows its column's tooltip, whatever changed them meanwhile.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "shell/frmBeta.h"
#include "editor/frmMain.h"
#include "shell/frmSplash.h"
#include "tests/editor/lines_env.h"

namespace {

class Activation : public linestest::LinesTest {
 protected:
  void TearDown() override {
    frmSplash.reset();
    frmBeta.reset();
    LinesTest::TearDown();
  }
};

TEST_F(Activation, PutsBackTheLineTooltipsAndTheColumnOptions) {
  uitest::Dialogs dlg;
  // Three article lines.
  document({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  for (int i = 0; i < 3; ++i) {
    modFiles::bRemplissage = true;
    m->txtN[i].setText(QStringLiteral("N%1").arg(i));
    m->txtU[i].setText(QStringLiteral("10"));
    m->txtQ[i].setText(QStringLiteral("2"));
    modFiles::bRemplissage = false;
    m->Montant(i);
  }
  ASSERT_EQ(m->chkMasqueR.value(), ui::vbUnchecked);
  ASSERT_EQ(m->chkMasqueCol1.value(), ui::vbUnchecked);
  const auto derange = [this] {
    m->txtD[1].setToolTipText(QStringLiteral("autre"));
    m->txtQ[2].setToolTipText(QString());
    m->cmbTVA[0].setToolTipText(QStringLiteral("autre"));
    m->txtR[1].setVisible(false);
    m->txtN[2].setVisible(false);
  };
  const auto verifie = [this] {
    for (int i : m->txtN.indices()) {
      SCOPED_TRACE(i);
      EXPECT_EQ(m->txtN[i].toolTipText(), m->txtCol[0].text());
      EXPECT_EQ(m->txtD[i].toolTipText(), m->txtCol[1].text());
      EXPECT_EQ(m->txtQ[i].toolTipText(), m->txtCol[4].text());
      EXPECT_EQ(m->cmbTVA[i].toolTipText(), m->txtCol[6].text());
      EXPECT_TRUE(m->txtR[i].visible());
      EXPECT_TRUE(m->txtN[i].visible());
    }
  };

  // The user goes to another window and comes back.
  derange();
  frmSplash->Show();
  ASSERT_EQ(ui::Form::activeForm(), &frmSplash.get());
  ASSERT_TRUE(m->SetFocus());
  ASSERT_EQ(ui::Form::activeForm(), m);
  verifie();

  // The window is hidden and shown again.
  derange();
  m->Hide();
  m->Show();
  verifie();
}

}  // namespace

namespace {

// The activation runs when the main window gets the focus back from a modal window of the
// program, once: the theme and the user's background colour come back.
TEST_F(Activation, RunsOnceWhenAModalWindowCloses) {
  uitest::Dialogs dlg;
  Module1::StyleBouton = 2;
  dlg.expectModal(QStringLiteral("frmBeta"), [](ui::Form& f) {
    Module1::CouleurFond = 0x123456;
    f.Unload();
  });
  m->cmdInfo[0].Click.raise();
  dlg.verify();
  EXPECT_EQ(m->backColor(), 0x123456);
  EXPECT_EQ(m->fraGauche.backColor(), 0x123456);
  EXPECT_EQ(Module1::CouleurFond, 0x123456);
  EXPECT_EQ(m->lblMenu[0].foreColor(), Module1::CouleurMenu);
  // The window system's own late activation events run nothing more.
  m->setBackColor(0x010101);
  ui::DoEvents();
  EXPECT_EQ(m->backColor(), 0x010101);
  Module1::StyleBouton = 1;
  Module1::CouleurFond = 0xFFD5D5;
}

TEST_F(Activation, AStoredColourOfZeroCountsAsLightGreenWithoutADialog) {
  uitest::Dialogs dlg;
  Module1::CouleurFond = 0;
  frmSplash->Show();
  ASSERT_TRUE(m->SetFocus());
  EXPECT_EQ(m->backColor(), 0xC0FFC0);
  EXPECT_EQ(Module1::CouleurFond, 0xC0FFC0);
  Module1::CouleurFond = 0xFFD5D5;
}

}  // namespace
