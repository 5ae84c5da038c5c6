#include "document/rappel_parametres.h"

namespace rappel {

ParametresRappel LitParametresRappel(const QString&) { return {}; }

}  // namespace rappel
