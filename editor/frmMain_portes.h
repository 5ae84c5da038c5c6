// The doors through which the windows of the folders below reach the main window without its
// class: the settings window and the header wizard (settings/page.h), the company windows
// (shell/principale.h) and the deliveries window (lists/facture_ouverte.h). The main window's
// construction file sets them (frmMain.cpp).
#pragma once

namespace lists {
class FactureOuverte;
}
namespace settings {
class PagePrincipale;
}
namespace shell {
class FenetrePrincipale;
}

namespace editor {

// The main window as the settings window sees it (and the company windows, as a part of it);
// null when not loaded and Charge is false.
settings::PagePrincipale* PagePrincipale(bool Charge);
// The same for the company windows: null when not loaded.
shell::FenetrePrincipale* FenetrePrincipale();
// The open invoice of the main window as the deliveries window sees it; loads the main window.
lists::FactureOuverte* FactureOuverte();

}  // namespace editor
