// Event rules of each control kind, with real widgets under the offscreen platform: a value set by
// code and the same value set by the user raise the same event, once, and only on a real change;
// the handler runs before the setter returns.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QTest>

#include <functional>
#include <vector>

#include "tests/common/gtest_dialogs.h"
#include "tests/ui/uitest.h"
#include "ui/retour_ligne.h"

namespace {

using uitest::Recorder;

struct ControlsWindow : uitest::Window {
  ui::TextBox txt{this};
  ui::TextBox txtMulti{this};
  ui::CheckBox chk{this};
  ui::Frame fraA{this};
  ui::Frame fraB{this};
  ui::OptionButton optA1{fraA};
  ui::OptionButton optA2{fraA};
  ui::OptionButton optB1{fraB};
  ui::ComboBox cmbList{this};
  ui::ComboBox cmbEdit{this};
  ui::ListBox lst{this};
  ui::VScrollBar vs{this};
  ui::Label lbl{this};
  ui::CommandButton cmdOK{this};
  ui::CommandButton cmdCancel{this};
  ui::Timer tmr{this};
  Recorder rec;

  ControlsWindow() {
    Move(0, 0, 9000, 7000);
    txt.Move(120, 120, 2400, 315);
    txtMulti.setMultiLine(true);
    txtMulti.Move(120, 600, 2400, 900);
    fraA.Move(3000, 120, 2000, 1200);
    fraB.Move(3000, 1500, 2000, 1200);
    optA1.Move(120, 240, 1500, 255);
    optA2.Move(120, 600, 1500, 255);
    optB1.Move(120, 240, 1500, 255);
    chk.setCaption("Sans TVA");
    optA1.setCaption("A1");
    optA2.setCaption("A2");
    optB1.setCaption("B1");
    cmbList.setStyle(ui::vbComboDropdownList);
    cmbList.Move(120, 1700, 2400, 315);
    cmbEdit.Move(120, 2200, 2400, 315);
    for (const char* s : {"Alpha", "Beta", "Gamma"}) {
      cmbList.AddItem(QString::fromUtf8(s));
      cmbEdit.AddItem(QString::fromUtf8(s));
      lst.AddItem(QString::fromUtf8(s));
    }
    lst.Move(120, 2700, 2400, 1200);
    vs.Move(8000, 0, 255, 5000);
    vs.setMax(100);
    vs.setSmallChange(5);
    vs.setLargeChange(20);
    cmdOK.Move(5500, 5000, 1200, 375);
    cmdOK.setDefault(true);
    cmdCancel.Move(5500, 5500, 1200, 375);
    cmdCancel.setCancel(true);

    txt.Change = rec.on("txt.Change");
    txtMulti.Change = rec.on("txtMulti.Change");
    chk.Click = rec.on("chk.Click");
    optA1.Click = rec.on("optA1.Click");
    optA2.Click = rec.on("optA2.Click");
    optB1.Click = rec.on("optB1.Click");
    cmbList.Click = rec.on("cmbList.Click");
    cmbList.Change = rec.on("cmbList.Change");
    cmbEdit.Click = rec.on("cmbEdit.Click");
    cmbEdit.Change = rec.on("cmbEdit.Change");
    lst.Click = rec.on("lst.Click");
    vs.Change = rec.on("vs.Change");
    vs.Scroll = rec.on("vs.Scroll");
    lbl.Change = rec.on("lbl.Change");
    cmdOK.Click = rec.on("cmdOK.Click");
    cmdCancel.Click = rec.on("cmdCancel.Click");
    tmr.Tick = rec.on("tmr.Tick");
  }
};

class Events : public ::testing::Test {
 protected:
  void SetUp() override { uitest::showAndSettle(w); }
  ControlsWindow w;
  uitest::Dialogs dlg;
};

TEST_F(Events, TextBoxCodeAndUserRaiseChangeOnceOnRealChange) {
  for (ui::TextBox* box : {&w.txt, &w.txtMulti}) {
    const QString name = box == &w.txt ? "txt.Change" : "txtMulti.Change";
    w.rec.clear();
    QString seenInHandler;
    box->Change = [&] {
      w.rec.events << name;
      seenInHandler = box->text();
    };
    box->setText("abc");
    EXPECT_EQ(seenInHandler, "abc");  // the handler ran before the setter returned
    box->setText("abc");              // same text: no event
    EXPECT_EQ(w.rec.count(name), 1);

    QTest::keyClicks(box->widget(), "xy");
    EXPECT_EQ(w.rec.count(name), 3) << name.toStdString();
    EXPECT_EQ(box->text(), "xyabc");  // setting the text put the caret at its start
  }
}

TEST_F(Events, MultiLineTextUsesCrLf) {
  w.txtMulti.setText("a\r\nb");
  auto* edit = static_cast<QPlainTextEdit*>(w.txtMulti.widget());
  EXPECT_EQ(edit->toPlainText(), "a\nb");
  w.txtMulti.setSelStart(4);  // after "b", counting CR LF as two characters
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "c");
  EXPECT_EQ(w.txtMulti.text(), "a\r\nb\r\nc");
  w.txtMulti.setSelStart(3);
  w.txtMulti.setSelLength(4);
  EXPECT_EQ(w.txtMulti.selText(), "b\r\nc");
}

