// Start-up procedure, stand-in until the window toolkit exists: the program starts and ends
// without touching any file. The real start-up replaces this file.
#include "core/Module1.h"

namespace Module1 {

int Main() { return 0; }

}  // namespace Module1
