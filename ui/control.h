// The base of every control: its own state (place and size in twips, visible and enabled flags,
// tag, font, colours, tooltip, tab index, mouse pointer, index within a control array) and the Qt
// widget that mirrors it. Containers (the window, frames, picture boxes) hold controls; a control's
// place is relative to its container. See controls.h for the controls themselves.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <vector>

#include "ui/event.h"
#include "ui/fonts.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace ui {

class Container;
class Control;
class Form;
namespace detail {
class StripSet;
struct Strip;
}  // namespace detail

// A run-time error of the toolkit, with the original's error number (340: control array element
// does not exist, 381: subscript out of range …).
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const QString& description);
  int number() const { return number_; }
  QString description() const { return QString::fromStdString(what()); }

 private:
  int number_;
};

// Everything a window holds: controls, menus, timers, the common dialog.
class ControlBase {
 public:
  virtual ~ControlBase();
  ControlBase(const ControlBase&) = delete;
  ControlBase& operator=(const ControlBase&) = delete;

  // The control's name ("txtD"), and its index within a control array (-1 when it is none).
  const QString& name() const { return name_; }
  void setName(const QString& name);
  int index() const { return index_; }
  // The key the interface texts use: "txtD" or "txtD(3)".
  QString textKey() const;

  const QString& tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }

  // The window that holds the control.
  Form* form() const { return form_; }

  // Used by ControlArray.
  void setArrayIndex(const void* array, int index) {
    array_ = array;
    index_ = index;
    nameChanged();
  }
  const void* array() const { return array_; }

 protected:
  explicit ControlBase(Form* form);
  virtual void nameChanged() {}

  Form* form_;
  QString name_;
  QString tag_;
  int index_ = -1;
  const void* array_ = nullptr;
};

// Something controls stand in: the window's client area, a frame, a picture box.
class Container {
 public:
  Container();
  virtual ~Container();
  // The widget the contained controls' widgets are children of.
  virtual QWidget* clientWidget() const = 0;
  // The window the container belongs to.
  virtual Form* containerForm() = 0;
  // The control this container is (null for the window itself).
  virtual Control* asControl() { return nullptr; }
  // Controls directly inside, in creation order.
  const std::vector<Control*>& children() const { return children_; }
  // The strips its controls' widgets are kept in once it holds many (see strips.h), or null.
  detail::StripSet* strips() const { return strips_.get(); }

 protected:
  // Frames and picture boxes keep many controls in strips; a window keeps them as they are.
  void allowStrips();

 private:
  friend class Control;
  std::vector<Control*> children_;
  std::unique_ptr<detail::StripSet> strips_;
  int stripsFrom_ = -1;  // the count of controls above which strips are made; -1: never
};

// Accepts a container as a pointer or a reference: `ui::TextBox txt{this}`, `ui::TextBox txt{Frame1}`.
struct Parent {
  Container* container;
  Parent(Container* c) : container(c) {}  // NOLINT: implicit by design
  Parent(Container& c) : container(&c) {}  // NOLINT
};

// A place and size in twips, with the rule of Move: a negative width or height keeps the current
// one. assign() takes the new values and tells whether anything, and whether the size, changed.
struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool assign(int l, int t, int w, int h, bool& sized) {
    if (w < 0) w = width;
    if (h < 0) h = height;
    sized = w != width || h != height;
    if (!sized && l == left && t == top) return false;
    left = l;
    top = t;
    width = w;
    height = h;
    return true;
  }
};

// Holds back the painting of a control and of everything inside it for its lifetime, then has it
// repainted once, whole: a bulk change of many controls (a document read, lines added) is painted
// in one pass instead of control by control. Only the screen waits; the controls' state and events
// are untouched. A guard on a control already held back does nothing.
class PaintPause {
 public:
  explicit PaintPause(Control& c);
  ~PaintPause();
  PaintPause(const PaintPause&) = delete;
  PaintPause& operator=(const PaintPause&) = delete;

 private:
  QPointer<QWidget> widget_;
};

// Alignment of text in labels, text boxes and check boxes.
enum Alignment { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Control : public ControlBase {
 public:
  ~Control() override;

  // ---- Place and size, in twips, relative to the container ----
  int left() const { return rect_.left; }
  int top() const { return rect_.top; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }
  void setLeft(int v) { Move(v, rect_.top); }
  void setTop(int v) { Move(rect_.left, v); }
  void setWidth(int v) { Move(rect_.left, rect_.top, v); }
  void setHeight(int v) { Move(rect_.left, rect_.top, -1, v); }
  // Move(left [, top [, width [, height]]]): a negative width or height keeps the current one.
  void Move(int left, int top, int width = -1, int height = -1);

