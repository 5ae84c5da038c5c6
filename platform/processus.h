// What the process sets before the application object exists: how its memory is taken, how the
// window toolkit repaints and which event loop it runs. The program's main, the tests and every
// benchmark call it first, so that all of them run the program the same way.
#pragma once

namespace platform {

void PrepareProcessus();

}  // namespace platform
