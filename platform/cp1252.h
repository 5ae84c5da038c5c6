// Windows-1252 <-> Unicode. Every text file of the data folder (settings, tables, documents) is
// 8-bit Windows-1252; this is the one codec that reads and writes them.
#pragma once
#include <QByteArray>
#include <QString>

namespace platform::cp1252 {

// Unicode text to Windows-1252 bytes; each character the code page lacks becomes one '?'. An
// accent stored apart from its letter (decomposed, NFD) is written with it as the composed letter
// when the code page has that letter; no character is ever written as another one (U+037E is
// "?", never ";").
QByteArray encode(const QString& text);
// The same, appended to out (a file written row by row needs no text of the whole file).
void encodeAppend(QStringView text, QByteArray& out);
// Windows-1252 bytes to Unicode. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control of the same value, so any byte string survives a round trip.
QString decode(const QByteArray& bytes);
// The same for size bytes from data.
QString decode(const char* data, qsizetype size);
// True when every character of text has a Windows-1252 byte (once composed, as encode writes it).
bool isRepresentable(QStringView text);

// How the bytes of a text file the program reads (tables, settings, layouts, documents, language
// files, the word list) are to be decoded, and so how they are written back. The program writes
// Windows-1252, but a file edited elsewhere may come in UTF-8 (a Notepad that saved with a
// byte-order mark, an editor on Linux or a Mac) or in UTF-16 with its mark (Notepad's "Unicode").
enum class Encoding : unsigned char { Cp1252, Utf8, Utf16LE, Utf16BE };
struct TextForm {
  Encoding encoding = Encoding::Cp1252;
  qsizetype skip = 0;      // the bytes of the byte-order mark at the start, never text
  bool utf8() const { return encoding == Encoding::Utf8; }
  bool utf16() const { return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE; }
  bool operator==(const TextForm&) const = default;
};
// UTF-16 when the bytes start with its byte-order mark (FF FE little-endian, FE FF big-endian);
// UTF-8 when they start with its mark, or when they are valid UTF-8 holding at least one
// multi-byte sequence and every character they decode to exists in Windows-1252 (a French file
// saved in UTF-8 always does) or is a letter of a European language beyond it (Latin letters
// with other accents, accents apart from their letters, Greek, Cyrillic: "Łukasz" as another
// program writes it); Windows-1252 otherwise: plain ASCII, any byte that cannot stand in UTF-8
// where it stands ("café" as 0xE9 alone), and Windows-1252 text that happens to be valid UTF-8
// of other characters ("Ø½", D8 BD, would read as an Arabic letter).
TextForm detectForm(const char* data, qsizetype size);
TextForm detectForm(const QByteArray& bytes);
// The text of a file's bytes in the form detectForm() gives, or in form (the mark dropped).
QString decodeText(const QByteArray& bytes);
QString decodeText(const QByteArray& bytes, const TextForm& form);
// The bytes of text written in form, its byte-order mark first when the form has one. In
// Windows-1252 a character the code page lacks becomes '?', and so in UTF-8 without its mark does
// one that is neither the code page's nor a European letter (ask canEncode first), so that the
// bytes read back as written.
QByteArray encodeText(QStringView text, const TextForm& form);
// True when every character of text is written in form and read back as it is: any text in
// UTF-16 or in UTF-8 with its mark; only the code page's characters in Windows-1252; those and
// the European letters in UTF-8 without the mark, which is read as UTF-8 only while it holds
// nothing else.
bool canEncode(QStringView text, const TextForm& form);
// Appends to lost each character of text that form cannot hold and lost does not hold yet: what a
// write would turn into "?" (or leave out, sansPlace), to be named to the user before. The line
// and paragraph separators (U+2028, U+2029) are never named: the file's code for a line break
// stores them.
void addLost(QStringView text, const TextForm& form, QString& lost);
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
// The bytes of a file as Windows-1252, for the readers that work on bytes: the bytes themselves
// when detectForm() reads them as Windows-1252, else their text encoded. form gets the form read;
// lossless (when given) tells whether every character of the text exists in the code page (a
// UTF-16 file may hold others, which become '?' here).
QByteArray asCp1252(const QByteArray& bytes, TextForm* form = nullptr, bool* lossless = nullptr);

}  // namespace platform::cp1252
