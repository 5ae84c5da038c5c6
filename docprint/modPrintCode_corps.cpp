// The line table of a quote or invoice: the header row with the column frames, one printed row
// per document line (title, sub-total or ordinary row, article picture), the page changes with the
// carried total at the foot and at the head of each page, and where the totals go (on the last
// table page, or on a page of their own after a question). The totals stage follows in
// modPrintCode_totaux.cpp.
#include <QImage>

#include "core/Module1.h"
#include "docprint/composition.h"
#include "docprint/modPrintCode_devis.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/clsPrint.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;
using docprint::Boite;
using docprint::Droite;
using docprint::Gauche;
using docprint::StyleCellule;
using docprint::Trait;
using modPrintCode::AlignImpression;
using modPrintCode::Proche;

namespace docprint {
// The totals stage (modPrintCode_totaux.cpp): from the totals origin, on the last page.
void ImprimeTotaux(int OrigineTotaux, bool Ignorer);
}  // namespace docprint

namespace {

bool Coche(const ui::CheckBox& c) { return c.value() == ui::vbChecked; }

bool EstNombre(const QString& t) { return rg::isNumeric(t); }

// The running state of one body run, in whole millimetres.
struct Rangee {
  int haut = 0;
  int bas = 0;
  double report = 0;
};

// A cell over its own control: from its left to its right edge, from the row top to the bottom.
modPrint::clsLabelAttributes& Cellule(const QString& Texte, const ui::Control& c, double Haut,
                                      double Bas, int Align) {
  modPrint::clsLabelAttributes& b = Boite(Texte, Gauche(c), Haut, Droite(c), Bas);
  b.Align = Align;
  StyleCellule(b, c);
  return b;
}

void LigneTitre(FrmMain& f, int i, const Rangee& r, bool Ttc) {
  const bool sansTVA = modPrintCode::bSansTVA;
  const bool sousTotal = EstNombre(f.txtN[i].tag());
  const double R = sousTotal ? Droite(f.txtD[i]) + 0.3
                   : sansTVA ? Droite(f.txtM[i]) + 0.11
                             : Droite(f.cmbTVA[i]) - 0.49;
  const ui::TextBox& d = f.txtD[i];
  modPrint::clsLabelAttributes& b =
      Boite(d.text() + u' ', Gauche(f.txtN[i]) + 0.3, r.haut + 0.25, R, r.bas);
  b.Align = AlignImpression(d.alignment());
  StyleCellule(b, d);
  b.FontUnderline = d.fontUnderline();
  b.WordWrap = true;
  b.BorderColor = d.backColor();
  if (Coche(f.chkCadreTitre))
    b.BorderWidth = 1;
  else
    b.Left = Gauche(d);
  const double gauche = b.Left;
  Trait(gauche - 0.3, R, Proche(b.Top));
  Trait(gauche - 0.3, R + 0.1, r.bas);
  if (!sousTotal) return;

  const ui::TextBox& m = f.txtM[i];
  modPrint::clsLabelAttributes& a =
      Boite(Ttc ? modPrintCode::SousTotalTTC(i) : m.text(), Gauche(m) + 0.3, r.haut + 0.25,
            Droite(m), r.bas);
  a.Align = AlignImpression(m.alignment());
  StyleCellule(a, m);
  a.WordWrap = true;
  a.FontUnderline = m.fontUnderline();
  a.BorderWidth = 1;
  a.BorderColor = m.backColor();
  const double R2 = sansTVA ? Droite(m) + 0.2 : Droite(f.cmbTVA[i]) - 0.3;
  const double g = a.Left;
  Trait(g - 0.3, R2, Proche(a.Top));
  Trait(g - 0.3, R2, r.bas);
  if (sansTVA) return;
  modPrint::clsLabelAttributes& v = Boite(QString(), Gauche(f.cmbTVA[i]) + 0.3, r.haut + 0.25,
                                          Droite(f.cmbTVA[i]) - 0.5, r.bas - 0.3);
  v.FillColor = m.backColor();
  v.BorderColor = m.backColor();
  v.FillStyle = 0;
  v.BorderWidth = 1;
}

// An article picture that can no longer be read stops the print.
QImage ImageArticle(const QString& Chemin) {
  const QImage image(platform::paths::resolve(Chemin));
  if (Chemin.isEmpty() || image.isNull())
    throw ui::RuntimeError(53, QStringLiteral("Image introuvable : ") + Chemin);
  return image;
}

void LigneOrdinaire(FrmMain& f, int i, Rangee& r, bool Ttc) {
  const QString& FM = Module1::FormatMontant;
  if (f.txtCol[0].visible()) {
    const ui::TextBox& n = f.txtN[i];
    Cellule(n.text(), n, r.haut, r.bas, AlignImpression(n.alignment()));
    const ui::Image& img = f.imgArt[i];
    if (img.visible()) {
      r.haut += 5;
      modPrint::PrintJob->Images.Add(ImageArticle(img.tag()), Gauche(img) + 0.5, r.haut,
                                     img.width() / 55.0 - 1, img.height() / 55.0 - 1, true);
    }
  }
  const ui::TextBox& d = f.txtD[i];
  modPrint::clsLabelAttributes& bd =
      Cellule(d.text(), d, r.haut, r.bas, AlignImpression(d.alignment()));
  bd.WordWrap = true;
  bd.FontUnderline = d.fontUnderline();

  QString prix = Ttc ? modPrintCode::PrixTTC(i, false, false) : f.txtU[i].text();
  if (const auto v = rg::toDouble(prix)) prix = rg::format(*v, FM);
  Cellule(prix, f.txtU[i], r.haut, r.bas, 2);
  if (f.txtR[i].visible()) Cellule(f.txtR[i].text(), f.txtR[i], r.haut, r.bas, 2);
  Cellule(f.txtQ[i].text(), f.txtQ[i], r.haut, r.bas, 2);

  QString montant;
  if (!f.txtN[i].tag().isEmpty()) {
    montant = Ttc ? modPrintCode::SousTotalTTC(i) : f.txtM[i].text();
  } else {
    montant = Ttc ? modPrintCode::PrixTTC(i, true, false) : f.txtM[i].text();
    if (const auto v = rg::toDouble(montant)) r.report += *v;
  }
  Cellule(montant, f.txtM[i], r.haut, r.bas, 2);
  if (!modPrintCode::bSansTVA)
    Cellule(f.TauxTVA(f.cmbTVA[i].listIndex()), f.cmbTVA[i], r.haut, r.bas, 2);
}

bool EstTitre(FrmMain& f, int i) {
  return Coche(f.chkTitres) && !f.txtD[i].text().isEmpty() && f.txtN[i].text().isEmpty() &&
         f.txtU[i].text().isEmpty() && f.txtQ[i].text().isEmpty();
}

// A full page: the carried total at its foot, a new page with the header row and the carried
// total at its head; the row moves under the new header.
void ChangePage(FrmMain& f, int i, Rangee& r) {
  const int suite = modPrintCode::TestPlaceLignes(i, 70) ? 185 : 235;
  modPrintCode::ImprimeSousTotal(245, r.report);
  modPrint::PrintJob->PageBreaks.Add();
  modPrintCode::ImprimeEnTeteTableau(68, suite);
  modPrintCode::ImprimeReport(58, r.report);
  const double titre = f.txtCol[0].height() / 55.0;
  r.haut = 70;
  r.bas = Proche(f.txtD[i].height() / 55.0 + 70);
  r.haut = Proche(titre + 70 - 2);
  r.bas = Proche(titre + r.bas - 2);
}

// The totals alone on a new page, after the user agreed. False when the user declined.
bool PageDesTotaux(FrmMain& f, Rangee& r) {
  const QString question =
      QStringLiteral("La dernière page est nécessaire pour imprimer les totaux mais ne contient "
                     "pas d'article\rVous pouvez insérer des lignes supplémentaires pour "
                     "améliorer la mise en page\rContinuer ?");
  if (ui::MsgBox(question, ui::vbYesNo) != ui::vbYes) {
    modPrintCode::bAnnuleImpression = true;
    return false;
  }
  modPrintCode::ImprimeSousTotal(245, r.report);
  modPrint::PrintJob->PageBreaks.Add();
  modPrintCode::ImprimeReport(58, r.report);
  modPrintCode::ImprimeEnTeteTableau(74, 86);
  r.haut = 140;
  r.bas = 147;
  const double E = Droite(modPrintCode::bSansTVA ? f.txtCol[5] : f.txtCol[6]);
  Trait(0, E, 130, 3).BorderColor = docprint::kCouleurCadre;
  Trait(0, E, 195, 1).BorderColor = docprint::kCouleurCadre;
  return true;
}

// The bottom picture under the table; from here on a failing step is skipped.
bool ImageBas(FrmMain& f, const Rangee& r) {
  const ui::Image& b = f.imgBas;
  if (!b.visible() || b.tag().isEmpty() || !platform::paths::fileExists(b.tag())) return false;
  const QImage image(platform::paths::resolve(b.tag()));
  if (!image.isNull())
    modPrint::PrintJob->Images.Add(image, Gauche(b), b.top() / 55.0 + r.bas - 10,
                                   b.width() / 55.0, b.height() / 55.0, true);
  return true;
}

}  // namespace

