// Statistic records, selection and grouping, export and report tables.
#include "document/statistiques.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "document/fichiers_documents.h"
#include "document/montants.h"
#include "document/vur.h"
#include "platform/cp1252.h"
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

}  // namespace

namespace {

bool Blanc(QChar c) { return c == u' ' || c == u'\t'; }

QStringView SansBlancs(QStringView t) {
  qsizetype b = 0, e = t.size();
  while (b < e && Blanc(t[b])) ++b;
  while (e > b && Blanc(t[e - 1])) --e;
  return t.mid(b, e - b);
}

// The keys of a document file the statistics read, as the document reader gives them: names
// case-blind, the first section of a name and the first key of a name in it, values trimmed with
// one pair of quotes stripped and read whole, ";&;" back to line breaks, lines 0 to
// vur::LignesMax − 1. One pass over the file, only these keys kept.
struct ClesDocument {
  QString texte;  // the file's text, which the values of the lines are views of
  QString Date, Vendeur, Info0, Info6, ColRab;
  bool aDate = false, aVendeur = false, aInfo0 = false, aInfo6 = false, aColRab = false;
  // The credit note: [Avoir] av0 to av4 (VAT, total, date, amount excl. VAT, description).
  std::array<QString, 5> avoir;
  std::array<bool, 5> aAvoir{};
  // Per line i: Descr, Art, Quant, Unit, Rab (";&;" left as it stands), and which the file holds.
  struct Ligne {
    std::array<QStringView, 5> v;
    std::array<bool, 5> a{};
  };
  std::vector<Ligne> lignes;
  bool auDela = false;  // a description of a line at or past vur::LignesMax
};

// The line number of a key Prefixe & i (i in decimal without leading zeros, at most five digits),
// or -1.
int NumeroCle(QStringView Cle, QLatin1StringView Prefixe) {
  if (Cle.size() <= Prefixe.size() || !Cle.startsWith(Prefixe, Qt::CaseInsensitive)) return -1;
  const QStringView n = Cle.mid(Prefixe.size());
  if (n.size() > 5 || (n.size() > 1 && n[0] == u'0')) return -1;
  int v = 0;
  for (QChar c : n) {
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

// The value of a key line as stored: trimmed, one pair of quotes stripped.
QStringView Brute(QStringView Ligne, qsizetype Egal) {
  QStringView v = SansBlancs(Ligne.mid(Egal + 1));
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return v;
}

// The value as a settings read gives it: ";&;" back to line breaks.
QString Texte(QStringView v) {
  return v.contains(QLatin1StringView(";&;")) ? modFiles::DecodeIni(v.toString()) : v.toString();
}

ClesDocument LitCles(const QByteArray& Octets) {
  ClesDocument c;
  c.texte = platform::cp1252::decodeText(Octets);
  enum { Autre, Client, Facture, Avoir } section = Autre;
  bool vuClient = false, vuFacture = false, vuAvoir = false;
  static constexpr QLatin1StringView prefixes[5] = {
      QLatin1StringView("Descr"), QLatin1StringView("Art"), QLatin1StringView("Quant"),
      QLatin1StringView("Unit"), QLatin1StringView("Rab")};
  const QStringView t(c.texte);
  qsizetype debut = 0;
  while (debut < t.size()) {
    qsizetype fin = debut;
    while (fin < t.size() && t[fin] != u'\r' && t[fin] != u'\n') ++fin;
    const QStringView ligne = SansBlancs(t.mid(debut, fin - debut));
    debut = fin < t.size() && t[fin] == u'\r' && fin + 1 < t.size() && t[fin + 1] == u'\n' ? fin + 2 : fin + 1;
    if (ligne.startsWith(u'[')) {
      const qsizetype f = ligne.indexOf(u']');
      const QStringView nom = SansBlancs(f < 0 ? ligne.mid(1) : ligne.mid(1, f - 1));
      // Of two sections of the same name the first is the section.
      section = Autre;
      if (nom.compare(QLatin1StringView("Client"), Qt::CaseInsensitive) == 0 && !vuClient) {
        section = Client;
        vuClient = true;
      } else if (nom.compare(QLatin1StringView("Facture"), Qt::CaseInsensitive) == 0 && !vuFacture) {
        section = Facture;
        vuFacture = true;
      } else if (nom.compare(QLatin1StringView("Avoir"), Qt::CaseInsensitive) == 0 && !vuAvoir) {
        section = Avoir;
        vuAvoir = true;
      }
      continue;
    }
    if (section == Autre || ligne.startsWith(u';')) continue;
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal <= 0) continue;
    const QStringView cle = SansBlancs(ligne.left(egal));
    auto prend = [&](QString& v, bool& a) {
      if (a) return;
      v = Texte(Brute(ligne, egal));
      a = true;
    };
    if (section == Client) {
      if (cle.compare(QLatin1StringView("Info0"), Qt::CaseInsensitive) == 0) prend(c.Info0, c.aInfo0);
      else if (cle.compare(QLatin1StringView("Info6"), Qt::CaseInsensitive) == 0)
        prend(c.Info6, c.aInfo6);
      continue;
    }
    if (section == Avoir) {
      const int n = NumeroCle(cle, QLatin1StringView("av"));
      if (n >= 0 && n < 5) prend(c.avoir[static_cast<size_t>(n)], c.aAvoir[static_cast<size_t>(n)]);
      continue;
    }
    if (cle.compare(QLatin1StringView("Date"), Qt::CaseInsensitive) == 0) {
      prend(c.Date, c.aDate);
    } else if (cle.compare(QLatin1StringView("Vendeur"), Qt::CaseInsensitive) == 0) {
      prend(c.Vendeur, c.aVendeur);
    } else if (cle.compare(QLatin1StringView("ColRab"), Qt::CaseInsensitive) == 0) {
      prend(c.ColRab, c.aColRab);
    } else {
      for (int k = 0; k < 5; ++k) {
        const int n = NumeroCle(cle, prefixes[k]);
        if (n < 0) continue;
        if (n >= vur::LignesMax) {
          // Past the lines a document holds: not read, but noted when it has a description.
          if (k == 0 && !Brute(ligne, egal).isEmpty()) c.auDela = true;
          break;
        }
        if (static_cast<size_t>(n) >= c.lignes.size()) c.lignes.resize(static_cast<size_t>(n) + 1);
        ClesDocument::Ligne& l = c.lignes[static_cast<size_t>(n)];
        if (!l.a[static_cast<size_t>(k)]) {
          l.v[static_cast<size_t>(k)] = Brute(ligne, egal);
          l.a[static_cast<size_t>(k)] = true;
        }
        break;
      }
    }
  }
  return c;
}

}  // namespace

// A value of the file's text read as a text without copying it (";&;" kept: the numbers and the
// emptiness test read the same either way).
QString SansCopie(QStringView v) { return QString::fromRawData(v.data(), v.size()); }

namespace {

// A stored number as NormaliseNombre reads it; a plain number needs no more.
std::optional<double> Nombre(const QString& Stocke) {
  if (std::optional<double> v = rg::toDouble(Stocke)) return v;
  const QString n = modFiles::NormaliseNombre(Stocke);
  return n.isEmpty() ? std::nullopt : rg::toDouble(n);
}

// A line's discount in per cent as its stored text gives it ("10%"): the text without its last
// character; none when that is no number.
std::optional<double> Rabais(QStringView Stocke) {
  if (Stocke.isEmpty()) return std::nullopt;
  return Nombre(SansCopie(Stocke.chopped(1)));
}

// The amount excl. VAT of the document's credit note, when it has one (its total is a number):
// the amount excl. VAT as entered, else its total less its VAT.
std::optional<double> MontantAvoir(const std::array<QString, 5>& Avoir) {
  const std::optional<double> total = Nombre(Avoir[1]);
  if (!total) return std::nullopt;
  if (const std::optional<double> ht = Nombre(Avoir[3])) return ht;
  return *total - Nombre(Avoir[0]).value_or(0);
}

}  // namespace

bool RecordsDocument(const QByteArray& Octets, int CodeDecimales, std::vector<LigneStat>& Sortie) {
  QSet<QString> articles;
  return RecordsDocument(Octets, CodeDecimales, Sortie, articles);
}

bool RecordsDocument(const QByteArray& Octets, int CodeDecimales, std::vector<LigneStat>& Sortie,
                     QSet<QString>& Articles) {
  const ClesDocument c = LitCles(Octets);
  LigneStat base;
  base.Date = DateRecord(c.Date);
  base.jour = rg::toDate(base.Date).value_or(QDate());
  // The client by its name, the client key: the first line of the block is its title when it
  // has one. A file without a key names it by that first line.
  base.Client = c.Info6.isEmpty() ? c.Info0 : c.Info6;
  base.Vendeur = c.Vendeur;
  const int decimales = montants::Decimales(CodeDecimales);
  const auto Arrondi = [decimales](double m) {
    return decimales < 0 ? m : rg::roundHalfAway(m, decimales);
  };
  // A hidden discount column erased the discounts of the document on the screen.
  const bool sansRabais = c.ColRab.trimmed() == QLatin1String("1");
  Sortie.reserve(Sortie.size() + c.lignes.size() + 1);
  int pleines = 0;
  for (const ClesDocument::Ligne& l : c.lignes) {
    if (l.v[0].isEmpty()) break;  // no description: the document is done
    ++pleines;
    LigneStat r = base;
    // Article numbers repeat across documents: the store keeps one copy of each text.
    const QString art = SansCopie(l.v[1]);
    auto it = Articles.constFind(art);
    if (it == Articles.cend() || art.contains(QLatin1StringView(";&;")))
      it = Articles.insert(Texte(l.v[1]));
    r.Art = *it;
    r.Quant = montants::ExtraitNum(SansCopie(l.v[2]));
    // What the line was invoiced: quantity times unit price, less its discount, computed as the
    // document computes its line amounts.
    if (const std::optional<double> prix = Nombre(SansCopie(l.v[3]))) {
      double m = r.Quant * *prix;
      const std::optional<double> rabais = sansRabais ? std::nullopt : Rabais(l.v[4]);
      if (rabais) m = (100 - *rabais) * m / 100;
      r.Montant = Arrondi(m);
    }
    Sortie.push_back(std::move(r));
  }
  // A credit note given back on the invoice is sold the less, in the period of its own date: a
  // record without article and quantity, of minus its amount excl. VAT.
  if (const std::optional<double> ht = MontantAvoir(c.avoir)) {
    LigneStat r = base;
    const QString date = DateRecord(c.avoir[2]);
    if (const std::optional<QDate> jour = rg::toDate(date)) {
      r.Date = date;
      r.jour = *jour;
    }
    r.Art = QString();
    r.Avoir = true;
    r.Montant = -Arrondi(*ht);
    Sortie.push_back(std::move(r));
  }
  // Every line it can hold is counted and more follow: the document was cut at the limit.
  return c.auDela && pleines == vur::LignesMax;
}

namespace {

// Runs f(i) for i from 0 to n − 1 on the processor's threads, in any order; each thread calls
// its own f, made by Fabrique().
template <typename Fabrique>
void EnParallele(int n, Fabrique fabrique) {
  std::atomic<int> suivant{0};
  auto travail = [&] {
    auto f = fabrique();
    for (int i = suivant++; i < n; i = suivant++) f(i);
  };
  const int nbFils = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
  std::vector<std::thread> fils;
  for (int k = 1; k < std::min(nbFils, n); ++k) fils.emplace_back(travail);
  travail();
  for (std::thread& t : fils) t.join();
}

}  // namespace

Magasin LitFichiers(const QStringList& Fichiers, int CodeDecimales) {
  const int n = static_cast<int>(Fichiers.size());
  std::vector<std::vector<LigneStat>> parFichier(static_cast<size_t>(n));
  std::vector<char> lu(static_cast<size_t>(n), 1), coupe(static_cast<size_t>(n), 0);
  // Each thread keeps one copy of each article number.
  EnParallele(n, [&] { return [&, articles = QSet<QString>()](int i) mutable {
    QByteArray octets;
    // A regular file of at most vur::TailleMax bytes, as the document reader opens it.
    if (!platform::readRegularFile(Fichiers[i], octets, vur::TailleMax, nullptr) &&
        !platform::readRegularFile(paths::resolve(Fichiers[i]), octets, vur::TailleMax, nullptr)) {
      lu[static_cast<size_t>(i)] = 0;
      return;
    }
    coupe[static_cast<size_t>(i)] =
        RecordsDocument(octets, CodeDecimales, parFichier[static_cast<size_t>(i)], articles);
  }; });

  // The records of each file go to their place in the store, file after file.
  Magasin M;
  std::vector<size_t> place(static_cast<size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) {
    if (!lu[static_cast<size_t>(i)]) M.illisibles << Fichiers[i];
    if (coupe[static_cast<size_t>(i)]) M.coupes << Fichiers[i];
    place[static_cast<size_t>(i) + 1] = place[static_cast<size_t>(i)] + parFichier[static_cast<size_t>(i)].size();
  }
  M.TabStat.resize(place.back());
  constexpr int kParBloc = 256;
  EnParallele((n + kParBloc - 1) / kParBloc, [&] { return [&](int b) {
    for (int i = b * kParBloc; i < std::min(n, (b + 1) * kParBloc); ++i) {
      std::vector<LigneStat>& v = parFichier[static_cast<size_t>(i)];
      std::move(v.begin(), v.end(), M.TabStat.begin() + static_cast<std::ptrdiff_t>(place[static_cast<size_t>(i)]));
      std::vector<LigneStat>().swap(v);
    }
  }; });
  return M;
}

Annees AnneesLues(const QDate& Aujourdhui) {
  return {Aujourdhui.year() - 10, Aujourdhui.year() + 1};
}

Magasin LoadStat(const QDate& Aujourdhui, int CodeDecimales) {
  QStringList fichiers;
  const Annees annees = AnneesLues(Aujourdhui);
  for (int y = annees.premiere; y <= annees.derniere; ++y) {
    const QString dossier = modFiles::DossierEtat(QString::number(y), 2, 3);
    if (dossier.isEmpty()) continue;
    const QString reel = paths::resolve(dossier);
    for (const QString& nom : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Files))
      fichiers << paths::join(reel, nom);
  }
  Magasin M = LitFichiers(fichiers, CodeDecimales);
  M.annees = annees;
  return M;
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

namespace {

// The distinct values of a field of the store, each at the place of its last occurrence (as
// ListeSansDoublon gives them). The lines of a document share its texts, so a text met again at
// the same place in memory is known without comparing it. SansAvoirs: the credit notes' records
// add nothing (they have no article number).
QStringList SansDoublonChamp(const Magasin& M, QString LigneStat::*Champ, bool SansAvoirs = false) {
  QSet<const QChar*> places;
  QSet<QString> vus;
  QStringList inverse;
  const QChar* precedente = nullptr;
  for (auto it = M.TabStat.crbegin(); it != M.TabStat.crend(); ++it) {
    if (SansAvoirs && it->Avoir) continue;
    const QString& v = (*it).*Champ;
    const QChar* p = v.constData();
    if (p == precedente) continue;
    precedente = p;
    if (places.contains(p)) continue;
    places.insert(p);
    if (vus.contains(v)) continue;
    vus.insert(v);
    inverse << v;
  }
  std::reverse(inverse.begin(), inverse.end());
  return inverse;
}

}  // namespace

Listes ListesStat(const Magasin& M) {
  return {SansDoublonChamp(M, &LigneStat::Client), SansDoublonChamp(M, &LigneStat::Vendeur),
          SansDoublonChamp(M, &LigneStat::Art, true)};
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
// when its count or its amount is not 0. ParArticle: the lines without article number make the
// row of the free lines, and the credit notes a row of their own after the articles.
void GroupeListe(const Magasin& M, Resultat& R, const QStringList& Cles, QString LigneStat::*Champ,
                 bool ParArticle = false) {
  QHash<QString, int> rang;
  rang.reserve(Cles.size());
  for (int k = 0; k < Cles.size(); ++k) rang.insert(Cles[k], k);
  std::vector<Somme> sommes(static_cast<size_t>(Cles.size()));
  Somme avoirs;
  // The lines of a document share their texts: the key of the line before is known again.
  const QChar* precedente = nullptr;
  int k = -1;
  for (int i : R.flexStat) {
    const LigneStat& r = M.TabStat[static_cast<size_t>(i)];
    if (ParArticle && r.Avoir) {
      avoirs.nb += r.Quant;
      avoirs.montant += r.Montant;
      continue;
    }
    const QString& cle = r.*Champ;
    if (cle.constData() != precedente || cle.isEmpty()) {
      precedente = cle.constData();
      const auto it = rang.constFind(cle);
      k = it == rang.constEnd() ? -1 : *it;
    }
    if (k < 0) continue;
    sommes[static_cast<size_t>(k)].nb += r.Quant;
    sommes[static_cast<size_t>(k)].montant += r.Montant;
  }
  // A sum is 0 when what is left of it is below what any decimals show (a credit note taking
  // off exactly what was sold leaves only the doubles' rounding).
  const auto nul = [](double x) { return std::abs(x) < 1e-9; };
  const auto ajoute = [&](const QString& Label, const Somme& s) {
    if (!nul(s.nb) || !nul(s.montant)) R.flexResult.push_back(Ligne(Label, s));
  };
  for (int k = 0; k < Cles.size(); ++k) {
    const bool libres = ParArticle && Cles[k].isEmpty();
    ajoute(libres ? QString::fromUtf16(kLignesLibres) : Cles[k], sommes[static_cast<size_t>(k)]);
  }
  if (ParArticle) ajoute(QString::fromUtf16(kAvoirs), avoirs);
}

}  // namespace

Resultat Selection(const Magasin& M, const Listes& L, const Filtres& F) {
  Resultat R;
  R.DebutPeriode = M.annees.nommees() ? QDate(M.annees.premiere, 1, 1) : QDate(1900, 1, 1);
  R.FinPeriode = M.annees.nommees() ? QDate(M.annees.derniere, 12, 31) : QDate(2100, 1, 1);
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
      GroupeListe(M, R, L.articles, &LigneStat::Art, true);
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

QString TotalArticles(const QStringList& Cellules) {
  double total = 0;
  for (const QString& c : Cellules)
    if (const auto v = rg::toDouble(c)) total += *v;
  // The decimals the total has when written plainly (15 significant digits, so that a sum of
  // tenths gives no trailing noise).
  const QString simple = rg::numberToText(total);
  const qsizetype virgule = simple.indexOf(rg::current().decimal);
  const qsizetype decimales = virgule < 0 || simple.contains(u'E') ? 0 : simple.size() - virgule - 1;
  return rg::format(total, QStringLiteral("#,##0") +
                               (decimales > 0 ? QStringLiteral(".") + QString(decimales, u'0') : QString()));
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
      const QString cellule = G.lignes[r].value(c);
      // A count or an amount is written as a plain number (no thousands separator, only the
      // decimals it needs), as a spreadsheet reads a number, however the grid shows it.
      const std::optional<double> nombre = r > 0 && c > 0 ? rg::toDouble(cellule) : std::nullopt;
      ligne += nombre ? rg::numberToText(*nombre) : cellule;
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
