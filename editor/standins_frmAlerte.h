// The least the line editor needs of the reminder window `frmAlerte`: the two popup menus it
// hosts for the main window's add button "++" and the lines' insert buttons. The reminder window
// itself comes with the reminders.
#pragma once

#include "ui/controls.h"

class FrmAlerte : public ui::Form {
 public:
  FrmAlerte();

  // "Ajouter": "Ligne vierge", "Ligne de titre", "Sous-total" appended at the end.
  ui::Menu mnuAddLine{this};
  ui::ControlArray<ui::Menu> mnuAdd{mnuAddLine, 3};
  // "Insérer": the same before the line whose index the menu's Tag holds.
  ui::Menu mnuInsertLine{this};
  ui::ControlArray<ui::Menu> mnuInsert{mnuInsertLine, 3};

  void mnuAdd_Click(int Index);
  void mnuInsert_Click(int Index);
};

inline ui::FormRef<FrmAlerte> frmAlerte;
