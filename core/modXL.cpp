// Reading of old ".xls" workbooks through FreeXL: the first worksheet is read whole into memory
// when the workbook is opened, and the file is released at once.
#include "core/modXL.h"

#include <freexl.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <memory>

#include "platform/paths.h"
#include "platform/regional.h"

namespace modXL {

Feuille* XlFeuille = nullptr;

namespace {

std::unique_ptr<Feuille> g_feuille;
QString g_erreur;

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
      .arg(QDir::toNativeSeparators(Path), raison);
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

// Reads the first worksheet of the workbook into Sheet; "" on success, else why it failed.
QString litPremiereFeuille(const QString& Path, Feuille& Sheet) {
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
  if (!chemin.isEmpty() && QFileInfo(chemin).isFile()) {
    const QString raison = litPremiereFeuille(chemin, *feuille);
    if (!raison.isEmpty()) {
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
