// What the process sets before the application object exists: how its memory is taken and how
// the window toolkit repaints. The program's main and every benchmark that starts the program's
// windows call it first, so that both run the same way.
#pragma once

namespace ui {

void PrepareProcessus();

}  // namespace ui
