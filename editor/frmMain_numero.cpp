// The document's kind, number, date and state in the main window: the kind choice (which numbers
// the document and fills the state list), the date change (year folders, renumbering), the state
// selection and the small header handlers; the document-language switch; the design of these
// controls.
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "editor/param_ini.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "editor/document_fenetre.h"
#include "document/numerotation.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {

// The counters live in the "Numero" section of the parameter file found under DataPath; the text
// comes back unconverted, so the caller has to parse it.
QString LitCompteur(const char* Cle) {
  return modFiles::LitIni(QStringLiteral("Numero"), QString::fromLatin1(Cle),
                          Module1::FichierParam(Module1::DataPath), QString());
}

// The kind's states into cmbEtat (F2..F4 or D2..D4 of [Path]).
void RempliEtats(ui::ComboBox& cmbEtat, bool Facture) {
  // The three texts take list positions 0 to 2, so for an invoice F2 is index 0, F3 is index 1 and
  // F4 is index 2. cmbEtat_Click relies on that order when it tests for index 1.
  cmbEtat.Clear();
  const QChar f = Facture ? u'F' : u'D';
  for (int k = 2; k <= 4; ++k) cmbEtat.AddItem(Module1::TexteDossier(QString(f) + QString::number(k)));
}

// The remark of the kind on lblRemarque unless the user wrote their own; its border.
void RemarqueDuGenre(ui::Label& lblRemarque, int Genre) {
  // Kind 0 takes text 22, kinds 1 and 2 share text 23, and any other value, including -1 for no
  // choice, empties the remark.
  if (!Module1::bRemarquePerso) {
    lblRemarque.setCaption(Genre == 0                  ? modFiles::TextesDoc[22]
                           : Genre == 1 || Genre == 2 ? modFiles::TextesDoc[23]
                                                       : QString());
  }
  // The border is set even when the user's own remark was kept, so it follows whatever caption is
  // now shown: none around an empty remark, a line around a filled one.
  lblRemarque.setBorderStyle(lblRemarque.caption().isEmpty() ? 0 : 1);
}

}  // namespace

// Sets the starting look of the controls, then attaches the handlers. The state frame starts
// hidden; ucNFact1_Click and cmbType_Click show or hide it according to the kind. cmbType_Click
// itself is not attached here: DTPicker1_Change calls it directly.
void FrmMain::designDocument() {
  fraEtat.setName(QStringLiteral("fraEtat"));
  cmbEtat.setName(QStringLiteral("cmbEtat"));
  cmbVendeurs.setName(QStringLiteral("cmbVendeurs"));
  txtComment.setName(QStringLiteral("txtComment"));
  fraEtat.setBorderStyle(ui::vbBSNoBorder);
  fraEtat.Move(5280, 1050, 4200, 315);
  fraEtat.setVisible(false);
  lblEtat.setCaption(QStringLiteral("État"));
  lblEtat.Move(0, 45, 600, 255);
  cmbEtat.setStyle(ui::vbComboDropdownList);
  cmbEtat.Move(660, 0, 2400, 315);
  cmbVendeurs.setStyle(ui::vbComboDropdownList);
  cmbVendeurs.setVisible(false);
  fraComment.setCaption(QStringLiteral("Commentaire"));
  fraComment.Move(7560, 3480, 4800, 2400);
  fraComment.setVisible(false);
  allowStacking(fraComment, Frame1);  // the panel opens over the page
  txtComment.setMultiLine(true);
  txtComment.Move(120, 300, 4560, 1980);
  lblUndoComment.setCaption(QStringLiteral("X"));
  lblUndoComment.setForeColor(0x0000FF);
  lblUndoComment.Move(4560, 0, 200, 255);
  for (int k = 0; k < 2; ++k) imgComment[k].setVisible(false);
  fraRecalcul.setVisible(false);
  fraRecalcul.Move(3000, 3000, 5000, 800);
  lblRecalcul.setCaption(QStringLiteral("Recalcul et mise en forme en cours"));
  lblRecalcul.Move(240, 300, 4500, 255);
  mnuNew.setCaption(QStringLiteral("Nouveau"));
  mnuNew.setVisible(false);
  mnuNewDevis.setCaption(QStringLiteral("Devis"));
  mnuNewFacture.setCaption(QStringLiteral("Facture"));
  mnuPrintDoc.setVisible(false);
  mnuPreviewDoc.setVisible(false);
  mnuPrintRappel.setCaption(QStringLiteral("Rappel"));
  mnuPreviewRappel.setCaption(QStringLiteral("Rappel"));

  ucNFact1.Click = [this] { ucNFact1_Click(); };
  DTPicker1.Change = [this] { DTPicker1_Change(); };
  cmbEtat.Click = [this] { cmbEtat_Click(); };
  cmbVendeurs.Click = [this] { cmbVendeurs_Click(); };
  lblDate.Change = [this] { lblDate_Change(); };
  lblUndoComment.Click = [this] { lblUndoComment_Click(); };
  mnuNewDevis.Click = [this] { mnuNewDevis_Click(); };
  mnuNewFacture.Click = [this] { mnuNewFacture_Click(); };
}

