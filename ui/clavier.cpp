// The keyboard path made ready while the program is idle (see clavier.h). The key is an X event
// the program sends to its own window (SendEvent), which the toolkit takes through its whole
// native path; the X library is the one the toolkit's xcb platform already has loaded.
#include "ui/clavier.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/remise.h"

namespace ui {

namespace {

constexpr std::uint32_t kShiftGauche = 0xffe1;  // the X keysym of the left Shift key

// The few calls of the X library this needs, without its development headers.
struct Xcb {
  using Connexion = void;
  struct Cookie {
    unsigned int sequence;
  };
  const std::uint8_t* (*setup)(Connexion*) = nullptr;
  Cookie (*clavier)(Connexion*, std::uint8_t, std::uint8_t) = nullptr;
  void* (*reponseClavier)(Connexion*, Cookie, void**) = nullptr;
  Cookie (*envoie)(Connexion*, std::uint8_t, std::uint32_t, std::uint32_t, const char*) = nullptr;
  int (*vide)(Connexion*) = nullptr;

  bool charge() {
    void* b = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!b) return false;
    setup = reinterpret_cast<decltype(setup)>(::dlsym(b, "xcb_get_setup"));
    clavier = reinterpret_cast<decltype(clavier)>(::dlsym(b, "xcb_get_keyboard_mapping"));
    reponseClavier = reinterpret_cast<decltype(reponseClavier)>(::dlsym(b, "xcb_get_keyboard_mapping_reply"));
    envoie = reinterpret_cast<decltype(envoie)>(::dlsym(b, "xcb_send_event"));
    vide = reinterpret_cast<decltype(vide)>(::dlsym(b, "xcb_flush"));
    return setup && clavier && reponseClavier && envoie && vide;
  }
};

// The key code of keysym in the server's keymap; 0 when none.
std::uint8_t CodeDe(Xcb& x, Xcb::Connexion* c, std::uint32_t keysym) {
  const std::uint8_t* s = x.setup(c);
  const std::uint8_t premier = s[34], dernier = s[35];  // min_keycode, max_keycode
  if (dernier < premier) return 0;
  auto* r = static_cast<std::uint8_t*>(
      x.reponseClavier(c, x.clavier(c, premier, static_cast<std::uint8_t>(dernier - premier + 1)), nullptr));
  if (!r) return 0;
  const int parCode = r[1];
  std::uint32_t longueur = 0;
  std::memcpy(&longueur, r + 4, 4);
  std::uint8_t code = 0;
  for (std::uint32_t i = 0; parCode > 0 && i < longueur && !code; ++i) {
    std::uint32_t sym = 0;
    std::memcpy(&sym, r + 32 + 4 * i, 4);
    if (sym == keysym) code = static_cast<std::uint8_t>(premier + i / static_cast<std::uint32_t>(parCode));
  }
  std::free(r);
  return code;
}

// Takes the warm-up's own key before any control sees it; removes itself after its release.
class Avale : public QObject {
 public:
  explicit Avale(std::uint8_t code) : code_(code) {
    qApp->installEventFilter(this);
    QTimer::singleShot(2000, this, [this] { deleteLater(); });  // in case the key never comes
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease &&
        e->type() != QEvent::ShortcutOverride)
      return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Shift || k->nativeScanCode() != code_) return false;
    if (e->type() == QEvent::KeyRelease) {
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return true;
  }

 private:
  std::uint8_t code_;
};

// A press and a release of the left Shift key, sent to the program's focused window.
bool Envoie() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  QWindow* fenetre = QGuiApplication::focusWindow();
  if (!x11 || !x11->connection() || !fenetre) return false;
  static Xcb x;
  static const bool charge = x.charge();
  if (!charge) return false;
  auto* c = x11->connection();
  const std::uint8_t code = CodeDe(x, c, kShiftGauche);
  if (!code) return false;
  const auto id = static_cast<std::uint32_t>(fenetre->winId());
  new Avale(code);
  for (const std::uint8_t type : {std::uint8_t{2}, std::uint8_t{3}}) {  // KeyPress, KeyRelease
    char e[32] = {};
    e[0] = static_cast<char>(type);
    e[1] = static_cast<char>(code);
    std::memcpy(e + 12, &id, 4);  // the event window; time, root and state stay 0
    e[30] = 1;                    // same screen
    x.envoie(c, 0, id, 0, e);
  }
  x.vide(c);
  return true;
}

// Whether the control that has the keyboard takes text (the input context works for it only).
bool PrendDuTexte() {
  QObject* o = QGuiApplication::focusObject();
  if (!o) return false;
  QInputMethodQueryEvent q(Qt::ImEnabled);
  QCoreApplication::sendEvent(o, &q);
  return q.value(Qt::ImEnabled).toBool();
}

bool g_fait = false;
QPointer<QObject> g_guet;
// The preparation not yet made, as at a fresh start of the process (platform/remise.h).
const bool kRemisePreparation = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  delete g_guet;
  g_fait = false;
});

void Essaie() {
  if (g_fait || !PrendDuTexte()) return;
  g_fait = true;
  if (g_guet) g_guet->deleteLater();
  Envoie();
}

}  // namespace

void PrepareClavier() {
  if (g_fait || g_guet || !qApp) return;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    g_fait = true;
    return;
  }
  // Now if a control that takes text has the keyboard, else once one has it, each time once
  // the events of the moment are handled.
  g_guet = new QObject(qApp);
  QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, g_guet, [] {
    QTimer::singleShot(0, g_guet, &Essaie);
  });
  QTimer::singleShot(0, g_guet, &Essaie);
}

}  // namespace ui
