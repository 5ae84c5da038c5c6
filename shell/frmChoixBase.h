// The company window: lists the companies of the first company folder, creates a new one in a
// subfolder of it, and switches the running program to the chosen one.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

class FrmChoixBase : public ui::Form {
 public:
  FrmChoixBase();

  // The companies; each entry's ItemData is its section number (0 for [XlPath], n for
  // [XlPath & n]), which names the company whatever its place in the list.
  ui::ListBox lstSociete{this};
  ui::CommandButton cmdAdd{this};
  ui::TextBox txtNom{this};
  ui::CommandButton cmdCreate{this};
  ui::CommandButton cmdUndo{this};
  ui::CommandButton cmdOk{this};

  void Form_Load() override;
  void Form_Activate() override;
  void cmdAdd_Click();
  void cmdCreate_Click();
  void cmdOk_Click();
  void cmdUndo_Click();
  void lstSociete_DblClick();

  // The lowest company number (2 to 5) that names no company yet: its section has no folder and
  // its folder Brix & n holds no settings. 0 when every number is taken.
  static int NumeroLibre();

 private:
  void lieEvenements();
};

// The program-wide instance of the company window.
inline ui::FormRef<FrmChoixBase> frmChoixBase;
