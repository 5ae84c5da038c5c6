/*
 * Turns the field tags of a custom document into text: the printed value, the caption on screen,
 * or the cell of a document line. Each of these splits the tag with LitBalise, then picks by name
 * or number from the page passed in. Amounts including VAT are worked out from the line's VAT
 * code, the page's rates and the line's texts. ChekMenus goes the other way and reads a layout's
 * tags to find which insert entries to disable. Results are built afresh at each call; the short
 * InfoArticle reads the article table shared through Module1.
 */
#include "document/champs_doc.h"

#include <algorithm>
#include <optional>

#include "core/Module1.h"
#include "core/Module1_etat.h"
#include "document/montants.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace champs {

namespace {

using document::Cadre;
using document::MiseEnPage;

QString Chiffre(int n) { return QString::number(n); }

// The whole number a text reads as, or none.
std::optional<int> Entier(const QString& Texte) {
  const auto v = rg::toDouble(Texte);
  if (!v) return std::nullopt;
  return static_cast<int>(rg::toWhole(*v));
}

// Element n of a list, or null when n lies outside it.
template <class Liste>
auto Rang(const Liste& l, int n) -> decltype(&l[0]) {
  if (n < 0 || static_cast<size_t>(n) >= l.size()) return nullptr;
  return &l[static_cast<size_t>(n)];
}

// The text of element n of a list of boxes, or empty outside the list.
template <class Liste>
QString TexteRang(const Liste& l, int n) {
  const auto* c = Rang(l, n);
  return c ? c->texte : QString();
}

bool Dans(int n, int Premier, int Dernier) { return n >= Premier && n <= Dernier; }

// The grouped amount format of the page's decimals code.
QString FormatMontant(const MiseEnPage& Page) {
  return montants::FormatDuCode(Page.codeDecimales, false);
}

// The sum of the payments: every row of the payment list but the last (the balance), those whose
// raw amount reads as a number.
QString SommeAcomptes(const MiseEnPage& Page) {
  double s = 0;
  const auto& m = Page.montantsPaiements;
  // The bound is written k + 1 < size because size() is unsigned: size() - 1 would wrap round on
  // an empty list. With three rows, rows 0 and 1 are added and row 2 is left out.
  for (size_t k = 0; k + 1 < m.size(); ++k)
    if (const auto v = rg::toDouble(m[k])) s += *v;
  return montants::FormateMonnaie(rg::format(s, FormatMontant(Page)), Page.symbole,
                                  Page.placeSymbole, Page.codeDecimales);
}

QString DateDuJour(const MiseEnPage& Page) {
  const QString motif = Page.dateCourte ? QStringLiteral("Short Date") : QStringLiteral("dd mmmm yyyy");
  return Page.lblDate.texte + QLatin1Char(' ') + rg::formatDate(rg::today(), motif);
}

// The title a text zone prints for a column tag: the main window's title for 0 to 6, fixed texts
// for the article columns 7 to 11; none for any other number.
std::optional<QString> TitreColonne(const BaliseLue& b, const MiseEnPage& Page) {
  // No value means the tag is no column at all, and RemplaceBalise then gives the tag back; an
  // empty text means a column whose number has no title, which prints nothing. Art9 takes
  // EntreesArticle[2], Art12 is empty.
  if (b.nom == QLatin1String("Col")) return TexteRang(Page.txtCol, b.numero);
  if (b.nom != QLatin1String("Art")) return std::nullopt;
  if (b.numero == 7) return QStringLiteral("Prix d'achat");
  if (Dans(b.numero, 8, 11)) return EntreesArticle[static_cast<size_t>(b.numero - 7)];
  return QString();
}

}  // namespace

BaliseLue LitBalise(const QString& Balise) {
  BaliseLue b;
  const QString reste = Balise.size() >= 2 ? Balise.mid(1, Balise.size() - 2) : QString();
  // Two characters are tried before one, or Col12 would be read as the name Col1 with number 2.
  // For Col5 the pair l5 is no number, so the single 5 is taken and the name is Col.
  for (int n : {2, 1}) {
    if (reste.size() < n) continue;
    if (const auto v = Entier(reste.right(n))) {
      b.numero = *v;
      b.nom = reste.left(reste.size() - n);
      return b;
    }
  }
  b.nom = reste;
  return b;
}

