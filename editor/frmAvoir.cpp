// The credit-note dialog: its design, the rate list, the VAT and total computed from the amount
// excl. VAT, the checks of OK, and the copy of the credit note into the main window.
#include "editor/frmAvoir.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {

constexpr int kJaunePale = 0x00C0FFFF;

}  // namespace

FrmAvoir::FrmAvoir() : ui::Form(QStringLiteral("frmAvoir")) {
  setCaption(QStringLiteral("Édition d'un avoir"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 7710, 4110);

  txtPaiement.setName(QStringLiteral("txtPaiement"));
  Label1.setName(QStringLiteral("Label1"));
  using namespace ui::dessin;
  // The captions of the right column end before its boxes (and before the VAT list, which
  // stands where the boxes begin).
  const ui::Place places[] = {
      // The invoice, in the first column: shown, not typed
      {&Label1[0], nullptr, "Facture n°", 120, 285, 1500, 255},
      {&txtPaiement[0], nullptr, nullptr, 1680, 240, 1935, 315, Inactif},
      {&Label1[1], nullptr, "Client", 120, 705, 1500, 255},
      {&txtPaiement[1], nullptr, nullptr, 1680, 660, 1935, 315, Inactif},
      {&Label1[2], nullptr, "Total H.T.", 120, 1125, 1500, 255},
      {&txtPaiement[2], nullptr, nullptr, 1680, 1080, 1935, 315, Droite | Inactif},
      {&Label1[3], nullptr, "TVA", 120, 1545, 1500, 255},
      {&txtPaiement[3], nullptr, nullptr, 1680, 1500, 1935, 315, Droite | Inactif},
      {&Label1[4], nullptr, "Total TTC", 120, 1965, 1500, 255},
      {&txtPaiement[4], nullptr, nullptr, 1680, 1920, 1935, 315, Droite | Inactif},
      // The credit note, in the second column. The date box keeps the date as a short date; the
      // picker over it shows it.
      {&Label1[7], nullptr, "Date facture d'avoir", 3700, 285, 1880, 255, Gras},
      {&txtPaiement[7], nullptr, nullptr, 5640, 240, 1815, 315, Centre | Cache},
      {&Label1[8], nullptr, "Montant HT de l'avoir", 3700, 705, 1880, 255, Gras},
      {&txtPaiement[8], nullptr, nullptr, 5640, 660, 1815, 315, Droite},
      {&Label1[5], nullptr, "TVA de l'avoir", 3700, 1125, 1880, 255, Gras},
      {&txtPaiement[5], nullptr, nullptr, 6480, 1080, 975, 315, Droite},
      {&Label1[6], nullptr, "Montant Total de l'avoir", 3700, 1545, 1880, 255, Gras},
      {&txtPaiement[6], nullptr, nullptr, 5640, 1500, 1815, 315, Droite},
      {&Label1[9], nullptr, "Description de l'avoir", 3700, 1965, 1880, 255, Gras},
      {&txtPaiement[9], nullptr, nullptr, 5640, 1920, 1815, 855, MultiLigne},
      {&DTPicker1, "DTPicker1", nullptr, 5640, 240, 1815, 315},
      {&cmbTVA, "cmbTVA", nullptr, 5640, 1080, 795, 315, Liste},
      // The buttons
      {&cmdKillAvoir, "cmdKillAvoir", "Supprimer l'avoir", 120, 3120, 1935, 405, Inactif},
      {&cmdUndo, "cmdUndo", "Annuler", 4200, 3120, 1575, 405, Annule},
      {&cmdOk, "cmdOk", "OK", 5880, 3120, 1575, 405},
  };
  ui::Dessine(places);
  for (int k = 0; k <= 4; ++k) txtPaiement[k].setBackColor(kJaunePale);
  DTPicker1.setFormat(ui::dtpCustom);
  DTPicker1.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
  lieEvenements();
  // Escape and Alt+F4 with something typed ask whether to keep it (OK) or drop it (Annuler).
  setWaysOut(cmdOk, &cmdUndo);
}

void FrmAvoir::lieEvenements() {
  DTPicker1.Change = [this] { DTPicker1_Change(); };
  cmbTVA.Click = [this] { cmbTVA_Click(); };
  txtPaiement.Change = [this](int Index) { txtPaiement_Change(Index); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdKillAvoir.Click = [this] { cmdKillAvoir_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
}

void FrmAvoir::Form_Load() { ComboTVA(); }

void FrmAvoir::ComboTVA() {
  cmbTVA.Clear();
  cmbTVA.AddItem(QStringLiteral("0%"));
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int k = 1; k <= 3; ++k) {
    const QString taux =
        modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k), param, QString());
    cmbTVA.AddItem(taux.isEmpty() ? taux : taux + QStringLiteral("%"));
  }
  cmbTVA.setVisible(true);
}

