// Windows: `ui::Form`, the base of every window of the program, and `ui::FormRef<T>`, the
// program-wide instance of a window (`frmMain->txtD[0]`): its first use creates the window and runs
// Form_Load; Unload destroys it and the next use loads a fresh one.
//
// A window's geometry is its outer size in twips, as the original's; the client area (ScaleWidth,
// ScaleHeight) is the outer size less a fixed border, title bar and menu bar allowance that depends
// on the border style only, so that the numbers are the same on every desktop.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/picture.h"

class QAction;
class QMenuBar;
class QEventLoop;

namespace ui {

class Menu;
class CommandButton;

enum ShowMode { vbModeless = 0, vbModal = 1 };
enum UnloadMode {
  vbFormControlMenu = 0,  // the user closes the window
  vbFormCode = 1,         // Unload from code
  vbAppWindows = 2,
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,
  vbFormOwner = 5,
};
enum WindowState { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum FormBorderStyle {
  vbBSNone = 0,
  vbFixedSingle = 1,
  vbSizable = 2,
  vbFixedDialog = 3,
  vbFixedToolWindow = 4,
  vbSizableToolWindow = 5,
};
enum StartUpPosition {
  vbStartUpManual = 0,
  vbStartUpOwner = 1,
  vbStartUpScreen = 2,
  vbStartUpWindowsDefault = 3,
};

namespace detail {
class FormRefBase;
class FormWidget;
class ClientWidget;
}  // namespace detail

class Form : public Container {
 public:
  // name: the window's name as the interface-language file and messages use it ("frmMain").
  explicit Form(const QString& name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const QString& name() const { return name_; }
  QWidget* widget() const;
  QWidget* clientWidget() const override;
  Form* containerForm() override { return this; }

  // ---- Life cycle ----
  // Runs Form_Load once (FormRef and Show call it).
  void Load();
  // Loaded and not unloaded since.
  bool isLoaded() const { return loaded_ && !unloaded_; }
  // Shows the window and activates it. Modal: returns once the window is hidden or unloaded; the
  // dialog service runs the wait (in tests, the scripted responder drives the window).
  void Show(int modal = vbModeless);
  // Lets the events run until the shown window has been painted on the screen once (at most
  // maxMs): a window that must be seen before a long task. The paint is sent to the
  // display, but its drawing there is not waited for.
  void WaitForFirstPaint(int maxMs);
  void Hide();
  // Asks Form_QueryUnload and Form_Unload; unless one cancels, hides the window and unloads it (a
  // window of a FormRef is destroyed once no handler runs any more). True when unloaded.
  bool Unload(int unloadMode = vbFormCode);
  // Asks Form_QueryUnload alone, for an owner that asks all its windows before it closes any:
  // true when the window agrees to close. Its next Unload then closes it without asking again,
  // unless ForgetAgreement comes first (the owner's close was taken back).
  bool QueryUnload(int unloadMode);
  void ForgetAgreement() { agreed_ = false; }
  bool isShownModal() const { return modal_; }

  // ---- Ways out ----
  // Escape, the close box, Alt+F4 and the window's own close button leave the window by one
  // rule, so that none of them drops what the user entered without asking. Two kinds of window:
  //
  // A window left by its buttons (WaysOut::keep, ::drop): Keep is the button that keeps the
  // entries and leaves ("Fermer" of a window that saves as it closes, "OK"); Drop the one that
  // leaves without them ("Annuler"), or none. Without Drop every way out presses Keep. With it, a
  // window whose entries are as it was shown with (changed false) presses Drop; otherwise the user
  // is asked the question: Oui presses Keep (then Drop when Keep saved and left the window open,
  // its button disabled), Non presses Drop, Annuler goes back to the window with everything as it
  // was. A cancel button other than Drop (that of a panel open in the window) still takes Escape
  // first.
  //
  // A window that records its entries by an action that leaves it open (WaysOut::save: a table,
  // a list, a typed stock written by "Enregistrer"): every way out by the user and the close of
  // the program (Unload with vbFormControlMenu or vbFormOwner, which its own "Fermer" uses too)
  // asks the question when changed says leaving would drop entries: Oui runs save (false when it
  // was refused or not written: the window stays as it was, the save said why), Non leaves without
  // them, Annuler goes back to the window. A window whose closing must ask at a step of its own
  // (askedByWindow) calls MayLeave there, in its Form_QueryUnload.
  //
  // changed: by default the entries of the window's controls compared with those it was last
  // shown with (entriesChanged). question: by default "Enregistrer les modifications ?".
  struct WaysOut {
    CommandButton* keep = nullptr;
    CommandButton* drop = nullptr;
    std::function<bool()> changed;
    std::function<bool()> save;
    std::function<QString()> question;
    bool askedByWindow = false;
    // Escape leaves the window (false for the main window, where Escape only closes what is open
    // in it).
    bool escapeLeaves = true;
  };
  void setWaysOut(WaysOut ways);
  void setWaysOut(CommandButton& keep, CommandButton* drop = nullptr,
                  std::function<bool()> changed = {});
  // The question of the ways out of a window that records with save, asked now when leaving would
  // drop entries: true when the window may go (nothing to drop, Oui and recorded, or Non).
  bool MayLeave();
  // The entries of the window's controls differ from those it was last shown with: texts, ticks,
  // choices, dates, the items of its lists (and the selection of those that select several), the
  // cells of its grids and the pictures it shows.
  bool entriesChanged() const;

  // ---- Properties ----
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);
  int left() const { return rect_.left; }
  int top() const { return rect_.top; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }
  void setLeft(int v) { Move(v, rect_.top); }
  void setTop(int v) { Move(rect_.left, v); }
  void setWidth(int v) { Move(rect_.left, rect_.top, v); }
  void setHeight(int v) { Move(rect_.left, rect_.top, -1, v); }
  void Move(int left, int top, int width = -1, int height = -1);
  // The client area, in twips.
  int scaleWidth() const;
  int scaleHeight() const;
  // Non-client allowance in twips (outer size minus client size).
  int nonClientWidth() const;
  int nonClientHeight() const;
  // A title bar is shown unless the window has neither caption nor control box.
  bool hasTitleBar() const { return !caption_.isEmpty() || controlBox_; }

