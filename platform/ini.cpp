// The INI engine: parses a settings file into lines grouped by section, keeps every line it does
// not understand as it stands, and writes the whole file back atomically in Windows-1252, CR LF.
// The one-call forms keep the parsed documents of the files read last (see "Parsed files kept
// between calls" below).
#include "platform/ini.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/casefold.h"
#include "platform/cp1252.h"
#include "platform/chemin_donnees.h"
#include "platform/cp1252_noms.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/remise.h"
#include "platform/readfile.h"

namespace platform::ini {
namespace {


bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line; empty for comments and other lines.
QString keyOf(const QString& trimmed) {
  if (trimmed.startsWith(u';')) return {};
  const qsizetype eq = trimmed.indexOf(u'=');
  if (eq <= 0) return {};
  return trimBlanks(trimmed.left(eq));
}

// The value of a key line: blanks trimmed, one pair of surrounding quotes stripped.
QString valueOf(const QString& line) {
  QString v = trimBlanks(line.mid(line.indexOf(u'=') + 1));
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return v;
}

// Reads an existing file; false when it cannot be opened or read (errno says why). Only a regular
// file within the bound of its kind is read, without blocking: a FIFO under the file's name, or a
// file over the bound, reads as unreadable. existed is false for a missing file (not an error); an
// existing file that cannot be read gives false. A place below the data folder is read from the
// data folder's handle.
bool readExisting(const chemin_donnees::Lieu& lieu, QByteArray& bytes, bool& existed) {
  if (platform::readRegularFile(lieu, bytes, maxSize(iniKind(lieu.texte)), nullptr)) {
    existed = true;
    return true;
  }
  existed = errno != ENOENT && errno != ENOTDIR;
  return !existed;
}

}  // namespace

// Folded section name -> folded key name -> value of the first such key in file order.
struct IniDocument::Index {
  QHash<QString, QHash<QString, QString>> values;
};

bool IniDocument::load(const QString& path) {
  QByteArray bytes;
  bool existed = false;
  if (!readExisting(chemin_donnees::LieuDe(paths::resolve(path)), bytes, existed) || !existed) {
    parse({});
    return false;
  }
  parse(bytes);
  return true;
}

namespace {

// A line that stands for itself after a stray line break: a section's ("[…") or a key's (a name of
// letters, digits and "_" followed by "=", as every key a document has).
bool ligneDeCle(const QString& line) {
  const QString t = trimBlanks(line);
  if (t.startsWith(u'[')) return true;
  qsizetype i = 0;
  while (i < t.size() && (t[i].isLetterOrNumber() || t[i] == u'_')) ++i;
  if (i == 0) return false;
  while (i < t.size() && isBlank(t[i])) ++i;
  return i < t.size() && t[i] == u'=';
}

}  // namespace

void IniDocument::parse(const QByteArray& bytes, bool sautsDansLesValeurs) {
  preamble_.clear();
  sections_.clear();
  index_.reset();
  // The file is read in its own form (a byte-order mark never counts as part of the first line)
  // and written back in it, as the Windows functions keep a file's form.
  form_ = cp1252::detectForm(bytes);
  const QString text = cp1252::decodeText(bytes, form_);
  const qsizetype n = text.size();
  // The line end at end (CR LF, LF or CR), or "" at the end of the text.
  const auto finDe = [&](qsizetype end) {
    if (end >= n) return QString();
    return text.mid(end, text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n' ? 2 : 1);
  };
  // The line end of the file's lines: the first line's.
  QString finUsuelle;
  if (sautsDansLesValeurs) {
    qsizetype e = 0;
    while (e < n && text[e] != u'\r' && text[e] != u'\n') ++e;
    finUsuelle = finDe(e);
  }
  qsizetype start = 0;
  while (start < n) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    QString line = text.mid(start, end - start);
    if (sautsDansLesValeurs && !finUsuelle.isEmpty() && !sections_.empty()) {
      const QString debut = trimBlanks(line);
      if (!debut.startsWith(u'[') && !debut.startsWith(u';') && debut.indexOf(u'=') > 0) {
        // The key's value goes on past each break of another kind, unless a section follows.
        for (QString saut = finDe(end); !saut.isEmpty() && saut != finUsuelle; saut = finDe(end)) {
          qsizetype suite = end + saut.size();
          qsizetype finSuite = suite;
          while (finSuite < n && text[finSuite] != u'\r' && text[finSuite] != u'\n') ++finSuite;
          if (ligneDeCle(text.mid(suite, finSuite - suite))) break;
          line += QLatin1String(";&;") + text.mid(suite, finSuite - suite);
          end = finSuite;
        }
      }
    }
    // The line ends with CR LF, LF or CR, kept as it is for the line's write.
    start = end;
    if (start < n) start += (text[start] == u'\r' && start + 1 < n && text[start + 1] == u'\n') ? 2 : 1;
    const QString fin = text.mid(end, start - end);

    const QString trimmed = trimBlanks(line);
    if (trimmed.startsWith(u'[')) {
      const qsizetype close = trimmed.indexOf(u']');
      const QString name = trimBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
      sections_.push_back({name, line, {}, fin});
    } else {
      Line l{line, keyOf(trimmed), fin};
      (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(l));
    }
  }
}

QStringList IniDocument::sectionNamesOf(const QByteArray& bytes) {
  // The lines are split and read as parse() does; only a line whose first character after the
  // blanks is "[" is decoded.
  // The bytes are read in the form parse() reads them in (byte-order mark, or UTF-8 without it).
  const cp1252::TextForm forme = cp1252::detectForm(bytes);
  if (forme.utf16()) {
    // Two bytes a character: the file is parsed whole.
    IniDocument d;
    d.parse(bytes);
    return d.sectionNames();
  }
  const bool utf8 = forme.utf8();
  const char* p = bytes.constData();
  const qsizetype n = bytes.size();
  QStringList out;
  qsizetype start = forme.skip;
  while (start < n) {
    qsizetype end = start;
    while (end < n && p[end] != '\r' && p[end] != '\n') ++end;
    qsizetype first = start;
    while (first < end && (p[first] == ' ' || p[first] == '\t')) ++first;
    if (first < end && p[first] == '[') {
      const QString line = utf8 ? QString::fromUtf8(p + start, end - start) : cp1252::decode(p + start, end - start);
      const QString trimmed = trimBlanks(line);
      const qsizetype close = trimmed.indexOf(u']');
      out << trimBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
    }
    start = end;
    if (start < n) start += (p[start] == '\r' && start + 1 < n && p[start + 1] == '\n') ? 2 : 1;
  }
  return out;
}

QByteArray IniDocument::serialize() const {
  QString out;
  // Each line with its own end; a line read without one (the file's last) gets CR LF when a line
  // now follows it.
  bool ouverte = false;  // the last line written has no end
  auto ligne = [&](const QString& texte, const QString& fin) {
    if (ouverte) out += QLatin1String("\r\n");
    out += texte;
    out += fin;
    ouverte = fin.isEmpty();
  };
  for (const Line& l : preamble_) ligne(l.text, l.end);
  for (const Section& s : sections_) {
    ligne(s.header, s.end);
    for (const Line& l : s.lines) ligne(l.text, l.end);
  }
  // A file in UTF-8 without its mark whose text would read back as Windows-1252 takes the mark.
  return cp1252::encodeText(out, cp1252::formeQuiGarde(out, form_));
}

namespace {
void forget(const QString& path);
}  // namespace

bool IniDocument::save(const QString& path, QString* error, NomFichier nom) const {
  const ResultatEcriture r = enregistre(path, nom);
  if (!r.fait && error) *error = r.erreur;
  Consigne(r.avertissements);
  return r.fait;
}

ResultatEcriture IniDocument::enregistre(const QString& path, NomFichier nom) const {
  const QString target = paths::resolve(path);
  ResultatEcriture r = EcritAtomique(target, serialize(), nom);
  forget(target);
  return r;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  if (!index_) {
    auto index = std::make_shared<Index>();
    for (const Section& s : sections_) {
      // Of two sections of the same name the first is the section: the second is never read.
      const QString name = caseFolded(s.name);
      if (index->values.contains(name)) continue;
      QHash<QString, QString>& keys = index->values[name];
      for (const Line& l : s.lines) {
        if (l.key.isEmpty()) continue;
        const QString k = caseFolded(l.key);
        if (!keys.contains(k)) keys.insert(k, valueOf(l.text));
      }
    }
    index_ = std::move(index);
  }
  const auto s = index_->values.constFind(caseFolded(trimBlanks(section)));
  if (s == index_->values.cend()) return std::nullopt;
  const auto v = s->constFind(caseFolded(trimBlanks(key)));
  if (v == s->cend()) return std::nullopt;
  return *v;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& rawValue) {
  index_.reset();
  const QString sec = trimBlanks(section);
  const QString k = trimBlanks(key);
  // A line break would end the line in the file and let the rest of the value pose as other
  // lines: every break is stored as ";&;", the mark the program reads back as a line break.
  // So are the line and paragraph separators; a control no reader takes (a NUL, which would end
  // the file for the Windows functions) is left out.
  QString value = cp1252::sansControles(rawValue);
  if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0x2028)) ||
      value.contains(QChar(0x2029))) {
    value.replace(QLatin1String("\r\n"), QLatin1String(";&;"));
    value.replace(u'\r', QLatin1String(";&;"));
    value.replace(u'\n', QLatin1String(";&;"));
    value.replace(QChar(0x2028), QLatin1String(";&;"));
    value.replace(QChar(0x2029), QLatin1String(";&;"));
  }
  // Leading blanks of the value are dropped, as the Windows functions drop them.
  qsizetype lead = 0;
  while (lead < value.size() && isBlank(value[lead])) ++lead;
  value.remove(0, lead);
  addSection(sec);
  Section* target = findSection(sec);
  for (Line& l : target->lines) {
    if (!l.key.isEmpty() && sameName(l.key, k)) {
      // A value written as it already reads leaves its line as it stands (blanks, quotes), so
      // that writing what was read changes no byte of the file.
      const QString ligne = l.key + u'=' + value;
      if (valueOf(l.text) != valueOf(ligne)) l.text = ligne;
      return;
    }
  }
  // After the last key of the section; with no key, after its last non-blank line. Blank lines
  // that close the section stay after the new key.
  qsizetype at = -1;
  for (qsizetype i = 0; i < qsizetype(target->lines.size()); ++i)
    if (!target->lines[size_t(i)].key.isEmpty()) at = i;
  if (at < 0)
    for (qsizetype i = 0; i < qsizetype(target->lines.size()); ++i)
      if (!trimBlanks(target->lines[size_t(i)].text).isEmpty()) at = i;
  target->lines.insert(target->lines.begin() + (at + 1), Line{k + u'=' + value, k});
}

