// The window's recomputation of an opened document, step by step on values: the lines as the
// reader fills them and the line recomputation leaves them, the totals and the VAT detail, the
// other tax, the payments and the credit note, the places of the totals column, the amount in
// words. Each step follows the window's procedure of the same role (editor/frmMain_totals*.cpp).
#include "document/recalcul.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/modChL.h"
#include "document/numerotation.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace recalcul {

namespace {

QString FichierParam() { return Module1::FichierParam(Module1::DataPath); }

// A key missing from the settings gives an empty text, which callers test for or read as no
// number.
QString LitMonnaie(const char* Cle) {
  return modFiles::LitIni(QStringLiteral("Monnaie"), QString::fromLatin1(Cle), FichierParam(),
                          QString());
}

// An empty or unreadable text counts as 0, so the sums below can add the raw texts of totals
// without testing each one.
double nombre(const QString& t) { return rg::toDouble(t).value_or(0); }

// The whole number a text holds, when it holds one.
std::optional<int> Entier(const QString& t) {
  // The empty result keeps "no whole number" apart from a real 0, which is a valid VAT code and a
  // valid state.
  long long n = 0;
  if (!numerotation::EntierDe(t, n)) return std::nullopt;
  return static_cast<int>(n);
}

// The window's formatting services on the settings of the recomputation.
struct Formats {
  // Held by reference: a Formats is a local of one step and must not outlive the settings it was
  // made from.
  const Reglages& r;
  // FrmMain::FormatDecimal.
  QString Decimal(const QString& Amount, bool Format, bool Plain) const {
    // A text that is no number comes back as it is, so an empty amount stays empty instead of
    // becoming a formatted zero.
    if (!rg::isNumeric(Amount)) return Amount;
    return montants::FormatDecimal(Amount, Format, Plain, r.CodeDecimales);
  }
  // FrmMain::FormateMonnaie.
  QString Monnaie(const QString& Amount) const {
    if (!rg::isNumeric(Amount)) return Amount;
    return montants::FormateMonnaie(Amount, r.Symbole, r.Place, r.CodeDecimales);
  }
  // The grouped format gives a text for display only; raw values are made apart, with numberToText
  // or the plain format.
  QString Montant(double v) const { return rg::format(v, r.FormatMontant); }
};

// The reader's values of line l, then the line recomputation (FrmMain::MontantLigne) and the
// title rule of the description's LostFocus: a line with only a description loses its VAT code.
Ligne LigneLue(const vur::LigneDocument& l, const Reglages& r) {
  Ligne x;
  x.txtN = l.Art;
  x.sousTotal = l.sTot;
  x.image = l.Img;
  // A description holding just "§" stands for an empty one. It is emptied here so that the title
  // test below sees no description.
  x.txtD = l.Descr == QStringLiteral("§") ? QString() : l.Descr;
  x.achat = l.Achat;
  x.txtU = modFiles::NormaliseNombre(l.Unit);
  x.txtR = l.Rab;
  // The last character is dropped whatever it is: "10%" gives the raw discount "10", and a lone
  // "%" gives an empty one, which the next step may turn into "0".
  if (!l.Rab.isEmpty()) x.rabaisBrut = l.Rab.left(l.Rab.size() - 1);
  // The column layout gives an empty discount the value 0 while the column is shown.
  if (r.RabaisVisible && x.rabaisBrut.isEmpty()) x.rabaisBrut = QStringLiteral("0");
  x.txtQ = l.Quant;
  // Codes outside -1 to 3 are ignored and the line keeps -1: "2" is taken, "7" or an empty text is
  // not. The upper bound matches the three VAT rows of the totals.
  if (const auto c = Entier(l.Tva); c && *c >= -1 && *c <= 3) x.code = *c;
  x.quantiteBrute = montants::QuantiteBrute(x.txtQ);
  // This is the function of this namespace, not the one of montants. It needs the normalised
  // price, the raw quantity and the raw discount, so all three are set before it.
  const MontantDeLigne m = MontantLigne(x.txtU, x.quantiteBrute, x.rabaisBrut, r.FormatMontant);
  x.montantBrut = m.brut;
  x.txtM = m.texte;
  if (m.calcule) {
    // Reached when the raw discount is no number, which an empty discount is only while its column
    // is hidden; the shown column has made it "0" above.
    if (m.sansRabais) x.txtR.clear();
  } else {
    // A title has a description but neither article number nor discount. With "Travaux" alone,
    // ordinaire is false and the code becomes -1; a wholly empty line is ordinary and keeps its
    // code. Price and quantity are tested as texts, so a price that is present but unreadable also
    // keeps the code.
    const bool ordinaire = !x.txtR.isEmpty() || !x.txtN.isEmpty() || x.txtD.isEmpty();
    if (x.txtQ.isEmpty() && x.txtU.isEmpty() && r.TitresAuto && !ordinaire) x.code = -1;
  }
  return x;
}

}  // namespace

