// Tests of the single running program: a later start finds the first one answering, asks it to
// come to the front and ends; a socket left by a program that ended does not stop a new start.
// The socket lies in a folder of the user's own, only the same user talks on it, and silent
// connections cannot use up the program's files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <qplatformdefs.h>
#include <QWidget>

#include "shell/instance.h"
#include "tests/common/connexion_locale.h"
#include "tests/common/dossier_court.h"
#include "tests/common/testenv.h"

#include <QElapsedTimer>
#include <QTemporaryFile>

#include <functional>
#include <memory>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testenv::Connecte;

class Instance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    nom = dir.path() + "/brix.sock";
    ancienne = instance::Activation;
    instance::Activation = [this] { ++activations; };
  }
  void TearDown() override {
    instance::Libere();
    instance::Activation = ancienne;
  }
  void Attend(int n) {
    for (int i = 0; i < 100 && activations < n; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // The sockets' folder: short enough for a socket's name whatever TMPDIR's length.
  testenv::DossierCourt dir;
  QString nom;
  int activations = 0;
  std::function<void()> ancienne;
};

TEST_F(Instance, ALaterStartAsksTheFirstToComeForwardAndEnds) {
  EXPECT_FALSE(instance::AutreInstance(nom));  // the first start answers from now on
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(1);
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(2);
  EXPECT_EQ(activations, 2);
  // Another name is another program.
  EXPECT_FALSE(instance::AutreInstance(dir.path() + "/autre.sock"));
}

TEST_F(Instance, ASocketLeftByAProgramThatEndedIsTakenOver) {
  // A socket file with nobody behind it, as a program that crashed leaves it.
  testenv::writeAll(nom, QByteArray());
  EXPECT_FALSE(instance::AutreInstance(nom));
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(1);
  EXPECT_EQ(activations, 1);
}

TEST_F(Instance, OnlyTheUserReachesTheSocketAndItGoesWithTheProgram) {
  EXPECT_FALSE(instance::AutreInstance(nom));
  QT_STATBUF st;
  ASSERT_EQ(QT_STAT(QFile::encodeName(nom).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0077, 0u);
  // Nothing else is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"brix.sock"});
  instance::Libere();
  EXPECT_FALSE(QFileInfo::exists(nom));
  // A request with nobody answering is not taken for an answer.
  EXPECT_FALSE(instance::AutreInstance(nom));
  EXPECT_EQ(activations, 0);
}

TEST_F(Instance, TheMainWindowComesOutOfItsMinimisedState) {
  instance::Activation = ancienne;
  QWidget w;
  w.setWindowTitle("Brix Facturation - Devis 12");
  w.showMinimized();
  QWidget autre;
  autre.setWindowTitle("Autre");
  autre.showMinimized();
  instance::ActiveFenetrePrincipale();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(autre.isMinimized());
}

// A process of the test's own: F runs in it, its result the process's exit code; what it writes
// to the pipe (Sortie) the test reads. The process ends with the object at the latest.
class Enfant {
 public:
  explicit Enfant(const std::function<int(int Sortie)>& F) {
    int p[2];
    if (::pipe(p) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(p[0]);
      ::_exit(F(p[1]));
    }
    ::close(p[1]);
    lecture_ = p[0];
  }
  pid_t pid() const { return pid_; }
  ~Enfant() {
    if (lecture_ >= 0) ::close(lecture_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // One byte the process wrote, -1 when none came within Ms. The test's events run meanwhile,
  // unless Evenements is false: the program in the test then does nothing until the byte comes.
  int Lit(int Ms, bool Evenements = true) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < Ms) {
      pollfd p{lecture_, POLLIN, 0};
      if (::poll(&p, 1, Evenements ? 0 : 10) == 1) {
        unsigned char c;
        return ::read(lecture_, &c, 1) == 1 ? c : -1;
      }
      if (Evenements) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int lecture_ = -1;
};

// What a process of the test tells it: one byte.
void Signale(int Sortie, char C) {
  if (::write(Sortie, &C, 1) != 1) ::_exit(3);
}

int DescripteursOuverts() {
  return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files).size());
}

const uid_t kAutreUtilisateur = 65534;

TEST_F(Instance, AnotherUsersConnectionIsDroppedUnread) {
  if (::geteuid() != 0) { GTEST_SKIP() << "another user's process needs root"; }
  ASSERT_FALSE(instance::AutreInstance(nom));
  // Opened to everybody after the start, so that the other user can reach the socket.
  ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
  ::chmod(QFile::encodeName(nom).constData(), 0777);
  const QByteArray chemin = QFile::encodeName(nom);
  // The other user's process sends a request, then tells how the program ended its connection:
  // 'r' when unread (the system then resets the connection), 'f' when read to its end.
  Enfant autre([&](int Sortie) {
    if (::setresuid(kAutreUtilisateur, kAutreUtilisateur, kAutreUtilisateur) != 0) return 1;
    const int fd = Connecte(chemin, 1000);
    const bool envoye = fd >= 0 && ::send(fd, "activer\n", 8, MSG_NOSIGNAL) == 8;
    Signale(Sortie, envoye ? 'e' : 'x');
    pollfd p{fd, POLLIN, 0};
    char c;
    const ssize_t lu = ::poll(&p, 1, 10000) == 1 ? ::recv(fd, &c, 1, 0) : 1;
    Signale(Sortie, lu == 0 ? 'f' : lu < 0 && errno == ECONNRESET ? 'r' : 'o');
    ::pause();
    return 0;
  });
  // The program takes no connection before the request is sent: it cannot end it first.
  ASSERT_EQ(autre.Lit(5000, false), 'e');
  EXPECT_EQ(autre.Lit(5000), 'r');
  EXPECT_EQ(activations, 0);
  ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
  // The user's own start is still heard.
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(1);
  EXPECT_EQ(activations, 1);
}

TEST_F(Instance, AnotherUsersProgramOnTheNameIsSentNothingAndTheStartGoesOn) {
  if (::geteuid() != 0) { GTEST_SKIP() << "another user's process needs root"; }
  const QByteArray chemin = QFile::encodeName(nom);
  // Another user's program listening at the name (its socket made where the test may, the user
  // taken before it listens: the connection's user is the listener's).
  Enfant autre([&](int Sortie) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::memcpy(a.sun_path, chemin.constData(), static_cast<size_t>(chemin.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return 1;
    if (::setresuid(kAutreUtilisateur, kAutreUtilisateur, kAutreUtilisateur) != 0) return 1;
    if (::listen(fd, 4) != 0) return 1;
    Signale(Sortie, 'l');
    // What the start sends it, a moment after the connection.
    const int connexion = ::accept(fd, nullptr, nullptr);
    pollfd p{connexion, POLLIN, 0};
    char lu = 0;
    Signale(Sortie, ::poll(&p, 1, 1500) == 1 && ::recv(connexion, &lu, 1, 0) == 1 ? 'r' : 'n');
    ::pause();
    return 0;
  });
  ASSERT_EQ(autre.Lit(5000), 'l');
  EXPECT_FALSE(instance::AutreInstance(nom));
  EXPECT_EQ(autre.Lit(5000), 'n');
  EXPECT_TRUE(instance::Avertissement().contains(QStringLiteral("autre utilisateur")))
      << instance::Avertissement().toStdString();
}

TEST_F(Instance, ASilentConnectionIsEndedAfterItsTimeLimit) {
  ASSERT_FALSE(instance::AutreInstance(nom));
  const int muette = Connecte(QFile::encodeName(nom));
  ASSERT_GE(muette, 0);
  QElapsedTimer t;
  t.start();
  pollfd p{muette, POLLIN, 0};
  while (t.elapsed() < 3 * instance::kDelaiConnexionMs && ::poll(&p, 1, 0) == 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Ended by the program: the end of the stream, not a wait.
  char c;
  EXPECT_EQ(::recv(muette, &c, 1, MSG_DONTWAIT), 0);
  // Never before its time: the limit's timer is a precise one, which never fires early (a coarse
  // one may fire 5 % early). The test's clock started before the program took the connection.
  EXPECT_GE(t.elapsed(), instance::kDelaiConnexionMs);
  ::close(muette);
  EXPECT_EQ(activations, 0);
}

// A process of the user fills the running program's queue of connections (here the program is
// busy: it takes none meanwhile). A later start is not told another user's program answers, and
// does not open a second program beside the one that does not answer: it ends and says why.
TEST_F(Instance, AFullQueueOfTheUsersOwnKeepsALaterStartFromOpeningTwice) {
  ASSERT_FALSE(instance::AutreInstance(nom));
  const QByteArray chemin = QFile::encodeName(nom);
  std::vector<int> file = testenv::RemplitFile(chemin);
  ASSERT_FALSE(file.empty());
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(instance::AutreInstance(nom));
  const QString avertissement = instance::Avertissement();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("ne répond pas"))) << avertissement.toStdString();
  EXPECT_FALSE(avertissement.contains(QStringLiteral("autre utilisateur"))) << avertissement.toStdString();
  EXPECT_FALSE(avertissement.contains(QStringLiteral("Il s'ouvre quand même")));
  // It waited for room a moment, no more.
  EXPECT_LT(t.elapsed(), 2 * instance::kDelaiConnexionMs);
  // The running program kept its socket: once its queue has room, a start is heard.
  ASSERT_TRUE(testenv::VideFile(file, chemin, 10000));
  EXPECT_TRUE(instance::AutreInstance(nom));
  EXPECT_TRUE(instance::Avertissement().isEmpty()) << instance::Avertissement().toStdString();
  Attend(1);
  EXPECT_EQ(activations, 1);
}

// A socket's address holds at most 107 bytes of its path, and the program makes it in a folder
// named after it (9 bytes more): a longer name is said to be too long, never a missing folder.
TEST_F(Instance, ANameTooLongForASocketIsSaidToBe) {
  const qsizetype plusLong = 107 - 9;
  const auto nomDe = [this](qsizetype Octets) {
    return dir.path() + "/" + QString(Octets - QFile::encodeName(dir.path()).size() - 1, u'n');
  };
  ASSERT_LT(QFile::encodeName(dir.path()).size() + 10, plusLong);
  // The longest name works.
  EXPECT_FALSE(instance::AutreInstance(nomDe(plusLong)));
  EXPECT_TRUE(instance::Avertissement().isEmpty()) << instance::Avertissement().toStdString();
  EXPECT_TRUE(instance::AutreInstance(nomDe(plusLong)));
  Attend(1);
  EXPECT_EQ(activations, 1);
  instance::Libere();
  // One byte more is refused with its reason; nothing is made.
  const QStringList avant = testenv::listTree(dir.path());
  EXPECT_FALSE(instance::AutreInstance(nomDe(plusLong + 1)));
  const QString avertissement = instance::Avertissement();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("est trop long"))) << avertissement.toStdString();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("99 octets"))) << avertissement.toStdString();
  EXPECT_FALSE(avertissement.contains(QStringLiteral("n'existe pas"))) << avertissement.toStdString();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("Il s'ouvre quand même")));
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
}