void IniDocument::addSection(const QString& section) {
  index_.reset();
  const QString sec = trimBlanks(section);
  if (!findSection(sec)) sections_.push_back({sec, u'[' + sec + u']', {}});
}

void IniDocument::removeKey(const QString& section, const QString& key) {
  index_.reset();
  const QString k = trimBlanks(key);
  if (Section* s = findSection(section))
    std::erase_if(s->lines, [&](const Line& l) { return !l.key.isEmpty() && sameName(l.key, k); });
}

void IniDocument::removeSection(const QString& section) {
  index_.reset();
  // The first section of the name goes, as with the Windows functions; a second one of the same
  // name becomes the section.
  const QString sec = trimBlanks(section);
  const auto first = std::find_if(sections_.begin(), sections_.end(),
                                  [&](const Section& s) { return sameName(s.name, sec); });
  if (first != sections_.end()) sections_.erase(first);
}

bool IniDocument::hasSection(const QString& section) const { return findSection(section); }

QStringList IniDocument::sectionNames() const {
  QStringList out;
  for (const Section& s : sections_) out << s.name;
  return out;
}

QStringList IniDocument::keyNames(const QString& section) const {
  QStringList out;
  if (const Section* s = findSection(section))
    for (const Line& l : s->lines)
      if (!l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive)) out << l.key;
  return out;
}

