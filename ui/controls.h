// The standard controls of the windows, on Qt Widgets.
//
// HOW A WINDOW USES THEM
//
//   class FrmPwd : public ui::Form {
//    public:
//     FrmPwd();                                   // design: places, captions, fonts, handlers
//     ui::Frame fraMot{this};                     // a control on the window
//     ui::TextBox txtPwd{fraMot};                 // a control inside a frame
//     ui::CommandButton cmdOK{this};
//     ui::ControlArray<ui::Label> lblInfo{this, 3};   // design elements 0, 1, 2
//     void Form_Load() override;
//     void cmdOK_Click();
//     void lblInfo_Click(int Index);
//   };
//   FrmPwd::FrmPwd() : ui::Form("frmPwd") {
//     txtPwd.Move(120, 240, 2400, 315);
//     cmdOK.setCaption("OK");
//     cmdOK.Click = [this] { cmdOK_Click(); };
//     lblInfo.Click = [this](int Index) { lblInfo_Click(Index); };   // array: index first
//   }
//
// Controls are members of the window's class, named as the original names them; a control array
// is a `ui::ControlArray<T>` (controlarray.h). Property `Text` is `text()`/`setText()`, `Left` is
// `left()`/`setLeft()` and so on. The control object is the source of truth: it keeps its own
// text, place and size in whole twips, visible and enabled flags (a control of a hidden window is
// still visible()), tag, font, colours, alignment and list items; its Qt widget (`widget()`) only
// shows that state.
//
// EVENTS (event.h) are members named as the events: Click, Change, KeyPress … A window connects a
// handler by assigning a lambda. They fire as in the original:
//   - setting Text (text box, combo box) or Caption (label) from code raises Change;
//   - setting Value of a check box or option button, or ListIndex of a list, raises Click;
//   - setting Value of a scroll bar (also through Min or Max) raises Change;
//   - each only when the value really changes; the handler runs before the setter returns;
//   - what the user does raises the same events, once; the Qt signals that the toolkit's own
//     changes to a widget fire are ignored.
// Mouse positions in events are twips from the control's top-left corner.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "ui/colors.h"
#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/event.h"
#include "ui/flexgrid.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/picture.h"
#include "ui/units.h"

class QTimer;

namespace ui {

enum BorderStyle { vbBSNoBorder = 0, vbFixedSingleBorder = 1 };
enum CheckValue { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum ComboStyle { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

// ---------------------------------------------------------------------------------------------
// Label: a caption. AutoSize fits the label to its caption: with WordWrap the width stays and the
// height follows the wrapped text; without it both follow. Change is raised when the caption
// changes.
class Label : public ChangeEvents, public Control {
 public:
  using Events = ChangeEvents;
  explicit Label(Parent parent);
  void copyFrom(const Label& o);

  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);
  int alignment() const { return alignment_; }
  void setAlignment(int a);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  // 0 transparent, 1 opaque.
  int backStyle() const { return backStyle_; }
  void setBackStyle(int v);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v);
  bool useMnemonic() const { return useMnemonic_; }
  void setUseMnemonic(bool v);
  // A label that shows a path: too long for its width, the path is cut in the middle with "…",
  // its last names kept (elidePath); its tooltip adds the whole path. The caption keeps it whole.
  bool elidesPath() const { return elidesPath_; }
  void setElidesPath(bool v);
  // A label that shows a name: too long for its width, it is cut at the end with "…"; its tooltip
  // then gives the whole text. The caption keeps it whole.
  bool elidesEnd() const { return elidesEnd_; }
  void setElidesEnd(bool v);

 protected:
  void applyColors() override;
  void applyFont() override;
  void sizeChanged() override;
  void createWidget() override;
  QString shownToolTip() const override;

 private:
  void fitToCaption();
  void showCaption();
  QString caption_;
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  int backStyle_ = 1;
  int borderStyle_ = 0;
  bool useMnemonic_ = true;
  bool elidesPath_ = false;
  bool elidesEnd_ = false;
  bool cut_ = false;  // the text shown is cut (elidesEnd_)
  bool fitting_ = false;
};

// ---------------------------------------------------------------------------------------------
// TextBox. Text uses CR LF line breaks whatever the widget holds; MaxLength (0: none) limits only
// what the user types, as the original's; SelStart and SelLength count characters of that text.
class TextBox : public ChangeEvents, public Control {
 public:
  using Events = ChangeEvents;
  explicit TextBox(Parent parent);
  void copyFrom(const TextBox& o);

