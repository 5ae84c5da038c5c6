// Test environment shared by every test executable: a QApplication on the offscreen platform,
// HOME and the XDG folders inside a temporary folder (no test touches the real home), a French
// regional profile and a fixed "today".
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testenv {

// The temporary home of this test run ($HOME, $XDG_DATA_HOME, $XDG_CONFIG_HOME live under it).
QString home();
// The fixed date tests run on (15 March 2024) unless a test sets another.
QDate fixedToday();
// A fresh empty folder for one test, removed with the returned object.
class TempDir {
 public:
  TempDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
 private:
  QTemporaryDir dir_;
};
// Copies a fixture folder of tests/fixtures into dest (created as needed). False on failure.
bool copyFixture(const QString& fixtureName, const QString& dest);
// Whole content of a file, or an empty array.
QByteArray readAll(const QString& path);
// Writes bytes to a file (creating its folder).
bool writeAll(const QString& path, const QByteArray& bytes);
// The names under a folder (hidden ones included, links not followed), relative, sorted.
QStringList listTree(const QString& folder);
// Every entry under folder with what it holds: a file's bytes, a link's target, "<dossier>" for a
// folder; links are not followed. Two calls compare equal when nothing under folder changed.
QStringList bytesTree(const QString& folder);

}  // namespace testenv
