// The ";" table files: loading into the in-memory tables, writing a table back whole under the
// header of its kind, export files, and opening a file in the spreadsheet program.
//
// Files are Windows-1252, or kept in the UTF-8 or UTF-16 form they were read in; lines end with
// CR LF on writing, and CR LF, LF or CR are accepted on reading. Two guards protect the files: a table whose last load failed for a reason other than
// a missing or empty file is never written back over it, and the journal rows that the year limit
// left out of memory are kept aside and written back ahead of the rows in memory.
#include "core/modCSV.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV_contenu.h"
#include "core/modCSV_ecriture.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/cp1252.h"
#include "platform/cp1252_noms.h"
#include "platform/cp1252_utf16.h"
#include "platform/lanceur.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/regional.h"
#include "platform/remise.h"

namespace modCSV {

namespace {

using platform::chemin_donnees::Lieu;
using platform::chemin_donnees::LieuDe;

const QString kCRLF = QStringLiteral("\r\n");

// Files whose last load failed although they hold something (unreadable): never overwritten.
QSet<QString> g_echecs;
// The form each file was last read in (Windows-1252 when not listed), which its save writes
// again: a table saved elsewhere in UTF-8 or UTF-16 stays so.
QHash<QString, platform::cp1252::TextForm> g_formes;
// Journal rows left out of memory by the year limit, by journal file, raw and in file order.
QHash<QString, QStringList> g_journalAncien;

// The journal is read again at every recomputation of an invoice: the rows of its last read are
// kept, with what identifies that version of the file (inode, size, times to the nanosecond: a
// rewrite, always made by renaming a new file over the old one, changes them) and the year limit
// they were read under, and serve while all of that is unchanged.
struct VersionFichier {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t taille = 0;
  timespec mtime{}, ctime{};
  bool operator==(const VersionFichier& o) const {
    return dev == o.dev && ino == o.ino && taille == o.taille &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};
std::optional<VersionFichier> Version(const Lieu& lieu) {
  struct stat st {};
  if (!platform::statFile(lieu, st)) return std::nullopt;
  return VersionFichier{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}
std::optional<VersionFichier> Version(const QString& native) { return Version(LieuDe(native)); }
// What this run last loaded or saved of each table file: the version of the file then, and a
// digest of its bytes when they were read (a save keeps the version alone). A save from the
// table editor asks before it replaces a file that another program changed meanwhile.
struct DerniereLecture {
  VersionFichier version;
  std::optional<size_t> empreinte;
};
QHash<QString, DerniereLecture> g_lectures;
void RetientLecture(const QString& cle, const std::optional<VersionFichier>& version,
                    std::optional<size_t> empreinte) {
  if (version)
    g_lectures.insert(cle, {*version, empreinte});
  else
    g_lectures.remove(cle);
}

// One line of a journal file as last read: where it stood in the bytes, and what it became (a
// row of the table, a raw row left out by the year limit, or the header line). Its text is the
// next row of the table or of the rows left out, in file order.
struct LigneLue {
  qsizetype debut = 0, suivante = 0;  // its first byte, and the first byte of the next line
  enum Sorte : unsigned char { EnTete, Rang, Ancienne } sorte = Rang;
};
// The rows of one number (field 2), as indexes into the table: asked at every recomputation of an
// invoice, kept with the read and carried over to the next read of a changed file.
struct RangsNumero {
  QString numero;
  std::vector<int> rangs;
};
struct JournalLu {
  QString cle;
  VersionFichier version;
  bool limite = false;
  int anneeMin = 0;
  QByteArray octets;             // the file as read
  std::vector<LigneLue> lignes;  // its lines in file order
  QStringList table;             // as put into Module1::TabJournal
  int rows = 0;
  QStringList anciennes;         // as kept in g_journalAncien
  std::optional<RangsNumero> index;
};
std::optional<JournalLu> g_journalLu;

// The file as it is found on disk (stored paths may hold "\" and another letter case).
QString Natif(const QString& path) { return platform::paths::resolve(path); }
// One key per file for the two guards above.
QString Cle(const QString& native) { return QFileInfo(native).absoluteFilePath(); }

struct Cible {
  QStringList* table = nullptr;
  int* nombre = nullptr;  // null for the reminders, which keep no count
};

Cible CibleDuType(int kind) {
  using namespace Module1;
  switch (kind) {
    case 1: return {&TabArticles, &NbArticles};
    case 2: return {&TabClients, &NbClients};
    case 3: return {&TabLangues, &NbLangues};
    case 4: return {&TabJournal, &NbJournal};
    case 5: return {&TabVendeurs, &NbVendeurs};
    case 6: return {&TabRappels, nullptr};
    case 7: return {&TabModesP, &NbModesP};
    case 8: return {&TabCivilites, &NbCivilites};
    case 9: return {&TabReferences, &NbReferences};
    case 10: return {&TabImport, &NbImport};
    default: return {};
  }
}

// The header line written on every save of kind (1 to 9).
QString EnTete(int kind) {
  auto titres = [](const QString& prefixe, int n) {
    QString h;
    for (int i = 1; i <= n; ++i) {
      h += QLatin1Char(';') + modFiles::TexteLangue(QStringLiteral("XlCol"),
                                                    prefixe + QString::number(i));
    }
    return h.mid(1);
  };
  switch (kind) {
    case 1: return titres(QStringLiteral("Art"), 5) + QStringLiteral(";AchatHT;Stock;Unité");
    case 2:
      return titres(QStringLiteral("Client"), 6) + QStringLiteral(";Email;Téléphone;Pays");
    case 3: return QStringLiteral("Français;English;Dutch;Deutsch;Español");
    case 4:
      return QStringLiteral(
          "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;"
          "Echeance;Prix achat;Commentaire\"");
    case 5: return QStringLiteral("Vendeurs");
    case 6: return QStringLiteral("Date;Client;Texte");
    case 7: return QStringLiteral("Modes");
    case 8: return QStringLiteral("Civilites");
    case 9: return QStringLiteral("IdClient;Ref1;Ref2;Ref3");
    default: return {};
  }
}

// The first c in d[from, to), or null.
inline const char* Cherche(const char* d, qsizetype from, qsizetype to, char c) {
  return static_cast<const char*>(std::memchr(d + from, c, static_cast<size_t>(to - from)));
}
inline const char16_t* Cherche(const char16_t* d, qsizetype from, qsizetype to, char c) {
  const qsizetype i = QStringView(d + from, to - from).indexOf(QLatin1Char(c));
  return i < 0 ? nullptr : d + from + i;
}

// Calls f(start, end) for each line of the bytes (or characters) [from, to): CR LF, LF and CR
// end a line; a line end at the very end adds no empty line.
template <class C, class F>
void ParLignes(const C* d, qsizetype from, qsizetype to, F&& f) {
  qsizetype s = from;
  while (s < to) {
    const C* lf = Cherche(d, s, to, '\n');
    const qsizetype e = lf ? lf - d : to;
    // A CR alone ends a line of its own; a CR just before the LF is part of the line end.
    qsizetype a = s;
    while (const C* cr = Cherche(d, a, e, '\r')) {
      const qsizetype c = cr - d;
      if (lf && c + 1 == e) break;
      f(a, c);
      a = c + 1;
    }
    if (a < e || lf) f(a, lf && e > a && d[e - 1] == '\r' ? e - 1 : e);
    s = e + 1;
  }
}

// The lines of a range of a table file's bytes, decoded at once into one block of text that the
// rows of the table share: each row is a counted view of its line in the block, so that a table
// is one allocation rather than one per row (fast wherever the system's pages are small), and
// the block is freed with the last row that uses it. A row changed later is copied out of the
// block first, as any shared text is.
class Bloc {
 public:
  Bloc(const char* d, qsizetype from, qsizetype to)
      : debut_(from), texte_(platform::cp1252::decode(d + from, to - from)) {
    donnees_ = reinterpret_cast<char16_t*>(texte_.data());
  }
  // The whole text of a file, already decoded.
  explicit Bloc(QString&& texte) : debut_(0), texte_(std::move(texte)) {
    donnees_ = reinterpret_cast<char16_t*>(texte_.data());
  }
  const char16_t* donnees() const { return donnees_; }
  qsizetype taille() const { return texte_.size(); }
  Bloc(const Bloc&) = delete;
  Bloc& operator=(const Bloc&) = delete;

  // The line of bytes [a, e) as a row of the block. A text is read up to its '\0': the line's
  // end in the block (a CR or LF, or the block's own end) becomes one.
  QString Ligne(qsizetype a, qsizetype e) {
    char16_t* p = donnees_ + (a - debut_);
    const qsizetype n = e - a;
    if (e - debut_ < texte_.size()) p[n] = u'\0';
    QString::DataPointer& bloc = texte_.data_ptr();
    bloc.d_ptr()->ref();
    return QString(QString::DataPointer(bloc.d_ptr(), p, n));
  }

 private:
  qsizetype debut_;
  QString texte_;
  char16_t* donnees_;
};

// A row of a table file as it goes into memory: decoded, with its encoded line breaks and
// ligatures restored.
QString Rangee(const char* d, qsizetype size, QString&& brute) {
  // The encoded forms hold a "§" (0xA7) or an "œ" (0x9C); most rows have neither.
  if (!std::memchr(d, 0xA7, static_cast<size_t>(size)) &&
      !std::memchr(d, 0x9C, static_cast<size_t>(size)))
    return std::move(brute);
  return modFiles::DecodeCSV(brute);
}
QString Rangee(QString&& brute) {
  if (!brute.contains(QChar(0x00A7)) && !brute.contains(QChar(0x0153))) return std::move(brute);
  return modFiles::DecodeCSV(brute);
}

// Year of a journal row (characters 7 to 10 of its date), when they read as a number.
std::optional<double> AnneeJournal(const QString& line) {
  if (line.size() >= 10) {
    const QChar* d = line.constData() + 6;
    if (d[0].isDigit() && d[1].isDigit() && d[2].isDigit() && d[3].isDigit() &&
        d[0].unicode() < 128 && d[1].unicode() < 128 && d[2].unicode() < 128 &&
        d[3].unicode() < 128) {
      return (d[0].unicode() - '0') * 1000 + (d[1].unicode() - '0') * 100 +
             (d[2].unicode() - '0') * 10 + (d[3].unicode() - '0');
    }
  }
  return platform::regional::toDouble(line.mid(6, 4));
}

// The interval between two passes of the waiting interface events during a start-up load: the
// screen's rate, so that the splash window repaints its bar at most once a frame.
constexpr qint64 kImageNs = 16'000'000;

// Lets the waiting interface events (the splash window's repaint among them) run, unless they ran
// less than a frame ago: the start-up loads, one table after the other, repaint the splash window
// at the screen's rate and no faster (each repaint also waits for the display to have drawn the
// previous one).
QElapsedTimer g_derniereImage;  // when they last ran
void EvenementsParImage() {
  if (g_derniereImage.isValid() && g_derniereImage.nsecsElapsed() < kImageNs) return;
  QCoreApplication::processEvents();
  g_derniereImage.start();
}

void ProgressionChargement(const QString& message, int rows) {
  if (MessageProgression) MessageProgression(message);
  if (Progression) Progression(rows < 100 ? rows * 20 : rows, 0);
  // The clock read every 64 rows: often enough for the window to stay alive, rarely enough to
  // cost the load nothing.
  if (rows % 64 == 0) EvenementsParImage();
}

// A journal row of a year before anneeMin, which the year limit keeps out of memory.
bool EstAncienne(const QString& line, int anneeMin) {
  const auto annee = AnneeJournal(line);
  return annee && *annee < anneeMin;
}

// The form the file was read in, and whether its text lost nothing on the way.
struct FormeLue {
  platform::cp1252::TextForm forme;
  // The form of the bytes LitFichier gives: the file's own, or Windows-1252 for the journal.
  platform::cp1252::TextForm octets;
  size_t empreinte = 0;  // a digest of the file's bytes as read
};

// The whole file in bytes, in one read, within the bound of its kind (kind 3: the document-text
// table), without ever waiting on a FIFO or reading a device. False when it cannot be read to its
// end; refus tells that it was refused for what it is (not a regular file, too big, a path that
// leads out of the data folder). lue gets the form it was read in.
bool LitFichier(const Lieu& lieu, int Kind, QByteArray& bytes, QString* why = nullptr,
                bool* refus = nullptr, FormeLue* lue = nullptr) {
  const auto sorte = Kind == 3 ? platform::FileKind::Language : platform::FileKind::Table;
  const bool ok = platform::readRegularFile(lieu, bytes, platform::maxSize(sorte), why);
  // A path that now leads out of the data folder, or whose links loop, is refused too.
  if (refus) *refus = !ok && (errno == EINVAL || errno == EFBIG || errno == EXDEV || errno == ELOOP);
  // A table saved in UTF-8 or UTF-16 elsewhere is read as the text it holds, every character
  // kept, and the save writes the form read. The journal's line-by-line reader works on
  // Windows-1252 bytes: a journal in another form is given to it so when the code page holds all
  // its characters; one holding others ("Łukasz" in UTF-8) is read as its text, like any table.
  FormeLue f;
  if (ok) {
    f.empreinte = qHashBits(bytes.constData(), static_cast<size_t>(bytes.size()));
    f.forme = platform::cp1252::detectFormWithUnmarkedUtf16(bytes);
    f.octets = f.forme;
    if (Kind == 4 && f.forme.encoding != platform::cp1252::Encoding::Cp1252) {
      const QString texte = platform::cp1252::decodeText(bytes, f.forme);
      if (platform::cp1252::canEncode(texte, {})) {
        bytes = platform::cp1252::encode(texte);
        f.octets = {};
      }
    }
  }
  if (lue) *lue = f;
  return ok;
}

// Keeps the form the file cle was read in for its next save.
void RetientForme(const QString& cle, const FormeLue& f) {
  if (f.forme == platform::cp1252::TextForm{})
    g_formes.remove(cle);
  else
    g_formes.insert(cle, f.forme);
}

// A table file's bytes as rows: its header line, the table (an empty element 0, then a row a
// line; kind 10 repeats the header as its first row), and the journal rows the year limit leaves
// out (limite). Nothing of the interface: it runs on any thread.
struct TableLue {
  QString header;
  QStringList table;
  QStringList anciennes;
  FormeLue forme;
};

TableLue DecoupeTable(const QByteArray& bytes, const FormeLue& forme, int Kind, bool limite,
                      int anneeMin) {
  TableLue t;
  t.forme = forme;
  bool premiere = true;
  t.table.reserve(bytes.size() / 48 + 2);
  t.table.append(QString());
  // The text of the whole file in one block that its rows share.
  Bloc bloc(forme.octets.encoding == platform::cp1252::Encoding::Cp1252
                ? platform::cp1252::decode(bytes)
                : platform::cp1252::decodeText(bytes, forme.octets));
  ParLignes(bloc.donnees(), 0, bloc.taille(), [&](qsizetype a, qsizetype e) {
    QString line = bloc.Ligne(a, e);
    if (premiere) {
      t.header = std::move(line);
      premiere = false;
      return;
    }
    if (limite && EstAncienne(line, anneeMin)) {
      t.anciennes.append(std::move(line));
      return;
    }
    if (Kind == 10 && t.table.size() == 1) t.table.append(t.header);
    t.table.append(Rangee(std::move(line)));
  });
  return t;
}

// A table file read ahead on a thread of its own (LitDAvance): its rows, and the version of the
// file they come from. Empty when the file could not be read whole, was empty or changed during
// the read.
struct LectureAvance {
  QString cle;
  int kind;
  std::future<std::optional<std::pair<VersionFichier, TableLue>>> lue;
};
std::vector<LectureAvance> g_avance;

std::optional<std::pair<VersionFichier, TableLue>> LitAvance(const Lieu& lieu, int Kind) {
  const auto avant = Version(lieu);
  QByteArray bytes;
  FormeLue forme;
  if (!avant || !LitFichier(lieu, Kind, bytes, nullptr, nullptr, &forme) || bytes.isEmpty() ||
      Version(lieu) != avant)
    return std::nullopt;
  return std::pair{*avant, DecoupeTable(bytes, forme, Kind, false, 0)};
}

// The rows read ahead of the file cle for Kind, when the file is still the version read then.
// Every read ahead of the file ends here: a later load reads the file again.
std::optional<TableLue> PrendAvance(const Lieu& lieu, const QString& cle, int Kind) {
  std::optional<std::pair<VersionFichier, TableLue>> lue;
  for (auto it = g_avance.begin(); it != g_avance.end();) {
    if (it->cle != cle) {
      ++it;
      continue;
    }
    if (it->kind == Kind) lue = it->lue.get();
    it = g_avance.erase(it);
  }
  if (!lue || Version(lieu) != lue->first) return std::nullopt;
  return std::move(lue->second);
}

// Length of the common start and of the common end (not overlapping it) of two byte strings.
std::pair<qsizetype, qsizetype> PartiesCommunes(QByteArrayView a, QByteArrayView b) {
  const qsizetype n = std::min(a.size(), b.size());
  constexpr qsizetype kBloc = 4096;
  qsizetype debut = 0;
  while (debut + kBloc <= n && std::memcmp(a.constData() + debut, b.constData() + debut, kBloc) == 0)
    debut += kBloc;
  while (debut < n && a[debut] == b[debut]) ++debut;
  qsizetype fin = 0;
  const char* pa = a.constData() + a.size();
  const char* pb = b.constData() + b.size();
  while (fin + kBloc <= n - debut && std::memcmp(pa - fin - kBloc, pb - fin - kBloc, kBloc) == 0)
    fin += kBloc;
  while (fin < n - debut && pa[-fin - 1] == pb[-fin - 1]) ++fin;
  return {debut, fin};
}

// Counts of the rows and of the left-out rows among lines [from, to).
std::pair<qsizetype, qsizetype> Sortes(const std::vector<LigneLue>& lignes, size_t from,
                                       size_t to) {
  qsizetype rangs = 0, anciennes = 0;
  for (size_t k = from; k < to; ++k) {
    rangs += lignes[k].sorte == LigneLue::Rang;
    anciennes += lignes[k].sorte == LigneLue::Ancienne;
  }
  return {rangs, anciennes};
}

// Replaces count elements of list from position at with those of nouveaux. Element k of nouveaux
// whose origine[k] is not negative stands for the element at that position of list (a row taken
// over from the former read): one that stays at its place is not touched at all.
void Remplace(QStringList& list, qsizetype at, qsizetype count, QStringList&& nouveaux,
              const std::vector<int>& origine) {
  const qsizetype commun = std::min(count, nouveaux.size());
  for (qsizetype k = 0; k < nouveaux.size(); ++k) {
    const int o = origine[static_cast<size_t>(k)];
    if (o >= 0 && (k >= commun || o != at + k)) nouveaux[k] = list.at(o);
  }
  for (qsizetype k = 0; k < commun; ++k)
    if (origine[static_cast<size_t>(k)] != at + k) list[at + k] = std::move(nouveaux[k]);
  if (count > commun) list.remove(at + commun, count - commun);
  for (qsizetype k = commun; k < nouveaux.size(); ++k) list.insert(at + k, std::move(nouveaux[k]));
}

// Where the end of the former read's bytes stands in the new bytes when rows were appended after
// it (its last line, line end included, found again at a line start in the last 64 KB, not
// before where it stood): the new bytes up to there are then compared with the former ones, the
// rest read as rows appended. Otherwise the end of the new bytes.
qsizetype FinAncienne(const JournalLu& avant, const QByteArray& octets) {
  const qsizetype n = octets.size();
  if (avant.lignes.size() < 2) return n;
  const LigneLue& derniere = avant.lignes.back();
  const qsizetype taille = derniere.suivante - derniere.debut;
  const char* vieux = avant.octets.constData() + derniere.debut;
  if (taille <= 0 || vieux[taille - 1] != '\n' || n <= avant.octets.size()) return n;
  const char* d = octets.constData();
  const qsizetype plusBas = std::max(derniere.debut, n - taille - 65536);
  for (qsizetype q = n - taille; q >= plusBas; --q) {
    if (d[q - 1] != '\n') continue;
    if (std::memcmp(d + q, vieux, static_cast<size_t>(taille)) == 0) return q + taille;
  }
  return n;
}

// Reads the journal bytes of lu into its lines and rows. With the previous read avant (taken
// over: its rows move into lu), the lines in the unchanged start and end of the file keep their
// rows as they were, and only the lines between are decoded again.
void LitJournal(JournalLu& lu, JournalLu* avant) {
  const char* d = lu.octets.constData();
  const qsizetype n = lu.octets.size();
  QStringList rangs, anciennes;  // of the lines between the common start and end, in order
  // For each of them, the place of the same row in avant's table or rows left out (then its
  // element above is a stand-in), or -1 for a row decoded.
  std::vector<int> origineRangs, origineAnciennes;
  // The rows among rangs (as row numbers of the new table, from the first of them) of the
  // number avant's rows were last asked for, when they were.
  const RangsNumero* indexAvant = avant && avant->index ? &*avant->index : nullptr;
  std::vector<int> indexMilieu;
  std::optional<Bloc> bloc;
  auto ajoute = [&](qsizetype a, qsizetype e, qsizetype suivante) {
    LigneLue l;
    l.debut = a;
    l.suivante = suivante;
    QString line = bloc ? bloc->Ligne(a, e) : platform::cp1252::decode(d + a, e - a);
    if (lu.lignes.empty()) {
      l.sorte = LigneLue::EnTete;
    } else if (lu.limite && EstAncienne(line, lu.anneeMin)) {
      l.sorte = LigneLue::Ancienne;
      anciennes.append(std::move(line));
      origineAnciennes.push_back(-1);
    } else {
      rangs.append(Rangee(d + a, e - a, std::move(line)));
      origineRangs.push_back(-1);
      if (indexAvant && Module1::ChampVue(2, rangs.last()) == indexAvant->numero)
        indexMilieu.push_back(static_cast<int>(rangs.size() - 1));
    }
    lu.lignes.push_back(l);
  };

  // The lines of avant between its common start and end, walked alongside the new lines there:
  // a new line whose bytes (line end included) are those of the old line at its place, of the
  // next one (an old line removed) or of the one before (a line added) takes over that line's
  // row as it is; the others are decoded. A file saved with rows changed here and there, or
  // with rows appended as well, is so read without decoding or searching its unchanged rows.
  struct Curseur {
    size_t j = 0;       // the old line at the new line's place
    int rang = 0;       // its row in avant->table, if it is a row
    int ancienne = 0;   // its place in avant->anciennes, if it is a left-out row
  } cur;
  size_t finAvant = 0;  // the first old line of the common end
  auto avance = [&](Curseur& c, int pas) {
    for (; pas > 0; --pas, ++c.j) {
      c.rang += avant->lignes[c.j].sorte == LigneLue::Rang;
      c.ancienne += avant->lignes[c.j].sorte == LigneLue::Ancienne;
    }
    for (; pas < 0; ++pas) {
      --c.j;
      c.rang -= avant->lignes[c.j].sorte == LigneLue::Rang;
      c.ancienne -= avant->lignes[c.j].sorte == LigneLue::Ancienne;
    }
  };
  auto reprend = [&](qsizetype a, qsizetype e, qsizetype suivante) {
    if (!lu.lignes.empty() && cur.j <= finAvant) {
      const char* vieux = avant->octets.constData();
      for (int ecart : {0, 1, -1}) {
        const qsizetype j = static_cast<qsizetype>(cur.j) + ecart;
        if (j < 0 || j >= static_cast<qsizetype>(finAvant)) continue;
        const LigneLue& o = avant->lignes[static_cast<size_t>(j)];
        if (o.sorte == LigneLue::EnTete || o.suivante - o.debut != suivante - a ||
            std::memcmp(vieux + o.debut, d + a, static_cast<size_t>(suivante - a)) != 0)
          continue;
        Curseur c = cur;
        avance(c, ecart);
        if (o.sorte == LigneLue::Ancienne) {
          anciennes.append(QString());
          origineAnciennes.push_back(c.ancienne);
        } else {
          rangs.append(QString());
          origineRangs.push_back(c.rang);
          if (indexAvant && std::binary_search(indexAvant->rangs.begin(), indexAvant->rangs.end(), c.rang))
            indexMilieu.push_back(static_cast<int>(rangs.size() - 1));
        }
        lu.lignes.push_back({a, suivante, o.sorte});
        avance(c, 1);
        cur = c;
        return;
      }
    }
    ajoute(a, e, suivante);
    if (cur.j < finAvant) avance(cur, 1);
  };
  // Lines of [from, to) given in order, each told where the next one starts.
  auto decode = [&](qsizetype from, qsizetype to) {
    if (from >= to) return;
    // A first read decodes the whole file at once into the block its rows share.
    if (!avant || avant->lignes.empty()) {
      bloc.emplace(d, from, to);
      rangs.reserve((to - from) / 48 + 2);
      lu.lignes.reserve(static_cast<size_t>((to - from) / 48 + 2));
    }
    qsizetype ea = -1, eb = -1;
    auto ligne = [&](qsizetype a, qsizetype e, qsizetype suivante) {
      if (bloc)
        ajoute(a, e, suivante);
      else
        reprend(a, e, suivante);
    };
    ParLignes(d, from, to, [&](qsizetype a, qsizetype e) {
      if (ea >= 0) ligne(ea, eb, a);
      ea = a;
      eb = e;
    });
    if (ea >= 0) ligne(ea, eb, to);
  };

  size_t k = 0;             // lines of avant taken over in the common start
  size_t premiereFin = 0;   // first line of avant taken over in the common end
  qsizetype reprise = 0;    // where decoding starts in the new bytes
  qsizetype finAncienne = n;  // where the old file's end stands in the new bytes; rows appended
                              // after it are the new bytes' tail
  if (avant && !avant->lignes.empty()) finAncienne = FinAncienne(*avant, lu.octets);
  qsizetype arret = finAncienne;  // and where decoding stops
  if (avant && !avant->lignes.empty()) {
    const auto [debut, fin] =
        PartiesCommunes(avant->octets, QByteArrayView(lu.octets.constData(), finAncienne));
    const qsizetype decalage = finAncienne - avant->octets.size();
    // Lines of the common start: the byte after each one lies in it too, so it ends alike.
    while (k < avant->lignes.size() && avant->lignes[k].suivante < debut) {
      reprise = avant->lignes[k].suivante;
      ++k;
    }
    // Lines of the common end: the line end before each one lies in it too, so it starts alike.
    const qsizetype debutFin = avant->octets.size() - fin;
    premiereFin = avant->lignes.size();
    while (premiereFin > k && avant->lignes[premiereFin - 1].debut > debutFin &&
           avant->lignes[premiereFin - 1].debut + decalage > reprise)
      --premiereFin;
    if (premiereFin < avant->lignes.size()) arret = avant->lignes[premiereFin].debut + decalage;
    lu.lignes.reserve(avant->lignes.size() + 16);
    lu.lignes.assign(avant->lignes.begin(), avant->lignes.begin() + static_cast<qsizetype>(k));
    finAvant = premiereFin;
    cur.j = k;
    const auto [rangsAvant, anciennesAvant] = Sortes(avant->lignes, 0, k);
    cur.rang = static_cast<int>(1 + rangsAvant);
    cur.ancienne = static_cast<int>(anciennesAvant);
  }
  decode(reprise, arret);

  if (!avant || avant->lignes.empty()) {
    lu.table = std::move(rangs);
    lu.table.prepend(QString());
    lu.anciennes = std::move(anciennes);
  } else {
    const qsizetype decalage = finAncienne - avant->octets.size();
    for (size_t j = premiereFin; j < avant->lignes.size(); ++j) {
      LigneLue l = avant->lignes[j];
      l.debut += decalage;
      l.suivante += decalage;
      lu.lignes.push_back(l);
    }
    // The rows of avant, with those of its changed lines replaced by the ones decoded.
    const auto [rangsDebut, anciennesDebut] = Sortes(avant->lignes, 0, k);
    const auto [rangsMilieu, anciennesMilieu] = Sortes(avant->lignes, k, premiereFin);
    const qsizetype nouveaux = rangs.size();
    lu.table = std::move(avant->table);
    if (lu.table.isEmpty()) lu.table.append(QString());
    lu.anciennes = std::move(avant->anciennes);
    Remplace(lu.table, 1 + rangsDebut, rangsMilieu, std::move(rangs), origineRangs);
    Remplace(lu.anciennes, anciennesDebut, anciennesMilieu, std::move(anciennes),
             origineAnciennes);
    // The rows of the number asked last: those before and after the change, moved by what it
    // added or removed, and those among the new rows.
    if (avant->index) {
      RangsNumero index{avant->index->numero, {}};
      const int premier = static_cast<int>(1 + rangsDebut);
      const int apres = static_cast<int>(premier + rangsMilieu);
      const int ecart = static_cast<int>(nouveaux - rangsMilieu);
      auto it = avant->index->rangs.begin();
      for (; it != avant->index->rangs.end() && *it < premier; ++it) index.rangs.push_back(*it);
      for (int r : indexMilieu) index.rangs.push_back(premier + r);
      for (; it != avant->index->rangs.end(); ++it)
        if (*it >= apres) index.rangs.push_back(*it + ecart);
      lu.index = std::move(index);
    }
    // The rows appended after the old end, each decoded.
    qsizetype ea = -1, eb = -1;
    auto ajouteFin = [&](qsizetype a, qsizetype e, qsizetype suivante) {
      LigneLue l{a, suivante, LigneLue::Rang};
      QString line = platform::cp1252::decode(d + a, e - a);
      if (lu.limite && EstAncienne(line, lu.anneeMin)) {
        l.sorte = LigneLue::Ancienne;
        lu.anciennes.append(std::move(line));
      } else {
        lu.table.append(Rangee(d + a, e - a, std::move(line)));
        if (lu.index && Module1::ChampVue(2, lu.table.last()) == lu.index->numero)
          lu.index->rangs.push_back(static_cast<int>(lu.table.size() - 1));
      }
      lu.lignes.push_back(l);
    };
    ParLignes(d, finAncienne, n, [&](qsizetype a, qsizetype e) {
      if (ea >= 0) ajouteFin(ea, eb, a);
      ea = a;
      eb = e;
    });
    if (ea >= 0) ajouteFin(ea, eb, n);
  }
  lu.rows = static_cast<int>(lu.table.size() - 1);
  if (lu.rows == 0) lu.table.clear();
}

// The journal of lu into its table, with the rows the year limit left out kept aside.
void MetEnPlaceJournal(const JournalLu& lu, const Cible& cible, const QString& cle) {
  *cible.table = lu.table;
  *cible.nombre = lu.rows;
  if (lu.anciennes.isEmpty())
    g_journalAncien.remove(cle);
  else
    g_journalAncien.insert(cle, lu.anciennes);
  g_echecs.remove(cle);
}

// What the module keeps between calls as at a fresh start of the process (platform/remise.h):
// the reads ahead are waited for and dropped, every file is forgotten.
void RemetEtat() {
  g_avance.clear();
  g_echecs.clear();
  g_formes.clear();
  g_journalAncien.clear();
  g_journalLu.reset();
  g_lectures.clear();
  g_derniereImage.invalidate();
  ExeTableur.clear();
  avancement = {};
}
const bool kRemiseEtat = platform::remise::Enregistre(platform::remise::Rang::Base, RemetEtat);

}  // namespace

bool LoadCSV(const QString& Path, int Kind, int LangIndex) {
  const Cible cible = CibleDuType(Kind);
  if (!cible.table) return false;
  const QString native = Natif(Path);
  const QString cle = Cle(native);
  // Its place judged once, then carried to every check and read below.
  const Lieu lieu = LieuDe(native);
  if (platform::paths::absent(lieu)) {
    // Nothing to protect any more: the file and the rows it held are gone.
    g_echecs.remove(cle);
    g_formes.remove(cle);
    g_lectures.remove(cle);
    PrendAvance(lieu, cle, Kind);
    g_journalAncien.remove(cle);
    if (Kind == 4) g_journalLu.reset();
    return false;
  }
  const bool limite = Kind == 4 && Module1::bJournalLimite;
  const int anneeMin = platform::regional::today().year() - 1;
  const bool chargement = Module1::bChargement;
  // The journal's rows of the last read serve while the file and the year limit are as they were
  // then; after a change of the file, its lines that did not change are taken over (not during
  // the start-up loads, which report their progress row by row).
  std::optional<VersionFichier> version;
  JournalLu* avant = nullptr;
  if (Kind == 4 && !chargement) {
    version = Version(lieu);
    if (version && g_journalLu && g_journalLu->cle == cle && g_journalLu->limite == limite &&
        g_journalLu->anneeMin == anneeMin) {
      avant = &*g_journalLu;
      if (avant->version == *version) {
        RetientLecture(cle, version, std::nullopt);
        MetEnPlaceJournal(*avant, cible, cle);
        contenu::Retient(lieu, Kind);
        return true;
      }
    }
  }
  if (!avant && Kind == 4) g_journalLu.reset();
  // The version of the file that is read (a read ahead is taken only while the file is still it).
  const std::optional<VersionFichier> versionLue = version ? version : Version(lieu);
  std::optional<TableLue> lue;
  if (Kind != 4) lue = PrendAvance(lieu, cle, Kind);
  QByteArray bytes;
  QString pourquoi;
  bool refus = false;
  FormeLue forme;
  if (!lue && !LitFichier(lieu, Kind, bytes, &pourquoi, &refus, &forme)) {
    if (Kind == 4) g_journalLu.reset();
    g_echecs.insert(cle);
    // A file this user may not read (another user's), a read error, a FIFO, a device, a folder
    // or a huge file under the table's name: said, and kept as it is (no save replaces it while
    // it has not been read).
    const QString nom = platform::NomVisible(native);
    core::MsgBox(refus ? QStringLiteral("Le fichier %1 ne peut pas être lu : %2.").arg(nom, pourquoi)
                       : QStringLiteral("Le fichier %1 ne peut pas être lu : %2. La table n'est pas "
                                        "chargée, et le fichier ne sera pas remplacé tant qu'il n'aura "
                                        "pas pu être lu.")
                             .arg(nom, pourquoi),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return false;
  }
  if (!lue && bytes.isEmpty()) {
    // Not even a header line: the load fails, but there is nothing a save could lose.
    if (Kind == 4) g_journalLu.reset();
    g_echecs.remove(cle);
    return false;
  }

  RetientForme(cle, lue ? lue->forme : forme);
  RetientLecture(cle, versionLue, lue ? lue->forme.empreinte : forme.empreinte);

  if (Kind == 4 && version && forme.octets.encoding != platform::cp1252::Encoding::Cp1252) {
    // A journal whose characters the code page lacks: read whole as its text, below.
    if (avant) g_journalAncien.remove(cle);
    g_journalLu.reset();
    avant = nullptr;
    version.reset();
  }
  if (Kind == 4 && version) {
    // The journal, kept line by line for the next read. The table in memory lets go of the rows
    // of the previous read, so that the new read changes them in place rather than copying all.
    if (avant && cible.table->isSharedWith(avant->table)) cible.table->clear();
    if (avant) g_journalAncien.remove(cle);
    JournalLu lu{cle, *version, limite, anneeMin, bytes, {}, {}, 0, {}, {}};
    LitJournal(lu, avant);
    g_journalLu = std::move(lu);
    MetEnPlaceJournal(*g_journalLu, cible, cle);
    contenu::Retient(lieu, Kind);
    return true;
  }

  if (!lue) lue = DecoupeTable(bytes, forme, Kind, limite, anneeMin);
  const QString& header = lue->header;
  QStringList& table = lue->table;
  const QStringList& anciennes = lue->anciennes;
  if (chargement) {
    // A report for each row, as the rows come in the table (kind 10: its first row is the
    // header).
    const QString message =
        QStringLiteral("Chargement de ") + QFileInfo(native).fileName() + QStringLiteral(" ... ");
    for (qsizetype n = Kind == 10 && table.size() > 1 ? 2 : 1; n < table.size(); ++n)
      ProgressionChargement(message, static_cast<int>(n));
    if (Progression) Progression(1, 1);
    EvenementsParImage();
  }

  const int rows = static_cast<int>(table.size() - 1);
  if (rows == 0) table.clear();
  *cible.table = std::move(table);
  if (cible.nombre) *cible.nombre = rows;
  if (Kind == 4) {
    if (anciennes.isEmpty()) {
      g_journalAncien.remove(cle);
    } else {
      g_journalAncien.insert(cle, anciennes);
    }
  }
  g_echecs.remove(cle);
  contenu::Retient(lieu, Kind);

  if (Kind == 3) {
    QStringList& langues = Module1::TabLangues;
    while (langues.size() < 27) langues.append(QString());
    const auto textes = modFiles::LangueColonne(langues, LangIndex);
    for (int i = 1; i <= 26; ++i) modFiles::TextesDoc[i] = textes[i];
    if (!modFiles::ListeLanguesVide || modFiles::ListeLanguesVide()) {
      modFiles::RempliComboLangue(header);
    }
  }
  return true;
}

void LitDAvance(const QList<std::pair<QString, int>>& Tables) {
  for (const auto& [chemin, kind] : Tables) {
    if (kind == 4 || chemin.isEmpty()) continue;
    const QString native = Natif(chemin);
    // Read on another thread: judged here, so that the read walks from this data folder's handle
    // even when the start has ended or moved to another folder by then.
    platform::chemin_donnees::GardeJugement(native);
    g_avance.push_back({Cle(native), kind, std::async(std::launch::async, LitAvance, LieuDe(native), kind)});
  }
}

void AttendLecturesDAvance() {
  for (const LectureAvance& l : g_avance) l.lue.wait();
}

std::vector<int> RangsJournal(const QString& Numero) {
  const QStringList& t = Module1::TabJournal;
  const int dernier = std::min(Module1::NbJournal, static_cast<int>(t.size()) - 1);
  // The table is still the last read of the file when it shares that read's rows.
  const bool lu = g_journalLu && t.isSharedWith(g_journalLu->table) && dernier == g_journalLu->rows;
  if (lu && g_journalLu->index && g_journalLu->index->numero == Numero)
    return g_journalLu->index->rangs;
  std::vector<int> rangs = Module1::RangsDuNumero(t, dernier, Numero);
  if (lu) g_journalLu->index = RangsNumero{Numero, rangs};
  return rangs;
}

// The characters of the table's rows that the file's form cannot hold, each once.
QString CaracteresPerdus(const QStringList& Table, const platform::cp1252::TextForm& forme) {
  QString perdus;
  for (qsizetype i = 1; i < Table.size(); ++i) platform::cp1252::addLost(Table.at(i), forme, perdus);
  return perdus;
}

// How the table's lines (its header, the journal's rows of earlier years, its rows), written in
// UTF-8 without the mark, show themselves as UTF-8 (platform::cp1252::preuveUtf8); douteux gets
// the characters that prove nothing.
static platform::cp1252::PreuveUtf8 PreuveDesLignes(const QStringList& Table, const QString& cle, int Kind, QString& douteux) {
  using platform::cp1252::PreuveUtf8;
  PreuveUtf8 preuve = platform::cp1252::preuveUtf8(modFiles::CodeCSV(EnTete(Kind), false), &douteux);
  const auto ajoute = [&](const QString& ligne) {
    preuve = std::max(preuve, platform::cp1252::preuveUtf8(ligne, &douteux));
    return preuve != PreuveUtf8::Faite;
  };
  if (Kind == 4)
    for (const QString& raw : g_journalAncien.value(cle))
      if (!ajoute(raw)) return preuve;
  for (qsizetype i = 1; i < Table.size(); ++i)
    if (!ajoute(modFiles::CodeCSV(Table.at(i), false))) return preuve;
  return preuve;
}

// Asks whether the file Path, in UTF-8 without its mark, may take it for the characters Douteux
// (platform::cp1252::avisMarqueUtf8); true on OK.
static bool AccepteMarque(const QString& Path, const QString& Douteux) {
  return core::MsgBox(QStringLiteral("Le fichier %1 est en UTF-8 : ").arg(Natif(Path)) +
                          platform::cp1252::avisMarqueUtf8(Douteux) + QStringLiteral(" Enregistrer ?"),
                      core::vbOKCancel | core::vbQuestion, core::NomProgramme) == core::vbOK;
}

// Appends the bytes of one line in the file's form, without the form's byte-order mark.
void AjouteEnForme(const QString& ligne, const platform::cp1252::TextForm& forme, QByteArray& out) {
  using platform::cp1252::Encoding;
  switch (forme.encoding) {
    case Encoding::Cp1252:
      // The controls no reader takes are left out, as in every form (encodeText).
      platform::cp1252::encodeAppend(platform::cp1252::sansControles(ligne), out);
      return;
    case Encoding::Utf8:
      // The mark only at the start of the file; the controls left out as in every form.
      out += platform::cp1252::encodeText(ligne, {Encoding::Utf8, 0});
      return;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
      out += platform::cp1252::encodeText(ligne, {forme.encoding, 0});
      return;
  }
}

// A table with no element at all (not even its unused element 0) is not written.
bool TableAbsente(const QStringList& Table, const QString& native) {
  if (!Table.isEmpty()) return false;
  core::MsgBox(QStringLiteral("Aucune table à enregistrer : le fichier %1 n'est pas écrit.")
                   .arg(native),
               core::vbOKOnly, core::NomProgramme);
  return true;
}

namespace {

// SaveCSV, the warnings of a table written put in Avertissements.
bool EcritTable(const QStringList& Table, const QString& Path, int Kind, QString* Raison,
                platform::Avertissements& Avertissements) {
  const QString native = Natif(Path);
  // A failure is told here, or handed to the caller who tells it in its own message.
  auto echec = [Raison](const QString& texte, int boutons = core::vbOKOnly) {
    if (Raison) *Raison = texte;
    else core::MsgBox(texte, boutons, core::NomProgramme);
    return false;
  };
  if (TableAbsente(Table, native)) return false;
  if (Kind < 1 || Kind > 9) {
    return echec(QStringLiteral("Type de table inconnu (%1) : le fichier %2 n'est pas enregistré.")
                     .arg(Kind)
                     .arg(native));
  }
  const QString cle = Cle(native);
  // Nothing left under the name: no rows of it to protect any more.
  if (g_echecs.contains(cle) && !platform::paths::exists(native)) {
    g_echecs.remove(cle);
    g_formes.remove(cle);
  }
  if (g_echecs.contains(cle)) {
    return echec(QStringLiteral("Le fichier %1 n'a pas pu être lu entièrement lors de son dernier "
                                "chargement : il n'est pas remplacé, pour ne pas perdre les "
                                "données qu'il contient.")
                     .arg(native));
  }
  // Only a file that holds this table, or was read as it, is replaced.
  if (QString pourquoi; !contenu::Remplacable(native, Kind, modFiles::CodeCSV(EnTete(Kind), false), &pourquoi)) {
    return echec(pourquoi, core::vbOKOnly | core::vbExclamation);
  }

  // The file is written in the form it was read in; a character that form cannot hold is
  // replaced only with the user's leave.
  platform::cp1252::TextForm forme = g_formes.value(cle);
  if (const QString perdus = CaracteresPerdus(Table, forme);
      !perdus.isEmpty() && !AccepteRemplacement(native, perdus)) {
    if (Raison) *Raison = QStringLiteral("le fichier %1 n'a pas été écrit, à votre demande").arg(native);
    return false;
  }
  // A file in UTF-8 without its mark whose rows would read back as Windows-1252 takes the mark,
  // on the user's OK.
  if (forme.utf8() && forme.skip == 0) {
    QString douteux;
    const platform::cp1252::TextForm garde = platform::cp1252::formeQuiGarde(forme, PreuveDesLignes(Table, cle, Kind, douteux));
    if (garde != forme && !AccepteMarque(native, douteux)) {
      if (Raison) *Raison = QStringLiteral("le fichier %1 n'a pas été écrit, à votre demande").arg(native);
      return false;
    }
    forme = garde;
  }

  const bool chargement = Module1::bChargement;
  int ecrites = 0;
  auto ligneEcrite = [&] {
    ++ecrites;
    if (chargement && MessageProgression) {
      MessageProgression(QStringLiteral("Enregistrement des données...") +
                         QString::number(ecrites));
    }
  };

  // The file's bytes are made row by row and written as they come, a block at a time, into the
  // temporary file that replaces the table once whole: a table of 100,000 rows is never held a
  // second time, as text or as bytes.
  platform::FichierTemporaire fichier(native);
  constexpr qsizetype kBloc = 256 * 1024;
  QByteArray bloc;
  bloc.reserve(kBloc + 4096);
  bool ecrit = fichier.valide();
  // The form's byte-order mark first, when the file had one.
  if (forme.skip > 0) bloc += platform::cp1252::encodeText(QString(), forme);
  auto ajoute = [&](const QString& ligne) {
    AjouteEnForme(ligne, forme, bloc);
    AjouteEnForme(kCRLF, forme, bloc);
    ligneEcrite();
    if (bloc.size() < kBloc || !ecrit) return;
    ecrit = fichier.Ecrit(bloc);
    bloc.resize(0);
  };
  ajoute(modFiles::CodeCSV(EnTete(Kind), false));
  if (Kind == 4) {
    // Rows of earlier years that the year limit kept out of memory stay in the file, first.
    for (const QString& raw : g_journalAncien.value(cle)) ajoute(raw);
  }
  for (qsizetype i = 1; i < Table.size() && ecrit; ++i) ajoute(modFiles::CodeCSV(Table.at(i), false));
  if (!(ecrit && fichier.Ecrit(bloc) && fichier.Remplace())) {
    return echec(fichier.erreur());
  }
  Avertissements.Ajoute(fichier.avertissements());
  RetientLecture(cle, Version(native), std::nullopt);
  // The form written is the file's from now on (its mark, when it took one).
  if (forme.skip > 0) g_formes.insert(cle, forme);
  return true;
}

}  // namespace

platform::ResultatEcriture EnregistreCSV(const QStringList& Table, const QString& Path, int Kind, QString* Raison) {
  platform::ResultatEcriture r;
  r.fait = EcritTable(Table, Path, Kind, Raison, r.avertissements);
  if (!r.fait && Raison) r.erreur = *Raison;
  return r;
}

bool SaveCSV(const QStringList& Table, const QString& Path, int Kind, QString* Raison) {
  const platform::ResultatEcriture r = EnregistreCSV(Table, Path, Kind, Raison);
  platform::Consigne(r.avertissements);
  return r.fait;
}

QString RefusRemplacement(const QString& Path, int Kind) {
  const QString native = Natif(Path);
  if (g_echecs.contains(Cle(native)) && platform::paths::exists(native))
    return QStringLiteral("Le fichier %1 n'a pas pu être lu entièrement lors de son dernier chargement.")
        .arg(native);
  if (QString pourquoi; !contenu::Remplacable(native, Kind, modFiles::CodeCSV(EnTete(Kind), false), &pourquoi))
    return pourquoi;
  return platform::RefusEcriture(native);
}

bool AccepteRemplacement(const QString& Path, const QString& Perdus) {
  return core::MsgBox(QStringLiteral("Ces caractères ne peuvent pas être enregistrés dans le "
                                     "fichier %1 : %2\r\n%3 Enregistrer quand même ?")
                          .arg(Natif(Path), platform::cp1252::nomsDesCaracteres(Perdus),
                               platform::cp1252::effetDeLaPerte(Perdus)),
                      core::vbOKCancel | core::vbExclamation, core::NomProgramme) == core::vbOK;
}

platform::cp1252::TextForm FormeTable(const QString& Path) {
  return g_formes.value(Cle(Natif(Path)));
}

bool ChangeSurDisque(const QString& Path) {
  const QString native = Natif(Path);
  const auto it = g_lectures.constFind(Cle(native));
  if (it == g_lectures.cend()) return false;
  const auto version = Version(native);
  if (version && *version == it->version) return false;
  // Another version of the file: changed, unless its bytes are those that were read (a file
  // touched, or written again as it was).
  QByteArray bytes;
  if (!version || !it->empreinte ||
      !platform::readRegularFile(native, bytes, platform::FileKind::Table, nullptr))
    return true;
  return qHashBits(bytes.constData(), static_cast<size_t>(bytes.size())) != *it->empreinte;
}

bool EcritFichier(const QStringList& Table, const QString& Path) {
  const QString native = Natif(Path);
  if (TableAbsente(Table, native)) return false;
  QString text;
  text.reserve(Table.size() * 64);
  for (const QString& line : Table) text += line + kCRLF;
  QString erreur;
  // An export is a file of the program's making, under the name it proposed: a link found there is
  // replaced by it, never followed to the file it names (a table, the settings, a document).
  if (!platform::writeFileAtomic(native, platform::cp1252::encode(text), &erreur, platform::NomFichier::Compose)) {
    core::MsgBox(erreur, core::vbOKOnly, core::NomProgramme);
    return false;
  }
  return true;
}

namespace {

// The program that opens files like the probe file: a probe of that type is written into the
// Data folder, its type is read and the probe is removed; the program found is the desktop's
// opener (xdg-open) when the desktop names an application for that type. Failures are not
// reported; the description of the last one goes to erreur.
QString ChercheProgramme(const QString& nomSonde, const QByteArray& contenu, QString& erreur) {
  const QString sonde = platform::paths::join(Module1::TablesPath, nomSonde);
  // Written as any file of the program (never through a FIFO or onto a device), and removed only
  // when it is ours.
  const bool ecrite = platform::writeFileAtomic(sonde, contenu, &erreur, platform::NomFichier::Compose);
  // The type is told from the name and the bytes written, never by opening the file again by
  // its name.
  const QString type = QMimeDatabase().mimeTypeForFileNameAndData(nomSonde, contenu).name();
  if (ecrite) platform::paths::removeFile(sonde);
  return lanceur::ProgrammeAssocie(QStringLiteral("xdg-open"), type);
}

}  // namespace

QString CheminTableur() {
  QString erreur;
  return ChercheProgramme(QStringLiteral("temp.xls"), QByteArrayLiteral("\"xls\"\r\n"), erreur);
}

void OuvreCSV(const QString& File) {
  const QString native = Natif(File);
  if (!platform::paths::fileExists(native)) {
    core::MsgBox(QStringLiteral("Le fichier '") + File + QStringLiteral("' n'a pas été trouvé"),
                 core::vbCritical, core::NomProgramme);
  }
  QString erreur;
  if (ExeTableur.isEmpty()) {
    ExeTableur = ChercheProgramme(QStringLiteral("tempcsv.csv"),
                                  QByteArrayLiteral("\"1;2;3;4\"\r\n"), erreur);
  }
  if (ExeTableur.isEmpty()) ExeTableur = CheminTableur();
  if (ExeTableur.isEmpty()) {
    core::MsgBox(QStringLiteral("Aucune application n'est associée aux fichiers CSV"),
                 core::vbExclamation, QStringLiteral("Erreur d'ouverture"));
    return;
  }
  // The file is one argument of the program, never part of a command line.
  if (lanceur::Lance(ExeTableur, {native}, &erreur)) return;
  core::MsgBox(erreur, core::vbExclamation, QStringLiteral("Ouverture CSV"));
}

}  // namespace modCSV