  bool visible() const { return visible_; }
  void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  int windowState() const { return windowState_; }
  void setWindowState(int s);
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int s);
  int startUpPosition() const { return startUpPosition_; }
  void setStartUpPosition(int p) { startUpPosition_ = p; }
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool v);
  bool minButton() const { return minButton_; }
  void setMinButton(bool v);
  bool maxButton() const { return maxButton_; }
  void setMaxButton(bool v);
  bool showInTaskbar() const { return showInTaskbar_; }
  // Topmost: the window stays in front of the other windows (SetWindowPos HWND_TOPMOST).
  bool topmost() const { return topmost_; }
  void setTopmost(bool v);
  void setShowInTaskbar(bool v) { showInTaskbar_ = v; }
  bool keyPreview() const { return keyPreview_; }
  void setKeyPreview(bool v) { keyPreview_ = v; }
  int backColor() const { return backColor_; }
  void setBackColor(int c);
  int foreColor() const { return foreColor_; }
  void setForeColor(int c) { foreColor_ = c; }
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  const Picture& picture() const { return picture_; }
  void setPicture(const Picture& p);
  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p);
  const QString& tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

  // The control that has the focus (null when none).
  Control* activeControl() const { return activeControl_; }
  // Opens a hidden top-level menu of the window as a popup at the mouse: raises the menu's Click,
  // lets the user choose through the dialog service, then raises the chosen entry's Click.
  void PopupMenu(Menu& menu);
  void ZOrder(int position = 0);
  void Refresh();
  bool SetFocus();

  // All controls of the window, in creation order.
  const std::vector<ControlBase*>& controls() const { return controls_; }

  // ---- What the design stacks on purpose ----
  // A sibling control that the design lays over another (a panel shown over the grid it serves:
  // Over in front of Under), a control that reaches out of its container (a page taller than the
  // frame it scrolls in). The layout check of the tests (ui::testing::layoutFaults) takes every
  // other overlap of visible siblings, every click that a control in front keeps from the one
  // behind, and every other visible child out of its container, for a fault.
  void allowStacking(const Control& Over, const Control& Under);
  void allowOutside(const Control& c);
  // The two are stacked on purpose, one way or the other.
  bool stackingAllowed(const Control& a, const Control& b) const;
  // Over is meant to lie in front of Under.
  bool stacksOver(const Control& Over, const Control& Under) const;
  bool outsideAllowed(const Control& c) const;

  // ---- Events: a window overrides what it handles ----
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
  }
  virtual void Form_Unload(int& Cancel) { (void)Cancel; }
  virtual void Form_Resize() {}
  virtual void Form_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_KeyUp(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
  }
  virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
  virtual void Form_Click() {}
  virtual void Form_DblClick() {}
  virtual void Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void Form_MouseUp(int Button, int Shift, double X, double Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }
  virtual void Form_MouseMove(int Button, int Shift, double X, double Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
  }

  // The window that is active in the program (Screen.ActiveForm), or null.
  static Form* activeForm();
  // Every loaded window, in creation order.
  static std::vector<Form*> loadedForms();
  // The program's main window, owner of the windows that name no owner; null while it is not
  // loaded. The main window names itself when it is made.
  static Form* mainForm();
  static void setMainForm(Form* f);

  // ---- Toolkit internals, used by the controls and the dialog service ----
  void registerControl(ControlBase* c);
  void unregisterControl(ControlBase* c);
  void focusTo(Control* c);
  // The window's top-level menu entries, in their order. The menu bar that shows them is made
  // only once one of them is visible on a window that is shown: a window whose menus are all
  // hidden (menus kept for popups) never makes one.
  void addBarMenu(QAction* entry);
  void removeBarMenu(QAction* entry);
  void menuBarChanged();
  bool barMenusVisible() const;
  int menuBarHeight() const;
  // Raise the window's own events with the handler count kept (key preview, mouse on the form).
  void raiseKeyDown(int& code, int shift);
  void raiseKeyUp(int& code, int shift);
  void raiseKeyPress(int& ascii);
  // Runs the modal wait in the program: returns once the window is hidden.
  void execModalLoop();
  // Makes the window the active one (Deactivate of the former, then Activate).
  void activate();

 private:
  friend class detail::FormRefBase;
  friend class detail::FormWidget;
  friend class detail::ClientWidget;
  void applyGeometry();
  void layoutChildren();
  void userResized(const QSize& px);
  void userMoved(const QPoint& px);
  void userClose();
  void leaveByUser();
  QStringList entries() const;
  bool leavingDrops() const;
  QString waysOutQuestion() const;
  bool asksOnLeaving(int unloadMode) const;
  void leaveActive();
  void applyFlags();
  void keyFromWindow(QKeyEvent* e, bool press);

  QString name_;
  detail::FormWidget* widget_ = nullptr;
  detail::ClientWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  std::vector<QAction*> barMenus_;
  detail::FormRefBase* ref_ = nullptr;
  std::vector<ControlBase*> controls_;
  std::vector<std::pair<const Control*, const Control*>> stackings_;
  std::vector<const Control*> outside_;
  Control* activeControl_ = nullptr;
  QEventLoop* modalLoop_ = nullptr;
  WaysOut ways_;  // setWaysOut
  bool hasWays_ = false;
  QStringList shownEntries_;  // the entries as the window was last shown

  QString caption_;
  QString tag_;
  TwipsRect rect_{0, 0, 4800, 3600};
  bool visible_ = false;
  bool enabled_ = true;
  bool loaded_ = false;
  bool unloaded_ = false;
  bool unloading_ = false;
  bool flagsPending_ = false;  // a border or front change asked while unloading (applyFlags)
  bool agreed_ = false;  // QueryUnload said yes: the next Unload does not ask again
  bool shownOnce_ = false;
  bool modal_ = false;
  int windowState_ = vbNormal;
  int borderStyle_ = vbSizable;
  int startUpPosition_ = vbStartUpWindowsDefault;
  bool controlBox_ = true, minButton_ = true, maxButton_ = true, showInTaskbar_ = true;
  bool keyPreview_ = false;
  bool topmost_ = false;
  int backColor_;
  int foreColor_;
  Font font_;
  Picture picture_;
  int mousePointer_ = 0;
  int syncing_ = 0;
};