TEST_F(Events, TextSetOffScreenIsOnTheWidgetOnceShownAndForItsSelection) {
  // Off screen by its own flag, or inside a hidden frame.
  ui::TextBox inFrame(w.fraA);
  inFrame.setMultiLine(true);
  inFrame.setAlignment(ui::vbRightJustify);
  const auto shown = [](ui::TextBox& b) {
    if (auto* e = qobject_cast<QLineEdit*>(b.widget())) return e->text();
    return static_cast<QPlainTextEdit*>(b.widget())->toPlainText();
  };
  struct Case {
    ui::TextBox* box;
    std::function<void(bool)> show;
  };
  const Case cases[] = {{&w.txt, [&](bool v) { w.txt.setVisible(v); }},
                        {&w.txtMulti, [&](bool v) { w.txtMulti.setVisible(v); }},
                        {&inFrame, [&](bool v) { w.fraA.setVisible(v); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->widget()->metaObject()->className());
    c.show(false);
    c.box->setText("un");
    c.box->setText("deux\r\ntrois");
    c.box->setSelStart(6);  // hidden still: the selection is on the text set last
    c.box->setSelLength(5);
    EXPECT_EQ(c.box->selText(), "trois");
    c.box->setText("quatre");
    c.show(true);
    EXPECT_EQ(shown(*c.box), "quatre");
    QTest::keyClicks(c.box->widget(), "!");
    EXPECT_EQ(c.box->text(), "!quatre");
  }
  EXPECT_EQ(static_cast<QPlainTextEdit*>(inFrame.widget())->document()->begin().blockFormat().alignment() &
                Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
}

// A text of more than ui::kLongText characters on a box on screen reaches the widget whole, after
// the box's width and alignment change in the same command, and the box stays on screen.
TEST_F(Events, LongTextOnScreenIsWholeInTheWidget) {
  w.txtMulti.setText("abc");
  auto* edit = static_cast<QPlainTextEdit*>(w.txtMulti.widget());
  ASSERT_TRUE(edit->isVisible());
  QString mots;
  for (int i = 0; mots.size() <= ui::kLongText; ++i)
    mots += QStringLiteral("mot%1 ").arg(i) + (i % 9 == 8 ? "\r\n" : "");
  for (const QString& texte : {mots, QString(ui::kLongText + 7, u'x')}) {
    w.txtMulti.setText(texte);
    w.txtMulti.setWidth(w.txtMulti.width() + 300);
    w.txtMulti.setAlignment(ui::vbRightJustify);
    w.txtMulti.setAlignment(ui::vbLeftJustify);
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(w.txtMulti.text(), texte);
    EXPECT_EQ(edit->toPlainText(), QString(texte).replace("\r\n", "\n"));
    EXPECT_EQ(w.txtMulti.selStart(), 0);
  }
}

// A long text set on a box on screen by a command that goes on to change it (another long text, the
// box's width, its alignment) goes into the widget once, when the command is done, and out of sight:
// the widget is hidden while its text changes and shown again after. A short text goes in at once.
TEST_F(Events, ALongTextGoesIntoTheWidgetOnceOutOfSight) {
  w.txtMulti.setText("abc");
  auto* edit = static_cast<QPlainTextEdit*>(w.txtMulti.widget());
  ASSERT_TRUE(edit->isVisible());
  w.txt.widget()->setFocus();
  ASSERT_FALSE(edit->hasFocus());
  // Each change of the widget's text, with whether the widget was on screen then.
  struct Entree {
    qsizetype taille;
    bool visible;
  };
  std::vector<Entree> entrees;
  QString vu = edit->toPlainText();
  const auto connexion = QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&] {
    const QString t = edit->toPlainText();
    if (t == vu) return;  // a format change (the alignment), not a new text
    vu = t;
    entrees.push_back({t.size(), edit->isVisible()});
  });
  const QString premier(ui::kLongText + 7, u'x');
  const QString second(ui::kLongText + 9, u'y');
  w.txtMulti.setText(premier);
  w.txtMulti.setWidth(w.txtMulti.width() + 300);
  w.txtMulti.setText(second);
  w.txtMulti.setAlignment(ui::vbRightJustify);
  w.txtMulti.setAlignment(ui::vbLeftJustify);
  QCoreApplication::processEvents();
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_EQ(entrees[0].taille, second.size());
  EXPECT_FALSE(entrees[0].visible);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->toPlainText(), second);

  // A short text is in the widget as soon as it is set.
  entrees.clear();
  w.txtMulti.setText("court");
  EXPECT_EQ(edit->toPlainText(), "court");
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_TRUE(entrees[0].visible);
  QObject::disconnect(connexion);
}

