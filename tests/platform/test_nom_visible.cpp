// Names shown in messages: what would act on the text (line breaks, escapes, direction overrides,
// invisible format characters) is written out; every other character, accents, emoji and
// right-to-left letters included, is kept.
#include <gtest/gtest.h>

#include <QString>

#include "platform/atomicfile.h"
#include "platform/nom_visible.h"
#include "tests/common/testenv.h"

namespace {

struct Cas {
  const char* nom;
  QString entree;
  QString nomVisible;   // NomVisible
  QString texteVisible;  // TexteVisible
};

const Cas kCas[] = {
    {"PlainAndAccented", u"Été 2024/Factures/été.vur"_qs, u"Été 2024/Factures/été.vur"_qs, u"Été 2024/Factures/été.vur"_qs},
    {"LineBreaks", u"a\r\nb\nc"_qs, u"a\\r\\nb\\nc"_qs, u"a\r\nb\nc"_qs},
    {"Tab", u"a\tb"_qs, u"a\\tb"_qs, u"a\tb"_qs},
    {"EscapeAndNul", QStringLiteral("a\x1b[2Jb") + QChar(0) + u"c"_qs, u"a\\x1b[2Jb\\x00c"_qs, u"a\\x1b[2Jb\\x00c"_qs},
    {"DelAndC1", u"a\u007fb\u0085c\u009bd"_qs, u"a\\x7fb\\x85c\\x9bd"_qs, u"a\\x7fb\\x85c\\x9bd"_qs},
    {"RightToLeftOverride", u"facture\u202Efdp.exe"_qs, u"facture<U+202E>fdp.exe"_qs, u"facture<U+202E>fdp.exe"_qs},
    {"IsolatesMarksAndZeroWidth", u"\u2067a\u2069\u200Fb\u200Dc\uFEFF"_qs, u"<U+2067>a<U+2069><U+200F>b<U+200D>c<U+FEFF>"_qs,
     u"<U+2067>a<U+2069><U+200F>b<U+200D>c<U+FEFF>"_qs},
    {"LineAndParagraphSeparators", u"a\u2028b\u2029c"_qs, u"a<U+2028>b<U+2029>c"_qs, u"a<U+2028>b<U+2029>c"_qs},
    {"ArabicAndEmojiKept", u"عميل 😀"_qs, u"عميل 😀"_qs, u"عميل 😀"_qs},
    {"FormatCharacterBeyondTheBasicPlane", QStringLiteral("a") + QString::fromUcs4(U"\U000E0001") + u"b"_qs,
     u"a<U+E0001>b"_qs, u"a<U+E0001>b"_qs},
    {"LoneSurrogateHalf", QStringLiteral("a") + QChar(char16_t(0xD800)) + u"b"_qs, u"a<U+D800>b"_qs, u"a<U+D800>b"_qs},
};

TEST(NomVisible, WritesOutWhatWouldActOnTheText) {
  for (const Cas& k : kCas) {
    SCOPED_TRACE(k.nom);
    EXPECT_EQ(platform::NomVisible(k.entree), k.nomVisible);
    EXPECT_EQ(platform::TexteVisible(k.entree), k.texteVisible);
  }
}

// The failure of a whole-file write names its file written out: a name with a line break stays
// whole on one line of the message.
TEST(NomVisible, AFailedWriteNamesItsFileWrittenOut) {
  testenv::TempDir dir;
  const QString chemin = dir.path() + u"/absent\nVotre licence a expiré/Clients.csv"_qs;
  QString erreur;
  EXPECT_FALSE(platform::writeFileAtomic(chemin, "x", &erreur));
  EXPECT_TRUE(erreur.contains(dir.path() + u"/absent\\nVotre licence a expiré/Clients.csv"_qs)) << erreur.toStdString();
  EXPECT_FALSE(erreur.contains(u'\n')) << erreur.toStdString();
}

}  // namespace
