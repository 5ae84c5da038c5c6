// Reading picture files.
#include "ui/picture.h"

#include <QBuffer>
#include <QImageReader>

#include <cerrno>

#include "platform/paths.h"
#include "platform/readfile.h"
#include "ui/units.h"

namespace ui {

int Picture::width() const { return isNull() ? 0 : toTwips(image_.width()); }
int Picture::height() const { return isNull() ? 0 : toTwips(image_.height()); }

QImage ReadImage(const QString& path, int* cause) {
  // The bytes first, by the program's one rule for files read (a regular file within the
  // pictures' bound, never a blocking open), then the picture from its content.
  if (cause) *cause = path.isEmpty() ? ENOENT : 0;
  QByteArray octets;
  if (path.isEmpty()) return {};
  if (!platform::readRegularFile(platform::paths::resolve(path), octets, platform::FileKind::Picture, nullptr)) {
    if (cause) *cause = errno;
    return {};
  }
  QBuffer tampon(&octets);
  QImageReader reader(&tampon);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

Picture LoadPicture(const QString& path, bool* ok) {
  if (ok) *ok = true;
  if (path.isEmpty()) return Picture();
  const QImage img = ReadImage(path);
  if (img.isNull()) {
    if (ok) *ok = false;
    return Picture();
  }
  return Picture(img);
}

}  // namespace ui
