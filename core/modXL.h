// Reading of old ".xls" workbooks (document texts, articles, clients, journal of older
// installations). FreeXL reads the workbook file directly: OuvreXL loads the first worksheet into
// XlFeuille, the caller reads its cells by row and column (from 1), FermeXL releases it.
//
// Result codes of OuvreXL: 0 ready; 9 no reader for workbooks (never returned by this reader,
// kept for callers that test it); 10 the workbook cannot be read (not a workbook, damaged,
// protected by a password, no worksheet).
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace modXL {

// One worksheet held in memory.
class Feuille {
 public:
  // The value of cell (Row, Col), both from 1: an invalid QVariant for an empty cell, a double
  // for a number, a QString for a text, a QDate, QDateTime or QTime for a date or a time.
  QVariant Cells(int Row, int Col) const;
  // The value as text, as it reads when it is joined to other text: numbers with the user's
  // decimal separator and up to 15 significant digits, dates in the short date format, "" for
  // an empty cell.
  QString Texte(int Row, int Col) const;
  // Last row and column holding a cell (0 for an empty worksheet).
  int NbLignes() const { return lignes_; }
  int NbColonnes() const { return colonnes_; }

  void setCell(int Row, int Col, const QVariant& Value);

 private:
  QHash<quint64, QVariant> cellules_;
  int lignes_ = 0;
  int colonnes_ = 0;
};

// The first worksheet of the workbook opened by OuvreXL; nullptr when none is open.
extern Feuille* XlFeuille;

// Makes the first worksheet of the workbook Path available in XlFeuille. Hidden is kept for the
// callers (the workbook is never shown). A Path that is empty or names no file gives an empty
// worksheet and 0. Returns 0, or 10 with DerniereErreur() telling why.
int OuvreXL(const QString& Path, bool Hidden);
// Releases the worksheet. Force is kept for the callers.
void FermeXL(bool Force);
// French description of the last failure of OuvreXL ("" after a success).
QString DerniereErreur();

}  // namespace modXL
