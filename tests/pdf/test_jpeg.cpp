// JPEG pictures: placing, sizes, the picture objects, links, and the files refused.
#include <QImage>
#include <QPainter>

#include "pdftest.h"

using pdftest::PdfTest;

namespace {

// A picture saved by Qt, with a gradient so that it is not a flat colour.
QString makeJpeg(const QString& path, int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
  EXPECT_TRUE(image.convertToFormat(format).save(path, "JPG"));
  return path;
}

// Builds one JPEG segment: 0xFF, the marker, a two-byte length with the high byte first, then the
// payload. The length counts its own two bytes: a frame of 3 components has 15 bytes of payload
// and writes 0x00 0x11, that is 17.
QByteArray segment(unsigned char marker, const QByteArray& payload) {
  QByteArray s;
  s.append(char(0xFF)).append(char(marker));
  const int length = int(payload.size()) + 2;
  s.append(char(length >> 8)).append(char(length & 0xFF));
  return s + payload;
}

// Builds a baseline frame header: 8 bits per sample, then the height before the width, as JPEG
// orders them, then the component count and three bytes for each component.
QByteArray frame(int width, int height, int components) {
  QByteArray p;
  p.append(char(8)).append(char(height >> 8)).append(char(height & 0xFF));
  p.append(char(width >> 8)).append(char(width & 0xFF)).append(char(components));
  for (int c = 1; c <= components; ++c) p.append(char(c)).append(char(0x11)).append(char(0));
  return segment(0xC0, p);
}

// A JPEG-shaped file (header segments only, the scan is not real data) of exactly `size` bytes.
QByteArray crafted(const QByteArray& headers, int size = 400, const QByteArray& scan = "ABCD") {
  const QByteArray start = QByteArray("\xFF\xD8", 2) + headers;
  const QByteArray sos = segment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));
  const QByteArray end = sos + scan + QByteArray("\xFF\xD9", 2);
  // The 4 is the padding segment's own marker and length. For one component and a size of 250: 15
  // bytes of start, 16 of end, so 215 of padding. Too small a size gives an empty padding and a
  // file longer than asked.
  const int padding = size - int(start.size() + end.size()) - 4;
  return start + segment(0xFE, QByteArray(padding, 'x')) + end;
}

QByteArray jfif(int unit) {
  // A JFIF header: the zero-ended name, version 1.01, the resolution unit under test, a density of
  // 72 x 72, no thumbnail. The literals hold zero bytes, so their lengths must be given.
  return segment(0xE0, QByteArray("JFIF\0\x01\x01", 7) + char(unit) +
                           QByteArray("\x00\x48\x00\x48\x00\x00", 6));
}

}  // namespace

