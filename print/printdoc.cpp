// The two ways out of a job: the preview (pagination for the screen, then the preview window)
// and the print (optional print dialog, pagination for the printer, the chosen pages sent one by
// one with the printing status window).
#include <QWidget>

#include "core/modFiles.h"
#include "print/clsPrint.h"
#include "print/frmPaginateStatus.h"
#include "print/frmPreview.h"
#include "print/frmPrint.h"
#include "print/frmPrinterStatus.h"
#include "print/printer.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/units.h"

namespace {

void auPremierPlan(ui::Form* owner) {
  if (owner && owner->isLoaded() && owner->visible()) owner->activate();
}

// The first and last page of a print of n pages; a range whose first page is 0 starts at page 1.
std::pair<int, int> plage(int from, int to, int n) {
  if (from == 0 && to == 0) return {1, n};
  return {from == 0 ? 1 : from, std::min(to, n)};
}

}  // namespace

void clsPrint::PreviewDoc(ui::Form* Owner_hWnd, bool ViewPaginateStatus) {
  owner_ = Owner_hWnd;
  viewPaginateStatus_ = ViewPaginateStatus;
  if (ViewPaginateStatus)
    ProgressionPagination = {[] { frmPaginateStatus->Show(); },
                             [](int PageCount) { frmPaginateStatus->MontrePage(PageCount); },
                             [] { frmPaginateStatus.Unload(); }};
  else
    ProgressionPagination = {};
  frmPreview.get();  // the page picture's device: the screen
  const double dpi = ui::dpi();
  SetDeviceScale(dpi, dpi);
  try {
    Paginate();
  } catch (...) {
    frmPreview.Unload();
    throw;
  }
  frmPreview->Show(ui::vbModal);
  frmPreview.Unload();
  auPremierPlan(owner_);
}

void clsPrint::PrintDoc(ui::Form* Owner_hWnd, bool ShowPrinterWindow) {
  owner_ = Owner_hWnd;
  viewPaginateStatus_ = false;
  ProgressionPagination = {};
  if (owner_) owner_->setEnabled(false);
  // A document sent through the print dialog to the program's PDF printer: the file written is
  // named at the end, as the PDF commands name theirs.
  const bool dialogue = ShowPrinterWindow && !modFiles::bImpressionLot;
  QString pdfEcrit;
  try {
    bool imprimer = true;
    if (dialogue) {
      FrmPrint& d = frmPrint.get();
      d.chkCollate.setValue(Collate ? ui::vbChecked : ui::vbUnchecked);
      d.udCopies.setValue(copies_);
      d.cboRange.setListIndex(range_);
      if (fromPage_ != 0 && toPage_ != 0) {
        d.optPages.setValue(true);
        d.udFrom.setValue(fromPage_);
        d.udTo.setValue(toPage_);
      } else {
        d.optAll.setValue(true);
        d.udFrom.setValue(1);
        d.udTo.setValue(1);
      }
      if (!d.isPrint()) d.Show(ui::vbModal);
      imprimer = frmPrint.isLoaded() && frmPrint->isPrint();
      frmPrint.Unload();
    }
    if (imprimer) {
      if (dialogue) modPrint::OublieDernierPDF();
      printPasses();
      if (dialogue && modPrint::Printer().EstPDF()) pdfEcrit = modPrint::DernierPDF();
    }
  } catch (const ui::RuntimeError& e) {
    if (e.number() == 482 || e.number() == 484)
      ui::MsgBox(QStringLiteral("Erreur d'imprimante"), ui::vbOKOnly | ui::vbCritical);
    else if (e.number() == modPrint::kErrFichierPDF)
      ui::MsgBox(e.description(), ui::vbOKOnly | ui::vbCritical);
    else if (e.number() != modPrint::kErrAnnule)
      ui::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description(),
                 ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erreur d'impression"));
    if (modPrint::PrinterExiste()) modPrint::Printer().KillDoc();
  } catch (const std::exception& e) {
    ui::MsgBox(QStringLiteral("5  ") + QString::fromLocal8Bit(e.what()),
               ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erreur d'impression"));
    if (modPrint::PrinterExiste()) modPrint::Printer().KillDoc();
  }
  if (!modFiles::bImpressionLot) frmPrinterStatus.Unload();
  if (owner_) owner_->setEnabled(true);
  auPremierPlan(owner_);
  if (!pdfEcrit.isEmpty())
    ui::MsgBox(QStringLiteral("Le PDF a été enregistré dans le fichier « %1 ».").arg(pdfEcrit),
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("PDF"));
}

// Paginates for the printer now current and prints the range, once per collated copy.
void clsPrint::printPasses() {
  modPrint::Imprimante& p = modPrint::Printer();
  ApplyPageSetup(pageSize_, orientation_);
  p.SetCopies(Collate ? 1 : copies_);
  p.SetDocName(DocName);
  SetDeviceScale(p.DpiX(), p.DpiY());
  Paginate();
  const int n = pageCount_;
  const auto [first, last] = plage(fromPage_, toPage_, n);
  if (last < first) {
    ui::MsgBox(QStringLiteral("Plage d'impression invalide"), ui::vbOKOnly | ui::vbCritical);
    return;
  }
  const bool lot = modFiles::bImpressionLot;
  const int passes = Collate ? copies_ : 1;
  for (int pass = 1; pass <= passes; ++pass) {
    cancelled_ = false;
    if (!lot) {
      frmPrinterStatus->lblPrinter.setCaption(p.DeviceName());
      frmPrinterStatus->Show();
    }
    int page = first;
    if (range_ == 1 && page % 2 == 0) ++page;
    if (range_ == 2 && page % 2 == 1) ++page;
    const int step = range_ == 0 ? 1 : 2;
    if (modPrint::bRecueil && modPrint::PagesRecueil > 0 && page <= last) p.NewPage();
    while (!cancelled_ && page <= last) {
      if (!lot && frmPrinterStatus.isLoaded())
        frmPrinterStatus->lblStatus[1].setCaption(QString::number(page) + QStringLiteral(" / ") +
                                                  QString::number(n));
      ui::DoEvents();
      modPrint::DrawPage(p.Surface(), page, 1, 0, 0);
      if (modPrint::bRecueil) ++modPrint::PagesRecueil;
      page += step;
      if (page <= last) p.NewPage();
    }
    if (cancelled_)
      p.KillDoc();
    else if (!modPrint::bRecueil)
      p.EndDoc();
  }
}

void modPrint::FermeRecueil() {
  const bool pages = bRecueil && PagesRecueil > 0;
  bRecueil = false;
  PagesRecueil = 0;
  if (pages) Printer().EndDoc();
}
