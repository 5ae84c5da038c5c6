// The self-pipe between the signal handler and the event loop.
#include "platform/signaux.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "platform/remise.h"

namespace platform::signaux {

namespace {

constexpr int kSignaux[] = {SIGTERM, SIGHUP};

// The pipe's two ends: read by the event loop, written by the handler.
int g_lecture = -1;
volatile sig_atomic_t g_ecriture = -1;
std::unique_ptr<QSocketNotifier> g_veille;
std::function<void(int)> g_action;

void Gestionnaire(int Signal) {
  const int sauve = errno;
  const unsigned char octet = static_cast<unsigned char>(Signal);
  // A full pipe already holds an end to act on: the byte lost changes nothing.
  if (g_ecriture >= 0) (void)!::write(g_ecriture, &octet, 1);
  errno = sauve;
}

void Lit() {
  unsigned char octets[16];
  ssize_t n = 0;
  while ((n = ::read(g_lecture, octets, sizeof octets)) > 0)
    for (ssize_t i = 0; i < n; ++i)
      if (g_action) g_action(octets[i]);
}

// A test's action (and what it captured) never outlives the test: the reset between tests puts
// the default actions back and closes the pipe.
const bool kRemise = remise::Enregistre(remise::Rang::Base, Retire);

}  // namespace

bool SurFin(std::function<void(int)> Action) {
  g_action = std::move(Action);
  if (g_lecture >= 0) return true;
  int p[2];
  if (::pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_lecture = p[0];
  g_ecriture = p[1];
  g_veille = std::make_unique<QSocketNotifier>(g_lecture, QSocketNotifier::Read);
  QObject::connect(g_veille.get(), &QSocketNotifier::activated, [] { Lit(); });
  struct sigaction sa {};
  sa.sa_handler = Gestionnaire;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : kSignaux)
    if (::sigaction(s, &sa, nullptr) != 0) {
      Retire();
      return false;
    }
  return true;
}

void Retire() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  for (int s : kSignaux) ::sigaction(s, &sa, nullptr);
  g_veille.reset();
  if (g_lecture >= 0) ::close(g_lecture);
  if (g_ecriture >= 0) ::close(g_ecriture);
  g_lecture = -1;
  g_ecriture = -1;
  g_action = nullptr;
}

}  // namespace platform::signaux
