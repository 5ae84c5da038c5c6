// The line table of a quote or invoice: the header row with the column frames, one printed row
// per document line (title, sub-total or ordinary row, article picture), the page changes with the
// carried total at the foot and at the head of each page, and where the totals go (on the last
// table page, or on a page of their own after a question). A row taller than the room of a table
// page is carried over: its description goes on, from the line where a page stopped it, on the
// next pages. The totals stage follows in modPrintCode_totaux.cpp.
#include <QImage>

#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "docprint/composition.h"
#include "docprint/decoupe.h"
#include "docprint/entete.h"
#include "docprint/modPrintCode_devis.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "print/clsPrint.h"
#include "print/texte_imprime.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;
using docprint::Boite;
using docprint::Cadre;
using docprint::Droite;
using docprint::Gauche;
using docprint::MiseEnPage;
using docprint::StyleCellule;
using docprint::Trait;
using modPrintCode::AlignImpression;
using modPrintCode::Proche;

namespace docprint {
// The totals stage (modPrintCode_totaux.cpp): from the totals origin, on the last page.
void ImprimeTotaux(const MiseEnPage& Page, int OrigineTotaux, bool Ignorer);
}  // namespace docprint

namespace {

// No print without taxes nor cancelled print pending, as at a fresh start (platform/remise.h).
const bool kRemiseDrapeaux = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  modPrintCode::bSansTVA = false;
  modPrintCode::bAnnuleImpression = false;
});

bool EstNombre(const QString& t) { return rg::isNumeric(t); }

// The lowest row foot of a table page, in millimetres: a row whose foot comes out below it goes
// to the next page.
constexpr int kPied = 240;

// The inset of a cell's text from its box, on every side, in millimetres (StyleCellule).
constexpr double kMarge = 0.5;

// The running state of one body run, in whole millimetres.
struct Rangee {
  int haut = 0;
  int bas = 0;
  double report = 0;
};

// A cell over its own box: from its left to its right edge, from the row top to the bottom.
modPrint::clsLabelAttributes& Cellule(const QString& Texte, const Cadre& c, double Haut,
                                      double Bas, int Align) {
  modPrint::clsLabelAttributes& b = Boite(Texte, Gauche(c), Haut, Droite(c), Bas);
  b.Align = Align;
  StyleCellule(b, c);
  return b;
}

// The right edge of a title row's box.
double DroiteTitre(const document::LigneImprimee& L) {
  return EstNombre(L.sousTotal) ? Droite(L.txtD) + 0.3
         : modPrintCode::bSansTVA ? Droite(L.txtM) + 0.11
                                  : Droite(L.cmbTVA) - 0.49;
}

// The left edge of a title row's text: the number column's with the frame across the row, the
// description column's without.
double GaucheTitre(const MiseEnPage& p, const document::LigneImprimee& L) {
  return p.chkCadreTitre ? Gauche(L.txtN) + 0.3 : Gauche(L.txtD);
}

