// Statistic records, selection and grouping, export and report tables.
#include "document/statistiques.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <thread>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "document/modFiles_documents.h"
#include "document/montants.h"
#include "document/vur.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/regional.h"

namespace statistiques {

namespace rg = platform::regional;
namespace paths = platform::paths;

namespace {

// The record date: the stored text, its "." turned into "/" when it does not read as a date as
// it stands or when that makes it the usual form of a date (15.03.2024 gives 15/03/2024).
QString DateRecord(const QString& Stockee) {
  if (!Stockee.contains(u'.')) return Stockee;
  QString d = Stockee;
  d.replace(u'.', u'/');
  if (rg::isDate(d) || !rg::isDate(Stockee)) return d;
  return Stockee;
}

double Nombre(const QString& Texte) {
  const QString n = modFiles::NormaliseNombre(Texte);
  if (n.isEmpty()) return 0;
  return rg::toDouble(n).value_or(0);
}

}  // namespace

void RecordsDocument(const QByteArray& Octets, int CodeDecimales, std::vector<LigneStat>& Sortie) {
  platform::ini::IniDocument ini;
  ini.parse(Octets);
  // A key as a settings read gives it ("" when missing).
  auto lit = [&ini](const QString& section, const QString& cle) {
    const std::optional<QString> v = ini.value(section, cle);
    return v ? modFiles::DecodeIni(v->left(vur::LongueurMax)) : QString();
  };
  const QString facture = QStringLiteral("Facture");
  LigneStat base;
  base.Date = DateRecord(lit(facture, QStringLiteral("Date")));
  base.jour = rg::toDate(base.Date).value_or(QDate());
  base.Client = lit(QStringLiteral("Client"), QStringLiteral("Info0"));
  base.Vendeur = lit(facture, QStringLiteral("Vendeur"));
  const int decimales = montants::Decimales(CodeDecimales);
  for (int i = 0;; ++i) {
    const QString n = QString::number(i);
    if (lit(facture, QStringLiteral("Descr") + n).isEmpty()) break;
    LigneStat r = base;
    r.Art = lit(facture, QStringLiteral("Art") + n);
    r.Quant = rg::toDouble(rg::numberToText(montants::ExtraitNum(lit(facture, QStringLiteral("Quant") + n))))
                  .value_or(0);
    const QString prix = modFiles::NormaliseNombre(lit(facture, QStringLiteral("Unit") + n));
    if (!prix.isEmpty()) {
      const double m = r.Quant * rg::toDouble(prix).value_or(0);
      r.Montant = decimales < 0 ? m : rg::roundHalfAway(m, decimales);
    }
    Sortie.push_back(std::move(r));
  }
}

Magasin LitFichiers(const QStringList& Fichiers, int CodeDecimales) {
  const int n = static_cast<int>(Fichiers.size());
  std::vector<std::vector<LigneStat>> parFichier(static_cast<size_t>(n));
  std::vector<char> lu(static_cast<size_t>(n), 1);
  std::atomic<int> suivant{0};
  auto travail = [&] {
    // Article numbers repeat across documents: each worker keeps one copy of each text.
    QSet<QString> articles;
    for (int i = suivant++; i < n; i = suivant++) {
      QByteArray octets;
      if (!platform::readRegularFile(paths::resolve(Fichiers[i]), octets)) {
        lu[static_cast<size_t>(i)] = 0;
        continue;
      }
      std::vector<LigneStat>& sortie = parFichier[static_cast<size_t>(i)];
      RecordsDocument(octets, CodeDecimales, sortie);
      for (LigneStat& r : sortie) r.Art = *articles.insert(r.Art);
    }
  };
  const int nbFils = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  std::vector<std::thread> fils;
  for (int k = 1; k < std::min(nbFils, n); ++k) fils.emplace_back(travail);
  travail();
  for (std::thread& f : fils) f.join();

  Magasin M;
  size_t total = 0;
  for (const auto& v : parFichier) total += v.size();
  M.TabStat.reserve(total);
  for (int i = 0; i < n; ++i) {
    if (!lu[static_cast<size_t>(i)]) M.illisibles << Fichiers[i];
    for (LigneStat& r : parFichier[static_cast<size_t>(i)]) M.TabStat.push_back(std::move(r));
  }
  return M;
}

Magasin LoadStat(const QDate& Aujourdhui, int CodeDecimales) {
  QStringList fichiers;
  const int y0 = Aujourdhui.year() - 10;
  for (int y = y0; y <= y0 + 11; ++y) {
    const QString dossier = modFiles::DossierEtat(QString::number(y), 2, 3);
    if (dossier.isEmpty()) continue;
    const QString reel = paths::resolve(dossier);
    for (const QString& nom : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Files))
      fichiers << paths::join(reel, nom);
  }
  return LitFichiers(fichiers, CodeDecimales);
}

