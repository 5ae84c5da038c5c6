// The least the line editor needs of the spelling check: its two flags. The check itself (word
// list, red marks, suggestions) comes with the spelling module.
#pragma once

namespace modOrthographe {

// The two flags as one group (`modOrthographe::drapeaux = {};` puts both back), each also used
// by its own name.
struct Drapeaux {
  // The spell-check option ([Defaut] Ortho): typed texts are checked only while it is set.
  bool bOrtho = false;
  // A check may run now; the editor starts the spelling timer only when both flags are set.
  bool bOrthoActif = true;
};
inline Drapeaux drapeaux;
inline bool& bOrtho = drapeaux.bOrtho;
inline bool& bOrthoActif = drapeaux.bOrthoActif;

}  // namespace modOrthographe