// A title row showing Texte (its description followed by a blank); a sub-total line shows its
// amount too unless SansMontant (the continuation of a row carried over).
void LigneTitre(const MiseEnPage& p, int i, const Rangee& r, bool Ttc, const QString& Texte,
                bool SansMontant = false) {
  const bool sansTVA = modPrintCode::bSansTVA;
  const document::LigneImprimee& L = p.lignes[static_cast<size_t>(i)];
  const bool sousTotal = EstNombre(L.sousTotal);
  const double R = DroiteTitre(L);
  const Cadre& d = L.txtD;
  modPrint::clsLabelAttributes& b = Boite(Texte, Gauche(L.txtN) + 0.3, r.haut + 0.25, R, r.bas);
  b.Align = AlignImpression(d.alignement);
  StyleCellule(b, d);
  b.FontUnderline = d.police.souligne;
  b.WordWrap = true;
  b.BorderColor = d.fond;
  if (p.chkCadreTitre)
    b.BorderWidth = 1;
  else
    b.Left = Gauche(d);
  const double gauche = b.Left;
  Trait(gauche - 0.3, R, Proche(b.Top));
  Trait(gauche - 0.3, R + 0.1, r.bas);
  if (!sousTotal || SansMontant) return;

  const Cadre& m = L.txtM;
  modPrint::clsLabelAttributes& a =
      Boite(Ttc ? modPrintCode::SousTotalTTC(p, i) : m.texte, Gauche(m) + 0.3, r.haut + 0.25,
            Droite(m), r.bas);
  a.Align = AlignImpression(m.alignement);
  StyleCellule(a, m);
  a.WordWrap = true;
  a.FontUnderline = m.police.souligne;
  a.BorderWidth = 1;
  a.BorderColor = m.fond;
  const double R2 = sansTVA ? Droite(m) + 0.2 : Droite(L.cmbTVA) - 0.3;
  const double g = a.Left;
  Trait(g - 0.3, R2, Proche(a.Top));
  Trait(g - 0.3, R2, r.bas);
  if (sansTVA) return;
  modPrint::clsLabelAttributes& v = Boite(QString(), Gauche(L.cmbTVA) + 0.3, r.haut + 0.25,
                                          Droite(L.cmbTVA) - 0.5, r.bas - 0.3);
  v.FillColor = m.fond;
  v.BorderColor = m.fond;
  v.FillStyle = 0;
  v.BorderWidth = 1;
}

// An article picture that can no longer be read stops the print.
QImage ImageArticle(const QString& Chemin) {
  QString raison;
  const QImage image = docprint::ImageImprimee(Chemin, raison);
  if (Chemin.isEmpty() || image.isNull())
    throw ui::RuntimeError(53, QStringLiteral("Image introuvable : ") + Chemin +
                                   (raison.isEmpty() ? QString() : QStringLiteral(" (") + raison + u')'));
  return image;
}

// The description cell of an ordinary row, showing Texte.
void CelluleDescription(const Cadre& d, const QString& Texte, double Haut, double Bas) {
  modPrint::clsLabelAttributes& bd = Cellule(Texte, d, Haut, Bas, AlignImpression(d.alignement));
  bd.WordWrap = true;
  bd.FontUnderline = d.police.souligne;
}

// The top of an ordinary row's description under the row's top: 5 mm lower under an article
// picture.
double DecalageImage(const MiseEnPage& p, const document::LigneImprimee& L) {
  return p.txtCol[0].visible && L.imgArt.visible ? 5 : 0;
}

// An ordinary row whose description cell shows Description.
void LigneOrdinaire(const MiseEnPage& p, int i, Rangee& r, bool Ttc, const QString& Description) {
  const QString& FM = Module1::FormatMontant;
  const document::LigneImprimee& L = p.lignes[static_cast<size_t>(i)];
  if (p.txtCol[0].visible) {
    const Cadre& n = L.txtN;
    Cellule(n.texte, n, r.haut, r.bas, AlignImpression(n.alignement));
    const Cadre& img = L.imgArt;
    if (img.visible) {
      r.haut += 5;
      modPrint::PrintJob->Images.Add(ImageArticle(img.texte), Gauche(img) + 0.5, r.haut,
                                     img.width / 55.0 - 1, img.height / 55.0 - 1, true);
    }
  }
  CelluleDescription(L.txtD, Description, r.haut, r.bas);

  QString prix = Ttc ? modPrintCode::PrixTTC(p, i, false, false) : L.txtU.texte;
  if (const auto v = rg::toDouble(prix)) prix = rg::format(*v, FM);
  Cellule(prix, L.txtU, r.haut, r.bas, 2);
  if (L.txtR.visible) Cellule(L.txtR.texte, L.txtR, r.haut, r.bas, 2);
  Cellule(L.txtQ.texte, L.txtQ, r.haut, r.bas, 2);

  QString montant;
  if (!L.sousTotal.isEmpty()) {
    montant = Ttc ? modPrintCode::SousTotalTTC(p, i) : L.txtM.texte;
  } else {
    montant = Ttc ? modPrintCode::PrixTTC(p, i, true, false) : L.txtM.texte;
    if (const auto v = rg::toDouble(montant)) r.report += *v;
  }
  Cellule(montant, L.txtM, r.haut, r.bas, 2);
  if (!modPrintCode::bSansTVA) Cellule(L.cmbTVA.texte, L.cmbTVA, r.haut, r.bas, 2);
}

