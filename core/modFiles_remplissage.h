// The flag that code filling the main window's document controls sets (loading a document,
// moving lines, picking an article): while it is set, the editing handlers neither search, nor
// recompute, nor mark the document changed.
#pragma once

namespace modFiles {

inline bool bRemplissage = false;

}  // namespace modFiles
