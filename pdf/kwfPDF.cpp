// kwfPDF: construction, the document life cycle and the file layout (header, information
// dictionary, page contents, fonts, page tree, resources, pages, catalog, cross-reference table
// and trailer), the output file and the viewer start.
//
// Every object is built whole in ObjBuffer, one CR LF-ended line at a time, between beginObject
// (its number and "N 0 obj" line) and endObject (its "endobj" line), which appends it to the file
// image with one more CR LF; the offset of each object is recorded as it is appended, so the
// cross-reference table needs no second pass. The file image is written to disk atomically by
// PDFEndDoc: a failed document never leaves a half-written file.
#include "pdf/kwfPDF.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "pdf/pdfnum.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/lanceur.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/ressources.h"

namespace {

const QString kVersion = QStringLiteral("kwfPDF 1.0");

kwfPDF::MessageHandler& messageHandler() {
  static kwfPDF::MessageHandler handler;
  return handler;
}

// The folder of the standard font metrics, among the files shipped with the program.
QString defaultFontsFolder() { return platform::ressources::Dossier(QStringLiteral("fonts")); }

// A PDF name: characters outside the printable range and the delimiters written as #xx.
QByteArray pdfName(const QString& name) {
  const QByteArray bytes = platform::cp1252::encode(name);
  QByteArray out;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x21 || c > 0x7E || QByteArrayView("()<>[]{}/%#").contains(ch)) {
      out.append('#');
      out.append(QByteArray::number(c, 16).rightJustified(2, '0').toUpper());
    } else {
      out.append(ch);
    }
  }
  return out;
}

QByteArray num(long long v) {
  QByteArray out;
  pdfnum::appendInt(out, v);
  return out;
}

}  // namespace

// ---- Messages -----------------------------------------------------------------------------------

void kwfPDF::setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }

void kwfPDF::message(const QString& topic, const QString& body, bool errorIcon) {
  const QString title = topic + kVersion;
  if (messageHandler()) {
    messageHandler()(title, body, errorIcon);
    return;
  }
  // The writer shows no window of its own: a program with windows installs a handler that shows
  // the message; without one it goes to the log.
  (void)errorIcon;
  qWarning("%s: %s", qPrintable(title), qPrintable(body));
}

// ---- Construction and life cycle ----------------------------------------------------------------

kwfPDF::kwfPDF() {
  try {
    PDFInit();
  } catch (const PDFError&) {
    // No metrics folder: the writer starts without fonts; text is refused until PDFLoadAfm.
  }
}

kwfPDF::~kwfPDF() = default;

void kwfPDF::PDFInit() {
  bViewerFound = false;
  ViewerPath.clear();
  TabOffsets.clear();
  TabPageObj.clear();
  TabMediaW.clear();
  TabMediaH.clear();
  TabLinks.clear();
  TabFontObjs.clear();
  PageObjUpperBound = -1;
  PageIndex = 1;
  NbPageLinks = 0;
  bUnderline = bItalic = bBold = false;
  ScaleFactor = 72.0 / 2.54;
  DefaultMargin = int(std::nearbyint(ScaleFactor / 28.35));
  PDFSetMargins(DefaultMargin, DefaultMargin, -1, -1);
  CellMargin = int(std::nearbyint(DefaultMargin / 10.0 * ScaleFactor));
  LineWidth = 0.0567;
  PosX = LeftMargin;
  PosY = TopMargin;
  ObjBuffer.clear();
  PageBuffer.clear();
  LineColor = "0 G";
  DrawColor = "0 g";
  TextColor = "0 g";
  // Only the first page-size entry survives: a new document starts on A4 portrait.
  TabPages.assign(1, PageEntry{595.28, 841.89, 'p', true});
  Producer.clear();
  Author.clear();
  Creator.clear();
  Keywords.clear();
  Subject.clear();
  if (PathConfig.isEmpty()) PathConfig = defaultFontsFolder();
  PDFLoadAfm(PathConfig);
}