namespace modPrintCode {

long HauteurLignes() {
  FrmMain& f = *frmMain;
  long s = 0;
  for (int i : f.txtD.indices()) s = Proche(double(s) + f.txtD[i].height());
  return s;
}

int NbPages(long HauteurTotale) { return Proche(HauteurTotale / 55.0) + 75 > 180 ? 2 : 1; }

bool TestPlaceLignes(int PremiereLigne, int Decalage) {
  FrmMain& f = *frmMain;
  int s = 0;
  for (int k = PremiereLigne; k < f.txtN.Count(); ++k) s = Proche(s + f.txtD[k].height() / 55.0);
  return s + Decalage <= 195;
}

void ImprimeEnTeteTableau(int Haut, int Bas) {
  FrmMain& f = *frmMain;
  const int basTitre = Proche(f.txtCol[0].height() / 55.0 + Haut);
  const int derniere = bSansTVA ? 5 : 6;
  struct Colonne {
    int k, gauche, droite;
  };
  std::vector<Colonne> colonnes;
  for (int k = 0; k <= derniere; ++k) {
    const ui::TextBox& t = f.txtCol[k];
    if (!t.visible()) continue;
    const int gauche = colonnes.empty() ? Proche(t.left() / 55.0) : colonnes.back().droite;
    colonnes.push_back({k, gauche, Proche(t.left() / 55.0 + t.width() / 55.0)});
  }
  for (const Colonne& c : colonnes) {
    const ui::TextBox& t = f.txtCol[c.k];
    modPrint::clsLabelAttributes& b = Boite(t.text(), c.gauche, Haut, c.droite, basTitre);
    b.Align = AlignImpression(t.alignment());
    StyleCellule(b, t);
    b.BorderColor = docprint::kCouleurCadre;
    b.BorderWidth = 1;
  }
  for (const Colonne& c : colonnes) {
    modPrint::clsLabelAttributes& b = Boite(QString(), c.gauche, basTitre, c.droite, Bas);
    b.BorderColor = docprint::kCouleurCadre;
    b.BorderWidth = 1;
  }
}

void ImprimeSousTotal(int Bas, double Montant) {
  FrmMain& f = *frmMain;
  const ui::TextBox& t = f.txtTotalHT;
  for (const auto& [texte, haut] : {std::pair{QStringLiteral("Sous-Total"), Bas - 5},
                                    std::pair{QStringLiteral("(suite page suivante)"), Bas}}) {
    modPrint::clsLabelAttributes& b = Boite(texte, Gauche(t), haut, Droite(t), haut + 5);
    b.Align = AlignImpression(t.alignment());
    StyleCellule(b, t);
    if (haut == Bas) b.FontBold = false;
  }
  modPrint::clsLabelAttributes& m = Boite(rg::format(Montant, Module1::FormatMontant),
                                          Gauche(f.txtBrut), Bas - 5, Droite(f.txtBrut), Bas);
  m.Align = 2;
  StyleCellule(m, f.txtBrut);
}

void ImprimeReport(int Haut, double Montant) {
  FrmMain& f = *frmMain;
  const ui::TextBox& t = f.txtTotalHT;
  modPrint::clsLabelAttributes& b = Boite(QStringLiteral("Report de la page précédente"),
                                          Gauche(f.txtCol[2]), Haut, Droite(t), Haut + 5);
  b.Align = AlignImpression(t.alignment());
  StyleCellule(b, t);
  b.FontBold = false;
  modPrint::clsLabelAttributes& m = Boite(rg::format(Montant, Module1::FormatMontant),
                                          Gauche(f.txtBrut), Haut, Droite(f.txtBrut), Haut + 5);
  m.Align = 2;
  StyleCellule(m, f.txtBrut);
}

void ImprimeCorps(int PremiereLigne, int HautTableau, bool Ttc) {
  FrmMain& f = *frmMain;
  const int basTableau = NbPages(HauteurLignes()) == 1 ? 195 : 235;
  ImprimeEnTeteTableau(HautTableau, basTableau);
  Rangee r;
  r.haut = Proche(f.txtCol[0].height() / 55.0 + HautTableau);
  r.bas = r.haut;
  const int nombre = f.txtN.Count();
  for (int i = PremiereLigne; i < nombre; ++i) {
    r.bas = Proche(f.txtD[i].height() / 55.0 + r.haut);
    if (r.bas > 240) ChangePage(f, i, r);
    if (EstTitre(f, i))
      LigneTitre(f, i, r, Ttc);
    else
      LigneOrdinaire(f, i, r, Ttc);
    r.haut = Proche(f.txtD[i].height() / 55.0 + r.haut);
  }
  if (r.bas < 196) {
    r.haut = 200;
    r.bas = 207;
  } else if (!PageDesTotaux(f, r)) {
    return;
  }
  const bool ignorer = ImageBas(f, r);
  docprint::ImprimeTotaux(r.haut, ignorer);
}

}  // namespace modPrintCode