  // ---- Own flags: a control of a hidden window or frame is still visible() ----
  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);

  // ---- Font ----
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  QString fontName() const { return font_.name; }
  double fontSize() const { return font_.size; }
  bool fontBold() const { return font_.bold; }
  bool fontItalic() const { return font_.italic; }
  bool fontUnderline() const { return font_.underline; }
  bool fontStrikethru() const { return font_.strikethrough; }
  void setFontName(const QString& v);
  void setFontSize(double v);
  void setFontBold(bool v);
  void setFontItalic(bool v);
  void setFontUnderline(bool v);
  void setFontStrikethru(bool v);

  // ---- Colours (see colors.h) ----
  int foreColor() const { return foreColor_; }
  int backColor() const { return backColor_; }
  void setForeColor(int c);
  void setBackColor(int c);

  const QString& toolTipText() const { return toolTip_; }
  void setToolTipText(const QString& t);
  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int i) { tabIndex_ = i; }
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool v);
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p);

  // ---- Focus ----
  // Gives the control the focus (GotFocus, and LostFocus of the control that had it). False, with
  // nothing changed, when the control cannot take it: hidden, disabled, in a hidden container or
  // on a hidden window.
  bool SetFocus();
  bool hasFocus() const;
  // True when the control and every container up to the window are visible and enabled by their
  // own flags.
  bool canTakeFocus() const;

  // ZOrder 0 brings the control to the front of its container, 1 sends it to the back.
  void ZOrder(int position = 0);
  // Place of the control in its container's stacking order counted from the front (0: in front
  // of every other child), -1 without a widget. Cheap for the controls near the front.
  int zDepth() const;
  void Refresh();

  Container* container() const { return container_; }
  void setContainer(Container& c);
  void setContainer(Container* c) { setContainer(*c); }

  // The Qt widget that shows the control. In a container that keeps its controls in strips its
  // place and visibility reach it at the next event pass (or ui::detail::SettleStrips). A control
  // whose widget was put off (see deferred()) has it made now.
  QWidget* widget() const;
  // A control loaded into a container that keeps strips (the page of a long document) makes its
  // widget only when it is about to be seen: when it comes near the part of the container on
  // screen, takes the focus or is asked for its widget. Until then it is state alone: every
  // property reads and writes as usual, and nothing of it can be on screen.
  bool deferred() const { return deferred_; }
  // Makes the widget now of a control that put it off (nothing otherwise).
  void realize();
  // The place and size in pixels, relative to the container.
  QRect pixelRect() const;
  // The control a widget (or one of its parents) belongs to, or null.
  static Control* fromWidget(const QWidget* w);
  CommonEvents& commonEvents() { return *events_; }

  // Used by the toolkit's event filter.
  bool filterEvent(QObject* watched, QEvent* e);

 protected:
  Control(Parent parent, CommonEvents* events, int backColor, int foreColor);

  // The widget as it is now, null while it is put off: what the control's own setters push their
  // state to.
  QWidget* liveWidget() const { return widget_; }
  // Called by the constructors of the controls that can put their widget off, instead of making
  // it: true when it is put off (a loaded element in a container that keeps strips).
  bool deferWidget();
  // Makes the widget of a control that put it off, with all its state (see deferWidget).
  virtual void createWidget() {}
  // Derived constructors call this once their widget exists; it takes over the widget and shows
  // the control's state on it. Calling it again replaces the widget (a text box switching lines).
  void attachWidget(QWidget* w);
  // The widget a control's new widget belongs in: made there from the start, it is spared the
  // reparenting (and the font, palette and style passes that come with it) of attachWidget.
  QWidget* hostWidget() const;
  // Copies what Load copies from element 0 of a control array: container, place, size, font,
  // colours, tooltip, tag, enabled, tab stop, pointer. Loaded elements start hidden.
  void copyControl(const Control& other);
  // The element this control is being loaded as a copy of, from its construction until
  // copyControl (null for a control made otherwise): a control whose widget depends on its state
  // takes that state from it before it makes its widget.
  const Control* prototype() const { return prototype_; }

  // Shows or hides the widget as the control's own flag says.
  void applyVisible();
  // Pushes state to the widget; derived controls override what their widget needs.
  virtual void applyColors();
  virtual void applyFont();
  virtual void applyGeometry();
  // Called after the size changed (labels that size to their text, images …).
  virtual void sizeChanged() {}
  // The tooltip the widget shows: the control's own, unless the control adds what it cuts.
  virtual QString shownToolTip() const { return toolTip_; }
  // Widgets whose input events the control listens to (the widget and, for scroll areas, their
  // viewport).
  virtual std::vector<QWidget*> inputWidgets() const;
  // True when a mouse release over the control raises Click (labels, pictures, text boxes);
  // buttons and lists raise Click from their own signals.
  virtual bool clickOnRelease() const { return true; }
  // The widget has just been shown on screen (with its window and containers).
  virtual void widgetShown() {}
  // Sees every mouse event before the control's events are raised (grids note the cell).
  virtual void mouseSeen(QObject* watched, QMouseEvent* e) {
    (void)watched;
    (void)e;
  }
  void nameChanged() override;

  // While set, Qt signals fired by the toolkit's own changes to the widget are ignored.
  bool syncing() const { return syncing_ > 0; }
  struct Sync {
    explicit Sync(Control* c) : c_(c) { ++c_->syncing_; }
    ~Sync() { --c_->syncing_; }
    Control* c_;
  };
  QObject* bridge() const;  // context object for signal connections

  int defaultBack_;
  int defaultFore_;

 private:
  friend class Form;
  friend class detail::StripSet;
  template <class V>
  void setFontField(V Font::*field, V v) {
    Font f = font_;
    f.*field = v;
    setFont(f);
  }
  bool handleKey(QObject* watched, QKeyEvent* e, bool press);
  bool handleMouse(QObject* watched, QMouseEvent* e);
  // Takes the control into its container's list, and into its strips when it keeps them.
  void joinContainer();
  void leaveContainer();

  Container* container_ = nullptr;
  QPointer<QWidget> widget_;
  std::unique_ptr<QObject> bridge_;
  CommonEvents* events_;
  TwipsRect rect_{0, 0, 1215, 375};
  bool visible_ = true;
  bool enabled_ = true;
  Font font_;
  int foreColor_;
  int backColor_;
  QString toolTip_;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  int mousePointer_ = 0;
  int syncing_ = 0;
  const Control* prototype_ = nullptr;
  bool pressed_ = false;
  bool swallowClick_ = false;
  bool deferred_ = false;
  qint64 born_ = 0;  // order of construction: the tab order of widgets made late
  // In a container that keeps strips: the strip, the neighbours in the container's stacking
  // order and the place in that order (higher in front).
  detail::Strip* strip_ = nullptr;
  Control* zBelow_ = nullptr;
  Control* zAbove_ = nullptr;
  qint64 zSeq_ = 0;
};