  const QString& text() const { return text_; }
  void setText(const QString& t);
  int selStart() const;
  void setSelStart(int v);
  int selLength() const;
  void setSelLength(int v);
  QString selText() const;
  // Replaces the selection (raises Change).
  void setSelText(const QString& t);

  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool v);
  bool locked() const { return locked_; }
  void setLocked(bool v);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int v);
  int alignment() const { return alignment_; }
  void setAlignment(int a);
  QString passwordChar() const { return passwordChar_; }
  void setPasswordChar(const QString& c);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v);
  // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
  int scrollBars() const { return scrollBars_; }
  void setScrollBars(int v);
  // A multi-line box whose height the program sets from its text, as a hidden word-wrapping label
  // Twips wide measures it (its lines times the font's height, and some room): the box breaks its
  // lines at that width, spaces them by the font's height as the label counts them, leaves no
  // blank above the first, keeps a frame of one pixel and never scrolls a text that its height
  // holds whole, so that what was measured is seen whole. 0 (the default): the box lays its text
  // out on its own.
  int measuredWidth() const { return measuredWidth_; }
  void setMeasuredWidth(int Twips);

 protected:
  void applyColors() override;
  std::vector<QWidget*> inputWidgets() const override;
  void widgetShown() override;
  void createWidget() override;

 private:
  void makeWidget();
  // Takes what Load copies of a text box's own state (not the widget).
  void copyState(const TextBox& o);
  // Shows the text in the widget. A widget off screen gets it when it is shown (or when its
  // selection is used): lines made in bulk are filled several times before anyone sees them, and
  // laying a text out costs more than keeping it.
  void pushText();
  void pushTextNow();
  void showPendingText() const;
  void userEdited();
  int widgetLength() const;
  QString text_;
  bool textPending_ = false;
  bool multiLine_ = false;
  bool locked_ = false;
  int maxLength_ = 0;
  int alignment_ = vbLeftJustify;
  QString passwordChar_;
  int borderStyle_ = 1;
  int scrollBars_ = 0;
  int measuredWidth_ = 0;
  int selStart_ = 0;
};

// ---------------------------------------------------------------------------------------------
// CommandButton. Default: Enter in the window clicks it; Cancel: Escape clicks it.
class CommandButton : public CommonEvents, public Control {
 public:
  using Events = CommonEvents;
  explicit CommandButton(Parent parent);
  void copyFrom(const CommandButton& o);

  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);
  bool isDefault() const { return default_; }
  void setDefault(bool v);
  bool isCancel() const { return cancel_; }
  void setCancel(bool v);
  // 0 standard, 1 graphical (shows BackColor and Picture).
  int style() const { return style_; }
  void setStyle(int v);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  // Value = True from code clicks the button (raises Click).
  void setValue(bool v);
  // Raises Click as a user's click does (Enter on the default button, Escape on the cancel one).
  void click();

 protected:
  void applyColors() override;
  bool clickOnRelease() const override { return false; }
  void createWidget() override;

 private:
  QString caption_;
  bool default_ = false;
  bool cancel_ = false;
  int style_ = 0;
  Picture picture_;
};

// ---------------------------------------------------------------------------------------------
// What check boxes and option buttons share: a caption beside the box, on its left or right.
class CaptionedButton : public Control {
 public:
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);
  // 0: box at the left of the caption, 1: at its right.
  int alignment() const { return alignment_; }
  void setAlignment(int a);

 protected:
  CaptionedButton(Parent parent, CommonEvents* events);
  void copyCaption(const CaptionedButton& o);
  void applyColors() override;
  bool clickOnRelease() const override { return false; }

 private:
  QString caption_;
  int alignment_ = vbLeftJustify;
};

