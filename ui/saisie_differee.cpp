#include "ui/saisie_differee.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace ui {

namespace {

// One input kept: where it was going, and a copy of it.
struct Retenue {
  QPointer<QObject> cible;
  std::unique_ptr<QEvent> evenement;
};

// The queue of the holds, an event filter of the application from the first hold's start until
// what it kept has been given back.
class Attente : public QObject {
 public:
  explicit Attente(QObject* Parent) : QObject(Parent) {}

  void Debut() {
    ++profondeur_;
    if (installee_) return;
    installee_ = true;
    modale_ = QApplication::activeModalWidget();
    qApp->installEventFilter(this);
    Pointeur(Qt::WaitCursor);
  }

  void Fin() {
    if (--profondeur_ > 0) return;
    // Nothing kept: what comes next goes its way at once.
    if (file_.empty()) {
      Libere();
      return;
    }
    Prevoit();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
    if (e->type() == QEvent::Show && w && w->isWindow() && Nouvelle(w)) {
      // A box of the command: the user's, under the normal pointer.
      boites_.push_back(w);
      Pointeur(Qt::ArrowCursor);
    } else if (e->type() == QEvent::Hide && w && w->isWindow()) {
      if (const auto it = std::find(boites_.begin(), boites_.end(), w); it != boites_.end()) {
        boites_.erase(it);
        QApplication::restoreOverrideCursor();
        --pointeurs_;
      }
      // What waited for the box to close goes now.
      if (profondeur_ == 0) Prevoit();
    }
    // What is given back goes on as sent; a box opened meanwhile takes its input.
    if ((donne_ > 0 && !e->spontaneous()) || BoiteOuverte() || !Retenir(o, e)) return false;
    file_.push_back({o, std::unique_ptr<QEvent>(e->clone())});
    // A close waits as well: the window stays for now.
    if (e->type() == QEvent::Close) e->ignore();
    return true;
  }

 private:
  // The user's input: keys, buttons, the wheel, the window's close (from the window system), and
  // what the toolkit makes of a key (a shortcut, a composed text), whoever sends it.
  static bool Retenir(QObject* o, QEvent* e) {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return e->spontaneous();
      case QEvent::MouseMove:
        // A drag goes with its press; the pointer's moves alone change nothing.
        return e->spontaneous() && static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
      case QEvent::Close:
        // The window system's close request, to the native window (the toolkit passes it on to
        // the window's widget as its own close).
        return e->spontaneous() && o->isWindowType();
      case QEvent::Shortcut:
      case QEvent::InputMethod:
        return true;
      default:
        return false;
    }
  }

  // A window shown modal since the first hold began.
  bool Nouvelle(QWidget* w) const {
    return w != modale_ && (w->isModal() || w->testAttribute(Qt::WA_ShowModal));
  }
  bool BoiteOuverte() const {
    QWidget* haut = QApplication::activeModalWidget();
    return haut && haut != modale_;
  }

  void Pointeur(Qt::CursorShape Forme) {
    QApplication::setOverrideCursor(QCursor(Forme));
    ++pointeurs_;
  }

  // Gives the queue back once the events waiting now have run.
  void Prevoit() {
    if (prevu_) return;
    prevu_ = true;
    QMetaObject::invokeMethod(
        this, [this] {
          prevu_ = false;
          Rend();
        },
        Qt::QueuedConnection);
  }

  void Rend() {
    if (!installee_ || profondeur_ > 0 || BoiteOuverte()) return;
    while (!file_.empty()) {
      Retenue r = std::move(file_.front());
      file_.pop_front();
      Donne(r);
      // A command given back that holds input in its turn: the rest waits behind it.
      if (profondeur_ > 0) return;
    }
    Libere();
  }

  void Libere() {
    qApp->removeEventFilter(this);
    installee_ = false;
    modale_ = nullptr;
    boites_.clear();
    for (; pointeurs_ > 0; --pointeurs_) QApplication::restoreOverrideCursor();
  }

  void Donne(Retenue& r) {
    QEvent* e = r.evenement.get();
    QObject* cible = r.cible;
    // A composed text goes where the keys go now.
    if (e->type() == QEvent::InputMethod && QGuiApplication::focusObject()) cible = QGuiApplication::focusObject();
    if (!cible) return;
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
      Focus(cible, static_cast<QMouseEvent*>(e)->position().toPoint());
    ++donne_;
    QCoreApplication::sendEvent(cible, e);
    --donne_;
  }

  // The focus a click gives, as the toolkit gives it to a click from the window system: to the
  // first enabled widget under the click, or above it, that takes the focus on a click.
  static void Focus(QObject* Cible, QPoint p) {
    QWidget* w = nullptr;
    if (auto* fenetre = qobject_cast<QWindow*>(Cible)) {
      for (QWidget* haut : QApplication::topLevelWidgets())
        if (haut->windowHandle() == fenetre) w = haut;
      if (!w) return;
      if (QWidget* dessous = w->childAt(p)) w = dessous;
    } else if (Cible->isWidgetType()) {
      w = static_cast<QWidget*>(Cible);
    }
    for (; w; w = w->parentWidget()) {
      QWidget* f = w;
      while (f->focusProxy()) f = f->focusProxy();
      const auto clic = [](QWidget* x) { return (x->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus; };
      if (w->isEnabled() && clic(w) && clic(f)) {
        w->setFocus(Qt::MouseFocusReason);
        return;
      }
      if (w->isWindow() || f->hasFocus()) return;
    }
  }

  int profondeur_ = 0;
  bool installee_ = false;
  bool prevu_ = false;
  int donne_ = 0;
  int pointeurs_ = 0;
  QPointer<QWidget> modale_;
  std::vector<QPointer<QWidget>> boites_;
  std::deque<Retenue> file_;
};

QPointer<Attente> g_attente;

Attente* attente() {
  if (!g_attente && qobject_cast<QApplication*>(QCoreApplication::instance()))
    g_attente = new Attente(QCoreApplication::instance());
  return g_attente;
}

}  // namespace

SaisieDifferee::SaisieDifferee() {
  if (Attente* a = attente()) {
    a->Debut();
    tenue_ = true;
  }
}

SaisieDifferee::~SaisieDifferee() {
  if (tenue_ && g_attente) g_attente->Fin();
}

}  // namespace ui