bool EstTitre(const MiseEnPage& p, int i) {
  const document::LigneImprimee& L = p.lignes[static_cast<size_t>(i)];
  return p.chkTitres && !L.txtD.texte.isEmpty() && L.txtN.texte.isEmpty() &&
         L.txtU.texte.isEmpty() && L.txtQ.texte.isEmpty();
}

}  // namespace

namespace modPrintCode {

double HauteurRangee(const MiseEnPage& p, int i) {
  const document::LigneImprimee& L = p.lignes[static_cast<size_t>(i)];
  const double ecran = L.txtD.height / 55.0;
  const Cadre& d = L.txtD;
  if (d.texte.isEmpty()) return ecran;
  const bool titre = EstTitre(p, i);
  // The description's box as the row draws it: its edges, less the cell's insets; a title's box
  // starts a quarter of a millimetre under the row's top, an ordinary row's under its picture.
  const double gauche = titre ? GaucheTitre(p, L) : Gauche(d);
  const double droite = titre ? DroiteTitre(L) : Droite(d);
  const double dessus = titre ? 0.25 : DecalageImage(p, L);
  const modPrint::PoliceTexte police{d.police.nom, d.police.taille, d.police.gras, d.police.italique,
                                     d.police.souligne, false};
  const double texte = modPrint::HauteurMm(titre ? d.texte + u' ' : d.texte, police,
                                           droite - gauche - 2 * kMarge, AlignImpression(d.alignement));
  // The row's foot is rounded to a whole millimetre: half of one more keeps the text above it.
  return std::max(ecran, dessus + texte + 2 * kMarge + 0.5);
}

}  // namespace modPrintCode

