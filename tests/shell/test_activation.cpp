// The main window's activation: whenever it becomes the active window again, the lines follow the
// column options and every line shows its column's tooltip, whatever changed them meanwhile.
#include <gtest/gtest.h>

#include "core/modFiles_remplissage.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "tests/editor/lines_env.h"

namespace {

class Activation : public linestest::LinesTest {
 protected:
  void TearDown() override {
    frmSplash.reset();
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