TEST_F(Instance, ManySilentConnectionsDoNotUseUpTheProgramsFiles) {
  ASSERT_FALSE(instance::AutreInstance(nom));
  // Room for 100 more files in this process; a local process opens 300 connections and sends
  // nothing.
  rlimit avant{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &avant), 0);
  const int base = DescripteursOuverts();
  rlimit limite = avant;
  limite.rlim_cur = static_cast<rlim_t>(base + 100);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limite), 0);
  const QByteArray chemin = QFile::encodeName(nom);
  auto silencieux = std::make_unique<Enfant>([&](int Sortie) {
    ::setrlimit(RLIMIT_NOFILE, &avant);
    for (int i = 0; i < 300; ++i) Connecte(chemin, 10);
    Signale(Sortie, 'f');
    ::pause();
    return 0;
  });
  const int fin = silencieux->Lit(30000);
  const int pendant = DescripteursOuverts();
  // A save's temporary file still opens.
  QTemporaryFile fichier(dir.path() + "/enregistrement-XXXXXX");
  const bool ouvert = fichier.open();
  ::setrlimit(RLIMIT_NOFILE, &avant);
  ASSERT_EQ(fin, 'f');
  EXPECT_TRUE(ouvert);
  EXPECT_LE(pendant, base + instance::kConnexionsMax + 4);
  // Once that process is gone its connections are dropped, and a later start is heard again.
  silencieux.reset();
  std::vector<int> aucune;
  ASSERT_TRUE(testenv::VideFile(aucune, chemin, 10000));
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 10000 && DescripteursOuverts() > base + 1)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_LE(DescripteursOuverts(), base + 1);
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(1);
  EXPECT_EQ(activations, 1);
}

