// The print dialog: loading, the small handlers, confirmation (Imprimer), Annuler and Options.
#include "print/frmPrint.h"

#include <QPainter>

#include <cmath>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "print/clsPrint.h"
#include "print/clsWndEffects.h"
#include "print/modWndProcPrn.h"
#include "print/printer.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/units.h"

// In the default rounding mode "1.5" and "2.5" both give 2, and "0.5" gives 0, which
// cmdPrint_Click then refuses as below 1.
double NombreChamp(const QString& text) { return std::nearbyint(modPrint::Val(text)); }

UpDown::UpDown(ui::Parent parent, ui::TextBox& b) : ui::VScrollBar(parent), buddy(b) {
  // The bar runs from 999 at its top to 1 at its bottom: the upper arrow raises the number.
  setMin(999);
  setMax(1);
  setValue(1);
  setTabStop(false);
  // Connected after the starting value is set, so building the bar does not write into the box.
  // The box is held by reference and must outlive the bar; FrmPrint declares each box before its
  // bar, which ensures it.
  Change = [this] { buddy.setText(QString::number(value())); };
}

namespace {

// The collation pictures: three sheets 1, 2, 3 twice (collated) or 1, 1, 2, 2 (not collated).
QImage imageAssemblage(bool collated) {
  QImage img(80, 34, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  QFont f;
  f.setPixelSize(10);
  p.setFont(f);
  const char* sets = collated ? "123123" : "112233";
  for (int k = 0; k < 6; ++k) {
    // k / 3 chooses the set, 42 pixels apart, and k % 3 the sheet, shifted 8 right and 5 down over
    // the one before. The last sheet starts at (58, 10) and, being 18 × 22, still fits the 80 × 34
    // picture.
    const int x = (k / 3) * 42 + (k % 3) * 8, y = (k % 3) * 5;
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(x, y, 18, 22);
    p.drawText(QRect(x, y + 8, 18, 14), Qt::AlignCenter, QString(QChar(sets[k])));
  }
  return img;
}

}  // namespace

FrmPrint::FrmPrint() : ui::Form(QStringLiteral("frmPrint")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Impression"));
  setBorderStyle(ui::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(ui::vbStartUpScreen);
  setKeyPreview(true);
  // Tall enough for "Imprimer" and "Annuler" under the two frames.
  Move(0, 0, 6030, 2775);
  picMasque.setName(QStringLiteral("picMasque"));
  Label1.setName(QStringLiteral("Label1"));
  imgCollated.setName(QStringLiteral("imgCollated"));

  // The captions of the two frames (Label1) are inside them, where a click on a frame's boxes
  // reaches.
  const ui::Place places[] = {
      // The printer
      {&cboPrinters, "cboPrinters", nullptr, 120, 120, 4350, 315, Liste},
      {&cmdOptions, "cmdOptions", "Options", 4590, 105, 1305, 345},
      // The range of pages
      {&Frame1, "Frame1", "Plage d'impression", 120, 540, 3330, 1215},
      {&picMasque[4], nullptr, nullptr, 60, 210, 1500, 600, SansBord},
      {&optAll, "optAll", nullptr, 0, 0, 240, 255, Coche},
      {&lblAll, "lblAll", "Tout", 270, 15, 1000, 255, Transparent},
      {&optPages, "optPages", nullptr, 0, 300, 240, 255},
      {&lblPages, "lblPages", " Page(s)  De:", 270, 315, 1230, 255, Transparent},
      {&txtFrom, "txtFrom", "1", 1560, 480, 405, 285, Inactif},
      {&udFrom, "udFrom", nullptr, 1965, 480, 240, 285, Inactif},
      {&Label1[0], nullptr, "à:", 2265, 510, 255, 255, Transparent | Inactif, &Frame1},
      {&txtTo, "txtTo", "1", 2550, 480, 405, 285, Inactif},
      {&udTo, "udTo", nullptr, 2955, 480, 240, 285, Inactif},
      {&Label1[2], nullptr, "Plage", 120, 870, 600, 255, Transparent, &Frame1},
      {&cboRange, "cboRange", nullptr, 840, 840, 2355, 315, Liste},
      // The copies
      {&Frame2, "Frame2", "Copies", 3570, 540, 2325, 1215},
      {&Label1[1], nullptr, "Nombre de copies", 120, 285, 1350, 255, Transparent, &Frame2},
      {&txtCopies, "txtCopies", "1", 1500, 240, 480, 285},
      {&udCopies, "udCopies", nullptr, 1980, 240, 240, 285},
      {&chkCollate, "chkCollate", nullptr, 120, 720, 240, 255},
      {&lblCollate, "lblCollate", "Assembler", 390, 735, 900, 255, Transparent},
      {&imgCollate, "imgCollate", nullptr, 1320, 630, 960, 510, Etire},
      // Below the frames
      {&chkDuplex, "chkDuplex", "Recto-Verso", 120, 1905, 1800, 255, Inactif},
      {&cmdPrint, "cmdPrint", "Imprimer", 3360, 1860, 1215, 375, Defaut},
      {&cmdCancel, "cmdCancel", "Annuler", 4680, 1860, 1215, 375, Annule},
  };
  ui::Dessine(places);
  // Three digits match the upper limit of 999 that cmdPrint_Click checks.
  for (ui::TextBox* t : {&txtFrom, &txtTo, &txtCopies}) t->setMaxLength(3);
  // The two collation pictures, shown in imgCollate by chkCollate.
  imgCollated[0].setVisible(false);
  // The index is the state of the box: 0 not collated, 1 collated. chkCollate_Click picks the
  // picture by it.
  imgCollated[0].setPicture(ui::Picture(imageAssemblage(false)));
  imgCollated[1].setVisible(false);
  imgCollated[1].setPicture(ui::Picture(imageAssemblage(true)));
  lieEvenements();
}

void FrmPrint::lieEvenements() {
  cboPrinters.Click = [this] { cboPrinters_Click(); };
  cmdOptions.Click = [this] { cmdOptions_Click(); };
  // Both options lead to ActivePlage, which looks only at optPages, so it does not matter which of
  // them changed.
  optAll.Click = [this] { ActivePlage(); };
  lblAll.MouseUp = [this](int, int, double, double) { lblAll_MouseUp(); };
  optPages.Click = [this] { ActivePlage(); };
  lblPages.MouseUp = [this](int, int, double, double) { lblPages_MouseUp(); };
  chkCollate.Click = [this] { chkCollate_Click(); };
  lblCollate.MouseUp = [this](int, int, double, double) { lblCollate_MouseUp(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
}

FrmPrint::~FrmPrint() = default;

// Fills the lists, selects the current printer, then brings the dependent controls into line and
// installs the hooks that Form_Unload removes.
void FrmPrint::Form_Load() {
  isPrint_ = false;
  cboRange.Clear();
  cboRange.AddItem(QStringLiteral("toutes les pages"));
  cboRange.AddItem(QStringLiteral("pages impaires"));
  cboRange.AddItem(QStringLiteral("pages paires"));
  modPrint::Imprimantes& liste = modPrint::imprimantes();
  const QStringList noms = liste.Noms();
  cboPrinters.Clear();
  if (!noms.isEmpty()) {
    for (const QString& n : noms) {
      cboPrinters.AddItem(n);
      // A printer counts as a network one if the list says so or if its name begins with two
      // backslashes, as in a shared printer's path.
      const bool reseau = liste.Reseau(n) || (n.size() > 1 && n.startsWith(QLatin1String("\\\\")));
      cboPrinters.setItemData(cboPrinters.newIndex(), reseau ? 1 : 0);
    }
    const QString courant = modPrint::PrinterExiste() ? modPrint::Printer().DeviceName() : QString();
    // indexOf gives -1 when there is no current printer or it is not in the list; the first entry
    // is selected then.
    const int i = int(noms.indexOf(courant));
    cboPrinters.setListIndex(i >= 0 ? i : 0);
  } else {
    cboPrinters.AddItem(QStringLiteral("Aucune imprimante n'est installée."));
    cboPrinters.setListIndex(0);
    cmdPrint.setEnabled(false);
  }
  // The two handlers are called directly so that the collation picture and the two-sided box match
  // the starting values without waiting for a click.
  chkCollate_Click();
  cboPrinters_Click();
  DisableXButton(*this, true);
  modWndProcPrn::HookCombo1(cboPrinters);
  modWndProcPrn::HookCombo2(cboRange);
  // With NbDocsLot above 1 the dialog confirms itself using the values in its fields. This comes
  // last because it reads the lists and ends by hiding the window.
  if (modFiles::NbDocsLot > 1) cmdPrint_Click();
}

void FrmPrint::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  for (ui::Control* c : {static_cast<ui::Control*>(&Frame1), static_cast<ui::Control*>(&Frame2),
                         static_cast<ui::Control*>(&picMasque[4]), static_cast<ui::Control*>(&optAll),
                         static_cast<ui::Control*>(&optPages), static_cast<ui::Control*>(&chkDuplex)})
    c->setBackColor(Module1::CouleurFond);
}

void FrmPrint::Form_KeyDown(int& KeyCode, int Shift) {
  // 115 is F4 and 4 is Alt: clearing the code swallows Alt+F4.
  if (KeyCode == 115 && Shift == 4) KeyCode = 0;
}

// Only a close from the window's own menu is refused; an unload made by the code goes through.
void FrmPrint::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The Close command is gone: only the buttons close the dialog.
  if (UnloadMode == ui::vbFormControlMenu && XButtonDisabled(*this)) Cancel = 1;
}

void FrmPrint::Form_Unload(int& Cancel) {
  (void)Cancel;
  modWndProcPrn::UnhookCombo1();
  modWndProcPrn::UnhookCombo2();
  // The answer is lost here, so a caller has to read isPrint() before the dialog is unloaded.
  isPrint_ = false;
}

void FrmPrint::cboPrinters_Click() {
  // A setting of 0 disables the two-sided box and unticks it, so that a tick made for one printer
  // does not carry over to another without the choice.
  if (modPrinterOptions::LitDuplex(cboPrinters.text()) != 0) {
    chkDuplex.setEnabled(true);
  } else {
    chkDuplex.setEnabled(false);
    chkDuplex.setValue(ui::vbUnchecked);
  }
}

void FrmPrint::chkCollate_Click() {
  imgCollate.setPicture(imgCollated[chkCollate.value() == ui::vbChecked ? 1 : 0].picture());
}

void FrmPrint::lblCollate_MouseUp() {
  chkCollate.setValue(chkCollate.value() == ui::vbChecked ? ui::vbUnchecked : ui::vbChecked);
}

void FrmPrint::lblAll_MouseUp() { optAll.setValue(true); }
void FrmPrint::lblPages_MouseUp() { optPages.setValue(true); }

void FrmPrint::ActivePlage() {
  const bool on = optPages.value();
  for (ui::Control* c : {static_cast<ui::Control*>(&txtFrom), static_cast<ui::Control*>(&txtTo),
                         static_cast<ui::Control*>(&udFrom), static_cast<ui::Control*>(&udTo),
                         static_cast<ui::Control*>(&Label1[0])})
    c->setEnabled(on);
}

// Checks the fields first; a refusal leaves the dialog open with nothing written. Then it selects
// the printer, stores the two-sided setting and the job's choices, and hides the window.
void FrmPrint::cmdPrint_Click() {
  const double from = NombreChamp(txtFrom.text()), to = NombreChamp(txtTo.text());
  // The limits count only when a page range is chosen. Equal ends are accepted, so 3 to 3 is one
  // page, while 5 to 3 is refused.
  if (optPages.value() && (from < 1 || from > 999 || to < 1 || to > 999 || to < from)) {
    ui::MsgBox(QStringLiteral("Plage invalide"), ui::vbOKOnly | ui::vbCritical);
    txtFrom.SetFocus();
    return;
  }
  const double copies = NombreChamp(txtCopies.text());
  if (copies < 1 || copies > 999) {
    ui::MsgBox(QStringLiteral("Le nombre de copies doit être entre 1 et 999"),
               ui::vbOKOnly | ui::vbCritical);
    txtCopies.SetFocus();
    return;
  }
  setMousePointer(ui::vbHourglass);
  // Both buttons are disabled before the closing effect, so a second click cannot start another
  // confirmation or a cancellation meanwhile.
  cmdPrint.setEnabled(false);
  cmdCancel.setEnabled(false);
  modPrint::ChoisitPrinter(cboPrinters.text());
  if (chkDuplex.enabled()) {
    // The setting is 1 with the box unticked. Ticked, it is 3 if there is a job whose orientation
    // is not 1, and 2 otherwise.
    int setting = 1;
    if (chkDuplex.value() == ui::vbChecked)
      setting = modPrint::PrintJob && modPrint::PrintJob->Orientation() != 1 ? 3 : 2;
    modPrinterOptions::EcritDuplex(cboPrinters.text(), setting);
  }
  if (clsPrint* job = modPrint::PrintJob.get()) {
    job->Collate = chkCollate.value() == ui::vbChecked;
    job->setCopies(int(copies));
    job->setRange(std::max(0, cboRange.listIndex()));
    // 0 for both ends tells the job that no page range was chosen; cboRange's choice of all, odd
    // or even pages is passed separately.
    job->setFromPage(optPages.value() ? int(from) : 0);
    job->setToPage(optPages.value() ? int(to) : 0);
  }
  // Set before Hide, because hiding ends the modal display and the caller then reads isPrint().
  isPrint_ = true;
  EffetFermeture();
  Hide();
  setMousePointer(ui::vbDefault);
}

void FrmPrint::cmdCancel_Click() {
  cmdPrint.setEnabled(false);
  cmdCancel.setEnabled(false);
  isPrint_ = false;
  EffetFermeture();
  Hide();
}

void FrmPrint::cmdOptions_Click() {
  // If the selected entry cannot be made the printer, the current one is used; the handler gives
  // up only when there is none.
  if (!modPrint::ChoisitPrinter(cboPrinters.text()) && !modPrint::PrinterExiste()) return;
  modPrint::Imprimante& p = modPrint::Printer();
  p.trackDefault = false;
  modPrint::ChoixReglages choix;
  if (!modPrint::MontreReglagesImprimante(p, choix)) return;
  // Names are compared without regard to case, and the printer is then selected by the list's own
  // spelling.
  const QString nom = choix.nom.toUpper();
  if (nom != modPrint::Printer().DeviceName().toUpper())
    for (const QString& n : modPrint::imprimantes().Noms())
      if (n.toUpper() == nom) modPrint::ChoisitPrinter(n);
  // Fetched again because the choice above may have made another printer the current one, which
  // must receive the settings.
  modPrint::Imprimante& q = modPrint::Printer();
  q.SetCopies(choix.copies);
  q.SetOrientation(choix.orientation);
  q.SetColorMode(choix.colorMode);
  q.SetDuplex(choix.duplex);
  q.SetPrintQuality(choix.quality);
  // cmdPrint_Click takes the number of copies from this field, so the chosen number has to be
  // written back before the call below, which confirms the dialog at once.
  txtCopies.setText(QString::number(choix.copies));
  const int i = cboPrinters.findItem(q.DeviceName());
  if (i >= 0) cboPrinters.setListIndex(i);
  cmdPrint_Click();
}

// Runs before Hide in both callers, while the window is still there to shrink away in 5 × 5 cells,
// 10 pixels at a time.
void FrmPrint::EffetFermeture() {
  clsWndEffects e;
  e.HideOrShowRect(*this, 5, 5, 1, 10);
  e.DeleteObj();
}
