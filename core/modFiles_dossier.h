// Copy of a whole data folder into a new folder (backups, the shared data folder).
#pragma once
#include <QString>

namespace modFiles {

// Copies the folder Source with everything in it to the new folder Target. Refused with a message
// when something named Target exists already or when Target lies inside Source; a copy that fails
// on the way is reported, and what it had made of Target is removed. True only when the whole
// folder was copied.
bool SauveDossier(const QString& Source, const QString& Target);

}  // namespace modFiles
