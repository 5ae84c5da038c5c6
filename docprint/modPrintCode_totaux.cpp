// The closing stage of the quote and invoice body: the bottom panel of the on-screen page copied
// onto the last page: the totals rows, the VAT detail from 197 mm, the footer note, the remark,
// the amount in words and the recorded payments. It computes nothing: every figure is already in
// the main window's controls.
#include "docprint/composition.h"
#include "docprint/modPrintCode_devis.h"
#include "print/clsPrint.h"
#include "editor/frmMain.h"

using docprint::Boite;
using docprint::Droite;
using docprint::Etape;
using docprint::Gauche;
using docprint::Texte;
using modPrintCode::AlignImpression;
using modPrintCode::Proche;

namespace {

// The VAT detail and the notes hang from this height (mm), whatever the totals origin.
constexpr int kOrigineBas = 197;

// A box of this stage: the control's text and horizontal edges, its colours and font, a solid
// fill in its background colour, 0.5 mm cell spacing.
template <class C>
modPrint::clsLabelAttributes& Copie(const C& c, int Haut, int Bas, int Align) {
  modPrint::clsLabelAttributes& b = Boite(Texte(c), Gauche(c), Haut, Droite(c), Bas);
  b.Align = Align;
  docprint::StyleCellule(b, c);
  return b;
}

void Totaux(FrmMain& f, int T, bool Ignorer) {
  const bool sansTVA = modPrintCode::bSansTVA;
  const bool avoir = f.txtTitreAvoir.visible();
  const bool autre = f.txtAutreT.visible();
  struct Ligne {
    const ui::TextBox& titre;
    const ui::TextBox& montant;
    bool imprimee;
    bool aGauche;
  };
  const Ligne lignes[] = {
      {f.txtTotalHT, f.txtBrut, true, false},
      {f.txtTVA, f.txtTotTVA, !sansTVA, false},
      {f.txtTitreAvoir, f.txtMontantAvoir, avoir, true},
      {f.txtAutreT, f.txtAutre, autre, false},
      {f.txtTotalTTC, f.txtNet, avoir || !sansTVA || autre, false},
  };
  for (const Ligne& l : lignes) {
    if (!l.imprimee) continue;
    Etape(Ignorer, [&] {
      const int haut = &l.titre == &f.txtTotalHT
                           ? T
                           : Proche((l.titre.top() - f.txtTotalHT.top()) / 55.0 + T);
      Copie(l.titre, haut, haut + 7, l.aGauche ? 0 : AlignImpression(l.titre.alignment()));
      Copie(l.montant, haut, haut + 7, 2);
    });
  }
}

void DetailTVA(FrmMain& f, bool Ignorer) {
  if (modPrintCode::bSansTVA) return;
  int haut = kOrigineBas;
  if (f.Label3.visible())
    Etape(Ignorer, [&] {
      Copie(f.Label3, haut, Proche(haut + 5.8), AlignImpression(f.Label3.alignment()));
    });
  haut += 6;
  for (int i = 1; i <= 15; ++i) {
    if (i % 4 == 0) continue;
    if (i == 5 || i == 9 || i == 13) haut += 5;
    const ui::Label& c = f.lblTVA[i];
    if (!c.visible()) continue;
    Etape(Ignorer, [&] {
      modPrint::clsLabelAttributes& b = Copie(c, haut, haut + 4, i < 4 ? 37 : 38);
      b.BorderWidth = 1;
      b.BorderColor = c.backColor();
      b.FillColor = c.backColor();
      b.FillStyle = 0;
    });
  }
}

void Notes(FrmMain& f, bool Ignorer) {
  for (const ui::Label* l : {&f.lblNoteBas, &f.lblRemarque, &f.lblChL}) {
    if (l == &f.lblChL && !l->visible()) continue;
    Etape(Ignorer, [&] {
      const int haut = Proche(l->top() / 55.0 + kOrigineBas);
      modPrint::clsLabelAttributes& b =
          Copie(*l, haut, Proche(l->height() / 55.0 + haut), AlignImpression(l->alignment()));
      b.BorderColor = 0;
      b.BorderWidth = l->borderStyle();
      b.WordWrap = true;
    });
  }
}

void Paiements(FrmMain& f, bool Ignorer) {
  const ui::TextBox& t = f.txtTPaiement;
  if (!t.visible()) return;
  Etape(Ignorer, [&] {
    const int haut = Proche(t.top() / 55.0 + kOrigineBas);
    Copie(t, haut, Proche(t.height() / 55.0 + haut), AlignImpression(t.alignment()))
        .FontUnderline = t.fontUnderline();
  });
  for (int k : f.lblTPaiement.indices()) {
    Etape(Ignorer, [&] {
      const ui::Label& l = f.lblTPaiement[k];
      const int haut = Proche(l.top() / 55.0 + kOrigineBas);
      const int bas = Proche(l.height() / 55.0 + haut);
      Copie(l, haut, bas, AlignImpression(l.alignment()));
      Copie(f.lblPaiement[k], haut, bas, 2);
    });
  }
}

}  // namespace

namespace docprint {

void ImprimeTotaux(int OrigineTotaux, bool Ignorer) {
  FrmMain& f = *frmMain;
  Totaux(f, OrigineTotaux, Ignorer);
  DetailTVA(f, Ignorer);
  Notes(f, Ignorer);
  Paiements(f, Ignorer);
}

}  // namespace docprint
