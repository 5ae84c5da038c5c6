// A folder of the data folder (Data, the year's folder, the pictures folder) exchanged again and
// again with a link to a copy of it outside, as a process of the same user or a synchronising tool
// can do (renameat2 with RENAME_EXCHANGE), while the user starts the program, edits a table, saves
// an invoice or makes a backup. Whatever the moment of each exchange, no entry of the outside copy
// is opened, created, changed or removed, and the outside folder itself is never listed: inotify
// watches every folder of the copy and reports each access. The program may refuse what it cannot
// reach (its messages are taken); it never acts outside.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "backup/sauvegarde.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "editor/frmMain.h"
#include "lists/frmGestion.h"
#include "tests/app/test_startup_env.h"
#include "ui/testing.h"

namespace {

using namespace demarrage;

// Every access to the entries of a folder tree, and the listing of its folders, as inotify reports
// them: "OPEN Data/Dico.txt", "OPEN <dossier> Images" …
class Espion {
 public:
  explicit Espion(const QString& Racine) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    // The folders are listed before any is watched: the test's own listing is not reported.
    QStringList dossiers;
    for (const QString& rel : testenv::listTree(Racine))
      if (const QFileInfo fi(Racine + "/" + rel); fi.isDir() && !fi.isSymLink()) dossiers << rel;
    Surveille(Racine, QString());
    for (const QString& rel : dossiers) Surveille(Racine + "/" + rel, rel);
  }
  ~Espion() {
    if (fd_ >= 0) ::close(fd_);
  }
  Espion(const Espion&) = delete;
  Espion& operator=(const Espion&) = delete;

