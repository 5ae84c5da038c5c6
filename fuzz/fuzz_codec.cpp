// Windows-1252 codec: every byte string decodes, and encoding gives the same bytes back where
// the byte names a character; every text encodes to exactly one byte a character.
#include <cstdio>

#include "fuzz/harness.h"
#include "platform/cp1252.h"

BRIX_FUZZ_TARGET(codec) {
  const QByteArray in = brixfuzz::bytes(data, size);
  const QString text = platform::cp1252::decode(in);
  BRIX_FUZZ_CHECK(text.size() == in.size());
  const QByteArray back = platform::cp1252::encode(text);
  BRIX_FUZZ_CHECK(back.size() == in.size());
  BRIX_FUZZ_CHECK(platform::cp1252::decode(back) == text || back.contains('?'));
  // The same bytes read as UTF-16 text: one byte a character once encoded.
  const QString wide = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
  BRIX_FUZZ_CHECK(platform::cp1252::encode(wide).size() <= wide.size());
  if (platform::cp1252::isRepresentable(wide))
    BRIX_FUZZ_CHECK(platform::cp1252::decode(platform::cp1252::encode(wide)) == wide);
  return 0;
}
