// The page layout of the main window kept in Param.ini: the loader that applies the file to the
// window's controls and to the settings it carries (core/modFiles.h: document words, number
// prefixes, column options, page margins), the saver that writes them back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/modFiles.h"  // the settings the page layout carries

class FrmMain;

namespace modFiles {

// Applies the Param.ini of the data folder to the main window and to the settings it carries, key by
// key (the keys and what they bind: editor/param_liaisons.h). A value that fails its conversion or
// range check is skipped (the control keeps what it had) and loading goes on; the keys skipped so
// are named in one message at the end, in the order of the file.
void ChargeParam();
// Writes the page layout of the main window and the settings it carries back into Param.ini, in one
// write. False when the file could not be written (the user has been told).
bool SauveParam();

// The same on a given main window (the program's is frmMain).
void ChargeParam(FrmMain& Fenetre);
bool SauveParam(FrmMain& Fenetre);
// Writes the page layout of Fenetre into the settings file Fichier (a backup's copy of Param.ini;
// "": the data folder's own), without a message: false with the French reason in *Erreur when it
// cannot be written (an end that cannot ask, a backup).
bool SauveParam(FrmMain& Fenetre, const QString& Fichier, QString* Erreur);
// SauveParam(Fenetre) and SauveParam(Fenetre, Fichier, …) returning whether the file was written,
// why not, and the write's warnings (a folder the system did not confirm) to the caller.
platform::ResultatEcriture EnregistreParam(FrmMain& Fenetre);
platform::ResultatEcriture EcritParam(FrmMain& Fenetre, const QString& Fichier);
// The same into the bytes Octets of a settings file (a backup's copy of Param.ini, which the backup
// writes into the copy itself); always true.
bool SauveParam(FrmMain& Fenetre, QByteArray& Octets, QString* Erreur);

// The keys the last ChargeParam skipped, as "[Section] Key".
const QStringList& ClesIgnorees();

}  // namespace modFiles

namespace Module1 {
// AjusteBlocs on a given main window.
void AjusteBlocs(FrmMain& Fenetre);
}  // namespace Module1
