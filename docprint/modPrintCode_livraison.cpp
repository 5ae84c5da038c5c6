// The delivery note and the credit note: the shared header, their column titles and frames
// (repeated on every page), their cells (page objects), the delivery note's page changes, bottom
// note and remark, and the credit note's three total lines.
#include "docprint/modPrintCode_livraison.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "docprint/colonnes.h"
#include "docprint/composition.h"
#include "docprint/entete.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_pdf.h"
#include "document/bloc_client.h"
#include "document/montants.h"
#include "document/recalcul.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/clsPrint.h"
#include "print/printer.h"

namespace rg = platform::regional;
using docprint::Bas;
using docprint::Cadre;
using docprint::Droite;
using docprint::Gauche;
using document::MiseEnPage;
using modPrintCode::AlignImpression;
using modPrintCode::Proche;

namespace {

// The table of a delivery note stands 1100 twips (20 mm) right of the screen's columns.
constexpr int kDecalage = 1100;
double X(int Twips) { return (Twips + kDecalage) / 55.0; }
int Fin(const Cadre& c) { return c.left + c.width; }

// A column title repeated on every page: bordered, filled with the title's background, its text
// centred vertically on one line.
void Titre(const QString& Texte, const Cadre& c, double Gauche, double Haut, double Droite,
           double Bas) {
  const document::Police& p = c.police;
  modPrint::PrintJob->Repeats.AddLabel(Texte, Gauche, Haut, Droite, Bas, false,
                                       AlignImpression(c.alignement) + 36, c.couleur, p.nom,
                                       p.taille, p.gras, p.italique, false, false, 1, 0.5, 0,
                                       c.fond, 0);
}

// An empty column frame repeated on every page, from Haut down to 225 mm.
void CadreColonne(double Gauche, double Haut, double Droite) {
  modPrint::PrintJob->Repeats.AddLabel(QString(), Gauche, Haut, Droite, 225, false, 0, 0,
                                       modPrint::PoliceDefautCourante(),
                                       modPrint::TaillePoliceDefautCourante(), false, false, false,
                                       false, 1, 0.5, 0, 0, 1);
}

// A cell: a page object in the style of the screen box c, its alignment as on the screen's value.
modPrint::clsLabelAttributes& Cellule(const QString& Texte, const Cadre& c, double Gauche,
                                      double Haut, double Droite, double Bas) {
  modPrint::clsLabelAttributes& b = docprint::Boite(Texte, Gauche, Haut, Droite, Bas);
  docprint::StyleCellule(b, c);
  b.Align = c.alignement;
  return b;
}

// A page of the first line's boxes, also for a page value without lines.
const document::LigneImprimee& PremiereLigne(const MiseEnPage& p) {
  static const document::LigneImprimee vide;
  return p.lignes.empty() ? vide : p.lignes.front();
}

// The PDF printer proposes Nom in the year's PDF folder for the length of a print.
struct NomPropose {
  explicit NomPropose(const QString& Nom) {
    modPrint::ProposeFichierPDF(Nom, platform::paths::resolve(Module1::DossiersFactures[4]));
  }
  ~NomPropose() { modPrint::ProposeFichierPDF(QString(), QString()); }
};

QString RemarqueBon() {
  return modFiles::LitIni(QStringLiteral("TexteBas"), QStringLiteral("RemBulLiv"),
                          Module1::FichierParam(Module1::DataPath), QString());
}

// A negated amount with its currency, as the credit note's totals show it.
QString MontantNegatif(const MiseEnPage& p, double Valeur) {
  return montants::FormateMonnaie(rg::format(Valeur, u'-' + Module1::FormatMontant),
                                  Module1::SymboleMonnaie, Module1::PlaceMonnaie, p.codeDecimales);
}

}  // namespace