// FrmMain::AutreTaxe on the totals of the recomputation.
void AutreTaxe(Calcul& c, const Reglages& r) {
  const Formats f{r};
  // Set before the early return, so that the raw amount is "0" and not empty when the tax is off.
  // In that case the total to pay is left as the caller made it.
  c.txtAutre.brut = QStringLiteral("0");
  if (!r.AutreTaxe.actif) return;
  c.autreTaxe = true;
  // Element 0 is a filler, so that a VAT row's number is its index here, in bases and in tvas.
  const std::array<double, 4> tvaRangs = {0, nombre(c.tvas[1].brut), nombre(c.tvas[2].brut),
                                          nombre(c.tvas[3].brut)};
  const std::array<double, 4> taux = {0, nombre(c.taux[1]), nombre(c.taux[2]),
                                      nombre(c.taux[3])};
  const montants::AutreTaxeCalcul a = montants::CalculeAutreTaxe(
      r.AutreTaxe, nombre(c.txtBrut.brut), nombre(c.txtTotTVA.brut), tvaRangs, taux, c.sansTVA);
  c.txtAutreT = a.legende;
  c.txtAutre.brut = rg::numberToText(a.taxe);
  c.txtAutre.texte = f.Monnaie(f.Montant(a.taxe));
  // A positive rank means the tax itself bears VAT in that row. With a tax of 10 bearing 2 of VAT,
  // a row of base 100 and VAT 20 becomes 110 and 22. These are additions to what c holds, so c
  // must come in with totals that do not yet include this tax.
  if (a.rang > 0) {
    const double totalTVA = nombre(c.txtTotTVA.brut) + a.tva;
    c.txtTotTVA.brut = rg::numberToText(totalTVA);
    c.txtTotTVA.texte = f.Monnaie(f.Montant(totalTVA));
    Valeur& base = c.bases[static_cast<size_t>(a.rang)];
    Valeur& tva = c.tvas[static_cast<size_t>(a.rang)];
    const double b = a.taxe + nombre(base.brut);
    base = {f.Montant(b), rg::numberToText(b)};
    const double v = a.tva + nombre(tva.brut);
    tva = {f.Montant(v), rg::numberToText(v)};
  }
  // Made again from the three raw values, after the VAT total was raised: 100 gross, 22 VAT and 10
  // of other tax give 132. The shown text is then taken from the formatted raw value, so both
  // agree.
  const double net = nombre(c.txtBrut.brut) + nombre(c.txtTotTVA.brut) + nombre(c.txtAutre.brut);
  c.txtNet.brut = rg::format(net, r.FormatNombre);
  c.txtNet.texte = f.Monnaie(f.Decimal(c.txtNet.brut, false, false));
  c.netAffiche = true;
}

// FrmMain::TotalEnLettres.
QString EnLettres(const Calcul& c, const Reglages& r) {
  const Formats f{r};
  const QStringList& p = r.ChL;
  // The total passes through the decimals setting first, so the words tell the amount as it is
  // shown, after any credit note.
  const double total = nombre(f.Decimal(c.txtNet.brut, false, false));
  // Setting 5 goes before setting 4, in the order the callee takes them. A list that is too short
  // gives empty texts, and a flag counts only when it is exactly "True".
  return modChL::MontantEnLettres(total, p.value(0), p.value(1), p.value(2), p.value(3),
                                  p.value(5), p.value(4), p.value(6) == QLatin1String("True"),
                                  p.value(7) == QLatin1String("True"));
}

