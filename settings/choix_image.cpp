/*
 * Changes only the settings of a dialog that the caller owns and shows afterwards; clearing the
 * file name drops an earlier choice.
 */
#include "settings/choix_image.h"

#include "core/Module1.h"

void PrepareChoixImage(ui::CommonDialog& Dialogue, bool Logo) {
  Dialogue.setCancelError(true);
  Dialogue.dialogTitle =
      Logo ? QStringLiteral("Choisir le logo") : QStringLiteral("Choisir l'image du bas de page");
  Dialogue.initDir = Module1::TablesPath;
  Dialogue.filter = QStringLiteral("Images  |*.bmp;*.jpg;*.jpeg;*.gif;*.png");
  Dialogue.filterIndex = 1;
  Dialogue.fileName.clear();
}
