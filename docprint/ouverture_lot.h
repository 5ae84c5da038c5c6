// Opening a saved quote or invoice for batch printing: the document file read into the main
// window as the Open command reads it, with the VAT rates saved in the file (silently) and every
// line's amount and the totals recomputed, so that an old invoice prints as it was made.
#pragma once

#include <QString>

namespace docprint {

// Reads File into the cleared main window (the caller ran NewFD), puts the document's own VAT
// rates on it without a question and recomputes every line and the totals.
void OuvreDocumentLot(const QString& File);

}  // namespace docprint
