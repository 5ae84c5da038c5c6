// Reading picture files.
#include "ui/picture.h"

#include <QImageReader>

#include "platform/paths.h"
#include "ui/units.h"

namespace ui {

int Picture::width() const { return isNull() ? 0 : toTwips(image_.width()); }
int Picture::height() const { return isNull() ? 0 : toTwips(image_.height()); }

Picture LoadPicture(const QString& path, bool* ok) {
  if (ok) *ok = true;
  if (path.isEmpty()) return Picture();
  QImageReader reader(platform::paths::resolve(path));
  reader.setDecideFormatFromContent(true);
  const QImage img = reader.read();
  if (img.isNull()) {
    if (ok) *ok = false;
    return Picture();
  }
  return Picture(img);
}

}  // namespace ui
