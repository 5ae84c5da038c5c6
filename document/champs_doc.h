// The fields of a custom document: a tag such as "<Brut>", "<Société2>" or "<Col5>" names a value
// of the open quote or invoice. The composer prints a tag's value, the document window shows its
// caption; both read the page as the main window shows it (document/mise_en_page.h).
#pragma once

#include <QString>

#include "document/mise_en_page.h"

namespace champs {

// The printed value of a text-zone field, or the title a column field shows in a text zone; any
// other tag comes back unchanged.
QString RemplaceBalise(const QString& Balise, const document::MiseEnPage& Page);
// The caption the document window shows for a tag; a tag outside the catalogue shows itself.
QString LibelleBalise(const QString& Balise, const document::MiseEnPage& Page);
// The cell of document line I (0-based in Page.lignes) for a column tag; empty when the tag's
// number is out of range.
QString TexteColonne(int I, const QString& Balise, const document::MiseEnPage& Page);
// Field Champ (1 purchase price, 2 stock) of the article Numero in the article table.
QString InfoArticle(const QString& Numero, int Champ);

}  // namespace champs
