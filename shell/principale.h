// The main window as the company windows reach it (the company chooser and the shared data
// folder): what they ask of it around a change of data folder, without seeing its controls. The
// main window's code sets the way to it once; it is null while no main window is loaded.
#pragma once

#include <QString>

#include "platform/atomicfile.h"

namespace shell {

class FenetrePrincipale {
 public:
  virtual ~FenetrePrincipale();
  // Writes the page layout into Param.ini of the current data folder; false when the file could
  // not be written (the user has been told).
  virtual bool SauveParam() = 0;
  // The same, returning the write's warnings (a folder the system did not confirm) to the caller
  // to tell; this default one hands none.
  virtual platform::ResultatEcriture EnregistreParam() {
    platform::ResultatEcriture r;
    r.fait = SauveParam();
    return r;
  }
  // Reads the current data folder again into the window (its Load handler).
  virtual void Form_Load() = 0;
  // The file of the logo the page shows ("" when none).
  virtual QString FichierLogo() = 0;
  // Before another company's folder is taken: the document language left without choice, so
  // that the new folder's language list is read afresh.
  virtual void AvantChangeSociete() = 0;
  // After it was taken: the line table shown as the new folder's layout wants it, the window
  // read again and the document number's list opened.
  virtual void ApresChangeSociete() = 0;
};

// The main window; null when none is loaded.
FenetrePrincipale* Principale();
// The main window's way to be found (set once by the main window's code).
void setAccesPrincipale(FenetrePrincipale* (*Acces)());

}  // namespace shell
