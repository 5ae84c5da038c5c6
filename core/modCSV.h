// The ";" table files: loading a file into its in-memory table, writing a table back whole under
// its header line, writing export files, and opening a file in the spreadsheet program.
//
// Table kinds: 1 articles, 2 clients, 3 document texts (Language.csv), 4 journal, 5 salespersons,
// 6 reminders, 7 payment modes, 8 titles, 9 client references, 10 import preview (never saved).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/atomicfile.h"

namespace modCSV {

// The program that opens ".csv" files (else ".xls" files), found once a run; "" until then.
inline QString ExeTableur;

// What the splash window shows of the start-up loads, as one group (`modCSV::avancement = {};`
// takes both off), each also used by its own name.
struct Avancement {
  // Progress of the start-up loads (while Module1::bChargement is set), for the splash window.
  // During a load: value = the progress in twips (rows x 20 below 100 rows, then rows), maximum
  // 0. At the end of a table: value = maximum = 1 (full bar).
  std::function<void(int value, int maximum)> Progression;
  // The splash window's message during start-up loads and saves ("Chargement de Clients.csv ... ").
  std::function<void(const QString& message)> MessageProgression;
};
inline Avancement avancement;
inline std::function<void(int value, int maximum)>& Progression = avancement.Progression;
inline std::function<void(const QString& message)>& MessageProgression =
    avancement.MessageProgression;

// Loads the file into the table of Kind. True when the file existed and was read to its end;
// false otherwise, the table and its count then unchanged. LangIndex: language column (from 1)
// whose texts go into modFiles::TextesDoc (kind 3 only).
bool LoadCSV(const QString& Path, int Kind, int LangIndex = 0);
// Starts reading each table file (path, kind; not the journal) on a thread of its own, so that
// its LoadCSV during start-up finds the rows already read. That LoadCSV takes them only when the
// file is still the version that was read (inode, size and times), and reads it again otherwise.
void LitDAvance(const QList<std::pair<QString, int>>& Tables);
// Returns once every read started by LitDAvance has ended (its rows stay kept for the LoadCSV).
void AttendLecturesDAvance();
// Rows of Module1::TabJournal (from 1, up to NbJournal) whose number (field 2) is Numero, in
// order. While the table is the last read of its file, the answer is kept with that read and
// carried over to the next read of the changed file.
std::vector<int> RangsJournal(const QString& Numero);
// Replaces the file with the header of Kind and rows 1 up of Table, in the form the file was read
// in; the characters that form cannot hold are named first and become "?" only on the user's OK
// (see modCSV_ecriture.h). False after a message when the file cannot be written, and when the last load of that file failed for a reason other than a
// missing file (the file is then never overwritten). With Raison, a failure is not told: its reason,
// the file named, goes there for the caller's one message (the questions are still asked; a "no"
// leaves a reason too).
bool SaveCSV(const QStringList& Table, const QString& Path, int Kind, QString* Raison = nullptr);
// The same, returning to the caller the warnings of the table written (a folder the system did not
// confirm) with whether it was written (erreur holds Raison's text on a failure).
platform::ResultatEcriture EnregistreCSV(const QStringList& Table, const QString& Path, int Kind,
                                         QString* Raison = nullptr);
// Replaces the file with the elements of Table from index 0 up, one a line, unencoded.
bool EcritFichier(const QStringList& Table, const QString& Path);
// Opens File in the program associated with ".csv" files (else ".xls").
void OuvreCSV(const QString& File);
// The program associated with ".xls" files, or "".
QString CheminTableur();

}  // namespace modCSV
