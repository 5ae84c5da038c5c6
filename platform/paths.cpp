// Path helper: stored paths with either separator, case-blind lookup of existing names, sorted
// wildcard listings, safe single names, and the XDG base folders.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/regional.h"

namespace platform::paths {

namespace {

// The longest file or folder name the Linux file systems take, in bytes.
constexpr qsizetype kNameMax = 255;

bool listLess(const QString& a, const QString& b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;
}

// A wildcard of file names ("*", "?") as a Like pattern in which every other character stands
// for itself.
QString wildcardToLike(const QString& pattern) {
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString out;
  for (const QChar c : pattern) {
    if (c == u'#' || c == u'[')
      out += u'[' + QString(c) + u']';
    else
      out += c;
  }
  return out;
}

QString baseFolder(const char* variable, const char* fallback) {
  const QString env = qEnvironmentVariable(variable);
  if (!env.isEmpty() && QDir::isAbsolutePath(env)) return QDir::cleanPath(env);
  return QDir::homePath() + QLatin1String(fallback);
}

}  // namespace

QString toNative(const QString& stored) {
  QString s = stored;
  s.replace(u'\\', u'/');
  if (s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter() &&
      (s.size() == 2 || s[2] == u'/')) {
    s.remove(0, 2);
    if (s.isEmpty()) s = QStringLiteral("/");
  }
  if (!s.contains(QLatin1String("//"))) return s;
  QString out;
  out.reserve(s.size());
  for (const QChar c : s)
    if (!(c == u'/' && out.endsWith(u'/'))) out += c;
  return out;
}

QString join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return toNative(name);
  if (name.isEmpty()) return toNative(folder);
  return toNative(folder + u'/' + name);
}

QString resolve(const QString& path) {
  const QString native = toNative(path);
  if (native.isEmpty() || QFileInfo::exists(native)) return native;
  const QStringList parts = native.split(u'/');
  QString cur = native.startsWith(u'/') ? QStringLiteral("/") : QString();
  for (const QString& part : parts) {
    if (part.isEmpty()) continue;
    const QString exact = cur.isEmpty() ? part : cur.endsWith(u'/') ? cur + part : cur + u'/' + part;
    if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
      cur = exact;
      continue;
    }
    const QStringList entries =
        QDir(cur.isEmpty() ? QStringLiteral(".") : cur)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::NoSort);
    QString best;
    for (const QString& e : entries)
      if (e.compare(part, Qt::CaseInsensitive) == 0 && (best.isEmpty() || listLess(e, best)))
        best = e;
    if (best.isEmpty()) return native;
    cur = cur.isEmpty() ? best : cur.endsWith(u'/') ? cur + best : cur + u'/' + best;
  }
  if (native.endsWith(u'/') && !cur.endsWith(u'/')) cur += u'/';
  return cur;
}

bool exists(const QString& path) { return QFileInfo::exists(resolve(path)); }
bool fileExists(const QString& path) { return QFileInfo(resolve(path)).isFile(); }
bool dirExists(const QString& path) { return QFileInfo(resolve(path)).isDir(); }

QStringList list(const QString& folder, const QString& pattern, Kind kind) {
  QDir::Filters filters = QDir::NoDotAndDotDot;
  if (kind != Kind::Regular) filters |= QDir::System;
  if (kind != Kind::Folders) filters |= QDir::Files;
  if (kind == Kind::Folders || kind == Kind::Both) filters |= QDir::Dirs;
  const QStringList entries = QDir(resolve(folder)).entryList(filters, QDir::NoSort);
  const QString like = wildcardToLike(pattern);
  QStringList out;
  for (const QString& e : entries)
    if (regional::like(e, like, true)) out << e;
  std::sort(out.begin(), out.end(), listLess);
  return out;
}

bool isSafeName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) return false;
  return QFile::encodeName(name).size() <= kNameMax;
}

QString dataHome() { return baseFolder("XDG_DATA_HOME", "/.local/share"); }
QString configHome() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

}  // namespace platform::paths
