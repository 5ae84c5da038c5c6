// How a text is broken into lines, one rule for the editor's boxes, the labels that measure them
// and the printed page (preview, paper, PDF): at word boundaries, and inside a word only where the
// word is longer than the line, so that no word is ever cut off.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextOption>

class QFont;
class QPaintDevice;

namespace ui {

// True when Text holds a word (a run of characters other than blanks) of more than 1000
// characters: no line can show such a word whole, and laid out at word boundaries it would cost
// time in the square of its length (every line measures the rest of the word again).
bool HasLongWord(const QString& Text);

// The way Text is broken: anywhere for a text with a long word (HasLongWord: the layout then
// takes time in proportion to the text's length), otherwise at word boundaries and inside a word
// only when the word alone is longer than the line.
QTextOption::WrapMode WrapModeOf(const QString& Text);

// Text with a line break ("\n") put at each place where the rule above breaks a word that is
// wider than Width pixels of Font on Device (the screen when null). A text whose every word fits
// is returned as it is, so that it wraps exactly as it did through the toolkit's word wrap; the
// lines of a text with a wider word are those of the rule, so that a word wrap of the result
// breaks no further and cuts nothing. The work is in proportion to the text's length.
QString BreakLongWords(const QString& Text, const QFont& Font, double Width,
                       const QPaintDevice* Device = nullptr);

// The lines of Text as the rule above breaks them at Width pixels of Font on Device: each line
// keeps the blanks that end it; a line break ("\n") of Text ends a line and is not kept.
QStringList BrokenLines(const QString& Text, const QFont& Font, double Width,
                        const QPaintDevice* Device = nullptr);

// A text longer than this many characters is measured from each character's own width
// (LineCount): no ordinary description comes near it.
inline constexpr qsizetype kLongText = 32 * 1024;

// The number of lines the rule above breaks Text into at Width pixels of Font (the screen's
// metrics), a line break ("\n") ending a line, a CR ("\r") taking no room. For a text of at most
// kLongText characters: the toolkit's own layout, exactly. For a longer one: counted from the width
// of each character alone and breaking at blanks only, in time in proportion to its length with a
// small constant and no text shaping; kerning and ligatures only narrow a line and the toolkit breaks
// at blanks and more, so the count is not below the toolkit's.
int LineCount(const QString& Text, const QFont& Font, double Width);

}  // namespace ui
