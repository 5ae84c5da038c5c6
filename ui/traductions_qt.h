// Qt's own texts in French: the buttons and labels of the open, save, print options, colour and
// font dialogs and of the standard buttons come from the system's Qt translations (Debian package
// qt6-translations-l10n). The program's own texts are French already and need no translation.
#pragma once

#include <QTranslator>

#include <memory>

namespace ui {

// Installs Qt's French translations in the running application and returns them: they stay in
// force while the returned object lives (its destruction takes them off again). Null when the
// system has no French Qt translations; Qt then keeps its English texts.
std::unique_ptr<QTranslator> TraductionsQt();

}  // namespace ui