// A key that reaches a box on screen before the long text set on it is in the widget (typed ahead
// while a document opens) is applied to that text, at the start of the box: neither the key nor
// the text is lost.
TEST_F(Events, AKeyTypedBeforeALongTextIsInEditsThatText) {
  w.txtMulti.setText("abc");
  auto* edit = static_cast<QPlainTextEdit*>(w.txtMulti.widget());
  ASSERT_TRUE(edit->isVisible());
  edit->setFocus();
  const QString texte(ui::kLongText + 7, u'x');
  w.txtMulti.setText(texte);
  QTest::keyClick(edit, Qt::Key_Z);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.txtMulti.text(), u'z' + texte);
  EXPECT_EQ(edit->toPlainText(), u'z' + texte);
  EXPECT_TRUE(edit->isVisible());
}

TEST_F(Events, MaxLengthLimitsTheUserOnly) {
  for (ui::TextBox* box : {&w.txt, &w.txtMulti}) {
    box->setMaxLength(3);
    box->setText("12345");  // code is not limited
    EXPECT_EQ(box->text(), "12345");
    box->setText("12");
    box->setSelStart(2);
    QTest::keyClicks(box->widget(), "abc");
    EXPECT_EQ(box->text(), "12a");
  }
}

TEST_F(Events, KeyPressCanChangeOrDropTheCharacter) {
  w.txt.KeyPress = [](int& KeyAscii) {
    if (KeyAscii == 'x') KeyAscii = 0;                            // dropped
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';  // upper case
  };
  int downs = 0;
  w.txt.KeyDown = [&](int& KeyCode, int Shift) {
    ++downs;
    EXPECT_EQ(Shift, 0);
    EXPECT_GE(KeyCode, ui::vbKeyA);
  };
  uitest::typeText(w.txt.widget(), "axé");
  EXPECT_EQ(w.txt.text(), "Aé");
  EXPECT_EQ(downs, 2);  // "é" has no key code of its own here
}

TEST_F(Events, CheckBoxValue) {
  w.chk.setValue(ui::vbChecked);
  w.chk.setValue(ui::vbChecked);
  EXPECT_EQ(w.rec.count("chk.Click"), 1);
  const QPoint box(6, w.chk.widget()->height() / 2);
  QTest::mouseClick(w.chk.widget(), Qt::LeftButton, {}, box);  // the user unticks it
  EXPECT_EQ(w.chk.value(), ui::vbUnchecked);
  EXPECT_EQ(w.rec.count("chk.Click"), 2);
  w.chk.setValue(ui::vbGrayed);
  QTest::mouseClick(w.chk.widget(), Qt::LeftButton, {}, box);  // greyed -> unticked
  EXPECT_EQ(w.chk.value(), ui::vbUnchecked);
  EXPECT_EQ(static_cast<QCheckBox*>(w.chk.widget())->checkState(), Qt::Unchecked);
  EXPECT_EQ(w.rec.count("chk.Click"), 4);
}

TEST_F(Events, OptionButtonsFormGroupsByContainer) {
  w.optA1.setValue(true);
  w.optB1.setValue(true);  // another frame: optA1 stays chosen
  EXPECT_TRUE(w.optA1.value());
  const QPoint dot(6, w.optA2.widget()->height() / 2);
  QTest::mouseClick(w.optA2.widget(), Qt::LeftButton, {}, dot);
  EXPECT_TRUE(w.optA2.value());
  EXPECT_FALSE(w.optA1.value());
  EXPECT_FALSE(static_cast<QRadioButton*>(w.optA1.widget())->isChecked());
  QTest::mouseClick(w.optA2.widget(), Qt::LeftButton, {}, dot);  // choosing the chosen one: nothing
  EXPECT_TRUE(static_cast<QRadioButton*>(w.optA2.widget())->isChecked());
  w.optA2.setValue(false);  // clearing raises nothing
  EXPECT_EQ(w.rec.events, QStringList({"optA1.Click", "optB1.Click", "optA2.Click"}));
}

TEST_F(Events, DropDownListIndexAndText) {
  w.cmbList.setListIndex(1);
  w.cmbList.setListIndex(1);
  EXPECT_EQ(w.cmbList.text(), "Beta");
  QTest::keyClick(w.cmbList.widget(), Qt::Key_Down);  // the user picks the next one
  EXPECT_EQ(w.cmbList.listIndex(), 2);
  w.cmbList.setText("alpha");  // selects the matching item
  EXPECT_EQ(w.cmbList.listIndex(), 0);
  w.cmbList.setText("Delta");  // no such item: nothing
  EXPECT_EQ(w.cmbList.listIndex(), 0);
  EXPECT_EQ(w.rec.events, QStringList({"cmbList.Click", "cmbList.Click", "cmbList.Click"}));
}