void kwfPDF::PDFBeginDoc() {
  if (bDocOpen)
    throw PDFError(QStringLiteral("Un document PDF est déjà commencé : terminez-le par PDFEndDoc "
                                  "avant d'en commencer un autre."));
  if (!bOutputOpen)
    throw PDFError(QStringLiteral("Aucun fichier PDF n'est ouvert : donnez son nom par "
                                  "PDFFileName avant de commencer le document."));
  PageNum = 1;
  NbImages = 0;
  TabImages.clear();
  NbObjects = 0;
  PageObjUpperBound = 1;
  OutFile.clear();
  TabOffsets.clear();
  TabPageObj.clear();
  TabPageRefs.clear();
  TabMediaW.clear();
  TabMediaH.clear();
  TabLinks.clear();
  NbPageLinks = 0;
  TabFontObjs.clear();
  ObjBuffer.clear();
  OutlineRootObj = 0;
  bDocOpen = true;

  // Header: one line, counted as an 8-character object so that entry 1 is the offset of object 1.
  OutFile.append("%PDF-1.3\r\n");
  PDFNewObj(8);

  // Information dictionary.
  const QDateTime now = platform::regional::now();
  const QDate d = now.date();
  const QTime t = now.time();
  QByteArray stamp;
  stamp.append(QByteArray::number(d.year()).rightJustified(4, '0'));
  for (const int part : {d.month(), d.day(), t.hour(), t.minute(), t.second()})
    stamp.append(QByteArray::number(part).rightJustified(2, '0'));

  beginObject();
  PDFOutLine(ObjBuffer, "<<");
  PDFOutLine(ObjBuffer, "/Producer " + textString(Producer));
  PDFOutLine(ObjBuffer, "/Author " + textString(Author));
  PDFOutLine(ObjBuffer, "/CreationDate (D:" + stamp + ")");
  PDFOutLine(ObjBuffer, "/Creator " + textString(Creator));
  PDFOutLine(ObjBuffer, "/Keywords " + textString(Keywords));
  PDFOutLine(ObjBuffer, "/Subject " + textString(Subject));
  PDFOutLine(ObjBuffer, "/Title " + textString(Title));
  PDFOutLine(ObjBuffer, "/ModDate ()");
  PDFOutLine(ObjBuffer, ">>");
  endObject();

  openPage(false);
}

void kwfPDF::PDFNewPage() {
  if (!bDocOpen)
    throw PDFError(QStringLiteral("Aucun document PDF n'est commencé (PDFBeginDoc)."));
  PosX = LeftMargin;
  PosY = TopMargin;
  NbPageLinks = 0;
  ++PageNum;
  endPage(true);
  openPage(true);
  PDFDrawWatermark();
}

void kwfPDF::PDFEndPage() {
  ++PageIndex;
  ensureEntries(PageIndex);
  PDFDrawWatermark();
}

void kwfPDF::PDFEndDoc() {
  if (!bDocOpen)
    throw PDFError(QStringLiteral("Aucun document PDF n'est commencé (PDFBeginDoc)."));
  // Page k takes page-size entry k: PDFEndPage must have run before each PDFNewPage.
  if (int(TabPages.size()) < PageNum)
    throw PDFError(QStringLiteral("La page %1 n'a pas de format : appelez PDFEndPage avant "
                                  "chaque PDFNewPage.")
                       .arg(int(TabPages.size()) + 1));
  PDFDrawWatermark();
  endPage(false);
  bDocOpen = false;
  writeFonts();
  writePageTree();
  writeResources();
  for (int c = 1; c <= NbImages; ++c) PDFPutImage(c);
  writePages();
  writeOutlines();
  writeCatalog();
  writeXref();
  OutFile.append("%%EOF\r\n");

  QString error;
  // A PDF is a file of the program's making: a link under its name is replaced, never followed.
  const bool ok = platform::writeFileAtomic(FilePath, OutFile, &error, platform::NomFichier::Compose);
  OutFile.clear();
  TabImages.clear();  // the pictures' bytes are no longer needed
  if (!ok) throw PDFError(error);

  if (bConfirm)
    message(QStringLiteral("Generated PDF file - "), QStringLiteral("PDF file generated."), false);
  if (bView) startViewer();
}

// ---- Output --------------------------------------------------------------------------------

void kwfPDF::PDFOutLine(QByteArray& buffer, const QByteArray& text) {
  buffer.append(text);
  buffer.append("\r\n");
}

