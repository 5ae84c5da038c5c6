// The one removal of a tree for the tests, the benchmarks and the fuzzing harnesses: each removes
// only what it made for itself, under the temporary folder. A path that comes out empty (a value
// not set yet), relative (an empty QDir is the current folder), or that names the root, the home
// folder, the current folder or anything holding them is refused before anything is touched, so
// that a fault in a test can never remove the checkout it runs from.
#pragma once
#include <QByteArray>
#include <QString>

namespace nettoyage {

// Removes Chemin with everything in it: a folder and all below it, or a file, or a link (the link
// itself, never what it names). Only a path a test may have made is taken: absolute, without "."
// or "..", strictly below the temporary folder (QDir::tempPath(), that is TMPDIR, or /tmp, where a
// test makes a folder whose name must stay short) once the links of the folder that holds it are
// resolved, and holding neither the home folder ($HOME or the user's own) nor the current folder.
// Anything else is refused whole: nothing is removed, the refusal is printed on standard error,
// false with *Raison. A path that does not exist is success.
// The walk goes by handle, never follows a link, never enters another mount, and goes on past an
// entry it cannot remove: false (with *Raison naming the first thing left) when anything is left.
bool SupprimeTemporaire(const QString& Chemin, QString* Raison = nullptr);
// The same for a path given by its bytes (names that are not UTF-8).
bool SupprimeTemporaireOctets(const QByteArray& Chemin, QString* Raison = nullptr);

}  // namespace nettoyage
