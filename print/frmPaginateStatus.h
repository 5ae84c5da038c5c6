// The small status window of a preview's pagination: "Making" above "Page: " and the count, in
// the corner of the screen where the taskbar clock sits.
#pragma once

#include "ui/controls.h"
#include "ui/form.h"

class FrmPaginateStatus : public ui::Form {
 public:
  FrmPaginateStatus();

  ui::Label lbl{this};
  ui::Label lblStatus{this};

  // "Page: " and the count, repainted at once.
  void MontrePage(int PageCount);

  void Form_Load() override;
  void Form_Activate() override;
};

inline ui::FormRef<FrmPaginateStatus> frmPaginateStatus;