// The file image grows by doubling its reserve, so that appending never copies what is already
// there.
void kwfPDF::appendToFile(const QByteArray& bytes) {
  const qsizetype needed = OutFile.size() + bytes.size() + 2;
  if (needed > OutFile.capacity())
    OutFile.reserve(std::max<qsizetype>(2 * OutFile.capacity(), needed + 256 * 1024));
  OutFile.append(bytes);
}

void kwfPDF::writeObject(const QByteArray& text) {
  appendToFile(text);
  OutFile.append("\r\n", 2);
  PDFNewObj(text.size());
}

void kwfPDF::PDFNewObj(qsizetype /*length*/) {
  // The object just written ends here, which is where the next one (or "xref") begins.
  TabOffsets.push_back(OutFile.size());
}

int kwfPDF::beginObject(bool marked) {
  ++NbObjects;
  ObjBuffer.clear();
  if (marked) PDFOutLine(ObjBuffer, "%DEBUT_OBJ/%");
  PDFOutLine(ObjBuffer, num(NbObjects) + " 0 obj");
  return NbObjects;
}

void kwfPDF::endObject(bool marked) {
  PDFOutLine(ObjBuffer, "endobj");
  if (marked) PDFOutLine(ObjBuffer, "%FIN_OBJ/%");
  writeObject(ObjBuffer);
}

QByteArray kwfPDF::PDFPadOffset(long long offset) {
  return QByteArray::number(offset).rightJustified(10, '0');
}

void kwfPDF::openPage(bool markers) {
  beginObject();
  PDFOutLine(ObjBuffer, "<< /Length " + num(NbObjects + 1) + " 0 R");
  PDFOutLine(ObjBuffer, " >>");
  PDFOutLine(ObjBuffer, "stream");
  PageBuffer.truncate(0);  // keeps its memory for the next page
  if (markers) PDFOutLine(PageBuffer, "%DEBUT_OBJ/%");
}

void kwfPDF::endPage(bool markers) {
  // The object is the head in ObjBuffer, the page content and the closing lines; the content goes
  // to the file image directly rather than through ObjBuffer.
  const qsizetype length = PageBuffer.size();
  appendToFile(ObjBuffer);
  appendToFile(PageBuffer);
  PageBuffer.truncate(0);
  ObjBuffer.clear();
  PDFOutLine(ObjBuffer, "endstream");
  endObject(markers);

  beginObject(markers);
  PDFOutLine(ObjBuffer, num(length));
  endObject(markers);
}

void kwfPDF::writeFonts() {
  TabFontObjs.clear();
  for (int j = 1; j <= TabAfmFonts.size(); ++j) {
    const QString& name = TabAfmFonts[j - 1];
    beginObject();
    PDFOutLine(ObjBuffer, "<< /Type /Font");
    PDFOutLine(ObjBuffer, "/Subtype /Type1");
    PDFOutLine(ObjBuffer, "/Name /F" + num(j));
    PDFOutLine(ObjBuffer, "/BaseFont /" + pdfName(name));
    // The symbolic fonts use their built-in encoding.
    if (name != QLatin1String("Symbol") && name != QLatin1String("ZapfDingbats"))
      PDFOutLine(ObjBuffer, "/Encoding /WinAnsiEncoding");
    PDFOutLine(ObjBuffer, ">>");
    endObject();
    TabFontObjs.push_back(NbObjects);
  }
}

void kwfPDF::writePageTree() {
  PagesObj = beginObject(true);
  PDFOutLine(ObjBuffer, "<< /Type /Pages");
  PDFOutLine(ObjBuffer, "/Kids [");
  TabPageObj.assign(size_t(PageNum), 0);
  TabMediaW.assign(size_t(PageNum), 0);
  TabMediaH.assign(size_t(PageNum), 0);
  for (int k = 1; k <= PageNum; ++k) {
    PDFOutLine(ObjBuffer, num(PagesObj + 1 + NbImages + k) + " 0 R");
    TabPageObj[size_t(k - 1)] = 2 * k;
    TabMediaW[size_t(k - 1)] = TabPages[size_t(k - 1)].width;
    TabMediaH[size_t(k - 1)] = TabPages[size_t(k - 1)].height;
  }
  PageObjUpperBound = PageNum;
  if (int(TabLinks.size()) < PageNum) TabLinks.resize(size_t(PageNum));
  PDFOutLine(ObjBuffer, "]");
  PDFOutLine(ObjBuffer, "/Count " + num(PageNum));
  PDFOutLine(ObjBuffer, ">>");
  endObject();
}

