// The walk from a folder's handle: a path below a folder reached in one act, each step taken from
// the handle of the folder before it, so that a folder swapped for a link after the path was
// judged or listed (by another user of a shared folder) is never followed where it leads.
// Ouverture and DossierSansLien open what they reach O_PATH and change nothing on the disk;
// OuvreSansLien opens its last name with the caller's flags. Two walks:
// - Ouverture follows the links that stay inside the folder and refuses, at the time of the open,
//   any step that leads out of it (EXDEV, RaisonRefus: "le chemin mène hors du dossier de
//   données"); links that loop or are too many end it (ELOOP). Every read and whole-file write of
//   a path below the data folder walks it so (which paths: platform/chemin_donnees.h).
// - DossierSansLien and OuvreSansLien follow no link at all, the last name included (ELOOP or
//   ENOTDIR for a link, EXDEV for ".."): the copies of backup and restore.
// Where the kernel has it, openat2 with RESOLVE_BENEATH makes the walk in one call, made again as
// often as a signal interrupts it (EINTR) and up to 8 calls in all when the kernel asks for it
// again (EAGAIN: a rename seen during the walk). Where openat2 is missing, refused, lacks a flag
// or was asked again too often, the walk goes name by name with O_NOFOLLOW, each link read from
// its own handle (platform/lien.h). A walk that fails gives the system's cause (errno, or
// Ouverture::erreur) and leaves no descriptor open. The names stay in platform::chemin_donnees,
// the module whose judged paths the walk opens.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

#include <sys/stat.h>

namespace platform::chemin_donnees {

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

// The status of what an Ouverture of relatif below dossier reaches (links followed, a step out
// refused), taken as that walk takes it but without opening the object: the folder that holds the
// last name reached by the kernel's walk (the folder itself when relatif is one name), and the
// name's status there when it is no link (ENOENT when it is missing there); any other case (a link as the last name, a step the
// kernel leaves to the walk by names, an error) is the Ouverture's own answer. False with errno
// (the Ouverture's erreur()) when nothing is reached.
bool Etat(const QByteArray& dossier, const QByteArray& relatif, struct stat& st);

// The folder relatif below dossier (links followed, a step out refused) as an Ouverture reaches
// it, opened O_PATH: by the kernel's walk from Racine (dossier's handle, opened by the caller) in
// one call where it can, otherwise by the Ouverture. -1 with errno when it is not reached, ENOTDIR
// when what is reached is no folder.
int OuvreDossier(int Racine, const QByteArray& dossier, const QByteArray& relatif);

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
// The same two walks from the folder opened as Dossier (a handle, any mode, which stays open): the
// folder is never reached by its path again, so that a folder whose name was swapped for a link
// since it was opened is never followed either.
int DossierSansLien(int Dossier, const QByteArray& Relatif, QByteArray& Nom);
int OuvreSansLien(int Dossier, const QByteArray& Relatif, int Flags, unsigned Mode = 0);

// The place the system gives for what the descriptor fd opens (its path, links resolved, where it
// stands now); nullopt when the system names none (a file removed since, a place unreachable).
std::optional<QByteArray> PlaceDuDescripteur(int fd);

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
