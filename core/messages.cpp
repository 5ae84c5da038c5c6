// Message boxes of the core code: the hook forwards to the display the window toolkit installs
// (ui/dialogs.cpp), which tests script; a test may also replace the hook to capture the messages.
#include "core/messages.h"

#include <cstdio>

#include "platform/remise.h"

namespace core {

namespace {
// The hook as the program starts with it (copied here after the header made it), put back as at
// a fresh start of the process (platform/remise.h): a test that replaced it to capture messages
// and ended early leaves it to no other test.
const auto kMsgBox = MsgBox;
const bool kRemiseMsgBox =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { MsgBox = kMsgBox; });
}  // namespace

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
