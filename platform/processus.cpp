// Process settings taken before the application object exists (see processus.h).
#include "platform/processus.h"

namespace platform {

void PrepareProcessus() {
  // The program starts once, with the user's environment as it is: malloc's settings are the
  // user's own (GLIBC_TUNABLES), read by the C library when the process starts.
  // The toolkit keeps its GLib event loop: the native file, colour and font dialogs of the GTK
  // platform theme run GLib's loop while they are open, and with the toolkit's own loop instead
  // the program's windows stay unpainted behind them until they close.
}

QProcessEnvironment EnvironnementUtilisateur() { return QProcessEnvironment::systemEnvironment(); }

}  // namespace platform
