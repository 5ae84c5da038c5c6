// Menus on QAction and QMenu: the menu bar of a window, entries, arrays of entries, popups.
#include "ui/menu.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "ui/form.h"

namespace ui {

namespace detail {
namespace {
int g_popups = 0;
}
bool popupRunning() { return g_popups > 0; }
PopupScope::PopupScope() { ++g_popups; }
PopupScope::~PopupScope() { --g_popups; }
}  // namespace detail

namespace {
// The data of an entry's action: the entry.
struct Marque {
  Menu* menu = nullptr;
};
}  // namespace

Menu::Menu(Form* form) : ControlBase(form) {
  init();
  form->addBarMenu(action_);
}

Menu::Menu(Menu* parent) : ControlBase(parent->form()), parent_(parent) {
  init();
  parent->insertItem(this, parent->items_.empty() ? nullptr : parent->items_.back());
}

void Menu::init() {
  action_ = new QAction();
  // The entry is found from its action by the action's data (a dynamic property would cost
  // several allocations for each of thousands of entries).
  action_->setData(QVariant::fromValue<Marque>(Marque{this}));
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    applyAction();  // Qt ticks checkable entries itself; the state is the menu's own
    if (!detail::popupRunning() && !isSeparator()) Click.raise();
  });
}

Menu::~Menu() {
  for (Menu* m : items_) m->parent_ = nullptr;
  if (parent_) {
    parent_->removeItem(this);
  } else if (form_) {
    form_->removeBarMenu(action_);
  }
  delete submenu_;
  delete action_;
}

Menu* Menu::fromAction(const QAction* a) {
  if (!a) return nullptr;
  const QVariant v = a->data();
  return v.metaType() == QMetaType::fromType<Marque>() ? v.value<Marque>().menu : nullptr;
}

void Menu::insertItem(Menu* item, Menu* after) {
  if (!submenu_) {
    submenu_ = new QMenu();
    QObject::connect(submenu_, &QMenu::aboutToShow, action_, [this] {
      if (!detail::popupRunning()) Click.raise();  // a menu's Click comes as it opens
      // The entries as the handler left them.
      syncEntries();
    });
    action_->setMenu(submenu_);
  }
  // An entry is in the list once; the one to follow is mostly near the end (arrays grow there).
  auto pos = items_.end();
  if (after) {
    const auto r = std::find(items_.rbegin(), items_.rend(), after);
    if (r != items_.rend()) pos = r.base();
  }
  items_.insert(pos, item);
  // The Qt menu takes its entries when it opens (or at once while it is open): each insertion
  // into a Qt menu scans all its entries, and a menu of 10,000 layouts would cost seconds as the
  // window opens.
  entriesChanged_ = true;
  if (submenu_->isVisible()) syncEntries();
}

void Menu::removeItem(Menu* item) {
  // An entry is in the list once, mostly near the end.
  const auto r = std::find(items_.rbegin(), items_.rend(), item);
  if (r != items_.rend()) items_.erase(std::next(r).base());
  if (submenu_ && item->action_->associatedObjects().contains(submenu_))
    submenu_->removeAction(item->action_);
  entriesChanged_ = true;
}

void Menu::syncEntries() {
  if (!submenu_ || !entriesChanged_) return;
  entriesChanged_ = false;
  const QList<QAction*> shown = submenu_->actions();
  QList<QAction*> wanted;
  wanted.reserve(static_cast<qsizetype>(items_.size()));
  for (const Menu* m : items_) wanted.push_back(m->action_);
  // The entries in place at the start stay; those after them are put in again in order.
  qsizetype same = 0;
  while (same < shown.size() && same < wanted.size() && shown[same] == wanted[same]) ++same;
  for (qsizetype i = shown.size() - 1; i >= same; --i) submenu_->removeAction(shown[i]);
  for (qsizetype i = same; i < wanted.size(); ++i) submenu_->addAction(wanted[i]);
}

QMenu* Menu::submenu() const {
  const_cast<Menu*>(this)->syncEntries();
  return submenu_;
}

void Menu::copyFrom(const Menu& o) {
  caption_ = o.caption_;
  checked_ = o.checked_;
  enabled_ = o.enabled_;
  visible_ = o.visible_;
  tag_ = o.tag_;
  if (parent_) {
    // After the last element of the same array.
    Menu* last = nullptr;
    for (auto it = parent_->items_.rbegin(); it != parent_->items_.rend() && !last; ++it)
      if (*it != this && (*it)->array() && (*it)->array() == array()) last = *it;
    parent_->removeItem(this);
    parent_->insertItem(this, last);
  }
  applyAction();
  if (!parent_ && form_) form_->menuBarChanged();
}

void Menu::applyAction() {
  // A separator carries no text: some styles would draw its "-" beside the line.
  action_->setText(isSeparator() ? QString() : caption_);
  action_->setSeparator(isSeparator());
  action_->setCheckable(checked_);
  action_->setChecked(checked_);
  action_->setEnabled(enabled_);
  action_->setVisible(visible_);
}

void Menu::setCaption(const QString& c) {
  caption_ = c;
  applyAction();
}

void Menu::setChecked(bool v) {
  checked_ = v;
  applyAction();
}

void Menu::setEnabled(bool v) {
  enabled_ = v;
  applyAction();
}

void Menu::setVisible(bool v) {
  visible_ = v;
  applyAction();
  if (!parent_ && form_) form_->menuBarChanged();
}

QString Menu::plainCaption() const { return stripAccessKeys(caption_); }

}  // namespace ui