QString RemplaceBalise(const QString& Balise, const MiseEnPage& Page) {
  const BaliseLue b = LitBalise(Balise);
  const QString& nom = b.nom;
  const int n = b.numero;
  if (nom == QStringLiteral("Société")) return TexteRang(Page.lblSociete, n);
  if (nom == QLatin1String("Info")) return TexteRang(Page.lblInfo, n);
  if (nom == QLatin1String("Client")) return TexteRang(Page.lblClient, n);
  if (nom == QLatin1String("nFacture")) return Page.ucNFact1.texte;
  if (nom == QLatin1String("Date"))
    return Page.lblDate.texte + QLatin1Char(' ') + rg::dateToText(Page.dateDocument);
  if (nom == QLatin1String("Echeance"))
    return Page.Label9.texte + QLatin1Char(' ') + rg::dateToText(Page.dateEcheance);
  if (nom == QLatin1String("DateJour")) return DateDuJour(Page);
  // Reference fields are numbered from 1 in the tags and from 0 in the lists, unlike Société, Info
  // and Client, whose number is the index. A Ref tag without a number reads as 0, falls on -1 and
  // prints empty.
  if (nom == QLatin1String("Ref")) return TexteRang(Page.lblRefTitre, n - 1);
  if (nom == QLatin1String("txtRef")) return TexteRang(Page.txtRef, n - 1);
  if (nom == QLatin1String("Remarque")) return Page.lblRemarque.texte;
  if (nom == QLatin1String("Slogan")) return Page.lblSlogan.texte;
  if (nom == QLatin1String("NoteBas")) return Page.lblNoteBas.texte;
  if (nom == QLatin1String("Brut")) return Page.txtBrut.texte;
  if (nom == QLatin1String("TVA")) return Page.txtTotTVA.texte;
  // Row r of the VAT detail: lblTVA(4r + 1) base, (4r + 2) rate, (4r + 3) VAT.
  for (auto [champ, colonne] : {std::pair{"BaseTVA", 1}, std::pair{"TauxTVA", 2},
                                std::pair{"TotTVA", 3}})
    if (nom == QLatin1String(champ))
      return Dans(n, 1, 3) ? Page.lblTVA[static_cast<size_t>(4 * n + colonne)].texte : QString();
  if (nom == QLatin1String("AutreT")) return Page.txtAutre.texte;
  if (nom == QLatin1String("Net")) return Page.txtNet.texte;
  if (nom == QLatin1String("ChL")) return Page.lblChL.texte;
  if (nom == QLatin1String("Acompte")) return SommeAcomptes(Page);
  if (nom == QLatin1String("Paye"))
    return Page.lblPaiement.empty() ? QString() : Page.lblPaiement.back().texte;
  if (nom == QLatin1String("DateAcompte"))
    return Dans(n, 1, 4) ? TexteRang(Page.lblTPaiement, n - 1) : QString();
  if (nom == QLatin1String("MontantAcompte"))
    return Dans(n, 1, 4) ? TexteRang(Page.lblPaiement, n - 1) : QString();
  if (const auto titre = TitreColonne(b, Page)) return *titre;
  return Balise;
}

