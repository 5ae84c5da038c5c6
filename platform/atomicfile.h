// Whole-file writes that never leave a half-written file: the data goes to a temporary file in the
// same folder, is flushed, then renamed over the target. On any failure the old file stays whole.
#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Writes data as the whole content of path. Returns false on failure and, when error is given,
// puts there a French description of what failed. The folder must exist. An existing file that is
// read-only (no write permission) is refused ("le fichier est en lecture seule"). Temporary files
// that an earlier write of the same file left behind when its process died are removed.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

}  // namespace platform
