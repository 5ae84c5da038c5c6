// The tabbed panel and the rich-text box: a tab change raises Click with the former tab, from
// code and from the user, only when the tab really changes, and shows that tab's page alone; the
// rich-text box keeps each character's font and colour through the user's typing, inserts at the
// caret in the format before it, finds text, and colours without raising Change.
#include <gtest/gtest.h>

#include <QTabBar>

#include "tests/ui/uitest.h"
#include "ui/colors.h"
#include "ui/richtext.h"
#include "ui/sstab.h"

namespace {

struct Fenetre : uitest::Window {
  ui::SSTab onglets{this, 3};
  ui::TextBox dansUn{onglets.page(1)};
  ui::RichTextBox riche{this};
  uitest::Recorder rec;
  Fenetre() {
    Move(0, 0, 6000, 6000);
    onglets.Move(0, 0, 5000, 3000);
    riche.Move(0, 3200, 5000, 1500);
    onglets.ClickOnglet = rec.onIndexed(QStringLiteral("Click"));
    riche.Change = rec.on(QStringLiteral("Change"));
  }
};

TEST(SSTab, ClickGivesTheFormerTabAndShowsOnePage) {
  Fenetre w;
  uitest::showAndSettle(w);
  EXPECT_EQ(w.onglets.page(0).height(), 3000 - ui::SSTab::kHauteurOnglets);
  w.onglets.setTab(0);  // already shown: nothing
  w.onglets.setTab(2);
  w.onglets.setTab(7);  // out of range: ignored
  // The user clicks the second tab.
  w.onglets.widget()->findChild<QTabBar*>()->setCurrentIndex(1);
  EXPECT_EQ(w.rec.events, (QStringList{"Click(0)", "Click(2)"}));
  EXPECT_EQ(w.onglets.tab(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.onglets.page(i).visible(), i == 1) << i;
  EXPECT_TRUE(w.dansUn.widget()->isVisible());
}

TEST(RichTextBox, KeepsFormatsThroughTypingAndCode) {
  Fenetre w;
  uitest::showAndSettle(w);
  ui::Font gras{QStringLiteral("Arial"), 12, true};
  w.riche.setRuns({{QStringLiteral("Cher "), w.riche.font(), 0},
                   {QStringLiteral("[Civilité]"), gras, ui::RGB(255, 0, 0)}});
  EXPECT_EQ(w.rec.count("Change"), 1);
  // Colouring and finding raise nothing.
  EXPECT_EQ(w.riche.Find(QStringLiteral("cher")), 0);
  EXPECT_EQ(w.riche.selLength(), 4);
  w.riche.setSelColor(ui::RGB(0, 0, 255));
  EXPECT_EQ(w.riche.Find(QStringLiteral("absent")), -1);
  EXPECT_EQ(w.rec.count("Change"), 1);
  // Inserted from code after the code: in the code's format.
  w.riche.setSelStart(15);
  w.riche.setSelText(QStringLiteral("!\r\n"));
  EXPECT_EQ(w.riche.text(), QStringLiteral("Cher [Civilité]!\r\n"));
  EXPECT_EQ(w.riche.selStart(), 17);
  // The user types at the end: the text and every format come back from the widget.
  ASSERT_TRUE(w.riche.SetFocus());
  uitest::typeText(w.riche.widget(), QStringLiteral("ok"));
  const auto runs = w.riche.runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, QStringLiteral("Cher"));
  EXPECT_EQ(runs[0].color, ui::RGB(0, 0, 255));
  EXPECT_EQ(runs[1].text, QStringLiteral(" "));
  EXPECT_EQ(runs[2].text, QStringLiteral("[Civilité]!\nok"));
  EXPECT_EQ(runs[2].font, gras);
  EXPECT_EQ(runs[2].color, ui::RGB(255, 0, 0));
  EXPECT_GE(w.rec.count("Change"), 3);
}

}  // namespace
