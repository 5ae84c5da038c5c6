// A printer "Bureau" of the tests that records what it is given (A4, 600 dpi), the printer list
// that holds it, and the reading of the current job's text boxes with the page they fall on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/modFiles.h"
#include "document/mise_en_page.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "print/surface.h"

namespace docprinttest {

class Enregistreuse : public modPrint::Imprimante {
 public:
  QString DeviceName() const override { return QStringLiteral("Bureau"); }
  int Orientation() const override { return 1; }
  int PaperSize() const override { return 9; }
  bool SetOrientation(int) override { return true; }
  bool SetPaperSize(int) override { return true; }
  int Copies() const override { return 1; }
  void SetCopies(int) override {}
  void SetDuplex(int) override {}
  void SetDocName(const QString& nom) override { docName = nom; }
  QSizeF PageMm() const override { return {210, 297}; }
  QSizeF PrintableMm() const override { return {200, 287}; }
  double DpiX() const override { return 600; }
  double DpiY() const override { return 600; }
  modPrint::DrawSurface& Surface() override { return surface; }
  void NewPage() override { ++pages; }
  void EndDoc() override { ++documents; }
  void KillDoc() override {}
  modPrint::RecordingSurface surface{600, 600};
  int pages = 1;
  int documents = 0;
  QString docName;  // the title of the last document
};

class Liste : public modPrint::Imprimantes {
 public:
  QStringList noms{QStringLiteral("Bureau")};
  QStringList Noms() const override { return noms; }
  QString NomDefaut() const override { return QStringLiteral("Bureau"); }
  bool Reseau(const QString&) const override { return false; }
  bool DuplexPossible(const QString&) const override { return false; }
  int DuplexDefaut(const QString&) const override { return 1; }
  std::unique_ptr<modPrint::Imprimante> Ouvre(const QString& nom) const override {
    if (nom != QLatin1String("Bureau")) return nullptr;
    return std::make_unique<Enregistreuse>();
  }
};

// For its lifetime: "Bureau" is the only printer, the margins are 10 mm left and right, 30 mm at
// the top, 10 mm at the bottom, with an 11 mm footer; the last job is dropped at the end.
struct BureauSeul {
  BureauSeul() : ancienne(modPrint::setImprimantes(&liste)) {
    modFiles::MargeGauche = 10;
    modFiles::MargeDroite = 10;
    modFiles::MargeHaut = 30;
    modFiles::MargeBas = 10;
    modFiles::MargePied = 11;
  }
  ~BureauSeul() {
    modPrint::PrintJob.reset();
    modPrint::setImprimantes(ancienne);
  }
  Liste liste;
  modPrint::Imprimantes* ancienne;
};

// A text box of the job with the page it falls on (1 for the first).
struct Boite {
  modPrint::clsLabelAttributes b;
  int page = 1;
};

// The text boxes of the current job in the order they were queued, each with its page.
inline std::vector<Boite> boites() {
  std::vector<Boite> out;
  if (!modPrint::JobQueue) return out;
  int page = 1;
  const modPrint::clsQueue& q = *modPrint::JobQueue;
  for (int k = 1; k <= q.Count(); ++k) {
    const QStringList t = q.Item(k).split(u'/');
    if (t[0] == QLatin1String("0")) ++page;
    if (t[0] == QLatin1String("5"))
      out.push_back({modPrint::PrintJob->Labels.Item(t[1].toInt()), page});
  }
  return out;
}

// The first box with this caption at or below Haut mm (a failure when there is none).
inline Boite boite(const QString& caption, double Haut = 0) {
  for (const Boite& b : boites())
    if (b.b.Caption == caption && b.b.Top >= Haut) return b;
  ADD_FAILURE() << "no box " << caption.toStdString();
  return {};
}

inline int compte(const QString& caption) {
  int n = 0;
  for (const Boite& b : boites()) n += b.b.Caption == caption;
  return n;
}

// A text box as one line of text: caption, place, font, colours, frame, alignment.
inline QString Decrit(const modPrint::clsLabelAttributes& b) {
  return QStringLiteral("[%1] %2,%3-%4,%5 %6 %7 %8%9%10 c%11 f%12/%13 b%14/%15 a%16 w%17")
      .arg(b.Caption)
      .arg(b.Left, 0, 'f', 3)
      .arg(b.Top, 0, 'f', 3)
      .arg(b.Right, 0, 'f', 3)
      .arg(b.Bottom, 0, 'f', 3)
      .arg(b.FontName)
      .arg(b.FontSize)
      .arg(b.FontBold ? "G" : "")
      .arg(b.FontItalic ? "I" : "")
      .arg(b.FontUnderline ? "S" : "")
      .arg(b.ForeColor)
      .arg(b.FillColor)
      .arg(b.FillStyle)
      .arg(b.BorderColor)
      .arg(b.BorderWidth)
      .arg(b.Align)
      .arg(b.WordWrap ? 1 : 0);
}

// A picture as one line of text: place, size and pixel size.
inline QString Decrit(const modPrint::clsImageAttributes& i) {
  return QStringLiteral("image %1,%2 %3x%4 %5x%6")
      .arg(i.Left, 0, 'f', 3)
      .arg(i.Top, 0, 'f', 3)
      .arg(i.Width.value_or(-1), 0, 'f', 3)
      .arg(i.Height.value_or(-1), 0, 'f', 3)
      .arg(i.Image.width())
      .arg(i.Image.height());
}

// Every object of the job repeated on each page, then every queued text box and picture with its
// page, one line of text each, for comparing two jobs.
inline QStringList description() {
  QStringList out;
  if (!modPrint::PrintJob || !modPrint::JobQueue) return out;
  const clsPrint& j = *modPrint::PrintJob;
  for (int k = 1; k <= j.Repeats.Count(); ++k) {
    const modPrint::PageObject& o = j.Repeats.Item(k);
    if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&o))
      out << QStringLiteral("tête ") + Decrit(*l);
    else if (const auto* i = std::get_if<modPrint::clsImageAttributes>(&o))
      out << QStringLiteral("tête ") + Decrit(*i);
  }
  const modPrint::clsQueue& q = *modPrint::JobQueue;
  int page = 1;
  for (int k = 1; k <= q.Count(); ++k) {
    const QStringList t = q.Item(k).split(u'/');
    if (t[0] == QLatin1String("0")) ++page;
    const QString p = QStringLiteral("p%1 ").arg(page);
    if (t[0] == QLatin1String("5")) out << p + Decrit(j.Labels.Item(t[1].toInt()));
    if (t[0] == QLatin1String("4")) out << p + Decrit(j.Images.Item(t[1].toInt()));
  }
  return out;
}

// The text boxes of the job repeated on each page.
inline std::vector<modPrint::clsLabelAttributes> repetes() {
  std::vector<modPrint::clsLabelAttributes> out;
  const clsPrint& j = *modPrint::PrintJob;
  for (int k = 1; k <= j.Repeats.Count(); ++k)
    if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&j.Repeats.Item(k)))
      out.push_back(*l);
  return out;
}

// A box of the page with its text, place and size in twips.
inline document::Cadre cadre(const char* texte, int left, int top, int width, int height) {
  document::Cadre c;
  c.texte = QString::fromUtf8(texte);
  c.left = left, c.top = top, c.width = width, c.height = height;
  return c;
}

}  // namespace docprinttest