// CheckBox: Value 0 unticked, 1 ticked, 2 greyed. A user's click ticks an unticked box and unticks
// a ticked or greyed one.
class CheckBox : public CommonEvents, public CaptionedButton {
 public:
  using Events = CommonEvents;
  explicit CheckBox(Parent parent);
  void copyFrom(const CheckBox& o);

  int value() const { return value_; }
  void setValue(int v);

 private:
  void showValue();
  int value_ = vbUnchecked;
};

// OptionButton: option buttons of one container form a group; choosing one (by the user or by
// setting Value to true) clears the others of its container, which raise nothing.
class OptionButton : public CommonEvents, public CaptionedButton {
 public:
  using Events = CommonEvents;
  explicit OptionButton(Parent parent);
  void copyFrom(const OptionButton& o);

  bool value() const { return value_; }
  void setValue(bool v);

 private:
  void showValue();
  bool value_ = false;
};

// ---------------------------------------------------------------------------------------------
// Frame: a container with an optional caption and border. Contained controls are placed from the
// frame's top-left corner.
class Frame : public CommonEvents, public Control, public Container {
 public:
  using Events = CommonEvents;
  explicit Frame(Parent parent);
  void copyFrom(const Frame& o);

  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v);

  QWidget* clientWidget() const override { return widget(); }
  Form* containerForm() override { return form(); }
  Control* asControl() override { return this; }

 protected:
  void applyColors() override;

 private:
  QString caption_;
  int borderStyle_ = 1;
};

// ---------------------------------------------------------------------------------------------
// PictureBox: a container that shows a picture (at its top-left corner, not stretched). Contained
// controls are placed from the inner corner (inside the border). Resize is raised when its size
// changes.
struct PictureBoxEvents : ChangeEvents {
  Event<> Resize;
  void link(PictureBoxEvents& a, int i) {
    ChangeEvents::link(a, i);
    Resize.link(a.Resize, i);
  }
};

class PictureBox : public PictureBoxEvents, public Control, public Container {
 public:
  using Events = PictureBoxEvents;
  explicit PictureBox(Parent parent);
  void copyFrom(const PictureBox& o);

  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v);
  bool autoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool v) { autoRedraw_ = v; }
  // The inner size (inside the border), in twips.
  int scaleWidth() const;
  int scaleHeight() const;

  QWidget* clientWidget() const override;
  Form* containerForm() override { return form(); }
  Control* asControl() override { return this; }

 protected:
  void applyColors() override;
  void applyGeometry() override;
  void sizeChanged() override;

 private:
  int borderPixels() const;
  QWidget* inner_ = nullptr;
  Picture picture_;
  bool autoSize_ = false;
  int borderStyle_ = 1;
  bool autoRedraw_ = false;
};

// ---------------------------------------------------------------------------------------------
// Image: a picture, stretched to the control's size when Stretch is set; otherwise the control
// takes the picture's size.
class Image : public CommonEvents, public Control {
 public:
  using Events = CommonEvents;
  explicit Image(Parent parent);
  void copyFrom(const Image& o);

  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  bool stretch() const { return stretch_; }
  void setStretch(bool v);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int v);

 protected:
  void applyColors() override {}
  void createWidget() override;

 private:
  void fit();
  Picture picture_;
  bool stretch_ = false;
  int borderStyle_ = 0;
};

// ---------------------------------------------------------------------------------------------
// List items shared by the combo box and the list box: texts with their ItemData, Sorted
// insertion (case-blind), NewIndex.
class ListItems {
 public:
  int count() const { return static_cast<int>(texts_.size()); }
  const QString& text(int i) const { return texts_[static_cast<size_t>(i)]; }
  // List(i) and ItemData(i): "" and 0 outside the list; setting outside it does nothing.
  QString textOr(int i) const { return i >= 0 && i < count() ? text(i) : QString(); }
  int data(int i) const { return i >= 0 && i < count() ? data_[static_cast<size_t>(i)] : 0; }
  void setData(int i, int v) {
    if (i >= 0 && i < count()) data_[static_cast<size_t>(i)] = v;
  }
  // Inserts at index (or at the end, or in sorted order when index < 0); returns the index used.
  int insert(const QString& item, int index, bool sorted);
  void remove(int i);
  void clear();
  QStringList all() const;
  std::vector<QString> texts_;
  std::vector<int> data_;
};

