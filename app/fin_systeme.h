// The end of the program asked by the system (SIGTERM at a logout or a shutdown, SIGHUP when the
// session goes): a close that cannot ask. What the user confirmed is on disk (the page layout, as
// a close writes it), the open document's unsaved changes are kept in the data folder for the
// next start to offer, and the program ends without showing anything.
#pragma once

#include <QStringList>

namespace fin {

// Writes what the end keeps: the page layout into Param.ini, the open document's unsaved changes
// into the kept document (editor/frmMain_garde.cpp). Nothing is asked or shown; what could not be
// written is returned, one sentence each. While a restore changes the data folder, or once it left
// it in parts (sauvegarde::DonneesIntouchables), nothing at all is written.
QStringList GardeAvantFin();

// Installs the handlers of SIGTERM and SIGHUP (platform/signaux.h): on either, GardeAvantFin, the
// running-program socket let go, and the process ends at once (status 0), whatever window is
// open. False when they could not be installed (the signals then end the program as before).
bool InstalleFinParSignal();

}  // namespace fin
