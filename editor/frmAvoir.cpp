// The credit-note dialog: its design, the rate list, the VAT and total computed from the amount
// excl. VAT, the checks of OK, and the copy of the credit note into the main window.
#include "editor/frmAvoir.h"

#include <array>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {

constexpr int kJaunePale = 0x00C0FFFF;

struct Rangee {
  int boite;          // txtPaiement index
  const char* texte;  // caption of its label
  int top;
  int left, width;
  bool gras;          // a value of the credit note itself
};

// The invoice in the first column, the credit note in the second.
constexpr std::array<Rangee, 10> kRangees = {{
    {0, "Facture n°", 240, 1680, 1935, false},
    {1, "Client", 660, 1680, 1935, false},
    {2, "Total H.T.", 1080, 1680, 1935, false},
    {3, "TVA", 1500, 1680, 1935, false},
    {4, "Total TTC", 1920, 1680, 1935, false},
    {7, "Date facture d'avoir", 240, 5640, 1815, true},
    {8, "Montant HT de l'avoir", 660, 5640, 1815, true},
    {5, "TVA de l'avoir", 1080, 6480, 975, true},
    {6, "Montant Total de l'avoir", 1500, 5640, 1815, true},
    {9, "Description de l'avoir", 1920, 5640, 1815, true},
}};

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
  for (const Rangee& r : kRangees) {
    ui::Label& l = Label1[r.boite];
    l.setCaption(QString::fromUtf8(r.texte));
    l.setFontBold(r.gras);
    const int gaucheLibelle = r.left < 3000 ? 120 : 3840;
    l.Move(gaucheLibelle, r.top + 45, r.left - gaucheLibelle - 60, 255);
    ui::TextBox& b = txtPaiement[r.boite];
    b.Move(r.left, r.top, r.width, 315);
    if (r.boite <= 4) {
      b.setEnabled(false);
      b.setBackColor(kJaunePale);
      if (r.boite >= 2) b.setAlignment(ui::vbRightJustify);
    }
  }
  for (int k : {5, 6, 8}) txtPaiement[k].setAlignment(ui::vbRightJustify);
  // The date box keeps the date as a short date; the picker over it shows it.
  txtPaiement[7].setAlignment(ui::vbCenter);
  txtPaiement[7].setVisible(false);
  txtPaiement[9].setMultiLine(true);
  txtPaiement[9].Move(5640, 1920, 1815, 855);

  DTPicker1.setName(QStringLiteral("DTPicker1"));
  DTPicker1.setFormat(ui::dtpCustom);
  DTPicker1.setCustomFormat(QStringLiteral("dd MMMM yyyy"));
  DTPicker1.Move(5640, 240, 1815, 315);

  cmbTVA.setName(QStringLiteral("cmbTVA"));
  cmbTVA.setStyle(ui::vbComboDropdownList);
  cmbTVA.Move(5640, 1080, 795, 315);

  cmdKillAvoir.setName(QStringLiteral("cmdKillAvoir"));
  cmdKillAvoir.setCaption(QStringLiteral("Supprimer l'avoir"));
  cmdKillAvoir.Move(120, 3120, 1935, 405);
  cmdKillAvoir.setEnabled(false);
  cmdUndo.setName(QStringLiteral("cmdUndo"));
  cmdUndo.setCaption(QStringLiteral("Annuler"));
  cmdUndo.setCancel(true);
  cmdUndo.Move(4200, 3120, 1575, 405);
  cmdOk.setName(QStringLiteral("cmdOk"));
  cmdOk.setCaption(QStringLiteral("OK"));
  cmdOk.Move(5880, 3120, 1575, 405);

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
