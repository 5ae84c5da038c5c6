/*
 * Each hold filters the events of the whole application, so it sees input before the receiver
 * does. Keys, mouse buttons, the wheel and shortcuts stop here unless the receiver is the open
 * widget or stands inside it. A count shared by the holds lets them nest.
 */
#include "ui/saisie_retenue.h"

#include <QApplication>
#include <QEvent>

namespace ui {

namespace {
int g_retenues = 0;
}  // namespace

SaisieRetenue::SaisieRetenue(QWidget* Ouvert) : ouvert_(Ouvert), modale_(QApplication::activeModalWidget()) {
  qApp->installEventFilter(this);
  ++g_retenues;
}

SaisieRetenue::~SaisieRetenue() {
  qApp->removeEventFilter(this);
  --g_retenues;
}

bool SaisieRetenue::Active() { return g_retenues > 0; }

bool SaisieRetenue::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  // A window opened modal since the hold began (a box that should not have been shown) is the
  // user's as usual.
  if (QWidget* haut = QApplication::activeModalWidget();
      w && haut && haut != modale_ && (w == haut || haut->isAncestorOf(w)))
    return false;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return !(ouvert_ && w && (w == ouvert_ || ouvert_->isAncestorOf(w)));
    case QEvent::Close:
      if (w && w->isWindow()) {
        // A close event starts out accepted: swallowed without this, it would still let the window
        // close.
        e->ignore();
        return true;
      }
      return false;
    default: return false;
  }
}

}  // namespace ui