// FrmMain::Paiements: the payment rows with the balance, the credit note, the places.
void PaiementsEtAvoir(Calcul& c, int Genre, const QString& Avoir, const Reglages& r,
                      const std::vector<montants::Paiement>& liste) {
  const Formats f{r};
  const auto gauche = rg::toDouble(r.GaucheRemarque);
  // The configured edge, or 1920 when it is no number; payment rows replace either with 120 below.
  c.gaucheRemarque = gauche ? static_cast<int>(rg::toWhole(*gauche)) : 1920;
  const int decimales = montants::Decimales(r.CodeDecimales);
  double solde = 0;
  // Rows are appended, so c.paiements must be empty on entry. The balance goes last, where the
  // credit-note step looks for it.
  if (Genre == 1 && !liste.empty()) {
    c.gaucheRemarque = 120;
    for (const montants::Paiement& p : liste)
      c.paiements.push_back({p.texte, f.Monnaie(f.Montant(p.montant)),
                             f.Decimal(rg::numberToText(p.montant), false, false), false});
    // Taken from the total before the credit note, which is subtracted from the balance separately
    // further down.
    solde = montants::Solde(nombre(c.txtNet.brut), liste, decimales);
    const QString mot = r.Textes[26];
    c.paiements.push_back({mot.isEmpty() ? QStringLiteral("Solde") : mot,
                           f.Monnaie(f.Montant(solde)),
                           f.Decimal(rg::numberToText(solde), false, false), true});
  }

  // Any number counts as a credit note, "0" included; an empty or unreadable text means there is
  // none.
  const auto avoir = rg::isNumeric(Avoir) ? rg::toDouble(Avoir) : std::nullopt;
  if (avoir) {
    const double a = *avoir;
    // Zero written with the current decimals and grouping serves as the number pattern for the
    // credit note and the reduced total.
    const QString groupe = f.Decimal(QStringLiteral("0"), true, false);
    c.txtMontantAvoir = {f.Monnaie(rg::format(-a, groupe)),
                         f.Decimal(rg::numberToText(-a), false, false)};
    // With a net of 100, a payment of 30 and a credit note of 20, the total becomes 80 and the
    // balance goes from 70 to 50. The total is replaced in place, so running this step again on
    // the same c would subtract the credit note twice.
    if (rg::isNumeric(c.txtNet.brut)) {
      const double net = montants::Difference(nombre(c.txtNet.brut), a, decimales);
      // The raw total stays a plain number (no grouping): the file's Net key, the journal row
      // and every reader take it as a number.
      c.txtNet.brut = f.Decimal(rg::numberToText(net), false, true);
      c.txtNet.texte = f.Monnaie(rg::format(net, groupe));
      c.netAffiche = true;
      c.txtTitreAvoir = c.sansTVA ? QStringLiteral("- Avoir client")
                                  : QStringLiteral("- Avoir client TTC");
      const QString total = r.Textes[21];
      c.txtTotalTTC = c.sansTVA         ? QStringLiteral("Total")
                      : total.isEmpty() ? QStringLiteral("Montant total TTC")
                                        : total;
    }
    // The unrounded balance is still in solde, so the subtraction starts from it and not from the
    // row's text. The last row is the balance, since payments are never pushed without it.
    if (!c.paiements.empty()) {
      RangPaiement& s = c.paiements.back();
      s.brut = f.Decimal(rg::numberToText(montants::Difference(solde, a, decimales)), false, false);
      s.montant = f.Monnaie(s.brut);
    }
    c.places = montants::PlacesPaiements(true);
    c.avoir = true;
  } else {
    c.txtMontantAvoir = {QString(), QStringLiteral("0")};
    c.places = montants::PlacesPaiements(false);
  }
}

namespace {

// FrmMain::EmplacementAutreTaxe over the places of the payments step.
void EmplacementAutreTaxe(Calcul& c, bool MenuLivraison, const Reglages& r) {
  if (!r.AutreTaxe.actif) return;
  const montants::PlacesTotaux t =
      montants::PlacesAutreTaxe(MenuLivraison, r.AutreTaxe.place, c.sansTVA, c.avoir);
  // Each pair joins a computed place to the field it may replace; a negative place leaves what the
  // payments step chose.
  for (auto [de, vers] : {std::pair{t.brut, &c.places.brut}, std::pair{t.autre, &c.places.autre},
                          std::pair{t.tva, &c.places.tva}, std::pair{t.avoir, &c.places.avoir},
                          std::pair{t.net, &c.places.net}})
    if (de >= 0) *vers = de;
}

}  // namespace

