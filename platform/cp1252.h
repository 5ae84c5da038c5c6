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

}  // namespace platform::cp1252
