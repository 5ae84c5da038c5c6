// Names the program did not choose (files found on disk, paths read from settings) shown in a
// message: every character that would act on the text instead of showing itself (a line break, an
// escape, a right-to-left override …) is written out, so that a name stays whole on one line,
// reads left to right, and can never pass for a sentence of the program.
#pragma once

#include <QString>

namespace platform {

// The name with its control characters written as "\n", "\r", "\t" or "\xHH" (C0 and C1 controls,
// DEL), and its invisible format characters (direction marks and overrides, zero-width joiners,
// the byte-order mark …), line and paragraph separators and lone surrogate halves as
// "<U+XXXX>". Every other character is kept.
QString NomVisible(const QString& Nom);

// The same for a whole message text, whose own line breaks (CR, LF) and tabs are kept.
QString TexteVisible(const QString& Texte);

}  // namespace platform
