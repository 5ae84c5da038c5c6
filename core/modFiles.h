// Settings files (INI) read and written one key at a time, the encodings of values and table
// fields, and the small shared helpers on numbers and arrays. The interface and document texts of
// the same module are declared in core/modFiles_textes.h.
#pragma once
#include <QString>
#include <QStringList>

namespace modFiles {

// ---- Settings carried by the page layout (loaded and saved with it: editor/modFiles_param.h) --
inline QString TitreDevis;  // [Societe] TitreDevis: the word for a quote ("Devis" when empty)
inline QString SuffixeNF;   // [Societe] SuffixeNF: prefix of invoice numbers
inline QString SuffixeND;   // [Societe] SuffixeND: prefix of quote numbers
inline int MasqueRabais = 0;  // [Col] RabCol: the discount column is hidden (0 or 1)
inline int MasqueCol1 = 0;      // [Col] Col1: the first column is hidden (0 or 1)
// [Marges] page margins in whole millimetres; MargePied is the height of the page foot.
inline int MargeGauche = 0, MargeDroite = 0, MargeHaut = 0, MargeBas = 0, MargePied = 0;
inline bool bAdressePerso = false;  // the address lines differ from their placeholders
inline bool bTextesCharges = false;  // the document texts were just loaded by the loader

// ---- Batch printing ------------------------------------------------------------------------------
// Set only while batch printing runs: no print dialog, printing status window or save question.
inline bool bImpressionLot = false;
inline int NbDocsLot = 0;

// ---- Settings files ----------------------------------------------------------------------------
// The value of Key in Section of File (at most 2,039 characters, ";&;" turned back into CR LF);
// Default when the file, the section or the key is missing.
QString LitIni(const QString& Section, const QString& Key, const QString& File,
               const QString& Default);
// Writes Key = Value (line breaks encoded as ";&;"), creating file, section and key as needed.
// Non-zero on success.
int EcritIni(const QString& Section, const QString& Key, const QString& Value,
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
