// Connections to a local (AF_UNIX) stream socket as a test opens them: one connection, and the
// socket's queue of waiting connections filled, as a process of the user that opens many and
// sends nothing leaves it.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testenv {

// A socket connected to Chemin, or -1; tried until Ms have passed while its queue is full.
inline int Connecte(const QByteArray& Chemin, int Ms = 0) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (Chemin.size() >= static_cast<qsizetype>(sizeof a.sun_path)) return -1;
  std::memcpy(a.sun_path, Chemin.constData(), static_cast<size_t>(Chemin.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  for (int essai = 0; essai <= Ms; ++essai) {
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    if (errno != EAGAIN) break;
    ::usleep(1000);
  }
  ::close(fd);
  return -1;
}

// A socket bound to Chemin and listening (a queue of 4), as another process holding the name does;
// -1 when it cannot be made.
inline int Ecoute(const QByteArray& Chemin) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (Chemin.size() >= static_cast<qsizetype>(sizeof a.sun_path)) return -1;
  std::memcpy(a.sun_path, Chemin.constData(), static_cast<size_t>(Chemin.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 4) == 0)
    return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Connections opened to Chemin until its queue is full; the caller closes them. Nothing is taken
// from the queue meanwhile when the program listening there is the test's own (its events do not
// run).
inline std::vector<int> RemplitFile(const QByteArray& Chemin) {
  std::vector<int> ouvertes;
  for (int fd; ouvertes.size() < 4096 && (fd = Connecte(Chemin)) >= 0;) ouvertes.push_back(fd);
  return ouvertes;
}

// Closes the connections, then runs the test's events until the program of the test listening on
// Chemin has taken and ended every one of them: a last connection, which sends nothing and ends
// its side, is ended by the program (the queue is taken in order). False when not done within Ms.
inline bool VideFile(std::vector<int>& Ouvertes, const QByteArray& Chemin, int Ms) {
  for (int fd : Ouvertes) ::close(fd);
  Ouvertes.clear();
  QElapsedTimer t;
  t.start();
  const auto attend = [] {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ::usleep(2000);
  };
  int temoin = -1;
  while (temoin < 0 && t.elapsed() < Ms) {
    attend();
    temoin = Connecte(Chemin);
  }
  if (temoin < 0) return false;
  ::shutdown(temoin, SHUT_WR);
  char c;
  bool fini = false;
  while (!(fini = ::recv(temoin, &c, 1, MSG_DONTWAIT) == 0) && t.elapsed() < Ms) attend();
  ::close(temoin);
  return fini;
}

}  // namespace testenv