namespace detail {
// Shows a mouse pointer value on a widget (0: the widget's own).
void applyPointer(QWidget* w, int pointer);
// Gives a container widget an empty layout: a child shown or resized then asks the container
// for one layout pass per event pass, instead of posting a request each (a page of thousands
// of children made every post search the whole queue of posted events). Places and sizes stay
// the controls' own; the layout never moves or sizes anything.
void gatherLayoutRequests(QWidget* container);
// While one lives, the next control constructed is the element a control array's Load makes as
// a copy of prototype (null: of nothing). It starts hidden, so that its widget is never shown
// before the program shows it, and it takes the prototype's place, size, font and colours before
// it makes its widget, so that the widget is made and set up once (copyFrom then finishes the
// copy).
class LoadScope {
 public:
  explicit LoadScope(const Control* prototype);
  ~LoadScope();
  LoadScope(const LoadScope&) = delete;
  LoadScope& operator=(const LoadScope&) = delete;
};
// Runs fn once no event handler is running any more (now, when none is); windows and control
// array elements unloaded from inside a handler are destroyed this way.
void destroyLater(std::function<void()> fn);
void flushDestroyed();
}  // namespace detail

// Line breaks: texts are kept with CR LF, Qt widgets take "\n". toLfText turns CR LF and lone CR
// into "\n"; toCrLfText turns every line break (also Qt's paragraph separators) into CR LF.
QString toLfText(const QString& text);
QString toCrLfText(const QString& text);
// A caption as shown: "&&" is "&", a single "&" (which marks the access key) is dropped.
QString stripAccessKeys(const QString& caption);

// Lets waiting events of the interface run (repaints, timers, user input), as the original's
// DoEvents; returns the number of loaded windows.
int DoEvents();

// Ends the program's event loop with code: a running loop quits now. Either way the end is
// remembered, so that RunEventLoop then returns at once instead of starting the loop (during
// start-up no loop runs yet). Qt's own exit, called while no loop runs, would instead make every
// later local loop (downloads, waits) return at once.
void EndEventLoop(int code = 0);
// Runs the program's event loop until EndEventLoop; returns its code. Returns at once when
// EndEventLoop came first.
int RunEventLoop();

}  // namespace ui
