// kwfPDF: JPEG pictures. The header segments are read up to the start of the scan data for the
// picture's size and colour model; the file's bytes are stored unchanged as a DCT-compressed
// image object when the document ends.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdf/kwfPDF.h"
#include "pdf/pdfnum.h"
#include "platform/paths.h"
#include "platform/readfile.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kImageFile = QStringLiteral("Image File - ");
const QString kFileImage = QStringLiteral("File Image - ");

int PDFWord(const unsigned char* b, qsizetype pos) { return b[pos] * 256 + b[pos + 1]; }

}  // namespace

bool kwfPDF::acceptImageName(const QString& name) {
  // The extension is judged on the file's own name: a dot in a folder's name gives it none. A
  // stored name may separate its folders with "\" as well as "/".
  const qsizetype dossier =
      std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  if (!QStringView(name).mid(dossier + 1).contains(QLatin1Char('.'))) {
    message(kImageFile, QStringLiteral("File ") + name + QStringLiteral(" does not have an extension") +
                            kCrLf + QStringLiteral("Invalid filename specified."));
    return false;
  }
  if (!name.endsWith(QLatin1String("jpg")) && !name.endsWith(QLatin1String("jpeg"))) {
    message(kImageFile, QStringLiteral("Image format not supported.") + kCrLf +
                            QStringLiteral("Only JPEG images are supported.") + kCrLf +
                            QStringLiteral("Impossible to include image in PDF file."));
    return false;
  }
  return true;
}

bool kwfPDF::PDFReadJpeg(const QString& fileName, PDFImageInfo& info) {
  const auto refuse = [](const QString& text) {
    message(kFileImage, text);
    return false;
  };
  const QString notJpeg = QStringLiteral("File Image is non JPEG") + kCrLf +
                          QStringLiteral("Cannot add image to PDF file.");
  const QString badMarker = QStringLiteral("Invalid JPEG marker") + kCrLf +
                            QStringLiteral("Cannot add iamge to PDF file.");

  // Only a regular file is read: a FIFO under the picture's name would block the writer.
  QByteArray data;
  if (!platform::readRegularFile(platform::paths::resolve(platform::paths::toNative(fileName)), data,
                                 platform::FileKind::Picture, nullptr) ||
      data.size() <= 249)
    return refuse(notJpeg);
  const qsizetype n = data.size();
  const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
  if (b[0] != 0xFF || b[1] != 0xD8 || b[n - 2] != 0xFF || b[n - 1] != 0xD9)
    return refuse(badMarker);

  info = PDFImageInfo{};
  int components = -1;
  qsizetype pos = 2;
  // The header segments, up to the start of the scan (FF DA); every read stays inside the file.
  while (true) {
    while (pos < n && b[pos] != 0xFF) ++pos;               // stray bytes between segments
    while (pos + 1 < n && b[pos + 1] == 0xFF) ++pos;       // fill bytes
    if (pos + 1 >= n) return refuse(badMarker);            // no scan data at all
    const unsigned char marker = b[pos + 1];
    if (marker == 0xDA || marker == 0xD9) break;           // scan data (or the end) reached
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      pos += 2;
      continue;
    }
    if (pos + 3 >= n) return refuse(badMarker);
    const int length = PDFWord(b, pos + 2);
    const qsizetype end = pos + 2 + length;  // first byte after the segment
    if (length < 2 || end > n) return refuse(badMarker);
    if (marker == 0xE0 && pos + 11 < end) {
      const int unit = b[pos + 11];
      if (unit == 0)
        info.ResolutionUnit = QStringLiteral("Dots");
      else if (unit == 1)
        info.ResolutionUnit = QStringLiteral("Dots/inch (DPI)");
      else if (unit == 2)
        info.ResolutionUnit = QStringLiteral("Dots/cm");
      else
        return refuse(QStringLiteral("Invalid image resolution") + QString::number(unit) +
                      QStringLiteral("Valid resolution is: 0, 1, 2.") + kCrLf +
                      QStringLiteral("Cannot add image to PDF file."));
    } else if (marker == 0xEE && end - pos >= 9 && std::memcmp(b + pos + 4, "Adobe", 5) == 0) {
      info.Adobe = true;  // Adobe's CMYK pictures hold inverted samples
    } else if ((marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7)) {
      if (pos + 9 >= end) return refuse(badMarker);
      info.Height = PDFWord(b, pos + 5);
      info.Width = PDFWord(b, pos + 7);
      components = b[pos + 9];
    }
    pos = end;
  }

  if (components < 0 || info.Width == 0 || info.Height == 0)
    return refuse(QStringLiteral("Invalid JPEG frame header") + kCrLf +
                  QStringLiteral("Cannot add image to PDF file."));
  switch (components) {
    case 1: info.ColorSpace = "DeviceGray"; break;
    case 3: info.ColorSpace = "DeviceRGB"; break;
    case 4: info.ColorSpace = "DeviceCMYK"; break;
    default:
      return refuse(QStringLiteral("Unsupported number of colour components: %1.").arg(components) +
                    kCrLf + QStringLiteral("Cannot add image to PDF file."));
  }
  info.BitsPerComponent = 8;
  info.Data = data;
  info.FileSize = n;
  return true;
}

