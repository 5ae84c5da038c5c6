// A benchmark invoice of n lines, the same in every benchmark that prints or opens one.
#pragma once

#include "document/vur.h"

namespace bench {

// Invoice number F-<year>-<numero>, client "Atelier Nord <numero>", lines with three VAT rates.
vur::Document GenereFacture(int numero, int n);

}  // namespace bench
