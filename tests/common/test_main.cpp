// main() of every test executable: see testenv.h.
#include "testenv.h"
#include "dossier_court.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/processus.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "common/retrait_temporaire.h"

extern char** environ;

namespace {
QTemporaryDir* g_home = nullptr;
class EtatParTest;
const EtatParTest* g_etat = nullptr;

// The process environment as a map from name to value.
std::map<std::string, std::string> Environnement() {
  std::map<std::string, std::string> e;
  for (char** v = environ; v && *v; ++v) {
    const std::string entree(*v);
    const auto egal = entree.find('=');
    if (egal != std::string::npos) e.emplace(entree.substr(0, egal), entree.substr(egal + 1));
  }
  return e;
}

// After each test, the process is put back as it was before the first: the modules' values,
// caches and windows (platform/remise.h), the environment variables, the regional profile and
// today's date, and the temporary home emptied of what the test wrote there. A test thus starts
// from the same state whatever ran before it, in any order.
class EtatParTest : public ::testing::EmptyTestEventListener {
 public:
  EtatParTest() : environnement_(Environnement()), home_(testenv::listTree(testenv::home())) {}

  void OnTestEnd(const ::testing::TestInfo&) override { Remet(); }

  void Remet() const {
    platform::remise::RemetTout();
    RemetEnvironnement();
    platform::regional::setProfile(platform::regional::french());
    platform::regional::setToday(testenv::fixedToday());
    VideHome();
  }

 private:
  void RemetEnvironnement() const {
    const auto maintenant = Environnement();
    for (const auto& [nom, valeur] : maintenant)
      if (!environnement_.count(nom)) ::unsetenv(nom.c_str());
    for (const auto& [nom, valeur] : environnement_) {
      const auto it = maintenant.find(nom);
      if (it == maintenant.end() || it->second != valeur) ::setenv(nom.c_str(), valeur.c_str(), 1);
    }
  }
  // Removes what is under the home but was not there at the start (the folders made by the test
  // main stay, emptied).
  void VideHome() const {
    const QString racine = testenv::home();
    for (const QString& nom : testenv::listTree(racine)) {
      if (home_.contains(nom)) continue;
      const QFileInfo fi(racine + u'/' + nom);
      if (!fi.exists() && !fi.isSymLink()) continue;  // under a folder removed already
      nettoyage::SupprimeTemporaire(fi.filePath());
    }
  }

  std::map<std::string, std::string> environnement_;
  QStringList home_;
};

}  // namespace

namespace testenv {

// What runs after each test, run now (tests/platform/test_remise.cpp checks it in any order).
void RemetEtatDeTest() { g_etat->Remet(); }

QString home() { return g_home->path(); }
QDate fixedToday() { return QDate(2024, 3, 15); }

TempDir::TempDir() { dir_.setAutoRemove(true); }

bool copyFixture(const QString& fixtureName, const QString& dest) {
  const QString src = QStringLiteral(BRIX_FIXTURES_DIR "/") + fixtureName;
  if (!QFileInfo(src).isDir()) return false;
  QDirIterator it(src, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  QDir().mkpath(dest);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = QDir(src).relativeFilePath(path);
    const QString target = dest + QLatin1Char('/') + rel;
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(target)) return false;
    } else {
      QDir().mkpath(QFileInfo(target).path());
      QFile::remove(target);
      if (!QFile::copy(path, target)) return false;
      QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
  }
  return true;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

QStringList listTree(const QString& folder) {
  QStringList l;
  const QDir base(folder);
  std::function<void(const QString&)> walk = [&](const QString& d) {
    for (const QFileInfo& fi : QDir(d).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot)) {
      l << base.relativeFilePath(fi.filePath());
      if (fi.isDir() && !fi.isSymLink()) walk(fi.filePath());
    }
  };
  walk(folder);
  l.sort();
  return l;
}

QStringList bytesTree(const QString& folder) {
  QStringList l;
  for (const QString& nom : listTree(folder)) {
    const QFileInfo fi(folder + u'/' + nom);
    struct stat st {};
    const bool ordinaire = ::lstat(QFile::encodeName(fi.filePath()).constData(), &st) == 0 && S_ISREG(st.st_mode);
    // A FIFO or a device is never opened: it would block or never end.
    const QString contenu = fi.isSymLink() ? QStringLiteral("-> ") + fi.symLinkTarget()
                            : fi.isDir()   ? QStringLiteral("<dossier>")
                            : ordinaire    ? QString::fromLatin1(readAll(fi.filePath()).toHex())
                                           : QStringLiteral("<autre>");
    l << nom + QStringLiteral(" : ") + contenu;
  }
  return l;
}

}  // namespace testenv

int main(int argc, char** argv) {
  // The process set up as the program sets itself up (app/programme.cpp).
  platform::PrepareProcessus();
  // Static: removed also when a test ends the process with exit() (a death test's child).
  static QTemporaryDir home;
  g_home = &home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  // The runtime folder, where the program's socket goes: the run's own, and short enough for a
  // socket's name whatever TMPDIR's length (two copies of a binary never meet there).
  // Static: removed also when a test ends the process with exit().
  static testenv::DossierCourt run(40);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run.path()));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  platform::regional::setToday(testenv::fixedToday());

  ::testing::InitGoogleTest(&argc, argv);
  auto* etat = new EtatParTest;
  g_etat = etat;
  ::testing::UnitTest::GetInstance()->listeners().Append(etat);
  return RUN_ALL_TESTS();
}