namespace modPrintCode {

void ImprimeLignesLivraison(const MiseEnPage& Page, const Module1::TableLivraisons& Livraisons,
                            int FirstLine, int FirstTop, int K) {
  const bool numeros = Page.txtCol[0].visible;
  const int largeurTitre = Page.txtCol[1].width;
  double y = FirstTop;
  const Cadre* derniere = nullptr;  // the screen box of the last cell queued
  const int n = static_cast<int>(Page.lignes.size());
  for (int i = std::max(FirstLine, 0); i < n; ++i) {
    const document::LigneImprimee& L = Page.lignes[static_cast<size_t>(i)];
    double bas = Proche(L.txtD.height / 55.0 + y);
    // A row that would pass 200 mm starts a new page, the old one saying it goes on. Before any
    // cell nothing precedes the row: it stays where it is.
    if (bas > 200 && derniere) {
      const Cadre& d = *derniere;
      modPrint::clsLabelAttributes& s = docprint::Boite(QStringLiteral("suite page suivante"),
                                                        Gauche(d), 210, Droite(d), 216);
      docprint::StyleCellule(s, d);
      s.Align = d.alignement;
      s.FontBold = false;
      modPrint::PrintJob->PageBreaks.Add();
      y = FirstTop;
      bas = Proche(L.txtD.height / 55.0 + y);
    }
    if (numeros) {
      Cellule(L.txtN.texte, L.txtN, X(L.txtN.left), y, X(Fin(L.txtN)), bas);
      derniere = &L.txtN;
    }
    if (L.txtD.width > largeurTitre) {
      // A title or sub-total line: one bordered box over the row, empty on a sub-total.
      const bool sousTotal = rg::isNumeric(L.sousTotal);
      modPrint::clsLabelAttributes& b =
          Cellule(sousTotal ? QString() : L.txtD.texte, L.txtD,
                  X(sousTotal ? L.txtN.left : L.txtD.left), y, X(Fin(L.txtQ)), bas);
      b.BorderWidth = 1;
      b.WordWrap = true;
    } else {
      Cellule(L.txtD.texte, L.txtD, X(L.txtD.left), y, X(Fin(L.txtD)), bas).WordWrap = true;
    }
    derniere = &L.txtD;
    if (!L.txtQ.texte.isEmpty()) {
      Cellule(L.txtQ.texte, L.txtU, X(L.txtU.left), y, X(Fin(L.txtU)), bas).Align = 2;
      Cellule(Livraisons(K, i + 2), L.txtQ, X(L.txtQ.left), y, X(Fin(L.txtQ)), bas).Align = 2;
      derniere = &L.txtQ;
    }
    y = bas;
  }

  // The bottom note keeps its screen x; the remark lines up with the table.
  const Cadre& note = Page.lblNoteBas;
  const int T = Proche(note.top / 55.0 + 197);
  modPrint::clsLabelAttributes& b =
      Cellule(note.texte, note, Gauche(note), T, Droite(note), Proche(note.height / 55.0 + T));
  b.BorderColor = 0;
  b.BorderWidth = note.bordure;
  b.WordWrap = true;
  const Cadre& r = Page.lblRemarque;
  modPrint::clsLabelAttributes& m =
      Cellule(RemarqueBon(), r, X(PremiereLigne(Page).txtN.left), T + 10,
              Proche(X(Fin(Page.txtCol[4]))), Proche(r.height / 55.0 + T + 10));
  m.BorderColor = 0;
  m.BorderWidth = r.bordure;
  m.WordWrap = true;
}

void ImprimeBonLivraison(const MiseEnPage& PageFenetre, const Module1::TableLivraisons& Livraisons,
                         bool Preview, bool NoDialog, int K, bool Logo, ui::Form* Proprietaire) {
  // The note shows no discount: its columns are those of the page without the discount column,
  // laid out on a copy; the window and its lines are left as they are.
  const MiseEnPage Page = docprint::SansColonneRabais(PageFenetre);
  const QString numero = Page.numero + u'-' + QString::number(K);
  const NomPropose nom(NomPDF(QStringLiteral("Bon de livraison"), numero, Page.dateDocument));
  docprint::Execute([&] {
    docprint::PreparePage();
    modPrint::PrintJob->DocName = NomPDF(QStringLiteral("Bon de livraison"), numero, Page.dateDocument);
    docprint::EnTeteDocument e;
    e.logo = Logo;
    e.client = bloc_client::TexteImprime(Page.lblClient) + u'\n';
    e.date = docprint::DateImprimee(Livraisons(K, 1), Page.dateCourte);
    e.numero = QStringLiteral("Bon de livraison n° ") + numero;
    docprint::EnTete(Page, e);

    const std::array<Cadre, 7>& col = Page.txtCol;
    const int H = Proche(Bas(col[0]));
    for (size_t c : {0u, 1u})
      if (col[c].visible)
        Titre(col[c].texte, col[c], X(col[c].left), col[c].top / 55.0, X(Fin(col[c])), H);
    Titre(QStringLiteral("Commande"), col[2], X(col[2].left), col[2].top / 55.0, X(Fin(col[2])), H);
    Titre(QStringLiteral("Livraison"), col[4], X(col[4].left), col[4].top / 55.0, X(Fin(col[4])), H);

    ImprimeReferences(Page);
    ImprimeLignesLivraison(Page, Livraisons, 0, H - 28, K);

    const Cadre& premier = col[0].visible ? col[0] : col[1];
    const int haut = Proche(Bas(premier));
    const double x1 = X(Fin(premier));
    CadreColonne(X(PremiereLigne(Page).txtN.left), haut, x1);
    CadreColonne(x1, haut, X(Fin(col[1])));
    CadreColonne(X(Fin(col[1])), haut, X(Fin(col[2])));
    CadreColonne(X(Fin(col[2])), haut, X(Fin(col[4])));

    docprint::PiedDePage();
    docprint::Sortie(Preview, NoDialog, Proprietaire);
  });
}

void ImprimeAvoir(const MiseEnPage& Page, bool Preview, bool NoDialog, const QStringList& Captions,
                  ui::Form* Proprietaire) {
  if (Captions.size() < 6) return;
  const QStringList c = Captions;
  const NomPropose nom(NomPDF(QStringLiteral("Avoir"), Page.numero, Page.dateDocument));
  docprint::Execute([&] {
    recalcul::LitSymboleMonnaie();
    docprint::PreparePage();
    modPrint::PrintJob->DocName = NomPDF(QStringLiteral("Avoir"), Page.numero, Page.dateDocument);
    docprint::EnTeteDocument e;
    e.logo = Page.fraImg.visible;
    // The client block as on the invoice, its country line included.
    e.client = bloc_client::TexteImprime(Page.lblClient);
    e.date = docprint::DateImprimee(c[3], Page.dateCourte);
    e.numero = QStringLiteral("Avoir sur ") + Page.ucNFact1.texte;
    docprint::EnTete(Page, e);

    // One title over the number to quantity columns, one over the amount.
    const std::array<Cadre, 7>& col = Page.txtCol;
    const int H = Proche(Bas(col[0]));
    Titre(col[1].texte, col[1], Gauche(col[0]), col[0].top / 55.0, Droite(col[4]), H);
    Titre(col[5].texte, col[5], Gauche(col[5]), col[5].top / 55.0, Droite(col[5]), H);

    // The one table line, at the height of the invoice's first line: its amount negated as the
    // totals under it show it.
    const document::LigneImprimee& L = PremiereLigne(Page);
    Cellule(c[5], L.txtN, Gauche(L.txtN), L.txtN.top / 55.0, Droite(L.txtQ), Bas(L.txtN));
    const auto ht = rg::toDouble(c[4]);
    Cellule(ht ? rg::format(*ht, u'-' + Module1::FormatMontant) : c[4], L.txtM, Gauche(L.txtM),
            L.txtM.top / 55.0, Droite(L.txtM), Bas(L.txtM))
        .Align = 2;

    CadreColonne(Gauche(L.txtN), H, Droite(col[4]));
    CadreColonne(Droite(col[4]), H, Droite(col[5]));

    // Up to three total lines, 5.8 mm apart, the amounts negated.
    const auto tva = rg::toDouble(c[1]);
    const struct {
      const Cadre &titre, &valeur;
      QString texte;
      bool imprime;
    } totaux[] = {
        {Page.txtTotalHT, Page.txtBrut,
         ht ? MontantNegatif(Page, *ht) : Module1::SymboleMonnaie + QStringLiteral(" -") + c[4], true},
        {Page.txtTVA, Page.txtTotTVA, tva ? MontantNegatif(Page, *tva) : QString(), tva.has_value()},
        {Page.txtTotalTTC, Page.txtNet, Page.txtMontantAvoir.texte, tva.has_value()},
    };
    double haut = 203, bas = 210;
    for (const auto& t : totaux) {
      if (t.imprime) {
        Cellule(t.titre.texte, t.titre, Gauche(t.titre), haut, Droite(t.titre), bas);
        Cellule(t.texte, t.valeur, Gauche(t.valeur), haut, Droite(t.valeur), bas).Align = 2;
      }
      haut = Proche(haut + 5.8);
      bas = Proche(bas + 5.8);
    }

    docprint::PiedDePage();
    docprint::Sortie(Preview, NoDialog, Proprietaire);
  });
}

}  // namespace modPrintCode
