// The deliveries' working copy and the booking of stock-outs.
#include "document/livraisons.h"

#include <unordered_map>

#include "document/fiches.h"
#include "document/pick_search.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace livraisons {

double Nombre(const QString& Texte) { return rg::toDouble(Texte).value_or(0); }

long long Entier(const QString& Texte) { return rg::toWhole(Nombre(Texte)); }

QString Commande(const QString& Quantite) {
  const qsizetype blanc = Quantite.indexOf(u' ', 1);
  return blanc < 0 ? Quantite : Quantite.left(blanc);
}

int IndexArticle(const QStringList& Articles, int Nb, const QString& Numero) {
  if (Numero.isEmpty()) return 0;
  const int nb = std::min<int>(Nb, static_cast<int>(Articles.size()) - 1);
  for (int k = 1; k <= nb; ++k)
    if (pick::Champ(1, Articles[k]) == Numero) return k;
  return 0;
}

Saisie::Saisie(const TableLivraisons& Table, std::vector<Ligne> Lignes, const QString& Aujourdhui)
    : table_(Table), lignes_(std::move(Lignes)) {
  if (table_(1, 1).isEmpty()) table_.set(1, 1, Aujourdhui);
  affichee_ = NbLivraisons();
  const size_t n = lignes_.size();
  deja_.resize(n);
  sortie_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    double total = 0;
    for (int d = 1; d <= affichee_; ++d) total += Nombre(table_(d, static_cast<int>(i) + 2));
    deja_[i] = rg::numberToText(total);
    sortie_[i] = lignes_[i].sortie;
  }
}

int Saisie::NbLivraisons() const {
  int n = 0;
  while (n < NbMax && !table_(n + 1, 1).isEmpty()) ++n;
  return n;
}

void Saisie::Affiche(int n) {
  if (n >= 1 && n <= NbLivraisons()) affichee_ = n;
}

bool Saisie::Nouvelle(const QString& Aujourdhui) {
  const int n = NbLivraisons();
  if (n >= NbMax) return false;
  // A delivery added earlier in the window and left without quantities keeps none: the new one
  // starts empty whatever an older table held beyond the last date.
  for (int c = 2; c < NbLignes() + 2; ++c) table_.set(n + 1, c, QString());
  table_.set(n + 1, 1, Aujourdhui);
  affichee_ = n + 1;
  return true;
}

void Saisie::Completer() {
  for (int i = 0; i < NbLignes(); ++i) {
    const QString q = Quantite(i);
    if (!q.isEmpty() && rg::toDouble(q).value_or(0) != 0) continue;
    const double commande = Nombre(Commande(lignes_[static_cast<size_t>(i)].quantite));
    const double deja = Nombre(deja_[static_cast<size_t>(i)]);
    const double reste = std::max(0.0, commande - deja);
    ChangeQuantite(i, rg::numberToText(reste));
    deja_[static_cast<size_t>(i)] = rg::numberToText(deja + reste);
    sortie_[static_cast<size_t>(i)] = rg::numberToText(deja + reste);
  }
}

Reservation ReserveStock(const QStringList& Articles, int Nb, const std::vector<Ligne>& Lignes,
                         const std::vector<QString>& Nouvelles) {
  Reservation r;
  r.articles = Articles;
  r.sorties.resize(Lignes.size());
  // The first row of each article number, found once for every line.
  std::unordered_map<QString, int> rangs;
  const int nb = std::min<int>(Nb, static_cast<int>(Articles.size()) - 1);
  rangs.reserve(static_cast<size_t>(std::max(nb, 0)));
  for (int k = nb; k >= 1; --k) rangs[pick::Champ(1, Articles[k]).toString()] = k;
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const long long ancienne = Entier(Lignes[i].sortie);
    const long long nouvelle = i < Nouvelles.size() ? Entier(Nouvelles[i]) : ancienne;
    r.sorties[i] = QString::number(nouvelle);
    if (nouvelle == ancienne || Lignes[i].numero.isEmpty()) continue;
    const auto rang = rangs.find(Lignes[i].numero);
    if (rang == rangs.end()) continue;
    fiches::FicheArticle a = fiches::FicheArticle::Lit(r.articles[rang->second]);
    const auto stock = pick::NombreArticle(a.Stock);
    const long long avant = stock ? rg::toWhole(*stock) : 0;
    a.Stock = QString::number(avant + ancienne - nouvelle);
    r.articles[rang->second] = a.Ligne();
    r.articlesChanges = true;
  }
  return r;
}

}  // namespace livraisons
