// The settings window's tab "Textes": the document texts of one language, edited, applied to the
// language table and chosen as the default language. The settings window builds this page on its
// second tab and reads the reference titles and the foot remarks from it at "OK".
#pragma once

#include "ui/controlarray.h"
#include "ui/controls.h"

class OngletTextes {
 public:
  // Page: the container of the tab. TxtDate: the box of the first tab that edits document text 4.
  OngletTextes(ui::Parent page, ui::TextBox& TxtDate);

  // 0 to 2: the reference titles; 3: the foot remark of quotes; 4: of invoices; 5: of delivery notes.
  ui::ControlArray<ui::TextBox> txtRefTitre;

  // The document texts shown were changed since they were last filled or applied.
  bool bTextesModifies = false;
  // The default document language, from 1; 0 when none is stored.
  int LangueDefaut = 0;

  // Fills the page when the settings window loads, after LangueDefaut is set.
  void Form_Load();
  // Sets the page's captions from the interface-language file.
  void TraduitFeuille();

 private:
  ui::TextBox& txtDate_;
};
