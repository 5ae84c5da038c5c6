// The one-time conversion of an old table workbook (".xls") into a ";" table: which rows and
// columns of the first worksheet make the records, where reading ends, the fix-ups of the
// records, and the names of the new table and of the kept copy of the workbook. No GUI here.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "core/modXL.h"

namespace classeur {

// How a table lies in its workbook: row 1 holds titles; rows 2 to DerniereLigne hold one record
// each, the texts of columns 1 to Colonnes joined by ";".
struct Forme {
  int colonnes = 0;
  int derniereLigne = 0;
  // Articles: a record ending in ";" (no VAT code) gets "0". Journal: the same for every record
  // but the one of the last row (the empty payment field).
  enum Correction { Aucune, Articles, Journal } correction = Aucune;
};
inline constexpr Forme kArticles{4, 10001, Forme::Articles};
inline constexpr Forme kClients{6, 10001, Forme::Aucune};
inline constexpr Forme kJournal{11, 10000, Forme::Journal};

// The records of the worksheet as an in-memory table (element 0 empty, record r at index r).
// Reading stops at the first row whose cells are all empty, or after the last row. ParLigne, when
// given, is told the count after each record kept.
QStringList LitTable(const modXL::Feuille& Feuille, const Forme& Forme,
                     const std::function<void(int Nombre)>& ParLigne = {});

// Told the count of records read so far by a conversion run outside start-up, when a window
// shows it (the table editor while it reloads a table); empty otherwise.
inline std::function<void(int Nombre)> ProgressionHorsDemarrage;

// The ";" table that replaces the workbook Chemin ("Clients.xls" -> "Clients.csv") and the name
// the workbook keeps ("Clients.xls" -> "Clients_old.xls"). Only the end of the file name
// changes, never a folder.
QString CheminTable(const QString& Chemin);
QString CheminAncien(const QString& Chemin);

}  // namespace classeur
