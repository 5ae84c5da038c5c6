// The backup of a data folder: a whole copy made in a hidden folder beside the place asked and
// renamed to it once complete, or nothing. It never writes into the data folder it copies. Every
// failure is returned (sauvegarde::Echecs) or told (SauveDossier): a folder or an entry
// that cannot be read fails the backup before anything is copied, a failed or stopped copy leaves
// nothing under the name asked, and a partial copy that cannot be removed is named.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "backup/echecs.h"
#include "platform/atomicfile.h"

namespace sauvegarde {

// Why Source cannot be backed up into the new folder Cible with the tables Tables kept outside it
// at its root; "" when it can. Refused: a Source that is no folder, a Cible that is Source or lies
// inside it, two outside tables of the same file name, an outside table named like a file at
// Source's root or like one of a data folder's own files (the tables judged as CopieSauvegarde
// judges them). An existing Cible is the caller's to refuse.
QString RefusSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables);

// True when the table Table is kept outside the data folder Source, as a backup judges it: its
// text does not lie below Source's, and the file it names (or nothing, when it cannot be opened)
// is not the data folder's own.
bool EstTableDehors(const QString& Table, const QString& Source);

// Copies the folder Source with all its files and subfolders (hidden ones included) to the new
// folder Cible, and each table of Tables kept outside Source to Cible's root under its own name.
// Source is opened once and everything of it is read from that handle, without following a link
// below it: a table whose text lies below Source is its own and is copied as the folder holds it,
// never from where a link there leads; any other table is opened once by its name and copied from
// that very file. The copy is made in a hidden folder beside Cible, which the backup makes and
// then reaches from its own handle alone (what stood under that name, a link included, is removed
// first; a link put there meanwhile is never followed, never named Cible), and renamed to Cible
// only when all of it was copied: after a failure or a stop nothing named Cible exists and the
// partial copy is removed. The failures (none when the backup is whole); *Arrete tells whether
// Avance stopped it. What is neither a folder, a file nor a link (a FIFO, a device) is left out
// without being opened and listed in *Ignores. A folder or an entry of Source that cannot be read,
// or a table that cannot, fails the backup before anything is copied, each named.
// Finit, when given, is called once all is copied, before the copy takes the name Cible, with the
// bytes of the copy's settings file Param.ini (empty when the data folder has none): it may change
// them, and they are written into the copy (never into Source) through the copy's handle; its
// failure (false, *Erreur saying why) fails the backup. *Arrete is set when Avance stopped the
// copy; a partial copy that could not be removed is then named in the failures returned.
using Finition = std::function<bool(QByteArray& Param, Echec* Erreur)>;
// The warnings of the copy's writes (its settings file's folder not confirmed by the system, told
// under the name the copy bears) go to *Avertissements, or to the collector when none is given.
Echecs CopieSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables,
                       const Progression& Avance = {}, bool* Arrete = nullptr,
                       Echecs* Ignores = nullptr, const Finition& Finit = {},
                       platform::Avertissements* Avertissements = nullptr);

// Why the backup of Source into Target with Tables at its root cannot be made, as the message that
// SauveDossier shows ("" when it can): Target exists, or RefusSauvegarde refuses it.
QString RefusSauveDossier(const QString& Source, const QString& Target, const QStringList& Tables = {});

// What a backup made, and the message that tells it, for the caller to show once its copying
// state has ended (a box shown while the window holds input back could not be answered).
struct CopieFaite {
  bool Faite = false;   // the whole copy is made
  bool Arretee = false;  // Avance stopped it and nothing of the copy is left
  QString Message;      // "" when there is nothing to tell
  int Style = 0;        // the box's buttons and icon (core::MsgBoxStyle)
  // The warnings of the copy's writes (a folder the system did not confirm), for the caller to
  // tell in its own boxes.
  platform::Avertissements Avertissements;
};

// SauveDossier without showing its message: copies the folder Source with everything in it to the
// new folder Target, with Tables at its root (see CopieSauvegarde, and its Finit). When
// something named Target exists the message is "Le dossier de sauvegarde ne peut être enregistré
// dans ce répertoire, car un dossier <Target> existe déjà" and nothing is copied; another refusal
// or a failed copy has its message too, and nothing named Target is left. Faite only when the whole
// copy is made (the message then names what was not an ordinary file, if anything); Arretee, with
// no message, when Avance stopped it and nothing of the copy is left. A stopped copy whose partial
// folder could not be removed has its message (where that hidden folder stays), Arretee false.
CopieFaite SauveDossierSansMessage(const QString& Source, const QString& Target,
                                   const QStringList& Tables = {},
                                   const Progression& Avance = {},
                                   const Finition& Finit = {});

// SauveDossierSansMessage with its message shown: true only when the whole copy is made; *Arrete
// set when Avance stopped it.
bool SauveDossier(const QString& Source, const QString& Target, const QStringList& Tables = {},
                  const Progression& Avance = {}, bool* Arrete = nullptr,
                  const Finition& Finit = {});

}  // namespace sauvegarde