TEST_F(PdfTest, PicturesArePlacedAndStoredUnchanged) {
  const QString rgb = makeJpeg(path("rgb.jpg"), 640, 480, QImage::Format_RGB32);
  const QString grey = makeJpeg(path("grey.jpeg"), 64, 48, QImage::Format_Grayscale8);
  const QString cmyk = QStringLiteral(BRIX_FIXTURES_DIR "/pdf/cmyk.jpg");
  // The sizes go in and come back in centimetres. With both zero, pixels count as points, so 640
  // gives 22.58 cm. A single zero is worked out from the other side: 5 x 480 / 640 = 3.75, and 2 x
  // 64 / 48 = 2.67.
  double w1 = 0, h1 = 0, w2 = 5, h2 = 0, w3 = 0, h3 = 2;
  const QByteArray file = writeDoc([&](kwfPDF& p) {
    p.PDFImage(rgb, 2, 3, w1, h1);
    p.PDFImage(rgb, 2, 3, w2, h2);
    p.PDFImage(grey, 10, 20, w3, h3);
    double w4 = 0, h4 = 0;
    p.PDFImage(cmyk, 1, 25, w4, h4);
    EXPECT_EQ(p.PDFImageWidth(cmyk), 16);
    EXPECT_EQ(p.PDFImageHeight(grey), 48);
  });
  EXPECT_DOUBLE_EQ(w1, 640 / (72 / 2.54));
  EXPECT_DOUBLE_EQ(h1, 480 / (72 / 2.54));
  EXPECT_DOUBLE_EQ(h2, 3.75);  // the proportions are kept
  EXPECT_DOUBLE_EQ(w3, 64 * 2 / 48.0);
  // PDF counts from the bottom of the page, so the lower edge is the page height less the top
  // offset and the picture's height: 841.89 - 85.04 - 480 = 276.85.
  EXPECT_TRUE(pdftest::pageContent(file).startsWith(
      "q\r\n640.00 0 0 480.00 56.69 276.85 cm /ImgJPEG1 Do Q\r\n"
      "q\r\n141.73 0 0 106.30 56.69 650.55 cm /ImgJPEG2 Do Q\r\n"));
  // Four placements make four objects, even though the first two use the same file.
  EXPECT_TRUE(file.contains("/XObject << \r\n/ImgJPEG1 20 0 R\r\n/ImgJPEG2 21 0 R\r\n"
                            "/ImgJPEG3 22 0 R\r\n/ImgJPEG4 23 0 R\r\n>>"));
  const QByteArray bytes = testenv::readAll(rgb);
  // The JPEG file itself is the stream, byte for byte, so /Length is the file's size. Matching on
  // to object 21 shows that nothing follows the picture data.
  EXPECT_TRUE(file.contains("20 0 obj\r\n<</Type /XObject\r\n/Subtype /Image\r\n"
                            "/Filter [/DCTDecode ]\r\n/Width 640\r\n/Height 480\r\n"
                            "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length " +
                            QByteArray::number(bytes.size()) +
                            "\r\n/Name /ImgJPEG1>>\r\nstream\r\n" + bytes +
                            "\r\nendstream\r\nendobj\r\n\r\n21 0 obj\r\n"));
  EXPECT_TRUE(file.contains("/ColorSpace /DeviceGray\r\n"));
  EXPECT_TRUE(file.contains("/ColorSpace /DeviceCMYK\r\n"));
  EXPECT_TRUE(file.contains("/OpenAction [24 0 R /Fit]"));
}

TEST_F(PdfTest, PictureLinkTurnsTheTextBlue) {
  // 283 x 142 pixels are 9.98 x 5.01 cm, so rounding to the nearest would give 10 cm, not 9. The
  // link's right edge is 56.69 + 255.12 = 311.81, 9 cm being 255.12 points.
  const QString rgb = makeJpeg(path("lien.jpg"), 283, 142, QImage::Format_RGB32);
  QString colour;
  const QByteArray file = writeDoc([&](kwfPDF& p) {
    double w = 0, h = 0;
    p.PDFImage(rgb, 2, 3, w, h, "http://exemple.fr");
    colour = p.PDFGetTextColor();
  });
  EXPECT_EQ(colour, "0.000 0.000 1.000 rg");
  // The link covers the picture's size rounded down to whole user units (9 x 5 cm).
  EXPECT_TRUE(file.contains("/Rect [56.6929133858268 756.85062992126 311.811023622047 "
                            "615.118346456693] /Border [0 0 0] /A <</S /URI /URI "
                            "(http://exemple.fr)>>>>"));
}

