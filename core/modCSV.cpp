// The ";" table files: loading into the in-memory tables, writing a table back whole under the
// header of its kind, export files, and opening a file in the spreadsheet program.
//
// Files are Windows-1252; lines end with CR LF on writing, and CR LF, LF or CR are accepted on
// reading. Two guards protect the files: a table whose last load failed for a reason other than
// a missing or empty file is never written back over it, and the journal rows that the year limit
// left out of memory are kept aside and written back ahead of the rows in memory.
#include "core/modCSV.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <optional>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace modCSV {

QString ExeTableur;
std::function<void(int value, int maximum)> Progression;
std::function<void(const QString& message)> MessageProgression;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Files whose last load failed although they hold something (unreadable): never overwritten.
QSet<QString> g_echecs;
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
std::optional<VersionFichier> Version(const QString& native) {
  struct stat st {};
  if (::stat(QFile::encodeName(native).constData(), &st) != 0) return std::nullopt;
  return VersionFichier{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}
struct JournalLu {
  QString cle;
  VersionFichier version;
  bool limite = false;
  int anneeMin = 0;
  QStringList table;       // as put into Module1::TabJournal
  int rows = 0;
  QStringList anciennes;   // as kept in g_journalAncien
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

// The lines of text: CR LF, LF and CR end a line; a line end at the very end adds no empty line.
QStringList Lignes(const QString& text) {
  QStringList lines;
  lines.reserve(text.size() / 64 + 1);
  const QChar* d = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = d[i].unicode();
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n') ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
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

void ProgressionChargement(const QString& nomFichier, int rows) {
  if (MessageProgression) {
    MessageProgression(QStringLiteral("Chargement de ") + nomFichier + QStringLiteral(" ... "));
  }
  if (Progression) Progression(rows < 100 ? rows * 20 : rows, 0);
  // Waiting interface events run now and then: often enough for the splash window to stay
  // alive, rarely enough not to slow the load of a large table.
  if (rows % 64 == 0) QCoreApplication::processEvents();
}

}  // namespace

bool LoadCSV(const QString& Path, int Kind, int LangIndex) {
  const Cible cible = CibleDuType(Kind);
  if (!cible.table) return false;
  const QString native = Natif(Path);
  const QString cle = Cle(native);
  if (!QFileInfo(native).isFile()) {
    // Nothing to protect any more: the file and the rows it held are gone.
    g_echecs.remove(cle);
    g_journalAncien.remove(cle);
    if (Kind == 4) g_journalLu.reset();
    return false;
  }
  const bool limite = Kind == 4 && Module1::bJournalLimite;
  const int anneeMin = platform::regional::today().year() - 1;
  const bool chargement = Module1::bChargement;
  // The journal's rows of the last read, when the file and the year limit are as they were then
  // (not during the start-up loads, which report their progress row by row).
  std::optional<VersionFichier> version;
  if (Kind == 4 && !chargement) {
    version = Version(native);
    if (version && g_journalLu && g_journalLu->cle == cle && g_journalLu->version == *version &&
        g_journalLu->limite == limite && g_journalLu->anneeMin == anneeMin) {
      *cible.table = g_journalLu->table;
      *cible.nombre = g_journalLu->rows;
      if (g_journalLu->anciennes.isEmpty())
        g_journalAncien.remove(cle);
      else
        g_journalAncien.insert(cle, g_journalLu->anciennes);
      g_echecs.remove(cle);
      return true;
    }
  }
  if (Kind == 4) g_journalLu.reset();
  QFile f(native);
  if (!f.open(QIODevice::ReadOnly)) {
    g_echecs.insert(cle);
    return false;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    g_echecs.insert(cle);
    return false;
  }
  f.close();
  if (bytes.isEmpty()) {
    // Not even a header line: the load fails, but there is nothing a save could lose.
    g_echecs.remove(cle);
    return false;
  }

  const QStringList lines = Lignes(platform::cp1252::decode(bytes));
  const QString header = lines.value(0);
  const QString nomFichier = QFileInfo(native).fileName();

  QStringList table;
  QStringList anciennes;
  table.reserve(lines.size() + 1);
  table.append(QString());
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    if (limite) {
      const auto annee = AnneeJournal(line);
      if (annee && *annee < anneeMin) {
        anciennes.append(line);
        continue;
      }
    }
    if (Kind == 10 && table.size() == 1) table.append(header);
    table.append(modFiles::DecodeCSV(line));
    if (chargement) ProgressionChargement(nomFichier, static_cast<int>(table.size() - 1));
  }
  if (chargement) {
    QCoreApplication::processEvents();
    if (Progression) Progression(1, 1);
    QCoreApplication::processEvents();
  }

  const int rows = static_cast<int>(table.size() - 1);
  if (rows == 0) table.clear();
  *cible.table = std::move(table);
  if (cible.nombre) *cible.nombre = rows;
  if (Kind == 4) {
    if (version)
      g_journalLu = JournalLu{cle, *version, limite, anneeMin, *cible.table, rows, anciennes};
    if (anciennes.isEmpty()) {
      g_journalAncien.remove(cle);
    } else {
      g_journalAncien.insert(cle, anciennes);
    }
  }
  g_echecs.remove(cle);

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

// A table with no element at all (not even its unused element 0) is not written.
bool TableAbsente(const QStringList& Table, const QString& native) {
  if (!Table.isEmpty()) return false;
  core::MsgBox(QStringLiteral("Aucune table à enregistrer : le fichier %1 n'est pas écrit.")
                   .arg(native),
               core::vbOKOnly, core::NomProgramme);
  return true;
}

bool SaveCSV(const QStringList& Table, const QString& Path, int Kind) {
  const QString native = Natif(Path);
  if (TableAbsente(Table, native)) return false;
  if (Kind < 1 || Kind > 9) {
    core::MsgBox(QStringLiteral("Type de table inconnu (%1) : le fichier %2 n'est pas enregistré.")
                     .arg(Kind)
                     .arg(native),
                 core::vbOKOnly, core::NomProgramme);
    return false;
  }
  const QString cle = Cle(native);
  if (g_echecs.contains(cle)) {
    core::MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être lu entièrement lors de son dernier "
                                "chargement : il n'est pas remplacé, pour ne pas perdre les "
                                "données qu'il contient.")
                     .arg(native),
                 core::vbOKOnly, core::NomProgramme);
    return false;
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

  QString text;
  text.reserve(Table.size() * 64);
  text += modFiles::CodeCSV(EnTete(Kind), false) + kCRLF;
  ligneEcrite();
  if (Kind == 4) {
    // Rows of earlier years that the year limit kept out of memory stay in the file, first.
    for (const QString& raw : g_journalAncien.value(cle)) {
      text += raw + kCRLF;
      ligneEcrite();
    }
  }
  for (qsizetype i = 1; i < Table.size(); ++i) {
    text += modFiles::CodeCSV(Table.at(i), false) + kCRLF;
    ligneEcrite();
  }

  QString erreur;
  if (!platform::writeFileAtomic(native, platform::cp1252::encode(text), &erreur)) {
    core::MsgBox(erreur, core::vbOKOnly, core::NomProgramme);
    return false;
  }
  return true;
}

bool EcritFichier(const QStringList& Table, const QString& Path) {
  const QString native = Natif(Path);
  if (TableAbsente(Table, native)) return false;
  QString text;
  text.reserve(Table.size() * 64);
  for (const QString& line : Table) text += line + kCRLF;
  QString erreur;
  if (!platform::writeFileAtomic(native, platform::cp1252::encode(text), &erreur)) {
    core::MsgBox(erreur, core::vbOKOnly, core::NomProgramme);
    return false;
  }
  return true;
}

namespace {

// The program that opens files like the probe file: a probe of that type is written into the
// Data folder, the desktop's default application for its type is asked for, and the probe is
// removed. The program found is the desktop's opener (xdg-open), which starts that application.
// Failures are not reported; the description of the last one goes to erreur.
QString ChercheProgramme(const QString& nomSonde, const QByteArray& contenu, QString& erreur) {
  const QString sonde = platform::paths::join(Module1::TablesPath, nomSonde);
  QFile f(sonde);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    f.write(contenu);
    f.close();
  } else {
    erreur = f.errorString();
  }
  const QString type = QMimeDatabase().mimeTypeForFile(sonde).name();
  QString application;
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (!xdgMime.isEmpty()) {
    QProcess p;
    p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (p.waitForFinished(5000)) {
      application = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    } else {
      erreur = p.errorString();
    }
  }
  QFile::remove(sonde);
  if (application.isEmpty()) return {};
  return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

}  // namespace

QString CheminTableur() {
  QString erreur;
  return ChercheProgramme(QStringLiteral("temp.xls"), QByteArrayLiteral("\"xls\"\r\n"), erreur);
}

void OuvreCSV(const QString& File) {
  const QString native = Natif(File);
  if (!QFileInfo(native).isFile()) {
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
    core::MsgBox(QStringLiteral("Aucune application n'est associée avec les fichiers CSV"),
                 core::vbExclamation, QStringLiteral("Erreur d'ouverture"));
    return;
  }
  // The file is one argument of the program, never part of a command line.
  QProcess p;
  p.setProgram(ExeTableur);
  p.setArguments({native});
  if (p.startDetached()) return;
  core::MsgBox(p.errorString(), core::vbExclamation, QStringLiteral("Ouverture CSV"));
}

}  // namespace modCSV
