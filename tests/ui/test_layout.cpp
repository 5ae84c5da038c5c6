// The layout check the window walk relies on: it names covered siblings and children out of their
// container, and lets pass what the window allows, what is hidden, what touches without
// overlapping and what is drawn on a picture lying behind it.
#include <gtest/gtest.h>

#include "tests/common/gtest_dialogs.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

class Panneau : public ui::Form {
 public:
  Panneau() : ui::Form(QStringLiteral("frmPanneau")) {
    setBorderStyle(ui::vbFixedSingle);
    Move(0, 0, 4090, 3480);  // client area 4000 x 3000
    fra.Move(100, 100, 2000, 1500);
    fra.setCaption(QStringLiteral("Cadre"));
    ok.Move(2200, 100, 1000, 400);
    ok.setCaption(QStringLiteral("OK"));
    annuler.Move(2200, 500, 1000, 400);  // touches "OK" below it
    annuler.setCaption(QStringLiteral("Annuler"));
    dedans.Move(100, 300, 1800, 300);
    dedans.setCaption(QStringLiteral("Dedans"));
    masque.Move(100, 1700, 1200, 400);
    masque.setBorderStyle(0);
    option.Move(0, 0, 1200, 400);
    option.setCaption(QStringLiteral("Option"));
    fond.Move(2200, 1000, 1000, 400);
  }
  // A picture made first: every sibling lies in front of it.
  ui::Image fond{this};
  // A picture box made before the frame: the frame is in front of it where they meet.
  ui::PictureBox masque{this};
  ui::OptionButton option{masque};
  ui::Frame fra{this};
  ui::CommandButton ok{this};
  ui::CommandButton annuler{this};
  ui::Label dedans{fra};
};

struct Cas {
  const char* name;
  std::function<void(Panneau&)> change;
  QStringList fautes;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.name; }
class Layout : public ::testing::TestWithParam<Cas> {};

TEST_P(Layout, FindsWhatIsCoveredOrClipped) {
  Panneau f;
  GetParam().change(f);
  f.Show();
  // Each fault begins as expected (a cut caption's pixels depend on the installed fonts).
  const QStringList fautes = ui::testing::layoutFaults(f);
  ASSERT_EQ(fautes.size(), GetParam().fautes.size()) << fautes.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < fautes.size(); ++i)
    EXPECT_TRUE(fautes[i].startsWith(GetParam().fautes[i])) << fautes[i].toStdString();
}

const Cas kCas[] = {
    {"Fits", [](Panneau&) {}, {}},
    {"SiblingsOverlap", [](Panneau& f) { f.annuler.setTop(400); },
     {"frmPanneau: ui::CommandButton \"OK\" [2200,100 1000x400] overlaps ui::CommandButton \"Annuler\" "
      "[2200,400 1000x400]"}},
    {"AllowedStacking",
     [](Panneau& f) {
       f.annuler.setTop(400);
       f.allowStacking(f.annuler, f.ok);
     },
     {}},
    {"HiddenSiblingIgnored",
     [](Panneau& f) {
       f.annuler.setTop(400);
       f.annuler.setVisible(false);
     },
     {}},
    {"ChildOutOfItsFrame", [](Panneau& f) { f.dedans.setLeft(400); },
     {"frmPanneau: ui::Label \"Dedans\" [400,300 1800x300] reaches out of its container (2000x1500)"}},
    {"AllowedOutside",
     [](Panneau& f) {
       f.dedans.setLeft(400);
       f.allowOutside(f.dedans);
     },
     {}},
    {"CaptionCut", [](Panneau& f) { f.ok.setWidth(150); },  // 10 pixels
     {"frmPanneau: ui::CommandButton \"OK\" [2200,100 150x400] shows its caption cut by "}},
    {"StackedUnderAFrame",
     [](Panneau& f) {
       f.masque.setTop(150);
       f.allowStacking(f.masque, f.fra);
     },
     {"frmPanneau: ui::PictureBox [100,150 1200x400] lies under ui::Frame \"Cadre\" "
      "[100,100 2000x1500]: a click never reaches it",
      "frmPanneau: ui::OptionButton \"Option\" [0,0 1200x400] lies under ui::Frame \"Cadre\" "
      "[100,100 2000x1500]: a click never reaches it"}},
    {"StackedOverAFrame",
     [](Panneau& f) {
       f.masque.setTop(150);
       f.allowStacking(f.masque, f.fra);
       f.masque.ZOrder(0);
     },
     {}},
    {"ButtonOnAPicture", [](Panneau& f) { f.fond.setTop(500); }, {}},
    {"PictureOverAButton",
     [](Panneau& f) {
       f.fond.setTop(500);
       f.fond.ZOrder(0);
     },
     {"frmPanneau: ui::Image [2200,500 1000x400] overlaps ui::CommandButton \"Annuler\"",
      "frmPanneau: ui::CommandButton \"Annuler\" [2200,500 1000x400] lies under ui::Image"}},
    {"ButtonBelowTheClientArea", [](Panneau& f) { f.annuler.setTop(2700); },
     {"frmPanneau: ui::CommandButton \"Annuler\" [2200,2700 1000x400] reaches out of its container "
      "(4000x3000)"}},
};

INSTANTIATE_TEST_SUITE_P(Check, Layout, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
