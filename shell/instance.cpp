// Single running program on a local (AF_UNIX) stream socket watched by a QSocketNotifier: a later
// start connects, sends one request and ends; the running program, on that request, brings its
// main window to the front. Plain sockets of the system, so that the start loads no network
// library for it.
#include "shell/instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/messages.h"

namespace instance {

namespace {

const QByteArray kDemande = QByteArrayLiteral("activer\n");

// The socket's path: a name without a folder lies in the temporary folder.
QByteArray Chemin(const QString& Nom) {
  const QString chemin = QDir::isAbsolutePath(Nom) ? Nom : QDir::temp().filePath(Nom);
  return QFile::encodeName(chemin);
}

bool Adresse(const QByteArray& Chemin, sockaddr_un& a) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  if (Chemin.isEmpty() || Chemin.size() >= static_cast<qsizetype>(sizeof a.sun_path)) return false;
  std::memcpy(a.sun_path, Chemin.constData(), static_cast<size_t>(Chemin.size()));
  return true;
}

// A later start's request: true when a program answered on Chemin and took it, within Ms.
bool Demande(const QByteArray& Chemin, int Ms) {
  sockaddr_un a;
  if (!Adresse(Chemin, a)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (!ok && errno == EAGAIN) {
    // Its queue of connections is full: wait for room, at most Ms.
    pollfd p{fd, POLLOUT, 0};
    int e = 0;
    socklen_t l = sizeof e;
    ok = ::poll(&p, 1, Ms) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &e, &l) == 0 && e == 0;
  }
  if (ok) {
    qsizetype envoye = 0;
    while (ok && envoye < kDemande.size()) {
      const ssize_t n = ::send(fd, kDemande.constData() + envoye,
                               static_cast<size_t>(kDemande.size() - envoye), MSG_NOSIGNAL);
      if (n > 0) {
        envoye += n;
      } else if (n < 0 && errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ok = ::poll(&p, 1, Ms) == 1;
      } else if (!(n < 0 && errno == EINTR)) {
        ok = false;
      }
    }
  }
  ::close(fd);
  return ok;
}

// The running program's side: the listening socket and the connections it has accepted, ended
// with the application (the socket file is then removed).
class Serveur : public QObject {
 public:
  Serveur(int Fd, const QByteArray& Chemin) : QObject(qApp), fd_(Fd), chemin_(Chemin) {
    auto* n = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    QObject::connect(n, &QSocketNotifier::activated, this, [this] { Accepte(); });
  }
  ~Serveur() override {
    ::close(fd_);
    ::unlink(chemin_.constData());
  }

 private:
  void Accepte() {
    for (;;) {
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (c < 0) return;
      // Each connection has its notifier; both go with the connection's end.
      auto* n = new QSocketNotifier(c, QSocketNotifier::Read, this);
      auto recu = std::make_shared<QByteArray>();
      QObject::connect(n, &QSocketNotifier::activated, n, [n, c, recu] {
        char tampon[256];
        ssize_t lu;
        while ((lu = ::recv(c, tampon, sizeof tampon, 0)) > 0)
          if (recu->size() < 4096) recu->append(tampon, lu);
        const bool fin = !(lu < 0 && (errno == EAGAIN || errno == EINTR));
        const bool demande =
            recu->contains(kDemande) || (fin && recu->contains(kDemande.trimmed()));
        if (!fin && !demande) return;
        // One request a connection: acted on once, the connection then ended.
        n->setEnabled(false);
        ::close(c);
        n->deleteLater();
        if (demande && Activation) Activation();
      });
    }
  }

  int fd_;
  QByteArray chemin_;
};

QPointer<Serveur> g_serveur;

// Listens on Chemin, for this user only: the socket is made in a private folder beside it, then
// moved to its name, so that nobody else can reach it at any moment.
int Ecoute(const QByteArray& Chemin) {
  sockaddr_un a;
  QByteArray prive = Chemin + ".XXXXXX";
  if (!Adresse(prive + "/s", a) || !::mkdtemp(prive.data())) return -1;
  const QByteArray temporaire = prive + "/s";
  Adresse(temporaire, a);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::chmod(temporaire.constData(), S_IRWXU) == 0 && ::listen(fd, 16) == 0 &&
            ::rename(temporaire.constData(), Chemin.constData()) == 0;
  ::unlink(temporaire.constData());
  ::rmdir(prive.constData());
  if (!ok && fd >= 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

QString NomServeur() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists())
    return QDir(runtime).filePath(QStringLiteral("brix-facturation"));
  const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
  return QStringLiteral("brix-facturation-") + user;
}

bool AutreInstance(const QString& Nom) {
  const QByteArray chemin = Chemin(Nom);
  if (Demande(chemin, 1000)) return true;
  delete g_serveur;
  // Nobody answered: what lies at the name is left over from a program that ended, and is
  // replaced.
  const int fd = Ecoute(chemin);
  if (fd >= 0) g_serveur = new Serveur(fd, chemin);
  return false;
}

void Libere() { delete g_serveur; }

void ActiveFenetrePrincipale() {
  const QWidgetList fenetres = QApplication::topLevelWidgets();
  for (QWidget* w : fenetres) {
    if (!w->isVisible() || !w->windowTitle().startsWith(core::NomProgramme)) continue;
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    return;
  }
}

}  // namespace instance
