// Message boxes of the core code: the hook forwards to the display the window toolkit installs
// (ui/dialogs.cpp), which tests script; a test may also replace the hook to capture the messages.
#include "core/messages.h"

#include <cstdio>

namespace core {

// The answer of a box nobody can see: Cancel, or No, or OK, as the buttons allow.
int SansAffichage(const QString& text, int buttons) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  switch (buttons & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
      return vbCancel;
    case vbYesNo:
      return vbNo;
    default:
      return vbOK;
  }
}

}  // namespace core
