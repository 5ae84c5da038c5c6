// Path helper: stored paths with either separator, case-blind lookup of existing names, sorted
// wildcard listings, safe single names, and the XDG base folders.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/casefold.h"
#include "platform/cp1252.h"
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

// One entry of a folder as the system lists it: its bytes and their text.
struct Entree {
  QByteArray octets;
  QString nom;
};

// The entries of the folder dir (bytes, "" for the current folder) but "." and "..", read with
// readdir so that no name is lost to a decoding; none when it cannot be opened.
std::vector<Entree> entrees(const QByteArray& dir) {
  std::vector<Entree> out;
  DIR* d = ::opendir(dir.isEmpty() ? "." : dir.constData());
  if (!d) return out;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray n(e->d_name);
    if (n == "." || n == "..") continue;
    out.push_back({n, decodeName(n)});
  }
  ::closedir(d);
  return out;
}

QByteArray appendBytes(const QByteArray& cur, const QByteArray& name) {
  if (cur.isEmpty()) return name;
  return cur.endsWith('/') ? cur + name : cur + '/' + name;
}

QString appendText(const QString& cur, const QString& name) {
  if (cur.isEmpty()) return name;
  return cur.endsWith(u'/') ? cur + name : cur + u'/' + name;
}

bool present(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0;
}

// The walk of onDisk() and resolve(): the bytes and the text of path as found on disk; complete
// is false when some component has no match.
struct Chemin {
  QByteArray octets;
  QString texte;
  bool complet = true;
};

Chemin parcours(const QString& path) {
  const QString native = toNative(path);
  Chemin c;
  c.octets = QFile::encodeName(native);
  c.texte = native;
  if (native.isEmpty() || present(c.octets)) return c;
  const QStringList parts = native.split(u'/');
  QByteArray octets = native.startsWith(u'/') ? QByteArray("/") : QByteArray();
  QString texte = native.startsWith(u'/') ? QStringLiteral("/") : QString();
  for (const QString& part : parts) {
    if (part.isEmpty()) continue;
    const QByteArray exact = appendBytes(octets, QFile::encodeName(part));
    if (!c.complet || part == QLatin1String(".") || part == QLatin1String("..") || present(exact)) {
      octets = exact;
      texte = appendText(texte, part);
      continue;
    }
    const Entree* best = nullptr;
    const std::vector<Entree> liste = entrees(octets);
    for (const Entree& e : liste)
      if (sameName(e.nom, part) &&
          (!best || listLess(e.nom, best->nom) || (e.nom == best->nom && e.octets < best->octets)))
        best = &e;
    if (!best) {
      c.complet = false;
      octets = exact;
      texte = appendText(texte, part);
      continue;
    }
    octets = appendBytes(octets, best->octets);
    texte = appendText(texte, best->nom);
  }
  if (native.endsWith(u'/')) {
    if (!octets.endsWith('/')) octets += '/';
    if (!texte.endsWith(u'/')) texte += u'/';
  }
  c.octets = octets;
  c.texte = texte;
  return c;
}

bool statOf(const QString& path, struct stat& st) {
  return ::stat(onDisk(path).constData(), &st) == 0;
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

QString decodeName(const QByteArray& name) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(name);
  if (!utf8.hasError()) return text;
  return cp1252::decode(name);
}

bool sameName(const QString& a, const QString& b) {
  if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
  return caseFolded(a).normalized(QString::NormalizationForm_C) ==
         caseFolded(b).normalized(QString::NormalizationForm_C);
}

QByteArray onDisk(const QString& path) { return parcours(path).octets; }

QString resolve(const QString& path) {
  const Chemin c = parcours(path);
  return c.complet ? c.texte : toNative(path);
}

bool exists(const QString& path) {
  struct stat st {};
  return statOf(path, st);
}
bool fileExists(const QString& path) {
  struct stat st {};
  return statOf(path, st) && !S_ISDIR(st.st_mode);
}
bool dirExists(const QString& path) {
  struct stat st {};
  return statOf(path, st) && S_ISDIR(st.st_mode);
}

QDateTime lastModified(const QString& path) {
  struct stat st {};
  if (!statOf(path, st)) return {};
  return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

bool sameFile(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool makeDir(const QString& path) {
  if (dirExists(path)) return true;
  if (::mkdir(onDisk(path).constData(), 0777) == 0) return true;
  return errno == EEXIST && dirExists(path);
}

bool makePath(const QString& path) {
  const QString native = toNative(path);
  if (native.isEmpty()) return false;
  if (dirExists(native)) return true;
  QString cur = native.startsWith(u'/') ? QStringLiteral("/") : QString();
  for (const QString& part : native.split(u'/', Qt::SkipEmptyParts)) {
    cur = appendText(cur, part);
    if (!makeDir(cur)) return false;
  }
  return true;
}

bool removeFile(const QString& path) {
  const QByteArray b = onDisk(path);
  struct stat st {};
  if (::lstat(b.constData(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(b.constData()) == 0;
}

bool renameFile(const QString& from, const QString& to) {
  if (exists(to)) return false;
  const QByteArray source = onDisk(from);
  if (!present(source)) return false;
  return ::rename(source.constData(), onDisk(to).constData()) == 0;
}

QStringList list(const QString& folder, const QString& pattern, Kind kind) {
  const QByteArray dir = onDisk(folder);
  const int dfd = ::open(dir.isEmpty() ? "." : dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return {};
  const QString like = wildcardToLike(pattern);
  QStringList out;
  for (const Entree& e : entrees(dir)) {
    // Hidden entries (a name that starts with ".") are never listed.
    if (e.octets.startsWith('.') || !regional::like(e.nom, like, true)) continue;
    struct stat st {};
    // A link counts as what it names; a link to nothing is a file.
    if (::fstatat(dfd, e.octets.constData(), &st, 0) != 0 &&
        ::fstatat(dfd, e.octets.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    const bool dossier = S_ISDIR(st.st_mode);
    const bool pris = kind == Kind::Both      ? true
                      : kind == Kind::Folders ? dossier
                      : kind == Kind::Files   ? !dossier
                                              : S_ISREG(st.st_mode);
    if (pris) out << e.nom;
  }
  ::close(dfd);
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
