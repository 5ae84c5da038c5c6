/*
 * Keeps the country presets in a constant table and formats their VAT rates.
 */
#include "core/pays.h"

#include <iterator>

#include "platform/regional.h"

namespace pays {

namespace {

// Rows follow the button index, so France stays first (kFrance is 0).
const Preset kPresets[kNombre] = {
    {{20, 10, 5.5}, true, false, nullptr, 0, nullptr, 0, 0},
    {{21, 12, 6}, false, false, nullptr, 0, nullptr, 0, 0},
    {{8.1, 2.6, 3.8}, true, false, nullptr, 0, nullptr, 0, 0},
    {{5, 0, 0}, false, true, "TVQ", 3, "%1%", 1, -1},
    {{21, 10, 4}, false, true, "IRFP", 1, "-15%", 0, 0},
};

}  // namespace

// Index is not checked: 0 to kNombre - 1 only.
const Preset& Pays(int Index) { return kPresets[Index]; }

// k counts from 1: 3 reads taux[2], 5.5 for France.
QString TexteTaux(const Preset& P, int k) {
  return platform::regional::format(P.taux[k - 1], P.uneDecimale ? QStringLiteral("0.0")
                                                                  : QStringLiteral("0"));
}

}  // namespace pays
