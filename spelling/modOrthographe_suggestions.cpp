/*
 * Collects replacement candidates for a word in the shared ListeSuggestions, by comparing it with
 * the entries of dico.MotsDico or by checking altered spellings with MotConnu. Suggestions loads
 * the word list, empties the last result, runs SuggDoubles, then tries the wider searches in turn
 * while fewer than four words are held, and sorts at the end. The searches append without clearing
 * and their limits count the whole list, so earlier finds shorten the later searches.
 */
#include "spelling/modOrthographe_suggestions.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <QByteArray>

#include "platform/cp1252.h"
#include "spelling/modOrthographe_dico.h"

namespace modOrthographe {

namespace {

// Appends mot unless it is in the list already; true when it was appended.
bool Ajoute(const QString& mot) {
  if (DejaPropose(mot)) return false;
  ListeSuggestions.append(mot);
  return true;
}

// One letter without its accent: "ô ö à é è ê ë ï î û ü", and "ç" when cedille is set.
QChar PlieLettre(QChar c, bool cedille) {
  switch (c.unicode()) {
    case u'ô': case u'ö': return u'o';
    case u'à': return u'a';
    case u'é': case u'è': case u'ê': case u'ë': return u'e';
    case u'ï': case u'î': return u'i';
    case u'û': case u'ü': return u'u';
    case u'ç': return cedille ? QChar(u'c') : c;
    default: return c;
  }
}

// The fold of SuggAccents: as SansAccents but "ç" stays.
QString PlieAccents(const QString& texte) {
  QString r = texte;
  for (QChar& c : r) c = PlieLettre(c, false);
  return r;
}

// The sounds tried by SuggPhonetique, in order: from, to.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 50> kPhonetique{{
    {u"a", u"e"},   {u"e", u"a"},    {u"i", u"ei"},  {u"ei", u"i"},  {u"i", u"ai"},
    {u"ai", u"i"},  {u"g", u"gu"},   {u"gu", u"g"},  {u"au", u"o"},  {u"o", u"au"},
    {u"eau", u"o"}, {u"o", u"eau"},  {u"au", u"eau"}, {u"eau", u"au"}, {u"d", u"t"},
    {u"t", u"d"},   {u"t", u"ss"},   {u"ss", u"t"},  {u"p", u"b"},   {u"b", u"p"},
    {u"s", u"z"},   {u"v", u"f"},    {u"f", u"v"},   {u"ch", u"j"},  {u"j", u"ch"},
    {u"j", u"g"},   {u"g", u"j"},    {u"k", u"q"},   {u"q", u"k"},   {u"k", u"c"},
    {u"c", u"k"},   {u"c", u"q"},    {u"q", u"c"},   {u"l", u"ll"},  {u"ll", u"l"},
    {u"pp", u"p"},  {u"p", u"pp"},   {u"m", u"mm"},  {u"mm", u"m"},  {u"nn", u"n"},
    {u"n", u"nn"},  {u"n", u"m"},    {u"m", u"n"},   {u"ss", u"s"},  {u"s", u"ss"},
    {u"rr", u"r"},  {u"r", u"rr"},   {u"ff", u"f"},  {u"f", u"ff"},  {u"1", u"l"},
}};

}  // namespace

bool DejaPropose(const QString& mot) { return ListeSuggestions.contains(mot); }

QString SansAccents(const QString& texte) {
  QString r = texte;
  for (QChar& c : r) c = PlieLettre(c, true);
  return r;
}

void TriShell(QStringList& liste, int debut, int fin) {
  if (debut < 0) debut = 0;
  if (fin < 0) fin = static_cast<int>(liste.size()) - 1;
  // Both bounds are inclusive and fin is not checked against the size, so a given fin must be a
  // valid index; an empty list gives n = 0 and returns.
  const int n = fin - debut + 1;
  if (n < 2) return;
  // Compared by their Windows-1252 bytes, each text encoded once.
  std::vector<std::pair<QByteArray, QString>> t;
  t.reserve(static_cast<std::size_t>(n));
  for (int i = debut; i <= fin; ++i)
    t.emplace_back(platform::cp1252::encode(liste[i]), std::move(liste[i]));
  int pas = 1;
  while (pas * 3 + 1 < n) pas = pas * 3 + 1;
  // Gaps follow 1, 4, 13, 40 and the division by 3 walks them back down: 15 texts are sorted with
  // gaps 13, 4 and 1, then 1 / 3 = 0 ends the loop.
  for (; pas >= 1; pas /= 3) {
    for (int i = pas; i < n; ++i) {
      auto v = std::move(t[static_cast<std::size_t>(i)]);
      int j = i;
      while (j - pas >= 0 && t[static_cast<std::size_t>(j - pas)].first > v.first) {
        t[static_cast<std::size_t>(j)] = std::move(t[static_cast<std::size_t>(j - pas)]);
        j -= pas;
      }
      t[static_cast<std::size_t>(j)] = std::move(v);
    }
  }
  for (int i = 0; i < n; ++i) liste[debut + i] = std::move(t[static_cast<std::size_t>(i)].second);
}

