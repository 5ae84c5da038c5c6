// Single running program on a local (AF_UNIX) stream socket watched by a QSocketNotifier: a later
// start connects, sends one request and waits for the answer; the running program, on that
// request, answers and brings its main window to the front. A start that gets no answer within
// kReponseMs says which process holds the name and does not answer, and ends. Plain sockets of
// the system, so that the start loads no network library for it.
//
// Both sides check the other's user on the connection (SO_PEERCRED): a start never sends its
// request to another user's program, and the running program drops a connection of another user
// unread. The running program keeps few connections at once, each for a short time: a local
// process that opens many and sends nothing cannot use up the program's files.
#include "shell/instance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/messages.h"
#include "platform/atomicfile.h"
#include "platform/lien.h"

namespace instance {

namespace {

const QByteArray kDemande = QByteArrayLiteral("activer\n");
const QByteArray kAccord = QByteArrayLiteral("ok\n");

QString g_avertissement;

// The longest path of a socket: its address holds the path and a final zero byte.
constexpr qsizetype kCheminMax = sizeof(sockaddr_un::sun_path) - 1;
// The socket is made in a private folder beside its name (Ecoute): the name's longest path leaves
// room for that folder's.
constexpr char kPrive[] = ".XXXXXX";
constexpr char kDansPrive[] = "/s";
constexpr qsizetype kNomMax = kCheminMax - qsizetype(sizeof kPrive - 1) - qsizetype(sizeof kDansPrive - 1);

bool Adresse(const QByteArray& Chemin, sockaddr_un& a) {
  std::memset(&a, 0, sizeof a);
  a.sun_family = AF_UNIX;
  if (Chemin.isEmpty() || Chemin.size() > kCheminMax) return false;
  std::memcpy(a.sun_path, Chemin.constData(), static_cast<size_t>(Chemin.size()));
  return true;
}

// Nom is short enough to be the name of the program's socket.
bool Tient(const QString& Nom) {
  const qsizetype n = QFile::encodeName(Nom).size();
  return n > 0 && n <= kNomMax;
}

// A folder of this user alone: a folder (not a link to one), owned by the user, that nobody else
// may enter, read or write.
bool DossierPrive(const QString& Dossier) {
  struct stat st;
  return !Dossier.isEmpty() && ::lstat(QFile::encodeName(Dossier).constData(), &st) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The user of the other end of a connected socket; -1 when the system does not say.
long long UtilisateurPair(int Fd) {
  ucred c{};
  socklen_t l = sizeof c;
  if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &c, &l) != 0 || l != sizeof c) return -1;
  return static_cast<long long>(c.uid);
}

bool MemeUtilisateur(int Fd) { return UtilisateurPair(Fd) == static_cast<long long>(::geteuid()); }

// The process of the other end of a connected socket (for a listening one, the process that
// listens); 0 when the system does not say.
pid_t ProcessusPair(int Fd) {
  ucred c{};
  socklen_t l = sizeof c;
  if (::getsockopt(Fd, SOL_SOCKET, SO_PEERCRED, &c, &l) != 0 || l != sizeof c) return 0;
  return c.pid;
}

// What a later start's request found on the name: nobody, this user's program (which took the
// request and answered), another user's program (sent nothing), this user's program with no room
// for the request within the time allowed, or a process of this user that took the connection
// but gave no answer within the time allowed.
enum class Reponse { Aucune, Prise, Etrangere, Muette, Silencieuse };

bool EcouteIci();

// Waits up to Fin for the running program's answer on Fd: Prise when it came, or when the other
// side read the request and ended the connection without it (as an earlier version of the program
// does), Aucune when the connection was reset unread, Silencieuse otherwise.
// When this process answers on a name itself, its own events run meanwhile: the request may be
// its own.
Reponse Accord(int Fd, const QDeadlineTimer& Fin) {
  QByteArray recu;
  for (;;) {
    char tampon[16];
    const ssize_t n = ::recv(Fd, tampon, sizeof tampon, 0);
    if (n > 0) {
      recu.append(tampon, n);
      if (recu.contains(kAccord)) return Reponse::Prise;
      if (recu.size() > 64) return Reponse::Silencieuse;  // not this program's answer
      continue;
    }
    if (n == 0) return Reponse::Prise;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Reponse::Aucune;
    if (Fin.hasExpired()) return Reponse::Silencieuse;
    const bool ici = EcouteIci() && QCoreApplication::instance() &&
                     QThread::currentThread() == QCoreApplication::instance()->thread();
    pollfd p{Fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<qint64>(Fin.remainingTime(), ici ? 5 : 100)));
    if (ici) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

// A later start's request to the program answering on Chemin, given Ms to find room and the
// answer kReponseMs; *Pid is the process that listens there when the system says it.
Reponse Demande(const QByteArray& Chemin, int Ms, pid_t* Pid) {
  sockaddr_un a;
  if (!Adresse(Chemin, a)) return Reponse::Aucune;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Reponse::Aucune;
  const QDeadlineTimer fin(Ms);
  // A full queue of connections refuses a local connection at once (EAGAIN) and leaves the
  // socket unconnected, with nothing to wait on: the connection is tried again until there is
  // room or the time is up. Only a connection made tells whose program listens.
  int r;
  while ((r = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a)) != 0 && errno == EAGAIN &&
         !fin.hasExpired())
    ::poll(nullptr, 0, 10);
  if (r != 0) {
    const bool pleine = errno == EAGAIN;
    ::close(fd);
    return pleine ? Reponse::Muette : Reponse::Aucune;
  }
  if (!MemeUtilisateur(fd)) {
    ::close(fd);
    return Reponse::Etrangere;
  }
  *Pid = ProcessusPair(fd);
  Reponse reponse = Reponse::Prise;
  qsizetype envoye = 0;
  while (reponse == Reponse::Prise && envoye < kDemande.size()) {
    const ssize_t n = ::send(fd, kDemande.constData() + envoye,
                             static_cast<size_t>(kDemande.size() - envoye), MSG_NOSIGNAL);
    if (n > 0) {
      envoye += n;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(fin.remainingTime())) != 1) reponse = Reponse::Muette;
    } else if (!(n < 0 && errno == EINTR)) {
      // Ended by the other side: a program that was ending.
      reponse = Reponse::Aucune;
    }
  }
  if (reponse == Reponse::Prise) reponse = Accord(fd, QDeadlineTimer(kReponseMs));
  ::close(fd);
  return reponse;
}

