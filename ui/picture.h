// Pictures as the windows hold them (BMP, JPEG, GIF, ICO, PNG files), with their size in twips.
#pragma once

#include <QImage>
#include <QString>

namespace ui {

class Picture {
 public:
  Picture() = default;
  explicit Picture(const QImage& image) : image_(image) {}

  bool isNull() const { return image_.isNull(); }
  const QImage& image() const { return image_; }
  // Size in twips at the screen's resolution.
  int width() const;
  int height() const;
  bool operator==(const Picture& o) const { return image_ == o.image_; }

 private:
  QImage image_;
};

// The picture in the file path (any format, told by its content); null when it cannot be read, is
// not a regular file or is over the pictures' size bound. Read by the program's one rule for files
// (platform::readRegularFile): a path below the data folder is reached from its handle, and one
// that leads out of it is refused. Cause, when given, receives the read's errno on failure (EXDEV
// for a path that leads out of the data folder), 0 when the file was read.
QImage ReadImage(const QString& path, int* cause = nullptr);

// Reads a picture file; an empty path gives the empty picture. On a missing or unreadable file the
// empty picture is returned and *ok (when given) is false.
Picture LoadPicture(const QString& path = QString(), bool* ok = nullptr);

}  // namespace ui