// ComboBox: Style 0 drop-down combo (an edit field and a list), 1 simple combo (treated as 0), 2
// drop-down list. Choosing an item raises Click; typing in the edit field raises Change; setting
// Text from code raises Change (style 0) or selects the matching item (style 2).
struct ComboBoxEvents : ChangeEvents {
  Event<> DropDown;
  void link(ComboBoxEvents& a, int i) {
    ChangeEvents::link(a, i);
    DropDown.link(a.DropDown, i);
  }
};

class ComboBox : public ComboBoxEvents, public Control {
 public:
  using Events = ComboBoxEvents;
  explicit ComboBox(Parent parent);
  void copyFrom(const ComboBox& o);

  int style() const { return style_; }
  void setStyle(int s);
  QString text() const;
  void setText(const QString& t);
  int listIndex() const { return listIndex_; }
  // -1 … ListCount − 1; other values are ignored.
  void setListIndex(int i);
  int listCount() const { return items_.count(); }
  // List(i): "" outside the list.
  QString list(int i) const;
  void setList(int i, const QString& t);
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int itemData(int i) const;
  void setItemData(int i, int v);
  int newIndex() const { return newIndex_; }
  bool sorted() const { return sorted_; }
  void setSorted(bool v) { sorted_ = v; }
  bool locked() const { return locked_; }
  void setLocked(bool v);
  // Finds an item by its whole text, case-blind (-1 when none).
  int findItem(const QString& t) const;
  // Shows the style on the widget (the edit field of styles 0 and 1 is made once on screen).
  void applyStyle();

 protected:
  void applyColors() override;
  std::vector<QWidget*> inputWidgets() const override;
  bool clickOnRelease() const override { return false; }
  void createWidget() override;

 private:
  void pushAll();
  void pushIndex();
  void userPicked(int i);
  void userTyped(const QString& t);
  ListItems items_;
  int style_ = vbComboDropdown;
  QString editText_;
  int listIndex_ = -1;
  int newIndex_ = -1;
  bool sorted_ = false;
  bool locked_ = false;
};

// ---------------------------------------------------------------------------------------------
// ListBox: ListIndex is the selected item (-1 none); a change of selection raises Click. A list
// view over the control's own model shows the items: a list of thousands of lines costs one reset,
// and lines given by SetItems are made only when shown or read.
class ListBoxModel;
// MultiSelect 1 or 2 lets several items be Selected.
class ListBox : public CommonEvents, public Control {
 public:
  using Events = CommonEvents;
  explicit ListBox(Parent parent);
  ~ListBox() override;
  void copyFrom(const ListBox& o);

  int listIndex() const { return listIndex_; }
  void setListIndex(int i);
  int listCount() const { return lines_ ? linesCount_ : items_.count(); }
  QString list(int i) const;
  void setList(int i, const QString& t);
  // The selected item's text ("" when none).
  QString text() const { return list(listIndex_); }
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int itemData(int i) const;
  void setItemData(int i, int v);
  int newIndex() const { return newIndex_; }
  bool sorted() const { return sorted_; }
  void setSorted(bool v) { sorted_ = v; }
  int multiSelect() const { return multiSelect_; }
  void setMultiSelect(int v);
  bool selected(int i) const;
  void setSelected(int i, bool v);
  int selCount() const;
  int topIndex() const;
  void setTopIndex(int i);
  // Replaces the items with Count lines that Line(i) makes (from 0) when a line is shown or read:
  // nothing is selected, every ItemData is 0. Any later change of the items first keeps the
  // lines as plain items.
  void SetItems(int Count, std::function<QString(int)> Line);

 protected:
  void applyColors() override;
  std::vector<QWidget*> inputWidgets() const override;
  bool clickOnRelease() const override { return false; }

