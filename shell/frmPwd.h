// The opening password window: the start question (one box and "Ok"; three wrong answers are
// refused, the fourth ends the program) and the change of the password from the settings window.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

class FrmPwd : public ui::Form {
 public:
  FrmPwd();

  ui::Label Label1{this};
  ui::TextBox txtOldPwd{this};
  ui::CommandButton cmdOpen{this};
  ui::ControlArray<ui::Label> Label2{this, 2};
  ui::ControlArray<ui::TextBox> txtNewPwd{this, 2};
  ui::CommandButton cmdUndo{this};
  ui::CommandButton cmdOk{this};

  // Asks the opening password (Module1::MotDePasse). True once the right one was typed; false
  // when the program ended instead (a fourth wrong answer).
  bool OpenPrg();
  // Sets, changes or removes the opening password; returns when the window closes.
  void ModifPwd();

  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void cmdOpen_Click();
  void cmdOk_Click();
  void cmdUndo_Click();

 private:
  int essais_ = 0;          // answers to the start question so far
  bool question_ = false;   // the window asks the start question
  bool accepte_ = false;    // the right password was typed
};

// The program-wide instance of the password window.
inline ui::FormRef<FrmPwd> frmPwd;
