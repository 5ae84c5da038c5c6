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
// UTF-8 when they start with its mark, or when they are valid UTF-8 holding a multi-byte sequence
// ("Łukasz", "→", an emoji, a CJK name, as another program writes them); Windows-1252 otherwise:
// plain ASCII, any byte that cannot stand in UTF-8 where it stands ("café" as 0xE9 alone), and
// the one pattern that is Windows-1252 as often as UTF-8: a file whose only multi-byte sequences
// are two-byte ones standing alone between plain ASCII, each of a character neither the code
// page nor the European letters (Latin, Greek, Cyrillic) hold ("Ø½" would read as Arabic). Its
// Windows-1252 reading keeps every byte.
TextForm detectForm(const char* data, qsizetype size);
TextForm detectForm(const QByteArray& bytes);
// The text of a file's bytes in the form detectForm() gives, or in form (the mark dropped).
QString decodeText(const QByteArray& bytes);
QString decodeText(const QByteArray& bytes, const TextForm& form);
// The bytes of text written in form, its byte-order mark first when the form has one. In
// Windows-1252 a character the code page lacks becomes '?' (ask canEncode first); sansPlace
// controls are left out in any form.
QByteArray encodeText(QStringView text, const TextForm& form);
// True when every character of text is written in form and read back as it is: any text but the
// sansPlace controls in UTF-16 or UTF-8; the code page's characters in Windows-1252.
bool canEncode(QStringView text, const TextForm& form);
// What the UTF-8 bytes of a text, without the byte-order mark, show detectForm: Ascii, no byte
// above ASCII (read as the code page: the same text); Faite, a sequence that only UTF-8 forms
// (read as UTF-8); Douteuse, only two-byte sequences standing alone, each of a character neither
// the code page nor the European letters hold ("Client א"), which detectForm reads as
// Windows-1252: the text would come back changed ("Client ×" and a control). The sansPlace
// controls, left out of every file, count for nothing. Rows written apart (joined by line ends)
// prove as much together as the greatest of their proofs.
enum class PreuveUtf8 : unsigned char { Ascii, Douteuse, Faite };
// douteux (when given) gets each character of the two-byte sequences that prove nothing, once.
PreuveUtf8 preuveUtf8(QStringView text, QString* douteux = nullptr);
// The form to write a file read in form so that it reads back as written: form itself, but
// UTF-8 with its byte-order mark (which detectForm always reads as UTF-8) for a file in UTF-8
// without it whose text's proof is Douteuse.
TextForm formeQuiGarde(const TextForm& form, PreuveUtf8 preuve);
TextForm formeQuiGarde(QStringView text, const TextForm& form);
// Appends to lost each character of text that form cannot hold and lost does not hold yet (the
// sansPlace controls in any form; never U+2028/U+2029, stored as line breaks), to name first.
void addLost(QStringView text, const TextForm& form, QString& lost);
// The bytes of a file as Windows-1252, for the readers that work on bytes: the bytes themselves
// when detectForm() reads them as Windows-1252, else their text encoded. form gets the form read;
// lossless (when given) tells whether every character of the text exists in the code page (a
// UTF-16 file may hold others, which become '?' here).
QByteArray asCp1252(const QByteArray& bytes, TextForm* form = nullptr, bool* lossless = nullptr);

}  // namespace platform::cp1252
