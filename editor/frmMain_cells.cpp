// How the cells of a document line react to the user: searching articles while a number is
// typed, the look and height of a line when its description is left, the discount with its "%",
// the recomputation when a price or quantity is left, the selection of a quantity's number, the
// price calculator and the sub-total panel on double clicks, and the choice of the foot remark.
#include <optional>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "core/messages.h"
#include "core/modOrthographe.h"
#include "document/montants.h"
#include "editor/frmTTC.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dessin.h"

namespace {

constexpr int kBlanc = 0xFFFFFF;

bool estNombre(const QString& t) { return platform::regional::isNumeric(t); }

// Dst takes the font name, size, bold, italic and underline of Src (the bold forced when given);
// its strike-out stays.
void prendPolice(ui::Control& Dst, const ui::Control& Src, std::optional<bool> Gras = {}) {
  ui::Font f = Dst.font();
  f.name = Src.fontName();
  f.size = Src.fontSize();
  f.bold = Gras.value_or(Src.fontBold());
  f.italic = Src.fontItalic();
  f.underline = Src.fontUnderline();
  Dst.setFont(f);
}

// A price or a quantity that gives line Index an amount beyond what the program takes is refused
// when the user leaves its box: the message, the box emptied and the line recomputed without it.
void RefuseSiAbsurde(FrmMain& f, ui::TextBox& Boite, int Index) {
  const auto montant = montants::MontantLigne(f.txtU[Index].text(), f.txtQ[Index].tag(),
                                              f.txtR[Index].tag());
  if (!montant || montants::MontantAdmis(*montant)) return;
  core::MsgBox(montants::MessageMontantRefuse(), core::vbOKOnly | core::vbExclamation,
               core::NomProgramme);
  Boite.setText(QString());
  f.Montant(Index);
}

}  // namespace

void FrmMain::designCells() {
  using namespace ui::dessin;
  lblUndoFra.setName(QStringLiteral("lblUndoFra"));
  optRemarque.setName(QStringLiteral("optRemarque"));
  const ui::Place places[] = {
      // The sub-total panel
      {&fraSsTot, nullptr, "Calcul d'un sous-total", 4935, 6000, 5055, 1095, Cache},
      {&lblSsTot, nullptr, "Nombre de lignes précédentes à additionner", 120, 300, 3255, 255},
      {&cmbSSTot, nullptr, nullptr, 3480, 240, 735, 315, Liste},
      {&cmdIsnertSsTot, nullptr, "Insérer", 3480, 660, 1335, 315},
      {&lblUndoFra[1], nullptr, "X", 4800, 0, 255, 255, Centre, &fraSsTot},
      // The foot remark: predefined or personalised
      {&optRemarque[0], nullptr, "Remarque prédéfinie", 120, 2160, 2150, 315, Coche},
      {&optRemarque[1], nullptr, "Remarque personnalisée", 120, 2490, 2150, 315},
      {&fraRemarque, nullptr, "Remarque personnalisée", 5160, 9720, 6015, 1695, Cache},
      {&txtRemarque, nullptr, nullptr, 120, 360, 5775, 1215, MultiLigne},
      {&lblUndoFra[0], nullptr, "X", 5760, 0, 255, 255, Centre},
  };
  ui::Dessine(places);

  designOrthographe();

  txtN.Change = [this](int Index) { txtN_Change(Index); };
  txtN.LostFocus = [this](int Index) { txtN_LostFocus(Index); };
  txtD.DblClick = [this](int Index) { txtD_DblClick(Index); };
  txtD.LostFocus = [this](int Index) { txtD_Quitte(Index); };
  txtU.Change = [this](int Index) { txtU_Change(Index); };
  txtU.DblClick = [this](int Index) { txtU_DblClick(Index); };
  txtU.GotFocus = [this](int Index) { txtU_GotFocus(Index); };
  txtM.GotFocus = [this](int Index) { txtM_GotFocus(Index); };
  cmbTVA.GotFocus = [this](int Index) { cmbTVA_GotFocus(Index); };
  txtU.LostFocus = [this](int Index) { txtU_LostFocus(Index); };
  txtQ.LostFocus = [this](int Index) { txtQ_LostFocus(Index); };
  // A quantity typed is a change of the document, before its amount is computed.
  txtQ.Change = [](int) {
    if (!modFiles::bRemplissage) Module1::bModifie = true;
  };
  txtR.Change = [this](int Index) { txtR_Change(Index); };
  txtR.GotFocus = [this](int Index) { txtR_GotFocus(Index); };
  txtQ.GotFocus = [this](int Index) { txtQ_GotFocus(Index); };
  optRemarque.Click = [this](int Index) { optRemarque_Click(Index); };
  optRemarque.MouseDown = [this](int Index, int Button, int Shift, double X, double Y) {
    optRemarque_MouseDown(Index, Button, Shift, X, Y);
  };
  lblUndoFra.Click = [this](int Index) { lblUndoFra_Click(Index); };
  txtTitre.GotFocus = [this] { txtTitre_GotFocus(); };
}