// Gives 1 when the Type is the number 1 and 0 for everything else, an empty text or another kind
// included.
int Genre(const vur::Document& d) {
  const auto type = rg::isNumeric(d.Type) ? rg::toDouble(d.Type) : std::nullopt;
  return type.value_or(0) == 1 ? 1 : 0;
}

int CodeDecimales() { return montants::CodeDecimales(LitMonnaie("NbDec")); }

void LitSymboleMonnaie() {
  // The symbol alone decides: once it is kept, the place is not read again either, and an empty
  // symbol in the settings makes each call read both anew.
  if (!Module1::SymboleMonnaie.isEmpty()) return;
  Module1::SymboleMonnaie = LitMonnaie("Symbole");
  if (const auto place = rg::toDouble(LitMonnaie("Place")))
    Module1::PlaceMonnaie = static_cast<int>(rg::toWhole(*place));
}

MontantDeLigne MontantLigne(const QString& Prix, const QString& QuantiteBrute,
                            const QString& RabaisBrut, const QString& FormatMontant) {
  MontantDeLigne m;
  // Leaving here returns the defaults: not computed, raw "0" and no text. The dereference below
  // relies on both values being numbers.
  if (!rg::isNumeric(Prix) || !rg::isNumeric(QuantiteBrute)) return m;
  m.calcule = true;
  m.sansRabais = !rg::isNumeric(RabaisBrut);
  const double brut =
      *montants::MontantLigne(Prix, QuantiteBrute, m.sansRabais ? QString() : RabaisBrut);
  // The raw text comes from the number itself, so the totals do not depend on the grouping of the
  // shown amount.
  m.brut = rg::numberToText(brut);
  m.texte = rg::format(brut, FormatMontant);
  return m;
}

Reglages ReglagesCourants() {
  Reglages r;
  r.FormatNombre = Module1::FormatNombre;
  r.FormatMontant = Module1::FormatMontant;
  r.CodeDecimales = CodeDecimales();
  // Must come before the next two reads: it fills the Module1 values they copy.
  LitSymboleMonnaie();
  r.Symbole = Module1::SymboleMonnaie;
  r.Place = Module1::PlaceMonnaie;
  r.AutreTaxe = montants::LitAutreTaxe(FichierParam());
  r.ChL = modChL::ParamChL();
  r.GaucheRemarque = modFiles::LitIni(QStringLiteral("References"), QStringLiteral("L"),
                                      FichierParam(), QString());
  r.Textes = modFiles::TextesDoc;
  r.JoursEcheance = Module1::JoursEcheance;
  r.JoursValidite = Module1::JoursValidite;
  r.TexteEcheance = Module1::TexteEcheance;
  r.TexteValidite = Module1::TexteValidite;
  return r;
}

std::vector<montants::Paiement> PaiementsJournal(const QString& Numero) {
  if (!platform::paths::fileExists(Module1::FichierJournal)) return {};
  // The journal is loaded into the program's shared table before its rows are looked up, so a call
  // also refreshes what other code sees there.
  modCSV::LoadCSV(Module1::FichierJournal, 4, 0);
  return montants::PaiementsFacture(Module1::TabJournal, modCSV::RangsJournal(Numero), [] {
    return std::pair(modFiles::TexteLangue(QStringLiteral("Path"), QStringLiteral("F3")),
                     modFiles::TexteLangue(QStringLiteral("Path"), QStringLiteral("F4")));
  });
}

