// Windows-1252 codec: every byte survives a round trip, the 0x80-0x9F block maps to its
// typographic characters, characters outside the code page become '?'.
#include <gtest/gtest.h>

#include "tests/platform/platformtest.h"
#include "platform/cp1252.h"
#include "platform/cp1252_noms.h"
#include "platform/cp1252_utf16.h"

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

// Which files are read as what: UTF-16 and UTF-8 by their byte-order mark; UTF-8 without it
// when the bytes are valid UTF-8 holding a multi-byte sequence of characters that all exist in
// Windows-1252; everything else as Windows-1252. Whatever the form, the text written back in it
// gives the same bytes.
TEST(Cp1252, TextFormOfAFile) {
  using E = cp1252::Encoding;
  const struct {
    const char* name;
    QByteArray bytes;
    E encoding;
    const char* text;  // UTF-8
  } cases[] = {
      {"byte-order mark, LF", "\xEF\xBB\xBFTable en ch\xC3\xAAne massif\n", E::Utf8,
       "Table en chêne massif\n"},
      {"byte-order mark alone", "\xEF\xBB\xBF", E::Utf8, ""},
      {"byte-order mark, ASCII", "\xEF\xBB\xBF" "abc\r\n", E::Utf8, "abc\r\n"},
      {"byte-order mark, a character the code page lacks", "\xEF\xBB\xBF\xD8\xBD", E::Utf8, "ؽ"},
      {"valid multi-byte UTF-8", "caf\xC3\xA9;ch\xC3\xAAne;\xE2\x82\xAC;\xC5\x93\r\n", E::Utf8,
       "café;chêne;€;œ\r\n"},
      {"plain ASCII", "Ref;Designation\r\n", E::Cp1252, "Ref;Designation\r\n"},
      {"empty", "", E::Cp1252, ""},
      {"Windows-1252 e acute alone", "caf\xE9", E::Cp1252, "café"},
      {"Windows-1252 e acute then a letter", "caf\xE9s;x", E::Cp1252, "cafés;x"},
      {"Windows-1252 euro and oe", "\x80 \x9C", E::Cp1252, "€ œ"},
      {"mixed: UTF-8 then a Windows-1252 byte", "ch\xC3\xAAne caf\xE9", E::Cp1252, "chÃªne café"},
      {"truncated sequence at the end", "ch\xC3", E::Cp1252, "chÃ"},
      {"overlong form", "\xC0\xAF", E::Cp1252, "À¯"},
      {"UTF-16 surrogate in UTF-8", "\xED\xA0\x80", E::Cp1252, "í\u00A0€"},
      // Windows-1252 text that is valid UTF-8 of characters the code page lacks stays itself.
      {"Windows-1252 O slash and one half", "Raccord \xD8\xBD laiton\r\n", E::Cp1252,
       "Raccord Ø½ laiton\r\n"},
      {"Windows-1252 O slash and one half at each end", "\xD8\xBD;x;\xD8\xBD", E::Cp1252, "Ø½;x;Ø½"},
      // A file in UTF-8 holding characters the code page lacks is read as UTF-8, whatever they
      // are: its accents stay themselves and a new row goes out in UTF-8 too.
      {"UTF-8 of an emoji", "a\xF0\x9F\x98\x80", E::Utf8, "a😀"},
      {"UTF-8 of an arrow between German names", "M\xC3\xBCller \xE2\x86\x92 S\xC3\xB6hne\r\n", E::Utf8,
       "Müller → Söhne\r\n"},
      {"UTF-8 of an arrow alone", "a \xE2\x86\x92 b", E::Utf8, "a → b"},
      {"UTF-8 of a Chinese name", "\xE5\x8C\x97\xE4\xBA\xAC;caf\xC3\xA9\r\n", E::Utf8, "北京;café\r\n"},
      {"UTF-8 of a line separator", "a\xE2\x80\xA8" "b", E::Utf8, "a\u2028b"},
      {"UTF-8 of a Hebrew word", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", E::Utf8, "שלום"},
      {"UTF-8 of an Arabic letter beside an accented one", "\xD8\xBD \xC3\xA9", E::Utf8, "ؽ é"},
      // A name another program wrote in UTF-8 with letters the code page lacks is read as it is.
      {"UTF-8 of a Polish name", "\xC5\x81ukasz Wo\xC5\x82owski;\xC3\xA9t\xC3\xA9\r\n", E::Utf8,
       "Łukasz Wołowski;été\r\n"},
      {"UTF-8 of Czech, Greek and Cyrillic", "Dvo\xC5\x99\xC3\xA1k \xCE\xB1 \xD0\x96", E::Utf8,
       "Dvořák α Ж"},
      {"UTF-8 of an accent apart from its letter", "e\xCC\x81", E::Utf8, "e\u0301"},
      {"UTF-8 of a C1 control the code page lacks", "\xC2\x80", E::Cp1252, "Â€"},
      // The rare ambiguity left: Windows-1252 text that reads as UTF-8 of the code page's
      // characters is read as UTF-8, which loses nothing either way.
      {"Windows-1252 that is valid UTF-8", "\xC3\xA9", E::Utf8, "é"},
      {"UTF-16 little-endian, mixed line ends", QByteArray("\xFF\xFE" "c\0\xE9\0\r\0\n\0\x3D\x06\n\0", 14),
       E::Utf16LE, "cé\r\nؽ\n"},
      {"UTF-16 big-endian", QByteArray("\xFE\xFF\0K\0=\0\xE9\0\r", 10), E::Utf16BE, "K=é\r"},
      {"UTF-16 mark alone", "\xFF\xFE", E::Utf16LE, ""},
  };
  for (const auto& c : cases) {
    const cp1252::TextForm f = cp1252::detectForm(c.bytes);
    EXPECT_EQ(f.encoding, c.encoding) << c.name;
    const QString text = cp1252::decodeText(c.bytes);
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(cp1252::encodeText(text, f), c.bytes) << c.name;
    // What the byte readers get: the file's own bytes, or the text in Windows-1252.
    bool lossless = false;
    EXPECT_EQ(cp1252::asCp1252(c.bytes, nullptr, &lossless),
              c.encoding == E::Cp1252 ? c.bytes : cp1252::encode(QString::fromUtf8(c.text))) << c.name;
    EXPECT_EQ(lossless, cp1252::isRepresentable(QString::fromUtf8(c.text))) << c.name;
  }
}

// Which characters a form writes so that they read back: Windows-1252 holds only the code page's
// characters; UTF-8, with or without its mark, and UTF-16 hold every one, and a file so written
// reads back in its form.
TEST(Cp1252, CanEncode) {
  using E = cp1252::Encoding;
  const QString francais = QStringLiteral("Œuvre à 5 €");
  const QString autres[] = {QStringLiteral("ؽ"), QStringLiteral("→"), QStringLiteral("北京"),
                            QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("\u2028")};
  const struct {
    cp1252::TextForm form;
    bool tout;  // holds every character
  } cases[] = {
      {{E::Cp1252, 0}, false}, {{E::Utf8, 0}, true}, {{E::Utf8, 3}, true},
      {{E::Utf16LE, 2}, true}, {{E::Utf16BE, 2}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.form.encoding) << " " << c.form.skip);
    EXPECT_TRUE(cp1252::canEncode(francais, c.form));
    // Accents apart from their letters are written composed in Windows-1252; the other forms
    // keep them as they are, so that such a file keeps its bytes.
    const QString nfd = QStringLiteral("Société Élan").normalized(QString::NormalizationForm_D);
    EXPECT_TRUE(cp1252::canEncode(nfd, c.form));
    EXPECT_EQ(cp1252::detectForm(cp1252::encodeText(nfd, c.form)), c.form);
    EXPECT_EQ(cp1252::decodeText(cp1252::encodeText(nfd, c.form)),
              c.tout ? nfd : QStringLiteral("Société Élan"));
    for (const QString& autre : autres) {
      EXPECT_EQ(cp1252::canEncode(autre, c.form), c.tout) << autre.toStdString();
      if (!c.tout) continue;
      const QByteArray b = cp1252::encodeText(francais + autre, c.form);
      EXPECT_EQ(cp1252::detectForm(b), c.form) << autre.toStdString();
      EXPECT_EQ(cp1252::decodeText(b), francais + autre);
    }
  }
}

