// Input through the X server (see evenements_x.h). The X libraries are opened when first needed:
// the benchmarks run offscreen too, where no display exists.
#include "common/evenements_x.h"

#include <QGuiApplication>

#include <dlfcn.h>

namespace bench::x {

namespace {

using Display = void;
struct Fonctions {
  Display* affichage = nullptr;
  unsigned char (*keysymVersCode)(Display*, unsigned long) = nullptr;
  int (*sync)(Display*, int) = nullptr;
  int (*cle)(Display*, unsigned, int, unsigned long) = nullptr;
  int (*mouvement)(Display*, int, int, int, unsigned long) = nullptr;
  int (*bouton)(Display*, unsigned, int, unsigned long) = nullptr;
};

template <typename F>
bool Prend(void* bibliotheque, const char* nom, F& f) {
  f = reinterpret_cast<F>(::dlsym(bibliotheque, nom));
  return f != nullptr;
}

const Fonctions* Ouvre() {
  static const Fonctions* fonctions = []() -> const Fonctions* {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* xtst = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !xtst) return nullptr;
    static Fonctions f;
    Display* (*ouvre)(const char*) = nullptr;
    if (!Prend(x11, "XOpenDisplay", ouvre) || !Prend(x11, "XKeysymToKeycode", f.keysymVersCode) ||
        !Prend(x11, "XSync", f.sync) || !Prend(xtst, "XTestFakeKeyEvent", f.cle) ||
        !Prend(xtst, "XTestFakeMotionEvent", f.mouvement) ||
        !Prend(xtst, "XTestFakeButtonEvent", f.bouton))
      return nullptr;
    f.affichage = ouvre(nullptr);  // $DISPLAY, the program's own
    if (!f.affichage) return nullptr;
    // The server's keymap is fetched by the library at its first look-up: done here, so that no
    // timed key pays the sender's own set-up.
    f.keysymVersCode(f.affichage, 'a');
    return &f;
  }();
  return fonctions;
}

}  // namespace

bool Disponible() { return Ouvre() != nullptr; }

bool ToucheSym(unsigned long keysym) {
  const Fonctions* f = Ouvre();
  if (!f) return false;
  const unsigned code = f->keysymVersCode(f->affichage, keysym);
  if (code == 0) return false;
  f->cle(f->affichage, code, 1, 0);
  f->cle(f->affichage, code, 0, 0);
  f->sync(f->affichage, 0);
  return true;
}

bool Touche(QChar c) {
  // Keys typed without a modifier only (their keysym is their code): lower-case letters, digits,
  // space; the others stay with the caller.
  const char16_t u = c.unicode();
  if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u' ')) return false;
  return ToucheSym(u);
}

bool Clique(const QPoint& global, unsigned Bouton) {
  const Fonctions* f = Ouvre();
  if (!f) return false;
  f->mouvement(f->affichage, -1, global.x(), global.y(), 0);
  f->bouton(f->affichage, Bouton, 1, 0);
  f->bouton(f->affichage, Bouton, 0, 0);
  f->sync(f->affichage, 0);
  return true;
}

}  // namespace bench::x
