// Default message-box hook of the core code: the message goes to stderr and the answer is OK.
#include "core/messages.h"

#include <cstdio>

namespace core {

std::function<int(const QString& text, int buttons, const QString& title)> MsgBox =
    [](const QString& text, int /*buttons*/, const QString& title) {
      std::fprintf(stderr, "[%s] %s\n", title.toLocal8Bit().constData(),
                   text.toLocal8Bit().constData());
      return static_cast<int>(vbOK);
    };

}  // namespace core
