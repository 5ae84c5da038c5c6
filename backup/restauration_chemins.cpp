// The paths of a restored Param.ini (see backup/restauration_chemins.h).
#include "backup/restauration_chemins.h"

#include <QStringList>

#include <optional>
#include <vector>

#include "core/chemins.h"
#include "platform/chemin_donnees.h"
#include "platform/ini.h"
#include "core/modFiles.h"
#include "platform/paths.h"
#include "backup/noms.h"

namespace sauvegarde {

namespace paths = platform::paths;
namespace ini = platform::ini;
using platform::chemin_donnees::Canonique;

namespace {

// True when the stored path Valeur of a restored settings file leads inside the data folder: seen
// from the restored folder Neuf, or, written absolute, from the data folder's own path (where the
// restored folder will stand).
bool MeneDedans(const QString& Valeur, const QString& Neuf, const QString& DataPath) {
  const QString v = Valeur.trimmed();
  if (v.isEmpty()) return true;
  if (!v.contains(u'/') && !v.contains(u'\\'))
    return v != QLatin1String("..") && !(v.size() >= 2 && v[1] == u':');
  // An absolute Linux path is taken as it is written: no mapping brings it inside.
  const QString ici = platform::chemin_donnees::Confine(v) ? chemins::Localise(v, Neuf) : paths::toNative(v);
  return platform::chemin_donnees::EstDans(ici, Neuf) || platform::chemin_donnees::EstDans(ici, DataPath);
}

// Where the stored path Valeur leads in the data folder DataPath, links resolved, as a path
// relative to it ("Data/Articles.csv"; "" for the folder itself); nothing when it leads elsewhere.
std::optional<QString> PlaceDans(const QString& Valeur, const QString& DataPath) {
  const QString v = Valeur.trimmed();
  if (v.isEmpty()) return std::nullopt;
  const QString ici = platform::chemin_donnees::Confine(v) ? chemins::Localise(v, DataPath) : paths::toNative(v);
  if (!platform::chemin_donnees::EstDans(ici, DataPath)) return std::nullopt;
  const QString base = Canonique(DataPath), lieu = Canonique(ici);
  if (lieu == base) return QString();
  if (!lieu.startsWith(base + u'/')) return std::nullopt;
  return lieu.mid(base.size() + 1);
}

// An absolute path as text, without the separators that end it.
QString SansFin(const QString& Chemin) {
  QString c = paths::toNative(Chemin.trimmed());
  while (c.size() > 1 && c.endsWith(u'/')) c.chop(1);
  return c;
}

// The data folder the backup Source was made of, where the backup's absolute path Ancien placed
// it, when Ancien names a place of it that the value Actuel names in this data folder DataPath:
// Ancien ends with that place, the backup holds a file or folder there (restored there, as the
// rest of the backup), and no copy of an outside table under Ancien's name at its root (a table
// that stood outside that folder). Nothing otherwise.
std::optional<QString> AncienDossier(const QString& Source, const QString& Ancien, const QString& Actuel,
                                     const QString& DataPath) {
  const std::optional<QString> place = PlaceDans(Actuel, DataPath);
  const QString ancien = SansFin(Ancien);
  if (!place || place->isEmpty() || !ancien.endsWith(u'/' + *place)) return std::nullopt;
  if (!paths::exists(paths::join(Source, *place))) return std::nullopt;
  const QString nom = FName(ancien);
  if (!EstFichierPropre(nom) && paths::exists(paths::join(Source, nom))) return std::nullopt;
  const QString dossier = ancien.chopped(place->size() + 1);
  if (dossier.isEmpty()) return std::nullopt;
  return dossier;
}

// The place in this data folder DataPath of the backup's absolute path Ancien when it names a
// place inside one of the backup's own data folders Anciens that the backup Source holds
// ("/home/a/.../Brix/LangueF.ini" for "<DataPath>/LangueF.ini"); nothing otherwise.
std::optional<QString> PlaceDuDossierAncien(const QString& Source, const QString& Ancien,
                                            const QStringList& Anciens, const QString& DataPath) {
  const QString ancien = SansFin(Ancien);
  for (const QString& dossier : Anciens) {
    if (!ancien.startsWith(dossier + u'/')) continue;
    const QString place = ancien.mid(dossier.size() + 1);
    const QStringList parties = place.split(u'/');
    if (parties.contains(QString()) || parties.contains(QStringLiteral(".")) ||
        parties.contains(QStringLiteral("..")))
      continue;
    if (paths::exists(paths::join(Source, place))) return paths::join(DataPath, place);
  }
  return std::nullopt;
}

}  // namespace

QString RaisonTableDehors(const QString& Source, const QString& Valeur) {
  const QString nom = FName(Valeur);
  const bool copie =
      !nom.isEmpty() && !EstFichierPropre(nom) && paths::fileExists(paths::join(Source, nom));
  return QStringLiteral("la table se trouve hors du dossier de données : elle n'est pas remise") +
         (copie ? QStringLiteral(" (sa copie est dans le dossier de données sous le nom ") + nom +
                      QStringLiteral(")")
                : QString());
}

bool GardeChemins(const QString& Source, const QString& Neuf, const QString& DataPath, Echecs* Gardes,
                  Echec* Erreur, Echecs* Remplaces) {
  const QString restaure = paths::join(Neuf, QStringLiteral("Param.ini"));
  const QString actuel = paths::join(DataPath, QStringLiteral("Param.ini"));
  const QString section = QStringLiteral("XlPath");
  // The keys whose backup value is not taken: that value and the current one.
  struct Cle {
    QString nom, valeur;
    std::optional<QString> garde;
  };
  std::vector<Cle> cles;
  for (const char* nom : {"InstallPath", "Articles", "Clients", "Journal", "Langue", "Backup"}) {
    const QString cle = QString::fromLatin1(nom);
    const std::optional<QString> v = ini::readValue(restaure, section, cle);
    if (!v || MeneDedans(*v, Neuf, DataPath)) continue;
    const std::optional<QString> garde = ini::readValue(actuel, section, cle);
    if (garde && garde->trimmed() == v->trimmed()) continue;  // the value in use stays as it is
    cles.push_back({cle, v->trimmed(), garde});
  }
  // The backup's own data folder, named where it stood when the backup was made, as the places
  // of its files that the current values name in this data folder show it: such a value, and
  // the folder itself, are no refusal but paths replaced by this data folder's.
  QStringList anciens;
  for (const Cle& c : cles)
    if (c.garde)
      if (const auto d = AncienDossier(Source, c.valeur, *c.garde, DataPath)) anciens << *d;
  const auto remplace = [&](const Cle& c) {
    if (!c.garde || !Remplaces) return false;
    const std::optional<QString> place = PlaceDans(*c.garde, DataPath);
    return place && (place->isEmpty() ? anciens.contains(SansFin(c.valeur))
                                      : AncienDossier(Source, c.valeur, *c.garde, DataPath).has_value());
  };
  for (const Cle& c : cles) {
    // A key this data folder has none of yet (the language file's, which a first start fetches
    // without writing the key) names the place in this data folder of the backup's own file.
    const std::optional<QString> ici =
        c.garde || !Remplaces ? std::nullopt : PlaceDuDossierAncien(Source, c.valeur, anciens, DataPath);
    const std::optional<QString> valeur = ici ? ici : c.garde;
    QString pourquoi;
    const bool ecrit = valeur ? ini::writeValue(restaure, section, c.nom, *valeur, &pourquoi)
                              : ini::removeKey(restaure, section, c.nom);
    if (!ecrit) {
      if (Erreur)
        *Erreur = {paths::join(DataPath, QStringLiteral("Param.ini")),
                   pourquoi.isEmpty() ? QStringLiteral("le fichier de paramètres restauré ne peut être écrit")
                                      : pourquoi};
      return false;
    }
    if (ici) {
      Remplaces->push_back({c.valeur, *ici});
      continue;
    }
    if (remplace(c)) {
      Remplaces->push_back({c.valeur, c.garde->trimmed()});
      continue;
    }
    const bool table = c.nom == QLatin1String("Articles") || c.nom == QLatin1String("Clients");
    if (Gardes)
      Gardes->push_back(
          {c.valeur,
           (table ? RaisonTableDehors(Source, c.valeur)
                  : QStringLiteral("ce chemin mène hors du dossier de données : il n'est pas repris")) +
               QStringLiteral(" ; la clé [XlPath] %1 %2")
                   .arg(c.nom, c.garde ? QStringLiteral("garde sa valeur actuelle") : QStringLiteral("reste absente"))});
  }
  return true;
}

Echecs RestaureTables(const QString& Source, const QString& DataPath, const QString& Dedans) {
  Echecs refus;
  const QString dedans = Dedans.isEmpty() ? DataPath : Dedans;
  const QString param = paths::join(DataPath, QStringLiteral("Param.ini"));
  for (const char* cle : {"Articles", "Clients"}) {
    const QString v =
        modFiles::LitIni(QStringLiteral("XlPath"), QString::fromLatin1(cle), param, QString());
    // A relative or Windows path is the data folder's file it means (seen from the restored folder).
    const QString place = platform::chemin_donnees::Confine(v) ? chemins::Localise(v, DataPath)
                                                               : paths::toNative(v);
    if (v.trimmed().isEmpty() || isDefautPath(place, dedans) || isDefautPath(place, DataPath)) continue;
    refus.push_back({v, RaisonTableDehors(Source, v)});
  }
  return refus;
}

}  // namespace sauvegarde
