// The spelling check of the main window, which only editor/frmMain_orthographe.cpp uses: the
// check shared with the settings window, run on the main window's timer, marks and suggestion
// menu, with the box served last, its word and its mark.
#pragma once

#include "spelling_ui/correcteur.h"

class FrmMain;

class OrthographeMain : public Correcteur {
 public:
  explicit OrthographeMain(FrmMain& Fenetre);

 private:
  // The line descriptions share the page with their marks; the comment and remark boxes lie in
  // panels over the page, their marks on the window in front of them.
  static Support SupportOrtho(FrmMain& f, ui::TextBox& Zone);
};