// The inode of the listening socket whose file is Chemin now, as the system lists its sockets
// (sock_diag: each listening socket with the file its address made, which a rename moves with
// it); none when the system does not say.
std::optional<unsigned long> SocketALEcoute(const QByteArray& Chemin) {
  struct stat st {};
  if (::stat(Chemin.constData(), &st) != 0 || !S_ISSOCK(st.st_mode)) return std::nullopt;
  const int nl = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (nl < 0) return std::nullopt;
  struct {
    nlmsghdr nlh;
    unix_diag_req req;
  } demande{};
  demande.nlh.nlmsg_len = sizeof demande;
  demande.nlh.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  demande.nlh.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  demande.req.sdiag_family = AF_UNIX;
  demande.req.udiag_states = 1u << 10;  // listening (TCP_LISTEN)
  demande.req.udiag_show = UDIAG_SHOW_VFS;
  sockaddr_nl noyau{};
  noyau.nl_family = AF_NETLINK;
  std::optional<unsigned long> trouve;
  if (::sendto(nl, &demande, sizeof demande, 0, reinterpret_cast<sockaddr*>(&noyau), sizeof noyau) !=
      static_cast<ssize_t>(sizeof demande)) {
    ::close(nl);
    return std::nullopt;
  }
  // The device as the kernel keeps it (major in the high bits), to compare with the file's.
  const unsigned long long dev = (static_cast<unsigned long long>(major(st.st_dev)) << 20) | minor(st.st_dev);
  alignas(nlmsghdr) char tampon[16384];
  bool fini = false;
  while (!fini) {
    pollfd p{nl, POLLIN, 0};
    if (::poll(&p, 1, 1000) != 1) break;
    const ssize_t lu = ::recv(nl, tampon, sizeof tampon, 0);
    if (lu <= 0) break;
    const size_t n = static_cast<size_t>(lu);
    // Each message: its header, the socket's description, then its attributes.
    for (size_t pos = 0; pos + sizeof(nlmsghdr) <= n;) {
      const auto* h = reinterpret_cast<const nlmsghdr*>(tampon + pos);
      if (h->nlmsg_len < sizeof(nlmsghdr) || pos + h->nlmsg_len > n) break;
      pos += NLMSG_ALIGN(h->nlmsg_len);
      if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
        fini = true;
        break;
      }
      if (h->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg))) continue;
      const auto* m = static_cast<const unix_diag_msg*>(NLMSG_DATA(h));
      const char* fin = reinterpret_cast<const char*>(h) + h->nlmsg_len;
      for (const char* a = reinterpret_cast<const char*>(m) + NLMSG_ALIGN(sizeof *m);
           a + sizeof(rtattr) <= fin;) {
        const auto* attr = reinterpret_cast<const rtattr*>(a);
        if (attr->rta_len < sizeof(rtattr) || a + attr->rta_len > fin) break;
        if (attr->rta_type == UNIX_DIAG_VFS && attr->rta_len >= RTA_LENGTH(sizeof(unix_diag_vfs))) {
          unix_diag_vfs v;
          std::memcpy(&v, a + RTA_LENGTH(0), sizeof v);
          if (v.udiag_vfs_ino == st.st_ino && v.udiag_vfs_dev == dev) trouve = m->udiag_ino;
        }
        a += RTA_ALIGN(attr->rta_len);
      }
    }
  }
  ::close(nl);
  return trouve;
}