namespace {

// Row i's top and foot directly under the header row of a new page.
Rangee SurPageNeuve(const MiseEnPage& p, int i) {
  const double titre = p.txtCol[0].height / 55.0;
  Rangee n;
  n.haut = Proche(titre + 70 - 2);
  n.bas = Proche(titre + Proche(modPrintCode::HauteurRangee(p, i) + 70) - 2);
  return n;
}

// A full page: the carried total at its foot, a new page with the header row and the carried
// total at its head; the row moves under the new header. The column frames stop short when what
// is left fits above the totals: the rows from i on, or, with Reste (millimetres, 0 or more), the
// rest of row i carried over and the rows after it.
void ChangePage(const MiseEnPage& p, int i, Rangee& r, double Reste = -1) {
  const bool place = Reste < 0 ? modPrintCode::TestPlaceLignes(p, i, 70)
                               : modPrintCode::TestPlaceLignes(p, i + 1, 70 + Proche(Reste));
  const int suite = place ? 185 : 235;
  modPrintCode::ImprimeSousTotal(p, 245, r.report);
  modPrint::PrintJob->PageBreaks.Add();
  modPrintCode::ImprimeEnTeteTableau(p, 68, suite);
  modPrintCode::ImprimeReport(p, 58, r.report);
  const Rangee n = SurPageNeuve(p, i);
  r.haut = n.haut;
  r.bas = n.bas;
}

// A row taller than the room of a table page. Its description (a title row's text) is cut at
// line ends: the first piece with the row's other cells from where the row stands (under the next
// page's header when not even one line fits there), then each further piece alone in its column
// under the header of a new page, down to the page's lowest foot; the last piece is as tall as its
// lines and the next row follows it. Each page takes at least one line of the text, so the row
// ends after at most as many pages as it has lines.
void LigneReportee(const MiseEnPage& p, int i, Rangee& r, bool Ttc) {
  const document::LigneImprimee& L = p.lignes[static_cast<size_t>(i)];
  const bool titre = EstTitre(p, i);
  const Cadre& d = L.txtD;
  const double gauche = titre ? GaucheTitre(p, L) : Gauche(d);
  const double droite = titre ? DroiteTitre(L) : Droite(d);
  // Where the text's box starts under the row's top: a title's box a little lower on every page,
  // the first piece of an ordinary row under its article picture.
  const auto decalage = [&](bool premier) {
    return titre ? 0.25 : premier ? DecalageImage(p, L) : 0;
  };
  docprint::Decoupe decoupe(titre ? d.texte + u' ' : d.texte, d.police, droite - gauche, kMarge,
                            AlignImpression(d.alignement));
  if (kPied - (r.haut + decalage(true)) < decoupe.HauteurDe(1))
    ChangePage(p, i, r, decoupe.HauteurDuReste());
  for (bool premier = true;; premier = false) {
    const double haut = r.haut + decalage(premier);
    double prise = 0;
    const QString morceau = decoupe.Suivant(kPied - haut, prise);
    // The last piece is as tall as its lines; a line taller than the room of a page ends at the
    // page's lowest foot all the same.
    r.bas = decoupe.Fini()
                ? std::clamp(int(std::ceil(haut + prise - 1e-9)), std::min(r.haut + 1, kPied), kPied)
                : kPied;
    if (titre)
      LigneTitre(p, i, r, Ttc, morceau, !premier);
    else if (premier)
      LigneOrdinaire(p, i, r, Ttc, morceau);
    else
      CelluleDescription(d, morceau, r.haut, r.bas);
    if (decoupe.Fini()) return;
    ChangePage(p, i, r, decoupe.HauteurDuReste());
  }
}

// The totals alone on a new page, after the user agreed. False when the user declined.
bool PageDesTotaux(const MiseEnPage& p, Rangee& r) {
  const QString question =
      QStringLiteral("La dernière page est nécessaire pour imprimer les totaux mais ne contient "
                     "pas d'article\rVous pouvez insérer des lignes supplémentaires pour "
                     "améliorer la mise en page\rContinuer ?");
  if (ui::MsgBox(question, ui::vbYesNo) != ui::vbYes) {
    modPrintCode::bAnnuleImpression = true;
    return false;
  }
  modPrintCode::ImprimeSousTotal(p, 245, r.report);
  modPrint::PrintJob->PageBreaks.Add();
  modPrintCode::ImprimeReport(p, 58, r.report);
  modPrintCode::ImprimeEnTeteTableau(p, 74, 86);
  r.haut = 140;
  r.bas = 147;
  const double E = Droite(modPrintCode::bSansTVA ? p.txtCol[5] : p.txtCol[6]);
  Trait(0, E, 130, 3).BorderColor = docprint::kCouleurCadre;
  Trait(0, E, 195, 1).BorderColor = docprint::kCouleurCadre;
  return true;
}

// The bottom picture under the table; from here on a failing step is skipped.
bool ImageBas(const MiseEnPage& p, const Rangee& r) {
  const Cadre& b = p.imgBas;
  if (!b.visible || b.texte.isEmpty() || platform::paths::fileMissing(b.texte)) return false;
  const QImage image =
      docprint::ImageDeLaPage(b.texte, QStringLiteral("L'image du bas de page « %1 » n'est pas imprimée"));
  if (!image.isNull())
    modPrint::PrintJob->Images.Add(image, Gauche(b), b.top / 55.0 + r.bas - 10, b.width / 55.0,
                                   b.height / 55.0, true);
  return true;
}

}  // namespace

