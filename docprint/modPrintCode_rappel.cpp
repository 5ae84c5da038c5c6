// The reminder letter: its figures, the codes of its texts, its zones, and its print.
#include "docprint/modPrintCode_rappel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Module1.h"
#include "docprint/modPrintCode_doc.h"
#include "document/concepteur.h"
#include "document/insertion_doc.h"
#include "document/montants.h"
#include "document/rappel_parametres.h"
#include "document/recalcul.h"
#include "platform/regional.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;
using document::Cadre;
using document::MiseEnPage;
using modele_doc::Disposition;
using modele_doc::Element;
using modele_doc::Genre;

namespace modPrintCode {
namespace {

// The letter's wide texts stay inside the page: the document window they were measured on is
// wider than the page, and what ran past its edge was lost.
constexpr int kLargeurTexte = modele_doc::LargeurPage;
// The closing text is 6000 twips narrower than the document window.
constexpr int kLargeurFin = 9270;

QString Monnaie(double Valeur, const MiseEnPage& Page) {
  return montants::FormateMonnaie(rg::numberToText(Valeur), Module1::SymboleMonnaie,
                                  Module1::PlaceMonnaie, Page.codeDecimales);
}

QString Civilite(const ValeursRappel& V, const TextesRappel& P) {
  return V.titreClient.isEmpty() ? P.Civilite : V.titreClient;
}

QString DateCourte(const QDate& d) { return rg::formatDate(d, QStringLiteral("Short Date")); }

// A new zone of the letter at its place, with a font's name, bold, italic and underline.
Element& Zone(Disposition& d, int Left, int Top, int Width, int Height, const QString& Caption,
              const document::Police& Police, double Taille) {
  Element e = d.Nouveau(Genre::Zone);
  e.Left = Left, e.Top = Top, e.Width = Width, e.Height = Height;
  e.Caption = Caption;
  e.FontName = Police.nom;
  e.FontSize = Taille;
  e.FontBold = Police.gras;
  e.FontItalic = Police.italique;
  e.FontUnderline = Police.souligne;
  d.zones.push_back(std::move(e));
  return d.zones.back();
}

}  // namespace

TextesRappel LitTextesRappel(const QString& DataPath) {
  // The letter prints the plain text of the two rich texts: their formats are not carried.
  const document::ParametresRappel r = document::LitParametresRappel(DataPath);
  return {r.Civilite,         r.Montant,         r.Frais,     r.Total,
          r.TexteRappel1(), r.TexteRappel2(), r.CocheFrais};
}

ChiffresRappel CalculeRappel(const ValeursRappel& V, const TextesRappel& P) {
  ChiffresRappel c;
  const double net = rg::toDouble(V.net).value_or(0);
  if (V.paiements.size() < 2) {
    c.solde = net;
  } else {
    c.solde = rg::toDouble(V.paiements.back()).value_or(0);
    c.recus = net - c.solde;
  }
  // Any whole fee is taken, without the former 16-bit range.
  c.frais = rg::roundHalfEven(rg::toDouble(P.Frais).value_or(0));
  return c;
}

bool FactureAcquittee(const ChiffresRappel& C, int CodeDecimales) {
  return montants::CompareMontants(C.solde, 0, montants::Decimales(CodeDecimales)) <= 0;
}

QString RemplaceCodesRappel(const QString& Texte, const MiseEnPage& Page, const ValeursRappel& V,
                            const TextesRappel& P) {
  const ChiffresRappel c = CalculeRappel(V, P);
  const std::pair<QString, QString> codes[] = {
      {QStringLiteral("[NuméroFacture]"), Page.numero},
      {QStringLiteral("[DateFacture]"), DateCourte(Page.dateDocument)},
      {QStringLiteral("[MontantFacture]"), Page.txtNet.texte},
      {QStringLiteral("[FraisRappel]"), Monnaie(c.frais, Page)},
      {QStringLiteral("[SoldeImpayé]"), rg::numberToText(c.solde)},
      {QStringLiteral("[Civilité]"), Civilite(V, P)},
      {QStringLiteral("[DateEcheance]"), DateCourte(Page.dateEcheance)},
      {QStringLiteral("[Solde+Frais]"), Monnaie(c.solde + c.frais, Page)},
      {QStringLiteral("[AcomptesReçus]"), Monnaie(c.recus, Page)},
  };
  // One pass: what a value brings in is never read again as a code.
  QString out;
  out.reserve(Texte.size());
  for (qsizetype i = 0; i < Texte.size();) {
    const auto code = std::find_if(std::begin(codes), std::end(codes), [&](const auto& k) {
      return QStringView(Texte).mid(i).startsWith(k.first);
    });
    if (code == std::end(codes)) {
      out += Texte[i++];
      continue;
    }
    out += code->second;
    i += code->first.size();
  }
  return out;
}

Disposition RappelFacture(const MiseEnPage& Page, const ValeursRappel& V,
                          const TextesRappel& P) {
  const ChiffresRappel c = CalculeRappel(V, P);
  Disposition d;
  // The invoice's header carried over as the document window's commands place it: logo,
  // company, information and client lines, slogan, then today's date.
  modele_doc::Concepteur concepteur(d);
  insertion::Etat etat;
  insertion::Insertion insertion(concepteur, etat, Page);
  insertion.cmdEntete_Click();
  insertion.mnuDateJ_Click();

  const Cadre &n = Page.ucNFact1, &col = Page.txtCol[0], &titre = Page.txtTotalHT,
              &montant = Page.txtBrut;
  const document::Police& texte = Page.Label9.police;
  Zone(d, n.left, n.top, n.width, n.height, QStringLiteral("Rappel ") + n.texte, n.police,
       n.police.taille);
  Zone(d, 0, col.top, kLargeurTexte, col.height, Civilite(V, P) + u',', texte, 10);
  const Element z3 = Zone(d, 0, col.top + 300, kLargeurTexte - 100, 1400,
                           RemplaceCodesRappel(P.Texte1, Page, V, P), texte, 10);
  const int gauche = titre.left - titre.width, gaucheMontant = montant.left - titre.width;
  // A caption and its amount on one row.
  const auto rangee = [&](int Top, const QString& Legende, const document::Police& Police,
                          double Valeur) {
    const Element l = Zone(d, gauche, Top, titre.width, 300, Legende, Police, 10);
    Zone(d, gaucheMontant, Top, montant.width, montant.height, Monnaie(Valeur, Page),
         montant.police, 10)
        .Alignment = modele_doc::ADroite;
    return l;
  };
  const Element z4 = rangee(z3.Top + z3.Height + 200, P.Montant, titre.police, c.solde);
  Element dernier = z4;
  if (P.CocheFrais) {
    const Element z6 = rangee(z4.Top + z4.Height + 200, QStringLiteral("Frais :"), montant.police,
                              c.frais);
    dernier = rangee(z6.Top + z6.Height + 300, P.Total, montant.police, c.solde + c.frais);
  }
  Zone(d, col.left, dernier.Top + dernier.Height + 800,
       std::min(kLargeurFin, kLargeurTexte - col.left), 1200,
       RemplaceCodesRappel(P.Texte2, Page, V, P), texte, 10);
  return d;
}

void ImprimeRappel(const MiseEnPage& Page, const ValeursRappel& V, bool Preview,
                   ui::Form* Proprietaire) {
  recalcul::LitSymboleMonnaie();
  const TextesRappel textes = LitTextesRappel(Module1::DataPath);
  const ChiffresRappel c = CalculeRappel(V, textes);
  if (FactureAcquittee(c, Page.codeDecimales) &&
      ui::MsgBox(QStringLiteral("La facture n° %1 est entièrement payée : il n'y reste rien à payer "
                                "(solde : %2). Une lettre de rappel ne se justifie pas.\r\r%3 la "
                                "lettre de rappel quand même ?")
                     .arg(Page.numero, Monnaie(c.solde, Page),
                          Preview ? QStringLiteral("Afficher") : QStringLiteral("Imprimer")),
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                 QStringLiteral("Rappel")) != ui::vbYes)
    return;
  ImprimeDocument(RappelFacture(Page, V, textes), Page, Preview, false, Proprietaire);
}

}  // namespace modPrintCode