QString LibelleBalise(const QString& Balise, const MiseEnPage& Page) {
  const BaliseLue b = LitBalise(Balise);
  const QString& nom = b.nom;
  const int n = b.numero;
  // A caption read from a list, or the tag itself when the number lies outside it.
  const auto ouBalise = [&](const QString* c) { return c ? *c : Balise; };
  const auto texteDe = [](const Cadre* c) { return c ? &c->texte : nullptr; };
  const auto numerote = [&](const char* debut, int Premier, int Dernier) {
    return Dans(n, Premier, Dernier) ? QString::fromUtf8(debut) + Chiffre(n) + QLatin1Char('>') : Balise;
  };
  if (nom == QStringLiteral("Société")) return ouBalise(texteDe(Rang(Page.lblSociete, n)));
  if (nom == QLatin1String("Info")) return ouBalise(texteDe(Rang(Page.lblInfo, n)));
  if (nom == QLatin1String("Client")) {
    const QString* e = Rang(EntreesClient, n);
    return e ? QLatin1Char('<') + *e + QStringLiteral(".client>") : Balise;
  }
  if (nom == QLatin1String("Ref")) return ouBalise(texteDe(Rang(Page.lblRefTitre, n - 1)));
  if (nom == QLatin1String("txtRef")) return numerote("<Référence ", 1, 4);
  if (nom == QLatin1String("BaseTVA")) return numerote("<Base TVA", 1, 3);
  if (nom == QLatin1String("TauxTVA")) return numerote("<Taux", 1, 3);
  if (nom == QLatin1String("TotTVA")) return numerote("<TVA", 1, 3);
  if (nom == QLatin1String("Col")) return ouBalise(texteDe(Rang(Page.txtCol, n)));
  if (nom == QLatin1String("Art"))
    return Dans(n, 7, 11) ? EntreesArticle[static_cast<size_t>(n - 7)] : Balise;
  static const std::pair<const char*, const char*> fixes[] = {
      {"nFacture", "<Type et n°>"}, {"Date", "<Date>"},        {"Echeance", "<Echeance>"},
      {"Remarque", "<Remarque>"},   {"Slogan", "<Slogan>"},    {"Brut", "<Total HT>"},
      {"TVA", "<Total TVA>"},       {"AutreT", "<Autre Taxe>"}, {"Net", "<Total TTC>"},
      {"ChL", "<Total en lettres>"}, {"Acompte", "<Acomptes>"}, {"Paye", "<Payé>"}};
  for (const auto& [champ, libelle] : fixes)
    if (nom == QString::fromUtf8(champ)) return QString::fromUtf8(libelle);
  return Balise;
}

QString TexteColonne(int I, const QString& Balise, const MiseEnPage& Page) {
  const auto* l = Rang(Page.lignes, I);
  // The parsed number cannot tell a missing number from a written 0, so the length does: Col gives
  // a name of 3 characters, which with 2 brackets fills the whole tag of 5; Col0 makes 6 and
  // passes as column 0.
  const BaliseLue b = LitBalise(Balise);
  // A tag without a number at its end names no column.
  if (!l || b.nom.size() + 2 >= Balise.size()) return {};
  // Only the number chooses the cell. The name is not looked at, so a Col tag and an Art tag with
  // the same number give the same text.
  switch (b.numero) {
    case 0: return l->txtN.texte;
    case 1: return l->txtD.texte;
    case 2: return l->txtU.texte;
    case 3: return l->txtR.texte;
    case 4: return l->txtQ.texte;
    case 5: return l->txtM.texte;
    case 6: return l->cmbTVA.texte;
    case 7: return InfoArticle(l->txtN.texte, 1);
    case 8: return InfoArticle(l->txtN.texte, 2);
    case 9: return l->codeTVA < 0 ? QString() : Chiffre(l->codeTVA);
    case 10: return PrixTTC(I, false, false, Page);
    case 11: return PrixTTC(I, true, false, Page);
    default: return {};
  }
}

QString InfoArticle(const QString& Numero, int Champ) {
  return InfoArticle(Numero, Champ, Module1::TabArticles, Module1::NbArticles);
}

QString InfoArticle(const QString& Numero, int Champ, const QStringList& Tab, int Nb) {
  // Records start at 1, so the last usable index is size() - 1 even when Nb claims more: Nb 5 with
  // a list of 4 gives 3. With an empty list the loop does not run.
  const int dernier = std::min(Nb, static_cast<int>(Tab.size()) - 1);
  for (int i = 1; i <= dernier; ++i) {
    // An empty record ends the search: records after a gap are not found. With duplicate numbers
    // the first record wins, since its match returns at once.
    if (Tab[i].isEmpty()) return {};
    if (Module1::ChampArt(1, Tab[i]) != Numero) continue;
    if (Champ == 1) return Module1::ChampArt(6, Tab[i]);
    if (Champ == 2) return Module1::ChampArt(7, Tab[i]);
    return {};
  }
  return {};
}

QString PrixTTC(int I, bool bMontant, bool bBrut, const MiseEnPage& Page) {
  const auto* l = Rang(Page.lignes, I);
  double taux = 0, base = 0;
  if (l) {
    // Codes 1 to 3 index the page's rates; any other code leaves the rate at 0, and the price
    // including VAT then equals the base.
    if (Dans(l->codeTVA, 1, 3))
      taux = rg::toDouble(Page.taux[static_cast<size_t>(l->codeTVA)]).value_or(0);
    const QString texte = bMontant ? l->montantBrut
                          : rg::isNumeric(l->txtU.texte) ? l->txtU.texte
                                                         : l->prixBrut;
    base = rg::toDouble(texte).value_or(0);
  }
  // With a base of 200 and a rate of 20 this is 200 + 200 * 20 / 100 = 240. A line outside the
  // page leaves both at 0 and gives zero, not an empty text.
  const QString valeur = rg::numberToText(base + base * taux / 100);
  return bBrut ? valeur : montants::FormatDecimal(valeur, false, false, Page.codeDecimales);
}

