// The print dialog: printer, copies and collation, all pages or a range, all, odd or even pages,
// and two-sided printing. PrintDoc loads it for one job, shows the job's settings in it, shows it
// modally and reads isPrint; a confirmed dialog has written its choices into the job and made the
// chosen printer the application's printer.
#pragma once

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

// An up-down control beside its text box: steps the number in the box from 1 to 999.
class UpDown : public ui::VScrollBar {
 public:
  UpDown(ui::Parent parent, ui::TextBox& buddy);
  ui::TextBox& buddy;
};

class FrmPrint : public ui::Form {
 public:
  FrmPrint();
  ~FrmPrint() override;

  ui::ComboBox cboPrinters{this};  // item data: 0 local printer ("pl"), 1 network ("pn")
  ui::CommandButton cmdOptions{this};
  ui::Frame Frame1{this};
  ui::ControlArray<ui::PictureBox> picMasque{Frame1, {4}};
  ui::OptionButton optAll{picMasque[4]};
  ui::Label lblAll{picMasque[4]};
  ui::OptionButton optPages{picMasque[4]};
  ui::Label lblPages{picMasque[4]};
  ui::TextBox txtFrom{Frame1};
  UpDown udFrom{Frame1, txtFrom};
  ui::ControlArray<ui::Label> Label1{this, {0, 1, 2}};
  ui::TextBox txtTo{Frame1};
  UpDown udTo{Frame1, txtTo};
  ui::ComboBox cboRange{Frame1};
  ui::Frame Frame2{this};
  ui::TextBox txtCopies{Frame2};
  UpDown udCopies{Frame2, txtCopies};
  ui::CheckBox chkCollate{Frame2};
  ui::Label lblCollate{Frame2};
  ui::Image imgCollate{Frame2};
  ui::ControlArray<ui::Image> imgCollated{Frame2, {0, 1}};
  ui::CheckBox chkDuplex{this};
  ui::CommandButton cmdPrint{this};
  ui::CommandButton cmdCancel{this};

  bool isPrint() const { return isPrint_; }

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void cboPrinters_Click();
  void chkCollate_Click();
  void lblCollate_MouseUp();
  void lblAll_MouseUp();
  void lblPages_MouseUp();
  void ActivePlage();
  void cmdPrint_Click();
  void cmdCancel_Click();
  void cmdOptions_Click();

 private:
  void lieEvenements();
  void EffetFermeture();
  bool isPrint_ = false;
};

inline ui::FormRef<FrmPrint> frmPrint;

// The number a field of the dialog holds: the leading number of its text ("" and letters read
// as 0), rounded to a whole number, halves to even.
double NombreChamp(const QString& text);