IniDocument::Section* IniDocument::findSection(const QString& name) {
  const QString n = trimBlanks(name);
  for (Section& s : sections_)
    if (sameName(s.name, n)) return &s;
  return nullptr;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
  return const_cast<IniDocument*>(this)->findSection(name);
}

// ---- Parsed files kept between calls ------------------------------------------------------------
//
// The program reads its settings one key at a time, hundreds of keys in a row. The one-call forms
// keep the parsed document of the last few files and use it again while the file is unchanged:
// each call makes one stat() and compares the file's stamp (device, inode, size, modification and
// change times to the nanosecond) with the stamp taken when the document was read. Every write
// through this engine forgets the file; a write by another program changes the stamp (a rewrite
// in place the times, a replacement the inode).
//
// A file system keeps its times with some granularity (a clock tick of at most 10 ms on Linux file
// systems, whole seconds on some, two seconds on FAT), so a change made within the same tick as
// the stamp could leave the stamp as it was. While the file's last change is not older than the
// settle time, the stamp alone is not trusted: the bytes are read again and compared with those
// behind the document (no parse when they are equal). The settle time is 100 ms when the time of
// the last change has a fraction of a second (the file system keeps fine times), 3 s otherwise.

namespace {

constexpr long long kSettleFine = 100'000'000LL;      // nanoseconds
constexpr long long kSettleCoarse = 3'000'000'000LL;  // above FAT's 2 s
std::atomic<long long> settleOverride{-1};            // set by tests; -1: by the file's times
constexpr size_t kKeptFiles = 8;

struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

bool operator==(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
bool operator==(const Stamp& a, const Stamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified == b.modified && a.changed == b.changed;
}

// The stamp of the file a path leads to when it is a regular file (links followed), its place
// judged where it entered: below the data folder walked from its handle, as the file itself is
// read, so that the stamp is that file's.
std::optional<Stamp> stampOf(const chemin_donnees::Lieu& lieu) {
  struct stat st {};
  if (!statFile(lieu, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

long long nanoseconds(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

// True when a later change of the file must give it another stamp: its last change (content or
// metadata) lies further back than any time granularity, as seen at `now`, before the stamp.
bool settled(const Stamp& stamp, const timespec& now) {
  const long long last = std::max(nanoseconds(stamp.modified), nanoseconds(stamp.changed));
  long long settle = settleOverride.load();
  if (settle < 0) settle = last % 1'000'000'000LL != 0 ? kSettleFine : kSettleCoarse;
  return nanoseconds(now) - last > settle;
}

struct KeptFile {
  QString path;  // as resolved
  Stamp stamp;
  bool trusted = false;  // the stamp alone vouches for bytes
  QByteArray bytes;
  IniDocument doc;
  bool parsed = false;  // doc holds bytes parsed (a reader of section names alone needs no parse)
  quint64 lastUse = 0;
};

struct Kept {
  std::mutex mutex;
  std::vector<KeptFile> files;
  quint64 uses = 0;
  // The names asked for last, with their places: callers ask for the same few names again and
  // again. The place a name leads to below the data folder is judged once, when the name enters,
  // and carried to each stamp and read of it while the judgements stand (chemin_donnees::Actuel).
  struct Name {
    QString asked;
    chemin_donnees::Lieu lieu;
  };
  std::array<Name, 4> names;
  size_t nextName = 0;

  // (An unused entry stands for the empty name, whose place is the empty text.)
  const Name& name(const QString& file) {
    Name* trouve = nullptr;
    for (Name& n : names)
      if (n.asked == file) trouve = &n;
    if (!trouve) {
      trouve = &names[nextName++ % names.size()];
      trouve->asked = file;
      trouve->lieu = {};
    }
    if (!file.isEmpty() && (trouve->lieu.texte.isEmpty() || !chemin_donnees::Actuel(trouve->lieu)))
      trouve->lieu = chemin_donnees::LieuDe(paths::toNative(file));
    return *trouve;
  }
};

Kept& kept() {
  static Kept k;
  return k;
}

// No file kept and the settle time judged from the files' times, as at a fresh start of the
// process (platform/remise.h).
const bool kRemiseKept = remise::Enregistre(remise::Rang::Base, [] {
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  k.files.clear();
  k.names = {};
  k.nextName = 0;
  settleOverride = -1;
});

void forget(const QString& path) {
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  std::erase_if(k.files, [&](const KeptFile& f) { return f.path == path; });
}

// What a reader finds at a path.
enum class Found { Missing, Unreadable, Document };

// Runs use(found, bytes, doc) on the current content of file, under the lock: with the kept
// document while the file is unchanged, else with the file read and parsed again (and kept).
// Missing: no such file; Unreadable: it exists but cannot be read. The path is resolved as
// paths::resolve() does, its stamp taken as the file is read (below the data folder, from its
// handle). Without needDoc the bytes are not parsed: doc is then null unless the kept document
// was parsed already.
template <typename Use>
auto withFileRead(const QString& file, bool needDoc, Use use) {
  static const QByteArray noBytes;
  static const IniDocument noDocument;
  Kept& k = kept();
  std::lock_guard lock(k.mutex);
  // The place the stamp is taken from, which the read reaches too: the name's, unless the name as
  // written stands for no file and the lookup finds another.
  chemin_donnees::Lieu lieu = k.name(file).lieu;
  QString path = lieu.texte;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::optional<Stamp> stamp = path.isEmpty() ? std::nullopt : stampOf(lieu);
  if (!stamp) {
    path = paths::resolve(file);
    lieu = chemin_donnees::LieuDe(path);
    stamp = stampOf(lieu);
  }

  const auto at = std::find_if(k.files.begin(), k.files.end(),
                               [&](const KeptFile& f) { return f.path == path; });
  if (!stamp) {
    // Not a regular file: read it as it stands (a missing file is no error).
    if (at != k.files.end()) k.files.erase(at);
    QByteArray bytes;
    bool existed = false;
    if (!readExisting(lieu, bytes, existed)) return use(Found::Unreadable, noBytes, &noDocument);
    if (!existed) return use(Found::Missing, noBytes, &noDocument);
    if (!needDoc) return use(Found::Document, bytes, static_cast<const IniDocument*>(nullptr));
    IniDocument doc;
    doc.parse(bytes);
    return use(Found::Document, bytes, &doc);
  }

  KeptFile* entry = at != k.files.end() ? &*at : nullptr;
  if (!entry || !(entry->stamp == *stamp) || !entry->trusted) {
    QByteArray bytes;
    bool existed = false;
    if (!readExisting(lieu, bytes, existed) || !existed) {  // missing: gone since the stat()
      if (entry) k.files.erase(at);
      return use(existed ? Found::Unreadable : Found::Missing, noBytes, &noDocument);
    }
    const bool fresh = !entry;
    if (fresh) {
      if (k.files.size() >= kKeptFiles)
        k.files.erase(std::min_element(k.files.begin(), k.files.end(), [](auto& a, auto& b) {
          return a.lastUse < b.lastUse;
        }));
      entry = &k.files.emplace_back();
      entry->path = path;
    }
    if (fresh || entry->bytes != bytes) {
      entry->doc = IniDocument();
      entry->parsed = false;
      entry->bytes = bytes;
    }
    entry->stamp = *stamp;
    entry->trusted = settled(*stamp, now);
  }
  entry->lastUse = ++k.uses;
  if (needDoc && !entry->parsed) {
    entry->doc.parse(entry->bytes);
    entry->parsed = true;
  }
  return use(Found::Document, entry->bytes, entry->parsed ? &entry->doc : nullptr);
}

template <typename Use>
auto withFile(const QString& file, Use use) {
  return withFileRead(file, true, [&](Found f, const QByteArray& bytes, const IniDocument* doc) {
    return use(f, bytes, *doc);
  });
}

// Loads file, lets change edit the document, and writes it back when its bytes changed.
// A file that exists but cannot be read is never written over.
template <typename Change>
ResultatEcriture reecrit(const QString& file, bool createMissing, Change change) {
  ResultatEcriture r;
  const QString path = paths::resolve(file);
  std::optional<IniDocument> doc;
  QByteArray before;
  const Found found = withFile(file, [&](Found f, const QByteArray& bytes, const IniDocument& d) {
    if (f == Found::Document) {
      doc = d;
      before = bytes;
    }
    return f;
  });
  if (found == Found::Unreadable) {
    r.erreur = QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(NomVisible(paths::toNative(path)));
    return r;
  }
  r.fait = true;
  if (found == Found::Missing && !createMissing) return r;
  if (!doc) doc.emplace();
  change(*doc);
  const QByteArray after = doc->serialize();
  if (found == Found::Document && after == before) return r;
  r = EcritAtomique(path, after);
  forget(path);
  return r;
}

// reecrit, its warnings handed to the enclosing collector.
template <typename Change>
bool rewrite(const QString& file, bool createMissing, Change change, QString* error = nullptr) {
  const ResultatEcriture r = reecrit(file, createMissing, change);
  if (!r.fait && error) *error = r.erreur;
  Consigne(r.avertissements);
  return r.fait;
}

}  // namespace

void setSettleTime(int milliseconds) {
  settleOverride = milliseconds < 0 ? -1 : milliseconds * 1'000'000LL;
}

// ---- One-call forms -----------------------------------------------------------------------------

std::optional<QString> readValue(const QString& file, const QString& section, const QString& key) {
  return withFile(file, [&](Found, const QByteArray&, const IniDocument& doc) {
    return doc.value(section, key);
  });
}

bool writeValue(const QString& file, const QString& section, const QString& key,
                const QString& value, QString* error) {
  return rewrite(file, true, [&](IniDocument& d) { d.setValue(section, key, value); }, error);
}

ResultatEcriture ecritValeur(const QString& file, const QString& section, const QString& key, const QString& value) {
  return reecrit(file, true, [&](IniDocument& d) { d.setValue(section, key, value); });
}

ResultatEcriture ecritValeurs(const QString& file, const std::vector<Entree>& entries) {
  return reecrit(file, true, [&](IniDocument& d) {
    for (const Entree& e : entries) d.setValue(e.section, e.key, e.value);
  });
}

bool writeValues(const QString& file, const std::vector<Entree>& entries, QString* error) {
  return rewrite(
      file, true,
      [&](IniDocument& d) {
        for (const Entree& e : entries) d.setValue(e.section, e.key, e.value);
      },
      error);
}

bool modify(const QString& file, bool createMissing, const std::function<void(IniDocument&)>& change,
            QString* error) {
  return rewrite(file, createMissing, change, error);
}

bool removeSection(const QString& file, const QString& section) {
  return rewrite(file, false, [&](IniDocument& d) { d.removeSection(section); });
}

bool removeKey(const QString& file, const QString& section, const QString& key) {
  return rewrite(file, false, [&](IniDocument& d) { d.removeKey(section, key); });
}

QStringList sectionNames(const QString& file) {
  // A file read for its section names alone is not parsed: a Docs.ini of 10,000 layouts lists
  // them as the main window opens without parsing its 250,000 lines.
  return withFileRead(file, false, [](Found, const QByteArray& bytes, const IniDocument* doc) {
    return doc ? doc->sectionNames() : IniDocument::sectionNamesOf(bytes);
  });
}

QStringList keyNames(const QString& file, const QString& section) {
  return withFile(file, [&](Found, const QByteArray&, const IniDocument& doc) {
    return doc.keyNames(section);
  });
}

}  // namespace platform::ini