namespace detail {
class FormRefBase {
 public:
  FormRefBase() = default;
  FormRefBase(const FormRefBase&) = delete;
  FormRefBase& operator=(const FormRefBase&) = delete;
  ~FormRefBase();

 protected:
  friend class ui::Form;
  void adopt(Form* f);
  void released() { form_ = nullptr; }
  void destroyNow();
  Form* form_ = nullptr;
};
}  // namespace detail

// The program-wide instance of a window class: `inline ui::FormRef<FrmMain> frmMain;`.
template <class T>
class FormRef : public detail::FormRefBase {
 public:
  // Loads the window on first use.
  T* operator->() { return &get(); }
  T& operator*() { return get(); }
  T& get() {
    if (!form_) {
      T* f = new T();
      adopt(f);
      f->Load();
      return *f;
    }
    return static_cast<T&>(*form_);
  }
  // True while loaded; never loads.
  bool isLoaded() const { return form_ != nullptr; }
  // The loaded window or null; never loads.
  T* loaded() const { return static_cast<T*>(form_); }
  // Unload from code (with its QueryUnload and Unload events); nothing when not loaded.
  bool Unload() { return form_ ? form_->Unload() : true; }
  // Destroys the window at once without its events (tests, end of program).
  void reset() { destroyNow(); }
};

}  // namespace ui
