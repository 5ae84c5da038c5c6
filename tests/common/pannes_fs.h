// Tests: the file-system calls of the thread that arms it fail one at a time, the way database
// engines test their I/O paths. The program's own code, Qt and the C++ library all reach the
// system through the C library's functions; the test executables that link
// tests/common/pannes/pannes_fs.cpp define those functions themselves (rename, unlink, mkdir,
// open for writing, write, fsync …), count the calls of the armed thread and make the N-th fail
// with the chosen errno, forwarding every other call to the C library unchanged. Disarmed, and on
// every other thread, nothing is counted or changed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pannes_fs {

// How many calls fail: the N-th alone (a passing fault), or the N-th and every later one (a disk
// that fills up or turns read-only, so that the steps that put things back fail too); or the
// process is killed (SIGKILL) as it comes to the N-th call, which is never made: a real stop,
// after which nothing runs (for a child process; the line "pannes_fs: tué à l'appel N" on its
// standard error tells that kill from any other end).
enum class Duree { Seul, Suivants, Tue };

// While it lives, the N-th file-system call of this thread (from 1; 0: none) fails with Errno,
// and with Duree::Suivants every call after it as well.
class Panne {
 public:
  explicit Panne(int N, int Errno = 5 /* EIO */, Duree Quand = Duree::Seul);
  // Every call of the function Fonction ("rename" …) whose path holds Motif fails with Errno,
  // each time (a rename a file system refuses whatever is tried). Fonction "lecture" stands for
  // every opening for reading (a listing of a folder, a file opened to be read: a folder or a file
  // the user may not read, also for a test run as root); "ecriture" for every call that changes
  // the disk (a folder that cannot be written, also for root); "suppression" for every removal of a
  // name (unlink, unlinkat, rmdir, remove); "fsync_dossier" for the flush of a folder alone
  // ("fsync" fails those of files and folders). A path relative to a folder's descriptor is matched
  // from that folder's own path, and a file reopened from its handle (/proc/self/fd/N) by the
  // path it was opened under.
  Panne(const char* Fonction, const QString& Motif, int Errno);
  ~Panne();
  Panne(const Panne&) = delete;
  Panne& operator=(const Panne&) = delete;
  // The calls counted so far, and whether the N-th was reached (the failure was given).
  int Appels() const;
  bool Donnee() const;
  // The counted calls, "rename /a/b -> /a/c" …, the failed one marked "ECHEC".
  QStringList Journal() const;
  // The M-th call fails as well: a second, passing failure after the first, so that a step that
  // puts things back fails while those after it work.
  void Aussi(int M);
  // From now on the N-th call (counted from the start, as Appels counts) fails, and with
  // Duree::Suivants every later one: a disk that turns read-only at a chosen step of the work
  // (Puis(Appels() + 1, Duree::Suivants)), the other settings kept (SansEchange).
  void Puis(int N, Duree Quand = Duree::Seul);
  // Just before the N-th counted call is made (from 1), Action runs, its own file calls neither
  // counted nor failed; the call then goes on as usual. Several actions may wait, one a call: a
  // change made on the disk between two steps of the work, at a step the test chooses.
  void Avant(int N, std::function<void()> Action);
  // Stops counting now (the destructor does it too).
  void Fin();
  // The exchange of two names (renameat2 with RENAME_EXCHANGE) is refused as a file system that
  // lacks it refuses it (EINVAL), without being counted.
  void SansEchange();

 private:
  bool active_ = true;
};

}  // namespace pannes_fs
