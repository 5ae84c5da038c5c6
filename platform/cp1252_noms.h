// The characters no file of the program holds, and the names of characters for the messages
// that announce what a write cannot keep (the lost-character question).
#pragma once
#include <QString>

namespace platform::cp1252 {

// True for a control character that no file of the program holds: NUL and the other C0
// controls but TAB, CR and LF (a reader takes a NUL for the end of the text, or the file for a
// binary one). addLost names them in every form, and encodeText leaves them out: such a
// character, pasted from elsewhere, is dropped from the file once the user has agreed.
bool sansPlace(char16_t u);
// text without those characters (text itself when it holds none).
QString sansControles(const QString& text);
// The characters of lost (as addLost gives them) for a message, separated by ", ": each by its
// name and code when its look could be taken for another's or shows nothing (a control, a space,
// a separator, a mark alone, a look-alike: "point d'interrogation grec (U+037E)"), the others as
// they are.
QString nomsDesCaracteres(const QString& lost);
// What a write does with them, as a sentence: "Ils seront remplacés par ?.", "Ils seront
// retirés." (controls only), or both.
QString effetDeLaPerte(const QString& lost);

// Why a file in UTF-8 without its byte-order mark is written with it, to follow "Le fichier …
// est en UTF-8 : ": douteux (as preuveUtf8 gives them) would read back as other characters
// without it. Each is named as nomsDesCaracteres names it, and one shown as it is also by its
// code ("א (U+05D0)"): a character the fonts lack shows as an empty box.
QString avisMarqueUtf8(const QString& douteux);

}  // namespace platform::cp1252