void kwfPDF::writeResources() {
  ResourcesObj = beginObject();
  PDFOutLine(ObjBuffer, "<< /ProcSet [ /PDF /Text /ImageC]");
  PDFOutLine(ObjBuffer, "/XObject << ");
  for (int c = 1; c <= NbImages; ++c)
    PDFOutLine(ObjBuffer, "/ImgJPEG" + num(c) + " " + num(ResourcesObj + c) + " 0 R");
  PDFOutLine(ObjBuffer, ">>");
  PDFOutLine(ObjBuffer, "/Font << ");
  for (size_t j = 1; j <= TabFontObjs.size(); ++j)
    PDFOutLine(ObjBuffer, "/F" + num(qint64(j)) + " " + num(TabFontObjs[j - 1]) + " 0 R ");
  PDFOutLine(ObjBuffer, ">>");
  PDFOutLine(ObjBuffer, ">>");
  endObject();
}

void kwfPDF::writePages() {
  TabPageRefs.assign(size_t(PageNum), 0);
  for (int k = 1; k <= PageNum; ++k) {
    TabPageRefs[size_t(k - 1)] = beginObject();
    PDFOutLine(ObjBuffer, "<< /Type /Page");
    PDFOutLine(ObjBuffer, "/Parent " + num(PagesObj) + " 0 R");
    QByteArray media = "/MediaBox [ 0 0 ";
    pdfnum::appendShortest(media, TabMediaW[size_t(k - 1)]);
    media.append(' ');
    pdfnum::appendShortest(media, TabMediaH[size_t(k - 1)]);
    media.append(']');
    PDFOutLine(ObjBuffer, media);
    PDFOutLine(ObjBuffer, "/Resources " + num(ResourcesObj) + " 0 R");
    const std::vector<Link>& links = TabLinks[size_t(k - 1)];
    if (!links.empty()) {
      QByteArray annots = "/Annots [";
      for (const Link& l : links) {
        annots.append("<</Type /Annot /Subtype /Link /Rect [");
        pdfnum::appendShortest(annots, l.x);
        annots.append(' ');
        pdfnum::appendShortest(annots, l.y);
        annots.append(' ');
        pdfnum::appendShortest(annots, l.x + l.w);
        annots.append(' ');
        pdfnum::appendShortest(annots, l.y - l.h);
        annots.append("] /Border [0 0 0] ");
        // A link without a target has no action, but its dictionary is still closed.
        if (!l.target.isEmpty()) annots.append("/A <</S /URI /URI (" + escapeText(l.target) + ")>>");
        annots.append(">>\r\n");
      }
      annots.append(']');
      PDFOutLine(ObjBuffer, annots);
    }
    PDFOutLine(ObjBuffer, "/Contents " + num(TabPageObj[size_t(k - 1)]) + " 0 R");
    PDFOutLine(ObjBuffer, ">>");
    endObject(true);
  }
}