QString SousTotalTTC(int I, const MiseEnPage& Page) {
  double s = 0;
  if (const auto* l = Rang(Page.lignes, I)) {
    // A count beyond the lines above (a damaged document) stops at the first line.
    const int n = std::clamp(Entier(l->sousTotal).value_or(0), 0, I);
    for (int j = I - n; j < I; ++j) s += rg::toDouble(PrixTTC(j, true, true, Page)).value_or(0);
  }
  return rg::format(s, FormatMontant(Page));
}

EtatMenus ChekMenus(const modele_doc::Disposition& Doc, const EtatMenus& Avant) {
  EtatMenus e;  // everything enabled, nothing checked
  // These three entries match no tag below, so their state can come only from Avant; without this
  // copy they would be enabled again at every call.
  for (Entree garde : {mnuDateJ, mnuNoteBas, mnuDetailAcomptes}) e[garde] = Avant[garde];
  e[mnuLogo] = !Doc.logo.has_value();

  // The number between a prefix and the closing ">", or none.
  const auto numeroApres = [](const QString& Tag, qsizetype Longueur) {
    QString milieu = Tag.mid(Longueur);
    if (milieu.endsWith(QLatin1Char('>'))) milieu.chop(1);
    return Entier(milieu);
  };
  const auto desactive = [](auto& Liste, std::optional<int> k) {
    if (k && Dans(*k, 0, static_cast<int>(Liste.size()) - 1)) Liste[static_cast<size_t>(*k)] = false;
  };
  static const std::pair<const char*, Entree> uniques[] = {
      {"<nFacture>", mnuNFact},  {"<Date>", mnuDateF},         {"<Echeance>", mnuEcheance},
      {"<Remarque>", mnuRemarque}, {"<Slogan>", mnuSlogan},    {"<Brut>", mnuBrut},
      {"<Net>", mnuNet},         {"<ChL>", mnuChl},            {"<TVA>", mnuTotTVA},
      {"<Acompte>", mnuAcompte}, {"<Paye>", mnuSolde},         {"<AutreT>", mnuTotAutreT},
      {"<BaseTVA1>", mnuBaseTVA1}, {"<BaseTVA2>", mnuBaseTVA2}, {"<BaseTVA3>", mnuBaseTVA3},
      {"<TauxTVA1>", mnuTxTVA1}, {"<TauxTVA2>", mnuTxTVA2},    {"<TauxTVA3>", mnuTxTVA3},
      {"<TotTVA1>", mnuTotTVA1}, {"<TotTVA2>", mnuTotTVA2},    {"<TotTVA3>", mnuTotTVA3}};
  for (const auto& z : Doc.zones) {
    const QString& t = z.Tag;
    const auto prefixe = [&](const char* p) { return t.startsWith(QString::fromUtf8(p)); };
    if (prefixe("<Société")) desactive(e.mnuSoc, numeroApres(t, 8));
    else if (prefixe("<Info")) desactive(e.mnuInfo, numeroApres(t, 5));
    else if (prefixe("<Client")) desactive(e.mnuClient, numeroApres(t, 7));
    else if (prefixe("<Ref")) {
      // Reference tags count from 1 and the entries from 0: Ref2 disables entry 1, and Ref0
      // becomes -1, which desactive ignores. txtRef tags do not start with this prefix and disable
      // nothing.
      auto k = numeroApres(t, 4);
      if (k) --*k;
      desactive(e.mnuRef, k);
    }
    for (const auto& [tag, entree] : uniques)
      if (t == QString::fromUtf8(tag)) e[entree] = false;
  }
  // Col and Art tags share one numbering and one prefix length, so a single array serves both:
  // Art7 disables mnuCol[7].
  for (const auto& c : Doc.entetes)
    if (c.Tag.startsWith(QLatin1String("<Col")) || c.Tag.startsWith(QLatin1String("<Art")))
      desactive(e.mnuCol, numeroApres(c.Tag, 4));
  return e;
}

}  // namespace champs
