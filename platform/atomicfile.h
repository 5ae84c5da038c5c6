// Whole-file writes that never leave a half-written file: the data goes to a temporary file in the
// same folder, is flushed, then renamed over the target. On any failure the old file stays whole.
#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Writes data as the whole content of path. Returns false on failure and, when error is given,
// puts there a French description of what failed. The folder must exist.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

}  // namespace platform