void kwfPDF::PDFImage(const QString& pFileName, double X, double y, double& w, double& h,
                      const QString& URLLink) {
  requireDocument("PDFImage");
  checkNumbers({X, y, w, h}, "PDFImage");
  if (!acceptImageName(pFileName)) return;
  PDFImageInfo info;
  if (!PDFReadJpeg(pFileName, info)) return;
  if (!URLLink.isEmpty()) {  // the link writes an (empty) text: a font and room are needed
    fontResource();
    checkLinkRoom();
  }

  const double k = ScaleFactor;
  if (w == 0 && h == 0) {
    w = info.Width / k;
    h = info.Height / k;
  } else if (w == 0) {
    w = info.Width * h / info.Height;
  } else if (h == 0) {
    h = info.Height * w / info.Width;
  }
  TabImages.push_back(std::move(info));
  const int c = ++NbImages;

  PDFOutLine(PageBuffer, "q");
  QByteArray line;
  pdfnum::append(line, w * k, 2);
  line.append(" 0 0 ");
  pdfnum::append(line, h * k, 2);
  line.append(' ');
  pdfnum::append(line, X * k, 2);
  line.append(' ');
  pdfnum::append(line, pageHeight() - (y + h) * k, 2);
  line.append(" cm /ImgJPEG");
  pdfnum::appendInt(line, c);
  line.append(" Do Q");
  PDFOutLine(PageBuffer, line);
  LastImageWidth = w;
  LastImageHeight = h;
  PDFLinkArea(URLLink, QStringLiteral("IMAGE"), X, y);
  PosX = X + w;
  PosY = y + h;
}

double kwfPDF::PDFImageWidth(const QString& pFileName) {
  PDFImageInfo info;
  if (!acceptImageName(pFileName) || !PDFReadJpeg(pFileName, info)) return 0;
  return info.Width;
}

double kwfPDF::PDFImageHeight(const QString& pFileName) {
  PDFImageInfo info;
  if (!acceptImageName(pFileName) || !PDFReadJpeg(pFileName, info)) return 0;
  return info.Height;
}

void kwfPDF::PDFPutImage(int c) {
  const PDFImageInfo& img = TabImages[size_t(c - 1)];
  beginObject();
  ObjBuffer.reserve(ObjBuffer.size() + img.Data.size() + 256);
  PDFOutLine(ObjBuffer, "<</Type /XObject");
  PDFOutLine(ObjBuffer, "/Subtype /Image");
  PDFOutLine(ObjBuffer, "/Filter [/DCTDecode ]");
  PDFOutLine(ObjBuffer, "/Width " + QByteArray::number(img.Width));
  PDFOutLine(ObjBuffer, "/Height " + QByteArray::number(img.Height));
  PDFOutLine(ObjBuffer, "/ColorSpace /" + img.ColorSpace);
  PDFOutLine(ObjBuffer, "/BitsPerComponent " + QByteArray::number(img.BitsPerComponent));
  if (img.Adobe && img.ColorSpace == "DeviceCMYK") PDFOutLine(ObjBuffer, "/Decode [1 0 1 0 1 0 1 0]");
  PDFOutLine(ObjBuffer, "/Length " + QByteArray::number(img.FileSize));
  PDFOutLine(ObjBuffer, "/Name /ImgJPEG" + QByteArray::number(c) + ">>");
  PDFOutLine(ObjBuffer, "stream");
  PDFOutLine(ObjBuffer, img.Data);
  PDFOutLine(ObjBuffer, "endstream");
  endObject();
}
