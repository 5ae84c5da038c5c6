// The suggestions: each strategy alone on a small list, then the whole order with its stop rules.
#include <algorithm>
#include <random>

#include "orthographe_env.h"

using namespace modOrthographe;

namespace {

QStringList L(std::initializer_list<const char*> mots) {
  QStringList r;
  for (const char* m : mots) r.append(QString::fromUtf8(m));
  return r;
}

struct Cas {
  void (*strategie)(const QString&);
  const char* nom;
  QStringList liste;
  const char* mot;
  QStringList attendu;
};

}  // namespace

TEST_F(Ortho, EachStrategyAlone) {
  const Cas cas[] = {
      // A doubled letter too many: the first one whose removal gives a word.
      {SuggDoubles, "doubles", L({"appeler"}), "appeller", L({"appeler"})},
      {SuggDoubles, "doubles, first position", L({"appeler", "apeller"}), "appeller", L({"apeller"})},
      {SuggDoubles, "doubles, none", L({"appel"}), "appeller", {}},
      // Same letters without accents, any case, same length; no limit.
      {SuggLettres, "lettres", L({"très", "Très", "trés", "trop", "trèss"}), "tres",
       L({"très", "Très", "trés"})},
      {SuggLettres, "lettres, upper case", L({"Paris"}), "parïs", L({"Paris"})},
      {SuggLettres, "lettres, cedilla folded", L({"façade", "facade"}), "façàde",
       L({"façade", "facade"})},
      // Another accent: the cedilla and the case stay.
      {SuggAccents, "accents, cedilla kept", L({"façade", "facade"}), "façàde", L({"façade"})},
      {SuggAccents, "accents", L({"éléphant", "Éléphant"}), "élèphant", L({"éléphant"})},
      {SuggAccents, "accents, none in the word", L({"très"}), "tres", {}},
      // A sound written another way: each substitution on the word as typed.
      {SuggPhonetique, "phonetique a/e", L({"préférence"}), "préférance", L({"préférence"})},
      {SuggPhonetique, "phonetique o/eau", L({"bateau", "batte"}), "bato", L({"bateau"})},
      {SuggPhonetique, "phonetique 1/l", L({"livre"}), "1ivre", L({"livre"})},
      {SuggPhonetique, "phonetique stops at 4", L({"bodmm", "podm", "botm", "beaudm", "baudm"}),
       "bodm", L({"baudm", "beaudm", "botm", "podm"})},
      // The word with one more letter, compared with the word in lower case; at most 5 in the list.
      {SuggPrefixe, "prefixe", L({"éléphants", "éléphant", "éléphan"}), "éléphan",
       L({"éléphant", "éléphan"})},
      {SuggPrefixe, "prefixe, case kept", L({"Paris"}), "pari", {}},
      {SuggPrefixe, "prefixe stops at 5", L({"aba", "abb", "abc", "abd", "abe", "abf"}), "ab",
       L({"aba", "abb", "abc", "abd", "abe"})},
      // Shared beginning (and end from j = 4), length within one.
      {SuggDebutFin, "debutfin", L({"bateau", "batte", "beau"}), "bato", L({"batte"})},
      {SuggDebutFin, "debutfin, end equal to the beginning", L({"aaaa", "aab"}), "aaa", L({"aab"})},
      {SuggDebutFin, "debutfin, half of 5 is 2", L({"abxyz", "abcxy"}), "abcde", L({"abcxy"})},
      {SuggDebutFin, "debutfin, ends compared from 4", L({"abcdxxxxx", "abcdxefgh"}), "abcdefgh",
       L({"abcdxefgh"})},
      {SuggDebutFin, "debutfin, case kept", L({"Paris"}), "pari", {}},
  };
  for (const Cas& c : cas) {
    dico = {};
    Charge(c.liste);
    ListeSuggestions.clear();
    c.strategie(QString::fromUtf8(c.mot));
    EXPECT_EQ(ListeSuggestions, c.attendu) << c.nom;
  }
}

