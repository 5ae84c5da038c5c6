// Rich text of the reminder texts: the RTF that a rich-text box of the original platform writes
// read into runs of one format, written back and read again unchanged; and the reminder settings
// read from Param.ini as the settings window shows them, long texts whole.
#include <gtest/gtest.h>

#include "document/rappel_parametres.h"
#include "document/texte_riche.h"
#include "tests/common/testenv.h"

using document::FormatRiche;
using document::LitRTF;
using document::EcritRTF;
using document::TexteRiche;

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

FormatRiche Rouge() {
  FormatRiche f;
  f.couleur = 0x0000FF;
  return f;
}

// What the original's box stores for a main text with its two codes in red.
const char kRtfOriginal[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
    "Serif;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 Nous "
    "constatons que notre facture No \\cf1 [Num\\'e9roFacture]\\cf0 , du \\cf1 [DateFacture]\\cf0  "
    "n'a pas encore \\'e9t\\'e9 acquitt\\'e9e.\\par\r\n}\r\n";

TEST(TexteRiche, ReadsTheRtfOfTheOriginalBox) {
  const TexteRiche t = LitRTF(QString::fromLatin1(kRtfOriginal));
  EXPECT_EQ(t.Texte(), QStringLiteral("Nous constatons que notre facture No [NuméroFacture], du "
                                      "[DateFacture] n'a pas encore été acquittée."));
  ASSERT_EQ(t.segments.size(), 5u);
  EXPECT_EQ(t.segments[1].texte, QStringLiteral("[NuméroFacture]"));
  EXPECT_EQ(t.segments[1].format, Rouge());
  EXPECT_EQ(t.segments[2].format, FormatRiche());
  EXPECT_EQ(t.segments[3].texte, QStringLiteral("[DateFacture]"));
  EXPECT_EQ(t.segments[0].format.police, QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(t.segments[0].format.taille, 10);
}

TEST(TexteRiche, ReadsFormatsEscapesAndSkipsWhatItDoesNotKnow) {
  const struct {
    const char* rtf;
    const char* texte;
  } cas[] = {
      // Plain text (a hand-edited file) is taken as it is.
      {"Bonjour [Civilité]", "Bonjour [Civilité]"},
      // Escaped braces and backslashes, a tab, two lines, a \u escape with its fallback.
      {"{\\rtf1\\ansi \\{a\\}\\\\b\\tab c\\par d\\u8364?\\par\r\n}", "{a}\\b\tc\r\nd€"},
      // An ignorable destination and an unknown word are skipped.
      {"{\\rtf1{\\*\\generator Riched20;}\\foo12 x\\par}", "x"},
      // An unbalanced text ends where it ends.
      {"{\\rtf1 abc", "abc"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.rtf);
    EXPECT_EQ(LitRTF(QString::fromUtf8(c.rtf)).Texte(), QString::fromUtf8(c.texte));
  }
  const TexteRiche t = LitRTF(QStringLiteral(
      "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1\\fs24\\b gras\\b0\\i pench\\'e9\\i0 "
      "\\ul sous\\ulnone\\par}"));
  ASSERT_EQ(t.segments.size(), 3u);
  EXPECT_EQ(t.segments[0].format.police, QStringLiteral("Courier New"));
  EXPECT_EQ(t.segments[0].format.taille, 12);
  EXPECT_TRUE(t.segments[0].format.gras);
  EXPECT_TRUE(t.segments[1].format.italique);
  EXPECT_EQ(t.segments[1].texte, QStringLiteral("penché"));
  EXPECT_TRUE(t.segments[2].format.souligne);
}

TEST(TexteRiche, WrittenTextReadsBackTheSame) {
  FormatRiche gras;
  gras.gras = true;
  gras.taille = 12;
  FormatRiche autre;
  autre.police = QStringLiteral("Arial");
  autre.couleur = 0x00FF00;
  autre.souligne = true;
  TexteRiche t;
  t.Ajoute(QStringLiteral("Bonjour "), FormatRiche());
  t.Ajoute(QStringLiteral("[Civilité]"), Rouge());
  t.Ajoute(QStringLiteral(",\n{accolades} \\ et € œ\ttab"), gras);
  t.Ajoute(QStringLiteral(" fin\n"), autre);
  t.Ajoute(QStringLiteral(" [Solde+Frais]"), Rouge());
  const QString rtf = EcritRTF(t);
  EXPECT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252")));
  EXPECT_FALSE(rtf.contains(QChar(0x20AC)));  // the file is Windows-1252: "€" is escaped
  EXPECT_EQ(LitRTF(rtf), t);
  // The box's design text, in one format, round trips too; and the original box's RTF read and
  // written again reads the same.
  const TexteRiche simple = document::TexteSimple(document::kRappelTexte2);
  EXPECT_EQ(LitRTF(EcritRTF(simple)), simple);
  const TexteRiche original = LitRTF(QString::fromLatin1(kRtfOriginal));
  EXPECT_EQ(LitRTF(EcritRTF(original)), original);
  EXPECT_EQ(LitRTF(EcritRTF(TexteRiche())), TexteRiche());
}

// What is written reads back the same: font names with braces, backslashes, ";" and line
// breaks, and every control character of the text.
TEST(TexteRiche, EveryCharacterAndFontNameReadsBack) {
  const struct {
    const char16_t* police;
    const char16_t* texte;
  } cas[] = {
      {u"Ma {police}", u"x"},
      {u"A;B", u"x"},
      {u"Back\\slash}", u"{y}"},
      {u"Tab\tNom", u"z"},
      {u"Arial", u"a\x01b\x02\x1f\x7f c\rd"},
      {u"Arial", u"\x0b\x0c\x1b fin"},
  };
  for (const auto& c : cas) {
    FormatRiche f;
    f.police = QString::fromUtf16(c.police);
    TexteRiche t;
    t.Ajoute(QString::fromUtf16(c.texte), f);
    SCOPED_TRACE(EcritRTF(t).toStdString());
    QString erreur = QStringLiteral("?");
    EXPECT_EQ(LitRTF(EcritRTF(t), &erreur), t);
    EXPECT_EQ(erreur, QString());
  }
}

// The reader's bounds: a text beyond them is taken whole as plain text with the reason; within
// them it reads.
TEST(TexteRiche, TextsBeyondTheBoundsAreTakenAsPlainText) {
  const struct {
    QString rtf;
    bool lu;
  } cas[] = {
      {QStringLiteral("{\\rtf1{\\fonttbl{\\f32767 Arial;}}\\f32767 x}"), true},
      {QStringLiteral("{\\rtf1{\\fonttbl{\\f32768 Arial;}}\\f32768 x}"), false},
      {QStringLiteral("{\\rtf1\\fs3276 x}"), true},
      {QStringLiteral("{\\rtf1\\fs3277 x}"), false},
      {QStringLiteral("{\\rtf1\\cf1024 x}"), true},
      {QStringLiteral("{\\rtf1\\cf1025 x}"), false},
      {QStringLiteral("{\\rtf1 ") + QString(99, QLatin1Char('{')) + QStringLiteral("x}"), true},
      {QStringLiteral("{\\rtf1 ") + QString(100, QLatin1Char('{')) + QStringLiteral("x}"), false},
      {QStringLiteral("{\\rtf1 ") + QString(1 << 20, QLatin1Char('x')) + QStringLiteral("}"), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.rtf.left(60).toStdString());
    QString erreur;
    const TexteRiche t = LitRTF(c.rtf, &erreur);
    EXPECT_EQ(erreur.isEmpty(), c.lu) << erreur.toStdString();
    if (!c.lu) { EXPECT_EQ(t.Texte(), c.rtf); }
    else EXPECT_TRUE(t.Texte().endsWith(QLatin1Char('x')));
  }
}

class ParametresRappel : public ::testing::Test {
 protected:
  testenv::TempDir dir_;
  void Ecrit(const QByteArray& cles) {
    ASSERT_TRUE(testenv::writeAll(dir_.file("Param.ini"), "[Rappel]\r\n" + cles));
  }
};

TEST_F(ParametresRappel, MissingOrEmptyKeysGiveTheDesignContents) {
  Ecrit("Civilite=\r\nFrais=\r\n");
  const document::ParametresRappel p = document::LitParametresRappel(dir_.path());
  EXPECT_EQ(p.Civilite, QStringLiteral("Madame, Monsieur"));
  EXPECT_EQ(p.Montant, QStringLiteral("Montant ouvert :"));
  EXPECT_EQ(p.Frais, QStringLiteral("0"));
  EXPECT_EQ(p.Total, QStringLiteral("Montant à règler :"));
  EXPECT_EQ(p.TexteRappel1(), document::kRappelTexte1);
  EXPECT_EQ(p.TexteRappel2(), document::kRappelTexte2);
  EXPECT_FALSE(p.CocheFrais);
  EXPECT_TRUE(p.Rtf1.isEmpty());
}

TEST_F(ParametresRappel, ReadsStoredValuesAndLongTextsWhole) {
  // A text of more than 2,039 characters stored with its line breaks as ";&;".
  QString longue;
  for (int i = 0; i < 300; ++i) longue += QStringLiteral("ligne %1 [DateFacture]\\par\r\n").arg(i);
  const QString rtf = QStringLiteral("{\\rtf1\\ansi\\f0\\fs20 ") + longue + QStringLiteral("}");
  QString stocke = rtf;
  stocke.replace(QStringLiteral("\r\n"), QStringLiteral(";&;"));
  ASSERT_GT(stocke.size(), 5000);
  Ecrit("Civilite=Cher client\r\nMontant=Reste :\r\nFrais=99999999\r\nTotal=A payer :\r\n"
        "CocheFrais=1\r\nTexte1=" +
        stocke.toLatin1() + "\r\nTexte2=Merci [Civilit\xE9]\r\n");
  const document::ParametresRappel p = document::LitParametresRappel(dir_.path());
  EXPECT_EQ(p.Civilite, QStringLiteral("Cher client"));
  EXPECT_EQ(p.Montant, QStringLiteral("Reste :"));
  EXPECT_EQ(p.Total, QStringLiteral("A payer :"));
  EXPECT_EQ(p.MontantFrais(), 99999999.0);
  EXPECT_TRUE(p.CocheFrais);
  EXPECT_EQ(p.Rtf1, rtf);
  EXPECT_TRUE(p.TexteRappel1().endsWith(QStringLiteral("ligne 298 [DateFacture]\r\nligne 299 [DateFacture]")));
  EXPECT_EQ(p.TexteRappel2(), QStringLiteral("Merci [Civilité]"));
  // Fee switch: only the whole number 1 ticks the box.
  for (const char* v : {"0", "2", "oui"}) {
    SCOPED_TRACE(v);
    Ecrit(QByteArray("CocheFrais=") + v + "\r\n");
    EXPECT_FALSE(document::LitParametresRappel(dir_.path()).CocheFrais);
  }
}

}  // namespace