// Choosing a kind gives the document a fresh number from the counters, unlike cmbType_Click, which
// keeps the sequence it already has. Nothing happens while a document is being filled in, so a
// number just loaded is not replaced.
void FrmMain::ucNFact1_Click() {
  // In the page-layout mode the number control is only dragged: kind and number stay.
  if (modFiles::bRemplissage || bMiseEnPage) return;
  const numerotation::Candidats c = numerotation::CandidatsNumero(
      modFiles::TypeDocCharge, modFiles::NumDocCharge, LitCompteur("Devis"), LitCompteur("Facture"));
  fraEtat.setVisible(true);
  // FDEtats remembers the kind text for which the state list was last filled. Choosing the same
  // kind again therefore keeps the list and its selected state, while another kind drops the old
  // entries first.
  if (FDEtats != ucNFact1.FD) cmbEtat.Clear();
  mnuPrintRappel.setEnabled(false);
  mnuPreviewRappel.setEnabled(false);
  const int genre = ucNFact1.ListIndex;
  QString sequence, prefixe;
  bool numerote = true;
  if (genre == 0) {
    sequence = QString::number(c.D);
    if (cmbEtat.listCount() == 0) {
      RempliEtats(cmbEtat, false);
      FDEtats = ucNFact1.FD;
    }
    prefixe = modFiles::SuffixeND;
  } else if (genre == 1) {
    sequence = QString::number(c.F);
    if (FDEtats != ucNFact1.FD && cmbEtat.listCount() == 0) {
      RempliEtats(cmbEtat, true);
      FDEtats = ucNFact1.FD;
    }
    mnuPrintRappel.setEnabled(true);
    mnuPreviewRappel.setEnabled(true);
    prefixe = modFiles::SuffixeNF;
  } else if (genre == 2) {
    // Kind 2 reads the invoice counter directly instead of using a candidate, gets no prefix and
    // has no state to choose.
    sequence = LitCompteur("Facture");
    fraEtat.setVisible(false);
  } else {
    fraEtat.setVisible(false);
    numerote = false;
  }
  RemarqueDuGenre(lblRemarque, genre);
  if (numerote) {
    // The sequence is tried first, then the one inside the current number, and 1 is the last
    // resort. With "12" read from the counter n is 12; with an unreadable counter and a current
    // number whose sequence is 7, n is 7. The emptiness test keeps SequenceDe from being called on
    // a blank number.
    long long n = 1;
    if (!numerotation::EntierDe(sequence, n) &&
        !(!ucNFact1.Numero.isEmpty() && numerotation::SequenceDe(ucNFact1.Numero, n)))
      n = 1;
    ucNFact1.Numero = numerotation::Compose(prefixe, Module1::AnneeDossiers, n);
    ucNFact1.setText(ucNFact1.FD + QStringLiteral(" n° ") + ucNFact1.Numero);
  }
  // Called directly so that the menu buttons match the new kind even if the state selection itself
  // did not change.
  cmbEtat_Click();
  DateEcheance();
}

// Recomposes the number with the kind's prefix and the current folder year while keeping its
// sequence: a document at sequence 7 stays at 7. It neither reads the counters nor refills the
// state list.
void FrmMain::cmbType_Click() {
  if (modFiles::bRemplissage) return;
  Module1::bModifie = true;
  fraEtat.setVisible(true);
  const int genre = ucNFact1.ListIndex;
  mnuPrintRappel.setEnabled(genre == 1);
  mnuPreviewRappel.setEnabled(genre == 1);
  QString prefixe;
  bool numerote = true;
  if (genre == 0) {
    prefixe = modFiles::SuffixeND;
  } else if (genre == 1) {
    prefixe = modFiles::SuffixeNF;
  } else {
    fraEtat.setVisible(false);
    // Kind 2 is renumbered without a prefix; with any other remaining value, such as -1, the
    // number is left alone.
    numerote = genre == 2;
  }
  RemarqueDuGenre(lblRemarque, genre);
  if (numerote) {
    long long n = 1;
    if (!numerotation::SequenceDe(ucNFact1.Numero, n)) n = 1;
    ucNFact1.Numero = numerotation::Compose(prefixe, Module1::AnneeDossiers, n);
    ucNFact1.setText(ucNFact1.FD + QStringLiteral(" n° ") + ucNFact1.Numero);
  }
  cmbEtat_Click();
  DateEcheance();
}

