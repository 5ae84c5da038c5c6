// Process settings taken before the application object exists (see processus.h).
#include "platform/processus.h"

#include "platform/memoire.h"

namespace platform {

void PrepareProcessus() {
  platform::memoire::PrepareTas();
  // The toolkit keeps its GLib event loop: the native file, colour and font dialogs of the GTK
  // platform theme run GLib's loop while they are open, and with the toolkit's own loop instead
  // the program's windows stay unpainted behind them until they close.
}

}  // namespace platform
