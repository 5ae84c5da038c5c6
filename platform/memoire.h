// The memory the process holds: what malloc keeps free after a large piece of work (a document of
// many lines closed) is given back to the system, so that the program holds again what it held
// before that work.
#pragma once

namespace platform {

// Once the program is next idle (its event loop about to wait for the user), gives the memory
// malloc holds free back to the system. Asked again before then, it is done once. Without an
// event loop (a program without windows), done at once.
void RendMemoireAuRepos();

}  // namespace platform
