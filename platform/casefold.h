// Names compared with letter case ignored, as settings files and layout names are.
#pragma once

#include <QString>

namespace platform {

// name with every code point case-folded as QString's case-blind comparison folds it (an
// unpaired surrogate reads as U+FFFD there): a.compare(b, Qt::CaseInsensitive) == 0 exactly when
// caseFolded(a) == caseFolded(b), so that folded names can key a hash of names.
QString caseFolded(const QString& name);

}  // namespace platform