TEST_F(PdfTest, RefusedPicturesShowTheirMessage) {
  const QByteArray valid = crafted(jfif(1) + frame(10, 20, 3));
  struct Case {
    const char* name;
    const char* file;      // written under this name unless data is empty
    QByteArray data;
    const char* title;     // empty: accepted
    QString text;
  };
  // One byte is spoilt in the opening FF D8 or in the closing FF D9; the size stays 400, so the
  // length is not what gets them refused.
  QByteArray badStart = valid;
  badStart[1] = 0;
  QByteArray badEnd = valid;
  badEnd[badEnd.size() - 1] = 0;
  const QString badMarker = "Invalid JPEG marker\r\nCannot add iamge to PDF file.";
  // A size of 250 bytes is accepted, 249 is not. Extra 0xFF bytes before a marker are skipped, and
  // a frame without a JFIF header will do. The scan case hides a frame of 153 x 153 (0x99) that
  // must not replace 10 x 20. The overlong segment claims 0x7FFF = 32767 bytes in a file of 308.
  const std::vector<Case> cases = {
      {"valid", "ok.jpg", valid, "", {}},
      {"250 bytes", "b250.jpg", crafted(frame(10, 20, 1), 250), "", {}},
      {"fill bytes", "fill.jpg", crafted(QByteArray("\xFF\xFF", 2) + frame(10, 20, 3)), "", {}},
      {"frame-like bytes in the scan", "scan.jpg",
       crafted(frame(10, 20, 3), 400, QByteArray("\xFF\xC0\x00\x11\x08\x00\x99\x00\x99\x03", 10)),
       "", {}},
      // Every file lies in a folder whose name holds a dot: only the file's own name counts.
      {"no extension", "image", valid, "Image File - kwfPDF 1.0",
       "File " + path("a.b/image") + " does not have an extension\r\nInvalid filename specified."},
      {"no extension after a Windows separator", "c.d\\image", {}, "Image File - kwfPDF 1.0",
       "File " + path("a.b/c.d\\image") +
           " does not have an extension\r\nInvalid filename specified."},
      {"upper-case extension", "x.JPG", valid, "Image File - kwfPDF 1.0",
       "Image format not supported.\r\nOnly JPEG images are supported.\r\n"
       "Impossible to include image in PDF file."},
      {"missing", "absent.jpg", {}, "File Image - kwfPDF 1.0",
       "File Image is non JPEG\r\nCannot add image to PDF file."},
      {"249 bytes", "b249.jpg", crafted(frame(10, 20, 1), 249), "File Image - kwfPDF 1.0",
       "File Image is non JPEG\r\nCannot add image to PDF file."},
      {"bad start", "start.jpg", badStart, "File Image - kwfPDF 1.0", badMarker},
      {"bad end", "end.jpg", badEnd, "File Image - kwfPDF 1.0", badMarker},
      {"resolution unit", "unit.jpg", crafted(jfif(3) + frame(10, 20, 3)),
       "File Image - kwfPDF 1.0",
       "Invalid image resolution3Valid resolution is: 0, 1, 2.\r\nCannot add image to PDF file."},
      {"no frame", "noframe.jpg", crafted(jfif(1)), "File Image - kwfPDF 1.0",
       "Invalid JPEG frame header\r\nCannot add image to PDF file."},
      {"two components", "two.jpg", crafted(frame(10, 20, 2)), "File Image - kwfPDF 1.0",
       "Unsupported number of colour components: 2.\r\nCannot add image to PDF file."},
      {"segment beyond the file", "long.jpg",
       QByteArray("\xFF\xD8", 2) + QByteArray("\xFF\xE1\x7F\xFF", 4) + QByteArray(300, 'x') +
           QByteArray("\xFF\xD9", 2),
       "File Image - kwfPDF 1.0", badMarker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda gives ASSERT something to leave: a failure, or the return for an accepted file,
    // ends this case only and the loop goes on.
    [&] {
      const QString name = path(QStringLiteral("a.b/") + QString::fromLatin1(c.file));
      if (!c.data.isEmpty()) { ASSERT_TRUE(testenv::writeAll(name, c.data)); }
      kwfPDF pdf;
      const double width = pdf.PDFImageWidth(name);
      const double height = pdf.PDFImageHeight(name);
      const auto shown = takeMessages();
      if (!*c.title) {
        EXPECT_EQ(width, 10);
        EXPECT_EQ(height, 20);
        EXPECT_TRUE(shown.empty());
        return;
      }
      EXPECT_EQ(width, 0);
      EXPECT_EQ(height, 0);
      // The width and the height are asked for separately, and each refusal shows its own message.
      ASSERT_EQ(shown.size(), 2u);
      EXPECT_EQ(shown[0].title, c.title);
      EXPECT_EQ(shown[0].text, c.text);
      EXPECT_TRUE(shown[0].errorIcon);
    }();
  }
  // A refused picture is not placed.
  const QByteArray page = drawPage([&](kwfPDF& p) {
    double w = 0, h = 0;
    p.PDFImage(path("two.jpg"), 2, 2, w, h);
  });
  takeMessages();
  EXPECT_TRUE(page.isEmpty());
}