void FrmAvoir::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  if (!txtPaiement[6].text().isEmpty()) cmdKillAvoir.setEnabled(true);
  const auto date = rg::toDate(txtPaiement[7].text());
  DTPicker1.setValue(date ? *date : rg::today());
  txtPaiement[7].setText(rg::formatDate(DTPicker1.value(), QStringLiteral("Short Date")));
}

void FrmAvoir::DTPicker1_Change() {
  txtPaiement[7].setText(rg::formatDate(DTPicker1.value(), QStringLiteral("Short Date")));
}

void FrmAvoir::cmbTVA_Click() { CalculeTVA(); }

void FrmAvoir::txtPaiement_Change(int Index) {
  (void)Index;
  CalculeTVA();
}

void FrmAvoir::CalculeTVA() {
  const auto a = montants::CalculeAvoir(txtPaiement[8].text(), cmbTVA.text(),
                                        Module1::FormatNombre);
  if (!a) return;
  txtPaiement[5].setText(rg::numberToText(a->tva));
  txtPaiement[6].setText(rg::numberToText(a->total));
}

void FrmAvoir::cmdOk_Click() {
  txtPaiement[7].setText(rg::formatDate(DTPicker1.value(), QStringLiteral("Short Date")));
  // Amounts are accepted with "," or "." and stored in the user's number format, so that the
  // document reads them back as numbers.
  const struct {
    int boite;
    bool requis;
    const char* message;
  } controles[] = {{8, false, "Le montant HT n'est pas valide"},
                   {5, false, "Le montant TVA n'est pas valide"},
                   {6, true, "Le montant n'est pas valide"}};
  QString montants[10];
  for (const auto& c : controles) {
    const QString t = txtPaiement[c.boite].text();
    montants[c.boite] = t.isEmpty() ? QString() : modFiles::NormaliseNombre(t);
    if ((c.requis || !t.isEmpty()) && montants[c.boite].isEmpty()) {
      ui::MsgBox(QString::fromUtf8(c.message), ui::vbOKOnly);
      txtPaiement[c.boite].SetFocus();
      return;
    }
    if (const auto v = rg::toDouble(montants[c.boite]); v && !montants::MontantAdmis(*v)) {
      ui::MsgBox(montants::MessageMontantRefuse(), ui::vbExclamation);
      txtPaiement[c.boite].SetFocus();
      return;
    }
  }
  FrmMain& m = *frmMain;
  for (int k = 0; k < 5; ++k) {
    const int boite = 5 + k;
    const bool montant = boite == 5 || boite == 6 || boite == 8;
    m.lblAvoir[k].setCaption(montant ? montants[boite] : txtPaiement[boite].text());
  }
  m.Montant(0);
  // The credit note is stored only with the document: the document has changed.
  Module1::bModifie = true;
  Unload();
}

void FrmAvoir::cmdKillAvoir_Click() {
  FrmMain& m = *frmMain;
  for (int k = 0; k < 5; ++k) m.lblAvoir[k].setCaption(QString());
  m.Montant(0);
  Module1::bModifie = true;
  Unload();
}

void FrmAvoir::cmdUndo_Click() { Unload(); }
