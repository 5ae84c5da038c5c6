// Brix Facturation: the executable hands over to Main, the start-up procedure, and then lives in
// the main window's event loop until the window closes. Started with the workbook-reading
// argument, it is the child process that reads one workbook for the running program (modXL.h)
// and ends.
#include <QApplication>
#include <QDBusConnection>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <thread>

#include "app/fin_systeme.h"
#include "core/Module1.h"
#include "core/modXL.h"
#include "platform/processus.h"
#include "ui/control.h"
#include "ui/traductions_qt.h"

namespace {

// No display to show the windows on: no platform asked for (QT_QPA_PLATFORM, -platform) and no
// X or Wayland display named. The toolkit would end the program with its own message in English
// and a core dump.
bool SansAffichage(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0) return false;
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
         qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland");
}

}  // namespace

int main(int argc, char** argv) {
  // First of all, before any thread starts: the process settings (platform/processus.h).
  platform::PrepareProcessus();
  if (argc == 3 && std::strcmp(argv[1], modXL::ArgumentConversion) == 0)
    return modXL::ConvertitEnEnfant(QString::fromLocal8Bit(argv[2]));
  if (SansAffichage(argc, argv)) {
    std::fputs("Brix Facturation ne peut pas démarrer : aucun affichage graphique n'est disponible "
               "(ni DISPLAY ni WAYLAND_DISPLAY n'est défini). Lancez le programme depuis une "
               "session de bureau.\n",
               stderr);
    return 1;
  }
  Module1::PrepareDemarrage();
  QApplication app(argc, argv);
  // The desktop's accessibility bridge asks for the session bus when the first window is shown;
  // where no bus is named, the system looks for one (it tries to start dbus-launch) and the
  // window waits for the answer. The same question is put now, on a thread of its own, while the
  // start reads its files: the bridge then finds the answer ready, the same bus or none. Joined
  // before the application goes.
  std::jthread bus;
  const QString plateforme = QGuiApplication::platformName();
  if (plateforme == QLatin1String("xcb") || plateforme.startsWith(QLatin1String("wayland")))
    bus = std::jthread([] { QDBusConnection::sessionBus(); });
  // The desktop (Wayland's above all) ties the windows to the menu entry and its icon by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("brix"));
  // Qt's own dialogs (open, save, print options, colour, font) speak French, and write their
  // dates and sizes the French way whatever the system's language.
  const auto francais = ui::TraductionsQt();
  if (QLocale::system().language() != QLocale::French)
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // A logout or a shutdown ends the program as a close that cannot ask (app/fin_systeme.h),
  // during the start as well.
  fin::InstalleFinParSignal();
  if (!Module1::Main()) return 0;
  // Returns at once when the main window was closed during start-up.
  return ui::RunEventLoop();
}