TEST_F(Events, DropDownComboTextAndItems) {
  w.cmbEdit.setText("Gamma");
  EXPECT_EQ(w.cmbEdit.listIndex(), 2);  // the text names an item
  w.cmbEdit.setText("Gamma");
  QTest::keyClicks(static_cast<QComboBox*>(w.cmbEdit.widget())->lineEdit(), "x");
  EXPECT_EQ(w.cmbEdit.text(), "Gammax");
  EXPECT_EQ(w.cmbEdit.listIndex(), -1);
  w.cmbEdit.setListIndex(0);
  EXPECT_EQ(w.cmbEdit.text(), "Alpha");
  EXPECT_EQ(w.rec.events, QStringList({"cmbEdit.Change", "cmbEdit.Change", "cmbEdit.Click"}));

  w.cmbEdit.AddItem("Aardvark", 0);  // inserted before the selection: it stays on "Alpha"
  EXPECT_EQ(w.cmbEdit.listIndex(), 1);
  EXPECT_EQ(w.cmbEdit.newIndex(), 0);
  w.cmbEdit.RemoveItem(1);
  EXPECT_EQ(w.cmbEdit.listIndex(), -1);
  EXPECT_EQ(w.cmbEdit.listCount(), 3);
}

TEST_F(Events, SortedListsInsertInOrderWithItemData) {
  ui::ListBox sorted(&w);
  sorted.setSorted(true);
  for (const char* s : {"pomme", "Abricot", "cerise"}) {
    sorted.AddItem(QString::fromUtf8(s));
    sorted.setItemData(sorted.newIndex(), static_cast<int>(qstrlen(s)));
  }
  EXPECT_EQ(sorted.list(0), "Abricot");
  EXPECT_EQ(sorted.list(2), "pomme");
  EXPECT_EQ(sorted.itemData(1), 6);
}

TEST_F(Events, ListBoxSelection) {
  w.lst.setListIndex(0);
  w.lst.setListIndex(0);
  auto* view = static_cast<QListView*>(w.lst.widget());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(2, 0)).center());
  EXPECT_EQ(w.lst.listIndex(), 2);
  EXPECT_EQ(w.lst.text(), "Gamma");
  EXPECT_EQ(w.rec.count("lst.Click"), 2);
  w.lst.RemoveItem(2);
  EXPECT_EQ(w.lst.listIndex(), -1);
  EXPECT_EQ(w.rec.count("lst.Click"), 2);
}

TEST_F(Events, ScrollBarValueMinMaxAndDrag) {
  w.vs.setValue(50);
  w.vs.setValue(50);
  w.vs.setValue(500);  // beyond Max: Max
  EXPECT_EQ(w.vs.value(), 100);
  w.vs.setMax(80);  // Max below the value moves it, with Change
  EXPECT_EQ(w.vs.value(), 80);
  EXPECT_EQ(w.rec.count("vs.Change"), 3);

  auto* bar = static_cast<QScrollBar*>(w.vs.widget());
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);  // a click on the track: LargeChange
  EXPECT_EQ(w.vs.value(), 60);
  EXPECT_EQ(w.rec.count("vs.Change"), 4);

  bar->setSliderDown(true);  // the user drags the thumb
  bar->setSliderPosition(30);
  bar->setSliderPosition(20);
  EXPECT_EQ(w.vs.value(), 20);
  EXPECT_EQ(w.rec.count("vs.Scroll"), 2);
  EXPECT_EQ(w.rec.count("vs.Change"), 4);
  bar->setSliderDown(false);
  EXPECT_EQ(w.rec.count("vs.Change"), 5);
}

TEST_F(Events, LabelCaptionAndAutoSize) {
  w.lbl.setCaption("Un");
  w.lbl.setCaption("Un");
  EXPECT_EQ(w.rec.count("lbl.Change"), 1);

  w.lbl.setAutoSize(true);
  const int oneWordWidth = w.lbl.width();
  w.lbl.setCaption("Un deux trois");
  EXPECT_GT(w.lbl.width(), oneWordWidth);  // without word wrap the width follows the text
  const int lineHeight = w.lbl.height();

  w.lbl.setWordWrap(true);
  w.lbl.setWidth(oneWordWidth * 2);
  w.lbl.setCaption("Un deux trois quatre cinq six sept huit neuf dix");
  EXPECT_EQ(w.lbl.width(), oneWordWidth * 2);  // with word wrap the width stays
  EXPECT_GE(w.lbl.height(), 3 * lineHeight - 15);
  w.lbl.setCaption("Un");
  EXPECT_EQ(w.lbl.height(), lineHeight);
}

TEST_F(Events, ButtonsDefaultAndCancel) {
  int downs = 0, ups = 0;
  w.cmdOK.MouseDown = [&](int Button, int, double, double) { downs += Button == ui::vbLeftButton; };
  w.cmdOK.MouseUp = [&](int, int, double X, double Y) {
    ++ups;
    EXPECT_EQ(w.rec.count("cmdOK.Click"), 0);  // MouseUp comes before Click
    EXPECT_NEAR(X, 600, 16);
    EXPECT_NEAR(Y, 187, 16);
  };
  QTest::mouseClick(w.cmdOK.widget(), Qt::LeftButton);
  EXPECT_EQ(w.rec.count("cmdOK.Click"), 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);

  w.txt.SetFocus();
  QTest::keyClick(w.txt.widget(), Qt::Key_Return);  // Enter in a text box: the default button
  QTest::keyClick(w.txt.widget(), Qt::Key_Escape);  // Escape: the cancel button
  EXPECT_EQ(w.rec.count("cmdOK.Click"), 2);
  EXPECT_EQ(w.rec.count("cmdCancel.Click"), 1);
}

