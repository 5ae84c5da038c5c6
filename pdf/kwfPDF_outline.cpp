// kwfPDF: bookmarks, linked into an outline tree by their levels when the document ends.
#include "pdf/kwfPDF.h"
#include "pdf/pdfnum.h"
#include "platform/cp1252.h"

void kwfPDF::PDFSetBookmark(const QString& title, int iLevel, double y) {
  if (!bDocOpen)
    throw PDFError(QStringLiteral("Un signet se pose sur une page : commencez le document "
                                  "(PDFBeginDoc) avant."));
  // Levels start at 0 and go at most one level deeper than the bookmark before: the tree could
  // not be linked otherwise.
  const int deepest = TabBookmarks.empty() ? 0 : TabBookmarks.back().Level + 1;
  if (iLevel < 0 || iLevel > deepest)
    throw PDFError(QStringLiteral("Niveau de signet incorrect : %1 (de 0 à %2 ici ; un signet "
                                  "descend d'un niveau au plus sous le précédent).")
                       .arg(iLevel)
                       .arg(deepest));
  PDFBookmark mark;
  mark.Title = title;
  mark.Level = iLevel;
  mark.Y = y == -1 ? PosY : checkedNumber(y, "PDFSetBookmark");
  mark.Page = PageNum;
  TabBookmarks.push_back(mark);
}

void kwfPDF::writeOutlines() {
  if (TabBookmarks.empty()) return;
  std::vector<PDFBookmark>& marks = TabBookmarks;
  const int n = int(marks.size()) - 1;

  // Linking: parent, first and last child, previous and next sibling.
  std::vector<int> lastAtLevel;
  int prevLevel = 0;
  for (int i = 0; i <= n; ++i) {
    PDFBookmark& m = marks[size_t(i)];
    const int level = m.Level;
    if (level == 0) {
      m.Parent = n + 1;
    } else {
      const int p = lastAtLevel[size_t(level - 1)];
      m.Parent = p;
      marks[size_t(p)].Last = i;
      marks[size_t(p)].bLast = true;
      if (level > prevLevel) {
        marks[size_t(p)].First = i;
        marks[size_t(p)].bFirst = true;
      }
    }
    if (level <= prevLevel && i != 0) {
      const int q = lastAtLevel[size_t(level)];
      marks[size_t(q)].Next = i;
      marks[size_t(q)].bNext = true;
      m.Prev = q;
      m.bPrev = true;
    }
    lastAtLevel.resize(size_t(level) + 1);
    lastAtLevel[size_t(level)] = i;
    prevLevel = level;
  }

  const int base = NbObjects + 1;
  auto ref = [&](const char* key, int index) {
    QByteArray line = key;
    pdfnum::appendInt(line, base + index);
    line.append(" 0 R");
    return line;
  };
  for (int i = 0; i <= n; ++i) {
    const PDFBookmark& m = marks[size_t(i)];
    beginObject();
    PDFOutLine(ObjBuffer, "<</Title " + textString(m.Title));
    PDFOutLine(ObjBuffer, ref("/Parent ", m.Parent));
    if (m.bPrev) PDFOutLine(ObjBuffer, ref("/Prev ", m.Prev));
    if (m.bNext) PDFOutLine(ObjBuffer, ref("/Next ", m.Next));
    if (m.bFirst) PDFOutLine(ObjBuffer, ref("/First ", m.First));
    if (m.bLast) PDFOutLine(ObjBuffer, ref("/Last ", m.Last));
    QByteArray dest = "/Dest [";
    pdfnum::appendInt(dest, TabPageRefs[size_t(m.Page - 1)]);
    dest.append(" 0 R /XYZ 0 ");
    pdfnum::append(dest, TabPages[size_t(m.Page - 1)].height - m.Y * ScaleFactor, 2);
    dest.append(" null]");
    PDFOutLine(ObjBuffer, dest);
    PDFOutLine(ObjBuffer, "/Count 0>>");
    endObject();
  }

  OutlineRootObj = beginObject();
  PDFOutLine(ObjBuffer, ref("<</Type /Outlines /First ", 0));
  PDFOutLine(ObjBuffer, ref("/Last ", lastAtLevel[0]) + ">>");
  endObject();

  // The bookmarks belong to this document: a next document on the same object starts without.
  TabBookmarks.clear();
}
