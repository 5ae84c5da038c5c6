// Interface texts and document texts: the readers of the interface-language file (messages,
// captions, folder and state words, table titles) and the document-text table Language.csv
// (load of one language into TextesDoc, conversion of an old Language.xls, copy from the first
// company, repair download from the maker's server, and the row operations of the editor).
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "core/modFiles_etat.h"  // TextesDoc, the language list hooks

namespace modFiles {

// Interface-language file (Module1::FichierLangue): "" when the file, section or key is missing.
QString TexteMessage(int N);
QString TexteControle(const QString& Section, const QString& Key);
QString TexteLangue(const QString& Section, const QString& Key);

// Makes sure Language.csv exists in the data folder (conversion of Language.xls, copy from the
// first company, repair download), then loads the texts of language number Lang.
void RempliLangue(int Lang);

// Texts 1 to 26 of language L (from 1) taken from rows 1 to 26 of Rows (element 0 unused).
std::array<QString, 27> LangueColonne(const QStringList& Rows, int L);

// Puts the language names of a Language.csv header line into the main window's language list.
void RempliComboLangue(const QString& Header);

// Row with field L + 1 (L a list position from 0) replaced by the encoded Text; the fields of
// the other languages never move.
QString ModifChamp(const QString& Row, int L, const QString& Text);

// Repair download of Language.csv into the data folder (the "Réparer" button of the settings
// window, also run when the data folder holds no Language.csv). LangueDefaut is the language
// whose texts are loaded afterwards. True when the new table is in place and loaded.
bool ReparerLangue(int LangueDefaut);

// Base address of the maker's server: BRIX_SERVER_URL, else the shipped resources/server folder.
QString AdresseServeur();

// Downloads Url into the file Target: only a successful answer accepted by Accepte (given the
// bytes) replaces Target, atomically; on any failure Target is left as it was. TimeoutMs bounds
// the wait, during which interface events are processed.
// A server that is a folder of this computer (a "file:" address, the default) is read as files,
// without the network module.
bool Telecharge(const QString& Url, const QString& Target,
                const std::function<bool(const QByteArray&)>& Accepte = {},
                int TimeoutMs = 30000);

// The file Chemin of the maker's server (its path under AdresseServeur(), "brix/LangueF.ini")
// into Target, as Telecharge does. When the network module cannot be loaded (missing, or refused
// as not the one built), the program's own copy of that file (its stand-in server folder) is
// taken instead: a start without the module still gets its texts, and says nothing.
bool FichierDuServeur(const QString& Chemin, const QString& Target,
                      const std::function<bool(const QByteArray&)>& Accepte = {},
                      int TimeoutMs = 30000);

}  // namespace modFiles