  // What was reported since the last call.
  QStringList Lus() {
    QStringList out;
    alignas(inotify_event) char tampon[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, tampon, sizeof tampon);
      if (n <= 0) break;
      for (ssize_t k = 0; k < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(tampon + k);
        const QString nom = e->len ? QFile::decodeName(e->name) : QString();
        const QString ou = dossiers_.count(e->wd) ? dossiers_[e->wd] : QStringLiteral("?");
        const QString entree = ou.isEmpty() ? nom : nom.isEmpty() ? ou : ou + "/" + nom;
        if (!(e->mask & IN_IGNORED)) out << QStringLiteral("%1 %2").arg(Sorte(e->mask), entree.isEmpty() ? "." : entree);
        k += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return out;
  }

 private:
  void Surveille(const QString& Dossier, const QString& Rel) {
    const int wd = ::inotify_add_watch(fd_, QFile::encodeName(Dossier).constData(),
                                       IN_OPEN | IN_ACCESS | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                           IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                           IN_DONT_FOLLOW);
    EXPECT_GE(wd, 0) << Dossier.toStdString();
    dossiers_[wd] = Rel;
  }
  static QString Sorte(uint32_t m) {
    const QString d = (m & IN_ISDIR) ? QStringLiteral(" <dossier>") : QString();
    if (m & IN_OPEN) return "OPEN" + d;
    if (m & IN_ACCESS) return "ACCESS" + d;
    if (m & IN_MODIFY) return "MODIFY" + d;
    if (m & IN_ATTRIB) return "ATTRIB" + d;
    if (m & IN_CREATE) return "CREATE" + d;
    if (m & IN_DELETE) return "DELETE" + d;
    if (m & (IN_MOVED_FROM | IN_MOVED_TO)) return "MOVE" + d;
    return QStringLiteral("SELF") + d;
  }
  int fd_;
  std::map<int, QString> dossiers_;
};

// Copies the tree Source (links kept as links) to Cible.
bool CopieArbre(const QString& Source, const QString& Cible) {
  if (!QDir().mkpath(Cible)) return false;
  for (const QString& rel : testenv::listTree(Source)) {
    const QFileInfo fi(Source + "/" + rel);
    if (fi.isSymLink()) {
      if (!QFile::link(fi.symLinkTarget(), Cible + "/" + rel)) return false;
    } else if (fi.isDir()) {
      if (!QDir().mkpath(Cible + "/" + rel)) return false;
    } else if (!QFile::copy(fi.filePath(), Cible + "/" + rel)) {
      return false;
    }
  }
  return true;
}

// Exchanges the entry Nom of the folder Parent with the link Nom.lien beside it, again and again,
// until it goes away; then puts the folder back in its place.
class Echangeur {
 public:
  Echangeur(const QString& Parent, const QString& Nom, const QString& Cible)
      : dfd_(::open(QFile::encodeName(Parent).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
        nom_(QFile::encodeName(Nom)),
        lien_(nom_ + ".lien") {
    EXPECT_GE(dfd_, 0);
    EXPECT_EQ(::symlinkat(QFile::encodeName(Cible).constData(), dfd_, lien_.constData()), 0);
    fil_ = std::thread([this] {
      while (!fini_) {
        if (::renameat2(dfd_, nom_.constData(), dfd_, lien_.constData(), RENAME_EXCHANGE) != 0) echec_ = errno;
        ++etapes_;
      }
    });
  }
  ~Echangeur() {
    fini_ = true;
    fil_.join();
    // The folder back under its own name, the link removed.
    struct stat st {};
    if (::fstatat(dfd_, nom_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      EXPECT_EQ(::renameat2(dfd_, nom_.constData(), dfd_, lien_.constData(), RENAME_EXCHANGE), 0);
    }
    EXPECT_EQ(::unlinkat(dfd_, lien_.constData(), 0), 0);
    ::close(dfd_);
    EXPECT_EQ(echec_.load(), 0);
  }
  Echangeur(const Echangeur&) = delete;
  Echangeur& operator=(const Echangeur&) = delete;

  // Waits until the exchanges went on since the last call (false when they are stuck).
  bool Avance() {
    const long avant = etapes_;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (etapes_ < avant + 3 && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
    return etapes_ >= avant + 3;
  }

 private:
  int dfd_;
  QByteArray nom_, lien_;
  std::thread fil_;
  std::atomic<bool> fini_{false};
  std::atomic<long> etapes_{0};
  std::atomic<int> echec_{0};
};

enum class Action { Demarrage, Tables, Enregistrement, Sauvegarde };

struct Cas {
  const char* nom;
  const char* place;  // below the data folder
  bool relatif;       // the link's target written relative to its folder
  Action action;
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

const Cas kCas[] = {
    {"DataAbsolute_Start", "Data", false, Action::Demarrage},
    {"DataRelative_Start", "Data", true, Action::Demarrage},
    {"Data_TableEditor", "Data", false, Action::Tables},
    {"Data_Save", "Data", false, Action::Enregistrement},
    {"Data_Backup", "Data", false, Action::Sauvegarde},
    {"YearFolder_Start", "2024", false, Action::Demarrage},
    {"YearFolder_Save", "2024", true, Action::Enregistrement},
    {"YearFolder_Backup", "2024", false, Action::Sauvegarde},
    {"Pictures_Start", "Data/Images", false, Action::Demarrage},
    {"Pictures_TableEditor", "Data/Images", false, Action::Tables},
    {"Pictures_Save", "Data/Images", false, Action::Enregistrement},
};

class EchangeDehors : public AccueilVide, public ::testing::WithParamInterface<Cas> {
 protected:
  void TearDown() override {
    frmGestion.reset();
    AccueilVide::TearDown();
  }

  // The program started in the default data folder, with the boxes it shows taken.
  bool Demarre() {
    FermeTout();
    Reinitialise();
    return Module1::Main();
  }

  void Agit(Action a, int tour) {
    switch (a) {
      case Action::Demarrage:
        Demarre();
        break;
      case Action::Tables: {
        FrmGestion* f = &frmGestion.get();
        f->Show();
        f->cmbFiles.setListIndex(1);
        f->MSFlexGrid1.setRow(1);
        f->MSFlexGrid1.setCol(1);
        f->OuvreSaisie(0);
        if (f->txtSaisie.visible()) {
          f->txtSaisie.setText("Vis " + QString::number(tour));
          f->FermeSaisie();
        }
        f->cmdUpdate_Click();
        frmGestion.reset();
        break;
      }
      case Action::Enregistrement:
        frmMain->NewFD(2);
        frmMain->lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
        frmMain->txtD[0].setText(QStringLiteral("Pose ") + QString::number(tour));
        frmMain->txtU[0].setText(QStringLiteral("100"));
        frmMain->txtQ[0].setText(QStringLiteral("1"));
        frmMain->EnregistrerDoc();
        break;
      case Action::Sauvegarde: {
        const QString cible = dir.path() + "/sauve-" + QString::number(tour);
        sauvegarde::SauveDossierSansMessage(Module1::DataPath, cible);
        nettoyage::SupprimeTemporaire(cible);
        break;
      }
    }
  }

  testenv::TempDir dir;
};

// The number of rounds of each race: BRIX_TOURS_ECHANGE when set (100 for the full check).
int Tours() {
  const int n = qEnvironmentVariableIntValue("BRIX_TOURS_ECHANGE");
  return n > 0 ? n : 20;
}

TEST_P(EchangeDehors, NothingOutsideIsEverOpenedListedOrChanged) {
  const Cas& k = GetParam();
  QStringList boites;
  ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
  modFiles::bAdressePerso = true;
  ASSERT_TRUE(Demarre());
  const QString data = DossierDefaut();
  // What the user keeps in the outside copy: a word list under the other case of its name, a
  // table, an invoice of the year and a picture.
  ASSERT_TRUE(testenv::writeAll(data + "/Data/Images/logo.png", "png"));
  const QString place = data + "/" + k.place;
  ASSERT_TRUE(QFileInfo(place).isDir()) << k.place;
  const QString dehors = dir.path() + "/dehors/" + QFileInfo(place).fileName();
  ASSERT_TRUE(CopieArbre(place, dehors));
  if (QString(k.place) == "Data") {
    ASSERT_TRUE(testenv::writeAll(dehors + "/dico.txt", "motdehors\r\n"));
    QFile::remove(dehors + "/Dico.txt");
  }
  // The word list left in the registry folder's Data, which the start takes over when the data
  // folder lacks one: here both are the same folder, so it stays.
  if (QString(k.place) == "Data") {
    ASSERT_TRUE(testenv::writeAll(place + "/dico.txt", "mot\r\n"));
  }
  if (k.action == Action::Tables || k.action == Action::Enregistrement) {
    // The window the action needs, open as the start left it.
    ASSERT_TRUE(frmMain.isLoaded());
  }
  const QStringList avant = testenv::bytesTree(dir.path() + "/dehors");
  const QString parent = QFileInfo(place).path();
  const QString cible = k.relatif ? QDir(parent).relativeFilePath(dehors) : dehors;
  {
    Espion espion(dir.path() + "/dehors");
    Echangeur echangeur(parent, QFileInfo(place).fileName(), cible);
    for (int i = 0; i < Tours() && !HasFailure(); ++i) {
      SCOPED_TRACE(i);
      [&] {
        ASSERT_TRUE(echangeur.Avance()) << "the exchanges are stuck";
        Agit(k.action, i);
        const QStringList vus = espion.Lus();
        EXPECT_TRUE(vus.isEmpty()) << vus.join("\n").toStdString();
      }();
    }
  }
  EXPECT_EQ(testenv::bytesTree(dir.path() + "/dehors"), avant);
  for (const QString& b : boites) EXPECT_FALSE(b.contains(dir.path() + "/dehors")) << b.toStdString();
  // The folder back in its place, the program works there as before.
  EXPECT_TRUE(QFileInfo(place).isDir() && !QFileInfo(place).isSymLink());
  if (QString(k.place) == "Data") {
    EXPECT_EQ(testenv::readAll(place + "/dico.txt"), "mot\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, EchangeDehors, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

}  // namespace