void SuggDoubles(const QString& mot) {
  // Only the first pair whose shortening is a known word counts: "carrotte" tries "carotte" before
  // "carrote".
  for (qsizetype i = 1; i < mot.size(); ++i) {
    if (mot[i] != mot[i - 1]) continue;
    const QString court = QString(mot).remove(i, 1);
    if (MotConnu(court)) {
      Ajoute(court);
      return;
    }
  }
}

// True when e and the word fold to the same letters, e folded character by character with
// plie (the word's fold already made).
template <class Pli>
bool MemePli(QStringView e, const QString& pliMot, Pli plie) {
  if (e.size() != pliMot.size()) return false;
  for (qsizetype i = 0; i < e.size(); ++i)
    if (plie(e[i]) != pliMot[i]) return false;
  return true;
}

void SuggLettres(const QString& mot) {
  const auto plie = [](QChar c) { return PlieLettre(c, true).toLower(); };
  QString cle = mot;
  for (QChar& c : cle) c = plie(c);
  for (const QStringView e : dico.MotsDico)
    if (MemePli(e, cle, plie)) Ajoute(e.toString());
}

void SuggAccents(const QString& mot) {
  // "ç" is absent: it neither starts this search nor is folded by it, and unlike in SuggLettres
  // the case must match.
  static const QString accents = QStringLiteral("öôàéèêëïîûü");
  if (mot.size() <= 1) return;
  bool accentue = false;
  for (const QChar c : mot) accentue = accentue || accents.contains(c);
  if (!accentue) return;
  const auto plie = [](QChar c) { return PlieLettre(c, false); };
  const QString cle = PlieAccents(mot);
  for (const QStringView e : dico.MotsDico)
    if (MemePli(e, cle, plie)) Ajoute(e.toString());
}

void SuggPhonetique(const QString& mot) {
  for (std::size_t n = 0; n < kPhonetique.size(); ++n) {
    const QString de = QString::fromUtf16(kPhonetique[n].first);
    if (mot.contains(de)) {
      // Each pair starts again from the word itself and changes all its occurrences at once:
      // "bato" gives "batau" by "o" to "au", later "bateau" by "o" to "eau", each kept only if
      // known.
      const QString candidat = QString(mot).replace(de, QString::fromUtf16(kPhonetique[n].second));
      if (!DejaPropose(candidat) && MotConnu(candidat)) ListeSuggestions.append(candidat);
    }
    // Tested after each pair, whether it applied or not, so the table's order decides which
    // candidates get in.
    if (n + 1 < kPhonetique.size() && ListeSuggestions.size() >= 4) return;
  }
}

void SuggPrefixe(const QString& mot) {
  const QString m = mot.toLower();
  const qsizetype L = m.size();
  for (const QStringView e : dico.MotsDico) {
    // The count is looked at only after a real addition: entered with three words, the search
    // stops at its second new one, in the word list's order.
    if ((e.size() == L || e.size() == L + 1) && e.startsWith(m) && Ajoute(e.toString()) &&
        ListeSuggestions.size() >= 5)
      return;
  }
}

void SuggDebutFin(const QString& mot) {
  const qsizetype L = mot.size();
  // Half the length, halves rounded to the even number.
  const auto J = static_cast<qsizetype>(std::nearbyint(static_cast<double>(L) / 2.0));
  for (const QStringView e : dico.MotsDico) {
    if (e.size() < L - 1 || e.size() > L + 1) continue;
    // j letters are dropped from the end, up to J: 5 letters give J = 2 and 7 give J = 4, so the
    // ends are compared only for words of seven letters or more.
    for (qsizetype j = 1; j <= J; ++j) {
      const qsizetype k = L - j;
      const QStringView debut = QStringView(mot).left(k);
      if (e.left(k) != debut) continue;
      if (j >= 4 && e.right(k) != QStringView(mot).right(k)) continue;
      // An entry that is just the word's beginning is passed over here but can be taken at a later
      // j: for "tables", "table" is skipped with k = 5 and added with k = 4, where "able" differs
      // from "tabl".
      if (e.right(k) == debut) continue;
      if (!Ajoute(e.toString())) break;
      if (ListeSuggestions.size() >= 15) return;
    }
    if (ListeSuggestions.size() >= 15) return;
  }
}

void Suggestions(const QString& mot) {
  if (mot.size() == 1) return;
  // A step that fails (an unreadable list) is passed over; the next one runs.
  auto etape = [](auto&& f) {
    // What a step appended before failing stays in the list; exceptions other than DicoIllisible
    // leave Suggestions, before the sort.
    try {
      f();
    } catch (const DicoIllisible&) {
    }
  };
  etape([] { ChargeDico(); });
  ListeSuggestions.clear();
  etape([&] { SuggDoubles(mot); });
  for (void (*strategie)(const QString&) :
       {&SuggLettres, &SuggAccents, &SuggPhonetique, &SuggPrefixe, &SuggDebutFin}) {
    if (ListeSuggestions.size() >= 4) break;
    etape([&] { strategie(mot); });
  }
  TriShell(ListeSuggestions);
}

}  // namespace modOrthographe
