// Stored paths mapped to the data folder (see core/chemins.h).
#include "core/chemins.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include "core/messages.h"
#include "platform/chemin_donnees.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace chemins {

namespace paths = platform::paths;

namespace {

// The refusals of a stored picture path already told in this run (each told once).
QSet<QString> g_refusDits;
const bool kRemiseRefus =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_refusDits.clear(); });

bool Lecteur(const QString& s) {
  return s.size() >= 2 && s[1] == u':' && s[0].unicode() < 0x80 && s[0].isLetter();
}

}  // namespace

bool FormeWindows(const QString& Stocke) {
  return Lecteur(Stocke) || Stocke.contains(u'\\');
}

QString Localise(const QString& Stocke, const QString& Dossier) {
  const QString s = Stocke.trimmed();
  if (s.isEmpty()) return {};
  const QString natif = paths::toNative(s);
  const bool absolu = Lecteur(s) || natif.startsWith(u'/');
  // A path written for this computer that names something is taken as it is.
  if (!Lecteur(s) && absolu && paths::exists(natif)) return paths::resolve(natif);
  if (Dossier.isEmpty()) return natif;
  if (!absolu) {
    const QString relatif = paths::join(Dossier, natif);
    if (paths::exists(relatif)) return paths::resolve(relatif);
  }

  const QStringList parties = natif.split(u'/', Qt::SkipEmptyParts);
  if (absolu) {
    // The part below the data folder's own name: C:\...\Brix\Data\logo.jpg is Data/logo.jpg of a
    // data folder named Brix. The last folder of that name first: it is the nearest.
    const QString nom = QFileInfo(QDir::cleanPath(paths::toNative(Dossier))).fileName();
    for (qsizetype i = parties.size() - 1; i >= 0 && !nom.isEmpty(); --i) {
      if (parties[i].compare(nom, Qt::CaseInsensitive) != 0) continue;
      const QString sousChemin = parties.mid(i + 1).join(u'/');
      const QString candidat = sousChemin.isEmpty() ? paths::toNative(Dossier)
                                                    : paths::join(Dossier, sousChemin);
      if (paths::exists(candidat)) return paths::resolve(candidat);
    }
  }
  // Last, a file of that name in the tables folder, where the pictures and tables usually lie.
  if (!parties.isEmpty()) {
    const QString dansData = paths::join(paths::join(Dossier, QStringLiteral("Data")), parties.last());
    if (paths::fileExists(dansData)) return paths::resolve(dansData);
  }
  return absolu ? natif : paths::join(Dossier, natif);
}

QString LocaliseDedans(const QString& Stocke, const QString& Dossier, const QString& Cle,
                       QString* Refus) {
  if (Refus) Refus->clear();
  const QString ici = Localise(Stocke, Dossier);
  if (ici.isEmpty() || !platform::chemin_donnees::Confine(Stocke)) return ici;
  if (Dossier.isEmpty()) return {};
  // Judged where the disk takes it, links and ".." resolved. A path that climbs with ".." is given
  // as the place it reaches, so that the reads and the writes of it reach that one file. The
  // judgement is kept: its reads and writes walk it again from the data folder's handle.
  if (const QString dedans = platform::chemin_donnees::JugeDedans(ici, Dossier); !dedans.isEmpty())
    return paths::toNative(ici).split(u'/').contains(QStringLiteral("..")) ? dedans : ici;
  // A path of another computer's drive that names nothing here, without "..", is the place it
  // would have in this data folder (below the folder of the data folder's name, else in the tables
  // folder): the caller finds no file there and takes its usual one.
  const QString natif = paths::toNative(Stocke.trimmed());
  const QStringList parties = natif.split(u'/', Qt::SkipEmptyParts);
  if (Lecteur(Stocke.trimmed()) && !parties.contains(QStringLiteral("..")) && !parties.isEmpty() &&
      !paths::exists(ici)) {
    const QString nom = QFileInfo(QDir::cleanPath(paths::toNative(Dossier))).fileName();
    qsizetype i = parties.size() - 1;
    while (i >= 0 && parties[i].compare(nom, Qt::CaseInsensitive) != 0) --i;
    const QString place = i >= 0 && i + 1 < parties.size()
                              ? paths::join(Dossier, parties.mid(i + 1).join(u'/'))
                              : paths::join(paths::join(Dossier, QStringLiteral("Data")), parties.last());
    if (!platform::chemin_donnees::JugeDedans(place, Dossier).isEmpty()) return place;
  }
  if (Refus) *Refus = TexteHorsDossier(Cle, Stocke, Dossier);
  return {};
}

QString LocaliseImage(const QString& Stocke, const QString& Dossier, const QString& Cle) {
  QString refus;
  const QString ici = LocaliseDedans(Stocke, Dossier, Cle, &refus);
  // The message names the key, the value and the data folder: told once for each of them.
  if (!refus.isEmpty() && !g_refusDits.contains(refus)) {
    g_refusDits.insert(refus);
    core::MsgBox(refus, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
  }
  return ici;
}

QString TexteHorsDossier(const QString& Cle, const QString& Stocke, const QString& Dossier) {
  return QStringLiteral("Le chemin « %1 » de la clé %2 mène hors du dossier de données « %3 » : il "
                        "n'est pas utilisé, l'emplacement habituel dans le dossier de données l'est "
                        "à sa place.")
      .arg(Stocke.trimmed(), Cle, paths::toNative(Dossier));
}

}  // namespace chemins
