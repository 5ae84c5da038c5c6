// Reading of old ".xls" workbooks (document texts, articles, clients, journal of older
// installations). FreeXL reads the workbook file directly: OuvreXL loads the first worksheet into
// XlFeuille, the caller reads its cells by row and column (from 1), FermeXL releases it.
//
// A workbook comes from outside and its reader may crash or loop on a damaged file: the program
// never parses one in its own process. OuvreXL starts the program again as a child process with
// the argument ArgumentConversion and the workbook's path; the child reads the first worksheet
// and sends it back on its standard output. A child that crashes, fails or outlives the time
// limit gives "cannot be read". The child dies with the program (it gets SIGKILL when its parent
// ends) and has its own processor-time limit.
//
// A workbook found unreadable is remembered with its size and modification time: while it keeps
// both, OuvreXL gives "cannot be read" at once, in this run and the later ones, without reading
// it again; a workbook that changed is read again.
//
// Result codes of OuvreXL: 0 ready; 9 no reader for workbooks (never returned by this reader,
// kept for callers that test it); 10 the workbook cannot be read (not a workbook, damaged,
// protected by a password, no worksheet, the reading crashed or took too long).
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
  // Every cell held, in no particular order: (row, column) -> value.
  const QHash<quint64, QVariant>& cellules() const { return cellules_; }

 private:
  QHash<quint64, QVariant> cellules_;
  int lignes_ = 0;
  int colonnes_ = 0;
};

// The first worksheet of the workbook opened by OuvreXL; nullptr when none is open.
inline Feuille* XlFeuille = nullptr;

// Makes the first worksheet of the workbook Path available in XlFeuille. Hidden is kept for the
// callers (the workbook is never shown). A Path that is empty or names no file gives an empty
// worksheet and 0. Returns 0, or 10 with DerniereErreur() telling why.
int OuvreXL(const QString& Path, bool Hidden);
// Releases the worksheet. Force is kept for the callers.
void FermeXL(bool Force);
// French description of the last failure of OuvreXL ("" after a success).
QString DerniereErreur();

// ---- The reading child process -------------------------------------------------------------

// The argument that makes the program a reading child: `brix --lit-classeur PATH`.
inline constexpr const char* ArgumentConversion = "--lit-classeur";
// The reading child's program and limits, and where unreadable workbooks are remembered, as one
// group (`modXL::conversion = {};` puts all back), each also used by its own name.
struct Conversion {
  // The program started as the reading child: by default ("") the program "brix" beside the
  // running executable (the program itself, or the tests' executables built beside it).
  QString ProgrammeConversion;
  // How long the child may read, in milliseconds, before it is ended and the workbook counted as
  // unreadable.
  int DelaiConversionMs = 30000;
  // The processor time the child may take, in seconds: the system ends it past that even when
  // nobody watches it any more.
  int LimiteCpuS = 30;
  // The file that remembers the workbooks found unreadable: by default ("") one in the user's
  // cache folder.
  QString FichierIllisibles;
};
inline Conversion conversion;
inline QString& ProgrammeConversion = conversion.ProgrammeConversion;
inline int& DelaiConversionMs = conversion.DelaiConversionMs;
inline int& LimiteCpuS = conversion.LimiteCpuS;
inline QString& FichierIllisibles = conversion.FichierIllisibles;

// The work of the child: reads the first worksheet of Path in this process and writes it (or
// why it failed) to the standard output. Returns the child's exit code.
int ConvertitEnEnfant(const QString& Path);

// The reading proper, in this process: "" on success, else why it failed. Only the child and the
// fuzzing harness call it.
QString LitClasseur(const QString& Path, Feuille& Sheet);
// The child's answer, encoded and decoded. Decoding checks every count and value: false when
// the bytes are not a complete answer. On a failure reported by the child, Sheet stays empty and
// Raison holds why.
QByteArray EncodeReponse(const QString& Raison, const Feuille& Sheet);
bool DecodeReponse(const QByteArray& Bytes, QString& Raison, Feuille& Sheet);

}  // namespace modXL
