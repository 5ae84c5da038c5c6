// Paths compared with the data folder on the disk (see platform/chemin_donnees.h).
#include "platform/chemin_donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <QHash>
#include <QSet>

#include <functional>
#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include "platform/chemin_donnees_resout.h"
#include "platform/lien.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace platform::chemin_donnees {

namespace {

QByteArray Parent(const QByteArray& p) {
  const qsizetype i = p.lastIndexOf('/');
  return i <= 0 ? QByteArray("/") : p.left(i);
}

}  // namespace

std::optional<QByteArray> Resout(const QByteArray& p, const std::function<QByteArray(const QByteArray&)>& SurDisque) {
  std::vector<QByteArray> pile;  // the names still to walk, the next one last
  const QList<QByteArray> noms = p.split('/');
  for (auto it = noms.rbegin(); it != noms.rend(); ++it) pile.push_back(*it);
  QByteArray ici("/");
  int liens = 0;
  while (!pile.empty()) {
    const QByteArray nom = std::move(pile.back());
    pile.pop_back();
    if (nom.isEmpty() || nom == ".") continue;
    if (nom == "..") {
      ici = Parent(ici);
      continue;
    }
    const QByteArray suivant = ici.endsWith('/') ? ici + nom : ici + '/' + nom;
    struct stat st {};
    const QByteArray lu = SurDisque ? SurDisque(suivant) : suivant;
    if (::lstat(lu.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
      if (++liens > kLiensMax) return std::nullopt;
      const std::optional<QByteArray> cible = LitLien(AT_FDCWD, lu.constData());
      if (!cible || cible->isEmpty()) return std::nullopt;
      if (cible->startsWith('/')) ici = "/";
      const QList<QByteArray> parties = cible->split('/');
      for (auto it = parties.rbegin(); it != parties.rend(); ++it) pile.push_back(*it);
      continue;
    }
    ici = suivant;
  }
  return ici;
}

namespace {

// The text of a place on disk, each name decoded as the folder listings decode it.
QString Texte(const QByteArray& octets) {
  QStringList noms;
  for (const QByteArray& n : octets.split('/')) noms << paths::decodeName(n);
  const QString t = noms.join(u'/');
  return t.isEmpty() ? QStringLiteral("/") : t;
}

// The absolute form of Path, nothing taken away from its text.
QString Absolu(const QString& Path) {
  const QString natif = paths::toNative(Path);
  return natif.startsWith(u'/') ? natif : QDir::currentPath() + u'/' + natif;
}

std::optional<QString> Place(const QString& Path) {
  if (Path.isEmpty()) return QString();
  const std::optional<QByteArray> p = Resout(paths::onDisk(Absolu(Path)));
  if (!p) return std::nullopt;
  return Texte(*p);
}

}  // namespace

QString Canonique(const QString& Path) {
  if (const std::optional<QString> p = Place(Path)) return *p;
  return QDir::cleanPath(Absolu(Path));
}

QString DansDossier(const QString& Path, const QString& Dossier) {
  if (Path.isEmpty() || Dossier.isEmpty()) return {};
  const std::optional<QString> a = Place(Path), b = Place(Dossier);
  if (!a || !b || a->isEmpty() || b->isEmpty()) return {};
  // The data folder as the caller names it, unless its own text climbs with "..".
  const QString natif = paths::toNative(Dossier);
  const QString dossier = natif.split(u'/').contains(QStringLiteral("..")) ? *b : natif;
  if (*a == *b) return dossier;
  const QString prefixe = b->endsWith(u'/') ? *b : *b + u'/';
  if (!a->startsWith(prefixe)) return {};
  return paths::join(dossier, a->mid(prefixe.size()));
}

bool EstDans(const QString& Path, const QString& Dossier) { return !DansDossier(Path, Dossier).isEmpty(); }

bool Confine(const QString& Stocke) {
  const QString s = Stocke.trimmed();
  if (s.isEmpty()) return false;
  if (s.contains(u'\\')) return true;
  if (s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter()) return true;
  return !s.startsWith(u'/') || s.startsWith(QLatin1String("//"));
}

std::optional<QByteArray> PlaceApresEchange(const QByteArray& Octets, const QByteArray& Dossier,
                                            const QByteArray& Neuf) {
  const QByteArray prefixe = Dossier.endsWith('/') ? Dossier : Dossier + '/';
  return Resout(Octets, [&](const QByteArray& p) {
    if (p == Dossier) return Neuf;
    return p.startsWith(prefixe) ? Neuf + '/' + p.mid(prefixe.size()) : p;
  });
}

namespace {

// The judgements kept, by the text of the path judged. Reads run on any thread.
std::mutex g_verrou;
QHash<QString, Jugement> g_jugements;
QSet<QString> g_derniers;  // the keys of the last names judged: most reads are of no such name

// Raised whenever JugementDe may answer otherwise for some path: a judgement kept or forgotten, the
// data folder in use changed (Epoque).
std::atomic<quint64> g_epoque{1};

void Oublie() {
  const std::lock_guard<std::mutex> garde(g_verrou);
  g_jugements.clear();
  g_derniers.clear();
  ++g_epoque;
}

// Keeps J for the key Cle (under the lock); a judgement that changes raises the epoch.
void Garde(const QString& Cle, const Jugement& J) {
  const auto it = g_jugements.constFind(Cle);
  if (it != g_jugements.cend() && it->dossier == J.dossier && it->relatif == J.relatif) return;
  g_jugements.insert(Cle, J);
  g_derniers.insert(Cle.mid(Cle.lastIndexOf(u'/') + 1));
  ++g_epoque;
}
const bool kRemise = remise::Enregistre(remise::Rang::Base, Oublie);

// The key of a path's text: absolute, native separators, without "." and repeated separators.
// ".." stays: after a link it means the parent of where the link leads, which the text cannot
// tell, so a path that holds one is never the same key as a path without.
// Each name is taken as the lookup takes it (paths::nameKey): the same path named in another case
// or accents' form, as paths::resolve may give it, is the same key.
QString CleDe(const QString& Path) {
  QStringList noms = Absolu(Path).split(u'/', Qt::SkipEmptyParts);
  noms.removeAll(QStringLiteral("."));
  for (QString& n : noms)
    if (n != QLatin1String("..")) n = paths::nameKey(n);
  return u'/' + noms.join(u'/');
}

// True when a name of Path ("\" or "/" separating them) is "..".
// The last name of Path ("\" or "/" separating names, "." and empty names left out); "" when none.
QString DernierNom(const QString& Path) {
  const QString natif = paths::toNative(Path);
  qsizetype fin = natif.size();
  while (fin > 0) {
    const qsizetype debut = natif.lastIndexOf(u'/', fin - 1) + 1;
    const QStringView nom = QStringView(natif).mid(debut, fin - debut);
    if (!nom.isEmpty() && nom != u".") return nom.toString();
    fin = debut - 1;
  }
  return {};
}

bool Remonte(const QString& Path) {
  const qsizetype n = Path.size();
  for (qsizetype i = Path.indexOf(QLatin1String("..")); i >= 0; i = Path.indexOf(QLatin1String(".."), i + 1)) {
    const bool avant = i == 0 || Path[i - 1] == u'/' || Path[i - 1] == u'\\';
    const bool apres = i + 2 == n || Path[i + 2] == u'/' || Path[i + 2] == u'\\';
    if (avant && apres) return true;
  }
  return false;
}

// The names below the folder Racine (its bytes on disk) of P, a clean absolute text that starts
// with Prefixe (the folder's clean absolute text and "/"), as they stand on disk.
// *Vu, when given, receives the status the walk met when it reached the place whole as written.
QByteArray NomsDessous(const QString& P, const QString& Prefixe, const QByteArray& Racine,
                       std::optional<struct stat>* Vu = nullptr) {
  // Names that the walk from the folder's handle reaches whole as they are written are the names
  // on disk: the lookup takes the exact name first at every level. Only another form of a name
  // (its case, its accents, its bytes) needs the lookup.
  const QByteArray ecrits = QFile::encodeName(P.mid(Prefixe.size()));
  if (struct stat st {}; Etat(Racine, ecrits, st)) {
    if (Vu) *Vu = st;
    return ecrits;
  }
  const QByteArray octets = paths::onDisk(P);
  const QByteArray debut = Racine.endsWith('/') ? Racine : Racine + '/';
  // The names as they stand on disk when the lookup found the same folder; else as written.
  if (octets.startsWith(debut)) return octets.mid(debut.size());
  return ecrits;
}

// The names of Path below Dossier, as on disk; nullopt when the text of Path does not start with
// that of Dossier. *Racine, when given, receives Dossier as on disk.
std::optional<QByteArray> Dessous(const QString& Path, const QString& Dossier, QByteArray* Racine = nullptr) {
  const QString p = QDir::cleanPath(Absolu(Path)), d = QDir::cleanPath(Absolu(Dossier));
  const QByteArray racine = paths::onDisk(d);
  if (Racine) *Racine = racine;
  if (p == d) return QByteArray(".");
  const QString prefixe = d.endsWith(u'/') ? d : d + u'/';
  if (!p.startsWith(prefixe)) return std::nullopt;
  return NomsDessous(p, prefixe, racine);
}

}  // namespace

QString JugeDedans(const QString& Path, const QString& Dossier) {
  const QString dedans = DansDossier(Path, Dossier);
  if (dedans.isEmpty()) return dedans;
  // The path is opened as its text names it, below the data folder's text. One that climbs with
  // ".." or does not start with that text is opened as the place the judgement gave (the name its
  // callers are given instead, without "..").
  QString nom = Path;
  std::optional<QByteArray> relatif;
  if (!Remonte(Path) && !Remonte(Dossier)) relatif = Dessous(Path, Dossier);
  if (!relatif && !Remonte(dedans)) relatif = Dessous(nom = dedans, Dossier);
  if (!relatif) return dedans;
  const Jugement j{paths::onDisk(QDir::cleanPath(Absolu(Dossier))), *relatif};
  const QString cle = CleDe(nom);
  const std::lock_guard<std::mutex> garde(g_verrou);
  Garde(cle, j);
  return dedans;
}

namespace {

std::atomic<FournisseurDossier> g_fournisseur{nullptr};

// The data folder in use as its provider names it, with its absolute cleaned text and that text's
// names: every lookup below the data folder asks for them, and the provider's text seldom changes.
// One per thread, so that no lock is taken; recomputed whenever the provider's text differs.
struct DossierCourant {
  QString brut;
  std::optional<QString> propre;
  QStringList noms;
  QString prefixe;     // propre and "/"
  QByteArray ecrit;    // propre in the bytes a name is written in
};

const DossierCourant* Courant() {
  const FournisseurDossier f = g_fournisseur;
  if (!f) return nullptr;
  thread_local DossierCourant c;
  thread_local bool rempli = false;
  QString brut = f();
  // A relative text depends on the working folder: it is never kept.
  if (!rempli || brut != c.brut || !brut.startsWith(u'/')) {
    const std::optional<QString> avant = c.propre;
    c.brut = std::move(brut);
    c.propre.reset();
    c.noms.clear();
    if (!c.brut.trimmed().isEmpty() && !Remonte(c.brut)) {
      c.propre = QDir::cleanPath(Absolu(c.brut));
      c.noms = c.propre->split(u'/', Qt::SkipEmptyParts);
      c.prefixe = c.propre->endsWith(u'/') ? *c.propre : *c.propre + u'/';
      c.ecrit = QFile::encodeName(*c.propre);
    }
    if (!rempli || c.propre != avant) ++g_epoque;
    rempli = true;
  }
  return &c;
}

// Path below the data folder in use, by their texts (neither climbing with ".."): that folder and
// the names below it.
std::optional<Jugement> SousLeDossier(const QString& Path, std::optional<struct stat>* Vu = nullptr) {
  const DossierCourant* c = Courant();
  if (!c || !c->propre || Remonte(Path)) return std::nullopt;
  const QString p = QDir::cleanPath(Absolu(Path));
  // The data folder itself is reached by its path, as the walk's start is.
  if (p == *c->propre || !p.startsWith(c->prefixe)) return std::nullopt;
  // The data folder as on disk: its name as written when it stands there (the lookup takes the
  // exact name first; the data folder lies below no data folder), else as the lookup finds it.
  struct stat st {};
  const QByteArray racine = ::lstat(c->ecrit.constData(), &st) == 0 ? c->ecrit : paths::onDisk(*c->propre);
  const QByteArray relatif = NomsDessous(p, c->prefixe, racine, Vu);
  if (relatif.isEmpty()) return std::nullopt;
  return Jugement{racine, relatif};
}

}  // namespace

void GardeJugement(const QString& Path) {
  const std::optional<Jugement> j = SousLeDossier(Path);
  if (!j) return;
  const QString cle = CleDe(Path);
  const std::lock_guard<std::mutex> garde(g_verrou);
  Garde(cle, *j);
}

std::optional<QString> DossierEnUsage() {
  const DossierCourant* c = Courant();
  if (!c) return std::nullopt;
  return c->propre;
}

std::optional<SousDossier> SousDossierEnUsage(const QString& Path) {
  const QString natif = paths::toNative(Path);
  const DossierCourant* c = Courant();
  if (!c || !c->propre || !natif.startsWith(u'/')) return std::nullopt;
  QStringList noms = natif.split(u'/', Qt::SkipEmptyParts);
  noms.removeAll(QStringLiteral("."));
  const QStringList& racine = c->noms;
  if (noms.size() <= racine.size() || noms.contains(QStringLiteral("..")) || noms.mid(0, racine.size()) != racine)
    return std::nullopt;
  return SousDossier{*c->propre, noms.mid(racine.size())};
}

FournisseurDossier setDossierDonnees(FournisseurDossier Fournisseur) {
  const FournisseurDossier ancien = g_fournisseur.exchange(Fournisseur);
  ++g_epoque;
  return ancien;
}

namespace {
std::optional<Jugement> JugementVu(const QString& Path, std::optional<struct stat>* Vu);
}  // namespace

Lieu LieuDe(const QString& Path) {
  Lieu l;
  l.epoque = Epoque();
  l.texte = Path;
  l.dedans = JugementDe(Path);
  return l;
}

Lieu LieuDe(const QString& Path, std::optional<struct stat>& Vu) {
  Vu.reset();
  Lieu l;
  l.epoque = Epoque();
  l.texte = Path;
  l.dedans = JugementVu(Path, &Vu);
  if (!l.dedans) Vu.reset();
  return l;
}

bool Actuel(const Lieu& L) { return L.epoque == Epoque(); }

bool EstDans(const Lieu& L, const QString& Dossier) {
  if (L.dedans && !Dossier.isEmpty() && !Remonte(Dossier) &&
      paths::onDisk(QDir::cleanPath(Absolu(Dossier))) == L.dedans->dossier)
    return true;
  return EstDans(L.texte, Dossier);
}

quint64 Epoque() {
  (void)Courant();
  return g_epoque.load();
}

std::optional<Jugement> JugementDe(const QString& Path) { return JugementVu(Path, nullptr); }

namespace {

// JugementDe, and in *Vu the status the walk of the judgement met when it reached the place whole.
std::optional<Jugement> JugementVu(const QString& Path, std::optional<struct stat>* Vu) {
  if (Path.isEmpty()) return std::nullopt;
  bool cherche = false;
  {
    const std::lock_guard<std::mutex> garde(g_verrou);
    if (!g_jugements.isEmpty()) {
      const QString dernier = DernierNom(Path);
      cherche = !dernier.isEmpty() && g_derniers.contains(paths::nameKey(dernier));
    }
  }
  if (cherche) {
    const QString cle = CleDe(Path);
    const std::lock_guard<std::mutex> garde(g_verrou);
    const auto it = g_jugements.constFind(cle);
    if (it != g_jugements.cend()) return *it;
  }
  return SousLeDossier(Path, Vu);
}

}  // namespace

}  // namespace platform::chemin_donnees
