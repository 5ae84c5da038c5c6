// main() of every test executable: see testenv.h.
#include "testenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include "platform/processus.h"
#include "platform/regional.h"

namespace {
QTemporaryDir* g_home = nullptr;
}

namespace testenv {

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
  QTemporaryDir home;
  g_home = &home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
  QDir().mkpath(home.path() + "/run");
  QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  platform::regional::setToday(testenv::fixedToday());

  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
