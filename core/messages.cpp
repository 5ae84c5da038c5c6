// Message boxes of the core code: by default they go to the window toolkit's dialog service
// (ui/dialogs.h), which tests script; a test may also replace the hook to capture the messages.
#include "core/messages.h"

#include "ui/dialogs.h"

namespace core {

std::function<int(const QString& text, int buttons, const QString& title)> MsgBox =
    [](const QString& text, int buttons, const QString& title) {
      return ui::MsgBox(text, buttons, title);
    };

}  // namespace core
