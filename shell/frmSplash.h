// The splash window: stands in front of everything while the program starts, with the product
// name, the version, and the progress of the table loads (a message line and a bar).
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

class FrmSplash : public ui::Form {
 public:
  FrmSplash();

  ui::Label lblProductName{this};
  ui::Label lblPlatform{this};
  ui::Label lblVersion{this};
  ui::Label lblCopyright{this};
  ui::Label lblWarning{this};
  ui::Frame fraBar{this};
  ui::Label lblProgress{fraBar};

  // Width of the progress bar in twips; a negative width is ignored.
  void Progress(int Valeur);

  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Unload(int& Cancel) override;
};

// The program-wide instance of the splash window.
inline ui::FormRef<FrmSplash> frmSplash;
