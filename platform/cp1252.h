// Windows-1252 <-> Unicode. Every text file of the data folder (settings, tables, documents) is
// 8-bit Windows-1252; this is the one codec that reads and writes them.
#pragma once
#include <QByteArray>
#include <QString>

namespace platform::cp1252 {

// Unicode text to Windows-1252 bytes; a character the code page lacks becomes '?'.
QByteArray encode(const QString& text);
// The same, appended to out (a file written row by row needs no text of the whole file).
void encodeAppend(QStringView text, QByteArray& out);
// Windows-1252 bytes to Unicode. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control of the same value, so any byte string survives a round trip.
QString decode(const QByteArray& bytes);
// The same for size bytes from data.
QString decode(const char* data, qsizetype size);
// True when every character of text has a Windows-1252 byte.
bool isRepresentable(const QString& text);

// How the bytes of a text file the program reads (tables, settings, layouts, language files, the
// word list) are to be decoded. The program writes Windows-1252, but a file edited elsewhere (a
// Notepad that saved with a byte-order mark, an editor on Linux or a Mac) may come in UTF-8.
struct TextForm {
  bool utf8 = false;       // the bytes are UTF-8
  qsizetype skip = 0;      // the bytes of the UTF-8 byte-order mark at the start, never text
};
// UTF-8 when the bytes start with the byte-order mark, or when they are valid UTF-8 and hold at
// least one multi-byte sequence; Windows-1252 otherwise (plain ASCII, and any byte that cannot
// stand in UTF-8 where it stands: "café" as 0xE9 alone, or UTF-8 mixed with such bytes).
TextForm detectForm(const char* data, qsizetype size);
TextForm detectForm(const QByteArray& bytes);
// The text of a file's bytes in the form detectForm() gives (the byte-order mark dropped).
QString decodeText(const QByteArray& bytes);
// The bytes of a file as Windows-1252, for the readers that work on bytes: the bytes themselves
// unless detectForm() reads them as UTF-8, else their text encoded (a character the code page
// lacks becomes '?', as it would be written).
QByteArray asCp1252(const QByteArray& bytes);

}  // namespace platform::cp1252
