// Reading of old ".xls" workbooks through FreeXL: the first worksheet is read whole into memory
// when the workbook is opened, and the file is released at once. FreeXL runs in a child process
// (the program started with ArgumentConversion) under a time limit; its answer comes back as a
// small binary message on the child's standard output. The workbooks found unreadable are kept in
// a small text file, one line each: size, modification time in nanoseconds, path and the reason,
// separated by tabs.
#include "core/modXL.h"

#include <freexl.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/readfile.h"
#include "platform/remise.h"

namespace modXL {

namespace {

std::unique_ptr<Feuille> g_feuille;
QString g_erreur;

// No worksheet open, no failure, the reading child as by default, as at a fresh start of the
// process (platform/remise.h).
void RemetEtat() {
  XlFeuille = nullptr;
  g_feuille.reset();
  g_erreur.clear();
  conversion = {};
}
const bool kRemiseEtat = platform::remise::Enregistre(platform::remise::Rang::Base, RemetEtat);

quint64 cle(int Row, int Col) { return (quint64(quint32(Row)) << 32) | quint32(Col); }

// French words for FreeXL's failures.
QString texteErreurFreeXL(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND:
      return QStringLiteral("fichier introuvable ou illisible");
    case FREEXL_INSUFFICIENT_MEMORY:
      return QStringLiteral("mémoire insuffisante");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
      return QStringLiteral("ce n'est pas un classeur Excel");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      return QStringLiteral("le fichier ne contient pas de classeur");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
      return QStringLiteral("jeu de caractères non pris en charge");
    default:
      return QStringLiteral("classeur endommagé ou d'un format non pris en charge (code %1)")
          .arg(code);
  }
}

QString echec(const QString& Path, const QString& raison) {
  return QStringLiteral("Le classeur %1 ne peut pas être lu : %2.")
      .arg(platform::NomVisible(QDir::toNativeSeparators(Path)), raison);
}

// FreeXL's texts for dates and times are ISO forms.
QVariant valeurCellule(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT:
      return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
      return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE: {
      const QDate d = QDate::fromString(QString::fromUtf8(v.value.text_value), Qt::ISODate);
      return d.isValid() ? QVariant(d) : QVariant(QString::fromUtf8(v.value.text_value));
    }
    case FREEXL_CELL_DATETIME: {
      const QDateTime dt = QDateTime::fromString(QString::fromUtf8(v.value.text_value),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      return dt.isValid() ? QVariant(dt) : QVariant(QString::fromUtf8(v.value.text_value));
    }
    case FREEXL_CELL_TIME: {
      const QTime t = QTime::fromString(QString::fromUtf8(v.value.text_value),
                                        QStringLiteral("HH:mm:ss"));
      return t.isValid() ? QVariant(t) : QVariant(QString::fromUtf8(v.value.text_value));
    }
    default:
      return {};
  }
}

}  // namespace

// Reads the first worksheet of the workbook into Sheet; "" on success, else why it failed.
QString LitClasseur(const QString& Path, Feuille& Sheet) {
  const void* handle = nullptr;
  const QByteArray chemin = QFile::encodeName(Path);
  int rc = freexl_open(chemin.constData(), &handle);
  struct Fermeture {
    const void*& h;
    ~Fermeture() {
      if (h) freexl_close(h);
    }
  } fermeture{handle};
  if (rc != FREEXL_OK) return texteErreurFreeXL(rc);

  unsigned int info = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
      info == FREEXL_BIFF_OBFUSCATED)
    return QStringLiteral("le classeur est protégé par un mot de passe");
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
    return QStringLiteral("le classeur ne contient aucune feuille");
  if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
    return QStringLiteral("la première feuille ne peut pas être lue");

  unsigned int lignes = 0;
  unsigned short colonnes = 0;
  rc = freexl_worksheet_dimensions(handle, &lignes, &colonnes);
  if (rc != FREEXL_OK) return texteErreurFreeXL(rc);
  for (unsigned int r = 0; r < lignes; ++r) {
    for (unsigned short c = 0; c < colonnes; ++c) {
      FreeXL_CellValue v;
      rc = freexl_get_cell_value(handle, r, c, &v);
      if (rc != FREEXL_OK) return texteErreurFreeXL(rc);
      const QVariant valeur = valeurCellule(v);
      if (valeur.isValid()) Sheet.setCell(int(r) + 1, int(c) + 1, valeur);
    }
  }
  return {};
}

