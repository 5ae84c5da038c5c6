// UTF-16 text saved without its byte-order mark (as some spreadsheets and editors save a table),
// known by where its NUL bytes stand.
#pragma once
#include <QByteArray>

#include "platform/cp1252.h"

namespace platform::cp1252 {

// detectForm(), and UTF-16 without its byte-order mark (skip 0, written back without it) when the
// bytes' NULs stand as in UTF-16 text of mostly Latin letters: all on one side of each two-byte
// unit, in at least half of the units, never a whole unit of NULs. Any other bytes get
// detectForm()'s answer.
TextForm detectFormWithUnmarkedUtf16(const QByteArray& bytes);

}  // namespace platform::cp1252
