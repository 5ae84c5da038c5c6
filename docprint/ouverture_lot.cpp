// A saved document laid out on the main window's page without the window. Each step says which
// of the window's procedures it stands for: the reader's steps (RempliFenetre), the language
// switch (cmbLangue_Click), the VAT option (chkSansTVA_Click), the column layout (ColsWidth), the
// look of each line (MontantLigne, txtD_LostFocus, the line loop of Montant, chkImages_Click) and
// the totals area (Montant, AutreTaxe, Paiements, EmplacementAutreTaxe, TotalEnLettres).
#include "docprint/ouverture_lot.h"

#include <algorithm>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "docprint/colonnes.h"
#include "docprint/composition.h"
#include "document/fichiers_documents.h"
#include "document/montants.h"
#include "document/numerotation.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picture.h"

namespace rg = platform::regional;
using document::Cadre;
using document::LigneImprimee;
using document::MiseEnPage;

namespace docprint {

// ---- The measuring label -------------------------------------------------------------------

struct MesureDescriptions::Fenetre {
  ui::Form form{QStringLiteral("frmMesure")};
  ui::Label l{form};
  Fenetre() {
    l.setVisible(false);
    l.setWordWrap(true);
    l.setAutoSize(true);
  }
};

MesureDescriptions::MesureDescriptions() : f_(std::make_unique<Fenetre>()) {}
MesureDescriptions::~MesureDescriptions() = default;

int MesureDescriptions::Hauteur(const QString& Texte, const document::Police& P, int Largeur) {
  ui::Label& l = f_->l;
  l.setFont(docprint::Police(P));
  l.setWidth(Largeur);
  l.setCaption(Texte);
  return l.height();
}

namespace {

constexpr int kBlanc = 0xFFFFFF;

int Arrondi(double v) { return static_cast<int>(rg::roundHalfEven(v)); }

std::optional<int> Entier(const QString& t) {
  long long n = 0;
  if (!numerotation::EntierDe(t, n)) return std::nullopt;
  return static_cast<int>(n);
}

// Dst takes the font name, size, bold, italic and underline of Src; its strike-out stays.
document::Police PrendPolice(document::Police Dst, const document::Police& Src) {
  const bool barre = Dst.barre;
  Dst = Src;
  Dst.barre = barre;
  return Dst;
}

// ---- The language of the document (cmbLangue_Click) -----------------------------------------

// The texts the window takes when the document's language differs from the one it shows.
void Langue(MiseEnPage& p, const vur::Document& d, std::array<QString, 27>& Textes) {
  const std::optional<int> l = Entier(d.Langue);
  if (!l || *l < 0 || *l >= p.nombreLangues || *l == p.langue) return;
  p.langue = *l;
  Textes = modFiles::LangueColonne(Module1::TabLangues, *l + 1);
  const auto& t = Textes;
  p.genres = {modFiles::TitreDevis, t[2]};
  p.lblDate.texte = t[4];
  for (size_t n = 0; n < 3; ++n) p.lblRefTitre[n].texte = t[5 + n];
  for (size_t k = 0; k < 7; ++k) p.txtCol[k].texte = t[8 + k];
  p.Label3.texte = t[15];
  for (size_t k = 1; k <= 3; ++k) p.lblTVA[k].texte = t[15 + k];
  p.txtTotalHT.texte = t[19];
  p.txtTVA.texte = t[20];
  p.txtTotalTTC.texte = t[21];
  p.txtTPaiement.texte = t[25].isEmpty() ? QStringLiteral("Paiements enregistrés") : t[25];
  // The amount in words exists in French only.
  if (*l >= 1) p.chkChL = false;
}

// ---- The VAT option (chkSansTVA_Click) -------------------------------------------------------

void SansTVA(MiseEnPage& p, bool Sans, const std::array<QString, 27>& t) {
  if (Sans == p.chkSansTVA) return;
  p.chkSansTVA = Sans;
  const bool vu = !Sans;
  p.Label3.visible = vu;
  for (size_t k = 1; k <= 15; ++k)
    if (k % 4 != 0) p.lblTVA[k].visible = vu;
  for (Cadre* b : {&p.txtTVA, &p.txtTotTVA, &p.txtTotalTTC, &p.txtNet}) b->visible = vu;
  p.txtCol[6].visible = vu;
  const QString total = vu ? t[19] : t[24];
  p.txtTotalHT.texte = !total.isEmpty() ? total
                       : vu             ? QStringLiteral("Montant total HT")
                                        : QStringLiteral("Montant total net");
  p.txtTPaiement.texte = t[25].isEmpty() ? QStringLiteral("Paiements enregistrés") : t[25];
  if (!vu) return;
  p.Label3.visible = p.chkDetTVA;
  for (size_t k = 1; k <= 15; ++k) p.lblTVA[k].visible = k % 4 != 0 && p.chkDetTVA;
}

// ---- The lines ---------------------------------------------------------------------------------

// What the lines take from the window's page: the cells of its line 0 (the number, price,
// discount, quantity and VAT cells never change with a line's kind), the description and amount
// cells every new line copies, the font of the label that measures descriptions, the title style
// and the columns.
struct Modele {
  LigneImprimee ligne0;
  Cadre d0, m0;                // the description and the amount a new line copies
  document::Police l0;         // the measuring label's font a new line copies
  Cadre titre;
  std::array<Cadre, 7> avant;  // the columns before the document's layout (where the lines were
                               // measured)
  std::array<Cadre, 7> col;    // the columns after it
  bool titresAuto, cadreTitre, images, rabais;
};

// Line 0 as the window's new document leaves it: its description's LostFocus gives the empty line
// the line font when titles are automatic; otherwise the cells keep their fonts.
Modele ModeleLignes(const MiseEnPage& p, const std::array<Cadre, 7>& Avant) {
  Modele m;
  m.ligne0 = p.lignes.empty() ? LigneImprimee{} : p.lignes.front();
  const LigneImprimee& z = m.ligne0;
  m.d0 = z.txtD;
  m.m0 = z.txtM;
  m.titresAuto = p.chkTitres;
  if (m.titresAuto) {
    m.d0.police = PrendPolice(z.txtD.police, z.txtN.police);
    m.d0.couleur = z.txtN.couleur;
    m.m0.police = PrendPolice(z.txtM.police, z.txtN.police);
    m.m0.police.gras = true;
    m.m0.couleur = z.txtN.couleur;
  }
  m.l0 = m.d0.police;
  m.titre = p.txtTitre;
  m.avant = Avant;
  m.col = p.txtCol;
  m.cadreTitre = p.chkCadreTitre;
  m.images = p.chkImages;
  m.rabais = !p.chkMasqueR;
  return m;
}

// A cell of line 0's style with its text, under column k.
Cadre Cellule(const Cadre& Style, const QString& Texte, const Cadre& Colonne, int Fond) {
  Cadre c = Style;
  c.texte = Texte;
  c.left = Colonne.left;
  c.width = Colonne.width;
  c.fond = Fond;
  c.visible = true;
  return c;
}

// The fonts txtU_Change compares.
bool MemesPolices(const document::Police& a, const document::Police& b) {
  return a.taille == b.taille && a.gras == b.gras && a.nom == b.nom && a.italique == b.italique &&
         a.souligne == b.souligne;
}

LigneImprimee Ligne(const Modele& m, const recalcul::Ligne& x, const QString& TauxCode,
                    int LigneIndex, MesureDescriptions& Mesure) {
  const LigneImprimee& z = m.ligne0;
  const Cadre& n0 = z.txtN;
  const int fond = m.titre.fond;
  const bool sousTotal = !x.sousTotal.isEmpty();
  // The look the line loop of Montant gives a line: sub-total, title or ordinary.
  const bool titre =
      !sousTotal && !x.txtD.isEmpty() && x.txtN.isEmpty() && x.txtQ.isEmpty() && x.txtU.isEmpty();
  // The description's LostFocus runs on a line without price and quantity; with automatic titles
  // it gives a line with only a description the title style, any other the line font.
  const bool perteFocus = x.txtU.isEmpty() && x.txtQ.isEmpty();
  const bool restyle = perteFocus && m.titresAuto;
  const bool styleTitre =
      restyle && x.txtR.isEmpty() && x.txtN.isEmpty() && !x.txtD.isEmpty();
  const int fondLigne = sousTotal || titre ? fond : kBlanc;
  const int fondCellules = titre ? fond : kBlanc;

  LigneImprimee l;
  l.sousTotal = x.sousTotal;
  l.prixBrut = x.prixBrut;
  l.montantBrut = x.montantBrut;
  l.codeTVA = x.code;
  l.txtN = Cellule(n0, x.txtN, m.col[0], fondLigne);
  l.txtU = Cellule(z.txtU, x.txtU, m.col[2], fondCellules);
  l.txtR = Cellule(z.txtR, x.txtR, m.col[3], fondCellules);
  l.txtR.visible = m.rabais && !(titre && m.cadreTitre);
  l.txtQ = Cellule(z.txtQ, x.txtQ, m.col[4], fondCellules);
  l.cmbTVA = Cellule(z.cmbTVA, TauxCode, m.col[6], z.cmbTVA.fond);

  // The amount.
  l.txtM = Cellule(m.m0, x.txtM, m.col[5], fondLigne);
  if (styleTitre) {
    l.txtM.police = PrendPolice(m.m0.police, m.titre.police);
    l.txtM.fond = m.titre.fond;
  } else if (restyle) {
    l.txtM.police = PrendPolice(m.m0.police, n0.police);
    l.txtM.police.gras = true;
    l.txtM.couleur = n0.couleur;
  }

  // The description: a new line takes the number's bold and no underline; the recomputation of
  // a line with a price or a quantity gives it the number's bold and underline.
  Cadre& d = l.txtD;
  d = Cellule(m.d0, x.txtD, m.col[1], fondLigne);
  document::Police chargee = m.d0.police;
  if (LigneIndex > 0) {
    chargee.gras = n0.police.gras;
    chargee.souligne = false;
  }
  d.police = chargee;
  // A price typed in another font than the description's runs the description's LostFocus at
  // once, which measures the description in its own font.
  const bool prixAutrePolice = !x.txtU.isEmpty() && !MemesPolices(z.txtU.police, chargee);
  document::Police mesure = prixAutrePolice ? chargee : m.l0;
  if (prixAutrePolice && m.titresAuto) mesure = PrendPolice(chargee, n0.police);
  if (styleTitre) {
    d.police = PrendPolice(chargee, m.titre.police);
    d.couleur = m.titre.couleur;
  } else if (restyle) {
    d.police = PrendPolice(chargee, n0.police);
    d.couleur = n0.couleur;
  } else if (!perteFocus) {
    d.police.gras = n0.police.gras;
    d.police.souligne = n0.police.souligne;
  }
  if (perteFocus) mesure = d.police;
  d.alignement = sousTotal ? 1 : 0;
  const Cadre &c0 = m.col[0], &c1 = m.col[1], &c5 = m.col[5];
  if (sousTotal) {
    d.width = std::max(0, c5.left - c1.left);
  } else if (titre && m.cadreTitre) {
    d.left = 0;
    d.width = c5.left + c5.width;
  } else if (!titre) {
    d.width = c1.width + 20;
  }

  // The article picture.
  Cadre& img = l.imgArt;
  img = LigneIndex > 0 ? Cadre{} : z.imgArt;
  // A picture named the Windows way is the data folder's file it means; one whose path leads out
  // of the data folder is absent (a batch print says nothing about it).
  const QString fichier = chemins::LocaliseDedans(x.image, Module1::DataPath, QString());
  img.texte = fichier;
  img.left = c0.left;
  img.width = m.avant[0].width;
  if (LigneIndex > 0) img.height = m.avant[0].width;
  img.visible = false;
  if (m.images && !fichier.isEmpty()) {
    img.visible = true;
    bool ok = false;
    const ui::Picture image = platform::paths::fileExists(fichier)
                                  ? ui::LoadPicture(platform::paths::resolve(fichier), &ok)
                                  : ui::Picture();
    if (!image.isNull() && image.width() > 0)
      img.height = Arrondi(static_cast<double>(img.width) * image.height() / image.width());
  }

  // The description's height, measured where the window last measured it: at the description's
  // LostFocus for a line without price and quantity, else when the pictures were shown.
  const Cadre &a1 = m.avant[1], &a5 = m.avant[5];
  int largeur = a1.width;
  if (perteFocus && !(restyle && !styleTitre)) {
    if (sousTotal)
      largeur = std::max(0, a5.left - a1.left);
    else if (titre && m.cadreTitre)
      largeur = a5.left + a5.width;
    else if (!titre)
      largeur = a1.width + 20;
  }
  const int minimum = n0.height + (img.visible ? img.height : 0);
  const int hauteur = Mesure.Hauteur(x.txtD, mesure, Arrondi(largeur * 0.98));
  d.height = std::max(Arrondi(hauteur * 1.1), minimum);
  return l;
}

// The rate text of a VAT code (FrmMain::TauxTVA).
QString TauxTVA(const MiseEnPage& p, int Code) {
  switch (Code) {
    case 1: case 2: case 3: return p.lblTVA[static_cast<size_t>(4 * Code + 2)].texte;
    case -1: return QString();
    default: return montants::TauxCodeZero();
  }
}

// ---- The totals area ---------------------------------------------------------------------------

void Totaux(MiseEnPage& p, const recalcul::Calcul& c) {
  p.txtBrut.texte = c.txtBrut.texte;
  p.txtTotTVA.texte = c.txtTotTVA.texte;
  p.txtNet.texte = c.txtNet.texte;
  for (size_t k = 1; k <= 3; ++k) {
    p.lblTVA[4 * k + 1].texte = c.bases[k].texte;
    p.lblTVA[4 * k + 3].texte = c.tvas[k].texte;
    // With "Détail TVA" the rows of a VAT above 0; without VAT none.
    if (p.chkDetTVA || p.chkSansTVA)
      for (size_t col = 1; col <= 3; ++col)
        p.lblTVA[4 * k + col].visible = p.chkDetTVA && c.tvaPositive[k];
  }
  p.txtAutreT.visible = p.txtAutre.visible = c.autreTaxe;
  if (c.autreTaxe) {
    p.txtAutreT.texte = c.txtAutreT;
    p.txtAutre.texte = c.txtAutre.texte;
  }
  p.txtTitreAvoir.visible = p.txtMontantAvoir.visible = c.avoir;
  p.txtMontantAvoir.texte = c.txtMontantAvoir.texte;
  if (c.txtTotalTTC) {
    p.txtTitreAvoir.texte = c.txtTitreAvoir;
    p.txtTotalTTC.texte = *c.txtTotalTTC;
  }
  if (c.netAffiche) p.txtNet.visible = p.txtTotalTTC.visible = true;
  const montants::PlacesTotaux& t = c.places;
  for (auto [top, legende, montant] :
       {std::tuple{t.brut, &p.txtTotalHT, &p.txtBrut}, std::tuple{t.tva, &p.txtTVA, &p.txtTotTVA},
        std::tuple{t.avoir, &p.txtTitreAvoir, &p.txtMontantAvoir},
        std::tuple{t.net, &p.txtTotalTTC, &p.txtNet},
        std::tuple{t.autre, &p.txtAutreT, &p.txtAutre}})
    if (top >= 0) legende->top = montant->top = top;

  // The payments: row 0 of each column as the window designed it, the later rows copies of it
  // stacked under it, the balance in bold.
  const Cadre t0 = p.lblTPaiement.empty() ? Cadre{} : p.lblTPaiement.front();
  const Cadre p0 = p.lblPaiement.empty() ? Cadre{} : p.lblPaiement.front();
  p.lblTPaiement.clear();
  p.lblPaiement.clear();
  p.txtTPaiement.visible = !c.paiements.empty();
  if (c.paiements.empty()) {
    for (auto [rangee, modele] : {std::pair{&p.lblTPaiement, t0}, std::pair{&p.lblPaiement, p0}}) {
      Cadre vide = modele;
      vide.texte.clear();
      vide.visible = false;
      vide.bordure = 0;
      rangee->push_back(vide);
    }
  }
  for (const recalcul::RangPaiement& r : c.paiements) {
    for (auto [rangee, modele, texte] : {std::tuple{&p.lblTPaiement, t0, r.texte},
                                         std::tuple{&p.lblPaiement, p0, r.montant}}) {
      Cadre x = modele;
      if (!rangee->empty()) x.top = rangee->back().top + rangee->back().height;
      x.texte = texte;
      x.visible = true;
      x.bordure = 0;
      if (r.gras) x.police.gras = true;
      rangee->push_back(x);
    }
  }
  p.lblRemarque.left = c.gaucheRemarque;
  p.lblChL.texte = c.enLettres;
  p.lblChL.visible = p.chkChL;
}

}  // namespace

MiseEnPage MiseEnPageDocument(const MiseEnPage& Fenetre, const vur::Document& d,
                              const recalcul::Reglages& Reglages, MesureDescriptions& Mesure) {
  MiseEnPage p = Fenetre;
  const std::array<QString, 27> textesFenetre = Reglages.Textes;
  std::array<QString, 27> textes = textesFenetre;

  // The header: client, kind and number, the remark of the kind, the date and the due date.
  for (size_t n = 0; n < 6; ++n) p.lblClient[n].texte = d.Info[n];
  const auto type = rg::isNumeric(d.Type) ? rg::toDouble(d.Type) : std::nullopt;
  const int genreLu = static_cast<int>(rg::toWhole(type.value_or(0)));
  const QString remarque = genreLu == 0                  ? textesFenetre[22]
                           : genreLu == 1 || genreLu == 2 ? textesFenetre[23]
                                                          : QString();
  Langue(p, d, textes);
  const int genre = recalcul::Genre(d);
  p.genre = p.genres[static_cast<size_t>(genre)];
  p.numero = d.NFacture;
  p.ucNFact1.texte = p.genre.isEmpty() && p.numero.isEmpty()
                         ? QString()
                         : p.genre + QStringLiteral(" n° ") + p.numero;
  p.ucNFact1.couleur = p.couleursGenres[static_cast<size_t>(genre)];
  p.lblRemarque.texte = d.Remarque && !d.Remarque->isEmpty() ? *d.Remarque : remarque;
  p.lblRemarque.bordure = p.lblRemarque.texte.isEmpty() ? 0 : 1;
  p.dateDocument = rg::toDate(d.Date).value_or(rg::today());
  const auto echeance = rg::toDate(d.Echeance);
  p.fraEcheance.visible = echeance.has_value();
  if (echeance) p.dateEcheance = *echeance;
  if (const auto e = montants::CalculeEcheance(p.dateDocument, genreLu, Reglages.JoursEcheance,
                                               Reglages.TexteEcheance, Reglages.JoursValidite,
                                               Reglages.TexteValidite))
    p.Label9.texte = e->legende;

  // The references: the three boxes, then the client number.
  for (size_t n = 0; n < 3; ++n) p.txtRef[n].texte = d.Ref[n].value_or(QString());
  const QString cle = d.Info6.isEmpty() ? d.Info[0] : d.Info6;
  p.txtRef[3].texte = d.Num.isEmpty() ? modFiles::NumeroClient(cle) : d.Num;

  // The VAT option, then the columns of the discount option.
  SansTVA(p, d.TVA == QStringLiteral("1"), textes);
  // Lines that carry discounts show the discount column, whatever the file's option (as the
  // window opens the file).
  const auto rabais = Entier(d.ColRab);
  const bool rabaisSaisis = std::any_of(d.Lignes.begin(), d.Lignes.end(),
                                        [](const vur::LigneDocument& l) { return !l.Rab.isEmpty(); });
  p.chkMasqueR = rabais && *rabais == 1 && !rabaisSaisis;
  const std::array<Cadre, 7> avant = p.txtCol;
  Colonnes(p);

  // The recomputation with the document's own rates.
  recalcul::Reglages r = Reglages;
  r.Textes = textes;
  r.TitresAuto = p.chkTitres;
  r.RabaisVisible = !p.chkMasqueR;
  const std::vector<montants::Paiement> paiements =
      genre == 1 ? recalcul::PaiementsJournal(d.NFacture) : std::vector<montants::Paiement>{};
  const recalcul::Calcul c = recalcul::Recalcule(d, r, paiements);
  p.taux = c.taux;
  for (size_t k = 1; k <= 3; ++k) p.lblTVA[4 * k + 2].texte = c.legendesTaux[k];
  p.codeDecimales = Reglages.CodeDecimales;

  // The lines.
  const Modele m = ModeleLignes(p, avant);
  p.lignes.clear();
  p.lignes.reserve(c.lignes.size());
  for (size_t i = 0; i < c.lignes.size(); ++i)
    p.lignes.push_back(
        Ligne(m, c.lignes[i], TauxTVA(p, c.lignes[i].code), static_cast<int>(i), Mesure));

  Totaux(p, c);
  return p;
}

MiseEnPage OuvreDocumentLot(const MiseEnPage& Fenetre, const QString& File,
                            const recalcul::Reglages& Reglages, MesureDescriptions& Mesure) {
  return MiseEnPageDocument(Fenetre, vur::LitFichier(File), Reglages, Mesure);
}

}  // namespace docprint
