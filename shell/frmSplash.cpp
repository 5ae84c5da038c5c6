// The splash window: design, version text, and the progress reports of the table loads while
// Module1::bChargement is set. A key press closes it; closing it ends the reports.
#include "shell/frmSplash.h"

#include <QWidget>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/regional.h"
#include "shell/miseajour.h"

namespace {

ui::Font Police(const QString& nom, double taille, bool gras, bool italique = false) {
  ui::Font f;
  f.name = nom;
  f.size = taille;
  f.bold = gras;
  f.italic = italique;
  return f;
}

}  // namespace

// Lays out the fixed design in twips. lblVersion and lblCopyright get no caption here: Form_Load
// fills them in, since their text is worked out at run time.
FrmSplash::FrmSplash() : ui::Form(QStringLiteral("frmSplash")) {
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(ui::vbStartUpScreen);
  // Form_KeyDown relies on this: the form itself has to receive the key press that closes the
  // window.
  setKeyPreview(true);
  setBackColor(0x00FF00);
  Move(0, 0, 7350, 4350);

  lblProductName.setName(QStringLiteral("lblProductName"));
  lblProductName.setBackStyle(0);
  lblProductName.setForeColor(0xFFFFFF);
  lblProductName.setFont(Police(QStringLiteral("Comic Sans MS"), 24, true, true));
  lblProductName.setAutoSize(true);
  lblProductName.Move(3840, 1800);
  lblProductName.setCaption(QStringLiteral("Facturation"));

  lblPlatform.setName(QStringLiteral("lblPlatform"));
  lblPlatform.setBackStyle(0);
  lblPlatform.setForeColor(0);
  lblPlatform.setFont(Police(QStringLiteral("Arial"), 9.75, true));
  lblPlatform.setAlignment(ui::vbRightJustify);
  lblPlatform.setAutoSize(true);
  lblPlatform.Move(5655, 2880);
  lblPlatform.setCaption(QStringLiteral("Version"));

  lblVersion.setName(QStringLiteral("lblVersion"));
  lblVersion.setBackStyle(0);
  lblVersion.setForeColor(0);
  lblVersion.setFont(Police(QStringLiteral("Arial"), 14.25, true));
  lblVersion.setAutoSize(true);
  lblVersion.Move(6570, 2835);

  lblCopyright.setName(QStringLiteral("lblCopyright"));
  lblCopyright.setBackStyle(0);
  lblCopyright.setForeColor(0);
  lblCopyright.setFont(Police(QStringLiteral("Arial"), 8.25, false));
  lblCopyright.setAutoSize(true);
  lblCopyright.Move(510, 3180);

  lblWarning.setName(QStringLiteral("lblWarning"));
  lblWarning.setBackStyle(0);
  lblWarning.setForeColor(0);
  lblWarning.setFont(Police(QStringLiteral("Arial"), 9.75, false));
  // Sized by hand, unlike the autosized labels above, because its caption is replaced by each load
  // message and has to stay within this box.
  lblWarning.Move(510, 3480, 5415, 435);
  lblWarning.setCaption(QStringLiteral("Chargement des paramètres ..."));

  fraBar.setName(QStringLiteral("fraBar"));
  fraBar.setBorderStyle(0);
  fraBar.setBackColor(0xFFFFFF);
  fraBar.Move(480, 3920, 6735, 255);

  lblProgress.setName(QStringLiteral("lblProgress"));
  lblProgress.setBackColor(0x80FF80);
  // The label is a child of fraBar, so 0, 0 is the frame's corner. The bar starts as a stub of 375
  // twips out of the frame's 6735.
  lblProgress.Move(0, 0, 375, 255);
}

// Valeur is a width, not a percentage: 3367 covers about half of the 6735-twip frame, while 50 is
// a barely visible sliver.
void FrmSplash::Progress(int Valeur) {
  if (Valeur < 0) return;
  lblProgress.setWidth(Valeur);
}

void FrmSplash::Form_Load() {
  // In front of every other window while it stands: set before it is first shown, so that it is
  // shown once, already in front.
  setTopmost(true);
  lblVersion.setCaption(miseajour::TexteVersion(QStringLiteral(BRIX_VERSION)));
  lblCopyright.setCaption(QStringLiteral("© %1 Halvern")
                              .arg(platform::regional::today().year()));
  // The table loads report here while the start-up loading runs.
  modCSV::Progression = [this](int value, int maximum) {
    // A positive maximum fills the whole bar whatever value is: (10, 200) gives 6735 twips.
    // Otherwise value is itself the width: (1200, 0) gives 1200.
    Progress(maximum > 0 ? fraBar.width() : value);
  };
  modCSV::MessageProgression = [this](const QString& message) { lblWarning.setCaption(message); };
}

void FrmSplash::Form_KeyDown(int& KeyCode, int Shift) {
  (void)KeyCode;
  (void)Shift;
  Unload();
}

// Undoes what Form_Load set up. Cancel is left as it came, so this handler never refuses the
// closing.
void FrmSplash::Form_Unload(int& Cancel) {
  (void)Cancel;
  setTopmost(false);
  // Both callbacks capture this window, so they are dropped here; a report made after the closing
  // must not reach its labels.
  modCSV::Progression = nullptr;
  modCSV::MessageProgression = nullptr;
  Module1::bChargement = false;
}
