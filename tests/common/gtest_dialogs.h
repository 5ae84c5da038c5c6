// GoogleTest adapter of the scripted dialog responder: every failure of the responder (a box
// nobody expected, a prompt that does not match, an expectation never met) becomes a GoogleTest
// failure of the running test.
#pragma once

#include <gtest/gtest.h>

#include "ui/testing.h"

namespace uitest {

inline ui::testing::FailureReporter gtestReporter() {
  return [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
}

// Every test executable that includes this header reports the boxes no responder answers (under
// the offscreen platform) as failures of the running test.
inline const bool kGtestReporterInstalled =
    (ui::testing::setDefaultFailureReporter(gtestReporter()), true);

// Installed for its lifetime: `uitest::Dialogs dlg; dlg.expectMsgBox("…", ui::vbYes);`
class Dialogs : public ui::testing::ScriptedDialogs {
 public:
  Dialogs() : ui::testing::ScriptedDialogs(gtestReporter()) {}
};

}  // namespace uitest