// The processes of this user that hold the socket of inode Inode among their descriptors, as
// /proc shows them now.
std::vector<pid_t> Detenteurs(unsigned long Inode) {
  std::vector<pid_t> pids;
  const QByteArray cible = "socket:[" + QByteArray::number(Inode) + "]";
  DIR* proc = ::opendir("/proc");
  if (!proc) return pids;
  while (const dirent* e = ::readdir(proc)) {
    char* fin = nullptr;
    const long pid = std::strtol(e->d_name, &fin, 10);
    if (pid <= 0 || !fin || *fin) continue;
    const std::string fds = std::string("/proc/") + e->d_name + "/fd";
    DIR* d = ::opendir(fds.c_str());
    if (!d) continue;
    bool tient = false;
    while (const dirent* f = ::readdir(d)) {
      if (f->d_name[0] == '.') continue;
      const std::optional<QByteArray> lien = platform::LitLien(::dirfd(d), f->d_name);
      if (lien && *lien == cible) {
        tient = true;
        break;
      }
    }
    ::closedir(d);
    if (tient) pids.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  std::sort(pids.begin(), pids.end());
  return pids;
}

// The process that holds the socket of Chemin at this moment: the one that made it (Pid, from the
// connection) while it still holds it, else one that holds it now (it was given to another
// process, the one that made it having ended); Pid itself when the system does not say, 0 when
// that process has ended too.
pid_t DetenteurActuel(const QByteArray& Chemin, pid_t Pid) {
  if (const auto inode = SocketALEcoute(Chemin)) {
    const std::vector<pid_t> pids = Detenteurs(*inode);
    if (std::find(pids.begin(), pids.end(), Pid) != pids.end()) return Pid;
    if (!pids.empty()) return pids.front();
  }
  return Pid > 0 && ::kill(Pid, 0) == 0 ? Pid : 0;
}

// The command name of process Pid ("" when unknown).
QString NomProcessus(pid_t Pid) {
  if (Pid <= 0) return {};
  QFile f(QStringLiteral("/proc/%1/comm").arg(Pid));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// One accepted connection of the running program: read until its request, its end or its time
// limit, whichever comes first; then closed.
class Connexion : public QObject {
 public:
  Connexion(int Fd, QObject* Parent, std::function<void()> Fin)
      : QObject(Parent), fd_(Fd), fin_(std::move(Fin)) {
    lecture_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    QObject::connect(lecture_, &QSocketNotifier::activated, this, [this] { Lit(); });
    // A precise timer: never before its time (a coarse one may fire 5 % early).
    auto* delai = new QTimer(this);
    delai->setTimerType(Qt::PreciseTimer);
    delai->setSingleShot(true);
    QObject::connect(delai, &QTimer::timeout, this, [this] { Ferme(false); });
    delai->start(kDelaiConnexionMs);
  }
  ~Connexion() override {
    if (fd_ < 0) return;
    lecture_->setEnabled(false);
    ::close(fd_);
  }

 private:
  void Lit() {
    char tampon[256];
    ssize_t lu;
    while ((lu = ::recv(fd_, tampon, sizeof tampon, 0)) > 0)
      if (recu_.size() < 4096) recu_.append(tampon, lu);
    const bool fin = !(lu < 0 && (errno == EAGAIN || errno == EINTR));
    const bool demande = recu_.contains(kDemande) || (fin && recu_.contains(kDemande.trimmed()));
    if (fin || demande) Ferme(demande);
  }
  // One request a connection: answered and acted on once, the connection then ended. The answer
  // (a few bytes into an empty socket) never waits.
  void Ferme(bool Demande) {
    if (fd_ < 0) return;
    lecture_->setEnabled(false);
    if (Demande)
      ::send(fd_, kAccord.constData(), static_cast<size_t>(kAccord.size()),
             MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd_);
    fd_ = -1;
    deleteLater();
    if (fin_) fin_();
    if (Demande && Activation) Activation();
  }

  int fd_;
  std::function<void()> fin_;
  QSocketNotifier* lecture_;
  QByteArray recu_;
};

// The running program's side: the listening socket and the connections it has accepted, ended
// with the application (the socket file is then removed).
class Serveur : public QObject {
 public:
  Serveur(int Fd, const QByteArray& Chemin) : QObject(qApp), fd_(Fd), chemin_(Chemin) {
    ecoute_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    QObject::connect(ecoute_, &QSocketNotifier::activated, this, [this] { Accepte(); });
  }
  ~Serveur() override {
    ecoute_->setEnabled(false);
    ::close(fd_);
    ::unlink(chemin_.constData());
  }

 private:
  void Accepte() {
    while (ouvertes_ < kConnexionsMax) {
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (c < 0) {
        if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) return;
        // Out of files or memory: the waiting connections stay in the system's queue a moment.
        ecoute_->setEnabled(false);
        QTimer::singleShot(200, this, [this] { Reprend(); });
        return;
      }
      // Another user's connection is dropped unread.
      if (!MemeUtilisateur(c)) {
        ::close(c);
        continue;
      }
      ++ouvertes_;
      new Connexion(c, this, [this] {
        --ouvertes_;
        Reprend();
      });
    }
    // As many connections as it keeps: the next ones wait in the system's queue until one ends.
    ecoute_->setEnabled(false);
  }
  void Reprend() {
    if (ouvertes_ < kConnexionsMax) ecoute_->setEnabled(true);
  }

  int fd_;
  QByteArray chemin_;
  QSocketNotifier* ecoute_;
  int ouvertes_ = 0;
};

QPointer<Serveur> g_serveur;

bool EcouteIci() { return !g_serveur.isNull(); }

// Listens on Chemin (at most kNomMax bytes), for this user only: the socket is made in a private
// folder beside it, then moved to its name, so that nobody else can reach it at any moment. -1 and
// the system's reason in *Erreur when it cannot.
int Ecoute(const QByteArray& Chemin, int* Erreur) {
  if (Chemin.size() > kNomMax) {
    *Erreur = ENAMETOOLONG;
    return -1;
  }
  QByteArray prive = Chemin + kPrive;
  if (!::mkdtemp(prive.data())) {
    *Erreur = errno;
    return -1;
  }
  sockaddr_un a;
  Adresse(prive + kDansPrive, a);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::chmod(a.sun_path, S_IRWXU) == 0 && ::listen(fd, 16) == 0 &&
            ::rename(a.sun_path, Chemin.constData()) == 0;
  *Erreur = ok ? 0 : errno;
  ::unlink(a.sun_path);
  ::rmdir(prive.constData());
  if (!ok && fd >= 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QString PasSeul(const QString& Pourquoi) {
  return QStringLiteral("Brix Facturation ne peut pas vérifier s'il est déjà ouvert : %1.\n"
                        "Il s'ouvre quand même ; veillez à ne pas l'ouvrir une deuxième fois.")
      .arg(Pourquoi);
}

}  // namespace

QString NomServeur() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (DossierPrive(runtime)) {
    const QString nom = QDir(runtime).filePath(QStringLiteral("brix-facturation"));
    if (Tient(nom)) return nom;
  }
  // The shared temporary folder (/tmp when that of TMPDIR is too deep for a socket): a folder of
  // the user's own in it, made for the user alone (checked by AutreInstance: one that another
  // user made first is not taken).
  const QString propre = QStringLiteral("brix-facturation-%1").arg(::geteuid());
  QString dossier = QDir::temp().filePath(propre);
  if (!Tient(dossier + QStringLiteral("/instance")))
    dossier = QDir(QStringLiteral("/tmp")).filePath(propre);
  return dossier + QStringLiteral("/instance");
}

bool AutreInstance() {
  const QString nom = NomServeur();
  // The folder of the name, made for the user alone when missing (mkdir never follows a link nor
  // takes a folder that exists: AutreInstance then judges what is there).
  ::mkdir(QFile::encodeName(QFileInfo(nom).absolutePath()).constData(), S_IRWXU);
  return AutreInstance(nom);
}

bool AutreInstance(const QString& Nom) {
  g_avertissement.clear();
  const QString dossier = QFileInfo(Nom).absolutePath();
  if (!DossierPrive(dossier)) {
    g_avertissement = PasSeul(
        QStringLiteral("le dossier %1 n'est pas réservé à votre compte").arg(dossier));
    return false;
  }
  const QByteArray chemin = QFile::encodeName(Nom);
  if (!Tient(Nom)) {
    g_avertissement = PasSeul(QStringLiteral("le chemin de son point de contact, %1, est trop long "
                                             "pour le système (%2 octets ; %3 au plus)")
                                  .arg(Nom)
                                  .arg(chemin.size())
                                  .arg(kNomMax));
    return false;
  }
  pid_t pid = 0;
  switch (Demande(chemin, kAttenteMs, &pid)) {
    case Reponse::Prise:
      return true;
    case Reponse::Silencieuse: {
      // A process of this user took the request and gives no answer: a copy of the program that
      // hangs, or busy for long. A second copy is not opened beside it (both would write the
      // same files); the user is told which process it is and how to end it: the one that holds
      // the socket now (the connection names the one that made it, which may have ended since).
      pid = DetenteurActuel(chemin, pid);
      const QString nomProcessus = NomProcessus(pid);
      const QString qui =
          pid <= 0 ? QStringLiteral("Un programme")
                   : nomProcessus.isEmpty()
                         ? QStringLiteral("Le processus %1").arg(pid)
                         : QStringLiteral("Le programme « %1 » (processus %2)").arg(nomProcessus).arg(pid);
      const QString fin = pid <= 0 ? QStringLiteral("mettez-y fin")
                                   : QStringLiteral("mettez-y fin (Moniteur système, ou la commande "
                                                    "« kill %1 »)")
                                         .arg(pid);
      g_avertissement =
          QStringLiteral("%1 occupe le point de contact de Brix Facturation (%2), mais il n'a pas "
                         "répondu en %3 secondes : c'est sans doute une copie de Brix Facturation "
                         "déjà ouverte qui est bloquée ou très occupée.\n"
                         "Ce démarrage s'arrête pour ne pas l'ouvrir une deuxième fois. "
                         "Réessayez dans un moment ; si rien ne change, fermez ce programme, ou "
                         "%4, puis relancez Brix Facturation.")
              .arg(qui, Nom, QString::number(kReponseMs / 1000), fin);
      return true;
    }
    case Reponse::Etrangere:
      g_avertissement = PasSeul(
          QStringLiteral("le programme qui répond sur %1 est celui d'un autre utilisateur").arg(Nom));
      return false;
    case Reponse::Muette:
      // A program of this user holds the name but takes no request: a second one is not opened
      // beside it.
      g_avertissement =
          QStringLiteral("Brix Facturation est déjà ouvert, mais il ne répond pas : sa file de "
                         "demandes (%1) est restée pleine.\n"
                         "Ce démarrage s'arrête pour ne pas l'ouvrir une deuxième fois. "
                         "Réessayez dans un moment, ou fermez le programme déjà ouvert.")
              .arg(Nom);
      return true;
    case Reponse::Aucune:
      break;
  }
  // Nobody answered: what lies at the name is left over from a program that ended, and is
  // replaced.
  delete g_serveur;
  int erreur = 0;
  const int fd = Ecoute(chemin, &erreur);
  if (fd >= 0)
    g_serveur = new Serveur(fd, chemin);
  else
    g_avertissement = PasSeul(QStringLiteral("%1 ne peut pas être créé (%2)")
                                  .arg(Nom, platform::RaisonEcriture(erreur)));
  return false;
}

const QString& Avertissement() { return g_avertissement; }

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
