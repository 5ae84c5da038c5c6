// Input as the user gives it on a display: key presses and clicks sent through the X server
// (its XTEST extension), so that they reach the program the way a keyboard and a mouse do, through
// the toolkit's whole native input path (keymap, input context, shortcuts). Used only when the
// benchmark (or test) runs on the xcb platform; elsewhere Disponible() is false.
#pragma once
#include <QChar>
#include <QPoint>

namespace bench::x {

// True when the benchmark runs on an X display whose server takes XTEST input.
bool Disponible();
// Presses and releases the key that types c (typed without a modifier: a lower-case letter, a
// digit, space). False for another character, or when it could not be sent.
bool Touche(QChar c);
// Presses and releases a key named by its X keysym (e.g. 0xff0d, Return).
bool ToucheSym(unsigned long keysym);
// Moves the pointer to global (screen) coordinates and clicks a button there: 1 the left one,
// 3 the right one (X's numbers).
bool Clique(const QPoint& global, unsigned Bouton = 1);

}  // namespace bench::x
