// The doors through which the windows of the folders below reach the main window without its
// class: the company windows (shell/principale.h). The main window's construction file sets
// them (frmMain.cpp).
#pragma once

namespace shell {
class FenetrePrincipale;
}

namespace editor {

// The main window as the company windows see it; null when it is not loaded.
shell::FenetrePrincipale* FenetrePrincipale();

}  // namespace editor