void kwfPDF::writeCatalog() {
  CatalogObj = beginObject();
  PDFOutLine(ObjBuffer, "<<");
  PDFOutLine(ObjBuffer, "/Type /Catalog");
  PDFOutLine(ObjBuffer, "/Pages " + num(PagesObj) + " 0 R");

  const QByteArray first = num(PagesObj + 2 + NbImages);
  const int zoom = ZoomMode.isValid() ? ZoomMode.toInt() : 0;
  if (zoom == 0)
    PDFOutLine(ObjBuffer, "/OpenAction [" + first + " 0 R /Fit]");
  else if (zoom == 1)
    PDFOutLine(ObjBuffer, "/OpenAction [" + first + " 0 R /FitH null]");
  else if (zoom == 2)
    PDFOutLine(ObjBuffer, "/OpenAction [" + first + " 0 R /XYZ null null 1]");
  else
    PDFOutLine(ObjBuffer, "/OpenAction [" + first + " 0 R /XYZ null null " +
                              pdfnum::fixed(zoom / 100.0, 2) + "]");

  const int layout = LayoutMode.isValid() ? LayoutMode.toInt() : 0;
  if (layout == 0)
    PDFOutLine(ObjBuffer, "/PageLayout /SinglePage");
  else if (layout == 1)
    PDFOutLine(ObjBuffer, "/PageLayout /OneColumn");
  else if (layout == 2)
    PDFOutLine(ObjBuffer, "/PageLayout /TwoColumnLeft");

  if (bUseThumbs) PDFOutLine(ObjBuffer, "/PageMode /UseThumbs");
  // Without any bookmark there is no outline to show.
  if (bUseOutlines && OutlineRootObj > 0) {
    PDFOutLine(ObjBuffer, "/Outlines " + num(OutlineRootObj) + " 0 R");
    PDFOutLine(ObjBuffer, "/PageMode /UseOutlines");
  }
  if (bViewerPref) {
    PDFOutLine(ObjBuffer, "/ViewerPreferences<<");
    const QString digits = QString::number(ViewerPref);
    static const struct {
      char digit;
      const char* line;
    } kPrefs[] = {{'2', "/HideMenubar true"},     {'1', "/HideToolbar true"},
                  {'3', "/HideWindowUI true"},    {'6', "/DisplayDocTitle true"},
                  {'5', "/CenterWindow true"},    {'4', "/FitWindow true"}};
    for (const auto& p : kPrefs)
      if (digits.contains(QLatin1Char(p.digit))) PDFOutLine(ObjBuffer, p.line);
    PDFOutLine(ObjBuffer, ">>");
  }
  PDFOutLine(ObjBuffer, ">>");
  endObject();
}

void kwfPDF::writeXref() {
  const int n = CatalogObj;
  QByteArray text;
  text.reserve(64 + 20 * (n + 1) + 128);
  PDFOutLine(text, "xref");
  PDFOutLine(text, "0 " + num(n + 1));
  PDFOutLine(text, "0000000000 65535 f");
  for (int k = 1; k <= n; ++k) PDFOutLine(text, PDFPadOffset(TabOffsets[size_t(k - 1)]) + " 00000 n");
  PDFOutLine(text, "trailer");
  PDFOutLine(text, "<< /Size " + num(n + 1));
  PDFOutLine(text, "/Root " + num(CatalogObj) + " 0 R");
  PDFOutLine(text, "/Info 1 0 R");
  PDFOutLine(text, ">>");
  PDFOutLine(text, "startxref");
  PDFOutLine(text, num(TabOffsets[size_t(n)]));
  appendToFile(text);
  OutFile.append("\r\n", 2);
}

// The viewer is the desktop's opener for PDF files, started through the one launcher with the
// file's full path as its one argument (no shell); without one nothing happens and nothing is
// reported.
void kwfPDF::startViewer() {
  if (!bViewerFound) {
    ViewerPath = lanceur::Cherche(QStringLiteral("xdg-open"));
    bViewerFound = !ViewerPath.isEmpty();
  }
  if (!bViewerFound) return;
  lanceur::Lance(ViewerPath, {QFileInfo(FilePath).absoluteFilePath()});
}

// ---- Output file ---------------------------------------------------------------------------

void kwfPDF::PDFFileName(const QString& name) {
  FileName = name;
  bOutputOpen = false;
  if (name.isEmpty()) return;
  // The system would cut the name at the NUL and write another file.
  if (name.contains(QChar(0)))
    throw PDFError(QStringLiteral("Le nom du fichier PDF contient un caractère nul : il est refusé."));
  const QFileInfo given(platform::paths::toNative(name));
  if (given.fileName().isEmpty()) return;
  const QString folder = platform::paths::resolve(given.path());
  FilePath = QFileInfo(platform::paths::join(folder, given.fileName())).absoluteFilePath();
  const QFileInfo folderInfo(folder);
  const QFileInfo target(FilePath);
  // A link under the name is replaced by the PDF, never followed: what it names is not judged.
  const bool lien = target.isSymLink();
  // A missing folder or a name taken by a folder: no output file, as when it cannot be created.
  if (!folderInfo.isDir() || (!lien && target.isDir())) return;
  if ((!lien && target.exists() && !target.isWritable()) || !folderInfo.isWritable())
    throw PDFError(QStringLiteral("Impossible d'écrire le fichier « %1 » : accès refusé.")
                       .arg(QDir::toNativeSeparators(FilePath)));
  bOutputOpen = true;
}
