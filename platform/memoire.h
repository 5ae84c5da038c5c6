// The memory the process holds: what malloc keeps free after a large piece of work (a document of
// many lines closed) is given back to the system, so that the program holds again what it held
// before that work.
#pragma once

#include <cstddef>

namespace platform {

// Once the program is next idle (its event loop about to wait for the user), gives the memory
// malloc holds free back to the system. Asked again before then, it is done once. Without an
// event loop (a program without windows), done at once.
void RendMemoireAuRepos();

// Asks the system to back a large block about to be written whole ([debut, debut + taille)) with
// large pages where it gives them on request (Linux's transparent huge pages): the block is then
// mapped in a few steps instead of one for each 4 KB page as it is first written, which on some
// machines costs more than the writing. Only the part of the block aligned on the large page's
// size is concerned. The block's content and its owner do not change; where large pages cannot be
// had (another system, none configured), nothing is done.
void PagesLarges(void* debut, std::size_t taille);

}  // namespace platform