// ---- Number and description ---------------------------------------------------------------

void FrmMain::txtN_Change(int Index) {
  if (modFiles::bRemplissage) return;
  txtD[Index].setTag(QString());
  ChercheArticles(txtN[Index].text(), Index, 1, false);
  Module1::bModifie = true;
}

void FrmMain::txtN_LostFocus(int Index) {
  (void)Index;
  bReafficheListe = true;
}

void FrmMain::txtD_DblClick(int Index) {
  const auto c = platform::regional::toDouble(txtN[Index].tag());
  if (!c) return;
  OuvrePanneauSsTot(Index, static_cast<int>(platform::regional::toWhole(*c)) - 1);
}

// The user leaves a description. Going on to another box of the line that takes a value (number,
// price, discount, quantity) is still filling the line: its look is given when that box is left
// (the recomputation gives it). Made a title now, the line would lose its VAT code and hide the
// very box the user goes to type in.
void FrmMain::txtD_Quitte(int Index) {
  if (!txtD.exists(Index)) return;
  const ui::Control* vers = activeControl();
  const bool dansLaLigne = vers == &txtN[Index] || vers == &txtU[Index] || vers == &txtR[Index] ||
                           vers == &txtQ[Index];
  txtD_LostFocus(Index, !dansLaLigne);
}

void FrmMain::txtD_LostFocus(int Index, bool Aspect) {
  const int i = Index;
  if (!txtD.exists(i)) return;
  ui::TextBox &n = txtN[i], &d = txtD[i], &u = txtU[i], &r = txtR[i], &q = txtQ[i], &m = txtM[i];

  if (modOrthographe::bOrtho && modOrthographe::bOrthoActif) {
    DemarreOrthographe(d);
  }

  if (chkTitres.value() == ui::vbChecked && Aspect) {
    const bool ordinaire = !u.text().isEmpty() || !q.text().isEmpty() || !r.text().isEmpty() ||
                           !n.text().isEmpty() || d.text().isEmpty();
    if (ordinaire) {
      n.setEnabled(true);
      n.setVisible(txtCol[0].visible());
      u.setVisible(true);
      m.setVisible(true);
      q.setVisible(true);
      r.setVisible(txtCol[3].visible());
      for (ui::TextBox* b : {&n, &u, &r, &m, &q}) b->setBackColor(kBlanc);
      prendPolice(d, n);
      d.setForeColor(n.foreColor());
      d.setBackColor(kBlanc);
      d.Move(txtCol[1].left(), d.top(), txtCol[1].width());
      d.setAlignment(ui::vbLeftJustify);
      prendPolice(m, n, true);
      m.setForeColor(n.foreColor());
      m.setBackColor(kBlanc);
    } else {
      prendPolice(d, txtTitre);
      d.setForeColor(txtTitre.foreColor());
      prendPolice(m, txtTitre);
      m.setBackColor(txtTitre.backColor());
      cmbTVA[i].setListIndex(-1);
    }
  }

  prendPolice(lblD[i], d);
  d.setHeight(HauteurDescription(i));

  DeplaceFrBas();
  if (static_cast<size_t>(i) < HauteursLignes.size() &&
      d.height() != HauteursLignes[static_cast<size_t>(i)]) {
    HauteursLignes[static_cast<size_t>(i)] = d.height();
    int depuis = i + 1;
    Deplacement(depuis);
  }
  bReafficheListe = true;
}

// ---- Unit price ---------------------------------------------------------------------------