TEST_F(Ortho, StrategiesNeverRepeatASuggestion) {
  Charge(L({"éléphant"}));
  SuggLettres(QStringLiteral("élèphant"));
  SuggAccents(QStringLiteral("élèphant"));
  EXPECT_EQ(ListeSuggestions, L({"éléphant"}));
  EXPECT_TRUE(DejaPropose(QStringLiteral("éléphant")));
  EXPECT_FALSE(DejaPropose(QStringLiteral("Éléphant")));
}

TEST_F(Ortho, DebutFinStopsAt15) {
  QStringList liste;
  for (char c = 'a'; c <= 't'; ++c) liste.append(QStringLiteral("abc") + QChar(c));
  Charge(liste);
  SuggDebutFin(QStringLiteral("abcz"));
  EXPECT_EQ(ListeSuggestions, liste.mid(0, 15));
}

TEST_F(Ortho, SuggestionsInOrderSortedWithStopRules) {
  const struct {
    const char* nom;
    QStringList liste;
    const char* mot;
    QStringList attendu;
  } cas[] = {
      {"phonetique then debutfin", L({"bateau", "batte", "beau"}), "bato", L({"bateau", "batte"})},
      // Four after SuggLettres: "tress" (SuggPrefixe) is not tried.
      {"stop after lettres", L({"très", "Très", "trés", "trës", "tress"}), "tres",
       L({"Très", "très", "trés", "trës"})},
      {"doubles then debutfin", L({"appeler", "appelerr"}), "appeller", L({"appeler", "appelerr"})},
      {"nothing found", L({"Paris"}), "pari", {}},
  };
  for (const auto& c : cas) {
    dico = {};
    Charge(c.liste);
    Suggestions(QString::fromUtf8(c.mot));
    EXPECT_EQ(ListeSuggestions, c.attendu) << c.nom;
  }
}

TEST_F(Ortho, SuggestionsOfOneCharacterKeepTheLastList) {
  Charge(L({"bateau"}));
  Suggestions(QStringLiteral("bato"));
  Suggestions(QStringLiteral("x"));
  EXPECT_EQ(ListeSuggestions, L({"bateau"}));
}

TEST_F(Ortho, SuggestionsWithoutAListGiveNothing) {
  ListeSuggestions = L({"ancien"});
  Suggestions(QStringLiteral("bato"));
  EXPECT_TRUE(ListeSuggestions.isEmpty());
  EXPECT_EQ(messages.size(), 1);
  // An empty list file fails every step; the run goes on and gives nothing.
  dico = {};
  ASSERT_TRUE(testenv::writeAll(dir.file(QStringLiteral("dico.txt")), QByteArray()));
  EXPECT_NO_THROW(Suggestions(QStringLiteral("appeller")));
  EXPECT_TRUE(ListeSuggestions.isEmpty());
}

TEST(TriShell, AscendingCharacterCodes) {
  QStringList liste = L({"abbé", "Zola", "abbe", "été", "zèbre", "Été"});
  TriShell(liste);
  EXPECT_EQ(liste, L({"Zola", "abbe", "abbé", "zèbre", "Été", "été"}));
  // Windows-1252 codes: "œ" (0x9C) and "Š" (0x8A) come before "é" (0xE9) and "À" (0xC0), though
  // their Unicode values are higher.
  QStringList ansi = L({"chéri", "chœur", "chÀ", "chŠ", "ch€"});
  TriShell(ansi);
  EXPECT_EQ(ansi, L({"ch€", "chŠ", "chœur", "chÀ", "chéri"}));
  // Every gap of the sort, on a list long enough for them.
  std::mt19937 alea(7);
  QStringList grande;
  for (int i = 0; i < 300; ++i) grande.append(QString::number(alea() % 100000));
  grande.removeDuplicates();
  QStringList attendu = grande;
  std::sort(attendu.begin(), attendu.end());
  TriShell(grande);
  EXPECT_EQ(grande, attendu);
  // Bounds: only the part asked is sorted.
  QStringList partie = L({"d", "c", "b", "a"});
  TriShell(partie, 1, 2);
  EXPECT_EQ(partie, L({"d", "b", "c", "a"}));
}

TEST(SansAccents, FoldsAccentsAndCedillaOnly) {
  EXPECT_EQ(SansAccents(QStringLiteral("ôöàéèêëïîûüç ÉÇ ñ")), QStringLiteral("ooaeeeeiiuuc ÉÇ ñ"));
}
