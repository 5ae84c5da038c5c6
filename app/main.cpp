// Brix Facturation: the executable hands over to Main, the start-up procedure, and then lives in
// the main window's event loop until the window closes.
#include <QApplication>

#include "core/Module1.h"
#include "ui/control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (!Module1::Main()) return 0;
  // Returns at once when the main window was closed during start-up.
  return ui::RunEventLoop();
}
