// The check before a table replaces a file (see core/modCSV_contenu.h).
#include "core/modCSV_contenu.h"

#include <QByteArray>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "core/Module1.h"
#include "platform/chemin_donnees.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/remise.h"

namespace modCSV::contenu {

namespace {

// A file read as a table: the same file on the disk, whatever name led to it (its device and
// inode; the time of its inode's last change tells it from a later file given the same inode).
struct Lu {
  dev_t dev;
  ino_t ino;
  timespec change;
  int kind;
  bool meme(const struct stat& st, int k) const {
    return dev == st.st_dev && ino == st.st_ino && change.tv_sec == st.st_ctim.tv_sec &&
           change.tv_nsec == st.st_ctim.tv_nsec && kind == k;
  }
};
std::mutex g_verrou;
std::vector<Lu> g_lus;

// No file known as a table, as at a fresh start of the process (platform/remise.h).
const bool kRemiseLus = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  const std::lock_guard<std::mutex> garde(g_verrou);
  g_lus.clear();
});

// The longest first line looked at: a header line is far shorter.
constexpr qsizetype kPremiereLigne = 64 * 1024;

// The first line of the open file, decoded as the tables are (UTF-16 with its mark, UTF-8 when
// valid, with or without its mark, else Windows-1252).
QString PremiereLigne(int fd) {
  QByteArray octets(kPremiereLigne, Qt::Uninitialized);
  qsizetype lus = 0;
  while (lus < octets.size()) {
    const ssize_t n = ::read(fd, octets.data() + lus, size_t(octets.size() - lus));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lus += n;
    if (octets.left(lus).contains('\n') || octets.left(lus).contains('\r')) break;
  }
  octets.truncate(lus);
  if (const platform::cp1252::TextForm f = platform::cp1252::detectForm(octets); f.utf16()) {
    // Two bytes a character: the text is cut at its first line end.
    QString texte = platform::cp1252::decodeText(octets, f);
    const auto fin = std::find_if(texte.cbegin(), texte.cend(),
                                  [](QChar c) { return c == u'\r' || c == u'\n'; });
    texte.truncate(fin - texte.cbegin());
    return texte;
  }
  if (octets.startsWith("\xEF\xBB\xBF")) octets.remove(0, 3);
  const qsizetype fin = [&] {
    const qsizetype cr = octets.indexOf('\r'), lf = octets.indexOf('\n');
    if (cr < 0) return lf;
    return lf < 0 ? cr : std::min(cr, lf);
  }();
  if (fin >= 0) octets.truncate(fin);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString texte = utf8.decode(octets);
  return utf8.hasError() ? platform::cp1252::decode(octets) : texte;
}

// The fields of a header line, without surrounding blanks and quotes.
QStringList Champs(const QString& ligne) {
  QStringList c = ligne.split(u';');
  for (QString& f : c) {
    f = f.trimmed();
    if (f.startsWith(u'"')) f.remove(0, 1);
    if (f.endsWith(u'"')) f.chop(1);
  }
  return c;
}

// True when the line is the header of the table: its fields, case-blind. The titles of the first
// fields of the article and client tables come from the interface language, which may have been
// another when the file was written: there the same number of fields ending with the same fixed
// titles counts as the header.
bool EstEnTete(const QString& ligne, int Kind, const QString& EnTete) {
  const QStringList a = Champs(ligne), b = Champs(EnTete);
  if (a.size() != b.size()) return false;
  const qsizetype fixes = Kind == 1 || Kind == 2 ? 3 : a.size();
  for (qsizetype i = a.size() - std::min(fixes, a.size()); i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

// Remembers the file st as read (or chosen) as the table of Kind.
void Retiens(const struct stat& st, int Kind) {
  const std::lock_guard<std::mutex> garde(g_verrou);
  for (const Lu& l : g_lus)
    if (l.meme(st, Kind)) return;
  g_lus.push_back({st.st_dev, st.st_ino, st.st_ctim, Kind});
}

}  // namespace

void Retient(const QString& Path, int Kind) { Retient(platform::chemin_donnees::LieuDe(Path), Kind); }

void Retient(const platform::chemin_donnees::Lieu& Path, int Kind) {
  // With no data folder in use (none chosen yet, or it is gone), any file read counts.
  const QString& data = Module1::DataPath;
  if (!data.isEmpty() && platform::paths::dirExists(data) && !platform::chemin_donnees::EstDans(Path, data))
    return;
  struct stat st {};
  if (platform::statFile(Path, st)) Retiens(st, Kind);
}

void Choisit(const QString& Path, int Kind) {
  struct stat st {};
  if (platform::statFile(Path, st)) Retiens(st, Kind);
}

bool Remplacable(const QString& Path, int Kind, const QString& EnTete, QString* Pourquoi) {
  struct stat st {};
  if (!platform::statFile(Path, st) || !S_ISREG(st.st_mode) || st.st_size == 0) return true;
  {
    const std::lock_guard<std::mutex> garde(g_verrou);
    for (const Lu& l : g_lus)
      if (l.meme(st, Kind)) return true;
  }
  const int fd = platform::openRegularFile(Path);
  if (fd < 0) return true;  // the writer says why it cannot replace it
  struct stat ouvert {};
  const bool meme = ::fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode);
  const QString ligne = meme ? PremiereLigne(fd) : QString();
  ::close(fd);
  if (!meme || EstEnTete(ligne, Kind, EnTete)) return true;
  if (Pourquoi)
    *Pourquoi = QStringLiteral("Le fichier %1 ne contient pas cette table (sa première ligne n'en est "
                               "pas l'en-tête) : il n'est pas remplacé, pour ne pas perdre ce qu'il "
                               "contient.")
                    .arg(platform::paths::toNative(Path));
  return false;
}

}  // namespace modCSV::contenu