void FrmMain::txtU_Change(int Index) {
  const ui::TextBox &u = txtU[Index], &d = txtD[Index];
  // A price typed is a change of the document, amount or not (the other cells mark it too).
  if (!modFiles::bRemplissage) Module1::bModifie = true;
  if (u.text().isEmpty()) return;
  if (u.fontSize() != d.fontSize() || u.fontBold() != d.fontBold() ||
      u.fontName() != d.fontName() || u.fontItalic() != d.fontItalic() ||
      u.fontUnderline() != d.fontUnderline())
    txtD_LostFocus(Index);
}

void FrmMain::txtU_DblClick(int Index) {
  Module1::LigneTTC = Index;
  frmTTC->Show(ui::vbModal);
}

void FrmMain::txtU_GotFocus(int Index) {
  (void)Index;
  lstArticles.setVisible(false);
}

void FrmMain::txtM_GotFocus(int Index) {
  (void)Index;
  lstArticles.setVisible(false);
}

void FrmMain::cmbTVA_GotFocus(int Index) {
  (void)Index;
  lstArticles.setVisible(false);
}

void FrmMain::txtU_LostFocus(int Index) {
  if (modFiles::bRemplissage) return;
  Montant(Index);
  RefuseSiAbsurde(*this, txtU[Index], Index);
}

void FrmMain::txtQ_LostFocus(int Index) {
  if (modFiles::bRemplissage) return;
  Montant(Index);
  RefuseSiAbsurde(*this, txtQ[Index], Index);
}

// ---- Discount -----------------------------------------------------------------------------

void FrmMain::txtR_Change(int Index) {
  if (modFiles::bRemplissage) return;
  ui::TextBox& r = txtR[Index];
  if (!txtCol[3].visible()) {
    r.setText(QString());
    r.setTag(QStringLiteral("0"));
    return;
  }
  const QString t = r.text();
  if (!t.isEmpty() && !t.endsWith(QLatin1Char('%'))) {
    r.setText(t + QLatin1Char('%'));
    r.setTag(modFiles::NormaliseNombre(t));
    r.setSelStart(static_cast<int>(r.text().size()) - 1);
  } else if (!t.isEmpty()) {
    const QString v = modFiles::NormaliseNombre(t.left(t.size() - 1));
    r.setTag(estNombre(v) ? v : QStringLiteral("0"));
  } else {
    r.setTag(QStringLiteral("0"));
  }
  Montant(Index);
  Module1::bModifie = true;
}

void FrmMain::txtR_GotFocus(int Index) {
  lstArticles.setVisible(false);
  if (!txtCol[3].visible()) txtQ[Index].SetFocus();
}

// ---- Quantity -----------------------------------------------------------------------------

void FrmMain::txtQ_GotFocus(int Index) {
  lstArticles.setVisible(false);
  ui::TextBox& q = txtQ[Index];
  const QString t = q.text();
  q.setSelStart(0);
  const qsizetype blanc = t.indexOf(QLatin1Char(' '), 1);
  q.setSelLength(static_cast<int>(blanc > 0 ? blanc : t.size()));
}

// ---- Foot remark --------------------------------------------------------------------------

void FrmMain::optRemarque_Click(int Index) {
  if (Index == 1) {
    txtRemarque.setText(lblRemarque.caption());
    fraRemarque.ZOrder(0);
    fraRemarque.setVisible(true);
  } else {
    const int genre = ucNFact1.listIndex();
    QString texte;
    if (genre == 0)
      texte = modFiles::TextesDoc[22];
    else if (genre == 1 || genre == 2)
      texte = modFiles::TextesDoc[23];
    lblRemarque.setCaption(texte);
    Module1::bRemarquePerso = false;
    optRemarque[0].setValue(true);
    fraRemarque.setVisible(false);
  }
  lblRemarque.setBorderStyle(lblRemarque.caption().isEmpty() ? 0 : 1);
}

void FrmMain::optRemarque_MouseDown(int Index, int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  // Choosing the option already chosen raises no click: its handling runs here again.
  if (optRemarque[Index].value()) optRemarque_Click(Index);
}

void FrmMain::lblUndoFra_Click(int Index) {
  if (Index == 1) {
    MasqueSousTotal();
    return;
  }
  if (Index == 2) {
    MasqueListeClients();
    return;
  }
  const QString remarque = txtRemarque.text();
  Module1::bRemarquePerso = true;
  optRemarque[1].setValue(true);
  lblRemarque.setCaption(remarque);
  fraRemarque.setVisible(false);
  Module1::bModifie = true;
  ArreteOrthographe();
}