// A process of the user holds the name and never answers (a copy of the program that hangs): the
// later start waits for the answer a limited time, then ends and says which process it is and
// how to end it. It never opens a second program beside it, nor ends silently.
struct CasMuet {
  const char* nom;
  bool prend;  // the process takes the connection and reads the request, or leaves it queued
};
void PrintTo(const CasMuet& c, std::ostream* os) { *os << c.nom; }

class Muet : public Instance, public ::testing::WithParamInterface<CasMuet> {};

TEST_P(Muet, AListenerThatNeverAnswersIsNamedAndTheStartEnds) {
  const QByteArray chemin = QFile::encodeName(nom);
  const bool prend = GetParam().prend;
  Enfant muet([&](int Sortie) {
    const int fd = testenv::Ecoute(chemin);
    if (fd < 0) return 1;
    Signale(Sortie, 'l');
    if (prend) {
      const int c = ::accept(fd, nullptr, nullptr);
      char lu[16];
      Signale(Sortie, ::recv(c, lu, sizeof lu, 0) > 0 ? 'r' : 'n');
    }
    ::pause();
    return 0;
  });
  ASSERT_EQ(muet.Lit(10000), 'l');
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(instance::AutreInstance(nom));
  const qint64 duree = t.elapsed();
  const QString avertissement = instance::Avertissement();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("n'a pas répondu en 5 secondes")))
      << avertissement.toStdString();
  // The process is named, and how to end it.
  EXPECT_TRUE(avertissement.contains(QStringLiteral("(processus %1)").arg(muet.pid())))
      << avertissement.toStdString();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("« kill %1 »").arg(muet.pid())))
      << avertissement.toStdString();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("Ce démarrage s'arrête")));
  EXPECT_FALSE(avertissement.contains(QStringLiteral("Il s'ouvre quand même")));
  EXPECT_GE(duree, instance::kReponseMs - 100);
  EXPECT_LT(duree, instance::kAttenteMs + instance::kReponseMs + 5000);
  if (prend) { EXPECT_EQ(muet.Lit(5000), 'r'); }
  // The name stays the listener's: nothing was put in its place.
  QT_STATBUF st;
  ASSERT_EQ(QT_LSTAT(chemin.constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(activations, 0);
}

INSTANTIATE_TEST_SUITE_P(Ecoutes, Muet,
                         ::testing::Values(CasMuet{"NeverTakesTheConnection", false},
                                           CasMuet{"ReadsTheRequestAndNeverAnswers", true}),
                         [](const ::testing::TestParamInfo<CasMuet>& i) {
                           return std::string(i.param.nom);
                         });

// The process that made the socket gave it to another and ended (a program started through a
// launcher that forks): the start names the process that holds the socket now, never the one
// that ended.
TEST_F(Instance, TheProcessNamedIsTheOneThatHoldsTheSocketNow) {
  const QByteArray chemin = QFile::encodeName(nom);
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  const pid_t parent = ::fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    ::close(tube[0]);
    const int fd = testenv::Ecoute(chemin);
    if (fd < 0) ::_exit(1);
    if (::fork() == 0) {
      // Holds the socket and never answers; tells its number in one write.
      const pid_t moi = ::getpid();
      if (::write(tube[1], &moi, sizeof moi) != sizeof moi) ::_exit(3);
      ::pause();
      ::_exit(0);
    }
    ::_exit(0);
  }
  ::close(tube[1]);
  pid_t detenteur = -1;
  const ssize_t lu = ::read(tube[0], &detenteur, sizeof detenteur);
  ::close(tube[0]);
  ASSERT_EQ(lu, static_cast<ssize_t>(sizeof detenteur));
  struct Fin {
    pid_t pid;
    ~Fin() {
      if (pid > 0) ::kill(pid, SIGKILL);
    }
  } fin{detenteur};
  // The process that made the socket has ended.
  int etat = 0;
  ASSERT_EQ(::waitpid(parent, &etat, 0), parent);
  ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
  EXPECT_TRUE(instance::AutreInstance(nom));
  const QString avertissement = instance::Avertissement();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("(processus %1)").arg(detenteur)))
      << avertissement.toStdString();
  EXPECT_TRUE(avertissement.contains(QStringLiteral("« kill %1 »").arg(detenteur)))
      << avertissement.toStdString();
  EXPECT_FALSE(avertissement.contains(QStringLiteral("processus %1)").arg(parent))) << avertissement.toStdString();
  EXPECT_EQ(activations, 0);
}

