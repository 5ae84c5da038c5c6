// Windows-1252 codec: every byte survives a round trip, the 0x80-0x9F block maps to its
// typographic characters, characters outside the code page become '?'.
#include <gtest/gtest.h>

#include "tests/platform/platformtest.h"
#include "platform/cp1252.h"

using namespace platform;

TEST(Cp1252, AllBytesRoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  const QString text = cp1252::decode(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(cp1252::encode(text), all);
  EXPECT_TRUE(cp1252::isRepresentable(text));
}

TEST(Cp1252, HighBlock) {
  const struct {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {{0x80, 0x20AC}, {0x82, 0x201A}, {0x8C, 0x0152}, {0x9C, 0x0153}, {0x9F, 0x0178},
               {0x96, 0x2013}, {0x92, 0x2019}, {0xA7, 0x00A7}, {0xE9, 0x00E9}, {0xA0, 0x00A0},
               // unassigned bytes: the C1 control of the same value
               {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.byte));
    const QString s = cp1252::decode(QByteArray(1, char(c.byte)));
    EXPECT_EQ(s, QString(QChar(c.unicode)));
    EXPECT_EQ(cp1252::encode(s), QByteArray(1, char(c.byte)));
  }
}

TEST(Cp1252, EveryPlaceInALongTextDecodesAlike) {
  // Plain text around one byte of the high block, at every place of a text of 50 bytes, and the
  // text cut at every length: each character is the one its byte alone gives.
  for (const char haut : {'\x80', '\x9C', '\xE9'}) {
    for (int place = 0; place < 50; ++place) {
      QByteArray octets(50, 'a');
      for (int k = 0; k < 50; ++k) octets[k] = char('A' + k % 26);
      octets[place] = haut;
      for (int taille : {place + 1, 17, 33, 50}) {
        if (taille <= place) continue;
        const QString texte = cp1252::decode(octets.constData(), taille);
        ASSERT_EQ(texte.size(), taille);
        for (int k = 0; k < taille; ++k)
          ASSERT_EQ(texte[k], cp1252::decode(octets.mid(k, 1)).at(0)) << place << " " << k;
      }
    }
  }
}

TEST(Cp1252, UnmappableBecomesQuestionMark) {
  // U+0080 is no Windows-1252 character (0x80 is the euro sign); one '?' per emoji, not two.
  const QString text = QStringLiteral("a\u0080b\u4E2Dc") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                       QStringLiteral("d");
  EXPECT_EQ(cp1252::encode(text), QByteArray("a?b?c?d"));
  EXPECT_FALSE(cp1252::isRepresentable(text));
  EXPECT_EQ(cp1252::encode(QStringLiteral("Œuvre à 5 €")), QByteArray("\x8Cuvre \xE0 5 \x80"));
}

// Which files are read as UTF-8: the byte-order mark, or valid UTF-8 with at least one multi-byte
// sequence; everything else as Windows-1252.
TEST(Cp1252, TextFormOfAFile) {
  const struct {
    const char* name;
    QByteArray bytes;
    bool utf8;
    const char* text;  // UTF-8
  } cases[] = {
      {"byte-order mark, LF", "\xEF\xBB\xBFTable en ch\xC3\xAAne massif\n", true,
       "Table en chêne massif\n"},
      {"byte-order mark alone", "\xEF\xBB\xBF", true, ""},
      {"byte-order mark, ASCII", "\xEF\xBB\xBF" "abc\r\n", true, "abc\r\n"},
      {"valid multi-byte UTF-8", "caf\xC3\xA9;ch\xC3\xAAne;\xE2\x82\xAC\r\n", true, "café;chêne;€\r\n"},
      {"four-byte sequence", "a\xF0\x9F\x98\x80", true, "a\U0001F600"},
      {"plain ASCII", "Ref;Designation\r\n", false, "Ref;Designation\r\n"},
      {"empty", "", false, ""},
      {"Windows-1252 e acute alone", "caf\xE9", false, "café"},
      {"Windows-1252 e acute then a letter", "caf\xE9s;x", false, "cafés;x"},
      {"Windows-1252 euro and oe", "\x80 \x9C", false, "€ œ"},
      {"mixed: UTF-8 then a Windows-1252 byte", "ch\xC3\xAAne caf\xE9", false, "chÃªne café"},
      {"truncated sequence at the end", "ch\xC3", false, "chÃ"},
      {"overlong form", "\xC0\xAF", false, "À¯"},
      {"UTF-16 surrogate in UTF-8", "\xED\xA0\x80", false, "í\u00A0€"},
      // The rare ambiguity: Windows-1252 text that is valid UTF-8 is read as UTF-8.
      {"Windows-1252 that is valid UTF-8", "\xC3\xA9", true, "é"},
  };
  for (const auto& c : cases) {
    const cp1252::TextForm f = cp1252::detectForm(c.bytes);
    EXPECT_EQ(f.utf8, c.utf8) << c.name;
    EXPECT_EQ(cp1252::decodeText(c.bytes), QString::fromUtf8(c.text)) << c.name;
    // What the byte readers get: the file's own bytes, or the text in Windows-1252.
    EXPECT_EQ(cp1252::asCp1252(c.bytes), c.utf8 ? cp1252::encode(QString::fromUtf8(c.text)) : c.bytes) << c.name;
  }
}
