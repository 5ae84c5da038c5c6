// The least the line editor needs of the spelling check: its two flags. The check itself (word
// list, red marks, suggestions) comes with the spelling module.
#pragma once

namespace modOrthographe {

// The spell-check option ([Defaut] Ortho): typed texts are checked only while it is set.
inline bool bOrtho = false;
// A check may run now; the editor starts the spelling timer only when both flags are set.
inline bool bOrthoActif = true;

}  // namespace modOrthographe
