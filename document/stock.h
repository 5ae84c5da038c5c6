// The stock window's rules without the window: its list lines, the search of an article by the
// start of its number or description, the stock shown for an article, the plus and minus steps,
// the check of a typed stock, and the lines of the stock export.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "core/Module1.h"

namespace stock {

// The widths of the window's number, description and stock boxes (twips) that lay out its lines.
inline constexpr Module1::LargeursLigne kLargeurs{1100, 4680, 1425, 0};

// The list line of an article row: number (10 characters), description (42), stock "#,##0" (13).
QString LigneStock(const QString& Article);

// The first row from 1 to Nb whose field Champ (1 number, 2 description) begins with Texte, case
// blind, Texte taken as a pattern ("*", "?", "#", "[...]"); 0 when Texte is empty, matches nothing
// or is no valid pattern.
int Cherche(const QStringList& Articles, int Nb, const QString& Texte, int Champ);

// The stock box's text for a stored stock: the number in the user's format, a stored "." or ","
// read as the decimal separator; "0" when the field holds no number.
QString StockAffiche(const QString& Stock);
// Plus (Pas 1) or minus (Pas -1) on the stock box: the number rounded to a whole one, halves to
// the even neighbour, then moved by Pas; nothing when the box holds no number.
std::optional<QString> Incremente(const QString& Texte, int Pas);
// Why a typed stock cannot be stored ("" when it can): it must be a number, and no ";".
QString RefusStock(const QString& Texte);
// The article row with its stock (field 7) replaced, the other fields in place.
QString AvecStock(const QString& Article, const QString& Stock);

// The export: a title line (the two column titles and "Stock"), then one line per article row 1
// to Nb (number; description with each line break one blank and "œ" as "oe"; stock as stored).
QStringList LignesExport(const QStringList& Articles, int Nb, const QString& Titre1,
                         const QString& Titre2);

}  // namespace stock
