// Process settings taken before the application object exists (see processus.h).
#include "platform/processus.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/memoire.h"

namespace platform {

void PrepareProcessus() {
  platform::memoire::PrepareTas();
  // The page of a document holds a dozen controls per line, all siblings in one frame: thousands
  // in a long document. Before repainting a control, the toolkit takes from its region every
  // opaque sibling stacked above it, walking all of them, so that one repaint after adding lines
  // grows with the square of their number. The controls of the page hardly overlap and are
  // painted back to front anyway: without that subtraction the screen is the same. A value the
  // user set is kept.
  if (!qEnvironmentVariableIsSet("QT_NO_SUBTRACTOPAQUESIBLINGS"))
    qputenv("QT_NO_SUBTRACTOPAQUESIBLINGS", QByteArrayLiteral("1"));
  // Every widget made posts an event to itself, and the GLib event loop wakes itself up with a
  // system call for each posted event: opening a long document made thousands of them. The
  // toolkit's own event loop wakes up once until it has run. The program needs nothing of GLib.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
}

}  // namespace platform
