// Where a path may lead with respect to the data folder. A path named by the data folder's own
// files (its settings, its documents, a backup) may come from another computer or from anyone who
// handed the folder over; what it names is compared with the data folder on the disk, ".." and
// links resolved, never by its text alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/stat.h>

namespace platform::chemin_donnees {

// The place the disk gives for Path (relative ones from the current folder): its names found as
// the program's reads find them (platform::paths::onDisk), then taken one by one from the root,
// each link replaced by where it leads and each ".." taken to the parent of the place reached so
// far, so that "Data/lien/../.." is judged where the link takes it and never on its text. A name
// that does not exist follows as written (where a new file or folder would be made). A path whose
// links loop has no place: its absolute form with ".." taken on the text is given (nothing can be
// opened through it). "" for "".
QString Canonique(const QString& Path);

// True when Path is Dossier or lies inside it once both are canonical: compared at a separator,
// so that "/a/Brix2" is not inside "/a/Brix". A path whose links loop is never inside.
bool EstDans(const QString& Path, const QString& Dossier);

// The same for a path whose place was judged where it entered: a place below Dossier (the data
// folder it is walked from is Dossier on disk) is inside, since every walk of it refuses a step
// out; any other is judged as EstDans judges its text.
struct Lieu;
bool EstDans(const Lieu& L, const QString& Dossier);

// Where Path leads inside Dossier, as Dossier followed by the names the disk gives below it (no
// link, no ".." left), so that every reader and writer of it reaches that one file; "" when Path
// does not lead inside Dossier (EstDans).
QString DansDossier(const QString& Path, const QString& Dossier);

// True when a stored path must stay inside the data folder: a relative path, a path written the
// Windows way (a drive letter or a "\" separator) or a network path ("\\server\share",
// "//server/share"). Only an absolute Linux path ("/…", the form the program's own windows
// write when the user picks a file) is the user's choice and may lead elsewhere.
bool Confine(const QString& Stocke);

// Where the absolute path Octets (the names' bytes) leads once the folder Neuf stands in the place
// of the folder Dossier (both absolute, links resolved, as the disk gives them): walked as
// Canonique walks a path, what lies in Dossier being read in Neuf. The place is given in the terms
// of Dossier in place; nullopt when its links loop or one cannot be read. A restore judges the
// links of the folder it prepares by it before that folder takes the data folder's place.
std::optional<QByteArray> PlaceApresEchange(const QByteArray& Octets, const QByteArray& Dossier,
                                            const QByteArray& Neuf);

// A path judged inside the data folder is then opened in one act: from the data folder's own
// handle, each step below it taken from the handle of the one before, so that a folder swapped for
// a link after the judgement (by another user of a shared folder) is never followed out (the walk,
// platform/marche_dossier.h).

// Judges Path as DansDossier does and, when it leads inside Dossier, keeps the judgement: from
// then on every read of Path (platform::readRegularFile) and every whole-file write of it
// (platform::FichierTemporaire, writeFileAtomic) walks it from Dossier's handle (Ouverture) and
// refuses any step that leads out, at the time of the open. Gives DansDossier's answer.
QString JugeDedans(const QString& Path, const QString& Dossier);

// A place below the data folder, as a value: the data folder (its bytes on disk, whose handle
// every walk starts from) and the names below it as they stand on disk. JugementDe makes it from
// a path's text where the path enters; the caller then carries it to every check and action on
// that place (platform::statFile, readRegularFile … take it), so that the text is not judged
// again at each call. Each of them walks it from the data folder's handle and refuses a step out.
struct Jugement {
  QByteArray dossier;
  QByteArray relatif;
};
// A path with its place judged once where it entered the program (LieuDe): below the data folder
// in use, or judged inside it (JugeDedans), the place as a value (dedans), walked from the data
// folder's handle by every check and action it is carried to; elsewhere none, and the path is
// reached by its name (texte). The text is also what messages show.
struct Lieu {
  QString texte;
  std::optional<Jugement> dedans;
  quint64 epoque = 0;
};
Lieu LieuDe(const QString& Path);
// The same for a path checked at once (exists, status): Vu receives the status of the place below
// the data folder that the walk judging it met when it reached the place whole (links followed),
// which the check takes rather than walking again; nothing otherwise.
Lieu LieuDe(const QString& Path, std::optional<struct stat>& Vu);
// True when Lieu was made under the judgements that hold now (Epoque): a place kept across calls is
// made again once this is false.
bool Actuel(const Lieu& L);

// The judgement kept for Path (compared on its text, "\" and "." taken away), if any; else, when
// the text of Path lies below the data folder in use (DossierDonnees) without "..", whatever form
// it was written in (an absolute path as a data folder made by the program stores its tables, a
// document, a picture or a PDF of the year's folders), that folder and the names below it: every
// read and write of such a path walks it from the data folder's handle and refuses a step out.
// A path whose text lies elsewhere and leads outside is the user's own choice: nothing (opened by
// its name).
std::optional<Jugement> JugementDe(const QString& Path);

// Keeps for Path the judgement JugementDe gives it now: a path below the data folder in use is
// then walked from that folder by every later read and write, whatever the data folder in use is
// by then, so that a read started now and made on another thread (a table read ahead at the
// start) never opens the path by its name once the data folder in use changed or was forgotten.
// A path that lies elsewhere keeps nothing.
void GardeJugement(const QString& Path);

// The data folder in use, as the program names it (its text), given by Fournisseur each time a
// path is opened, on any thread: set once by the program's settings module. No data folder ("")
// leaves only the judgements kept. Returns the former one.
using FournisseurDossier = QString (*)();
FournisseurDossier setDossierDonnees(FournisseurDossier Fournisseur);

// A number that changes whenever JugementDe may give another answer for a path of the same text:
// the data folder in use changed, or a judgement was kept or forgotten. A place made from a text
// is carried as long as this number stays the same; it is made again after.
quint64 Epoque();

// The data folder in use (setDossierDonnees) and the names of the absolute path Path below it, by
// their texts: the folder as the program names it (cleaned) and the names of Path after it, "."
// taken away. nullopt when no data folder is in use, when Path is relative, climbs with ".." or
// does not lie strictly below that folder's text. The any-case lookup (platform::paths) reads the
// folders below it from its handle only.
struct SousDossier {
  QString dossier;
  QStringList noms;
};
std::optional<SousDossier> SousDossierEnUsage(const QString& Path);
// The data folder in use as SousDossierEnUsage takes it (absolute, cleaned): nullopt when there is
// none.
std::optional<QString> DossierEnUsage();

}  // namespace platform::chemin_donnees
