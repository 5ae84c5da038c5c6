// The settings routines the start-up reads its folders through (core/Module1_dossiers.cpp): the
// start itself, which shows windows, is app/Main.cpp.
#pragma once

#include <QString>

#include <optional>

#include "core/Module1_etat.h"
#include "platform/readfile.h"

namespace Module1::demarrage {

inline const QString kXlPath = QStringLiteral("XlPath");

// A failure of the start: the error number and description of the standard error message.
struct Erreur {
  int numero;
  QString description;
};
constexpr int kErreurAcces = 75;  // path or file access error
[[noreturn]] inline void Echoue(const QString& description) {
  throw Erreur{kErreurAcces, description};
}

// A settings write of the start that failed is shown once a start (g_ecritureSignalee, in
// core/Module1_etat.h): the start goes on with the value in memory.

// Creates one folder level when it is missing; false (and why) when it cannot be made.
bool CreeSiAbsent(const QString& Dossier, QString* Pourquoi);
// Writes a key of the settings file of Dossier; a failure is shown (once a start).
void EcritParam(const QString& Section, const QString& Key, const QString& Value,
                const QString& Dossier);
// The value of a key of the settings file, "" for no folder.
QString LitParam(const QString& Section, const QString& Key, const QString& Dossier);
// A whole number read from the settings: nullopt when the value is missing, is no number, or lies
// outside [min, max]; such a value counts as missing.
std::optional<qint64> EntierParam(const QString& Section, const QString& Key,
                                  const QString& Dossier, qint64 min, qint64 max);
bool ContientSeparateur(const QString& v);
// The path of the table of [XlPath] Key in the settings of Folder (see the definition).
QString CheminTable(const QString& Folder, const QString& Key, const QString& Defaut,
                    const QString& Usuel, bool TesteFichier);
// The fixed tables of the tables folder.
void CheminsFixes();
// Moves a file left in the registry folder's Data folder into the tables folder (see the
// definition); the sentence that tells why it could not be moved, "" when there is none.
QString ReprendFichier(const QString& Source, const QString& Nom,
                       platform::FileKind Sorte = platform::FileKind::WordList);
void TrouveFichierLangue();
void MessageDossierAbsent(const QString& Dossier);
bool ProposeDossierDeDonnees(const QString& Dossier);
void VideTables();

}  // namespace Module1::demarrage
