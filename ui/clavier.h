// The toolkit's keyboard path made ready before the user's first key. A key from the window
// system goes through the keymap and the input context (with the table of compose sequences for
// accented letters) before it reaches a control; the toolkit builds what that path needs at the
// first key of a process, which would then cost several times a later key.
#pragma once

namespace ui {

// Once in the process, when the program is idle and a control that takes text has the keyboard:
// hands the program's own window a Shift key pressed and released through the window system, so
// that the toolkit's keyboard path is built then. The key never reaches a control. On a platform
// other than X11 (xcb), nothing.
void PrepareClavier();

}  // namespace ui