namespace {

// ---- The child's answer ------------------------------------------------------------------------
//
// "BRXL", version, the reason of a failure ("" on success), the number of cells, then each cell:
// row, column, a type tag and its value. Written by our own child, but read as untrusted bytes.

constexpr quint32 kMagie = 0x4252584C;
constexpr qint32 kVersion = 1;
constexpr qint32 kMaxLigneColonne = 1 << 20;       // beyond any worksheet's rows and columns
constexpr qsizetype kMaxReponse = 512 * 1024 * 1024;  // bytes read from the child at most
enum Type : quint8 { Nombre = 1, Texte = 2, Date = 3, DateHeure = 4, Heure = 5 };

}  // namespace

QByteArray EncodeReponse(const QString& Raison, const Feuille& Sheet) {
  QByteArray out;
  QDataStream ds(&out, QIODevice::WriteOnly);
  ds.setVersion(QDataStream::Qt_6_0);
  ds << kMagie << kVersion << Raison << quint32(Sheet.cellules().size());
  for (auto it = Sheet.cellules().cbegin(); it != Sheet.cellules().cend(); ++it) {
    ds << qint32(it.key() >> 32) << qint32(it.key() & 0xFFFFFFFF);
    const QVariant& v = it.value();
    switch (v.typeId()) {
      case QMetaType::Double:
        ds << quint8(Nombre) << v.toDouble();
        break;
      case QMetaType::QDate:
        ds << quint8(Date) << qint64(v.toDate().toJulianDay());
        break;
      case QMetaType::QDateTime:
        ds << quint8(DateHeure) << qint64(v.toDateTime().date().toJulianDay())
           << qint32(v.toDateTime().time().msecsSinceStartOfDay());
        break;
      case QMetaType::QTime:
        ds << quint8(Heure) << qint32(v.toTime().msecsSinceStartOfDay());
        break;
      default:
        ds << quint8(Texte) << v.toString();
        break;
    }
  }
  return out;
}

bool DecodeReponse(const QByteArray& Bytes, QString& Raison, Feuille& Sheet) {
  Sheet = Feuille();
  Raison.clear();
  QDataStream ds(Bytes);
  ds.setVersion(QDataStream::Qt_6_0);
  quint32 magie = 0, nombre = 0;
  qint32 version = 0;
  ds >> magie >> version;
  if (ds.status() != QDataStream::Ok || magie != kMagie || version != kVersion) return false;
  ds >> Raison >> nombre;
  // Each cell takes at least 13 bytes: a count beyond what the bytes can hold is a lie.
  if (ds.status() != QDataStream::Ok || qint64(nombre) * 13 > Bytes.size()) return false;
  const auto valideHeure = [](qint32 ms) { return ms >= 0 && ms < 86'400'000; };
  for (quint32 i = 0; i < nombre; ++i) {
    qint32 row = 0, col = 0;
    quint8 type = 0;
    ds >> row >> col >> type;
    if (row < 1 || col < 1 || row > kMaxLigneColonne || col > kMaxLigneColonne) return false;
    QVariant v;
    switch (type) {
      case Nombre: {
        double d = 0;
        ds >> d;
        v = d;
        break;
      }
      case Texte: {
        QString t;
        ds >> t;
        v = t;
        break;
      }
      case Date: {
        qint64 jour = 0;
        ds >> jour;
        const QDate d = QDate::fromJulianDay(jour);
        if (!d.isValid()) return false;
        v = d;
        break;
      }
      case DateHeure: {
        qint64 jour = 0;
        qint32 ms = 0;
        ds >> jour >> ms;
        const QDate d = QDate::fromJulianDay(jour);
        if (!d.isValid() || !valideHeure(ms)) return false;
        v = QDateTime(d, QTime::fromMSecsSinceStartOfDay(ms));
        break;
      }
      case Heure: {
        qint32 ms = 0;
        ds >> ms;
        if (!valideHeure(ms)) return false;
        v = QTime::fromMSecsSinceStartOfDay(ms);
        break;
      }
      default:
        return false;
    }
    if (ds.status() != QDataStream::Ok) return false;
    Sheet.setCell(row, col, v);
  }
  if (!ds.atEnd() || (!Raison.isEmpty() && nombre != 0)) return false;
  return true;
}

int ConvertitEnEnfant(const QString& Path) {
  // A damaged workbook must not take the machine's memory: the child gets 2 GiB of address space.
  const rlimit limite{rlim_t(2) << 30, rlim_t(2) << 30};
  ::setrlimit(RLIMIT_AS, &limite);
  Feuille feuille;
  QString raison = LitClasseur(Path, feuille);
  if (!raison.isEmpty()) feuille = Feuille();
  const QByteArray reponse = EncodeReponse(raison, feuille);
  if (std::fwrite(reponse.constData(), 1, size_t(reponse.size()), stdout) != size_t(reponse.size()) ||
      std::fflush(stdout) != 0)
    return 2;
  return 0;
}

