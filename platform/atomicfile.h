// Whole-file writes that never leave a half-written file: the data goes to a temporary file in the
// same folder, is flushed, then renamed over the target, and the folder is flushed so that the
// rename outlives a power cut. A failure up to the rename leaves the old file whole (false). A
// failed flush of the folder comes after the rename: the new content is in place (true), but the
// system did not confirm that it is on the disk; that is a warning (FichierTemporaire::
// avertissements(), EcritAtomique's result), never a failure. A file the program makes
// under a name it composes (a PDF, an export, a backup's own files) is written under that very
// name: a link found there is replaced as a link, never followed to another file
// (NomFichier::Compose).
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/chemin_donnees.h"

namespace platform {

// How a whole-file write takes what stands under its target's name.
// - Donne: a name given to the program (a table's path in its settings, the document opened, a
//   file the user picked to open): a link there is followed to the regular file it names, which
//   gets the new bytes (the link stays), so that the write reaches the file the read reached; a
//   link to anything else, to nothing, or below the data folder out of it, is refused.
// - Compose: a file the program makes under a name it composes itself (a PDF, an export, a
//   backup's own files, a probe, a copy kept under a name of its own): whatever stands under that
//   name is no file the write means, so a link there is never followed. The new file takes the
//   link's place (the rename replaces the link itself, and the file the link names keeps its
//   bytes), and gets the permissions of a new file. A folder, a FIFO, a device or a socket there is
//   refused. The folders above the name are reached as for Donne (below the data folder, walked
//   from its handle, a step out refused).
enum class NomFichier { Donne, Compose };

// A folder whose flush failed after a write: the sentence that tells it, the folder and the errno
// (err 0: a warning of another kind, its sentence alone).
struct NonConfirme {
  QString texte;
  QString dossier;
  int err = 0;
};

// The warnings of writes that were done (a folder the system did not confirm), each sentence once,
// in the order they came. A write returns them to the operation that made it, which tells them in
// its own message.
class [[nodiscard]] Avertissements {
 public:
  void Ajoute(const NonConfirme& avertissement);
  void Ajoute(const Avertissements& autres);
  bool vide() const { return liste_.isEmpty(); }
  // One paragraph each ("" when none).
  [[nodiscard]] QString Texte() const;
  const QList<NonConfirme>& liste() const { return liste_; }

 private:
  QList<NonConfirme> liste_;
};

// What a write did: fait when the target holds the new content; otherwise erreur says why in
// French and the target kept its bytes. The warnings of a write that was done are returned with it:
// the operation that wrote must tell them or pass them on, never drop them.
struct [[nodiscard]] ResultatEcriture {
  bool fait = false;
  QString erreur;
  Avertissements avertissements;
};

// Writes data as the whole content of path. Returns false on failure (path keeps its old bytes)
// and, when error is given, puts there a French description of what failed. True when path holds
// data; a failed flush of the folder after it is a warning, written to the log (Consigne):
// EcritAtomique returns it to its caller instead. The folder must exist. An existing file that is
// read-only (no write permission) is refused ("le fichier est en lecture seule"). Temporary files
// that an earlier write of the same file left behind when its process died are removed. What
// stands under the name is taken as nom says (NomFichier).
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr,
                     NomFichier nom = NomFichier::Donne);
// The same, returning the write's warnings to its caller rather than to the collector.
ResultatEcriture EcritAtomique(const QString& path, const QByteArray& data, NomFichier nom = NomFichier::Donne);

// Why a whole-file write of path (writeFileAtomic, FichierTemporaire) would be refused before any
// byte is written, in the words of its failure ("Impossible d'écrire le fichier « … » : le chemin
// mène hors du dossier de données."): its folder cannot be reached or written, or what stands
// under the name is no regular file, leads out of the data folder or is read-only. "" when the
// write can be tried. Nothing is written.
QString RefusEcriture(const QString& path, NomFichier nom = NomFichier::Donne);

// The temporary file of a whole-file write that another writer fills (Qt's PDF output writes to a
// path): made in the target's folder under the name writeFileAtomic gives its own, so that one a
// killed process left behind is removed the same way; renamed over the target by Remplace alone.
class FichierTemporaire {
 public:
  // Makes the temporary file of target (empty); erreur() tells why when it cannot be made. A
  // read-only target is refused as writeFileAtomic refuses it; what stands under the name is taken
  // as nom says (NomFichier).
  explicit FichierTemporaire(const QString& target, NomFichier nom = NomFichier::Donne);
  // The same for the file whose bytes on disk are surDisque (a name that may be no UTF-8, as a
  // copy keeps it); target is its text, for the messages.
  FichierTemporaire(const QByteArray& surDisque, const QString& target);
  // The same for the name nom (bytes) of the folder opened as dossierFd (any mode; the handle is
  // duplicated), as a copy reaches its folder without following links: whatever stands under the
  // name is replaced, but a folder (a link is replaced itself, never followed, as for
  // NomFichier::Compose).
  FichierTemporaire(int dossierFd, const QByteArray& nom, const QString& target);
  // Removes the temporary file unless it replaced the target.
  ~FichierTemporaire();
  FichierTemporaire(const FichierTemporaire&) = delete;
  FichierTemporaire& operator=(const FichierTemporaire&) = delete;

