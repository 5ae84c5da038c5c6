#include "docprint/modPrintCode_doc.h"

namespace modPrintCode {

void ImprimeDocument(const modele_doc::Disposition&, const document::MiseEnPage&, bool, bool,
                     ui::Form*) {}

}  // namespace modPrintCode