namespace modPrintCode {

long HauteurLignes(const MiseEnPage& Page) {
  long s = 0;
  for (int i = 0; i < static_cast<int>(Page.lignes.size()); ++i)
    s = Proche(double(s) + HauteurRangee(Page, i) * 55.0);
  return s;
}

int NbPages(long HauteurTotale) { return Proche(HauteurTotale / 55.0) + 75 > 180 ? 2 : 1; }

bool TestPlaceLignes(const MiseEnPage& Page, int PremiereLigne, int Decalage) {
  int s = 0;
  const int nombre = static_cast<int>(Page.lignes.size());
  for (int k = std::max(PremiereLigne, 0); k < nombre; ++k)
    s = Proche(s + HauteurRangee(Page, k));
  return s + Decalage <= 195;
}

void ImprimeEnTeteTableau(const MiseEnPage& Page, int Haut, int Bas) {
  const int basTitre = Proche(Page.txtCol[0].height / 55.0 + Haut);
  const int derniere = bSansTVA ? 5 : 6;
  struct Colonne {
    int k, gauche, droite;
  };
  std::vector<Colonne> colonnes;
  for (int k = 0; k <= derniere; ++k) {
    const Cadre& t = Page.txtCol[static_cast<size_t>(k)];
    if (!t.visible) continue;
    const int gauche = colonnes.empty() ? Proche(t.left / 55.0) : colonnes.back().droite;
    colonnes.push_back({k, gauche, Proche(t.left / 55.0 + t.width / 55.0)});
  }
  for (const Colonne& c : colonnes) {
    const Cadre& t = Page.txtCol[static_cast<size_t>(c.k)];
    modPrint::clsLabelAttributes& b = Boite(t.texte, c.gauche, Haut, c.droite, basTitre);
    b.Align = AlignImpression(t.alignement);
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

void ImprimeSousTotal(const MiseEnPage& Page, int Bas, double Montant) {
  const Cadre& t = Page.txtTotalHT;
  for (const auto& [texte, haut] : {std::pair{QStringLiteral("Sous-Total"), Bas - 5},
                                    std::pair{QStringLiteral("(suite page suivante)"), Bas}}) {
    modPrint::clsLabelAttributes& b = Boite(texte, Gauche(t), haut, Droite(t), haut + 5);
    b.Align = AlignImpression(t.alignement);
    StyleCellule(b, t);
    if (haut == Bas) b.FontBold = false;
  }
  const Cadre& brut = Page.txtBrut;
  modPrint::clsLabelAttributes& m = Boite(rg::format(Montant, Module1::FormatMontant),
                                          Gauche(brut), Bas - 5, Droite(brut), Bas);
  m.Align = 2;
  StyleCellule(m, brut);
}

void ImprimeReport(const MiseEnPage& Page, int Haut, double Montant) {
  const Cadre& t = Page.txtTotalHT;
  modPrint::clsLabelAttributes& b = Boite(QStringLiteral("Report de la page précédente"),
                                          Gauche(Page.txtCol[2]), Haut, Droite(t), Haut + 5);
  b.Align = AlignImpression(t.alignement);
  StyleCellule(b, t);
  b.FontBold = false;
  const Cadre& brut = Page.txtBrut;
  modPrint::clsLabelAttributes& m = Boite(rg::format(Montant, Module1::FormatMontant),
                                          Gauche(brut), Haut, Droite(brut), Haut + 5);
  m.Align = 2;
  StyleCellule(m, brut);
}

void ImprimeCorps(const MiseEnPage& Page, int PremiereLigne, int HautTableau, bool Ttc) {
  const int basTableau = NbPages(HauteurLignes(Page)) == 1 ? 195 : 235;
  ImprimeEnTeteTableau(Page, HautTableau, basTableau);
  Rangee r;
  r.haut = Proche(Page.txtCol[0].height / 55.0 + HautTableau);
  r.bas = r.haut;
  const int nombre = static_cast<int>(Page.lignes.size());
  for (int i = PremiereLigne; i < nombre; ++i) {
    const double hauteur = HauteurRangee(Page, i);
    r.bas = Proche(hauteur + r.haut);
    if (r.bas > kPied && SurPageNeuve(Page, i).bas > kPied) {
      LigneReportee(Page, i, r, Ttc);
      r.haut = r.bas;
      continue;
    }
    if (r.bas > kPied) ChangePage(Page, i, r);
    if (EstTitre(Page, i))
      LigneTitre(Page, i, r, Ttc, Page.lignes[static_cast<size_t>(i)].txtD.texte + u' ');
    else
      LigneOrdinaire(Page, i, r, Ttc, Page.lignes[static_cast<size_t>(i)].txtD.texte);
    r.haut = Proche(hauteur + r.haut);
  }
  if (r.bas < 196) {
    r.haut = 200;
    r.bas = 207;
  } else if (!PageDesTotaux(Page, r)) {
    return;
  }
  const bool ignorer = ImageBas(Page, r);
  docprint::ImprimeTotaux(Page, r.haut, ignorer);
}

}  // namespace modPrintCode