TEST_F(Events, TimerTicksWhenFiredOrRunning) {
  w.tmr.setInterval(10);
  EXPECT_TRUE(w.tmr.running());
  w.tmr.setEnabled(false);
  EXPECT_FALSE(w.tmr.running());
  w.tmr.fire();
  EXPECT_EQ(w.rec.count("tmr.Tick"), 1);
  w.tmr.setEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.rec.count("tmr.Tick") >= 2; }, 10000));
  w.tmr.setInterval(0);
  EXPECT_FALSE(w.tmr.running());
}

TEST_F(Events, ProgressBarRefusesValuesOutOfRange) {
  ui::ProgressBar bar(&w);
  bar.setMax(6735);
  bar.setValue(375);
  bar.setValue(-5);
  bar.setValue(7000);
  EXPECT_EQ(bar.value(), 375);
}

// A bar advanced while its page holds back painting paints again with the page afterwards.
TEST_F(Events, ProgressBarPaintsAgainAfterItsPagePaused) {
  ui::ProgressBar bar(w.fraA);
  bar.setMax(10);
  {
    ui::PaintPause pause(w.fraA);
    bar.setValue(4);
    EXPECT_FALSE(bar.widget()->updatesEnabled());
  }
  EXPECT_TRUE(bar.widget()->updatesEnabled());
  bar.setValue(5);
  EXPECT_TRUE(bar.widget()->updatesEnabled());
  EXPECT_EQ(bar.value(), 5);
}

TEST_F(Events, FocusEventsFollowTheFocus) {
  w.txt.GotFocus = w.rec.on("txt.GotFocus");
  w.txt.LostFocus = w.rec.on("txt.LostFocus");
  w.vs.GotFocus = w.rec.on("vs.GotFocus");
  EXPECT_TRUE(w.txt.SetFocus());
  EXPECT_TRUE(w.txt.SetFocus());
  EXPECT_TRUE(w.vs.SetFocus());
  EXPECT_EQ(w.rec.events, QStringList({"txt.GotFocus", "txt.LostFocus", "vs.GotFocus"}));
  w.txt.setEnabled(false);
  EXPECT_FALSE(w.txt.SetFocus());
  w.txt.setEnabled(true);
  w.fraA.setVisible(false);
  EXPECT_FALSE(w.optA1.SetFocus());  // inside a hidden frame
  EXPECT_TRUE(w.optA1.visible());    // its own flag stays
}

TEST_F(Events, KeyPreviewLetsTheWindowSeeKeysFirst) {
  struct Preview : uitest::Window {
    ui::TextBox txt{this};
    QStringList seen;
    Preview() { setKeyPreview(true); }
    void Form_KeyPress(int& KeyAscii) override {
      seen << QStringLiteral("form %1").arg(QChar(KeyAscii));
      if (KeyAscii == '-') KeyAscii = 0;
    }
  } p;
  p.txt.KeyPress = [&](int& KeyAscii) { p.seen << QStringLiteral("txt %1").arg(QChar(KeyAscii)); };
  QTest::keyClicks(p.txt.widget(), "a-");
  EXPECT_EQ(p.seen, QStringList({"form a", "txt a", "form -"}));
  EXPECT_EQ(p.txt.text(), "a");
}

TEST_F(Events, LabelsPicturesAndFramesClickOnRelease) {
  ui::Label lbl(&w);
  ui::Image img(&w);
  ui::PictureBox pic(&w);
  ui::Frame fra(&w);
  struct Case {
    ui::Control* control;
    ui::CommonEvents* events;
  } cases[] = {{&lbl, &lbl}, {&img, &img}, {&pic, &pic}, {&fra, &fra}};
  for (const Case& c : cases) {
    c.control->Move(4000, 4000, 1500, 600);
    c.control->ZOrder(0);
    Recorder rec;
    c.events->Click = rec.on("Click");
    c.events->DblClick = rec.on("DblClick");
    c.events->MouseUp = [&](int, int, double, double) { rec.events << "MouseUp"; };
    QTest::mouseClick(c.control->widget(), Qt::LeftButton);
    QTest::mouseClick(c.control->widget(), Qt::RightButton);
    uitest::doubleClick(c.control->widget());
    EXPECT_EQ(rec.events,
              QStringList({"MouseUp", "Click", "MouseUp", "MouseUp", "Click", "DblClick", "MouseUp"}))
        << c.control->widget()->metaObject()->className();
    // A double click whose release went to the window it opened: the next click is a click.
    rec.events.clear();
    uitest::doubleClick(c.control->widget(), false);
    QTest::mouseClick(c.control->widget(), Qt::LeftButton);
    EXPECT_EQ(rec.events, QStringList({"MouseUp", "Click", "DblClick", "MouseUp", "Click"}))
        << c.control->widget()->metaObject()->className();
  }
}

