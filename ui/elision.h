// A path shown in a room narrower than its text.
#pragma once

#include <QString>

class QFontMetrics;

namespace ui {

// Path as it fits in Width pixels of the font Metrics. Whole when it fits. Otherwise its
// beginning, "…" and as many of its last names as fit (the last one at least), so that the file
// or folder it leads to stays readable: "/home/anne/…/Brix/*.*". When even its last name does not
// fit, "…" and as much of its end as fits. Both "/" and "\" separate names (a path stored the
// Windows way).
QString elidePath(const QString& Path, const QFontMetrics& Metrics, int Width);

}  // namespace ui