 private:
  void pushAll();
  void pushSelection();
  void userSelectionChanged();
  void keepLines();
  ListItems items_;
  std::function<QString(int)> lines_;  // set while the items are lines made on demand
  int linesCount_ = 0;
  std::unique_ptr<ListBoxModel> model_;
  std::vector<bool> selected_;
  int listIndex_ = -1;
  int newIndex_ = -1;
  bool sorted_ = false;
  int multiSelect_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Scroll bars: Value within Min … Max (Max may be below Min: the bar then runs the other way).
// Change is raised when Value changes, by code (also when Min or Max move it) or by the user;
// Scroll while the user drags the thumb, Change when the drag ends on another value.
struct ScrollBarEvents : ChangeEvents {
  Event<> Scroll;
  void link(ScrollBarEvents& a, int i) {
    ChangeEvents::link(a, i);
    Scroll.link(a.Scroll, i);
  }
};

class ScrollBar : public ScrollBarEvents, public Control {
 public:
  using Events = ScrollBarEvents;
  void copyFrom(const ScrollBar& o);

  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }
  int smallChange() const { return smallChange_; }
  int largeChange() const { return largeChange_; }
  void setMin(int v);
  void setMax(int v);
  void setValue(int v);
  void setSmallChange(int v);
  void setLargeChange(int v);

 protected:
  ScrollBar(Parent parent, Qt::Orientation o);
  bool clickOnRelease() const override { return false; }
  void applyColors() override {}

 private:
  int clamp(int v) const;
  void pushRange();
  void userValue(int v);
  int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
  int dragStart_ = 0;
};

class VScrollBar : public ScrollBar {
 public:
  explicit VScrollBar(Parent parent) : ScrollBar(parent, Qt::Vertical) {}
};

class HScrollBar : public ScrollBar {
 public:
  explicit HScrollBar(Parent parent) : ScrollBar(parent, Qt::Horizontal) {}
};

// ---------------------------------------------------------------------------------------------
// ProgressBar: Value within Min … Max.
class ProgressBar : public CommonEvents, public Control {
 public:
  using Events = CommonEvents;
  explicit ProgressBar(Parent parent);
  void copyFrom(const ProgressBar& o);

  double min() const { return min_; }
  double max() const { return max_; }
  double value() const { return value_; }
  void setMin(double v);
  void setMax(double v);
  // A value outside Min … Max is refused (nothing changes), as the original raises an error.
  void setValue(double v);

 protected:
  void applyColors() override {}

 private:
  void push();
  double min_ = 0, max_ = 100, value_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Timer: raises Tick (the original's Timer event) every Interval milliseconds while Enabled and
// Interval > 0. Tests call fire() to raise it directly.
struct TimerEvents {
  Event<> Tick;
  void link(TimerEvents& a, int i) { Tick.link(a.Tick, i); }
};

class Timer : public TimerEvents, public ControlBase {
 public:
  using Events = TimerEvents;
  explicit Timer(Parent parent);
  ~Timer() override;
  void copyFrom(const Timer& o);

  int interval() const { return interval_; }
  void setInterval(int ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  // True while the timer counts (enabled with an interval).
  bool running() const;
  // Raises Tick now.
  void fire() { Tick.raise(); }

 private:
  void restart();
  QTimer* timer_;
  int interval_ = 0;
  bool enabled_ = true;
};

// ---------------------------------------------------------------------------------------------
// The common dialog (open, save, colour, font) as the windows use it: set the properties, call a
// Show method, read the properties back. Each Show method returns false when the user cancelled;
// a caller whose original set CancelError treats false as the error it raised, one that did not
// goes on with the properties unchanged. The dialogs go through the dialog service (dialogs.h).
class CommonDialog : public ControlBase {
 public:
  explicit CommonDialog(Parent parent);

  bool cancelError() const { return cancelError_; }
  void setCancelError(bool v) { cancelError_ = v; }
  QString dialogTitle;
  QString initDir;
  // "Description|*.ext;*.ext2|Other|*.x"
  QString filter;
  int filterIndex = 1;
  // The full path chosen; fileTitle the name without its folder.
  QString fileName;
  QString fileTitle;
  QString defaultExt;
  int flags = 0;
  int color = 0;
  Font font;
  int fontColor = 0;

  bool ShowOpen();
  bool ShowSave();
  bool ShowColor();
  bool ShowFont();

 private:
  bool showFile(bool save);
  bool cancelError_ = false;
};

}  // namespace ui