namespace {

QString programmeConversion() {
  if (!ProgrammeConversion.isEmpty()) return ProgrammeConversion;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/brix");
}

// Run in the child between its creation and the start of the reader: only system calls here.
// The child gets SIGKILL when the program ends, however it ends (and ends at once when the
// program ended before this line), may take CpuS seconds of processor time (SIGXCPU, then
// SIGKILL a second later) and leaves no core file.
void LimiteEnfant(pid_t Parent, int CpuS) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != Parent) ::_exit(127);
  const rlimit cpu{rlim_t(CpuS), rlim_t(CpuS) + 1};
  ::setrlimit(RLIMIT_CPU, &cpu);
  const rlimit core{0, 0};
  ::setrlimit(RLIMIT_CORE, &core);
}

// Reads the workbook in a child process, keeping the window alive while it reads; "" on
// success, else why it failed. DuClasseur: the failure comes from the workbook (not from a
// reader that could not start).
QString LitDansUnEnfant(const QString& Path, Feuille& Sheet, bool& DuClasseur) {
  DuClasseur = true;
  // The workbook is opened here, as every file the program reads (below the data folder from its
  // handle), and the child reads that very file as its standard input: it never looks the path up
  // again, so that a folder exchanged for a link meanwhile is never followed.
  QString pourquoi;
  const int classeur = platform::openRegularFile(Path, &pourquoi);
  if (classeur < 0) return pourquoi;
  const auto ferme = qScopeGuard([classeur] { ::close(classeur); });
  QProcess enfant;
  enfant.setProgram(programmeConversion());
  enfant.setArguments({QString::fromLatin1(ArgumentConversion), QStringLiteral("/proc/self/fd/0")});
  enfant.setStandardErrorFile(QProcess::nullDevice());
  const pid_t parent = ::getpid();
  const int cpu = std::max(LimiteCpuS, 1);
  enfant.setChildProcessModifier([parent, cpu, classeur] {
    if (::dup2(classeur, STDIN_FILENO) < 0) ::_exit(127);
    LimiteEnfant(parent, cpu);
  });
  QByteArray sortie;
  bool tropLong = false, tropGros = false, pasDemarre = false;
  QEventLoop boucle;
  QTimer delai;
  delai.setSingleShot(true);
  QObject::connect(&enfant, &QProcess::readyReadStandardOutput, [&] {
    sortie += enfant.readAllStandardOutput();
    if (sortie.size() > kMaxReponse && !tropGros) {
      tropGros = true;
      enfant.kill();
    }
  });
  QObject::connect(&enfant, &QProcess::finished, &boucle, &QEventLoop::quit);
  QObject::connect(&enfant, &QProcess::errorOccurred, [&](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) {
      pasDemarre = true;
      boucle.quit();
    }
  });
  QObject::connect(&delai, &QTimer::timeout, [&] {
    tropLong = true;
    enfant.kill();
  });
  enfant.start();
  delai.start(DelaiConversionMs);
  if (!pasDemarre && enfant.state() != QProcess::NotRunning) boucle.exec();
  delai.stop();
  if (pasDemarre || enfant.error() == QProcess::FailedToStart) {
    DuClasseur = false;
    return QStringLiteral("le programme de lecture des classeurs ne peut pas être lancé");
  }
  if (enfant.state() != QProcess::NotRunning) {
    enfant.kill();
    enfant.waitForFinished(5000);
  }
  sortie += enfant.readAllStandardOutput();
  if (tropLong)
    return QStringLiteral("la lecture n'a pas abouti en %1 secondes")
        .arg(platform::regional::numberToText(DelaiConversionMs / 1000.0));
  if (tropGros) return QStringLiteral("le classeur est trop grand");
  if (enfant.exitStatus() != QProcess::NormalExit || enfant.exitCode() != 0)
    return QStringLiteral("classeur endommagé (la lecture s'est arrêtée en erreur)");
  QString raison;
  if (!DecodeReponse(sortie, raison, Sheet))
    return QStringLiteral("classeur endommagé (réponse de lecture incomplète)");
  return raison;
}

// ---- Workbooks found unreadable ------------------------------------------------------------------

QString fichierIllisibles() {
  if (!FichierIllisibles.isEmpty()) return FichierIllisibles;
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
         QStringLiteral("/brix/classeurs-illisibles.txt");
}

