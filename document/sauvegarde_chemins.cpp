// The path keys a restore does not take from the backup (see document/sauvegarde.h).
#include <QStringList>

#include "core/chemins.h"
#include "document/sauvegarde.h"
#include "platform/chemin_donnees.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace sauvegarde {

namespace paths = platform::paths;
namespace ini = platform::ini;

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
                  Echec* Erreur) {
  const QString restaure = paths::join(Neuf, QStringLiteral("Param.ini"));
  const QString actuel = paths::join(DataPath, QStringLiteral("Param.ini"));
  const QString section = QStringLiteral("XlPath");
  for (const char* nom : {"InstallPath", "Articles", "Clients", "Journal", "Langue", "Backup"}) {
    const QString cle = QString::fromLatin1(nom);
    const std::optional<QString> v = ini::readValue(restaure, section, cle);
    if (!v || MeneDedans(*v, Neuf, DataPath)) continue;
    const std::optional<QString> garde = ini::readValue(actuel, section, cle);
    if (garde && garde->trimmed() == v->trimmed()) continue;  // the value in use stays as it is
    QString pourquoi;
    const bool ecrit = garde ? ini::writeValue(restaure, section, cle, *garde, &pourquoi)
                             : ini::removeKey(restaure, section, cle);
    if (!ecrit) {
      if (Erreur)
        *Erreur = {paths::join(DataPath, QStringLiteral("Param.ini")),
                   pourquoi.isEmpty() ? QStringLiteral("le fichier de paramètres restauré ne peut être écrit")
                                      : pourquoi};
      return false;
    }
    const bool table = cle == QLatin1String("Articles") || cle == QLatin1String("Clients");
    if (Gardes)
      Gardes->push_back(
          {v->trimmed(),
           (table ? RaisonTableDehors(Source, *v)
                  : QStringLiteral("ce chemin mène hors du dossier de données : il n'est pas repris")) +
               QStringLiteral(" ; la clé [XlPath] %1 %2")
                   .arg(cle, garde ? QStringLiteral("garde sa valeur actuelle") : QStringLiteral("reste absente"))});
  }
  return true;
}

}  // namespace sauvegarde
