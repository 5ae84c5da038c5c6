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
  sortie_.reserve(lignes_.size());
  for (const Ligne& l : lignes_) sortie_.push_back(l.sortie);
}

double Saisie::Livre(int i, int Sauf) const {
  double total = 0;
  const int n = NbLivraisons();
  for (int d = 1; d <= n; ++d)
    if (d != Sauf) total += Nombre(table_(d, i + 2));
  return total;
}

QString Saisie::DejaLivres(int i) const { return rg::numberToText(Livre(i, 0)); }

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
    // What the other deliveries hold, those typed in this opening of the window included: a
    // delivery completed after another is never given the whole order again.
    const double deja = Livre(i, affichee_);
    const double reste = std::max(0.0, commande - deja);
    ChangeQuantite(i, rg::numberToText(reste));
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
    QString& article = r.articles[rang->second];
    const auto stock = pick::NombreArticle(fiches::FicheArticle::Lit(article).Stock);
    const long long avant = stock ? rg::toWhole(*stock) : 0;
    article = fiches::AvecChamp(article, 7, QString::number(avant + ancienne - nouvelle));
    r.articlesChanges = true;
  }
  return r;
}

}  // namespace livraisons
