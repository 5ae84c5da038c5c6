// The client block of a document as it is shown and printed: its six lines (name, or title then
// name; complement; street; postcode and town; VAT number; country), stored as they are in the
// document, of which a second line without text takes no line, so that a client without a
// complement has no empty line under its name.
#pragma once

#include <QString>

#include <array>

#include "document/mise_en_page.h"

namespace bloc_client {

// Whether line Rang (0 to 5), holding Texte, takes a line where the block is shown or printed:
// every line does but the second (the complement, or the name after a title) when it holds no
// text (blanks count as none).
bool LigneMontree(int Rang, const QString& Texte);

// The block's text as the documents print it: its lines 0 to 3 and the country (line 5) that
// LigneMontree keeps, an empty line, then the VAT number (line 4), without a final line feed.
QString TexteImprime(const std::array<document::Cadre, 6>& Lignes);

}  // namespace bloc_client