QString Extrait(int n, const QString& Record) { return Module1::ChampVue(n, Record).toString(); }

QStringList ListeSansDoublon(const QStringList& Liste) {
  QHash<QString, qsizetype> derniere;
  derniere.reserve(Liste.size());
  for (qsizetype i = 0; i < Liste.size(); ++i) derniere.insert(Liste[i], i);
  QStringList out;
  for (qsizetype i = 0; i < Liste.size(); ++i)
    if (derniere.value(Liste[i]) == i) out << Liste[i];
  return out;
}

int QuelTrimestre(int Mois) { return Mois >= 1 && Mois <= 12 ? (Mois - 1) / 3 + 1 : 0; }

Listes ListesStat(const Magasin& M) {
  QStringList c, v, a;
  c.reserve(M.NbStat());
  v.reserve(M.NbStat());
  a.reserve(M.NbStat());
  for (const LigneStat& r : M.TabStat) {
    c << r.Client;
    v << r.Vendeur;
    a << r.Art;
  }
  return {ListeSansDoublon(c), ListeSansDoublon(v), ListeSansDoublon(a)};
}

QString NomArticle(const QString& Numero, const QStringList& TabArticles, int NbArticles) {
  const int n = std::min(NbArticles, static_cast<int>(TabArticles.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (Module1::ChampVue(1, TabArticles[i]) == Numero) return Extrait(2, TabArticles[i]);
  return {};
}

QDate MinDate(const Magasin& M, const std::vector<int>& flexStat) {
  QDate d(2100, 1, 1);
  for (int i : flexStat) d = std::min(d, M.TabStat[static_cast<size_t>(i)].jour);
  return d;
}

QDate MaxDate(const Magasin& M, const std::vector<int>& flexStat) {
  QDate d(1900, 1, 1);
  for (int i : flexStat) d = std::max(d, M.TabStat[static_cast<size_t>(i)].jour);
  return d;
}

namespace {

struct Somme {
  double nb = 0, montant = 0;
};

LigneResultat Ligne(const QString& Label, const Somme& S) {
  return {Label, rg::numberToText(S.nb), rg::numberToText(S.montant)};
}

// The chronological groupings: one period for every month, quarter or year from the earliest to
// the latest admitted record, also the empty ones.
void GroupePeriodes(const Magasin& M, Resultat& R, int Groupe) {
  const QDate dMin = MinDate(M, R.flexStat), dMax = MaxDate(M, R.flexStat);
  if (dMin > dMax) return;
  const int parAn = Groupe == ParMois ? 12 : Groupe == ParTrimestre ? 4 : 1;
  auto rang = [&](const QDate& d) {
    const int p = Groupe == ParMois ? d.month() - 1 : Groupe == ParTrimestre ? QuelTrimestre(d.month()) - 1 : 0;
    return (d.year() - dMin.year()) * parAn + p;
  };
  const int premier = rang(dMin);
  std::vector<Somme> sommes(static_cast<size_t>(rang(dMax) - premier + 1));
  for (int i : R.flexStat) {
    const LigneStat& r = M.TabStat[static_cast<size_t>(i)];
    Somme& s = sommes[static_cast<size_t>(rang(r.jour) - premier)];
    s.nb += r.Quant;
    s.montant += r.Montant;
  }
  for (size_t k = 0; k < sommes.size(); ++k) {
    const int p = premier + static_cast<int>(k);
    const int annee = dMin.year() + p / parAn, dans = p % parAn + 1;
    QString label;
    if (Groupe == ParMois)
      label = QStringLiteral("%1/%2").arg(dans, 2, 10, QLatin1Char('0')).arg(annee);
    else if (Groupe == ParTrimestre)
      label = QStringLiteral("%1 Trim %2").arg(dans).arg(annee);
    else
      label = QString::number(annee);
    R.flexResult.push_back(Ligne(label, sommes[k]));
  }
}

// The groupings by client, salesperson or article: one row per key of the list, in list order,
// when its count or its amount is above 0.
void GroupeListe(const Magasin& M, Resultat& R, const QStringList& Cles, QString LigneStat::*Champ) {
  QHash<QString, int> rang;
  rang.reserve(Cles.size());
  for (int k = 0; k < Cles.size(); ++k) rang.insert(Cles[k], k);
  std::vector<Somme> sommes(static_cast<size_t>(Cles.size()));
  for (int i : R.flexStat) {
    const LigneStat& r = M.TabStat[static_cast<size_t>(i)];
    const auto it = rang.constFind(r.*Champ);
    if (it == rang.constEnd()) continue;
    sommes[static_cast<size_t>(*it)].nb += r.Quant;
    sommes[static_cast<size_t>(*it)].montant += r.Montant;
  }
  for (int k = 0; k < Cles.size(); ++k) {
    const Somme& s = sommes[static_cast<size_t>(k)];
    if (s.nb > 0 || s.montant > 0) R.flexResult.push_back(Ligne(Cles[k], s));
  }
}

}  // namespace

Resultat Selection(const Magasin& M, const Listes& L, const Filtres& F) {
  Resultat R;
  R.DebutPeriode = QDate(1900, 1, 1);
  R.FinPeriode = QDate(2100, 1, 1);
  for (int i = 0; i < M.NbStat(); ++i) {
    const LigneStat& r = M.TabStat[static_cast<size_t>(i)];
    if (!r.jour.isValid()) continue;
    if (r.jour < R.DebutPeriode) R.DebutPeriode = r.jour;
    if (r.jour > R.FinPeriode) R.FinPeriode = r.jour;
    if (r.jour < F.dMin || r.jour > F.dMax) continue;
    if (!F.client.isEmpty() && F.client != r.Client) continue;
    if (!F.vendeur.isEmpty() && F.vendeur != r.Vendeur) continue;
    if (!F.article.isEmpty() && F.article != r.Art) continue;
    R.flexStat.push_back(i);
  }
  switch (F.groupe) {
    case ParMois:
    case ParTrimestre:
    case ParAnnee:
      R.titre = QStringLiteral("Période");
      GroupePeriodes(M, R, F.groupe);
      break;
    case ParClient:
      R.titre = QStringLiteral("Clients");
      GroupeListe(M, R, L.clients, &LigneStat::Client);
      break;
    case ParVendeur:
      R.titre = QStringLiteral("Vendeurs");
      GroupeListe(M, R, L.vendeurs, &LigneStat::Vendeur);
      break;
    case ParArticle:
      R.titre = QStringLiteral("Articles");
      GroupeListe(M, R, L.articles, &LigneStat::Art);
      break;
    default:
      break;
  }
  return R;
}

QString TotalCol(const QStringList& Cellules, const QString& FormatMontant) {
  double total = 0;
  for (const QString& c : Cellules)
    if (const auto v = rg::toDouble(c)) total += *v;
  return rg::format(total, FormatMontant);
}

QString FormatMilliers() {
  const QString million = rg::format(1000000, QStringLiteral("#,##0"));
  const QChar sep = million.contains(u',') ? u',' : million.contains(u'\'') ? u'\'' : u' ';
  return QStringLiteral("#") + sep + QStringLiteral("##0");
}

QStringList LignesExport(const Grille& G) {
  QStringList out;
  for (size_t r = 0; r < G.lignes.size(); ++r) {
    if (r < G.hauteurs.size() && G.hauteurs[r] <= 0) continue;
    QString ligne;
    for (int c = 0; c < 3; ++c) {
      if (static_cast<size_t>(c) >= G.largeurs.size() || G.largeurs[static_cast<size_t>(c)] <= 0)
        continue;
      if (!ligne.isEmpty()) ligne += u';';
      ligne += G.lignes[r].value(c);
    }
    out << ligne;
  }
  return out;
}

Rapport RapportStat(const Grille& G, const QStringList& Totaux, const QDate& Debut,
                    const QDate& Fin, const QString& Client, const QString& Vendeur,
                    const QString& Article, const QString& Description) {
  Rapport R;
  const int colonnes = static_cast<int>(G.largeurs.size());
  int somme = 0;
  for (int c = 0; c < colonnes; ++c) {
    const int mm = static_cast<int>(rg::roundHalfEven(G.largeurs[static_cast<size_t>(c)] / 55.0));
    R.largeurs.push_back(mm);
    somme += mm;
    // Without a data row the test cannot be made, and the column stays right-aligned.
    const bool nombre = G.lignes.size() < 2 || rg::isNumeric(G.lignes[1].value(c));
    R.alignements.push_back(nombre ? 2 : 0);
  }
  R.paysage = somme > 178;
  for (size_t r = 0; r < G.lignes.size(); ++r) {
    if (r < G.hauteurs.size() && G.hauteurs[r] <= 0) continue;
    QStringList l;
    for (int c = 0; c < colonnes; ++c) l << G.lignes[r].value(c);
    R.lignes.push_back(l);
  }
  QStringList totaux;
  for (int c = 0; c < colonnes; ++c) totaux << (c < 3 ? Totaux.value(c) : QString());
  R.lignes.push_back(totaux);
  R.titre = QStringLiteral("Statistique de ventes pour la période : ") + rg::dateToText(Debut) +
            QStringLiteral(" à ") + rg::dateToText(Fin) + QStringLiteral("\r\n");
  if (!Client.isEmpty()) R.titre += QStringLiteral("Client : ") + Client + u' ';
  if (!Vendeur.isEmpty()) R.titre += QStringLiteral("Vendeur : ") + Vendeur + u' ';
  if (!Article.isEmpty())
    R.titre += QStringLiteral("Article : ") + Article + QStringLiteral("  -  ") + Description;
  return R;
}

}  // namespace statistiques