// A character the code page lacks is never written as another character: accents stored apart
// from their letters are composed only into a letter the code page has, and each character lost
// gives one "?" in Windows-1252; the other forms keep the text as it is.
TEST(Cp1252, ComposesOnlyWhatTheCodePageHolds) {
  using E = cp1252::Encoding;
  const struct {
    const char* name;
    QString text;
    QByteArray cp1252;  // the bytes written in Windows-1252
    QString lost;       // what addLost names
  } cases[] = {
      {"e and its acute apart", QStringLiteral("e\u0301t\u00E9"), "\xE9t\xE9", ""},
      {"Z and its caron apart", QStringLiteral("Z\u030C"), "\x8E", ""},
      {"Greek question mark is no separator", QStringLiteral("a\u037Eb;c"), "a?b;c", QStringLiteral("\u037E")},
      {"Kelvin sign is no K", QStringLiteral("5 \u212A"), "5 ?", QStringLiteral("\u212A")},
      {"Angstrom sign is no A ring", QStringLiteral("\u212B"), "?", QStringLiteral("\u212B")},
      {"Tibetan letter, one question mark", QStringLiteral("x\u0F43y"), "x?y", QStringLiteral("\u0F43")},
      {"r and its caron: the caron alone is lost", QStringLiteral("r\u030C"), "r?", QStringLiteral("\u030C")},
      {"second accent with no letter", QStringLiteral("a\u0308\u0301"), "\xE4?", QStringLiteral("\u0301")},
      {"accent alone", QStringLiteral("\u0301x"), "?x", QStringLiteral("\u0301")},
      {"one question mark per emoji", QString::fromUtf8("\xF0\x9F\x98\x80;"), "?;", QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"typed Czech and Polish", QStringLiteral("Dvořák ř – ŁÓDŹ"), "Dvo?\xE1k ? \x96 ?\xD3" "D?",
       QStringLiteral("řŁŹ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cp1252::encode(c.text), c.cp1252);
    EXPECT_EQ(cp1252::isRepresentable(c.text), c.lost.isEmpty());
    QString lost;
    cp1252::addLost(c.text, {}, lost);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(cp1252::canEncode(c.text, {}), c.lost.isEmpty());
    const QByteArray b = cp1252::encodeText(c.text, {});
    EXPECT_EQ(b, c.cp1252);
    EXPECT_EQ(cp1252::detectForm(b).encoding, E::Cp1252);
    // The forms that hold every character keep the text as it is.
    for (const cp1252::TextForm form : {cp1252::TextForm{E::Utf8, 0}, cp1252::TextForm{E::Utf8, 3},
                                        cp1252::TextForm{E::Utf16LE, 2},
                                        cp1252::TextForm{E::Utf16BE, 2}}) {
      QString aucun;
      cp1252::addLost(c.text, form, aucun);
      EXPECT_EQ(aucun, QString());
      EXPECT_EQ(cp1252::decodeText(cp1252::encodeText(c.text, form)), c.text) << int(form.encoding);
    }
  }
}

// UTF-16 without its byte-order mark is known by where its NULs stand, and written back without
// the mark; other bytes holding NULs are not taken for it.
TEST(Cp1252, Utf16WithoutItsMark) {
  using E = cp1252::Encoding;
  const QString texte = QStringLiteral("Date;Client;Texte\r\n01.01.2026;Łódź;Appeler\r\n");
  for (const E e : {E::Utf16LE, E::Utf16BE}) {
    const QByteArray avecMarque = cp1252::encodeText(texte, {e, 2});
    const QByteArray sansMarque = avecMarque.mid(2);
    EXPECT_EQ(cp1252::detectFormWithUnmarkedUtf16(sansMarque), (cp1252::TextForm{e, 0}));
    EXPECT_EQ(cp1252::detectFormWithUnmarkedUtf16(avecMarque), (cp1252::TextForm{e, 2}));
    EXPECT_EQ(cp1252::decodeText(sansMarque, {e, 0}), texte);
    EXPECT_EQ(cp1252::encodeText(texte, {e, 0}), sansMarque);
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } autres[] = {
      {"ASCII", "Date;Client\r\n"},
      {"a stray NUL", QByteArray("Date;Cl\0ient\r\n", 14)},
      {"odd size", QByteArray("D\0a\0t", 5)},
      {"NULs on both sides", QByteArray("D\0\0a\0t\0e", 8)},
      {"a NUL unit", QByteArray("D\0\0\0t\0e\0", 8)},
  };
  for (const auto& a : autres)
    EXPECT_EQ(cp1252::detectFormWithUnmarkedUtf16(a.bytes), cp1252::detectForm(a.bytes)) << a.name;
}

// Whatever is written into a file reads back as written. A file in UTF-8 without its byte-order
// mark whose text's only characters above ASCII are two-byte ones standing alone, of neither the
// code page nor the European letters, would be read as Windows-1252 ("Client א" as "Client ×"
// and a control): it takes the mark, and those characters are named. Any other text keeps the
// file's form, as does every other form.
TEST(Cp1252, WhatIsWrittenReadsBackAsWritten) {
  using E = cp1252::Encoding;
  using P = cp1252::PreuveUtf8;
  const struct {
    const char* name;
    QString text;
    P preuve;
    const char* douteux;  // UTF-8: the characters named, when the mark is taken
  } cases[] = {
      {"a Hebrew letter alone", QStringLiteral("Client א"), P::Douteuse, "א"},
      {"an Arabic letter alone", QStringLiteral("Raccord ؽ laiton"), P::Douteuse, "ؽ"},
      {"letters at both ends, one twice", QStringLiteral("א;x;\u0531;א"), P::Douteuse, "א\u0531"},
      {"a modifier apostrophe", QStringLiteral("l\u02BCatelier"), P::Douteuse, "\u02BC"},
      {"a C1 control the code page lacks", QStringLiteral("a\u0085b"), P::Douteuse, "\u0085"},
      {"a lone surrogate beside a Hebrew letter", QStringLiteral("x") + QChar(0xD800) + QStringLiteral("א"),
       P::Douteuse, "א"},
      {"two letters side by side once a control is left out", QStringLiteral("א\u0001ב"), P::Faite, ""},
      {"a Hebrew word", QStringLiteral("שלום"), P::Faite, ""},
      {"a Hebrew letter and an arrow", QStringLiteral("Client א → b"), P::Faite, ""},
      {"a Hebrew letter and an accented one", QStringLiteral("א é"), P::Faite, ""},
      {"a Hebrew letter and a Polish one", QStringLiteral("א Ł"), P::Faite, ""},
      {"a Hebrew letter and an emoji", QStringLiteral("א ") + QString::fromUtf8("\xF0\x9F\x94\xA9"), P::Faite, ""},
      {"a C1 control the code page keeps", QStringLiteral("a\u0090b"), P::Faite, ""},
      {"accented letters", QStringLiteral("Société Élan"), P::Faite, ""},
      {"plain ASCII", QStringLiteral("Ref;Designation\r\n"), P::Ascii, ""},
      {"empty", QString(), P::Ascii, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString douteux;
    EXPECT_EQ(cp1252::preuveUtf8(c.text, &douteux), c.preuve);
    if (c.preuve == P::Douteuse) {
      EXPECT_EQ(douteux, QString::fromUtf8(c.douteux));
    }
    const cp1252::TextForm forme = cp1252::formeQuiGarde(c.text, {E::Utf8, 0});
    EXPECT_EQ(forme, (cp1252::TextForm{E::Utf8, c.preuve == P::Douteuse ? qsizetype(3) : 0}));
    // Written in that form, the file reads back as the text (the controls no file holds left out).
    const QString ecrit = cp1252::sansControles(c.text).replace(QChar(0xD800), u'?');
    const QByteArray octets = cp1252::encodeText(c.text, forme);
    if (c.preuve != P::Ascii) {
      EXPECT_EQ(cp1252::detectForm(octets), forme);
    }
    EXPECT_EQ(cp1252::decodeText(octets), ecrit);
    // Every other form is kept: Windows-1252 names what it lacks, the marked forms hold all.
    for (const cp1252::TextForm autre : {cp1252::TextForm{E::Cp1252, 0}, cp1252::TextForm{E::Utf8, 3},
                                         cp1252::TextForm{E::Utf16LE, 2}, cp1252::TextForm{E::Utf16BE, 0}})
      EXPECT_EQ(cp1252::formeQuiGarde(c.text, autre), autre);
  }
}