// A running program that reads the request and ends the connection without an answer (as an
// earlier version does) has taken it: the start ends without a word, and the name stays its own.
TEST_F(Instance, AProgramThatReadsTheRequestAndEndsTheConnectionHasTakenIt) {
  const QByteArray chemin = QFile::encodeName(nom);
  Enfant ancien([&](int Sortie) {
    const int fd = testenv::Ecoute(chemin);
    if (fd < 0) return 1;
    Signale(Sortie, 'l');
    const int c = ::accept(fd, nullptr, nullptr);
    QByteArray lu;
    char tampon[16];
    for (ssize_t n; !lu.contains('\n') && (n = ::recv(c, tampon, sizeof tampon, 0)) > 0;) lu.append(tampon, n);
    ::close(c);
    Signale(Sortie, lu == "activer\n" ? 'r' : 'n');
    ::pause();
    return 0;
  });
  ASSERT_EQ(ancien.Lit(10000), 'l');
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(instance::AutreInstance(nom));
  EXPECT_LT(t.elapsed(), instance::kReponseMs);
  EXPECT_TRUE(instance::Avertissement().isEmpty()) << instance::Avertissement().toStdString();
  EXPECT_EQ(ancien.Lit(5000), 'r');
}

// Without a runtime folder the socket lies in a folder of the user's own in the temporary folder;
// a folder there that is not the user's alone is not used, and the start says why.
class DossierTemporaire : public Instance {
 protected:
  void SetUp() override {
    Instance::SetUp();
    runtime = qgetenv("XDG_RUNTIME_DIR");
    tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(dir.file("tmp"));
    ::chmod(QFile::encodeName(dir.file("tmp")).constData(), 01777);
    qputenv("TMPDIR", QFile::encodeName(dir.file("tmp")));
    prive = dir.file(QStringLiteral("tmp/brix-facturation-%1").arg(::geteuid()));
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (tmpdir.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpdir);
    Instance::TearDown();
  }
  QByteArray runtime, tmpdir;
  QString prive;
};

