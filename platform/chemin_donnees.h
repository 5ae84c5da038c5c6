// Where a path may lead with respect to the data folder. A path named by the data folder's own
// files (its settings, its documents, a backup) may come from another computer or from anyone who
// handed the folder over; what it names is compared with the data folder on the disk, ".." and
// links resolved, never by its text alone.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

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
// a link after the judgement (by another user of a shared folder) is never followed out.

// Judges Path as DansDossier does and, when it leads inside Dossier, keeps the judgement: from
// then on every read of Path (platform::readRegularFile) and every whole-file write of it
// (platform::FichierTemporaire, writeFileAtomic) walks it from Dossier's handle (Ouverture) and
// refuses any step that leads out, at the time of the open. Gives DansDossier's answer.
QString JugeDedans(const QString& Path, const QString& Dossier);

// A path kept by JugeDedans: the data folder (its bytes on disk) and the names below it.
struct Jugement {
  QByteArray dossier;
  QByteArray relatif;
};
// The judgement kept for Path (compared on its text, "\" and "." taken away), if any; else, when
// the text of Path lies below the data folder in use (DossierDonnees) without "..", whatever form
// it was written in (an absolute path as a data folder made by the program stores its tables, a
// document, a picture or a PDF of the year's folders), that folder and the names below it: every
// read and write of such a path walks it from the data folder's handle and refuses a step out.
// A path whose text lies elsewhere and leads outside is the user's own choice: nothing (opened by
// its name).
std::optional<Jugement> JugementDe(const QString& Path);

// The data folder in use, as the program names it (its text), given by Fournisseur each time a
// path is opened, on any thread: set once by the program's settings module. No data folder ("")
// leaves only the judgements kept. Returns the former one.
using FournisseurDossier = QString (*)();
FournisseurDossier setDossierDonnees(FournisseurDossier Fournisseur);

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

// A file or folder reached below a folder in one walk. The walk starts from the folder's handle
// (the folder itself reached by its path, links followed) and each name is opened from the handle
// of the folder before it, without following links: a link is read from the handle of the link
// itself and its target walked the same way, ".." is the folder before in the walk. A step that
// would leave the folder (an absolute target, a ".." above it) is taken only when the place it
// names, links resolved, lies inside: the walk then starts again from the folder's handle.
// Where the kernel has it, openat2 with RESOLVE_BENEATH does the walk in one call; the walk by
// names is taken where it is missing, or for an absolute link.
class Ouverture {
 public:
  // Walks relatif (bytes, "/" separators) below dossier, every link followed, the last one too.
  Ouverture(const QByteArray& dossier, const QByteArray& relatif);
  ~Ouverture();
  Ouverture(const Ouverture&) = delete;
  Ouverture& operator=(const Ouverture&) = delete;

  // 0 when the object was reached, else the cause: EXDEV a step leads out of the folder, ELOOP the
  // links loop or are too many, ENOENT a name is missing (dossierFd() and nom() then give where a
  // missing last name would be made), ENOTDIR, EACCES …
  int erreur() const { return err_; }
  // The object, opened O_PATH (never read, never blocks): -1 when it was not reached.
  int objet() const { return objet_; }
  // The folder that holds the object (O_PATH), and the object's name in it (never a link when the
  // last link was followed); -1 when the walk stopped before its last name.
  int dossierFd() const { return dossier_; }
  const QByteArray& nom() const { return nom_; }
  // True when the last name of relatif was a link that the walk followed.
  bool parLien() const { return parLien_; }

 private:
  int err_ = 0;
  int objet_ = -1;
  int dossier_ = -1;
  QByteArray nom_;
  bool parLien_ = false;
};

// The copies of backup and restore take no link as a way: each entry is reached below the folder
// copied (reached by its path, links followed) without following a link at any step, the last one
// included, so that an entry swapped for a link after the folder was listed is never followed.

// The folder that holds the last name of Relatif (bytes, "/" separators, no ".."), below Dossier:
// opened O_PATH with each step below Dossier taken from the one before without following a link
// (openat2 with RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH, made again as Ouverture makes it when a
// signal interrupts it or the kernel asks for it again, else name by name with O_NOFOLLOW). Nom
// receives the last name ("." for Dossier itself). -1 with errno (ELOOP or ENOTDIR for a link on
// the way, EXDEV for "..") when it cannot be reached.
int DossierSansLien(const QByteArray& Dossier, const QByteArray& Relatif, QByteArray& Nom);
// Opens Relatif below Dossier with Flags (O_NOFOLLOW and O_CLOEXEC added), reached as
// DossierSansLien reaches its folder: a link as the last name gives ELOOP (with O_PATH, the link
// itself). -1 with errno on failure.
int OuvreSansLien(const QByteArray& Dossier, const QByteArray& Relatif, int Flags, unsigned Mode = 0);

// The French reason of a path refused by an Ouverture: "le chemin mène hors du dossier de
// données" (EXDEV) …; "" for other causes, which the caller tells in its own words.
QString RaisonRefus(int err);

// Tests: true makes Ouverture and DossierSansLien walk by names as where openat2 is missing.
// Returns the former value.
bool setSansOpenat2(bool sans);
// Tests: the call Ouverture and DossierSansLien make in place of the system's openat2 (dirfd,
// path, how, size, with the system call's answer and errno), to give the answers a kernel gives
// rarely; nullptr: the system's. Returns the former one.
using Openat2 = long (*)(int dirfd, const char* path, void* how, std::size_t size);
Openat2 setOpenat2(Openat2 appel);

}  // namespace platform::chemin_donnees
