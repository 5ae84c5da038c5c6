// The closing stage of the quote and invoice body: the bottom panel of the page copied onto the
// last page: the totals rows, the VAT detail from 197 mm, the footer note, the remark, the amount
// in words and the recorded payments. It computes nothing: every figure is already in the page.
#include "docprint/composition.h"
#include "docprint/modPrintCode_devis.h"
#include "print/clsPrint.h"

using docprint::Boite;
using docprint::Cadre;
using docprint::Droite;
using docprint::Etape;
using docprint::Gauche;
using docprint::MiseEnPage;
using docprint::Texte;
using modPrintCode::AlignImpression;
using modPrintCode::Proche;

namespace {

// The VAT detail and the notes hang from this height (mm), whatever the totals origin.
constexpr int kOrigineBas = 197;

// A box of this stage: the box's text and horizontal edges, its colours and font, a solid fill in
// its background colour, 0.5 mm cell spacing.
modPrint::clsLabelAttributes& Copie(const Cadre& c, int Haut, int Bas, int Align) {
  modPrint::clsLabelAttributes& b = Boite(Texte(c), Gauche(c), Haut, Droite(c), Bas);
  b.Align = Align;
  docprint::StyleCellule(b, c);
  return b;
}

void Totaux(const MiseEnPage& p, int T, bool Ignorer) {
  const bool sansTVA = modPrintCode::bSansTVA;
  const bool avoir = p.txtTitreAvoir.visible;
  const bool autre = p.txtAutreT.visible;
  struct Ligne {
    const Cadre& titre;
    const Cadre& montant;
    bool imprimee;
    bool aGauche;
  };
  const Ligne lignes[] = {
      {p.txtTotalHT, p.txtBrut, true, false},
      {p.txtTVA, p.txtTotTVA, !sansTVA, false},
      {p.txtTitreAvoir, p.txtMontantAvoir, avoir, true},
      {p.txtAutreT, p.txtAutre, autre, false},
      {p.txtTotalTTC, p.txtNet, avoir || !sansTVA || autre, false},
  };
  for (const Ligne& l : lignes) {
    if (!l.imprimee) continue;
    Etape(Ignorer, [&] {
      const int haut = &l.titre == &p.txtTotalHT
                           ? T
                           : Proche((l.titre.top - p.txtTotalHT.top) / 55.0 + T);
      Copie(l.titre, haut, haut + 7, l.aGauche ? 0 : AlignImpression(l.titre.alignement));
      Copie(l.montant, haut, haut + 7, 2);
    });
  }
}

void DetailTVA(const MiseEnPage& p, bool Ignorer) {
  if (modPrintCode::bSansTVA) return;
  int haut = kOrigineBas;
  if (p.Label3.visible)
    Etape(Ignorer, [&] {
      Copie(p.Label3, haut, Proche(haut + 5.8), AlignImpression(p.Label3.alignement));
    });
  haut += 6;
  for (int i = 1; i <= 15; ++i) {
    if (i % 4 == 0) continue;
    if (i == 5 || i == 9 || i == 13) haut += 5;
    const Cadre& c = p.lblTVA[static_cast<size_t>(i)];
    if (!c.visible) continue;
    Etape(Ignorer, [&] {
      modPrint::clsLabelAttributes& b = Copie(c, haut, haut + 4, i < 4 ? 37 : 38);
      b.BorderWidth = 1;
      b.BorderColor = c.fond;
      b.FillColor = c.fond;
      b.FillStyle = 0;
    });
  }
}

void Notes(const MiseEnPage& p, bool Ignorer) {
  for (const Cadre* l : {&p.lblNoteBas, &p.lblRemarque, &p.lblChL}) {
    if (l == &p.lblChL && !l->visible) continue;
    Etape(Ignorer, [&] {
      const int haut = Proche(l->top / 55.0 + kOrigineBas);
      modPrint::clsLabelAttributes& b =
          Copie(*l, haut, Proche(l->height / 55.0 + haut), AlignImpression(l->alignement));
      b.BorderColor = 0;
      b.BorderWidth = l->bordure;
      b.WordWrap = true;
    });
  }
}

void Paiements(const MiseEnPage& p, bool Ignorer) {
  const Cadre& t = p.txtTPaiement;
  if (!t.visible) return;
  Etape(Ignorer, [&] {
    const int haut = Proche(t.top / 55.0 + kOrigineBas);
    Copie(t, haut, Proche(t.height / 55.0 + haut), AlignImpression(t.alignement)).FontUnderline =
        t.police.souligne;
  });
  for (size_t k = 0; k < p.lblTPaiement.size() && k < p.lblPaiement.size(); ++k) {
    Etape(Ignorer, [&] {
      const Cadre& l = p.lblTPaiement[k];
      const int haut = Proche(l.top / 55.0 + kOrigineBas);
      const int bas = Proche(l.height / 55.0 + haut);
      Copie(l, haut, bas, AlignImpression(l.alignement));
      Copie(p.lblPaiement[k], haut, bas, 2);
    });
  }
}

}  // namespace

namespace docprint {

void ImprimeTotaux(const MiseEnPage& Page, int OrigineTotaux, bool Ignorer) {
  Totaux(Page, OrigineTotaux, Ignorer);
  DetailTVA(Page, Ignorer);
  Notes(Page, Ignorer);
  Paiements(Page, Ignorer);
}

}  // namespace docprint
