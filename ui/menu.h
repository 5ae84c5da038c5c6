// Menus of a window: top-level menus of the menu bar (a hidden one serves as a popup menu) and
// their entries, with Caption, Checked, Enabled, Visible and Click. A caption "-" makes a
// separator; "&" marks the access key.
#pragma once

#include <QString>
#include <vector>

#include "ui/control.h"
#include "ui/event.h"

class QAction;
class QMenu;

namespace ui {

class Form;

struct MenuEvents {
  Event<> Click;
  void link(MenuEvents& a, int i) { Click.link(a.Click, i); }
};

class Menu : public MenuEvents, public ControlBase {
 public:
  using Events = MenuEvents;
  // A top-level menu of the window's menu bar.
  explicit Menu(Form* form);
  explicit Menu(Form& form) : Menu(&form) {}
  // An entry of a menu.
  explicit Menu(Menu* parent);
  explicit Menu(Menu& parent) : Menu(&parent) {}
  ~Menu() override;
  // Load of a menu array element: same parent, placed after the array's last element; caption,
  // Checked, Enabled, Visible and Tag copied from the lowest element (menus keep Visible, unlike
  // controls).
  void copyFrom(const Menu& o);

  const QString& caption() const { return caption_; }
  void setCaption(const QString& c);
  bool checked() const { return checked_; }
  void setChecked(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  bool visible() const { return visible_; }
  void setVisible(bool v);

  Menu* parentMenu() const { return parent_; }
  // Entries in their order on screen.
  const std::vector<Menu*>& items() const { return items_; }
  // The caption as shown, without the access-key marks ("&Fichier" -> "Fichier").
  QString plainCaption() const;
  bool isSeparator() const { return caption_ == QLatin1String("-"); }

  QAction* action() const { return action_; }
  // The Qt menu of this menu's entries (created with the first entry), holding them in their
  // order (the Qt menu takes them when it opens or is asked for).
  QMenu* submenu() const;
  static Menu* fromAction(const QAction* a);

  // Raises Click as a user's choice does.
  void click() { Click.raise(); }

 private:
  void init();
  void insertItem(Menu* item, Menu* after);
  void removeItem(Menu* item);
  // The Qt menu's entries made those of items_.
  void syncEntries();
  void applyAction();
  Menu* parent_ = nullptr;
  std::vector<Menu*> items_;
  QAction* action_ = nullptr;
  QMenu* submenu_ = nullptr;
  bool entriesChanged_ = false;  // items_ differ from the Qt menu's entries
  QString caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
};

namespace detail {
// True while a popup menu runs: the entries' own Qt signals are then ignored, the caller raises
// the chosen entry's Click.
bool popupRunning();
class PopupScope {
 public:
  PopupScope();
  ~PopupScope();
};
}  // namespace detail

}  // namespace ui
