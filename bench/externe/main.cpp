// bench_externe: a program's start timed from outside, as the user meets it on a display: from
// the fork to the last paint on the screen (the X server's DAMAGE reports of the root window and
// every window in it), the start being over once the screen has stayed still for a while. Any
// program can be timed so, ours and others alike, started the same way; it is stopped (its
// process group ended) after each run.
//
//   bench_externe [-n RUNS] [-q STILL_MS] [-t TIMEOUT_S] -- COMMAND [ARG ...]
//
// Prints each run's milliseconds and their median; exit status 1 when a run painted nothing.
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double Maintenant() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Damage {
  Bool (*requete)(Display*, int*, int*) = nullptr;
  XID (*cree)(Display*, Drawable, int) = nullptr;
  void (*detruit)(Display*, XID) = nullptr;
  int evenement = 0;
};

// The process group of the started program ended: asked first, then forced.
void Arrete(pid_t pid) {
  ::kill(-pid, SIGTERM);
  const double fin = Maintenant() + 3000;
  while (Maintenant() < fin) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      ::kill(-pid, SIGKILL);  // what it left behind in its group
      return;
    }
    ::usleep(20000);
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  int essais = 5;
  double calme = 1500, borne = 60;
  int i = 1;
  for (; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--")) {
      ++i;
      break;
    }
    if (i + 1 >= argc) break;
    if (!std::strcmp(argv[i], "-n")) essais = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "-q")) calme = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "-t")) borne = std::atof(argv[++i]);
    else break;
  }
  if (i >= argc || essais < 1) {
    std::fprintf(stderr, "usage: %s [-n RUNS] [-q STILL_MS] [-t TIMEOUT_S] -- COMMAND [ARG ...]\n", argv[0]);
    return 2;
  }
  char** commande = argv + i;

  Display* d = XOpenDisplay(nullptr);
  void* bib = ::dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!d || !bib) {
    std::fprintf(stderr, "no display, or no DAMAGE library\n");
    return 2;
  }
  Damage dm;
  dm.requete = reinterpret_cast<decltype(dm.requete)>(::dlsym(bib, "XDamageQueryExtension"));
  dm.cree = reinterpret_cast<decltype(dm.cree)>(::dlsym(bib, "XDamageCreate"));
  dm.detruit = reinterpret_cast<decltype(dm.detruit)>(::dlsym(bib, "XDamageDestroy"));
  int erreur = 0;
  if (!dm.requete || !dm.cree || !dm.detruit || !dm.requete(d, &dm.evenement, &erreur)) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return 2;
  }

  std::vector<double> temps;
  bool echec = false;
  for (int e = 0; e < essais; ++e) {
    // Every drawing on the screen reported, one event a rectangle.
    const XID damage = dm.cree(d, DefaultRootWindow(d), 0 /* raw rectangles */);
    XSync(d, False);
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
    }
    const double debut = Maintenant();
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setsid();
      ::execvp(commande[0], commande);
      std::_Exit(127);
    }
    double derniere = -1;
    for (;;) {
      const double t = Maintenant();
      if (t - debut > borne * 1000) break;
      if (derniere >= 0 && t - derniere > calme) break;
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      ::poll(&p, 1, 20);
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == dm.evenement) derniere = Maintenant();
      }
    }
    Arrete(pid);
    dm.detruit(d, damage);
    XSync(d, False);
    if (derniere < 0) {
      std::printf("run %d: nothing painted\n", e + 1);
      echec = true;
      continue;
    }
    temps.push_back(derniere - debut);
    std::printf("run %d: %.1f ms\n", e + 1, derniere - debut);
    std::fflush(stdout);
    ::usleep(300000);
  }
  if (!temps.empty()) {
    std::sort(temps.begin(), temps.end());
    std::printf("median %.1f ms (min %.1f, max %.1f, %zu runs)\n", temps[temps.size() / 2],
                temps.front(), temps.back(), temps.size());
  }
  return echec ? 1 : 0;
}
