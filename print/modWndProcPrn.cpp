// Combo lists that drop down on a left click, the Close command, whole-text selection.
#include "print/modWndProcPrn.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <set>

#include "ui/controls.h"
#include "ui/form.h"
#include "platform/remise.h"

namespace modWndProcPrn {

namespace {

// Opens the list after the click has been handled, when the click did not open it already.
class DropDownFilter : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      QPointer<QObject> p(o);
      QTimer::singleShot(0, [p] {
        QWidget* w = qobject_cast<QWidget*>(p.data());
        if (!w) return;
        QComboBox* c = qobject_cast<QComboBox*>(w);
        if (!c) c = w->findChild<QComboBox*>();
        if (c && c->isEnabled() && c->view() && !c->view()->isVisible()) c->showPopup();
      });
    }
    return false;
  }
};

struct Slot {
  ui::ComboBox* combo = nullptr;
  QPointer<QWidget> widget;
};
Slot g_slots[3];

DropDownFilter& filtre() {
  static DropDownFilter* f = new DropDownFilter();
  return *f;
}

void hook(int i, ui::ComboBox& c) {
  Slot& s = g_slots[i];
  s.combo = &c;
  s.widget = c.widget();
  if (s.widget) s.widget->installEventFilter(&filtre());
}

void unhook(int i) {
  Slot& s = g_slots[i];
  if (s.widget) s.widget->removeEventFilter(&filtre());
  s = Slot{};
}

}  // namespace

void HookCombo1(ui::ComboBox& Combo) { hook(0, Combo); }
void HookCombo2(ui::ComboBox& Combo) { hook(1, Combo); }
void HookCombo3(ui::ComboBox& Combo) { hook(2, Combo); }
void UnhookCombo1() { unhook(0); }
void UnhookCombo2() { unhook(1); }
void UnhookCombo3() { unhook(2); }
ui::ComboBox* ComboAccroche(int Slot) {
  return Slot >= 1 && Slot <= 3 ? g_slots[Slot - 1].combo : nullptr;
}

}  // namespace modWndProcPrn

namespace {
std::set<const ui::Form*>& sansFermeture() {
  static std::set<const ui::Form*> s;
  return s;
}
// No window marked (a later window may take the address of a destroyed one) and no list hooked,
// as at a fresh start of the process (platform/remise.h).
const bool kRemiseMarques = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  sansFermeture().clear();
  modWndProcPrn::UnhookCombo1();
  modWndProcPrn::UnhookCombo2();
  modWndProcPrn::UnhookCombo3();
});
}  // namespace

void DisableXButton(ui::Form& Form, bool Disable) {
  if (Disable)
    sansFermeture().insert(&Form);
  else
    sansFermeture().erase(&Form);
  if (QWidget* w = Form.widget()) {
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowCloseButtonHint, !Disable);
    if (shown) w->show();
  }
}

bool XButtonDisabled(const ui::Form& Form) { return sansFermeture().count(&Form) > 0; }

void SelectAllText(ui::TextBox& Box) {
  Box.setSelStart(0);
  Box.setSelLength(int(Box.text().size()));
}
