// Brix Facturation: the executable hands over to Main, the start-up procedure, and then lives in
// the main window's event loop until the window closes. Started with the workbook-reading
// argument, it is the child process that reads one workbook for the running program (modXL.h)
// and ends.
#include <QApplication>
#include <QLocale>

#include <cstring>

#include "core/Module1.h"
#include "core/modXL.h"
#include "platform/processus.h"
#include "ui/control.h"
#include "ui/traductions_qt.h"

int main(int argc, char** argv) {
  // First of all, before any thread starts: the process settings (platform/processus.h).
  platform::PrepareProcessus();
  if (argc == 3 && std::strcmp(argv[1], modXL::ArgumentConversion) == 0)
    return modXL::ConvertitEnEnfant(QString::fromLocal8Bit(argv[2]));
  Module1::PrepareDemarrage();
  QApplication app(argc, argv);
  // The desktop (Wayland's above all) ties the windows to the menu entry and its icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("brix"));
  // Qt's own dialogs (open, save, print options, colour, font) speak French, and write their
  // dates and sizes the French way whatever the system's language.
  const auto francais = ui::TraductionsQt();
  if (QLocale::system().language() != QLocale::French)
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  if (!Module1::Main()) return 0;
  // Returns at once when the main window was closed during start-up.
  return ui::RunEventLoop();
}