Calcul Totalise(const Valeurs& v, const Reglages& r,
                const std::vector<montants::Paiement>& Paiements) {
  const Formats f{r};
  Calcul c;
  c.sansTVA = v.sansTVA;
  c.taux = v.taux;

  // The totals from the values kept per line (FrmMain::Montant).
  const montants::Totaux t =
      montants::CalculeTotaux(v.lignes, c.taux, c.sansTVA, r.FormatNombre, r.FormatMontant);
  // One element per line, so that an index means the same line here and in Recalcule; lines
  // without a sub-total keep an empty text.
  c.sousTotaux.resize(v.lignes.size());
  for (size_t i = 0; i < v.lignes.size(); ++i)
    if (!v.lignes[i].sousTotal.isEmpty()) c.sousTotaux[i] = f.Montant(t.sousTotaux[i].value_or(0));

  c.txtBrut = {f.Monnaie(f.Montant(t.brut)), rg::numberToText(t.brut)};
  c.achat = rg::numberToText(t.achat);
  // Row 0 is skipped because it is not part of the VAT detail. Without VAT every row is set to
  // zero, so nothing is left for the other tax to add to.
  for (size_t k = 1; k <= 3; ++k) {
    const double base = c.sansTVA ? 0 : t.base[k];
    const double tva = c.sansTVA ? 0 : t.tva[k];
    c.bases[k] = {f.Montant(base), c.sansTVA ? QStringLiteral("0") : rg::numberToText(base)};
    c.tvas[k] = {f.Montant(tva), c.sansTVA ? QStringLiteral("0") : rg::numberToText(tva)};
    c.tvaPositive[k] = !c.sansTVA && t.tva[k] > 0;
  }
  c.txtTotTVA = {f.Monnaie(f.Montant(t.totalTVA)),
                 c.sansTVA ? QStringLiteral("0") : rg::numberToText(t.totalTVA)};
  // With VAT the raw total goes through the plain format; without VAT it keeps the number as
  // computed.
  c.txtNet = {f.Monnaie(f.Montant(t.net)),
              c.sansTVA ? rg::numberToText(t.net) : rg::format(t.net, r.FormatNombre)};

  // The order matters: the other tax changes the total to pay, the payments and credit note start
  // from that total, the places need to know whether there is a credit note, and the words tell
  // the final amount.
  AutreTaxe(c, r);
  PaiementsEtAvoir(c, v.genre, v.avoir, r, Paiements);
  EmplacementAutreTaxe(c, v.menuLivraison, r);
  c.enLettres = EnLettres(c, r);
  return c;
}

Calcul Recalcule(const vur::Document& d, const Reglages& r,
                 const std::vector<montants::Paiement>& Paiements) {
  Valeurs v;
  v.sansTVA = d.TVA == QStringLiteral("1");
  // The document's own rates, as a batch run puts them on the window.
  std::array<QString, 4> legendes;
  // The document's rates count from 0 and the rows from 1. An empty rate becomes "0" with the
  // caption "0%", while an unreadable one also counts as "0" but has no caption.
  for (size_t k = 1; k <= 3; ++k) {
    QString t = modFiles::NormaliseNombre(d.Taux[k - 1]);
    if (t.isEmpty()) t = QStringLiteral("0");
    const bool n = rg::isNumeric(t);
    v.taux[k] = n ? t : QStringLiteral("0");
    legendes[k] = n ? t + QStringLiteral("%") : QString();
  }
  v.genre = Genre(d);
  v.avoir = d.av[1];
  // A state that is missing or no whole number becomes -1, which falls outside the range tested
  // next.
  const int etat = Entier(d.Etat).value_or(-1);
  v.menuLivraison = v.genre == 1 && etat >= 0 && etat <= 2;

  // The lines, at least the empty line 0.
  std::vector<Ligne> lignes;
  for (const vur::LigneDocument& l : d.Lignes) lignes.push_back(LigneLue(l, r));
  if (lignes.empty()) lignes.push_back(LigneLue(vur::LigneDocument{}, r));
  v.lignes.reserve(lignes.size());
  // The totals get the amounts just recomputed, in the same order as the lines, so the sub-totals
  // can be put back by index.
  for (const Ligne& l : lignes)
    v.lignes.push_back({l.montantBrut, l.code, l.sousTotal, l.achat, l.quantiteBrute});

  Calcul c = Totalise(v, r, Paiements);
  c.legendesTaux = legendes;
  // A sub-total line shows the sum from Totalise in place of any amount of its own. This must
  // precede the move, which empties lignes.
  for (size_t i = 0; i < lignes.size(); ++i)
    if (!lignes[i].sousTotal.isEmpty()) lignes[i].txtM = c.sousTotaux[i];
  c.lignes = std::move(lignes);
  return c;
}

}  // namespace recalcul