// What identifies one version of a file: its size and modification time; none when the file
// cannot be examined.
std::optional<QString> Empreinte(const QString& Path) {
  struct stat st {};
  if (!platform::statFile(Path, st)) return std::nullopt;
  const qint64 ns = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return QString::number(qint64(st.st_size)) + QLatin1Char('\t') + QString::number(ns);
}

// The remembered lines, each "size \t time \t path \t reason".
QStringList LignesIllisibles() {
  // A few lines are expected: a file grown beyond reason is not read.
  QByteArray octets;
  if (!platform::readRegularFile(fichierIllisibles(), octets, 1024 * 1024, nullptr)) return {};
  return QString::fromUtf8(octets).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The reason Path was found unreadable, when it is remembered and has not changed since.
std::optional<QString> RaisonConnue(const QString& Path) {
  const auto empreinte = Empreinte(Path);
  if (!empreinte) return std::nullopt;
  const QString debut = *empreinte + QLatin1Char('\t') + Path + QLatin1Char('\t');
  for (const QString& ligne : LignesIllisibles())
    if (ligne.startsWith(debut)) return ligne.mid(debut.size());
  return std::nullopt;
}

// Remembers Path as unreadable for Raison (any earlier line of Path replaced). Only the latest
// workbooks are kept. A failure to write only means it will be read again next time.
void NoteIllisible(const QString& Path, const QString& Raison) {
  const auto empreinte = Empreinte(Path);
  if (!empreinte) return;
  const QString milieu = QLatin1Char('\t') + Path + QLatin1Char('\t');
  QStringList lignes;
  for (const QString& ligne : LignesIllisibles()) {
    const QStringList champs = ligne.split(QLatin1Char('\t'));
    if (champs.size() >= 4 && champs.at(2) != Path) lignes << ligne;
  }
  constexpr qsizetype kGardes = 50;
  if (lignes.size() >= kGardes) lignes = lignes.mid(lignes.size() - kGardes + 1);
  QString raison = Raison;
  raison.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
  lignes << *empreinte + milieu + raison;
  const QString fichier = fichierIllisibles();
  QDir().mkpath(QFileInfo(fichier).path());
  platform::writeFileAtomic(fichier, (lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), nullptr,
                            platform::NomFichier::Compose);
}

}  // namespace

void Feuille::setCell(int Row, int Col, const QVariant& Value) {
  if (Row < 1 || Col < 1) return;
  if (!Value.isValid()) {
    cellules_.remove(cle(Row, Col));
    return;
  }
  cellules_.insert(cle(Row, Col), Value);
  lignes_ = std::max(lignes_, Row);
  colonnes_ = std::max(colonnes_, Col);
}

QVariant Feuille::Cells(int Row, int Col) const {
  if (Row < 1 || Col < 1) return {};
  return cellules_.value(cle(Row, Col));
}

QString Feuille::Texte(int Row, int Col) const {
  const QVariant v = Cells(Row, Col);
  switch (v.typeId()) {
    case QMetaType::Double:
      return platform::regional::numberToText(v.toDouble());
    case QMetaType::QDate:
      return platform::regional::dateToText(v.toDate());
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      return platform::regional::dateToText(dt.date()) + QLatin1Char(' ') +
             dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
      return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
      return v.toString();
  }
}

int OuvreXL(const QString& Path, bool /*Hidden*/) {
  FermeXL(true);
  g_erreur.clear();
  auto feuille = std::make_unique<Feuille>();
  // A workbook that does not exist is a new empty workbook: every cell reads empty.
  const QString chemin = Path.isEmpty() ? QString() : platform::paths::resolve(Path);
  if (!chemin.isEmpty() && platform::isRegularFile(chemin)) {
    // A path holding a tab or a line end could not be remembered: such a workbook is always read.
    const bool notable = !chemin.contains(QLatin1Char('\t')) && !chemin.contains(QLatin1Char('\n'));
    if (const auto connue = notable ? RaisonConnue(chemin) : std::nullopt) {
      g_erreur = echec(chemin, *connue) +
                 QStringLiteral(" Il ne sera relu qu'une fois modifié.");
      return 10;
    }
    bool duClasseur = true;
    const QString raison = LitDansUnEnfant(chemin, *feuille, duClasseur);
    if (!raison.isEmpty()) {
      if (duClasseur && notable) NoteIllisible(chemin, raison);
      g_erreur = echec(chemin, raison);
      return 10;
    }
  }
  g_feuille = std::move(feuille);
  XlFeuille = g_feuille.get();
  return 0;
}

void FermeXL(bool /*Force*/) {
  XlFeuille = nullptr;
  g_feuille.reset();
}

QString DerniereErreur() { return g_erreur; }

}  // namespace modXL
