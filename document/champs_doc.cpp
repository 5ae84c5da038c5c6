#include "document/champs_doc.h"

namespace champs {

QString RemplaceBalise(const QString& Balise, const document::MiseEnPage&) { return Balise; }
QString LibelleBalise(const QString& Balise, const document::MiseEnPage&) { return Balise; }
QString TexteColonne(int, const QString&, const document::MiseEnPage&) { return {}; }
QString InfoArticle(const QString&, int) { return {}; }

}  // namespace champs
