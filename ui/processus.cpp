// Process settings taken before the application object exists (see processus.h).
#include "ui/processus.h"

#include <QByteArray>
#include <QtGlobal>

#include "platform/memoire.h"

namespace ui {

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
}

}  // namespace ui
