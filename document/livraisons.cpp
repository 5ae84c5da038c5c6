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
  // The first row of each article number a line books, found in one pass over the table: only
  // the lines' numbers are keyed (a few hundred), the table's rows are read in place, and the
  // pass ends once every number has its row.
  struct HacheVue {
    size_t operator()(QStringView v) const noexcept { return qHash(v); }
  };
  std::unordered_map<QStringView, int, HacheVue> rangs;
  std::vector<long long> anciennes(Lignes.size()), nouvelles(Lignes.size());
  for (size_t i = 0; i < Lignes.size(); ++i) {
    anciennes[i] = Entier(Lignes[i].sortie);
    nouvelles[i] = i < Nouvelles.size() ? Entier(Nouvelles[i]) : anciennes[i];
    if (nouvelles[i] != anciennes[i] && !Lignes[i].numero.isEmpty())
      rangs.emplace(QStringView(Lignes[i].numero), 0);
  }
  const int nb = std::min<int>(Nb, static_cast<int>(Articles.size()) - 1);
  size_t restants = rangs.size();
  for (int k = 1; k <= nb && restants > 0; ++k) {
    const auto rang = rangs.find(pick::Champ(1, Articles[k]));
    if (rang == rangs.end() || rang->second != 0) continue;
    rang->second = k;
    --restants;
  }
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const long long ancienne = anciennes[i];
    const long long nouvelle = nouvelles[i];
    r.sorties[i] = QString::number(nouvelle);
    if (nouvelle == ancienne || Lignes[i].numero.isEmpty()) continue;
    const auto rang = rangs.find(QStringView(Lignes[i].numero));
    if (rang == rangs.end() || rang->second == 0) continue;
    QString& article = r.articles[rang->second];
    const auto stock = pick::NombreArticle(fiches::FicheArticle::Lit(article).Stock);
    const long long avant = stock ? rg::toWhole(*stock) : 0;
    article = fiches::AvecChamp(article, 7, QString::number(avant + ancienne - nouvelle));
    r.articlesChanges = true;
  }
  return r;
}

}  // namespace livraisons