// The year check comes before the bDateCode exit, so the folders are requested even when code sets
// the date. With AnneeDossiers at "2024", a date in 2025 calls CreeRepAnnee; a failure is reported
// but does not stop the change.
void FrmMain::DTPicker1_Change() {
  QString annee = rg::formatDate(DTPicker1.value(), QStringLiteral("yyyy"));
  if (annee != Module1::AnneeDossiers) {
    QString pourquoi;
    if (!Module1::CreeRepAnnee(annee, &pourquoi))
      ui::MsgBox(QStringLiteral("Les dossiers de l'année %1 n'ont pas pu être créés : %2")
                     .arg(annee, pourquoi),
                 ui::vbExclamation);
  }
  // A date set by code stops here: the document is not marked as modified and keeps its number.
  if (Module1::bDateCode) return;
  Module1::bModifie = true;
  DateEcheance();
  // The flag is up only for the duration of this call and must come down again right after it.
  Module1::bGardeNumero = true;
  cmbType_Click();
  Module1::bGardeNumero = false;
}

void FrmMain::cmbEtat_Click() {
  if (ucNFact1.ListIndex == 1) {
    // Button 17 appears only for an invoice in the second state of the list (index 1, text F3).
    // Filling in a document also passes here, hence the test before marking it as modified.
    cmdMenu[17].setVisible(cmbEtat.listIndex() == 1);
    if (!modFiles::bRemplissage) Module1::bModifie = true;
  } else {
    cmdMenu[17].setVisible(false);
  }
  // Captions sit two places after their buttons: caption 19 goes with button 17, as 17 and 18 go
  // with 15 and 16 in AfficheLivraison.
  lblMenu[19].setVisible(cmdMenu[17].visible());
  AfficheLivraison();
}

void FrmMain::AfficheLivraison() {
  // Any selected state will do here, but the kind must be 1; bMenuLivraison keeps the result.
  const bool v = ucNFact1.ListIndex == 1 && cmbEtat.listIndex() != -1;
  bMenuLivraison = v;
  for (int k : {15, 16}) cmdMenu[k].setVisible(v);
  for (int k : {17, 18}) lblMenu[k].setVisible(v);
}

void FrmMain::cmbVendeurs_Click() {
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

// Keeps the picker 40 units right of the caption: a caption at 100 that is 500 wide puts it at
// 640.
void FrmMain::lblDate_Change() { DTPicker1.setLeft(lblDate.left() + lblDate.width() + 40); }

// The document-language switch: the texts of the chosen language on the number control, the date
// prefix, the reference titles, the column headers, the VAT table headers and the captions of the
// totals column, keeping the document's kind, state and number; every line recomputed.
void FrmMain::cmbLangue_Click() {
  // Kind, state and number are read before ucNFact1 is cleared and rebuilt below, then put back
  // afterwards.
  const int genre = ucNFact1.ListIndex;
  const int etat = cmbEtat.listIndex();
  const QString numero = ucNFact1.Numero;
  // List positions start at 0 and languages at 1, so the first entry gives 1 and no selection
  // gives 0.
  const int langue = cmbLangue.listIndex() + 1;
  // bTextesCharges skips the loading once, when the texts are already in place; it is lowered at
  // once so that the next switch loads its own.
  if (!modFiles::bTextesCharges) modFiles::RempliLangue(langue);
  modFiles::bTextesCharges = false;
  const auto& t = modFiles::TextesDoc;
  ucNFact1.Clear();
  ucNFact1.Additem(modFiles::TitreDevis, t[2]);
  lblDate.setCaption(t[4]);
  for (int n = 0; n < 3; ++n) lblRefTitre[n].setCaption(t[static_cast<size_t>(5 + n)]);
  // Columns 0 to 6 take texts 8 to 14; a column that does not exist is passed over, without
  // shifting the texts of the others.
  for (int k = 0; k < 7; ++k)
    if (txtCol.exists(k)) txtCol[k].setText(t[static_cast<size_t>(8 + k)]);
  Label3.setCaption(t[15]);
  for (int k = 1; k <= 3; ++k) lblTVA[k].setCaption(t[static_cast<size_t>(15 + k)]);
  txtTotalHT.setText(t[19]);
  txtTVA.setText(t[20]);
  txtTotalTTC.setText(t[21]);
  txtTPaiement.setText(t[25].isEmpty() ? QStringLiteral("Paiements enregistrés") : t[25]);
  if (genre >= 0) ucNFact1.ListIndex = genre;
  // The state is restored only if its position still exists in the list.
  if (etat >= 0 && etat < cmbEtat.listCount()) cmbEtat.setListIndex(etat);
  // The number goes back after the kind, so it has the last word over anything the selection may
  // have changed.
  ucNFact1.Numero = numero;
  // The amount in words exists in French only.
  if (langue <= 1) {
    chkChL.setEnabled(true);
  } else {
    chkChL.setValue(ui::vbUnchecked);
    chkChL.setEnabled(false);
  }
  // While a document is being filled in, the captions change but the lines are not recomputed.
  if (modFiles::bRemplissage) return;
  for (int i = 0; i <= txtN.UBound(); ++i) Montant(i);
}
