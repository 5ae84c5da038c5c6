// Removals that stay on their own file system. A folder removed with everything in it is walked by
// handle: each folder is opened from the handle of the one that holds it, without following a
// link (a link is removed, never what it names), and its mount is checked on that handle before
// anything in it is touched. A folder that lies on another mount than the place the removal
// started from (a bind mount, another disk, mounted before the removal or while it runs) is never
// entered: what is mounted there keeps every file, and the removal fails naming it.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace platform::suppression {

// Removes Chemin (its bytes on disk, as paths::onDisk gives them): a folder with everything in it,
// or a file, a link (the link itself), a FIFO … The folder that holds Chemin is reached by its
// path (its links followed) and gives the mount the removal keeps to. Nothing there is success.
// Every entry that can be removed is; false when anything is left, with *Raison (when given) the
// French reason of the first thing left, naming it: "<place> est un point de montage : ce qui y
// est monté n'a pas été supprimé" for a folder on another mount (or whose mount cannot be read),
// "<place> : <reason of the system>" otherwise. errno then tells the first cause (EXDEV for a
// mount). A tree deeper than the process may hold open folders fails (EMFILE), leaving its deepest
// part.
bool SupprimeArbre(const QByteArray& Chemin, QString* Raison = nullptr);
// The same for the entry Nom of the folder opened as Parent (a handle, any mode), which gives the
// mount kept to; Place (bytes) names it in *Raison. The entry is reached from that handle alone:
// a folder whose path was swapped meanwhile is never reached through its name.
bool SupprimeArbre(int Parent, const QByteArray& Nom, const QByteArray& Place, QString* Raison = nullptr);

// Removes the entries of the folder Dossier (a handle, any mode) that are not folders: files,
// links, FIFOs … Folders inside are left, never entered. Dossier must lie on the mount of
// Reference (a folder handle, the place the removal keeps to) and be no mount root, else nothing
// is removed (EXDEV). Enleve, when given, is told each name removed (bytes); Echec each name that
// could not be, with its errno. False when Dossier is refused (errno EXDEV), cannot be read (its
// errno), or any entry is left (errno 0: each was told to Echec).
bool VideFichiers(int Dossier, int Reference,
                  const std::function<void(const QByteArray& Nom)>& Enleve = {},
                  const std::function<void(const QByteArray& Nom, int Err)>& Echec = {});

// The mount a folder opened as fd lies on: its device, the kernel's mount id where statx gives it
// (Linux 5.8 and later), and whether it is the root of a mount (known from Linux 5.8 too).
struct Montage {
  dev_t dev = 0;
  std::uint64_t id = 0;
  bool idConnu = false;
  bool racine = false;
};
// nullopt when fd cannot be examined.
std::optional<Montage> MontageDe(int fd);
// True when the folder fd lies on Reference's mount and is not a mount root itself. For a folder
// below Reference's folder the mount id alone decides (see suppression.cpp); before Linux 5.8,
// the device alone.
bool SurLeMontage(int fd, const Montage& Reference);

// Tests: makes the mount probe report, for the folder fd, the mount id the hook gives (Lu the id
// the system gave). Returns the former hook.
using SondeMontage = std::function<std::uint64_t(int fd, std::uint64_t Lu)>;
SondeMontage setSondeMontage(SondeMontage hook);

}  // namespace platform::suppression
