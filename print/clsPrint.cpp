// The print job: creation and release, page set-up and its limits, the device scale, and the
// start of a new job.
#include "print/clsPrint.h"

#include "core/Module1.h"
#include "core/window_helpers.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "print/printer.h"

namespace {

[[noreturn]] void refuse(const QString& description) { throw ui::RuntimeError(9, description); }

// No job, no default font, no batch collection, as at a fresh start of the process
// (platform/remise.h). The job goes first: its release empties the queue and the pages.
void RemetEtat() {
  modPrint::PrintJob.reset();
  modPrint::travail = {};
  modPrint::policeDefaut = {};
  modPrint::recueil = {};
}
const bool kRemiseEtat = platform::remise::Enregistre(platform::remise::Rang::Sousysteme, RemetEtat);

}  // namespace

clsPrint::clsPrint() {
  modPrint::Imprimante& p = modPrint::Printer();
  p.trackDefault = false;
  orientation_ = p.Orientation();
  pageSize_ = p.PaperSize();
  copies_ = p.Copies();
  ApplyPageSetup(pageSize_, orientation_);
  modPrint::JobQueue = std::make_unique<modPrint::clsQueue>();
}

clsPrint::~clsPrint() {
  modPrint::JobQueue.reset();
  modPrint::Pages.clear();
}

void clsPrint::setCopies(int v) {
  if (v < 1 || v > 999) refuse(QStringLiteral("Valid range is from 1 to 999"));
  copies_ = v;
}

void clsPrint::setFromPage(int v) {
  if (v < 0 || v > 999) refuse(QStringLiteral("Valid range is from 0 to 999"));
  fromPage_ = v;
}

void clsPrint::setToPage(int v) {
  if (v < 0 || v > 999) refuse(QStringLiteral("Valid range is from 0 to 999"));
  toPage_ = v;
}

void clsPrint::setRange(int v) {
  if (v < 0 || v > 2) refuse(QStringLiteral("Valid range is from 0 to 2"));
  range_ = v;
}

void clsPrint::setOrientation(int v) {
  if (v != 1 && v != 2) refuse(QStringLiteral("Valid value is 1 or 2"));
  if (ApplyPageSetup(pageSize_, v)) orientation_ = v;
}

void clsPrint::setPageSize(int v) {
  if (ApplyPageSetup(v, orientation_)) pageSize_ = v;
}

void clsPrint::setMargin(double& m, double v) {
  if (v < 0 || v > maxMargin_)
    refuse(QStringLiteral("Valid range is from 0 to ") +
           platform::regional::numberToText(maxMargin_));
  m = v;
}

void clsPrint::setLeftMargin(double v) { setMargin(leftMargin_, v); }
void clsPrint::setTopMargin(double v) { setMargin(topMargin_, v); }
void clsPrint::setRightMargin(double v) { setMargin(rightMargin_, v); }
void clsPrint::setBottomMargin(double v) { setMargin(bottomMargin_, v); }

bool clsPrint::ApplyPageSetup(int pageSize, int orientation) {
  bool ok = true;
  modPrint::Imprimante& p = modPrint::Printer();
  if (!p.SetOrientation(orientation)) ok = false;
  if (!p.SetPaperSize(pageSize)) ok = false;
  const QSizeF page = p.PageMm();
  const QSizeF printable = p.PrintableMm();
  height_ = page.height();
  width_ = page.width();
  printableHeight_ = printable.height();
  printableWidth_ = printable.width();
  // The margin limit is kept in single precision, as the sizes are: 0.4 × 210 is exactly 84.
  maxMargin_ = double(float(0.4 * (width_ > height_ ? height_ : width_)));
  for (double* m : {&leftMargin_, &topMargin_, &rightMargin_, &bottomMargin_})
    if (*m > maxMargin_) *m = maxMargin_;
  return ok;
}

void clsPrint::SetDeviceScale(double dpiX, double dpiY) {
  modPrint::PointsParPoint = dpiY / 72.0;
  modPrint::PointsParMM = dpiX / 25.4;
}

namespace modPrint {

void InitJob() {
  if (PoliceDefaut.isEmpty()) {
    const Module1::Police police = Module1::PoliceEcran();
    PoliceDefaut = police.nom;
    TaillePoliceDefaut = police.taille;
  }
  PrintJob.reset();
  PrintJob = std::make_unique<clsPrint>();
}

bool DecalagePDF() {
  return Module1::bCreationPDF && PrinterExiste() && !Printer().EstPDF();
}

}  // namespace modPrint
