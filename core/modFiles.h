// Settings files (INI) read and written one key at a time, the encodings of values and table
// fields, and the small shared helpers on numbers and arrays. The interface and document texts of
// the same module are declared in core/modFiles_textes.h, every value of the module in
// core/modFiles_etat.h.
#pragma once
#include <QString>
#include <QStringList>

#include "core/modFiles_etat.h"
#include "platform/atomicfile.h"

namespace modFiles {

// ---- Settings files ----------------------------------------------------------------------------
// The value of Key in Section of File (at most 2,039 characters, ";&;" turned back into CR LF);
// Default when the file, the section or the key is missing.
QString LitIni(const QString& Section, const QString& Key, const QString& File,
               const QString& Default);
// Writes Key = Value (line breaks encoded as ";&;"), creating file, section and key as needed.
// Non-zero on success.
int EcritIni(const QString& Section, const QString& Key, const QString& Value,
             const QString& File);
// The same, returning whether it was written, why not, and its warnings (a folder the system did
// not confirm) to the caller.
platform::ResultatEcriture EcritCleIni(const QString& Section, const QString& Key, const QString& Value,
                                       const QString& File);
// Removes Section with all its keys.
void EffaceSection(const QString& Section, const QString& File);
// Every section name of File in file order; empty for a missing file.
QStringList SectionsIni(const QString& File);
// Line breaks of a value to ";&;" and back.
QString CodeIni(const QString& Value);
QString DecodeIni(const QString& Text);
// True for "1", "VRAI" and "TRUE" in any letter case, nothing else.
bool EstVrai(const QString& Text);

// ---- Table fields ------------------------------------------------------------------------------
// Line breaks to "§_" (one blank when Flag is true), then "œ" to "oe".
QString CodeCSV(const QString& Text, bool Flag = false);
// "§_" to CR LF, then "œ" to "oe".
QString DecodeCSV(const QString& Text);

// ---- Numbers and arrays ------------------------------------------------------------------------
// The number Text holds, in the user's number format without grouping; "" when no number.
QString NormaliseNombre(const QString& Text);
QString VerifNombre(const QString& Text);
// True when Arr has no element or only its unused element 0.
bool TableauVide(const QStringList& Arr);

}  // namespace modFiles