TEST_F(DossierTemporaire, TheSocketLiesInAFolderOfTheUsersOwn) {
  EXPECT_EQ(instance::NomServeur(), prive + "/instance");
  EXPECT_FALSE(instance::AutreInstance());
  EXPECT_TRUE(instance::Avertissement().isEmpty());
  QT_STATBUF st;
  ASSERT_EQ(QT_LSTAT(QFile::encodeName(prive).constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_TRUE(instance::AutreInstance());
  Attend(1);
  EXPECT_EQ(activations, 1);
}

// A runtime folder whose path leaves no room for the socket's name: the socket lies in the
// temporary folder, and when that one's path is too long as well, in /tmp.
TEST_F(DossierTemporaire, ARuntimeFolderTooDeepForASocketGivesWayToTheTemporaryFolder) {
  const QString profond = dir.file(QString(110, u'r'));
  ASSERT_TRUE(QDir().mkpath(profond));
  ::chmod(QFile::encodeName(profond).constData(), 0700);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(profond));
  EXPECT_EQ(instance::NomServeur(), prive + "/instance");
  EXPECT_FALSE(instance::AutreInstance());
  EXPECT_TRUE(instance::Avertissement().isEmpty()) << instance::Avertissement().toStdString();
  EXPECT_TRUE(instance::AutreInstance());
  Attend(1);
  EXPECT_EQ(activations, 1);
  instance::Libere();

  // The name alone is asked: nothing is made (the folder in /tmp is the user's own, shared with
  // every copy of the program the user starts).
  const QString tmpProfond = dir.file(QString(110, u't'));
  ASSERT_TRUE(QDir().mkpath(tmpProfond));
  qputenv("TMPDIR", QFile::encodeName(tmpProfond));
  const QString dernier = QStringLiteral("/tmp/brix-facturation-%1").arg(::geteuid());
  const bool existait = QFileInfo::exists(dernier);
  EXPECT_EQ(instance::NomServeur(), dernier + "/instance");
  EXPECT_EQ(QFileInfo::exists(dernier), existait);
}

struct CasDossier {
  const char* nom;
  std::function<void(const QString& Prive, const QString& Ailleurs)> prepare;
  bool root;
};
void PrintTo(const CasDossier& c, std::ostream* os) { *os << c.nom; }

class DossierEtranger : public DossierTemporaire,
                        public ::testing::WithParamInterface<CasDossier> {};

TEST_P(DossierEtranger, IsNotUsedAndTheStartSaysWhy) {
  if (GetParam().root && ::geteuid() != 0) { GTEST_SKIP() << "another user's folder needs root"; }
  const QString ailleurs = dir.file("ailleurs");
  QDir().mkpath(ailleurs);
  ::chmod(QFile::encodeName(ailleurs).constData(), 0700);
  GetParam().prepare(prive, ailleurs);
  const QStringList avant = testenv::listTree(dir.path());
  EXPECT_FALSE(instance::AutreInstance());
  EXPECT_TRUE(instance::Avertissement().contains(QStringLiteral("n'est pas réservé à votre compte")))
      << instance::Avertissement().toStdString();
  EXPECT_TRUE(instance::Avertissement().contains(QStringLiteral("Il s'ouvre quand même")));
  // Nothing made in it, nor where it leads.
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
  EXPECT_EQ(activations, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dossiers, DossierEtranger,
    ::testing::Values(
        CasDossier{"OpenToOthers",
                   [](const QString& p, const QString&) {
                     QDir().mkpath(p);
                     ::chmod(QFile::encodeName(p).constData(), 0777);
                   },
                   false},
        CasDossier{"ReadableByTheGroup",
                   [](const QString& p, const QString&) {
                     QDir().mkpath(p);
                     ::chmod(QFile::encodeName(p).constData(), 0750);
                   },
                   false},
        CasDossier{"LinkToAFolderOfTheUser",
                   [](const QString& p, const QString& a) { QFile::link(a, p); }, false},
        CasDossier{"AFileInItsPlace",
                   [](const QString& p, const QString&) { testenv::writeAll(p, "x"); }, false},
        CasDossier{"AnotherUsersFolder",
                   [](const QString& p, const QString&) {
                     QDir().mkpath(p);
                     ::chmod(QFile::encodeName(p).constData(), 0700);
                     EXPECT_EQ(::chown(QFile::encodeName(p).constData(), kAutreUtilisateur,
                                       kAutreUtilisateur),
                               0);
                   },
                   true}),
    [](const ::testing::TestParamInfo<CasDossier>& i) { return std::string(i.param.nom); });

}  // namespace
