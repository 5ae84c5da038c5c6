// The pagination status window: borderless, over the bottom-right corner of the screen.
#include "print/frmPaginateStatus.h"

#include <QWidget>

#include "core/Module1.h"
#include "ui/units.h"

FrmPaginateStatus::FrmPaginateStatus() : ui::Form(QStringLiteral("frmPaginateStatus")) {
  setBorderStyle(ui::vbBSNone);
  setShowInTaskbar(false);
  setControlBox(false);
  lbl.setName(QStringLiteral("lbl"));
  lbl.setAlignment(ui::vbCenter);
  lbl.setBackStyle(0);
  lbl.setCaption(QStringLiteral("Mise en page"));
  lblStatus.setName(QStringLiteral("lblStatus"));
  lblStatus.setAlignment(ui::vbCenter);
  lblStatus.setBackStyle(0);
}

void FrmPaginateStatus::Form_Load() {
  // Where the taskbar clock of the original sat: the bottom-right corner of the screen.
  const int w = 1200, h = 600;
  Move(ui::Screen::width() - w, ui::Screen::height() - h, w, h);
  lbl.Move(0, 30, scaleWidth(), 255);
  lblStatus.Move(0, 300, scaleWidth(), 255);
}

void FrmPaginateStatus::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmPaginateStatus::MontrePage(int PageCount) {
  lblStatus.setCaption(QStringLiteral("Page ") + QString::number(PageCount));
  if (lblStatus.widget()) lblStatus.widget()->repaint();
}