TEST_F(Events, PictureBoxPlacesItsControlsInsideItsBorder) {
  ui::PictureBox pic(&w);
  int resizes = 0;
  pic.Resize = [&] { ++resizes; };
  pic.Move(0, 0, 3000, 1500);
  ui::Label inside(pic);
  inside.Move(0, 0, 600, 300);
  EXPECT_EQ(inside.widget()->mapTo(pic.widget(), QPoint(0, 0)), QPoint(2, 2));
  EXPECT_EQ(pic.scaleWidth(), 3000 - 60);
  pic.setBorderStyle(0);
  EXPECT_EQ(inside.widget()->mapTo(pic.widget(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(resizes, 1);

  ui::Image img(&w);
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  img.setPicture(ui::Picture(picture));
  EXPECT_EQ(img.width(), 450);  // takes the picture's size
  EXPECT_EQ(img.height(), 300);
  img.setStretch(true);
  img.Move(0, 0, 900, 900);
  img.setPicture(ui::Picture(picture));
  EXPECT_EQ(img.width(), 900);  // stretched: keeps its own
}

// ---- Menus --------------------------------------------------------------------------------------

struct MenuWindow : uitest::Window {
  ui::Menu mnuFichier{this};
  ui::Menu mnuNouveau{mnuFichier};
  ui::Menu mnuAddLine{this};
  ui::ControlArray<ui::Menu> mnuAdd{mnuAddLine, 3};
  Recorder rec;
  MenuWindow() {
    mnuFichier.setCaption("&Fichier");
    mnuNouveau.setCaption("&Nouveau");
    mnuAddLine.setCaption("Ajouter");
    mnuAddLine.setName("mnuAddLine");
    mnuAddLine.setVisible(false);
    const char* captions[] = {"Ligne vierge", "Ligne de titre", "Sous-total"};
    for (int i = 0; i < 3; ++i) mnuAdd[i].setCaption(QString::fromUtf8(captions[i]));
    mnuNouveau.Click = rec.on("mnuNouveau.Click");
    mnuAddLine.Click = rec.on("mnuAddLine.Click");
    mnuAdd.Click = rec.onIndexed("mnuAdd.Click");
  }
};

// The menu bar shows the window's visible top-level menus in their order once the window is
// shown; a window whose top-level menus are all hidden (kept for popups) has none, and a menu
// made visible later brings it. The menus' place counts in the window's inner height throughout.
TEST(Menus, TheBarShowsTheVisibleMenusOfAShownWindow) {
  struct Cachees : uitest::Window {
    ui::Menu mnuA{this};
    ui::Menu mnuA1{mnuA};
    ui::Menu mnuB{this};
    ui::Menu mnuB1{mnuB};
  };
  Cachees c;
  c.Move(0, 0, 6000, 4500);
  c.mnuA.setCaption("A");
  c.mnuB.setCaption("B");
  c.mnuA.setVisible(false);
  c.mnuB.setVisible(false);
  const int sansMenus = c.scaleHeight();
  c.Show();
  EXPECT_EQ(c.widget()->findChild<QMenuBar*>(), nullptr);
  EXPECT_EQ(c.scaleHeight(), sansMenus);
  c.mnuB.setVisible(true);
  auto* barre = c.widget()->findChild<QMenuBar*>();
  ASSERT_NE(barre, nullptr);
  EXPECT_TRUE(barre->isVisible());
  EXPECT_EQ(barre->actions(), QList<QAction*>({c.mnuA.action(), c.mnuB.action()}));
  EXPECT_EQ(c.scaleHeight(), sansMenus - 300);
  EXPECT_EQ(c.clientWidget()->y(), barre->height());

  MenuWindow w;  // "Fichier" visible, "Ajouter" hidden
  const int avecMenus = w.scaleHeight();
  EXPECT_EQ(w.widget()->findChild<QMenuBar*>(), nullptr);
  w.Show();
  barre = w.widget()->findChild<QMenuBar*>();
  ASSERT_NE(barre, nullptr);
  EXPECT_TRUE(barre->isVisible());
  EXPECT_EQ(barre->actions(), QList<QAction*>({w.mnuFichier.action(), w.mnuAddLine.action()}));
  EXPECT_EQ(w.scaleHeight(), avecMenus);
  EXPECT_EQ(w.clientWidget()->geometry(),
            QRect(0, barre->height(), w.widget()->width(), w.widget()->height() - barre->height()));
  w.mnuFichier.setVisible(false);
  EXPECT_FALSE(barre->isVisible());
  EXPECT_EQ(w.clientWidget()->y(), 0);
}

TEST(Menus, UserChoiceRaisesClickOnce) {
  MenuWindow w;
  w.mnuNouveau.setChecked(true);
  w.mnuNouveau.action()->trigger();
  EXPECT_EQ(w.rec.events, QStringList({"mnuNouveau.Click"}));
  EXPECT_TRUE(w.mnuNouveau.action()->isChecked());  // the menu's own state, not Qt's toggle
}

TEST(Menus, PopupRaisesTheMenuThenTheChosenEntry) {
  MenuWindow w;
  uitest::Dialogs dlg;
  dlg.expectPopup("Ligne de titre").title("mnuAddLine");
  w.PopupMenu(w.mnuAddLine);
  EXPECT_EQ(w.rec.events, QStringList({"mnuAddLine.Click", "mnuAdd.Click(1)"}));

  w.mnuAdd[2].setEnabled(false);
  dlg.expectPopup("Sous-total");
  EXPECT_NONFATAL_FAILURE(w.PopupMenu(w.mnuAddLine), "disabled");
  dlg.expectPopupDismiss();
  w.PopupMenu(w.mnuAddLine);
  EXPECT_EQ(w.rec.count("mnuAdd.Click(2)"), 0);
}

TEST(Menus, LoadedEntriesFollowTheArray) {
  MenuWindow w;
  w.mnuAdd.Load(3).setCaption("Ligne libre");
  ui::Menu extra(w.mnuAddLine);  // an entry made after the array
  extra.setCaption("Annuler");
  w.mnuAdd.Load(4).setCaption("Autre");
  QStringList order;
  for (ui::Menu* m : w.mnuAddLine.items()) order << m->caption();
  EXPECT_EQ(order, QStringList({"Ligne vierge", "Ligne de titre", "Sous-total", "Ligne libre", "Autre",
                                "Annuler"}));
  uitest::Dialogs dlg;
  dlg.expectPopup("Autre");
  w.PopupMenu(w.mnuAddLine);
  EXPECT_EQ(w.rec.events.last(), "mnuAdd.Click(4)");
}

// The menu a user opens shows the entries in their order, as the menu's own handler leaves them
// when it opens; an entry unloaded leaves it at once, and a chosen entry raises its own Click.
TEST(Menus, TheOpenedMenuShowsItsEntriesInOrder) {
  MenuWindow w;
  w.mnuAdd.Load(3).setCaption("Ligne libre");
  ui::Menu extra(w.mnuAddLine);
  extra.setCaption("Annuler");
  w.mnuAdd.Load(4).setCaption("Autre");
  w.mnuAdd.Unload(3);
  w.mnuAddLine.Click = [&] { w.mnuAdd.Load(5).setCaption("Dernier"); };
  QMenu* menu = w.mnuAddLine.action()->menu();
  ASSERT_NE(menu, nullptr);
  auto textes = [menu] {
    QStringList t;
    for (QAction* a : menu->actions()) t << a->text();
    return t;
  };
  menu->popup(QPoint(0, 0));
  EXPECT_EQ(textes(), QStringList({"Ligne vierge", "Ligne de titre", "Sous-total", "Autre", "Dernier",
                                   "Annuler"}));
  menu->hide();
  w.mnuAdd.Unload(4);
  EXPECT_EQ(textes(), QStringList({"Ligne vierge", "Ligne de titre", "Sous-total", "Dernier", "Annuler"}));
  menu->actions().at(3)->trigger();
  EXPECT_EQ(w.rec.events.last(), "mnuAdd.Click(5)");
  EXPECT_EQ(ui::Menu::fromAction(menu->actions().at(4)), &extra);
  EXPECT_EQ(ui::Menu::fromAction(nullptr), nullptr);
}

// A "-" entry is a separator line on screen: its caption stays "-" for the code, but it shows
// no text, which some styles would draw beside the line; a separator turned back into an entry
// shows its caption again.
TEST(Menus, ASeparatorShowsNoText) {
  MenuWindow w;
  ui::Menu sep(w.mnuAddLine);
  sep.setCaption("-");
  EXPECT_EQ(sep.caption(), "-");
  EXPECT_TRUE(sep.action()->isSeparator());
  EXPECT_TRUE(sep.action()->text().isEmpty());
  sep.setCaption("Fermer");
  EXPECT_FALSE(sep.action()->isSeparator());
  EXPECT_EQ(sep.action()->text(), "Fermer");
}

// ---- Grid ---------------------------------------------------------------------------------------

TEST(Grid, CellsShapeAndCurrentCell) {
  uitest::Window w;
  ui::FlexGrid grid(&w);
  Recorder rec;
  grid.RowColChange = rec.on("RowColChange");
  grid.Move(0, 0, 6000, 3000);
  grid.setCols(3);
  grid.setRows(4);
  grid.setTextMatrix(0, 1, "Numéro");
  grid.setTextMatrix(3, 2, "12,50");
  grid.setCols(4);
  grid.setRows(5);
  EXPECT_EQ(grid.textMatrix(0, 1), "Numéro");  // a new shape keeps the texts
  EXPECT_EQ(grid.textMatrix(3, 2), "12,50");
  EXPECT_THROW(grid.textMatrix(5, 0), ui::RuntimeError);
  try {
    grid.setTextMatrix(0, 4, "x");
    ADD_FAILURE() << "no error outside the grid";
  } catch (const ui::RuntimeError& e) {
    EXPECT_EQ(e.number(), 381);
  }
  grid.setCol(2);
  grid.setCol(2);
  grid.setRow(3);
  EXPECT_EQ(grid.text(), "12,50");
  EXPECT_EQ(rec.count("RowColChange"), 2);
  grid.setColWidth(1, 1500);
  grid.setRowHeight(2, 0);
  EXPECT_EQ(grid.colWidth(1), 1500);
  EXPECT_EQ(grid.rowHeight(2), 0);
  // The hidden row is not on screen: the view shows the four other rows, row 3 in place 2.
  const QAbstractItemModel* vue = static_cast<QTableView*>(grid.widget())->model();
  EXPECT_EQ(vue->rowCount(), 4);
  EXPECT_EQ(vue->index(2, 2).data().toString(), "12,50");
  grid.setCols(2);  // fewer columns keep the texts of those that remain
  EXPECT_EQ(grid.textMatrix(0, 1), "Numéro");
  EXPECT_THROW(grid.textMatrix(3, 2), ui::RuntimeError);
  grid.setCols(3);
  EXPECT_EQ(grid.textMatrix(3, 2), "");
}

// Rows given by a source read as if their texts had been set cell by cell, whatever is done with
// them next; the source is asked only for what is shown or read, and never again for a row
// whose texts the grid keeps.
TEST(Grid, RowsFromASourceReadAsRowsSetCellByCell) {
  const struct {
    const char* nom;
    void (*action)(ui::FlexGrid&);
  } cas[] = {
      {"nothing", [](ui::FlexGrid&) {}},
      {"a cell set", [](ui::FlexGrid& g) { g.setTextMatrix(3, 1, "x"); }},
      {"sorted", [](ui::FlexGrid& g) {
         g.setCol(1);
         g.setColSel(1);
         g.setSort(ui::flexSortGenericDescending);
       }},
      {"row removed", [](ui::FlexGrid& g) { g.RemoveItem(2); }},
      {"row added", [](ui::FlexGrid& g) { g.AddItem("n\tm", 1); }},
      {"fewer rows", [](ui::FlexGrid& g) { g.setRows(4); }},
      {"more rows", [](ui::FlexGrid& g) { g.setRows(8); }},
      {"one column more", [](ui::FlexGrid& g) { g.setCols(3); }},
      {"cleared", [](ui::FlexGrid& g) { g.Clear(); }},
      {"a cell set, then sorted", [](ui::FlexGrid& g) {
         g.setTextMatrix(4, 0, "0");
         g.setCol(0);
         g.setColSel(1);
         g.setSort(ui::flexSortGenericAscending);
       }},
      {"another source", [](ui::FlexGrid& g) {
         g.setRowSource(4, [](int r, int c) { return QStringLiteral("s%1.%2").arg(r).arg(c); });
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
    uitest::Window w;
    ui::FlexGrid source(&w), cellules(&w);
    int demandes = 0;
    for (ui::FlexGrid* g : {&source, &cellules}) {
      g->Move(0, 0, 6000, 3000);
      g->setCols(2);
      g->setRows(6);
      g->setTextMatrix(0, 0, "Titre");
    }
    auto texte = [](int r, int col) {
      return col == 0 ? QString::number(10 - r) : QStringLiteral("r%1").arg(r);
    };
    source.setRowSource(1, [&](int r, int col) {
      ++demandes;
      return texte(r, col);
    });
    for (int r = 1; r < 6; ++r)
      for (int col = 0; col < 2; ++col) cellules.setTextMatrix(r, col, texte(r, col));
    EXPECT_EQ(demandes, 0);
    c.action(source);
    c.action(cellules);
    ASSERT_EQ(source.rows(), cellules.rows());
    ASSERT_EQ(source.cols(), cellules.cols());
    auto* vue = static_cast<QTableView*>(source.widget())->model();
    for (int r = 0; r < source.rows(); ++r)
      for (int col = 0; col < source.cols(); ++col) {
        EXPECT_EQ(source.textMatrix(r, col), cellules.textMatrix(r, col)) << r << "," << col;
        EXPECT_EQ(vue->index(r, col).data().toString(), cellules.textMatrix(r, col));
      }
    // A row kept by the grid is not asked for again.
    source.setTextMatrix(1, 0, "kept");
    const int avant = demandes;
    EXPECT_EQ(source.textMatrix(1, 1), cellules.textMatrix(1, 1));
    EXPECT_EQ(demandes, avant);
    }();
  }
}

TEST(Grid, UserClickMovesTheCurrentCellButNotOntoTitles) {
  uitest::Window w;
  ui::FlexGrid grid(&w);
  grid.Move(0, 0, 6000, 3000);
  grid.setRows(4);
  grid.setCols(3);
  uitest::showAndSettle(w);
  Recorder rec;
  grid.RowColChange = rec.on("RowColChange");
  grid.Click = rec.on("Click");
  int upRow = -2, upCol = -2;
  grid.MouseUp = [&](int, int, double, double) {
    upRow = grid.mouseRow();
    upCol = grid.mouseCol();
  };
  auto* view = static_cast<QTableView*>(grid.widget());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 2)).center());
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(grid.col(), 2);
  EXPECT_EQ(upRow, 2);
  EXPECT_EQ(upCol, 2);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
  EXPECT_EQ(upRow, 0);  // the title row was clicked …
  EXPECT_EQ(grid.row(), 2);  // … and the current cell stayed
  EXPECT_EQ(rec.events, QStringList({"RowColChange", "Click", "Click"}));
}

}  // namespace
