// The main window behind the door of shell/principale.h: each answer is the main window's own
// control or procedure.
#include "editor/frmMain_portes.h"

#include "core/modFiles_etat.h"
#include "editor/frmMain.h"
#include "editor/modFiles_param.h"
#include "shell/principale.h"

namespace {

class Principale final : public shell::FenetrePrincipale {
 public:
  bool SauveParam() override { return modFiles::SauveParam(); }
  void Form_Load() override { m().Form_Load(); }
  QString FichierLogo() override { return m().imgLogo.tag(); }
  void AvantChangeSociete() override { m().cmbLangue.setListIndex(-1); }
  void ApresChangeSociete() override {
    FrmMain& f = m();
    modFiles::bRemplissage = true;
    f.chkMasqueR.setValue(ui::vbChecked);
    f.chkMasqueR.setValue(ui::vbUnchecked);
    modFiles::bRemplissage = false;
    f.Form_Load();
    int ouvrir = 1;
    f.ucNFact1.OuvreCombo(ouvrir);
  }

 private:
  static FrmMain& m() { return frmMain.get(); }
};

Principale principale;

}  // namespace

namespace editor {

shell::FenetrePrincipale* FenetrePrincipale() { return frmMain.isLoaded() ? &principale : nullptr; }

}  // namespace editor