  bool valide() const { return fd_ >= 0; }
  // The path by which Qt's file classes reach the temporary file (they encode every name in
  // UTF-8): its own path, or, when its folder's name is in other bytes (a folder copied from
  // Windows), a path through the folder's descriptor (/proc/self/fd/…) that names the same file.
  QString chemin() const;
  QString cible() const { return target_; }
  // The French description of the last failure ("Impossible d'écrire le fichier « … » : …").
  QString erreur() const { return error_; }
  // Writes data at the end of the temporary file.
  bool Ecrit(const QByteArray& data);
  // Flushes the temporary file to disk, renames it over the target and flushes the folder; false
  // (the target left as it was, the temporary removed) with erreur() set on a failure up to the
  // rename. True once the target holds the new content: a folder that cannot be opened or
  // flushed after the rename sets avertissement(), which the caller tells or passes on
  // (avertissements()).
  bool Remplace();
  // After a Remplace that succeeded: the folder not confirmed, if any, as a write's warnings.
  [[nodiscard]] Avertissements avertissements() const;
  // After a Remplace that succeeded: "" when the folder was flushed, otherwise the French sentence
  // that says the file was written and that the system did not confirm its folder's write, with
  // the system's reason ("… du dossier « /… » : erreur d'entrée-sortie. …").
  QString avertissement() const { return avertissement_; }
  // After a Remplace that succeeded: the system's errno of the folder's failed flush (0: flushed).
  int erreurDossier() const { return errDossier_; }
  // Fails the write with the reason: the temporary is removed, the target left as it was.
  void Abandonne(const QString& raison);

 private:
  struct Essai {};
  // Judges target as the write would, without making the temporary file (RefusEcriture).
  FichierTemporaire(const QString& target, NomFichier nom, Essai);
  friend QString RefusEcriture(const QString& path, NomFichier nom);
  void parChemin();
  void prepare(QByteArray nom);
  void prepareDedans(const chemin_donnees::Jugement& j);
  void prepareCompose(const chemin_donnees::Jugement& j);
  bool prendNom(const QByteArray& nom);
  void cree();
  void echec(int err);
  QString target_;
  QByteArray tmp_;  // the temporary file's name in the folder
  QByteArray nom_;  // the target's name in the folder
  QByteArray dir_;  // the folder's path, when it was reached by it
  int fd_ = -1;
  int dirFd_ = -1;  // the folder's descriptor: every step of the write is taken from it
  bool parPoignee_ = false;  // chemin() goes through the folder's descriptor
  bool essai_ = false;  // judged only: no temporary file is made
  NomFichier sorte_ = NomFichier::Donne;
  bool keepMode_ = false;
  unsigned mode_ = 0;
  QString error_;
  QString avertissement_;
  int errDossier_ = 0;
  QString dossierNonConfirme_;  // the folder of errDossier_, as the message names it
};

// The sentence that tells a write the system did not confirm: Fait says what was written ("Le
// fichier « … » a été écrit"), Dossier the folder whose flush failed with the errno Err.
QString TexteNonConfirme(const QString& Fait, const QString& Dossier, int Err);

// A reason made part of a sentence that goes on after it: its own closing full stops and blanks
// taken off, so that joining it with ". " never makes two.
QString DansLaPhrase(QString Raison);

// Writes to the log the warnings of writes whose caller has no box to tell them in (a PDF, an
// export, the start's completion of saves); an operation the user started tells them itself.
void Consigne(const Avertissements& avertissements);

// Writes the whole of data to the open file descriptor fd (a copy's destination); false with errno
// telling the cause on failure. The program's writes of file data go through it.
bool EcritTout(int fd, const QByteArray& data);
// The French words of a write failure's errno: "le disque est plein", "accès refusé" …
QString RaisonEcriture(int err);

// Removes from the folder the temporary files of whole-file writes (any target) whose process has
// ended: what a killed save or a killed PDF left. Those of a process still running stay.
void RetireTemporairesAbandonnes(const QString& dossier);

// Tests: called once the data of a whole-file write lies in its temporary file, before it is
// flushed and renamed over the target. A non-zero errno makes the write fail with that cause
// (a full disk: ENOSPC); the hook may also end the process, as a kill between the steps would.
// Returns the former hook.
using AvantRemplacement = std::function<int(const QString& temporaire)>;
AvantRemplacement setAvantRemplacement(AvantRemplacement hook);

// Tests: called before each data write of the program's writers (whole-file writes, copies); a
// non-zero errno makes that write fail with that cause, as a full disk would (ENOSPC). Returns
// the former hook.
using FauteEcriture = std::function<int()>;
FauteEcriture setFauteEcriture(FauteEcriture hook);

}  // namespace platform
