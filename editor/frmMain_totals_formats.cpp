// Amount formats and the currency symbol under the settings of Param.ini [Monnaie], the due or
// validity date under the document date, the three whole-document shortcuts ("TVA par défaut",
// "TVA unique", "Rabais unique") and the opening of the credit-note dialog.
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "editor/frmAvoir.h"
#include "document/montants.h"
#include "document/recalcul.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

// ---- Formats ------------------------------------------------------------------------------------

int FrmMain::CodeDecimales() { return recalcul::CodeDecimales(); }

// Text that is not a number comes back unchanged. Format and Plain act as flags: any non-zero
// value counts as true.
QString FrmMain::FormatDecimal(const QString& Amount, int Format, int Plain) {
  if (!rg::isNumeric(Amount)) return Amount;
  return montants::FormatDecimal(Amount, Format != 0, Plain != 0, CodeDecimales());
}

QString FrmMain::FormateMonnaie(const QString& Amount) {
  if (!rg::isNumeric(Amount)) return Amount;
  // Must precede the reading of SymboleMonnaie and PlaceMonnaie, so that the text is built with
  // what they hold after this call.
  recalcul::LitSymboleMonnaie();
  return montants::FormateMonnaie(Amount, Module1::SymboleMonnaie, Module1::PlaceMonnaie,
                                  CodeDecimales());
}

// ---- Due or validity date -----------------------------------------------------------------------

void FrmMain::DateEcheance() {
  // Hidden first: when no date results, the early return leaves the frame hidden, with the old
  // date and caption still in its controls.
  fraEcheance.setVisible(false);
  const auto e = montants::CalculeEcheance(DTPicker1.value(), ucNFact1.listIndex(),
                                           Module1::JoursEcheance, Module1::TexteEcheance,
                                           Module1::JoursValidite, Module1::TexteValidite);
  if (!e) return;
  fraEcheance.setVisible(true);
  DTPicker2.setValue(e->date);
  Label9.setCaption(e->legende);
  // The caption's Change handler places the date box after it, also when the caption stays.
  Label9_Change();
}

// ---- Whole-document shortcuts -------------------------------------------------------------------

void FrmMain::cmdTVADefaut_Click(int Index) {
  switch (Index) {
    case 0: TVADefaut(); break;
    case 1: TVAUnique(); break;
    case 2: RabaisUnique(); break;
    default: break;
  }
}

void FrmMain::TVADefaut() {
  lblTVA[1].setTag(QString());
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int k = 1; k <= 3; ++k) {
    // Read as the layout loader reads them: "5.5" and "5,5" are both the rate 5,5.
    AppliqueTauxTVA(k, modFiles::VerifNombre(modFiles::LitIni(
                           QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k), param, QString())));
  }
  // The button hides itself once used. Montant comes last, so the recomputation sees all three
  // rates and the cleared tag of lblTVA[1].
  cmdTVADefaut[0].setVisible(false);
  Montant(0);
}

void FrmMain::AppliqueTauxTVA(int k, const QString& Taux) {
  // Each rate sits four cells after the previous one: k = 1, 2, 3 gives cells 6, 10 and 14.
  ui::Label& cellule = lblTVA[4 * k + 2];
  if (rg::isNumeric(Taux)) {
    cellule.setCaption(Taux + QStringLiteral("%"));
    cellule.setTag(Taux);
  } else {
    // The caption goes blank but the tag stays numeric, whereas a valid "5,5" gives the caption
    // "5,5%" and the tag "5,5".
    cellule.setCaption(QString());
    cellule.setTag(QStringLiteral("0"));
  }
}

// Copies the VAT choice of row 0 to the lines from 1 up, then recomputes once. An index of -1, no
// choice, is copied too.
void FrmMain::TVAUnique() {
  const int code = cmbTVA[0].listIndex();
  for (int i : txtN.indices())
    if (i >= 1) cmbTVA[i].setListIndex(code);
  Montant(0);
}

void FrmMain::RabaisUnique() {
  if (chkMasqueR.value() == ui::vbChecked) {
    ui::MsgBox(QStringLiteral("La colonne Rabais n'est pas activée"), ui::vbInformation);
    return;
  }
  const auto rabais = rg::toDouble(txtR[0].tag());
  // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. The 0 for a missing
  // number is only a filler, since the test below refuses that case by itself.
  const double entier = rabais ? rg::roundHalfEven(*rabais, 0) : 0;
  // The rounded discount must fit a signed 16-bit integer: 32767 passes, 32768 gets the same
  // message as a missing discount, and no line is changed.
  if (!rabais || entier < -32768 || entier > 32767) {
    ui::MsgBox(QStringLiteral("Indiquez d'abord un rabais dans la première ligne"),
               ui::vbInformation);
    return;
  }
  const QString texte = QString::number(static_cast<int>(entier));
  for (int i : txtN.indices()) {
    if (i < 1) continue;
    txtR[i].setTag(texte);
    txtR[i].setText(texte);
  }
  Montant(0);
}

// ---- Credit note --------------------------------------------------------------------------------

void FrmMain::EditeAvoir() {
  // Boxes 0 to 4 take the document's number, client and totals, boxes 5 to 9 the five lblAvoir
  // captions. All are filled before Show, because the dialog is modal.
  FrmAvoir& f = *frmAvoir;
  auto montant = [](const QString& Tag) {
    // Amounts come from the tags, not the displayed texts; a tag that is not a number shows as a
    // formatted 0.
    return rg::format(rg::toDouble(Tag).value_or(0), Module1::FormatMontant);
  };
  f.txtPaiement[0].setText(ucNFact1.numero());
  f.txtPaiement[1].setText(lblClient[0].tag());
  f.txtPaiement[2].setText(montant(txtBrut.tag()));
  f.txtPaiement[3].setText(montant(txtTotTVA.tag()));
  f.txtPaiement[4].setText(montant(txtNet.tag()));
  for (int k = 0; k < 5; ++k) f.txtPaiement[5 + k].setText(lblAvoir[k].caption());
  f.Show(ui::vbModal);
}
