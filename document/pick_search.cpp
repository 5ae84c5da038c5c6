// The rules of the article pick list that do not depend on controls.
#include "document/pick_search.h"

#include <QLocale>
#include <QThread>
#include <QThreadPool>

#include <array>
#include <latch>
#include <utility>

#include "core/Module1.h"

#include "platform/paths.h"
#include "platform/regional.h"

namespace pick {

QStringView Champ(int N, QStringView Ligne) { return Module1::ChampVue(N, Ligne); }

namespace {

// The case folding of the first 256 characters, looked up instead of the Unicode tables.
const std::array<char16_t, 256>& PliageLatin1() {
  static const std::array<char16_t, 256> t = [] {
    std::array<char16_t, 256> a{};
    for (char16_t c = 0; c < 256; ++c) a[c] = QChar::toCaseFolded(c);
    return a;
  }();
  return t;
}

// A character case-folded. A surrogate stays as it is: a character beyond the first plane folds
// to another beyond it, never to one of a text without surrogates.
inline char16_t PlieCar(char16_t c, const std::array<char16_t, 256>& latin1) {
  return c < 256 ? latin1[c] : QChar::toCaseFolded(c);
}

}  // namespace

bool ContientPlie(QStringView Champ, QStringView Plie) {
  const qsizetype m = Plie.size();
  if (m == 0) return true;
  const auto& latin1 = PliageLatin1();
  const char16_t* h = reinterpret_cast<const char16_t*>(Champ.data());
  const char16_t* n = reinterpret_cast<const char16_t*>(Plie.data());
  const char16_t premier = n[0];
  for (qsizetype i = 0, fin = Champ.size() - m; i <= fin; ++i) {
    if (PlieCar(h[i], latin1) != premier) continue;
    qsizetype k = 1;
    while (k < m && PlieCar(h[i + k], latin1) == n[k]) ++k;
    if (k == m) return true;
  }
  return false;
}

Recherche::Recherche(const QString& Text) : texte_(Text.toUpper()) {
  for (QChar c : Text)
    if (c == u'*' || c == u'?' || c == u'#' || c == u'[') simple_ = false;
  motif_ = QLatin1Char('*') + texte_ + QLatin1Char('*');
  // A text with characters beyond the first plane keeps Qt's own search.
  bool surrogates = false;
  for (QChar c : texte_) surrogates = surrogates || c.isSurrogate();
  if (surrogates) return;
  // Folded character by character, as the case-blind comparison of Qt folds each one.
  plie_.reserve(texte_.size());
  for (QChar c : texte_) plie_.append(QChar(QChar::toCaseFolded(c.unicode())));
}

bool Recherche::correspond(QStringView Champ) const {
  if (simple_) {
    if (texte_.isEmpty()) return true;
    if (!plie_.isEmpty()) return ContientPlie(Champ, plie_);
    return Champ.contains(texte_, Qt::CaseInsensitive);
  }
  return platform::regional::like(Champ.toString().toUpper(), motif_);
}

std::vector<int> Cherche(const Recherche& R, int N, const QStringList& Table, int Nb) {
  Nb = std::min<int>(Nb, static_cast<int>(Table.size()) - 1);
  auto tranche = [&R, N, &Table](int de, int a, std::vector<int>& trouves) {
    for (int j = de; j <= a; ++j)
      if (R.correspond(Champ(N, std::as_const(Table)[j]))) trouves.push_back(j);
  };
  // Below this many rows a slice costs more to hand over than to search.
  constexpr int kParTranche = 4096;
  const int coeurs = std::min(QThread::idealThreadCount(), 4);
  const int tranches = R.simple() ? std::min(coeurs, Nb / kParTranche) : 1;
  std::vector<std::vector<int>> trouves(static_cast<size_t>(std::max(1, tranches)));
  if (tranches <= 1) {
    tranche(1, Nb, trouves[0]);
    return std::move(trouves[0]);
  }
  auto bornes = [Nb, tranches](int k) { return 1 + static_cast<int>(static_cast<qint64>(Nb) * k / tranches); };
  std::latch fini(tranches - 1);
  for (int k = 1; k < tranches; ++k) {
    auto travail = [&, k] {
      tranche(bornes(k), bornes(k + 1) - 1, trouves[static_cast<size_t>(k)]);
      fini.count_down();
    };
    // A pool busy with other work leaves the slice to this thread: nothing waits on a queue.
    if (!QThreadPool::globalInstance()->tryStart(travail)) travail();
  }
  tranche(1, bornes(1) - 1, trouves[0]);
  fini.wait();
  std::vector<int> tout = std::move(trouves[0]);
  for (size_t k = 1; k < trouves.size(); ++k) tout.insert(tout.end(), trouves[k].begin(), trouves[k].end());
  return tout;
}

std::optional<double> NombreArticle(const QString& Champ) {
  QString t = Champ.trimmed();
  if (t.isEmpty()) return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.count(QLatin1Char('.')) <= 1) {
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok) return v;
  }
  // Anything else as the user's settings read it.
  return platform::regional::toDouble(Champ);
}

QString ImageArticle(const QString& Numero, const QStringList& Fichiers) {
  if (!platform::paths::isSafeName(Numero) || Numero.contains(QLatin1String(".."))) return {};
  for (const QString& nom : Fichiers) {
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    const QStringView base = point < 0 ? QStringView(nom) : QStringView(nom).left(point);
    if (base.compare(Numero, Qt::CaseInsensitive) == 0) return nom;
  }
  return {};
}

}  // namespace pick
