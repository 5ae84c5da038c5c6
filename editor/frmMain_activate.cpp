// The main window's activation: every time it becomes the active window of the program again (at
// its first showing, and when a window of the program that covered it closes, a modal dialog
// included) the line columns are laid out again, the line tooltips refreshed and the colour theme
// and background colour put back; the first activation of the run gives the page's scroll bar
// the focus, which turns the mouse wheel on for the page, after the due reminders have shown.
#include <exception>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles_etat.h"
#include "ui/units.h"
#include "editor/frmMain.h"
#include "editor/frmMain_dialogues.h"

namespace {

// The colour theme, then the user's own background colour over it.
void AppliqueCouleurs(FrmMain& f) {
  // A stored colour of 0 counts as light green: no colour dialog at an activation.
  qint32 couleur = Module1::CouleurFond != 0 ? Module1::CouleurFond : 0xC0FFC0;
  f.mnuButton_Click(Module1::StyleBouton);
  // The user's own background colour wins over the theme's.
  if (couleur != f.backColor()) {
    Module1::CouleurFond = couleur;
    f.AppliqueCouleurFond(Module1::CouleurFond);
  }
}

}  // namespace

void FrmMain::Form_Activate() {
  int etape = 1;
  try {
    etape = 2;
    ColsWidth();
    etape = 4;
    InfoBullesLignes();
    etape = 5;
    AppliqueCouleurs(*this);
    etape = 6;
    if (bDejaActive) return;
    bDejaActive = true;
    etape = 7;
    ControleRappelsDemarrage();
    // A document kept when the system ended the program is offered before anything else.
    ProposeDocumentGarde();
    etape = 7;
    // The company address still shows the placeholders: the settings window is offered. (The PDF
    // printer question never comes: the program's own "PDF24" printer is always there.)
    if (!modFiles::bAdressePerso &&
        core::MsgBox(QStringLiteral("Personnaliser votre adresse maintenant ?"), core::vbYesNo,
                     core::NomProgramme) == core::vbYes) {
      ui::Screen::setMousePointer(ui::vbDefault);
      AfficheParam();
    }
    etape = 10;
    VScroll1.SetFocus();
  } catch (const ui::RuntimeError& e) {
    core::MsgBox(
        QStringLiteral("Error %1 (%2) in procedure Form_Activate of Feuille frmMain, Line %3")
            .arg(e.number())
            .arg(QString::fromUtf8(e.what()))
            .arg(etape),
        core::vbOKOnly, core::NomProgramme);
  } catch (const std::exception& e) {
    core::MsgBox(
        QStringLiteral("Error 51 (%1) in procedure Form_Activate of Feuille frmMain, Line %2")
            .arg(QString::fromUtf8(e.what()))
            .arg(etape),
        core::vbOKOnly, core::NomProgramme);
  }
}
