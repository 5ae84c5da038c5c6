// Process settings taken before the application object exists (see processus.h).
#include "platform/processus.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/memoire.h"

namespace platform {

void PrepareProcessus() {
  platform::memoire::PrepareTas();
  // Every widget made posts an event to itself, and the GLib event loop wakes itself up with a
  // system call for each posted event: opening a long document made thousands of them. The
  // toolkit's own event loop wakes up once until it has run. The program needs nothing of GLib.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
}

}  // namespace platform
