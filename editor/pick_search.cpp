// The rules of the article pick list that do not depend on controls.
#include "editor/pick_search.h"

#include <QLocale>

#include "core/Module1.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace pick {

// Helpers of the pick list: cutting a semicolon-separated line into fields, testing a field
// against the typed search, keeping displayed lines, reading a number and finding an article's
// picture. A Recherche prepares its pattern once and is then asked field by field. LignesArticles
// holds lines for one key, so verifieCle has to run before ligne whenever the key may have
// changed.
QStringView Champ(int N, QStringView Ligne) {
  if (N < 1) return {};
  qsizetype start = 0;
  for (int i = 1; i < N; ++i) {
    const qsizetype sep = Ligne.indexOf(u';', start);
    if (sep < 0) return {};
    start = sep + 1;
  }
  const qsizetype end = Ligne.indexOf(u';', start);
  return end < 0 ? Ligne.mid(start) : Ligne.mid(start, end - start);
}

Recherche::Recherche(const QString& Text) : texte_(Text.toUpper()) {
  // One wildcard character turns the whole text into a pattern: "a?c" is matched as "*A?C*", so it
  // can still be found inside a longer field.
  for (QChar c : Text)
    if (c == u'*' || c == u'?' || c == u'#' || c == u'[') simple_ = false;
  motif_ = QLatin1Char('*') + texte_ + QLatin1Char('*');
}

bool Recherche::correspond(QStringView Champ) const {
  if (simple_) return texte_.isEmpty() || Champ.contains(texte_, Qt::CaseInsensitive);
  return platform::regional::like(Champ.toString().toUpper(), motif_);
}

void LignesArticles::verifieCle(const QString& Cle) {
  if (Cle == cle_) return;
  cle_ = Cle;
  entrees_.clear();
}

const QString& LignesArticles::ligne(int j, const QString& Rang) {
  if (j < 0) j = 0;
  // Growing the table can move its entries, so a reference returned earlier must not be kept
  // across calls.
  if (static_cast<size_t>(j) >= entrees_.size()) entrees_.resize(static_cast<size_t>(j) + 1);
  Entree& e = entrees_[static_cast<size_t>(j)];
  if (e.ligne.isNull() || e.rang != Rang) {
    e.rang = Rang;
    e.ligne = Module1::LigneArticle(Rang, false);
  }
  return e.ligne;
}

std::optional<double> NombreArticle(const QString& Champ) {
  QString t = Champ.trimmed();
  if (t.isEmpty()) return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  // "1,5" is read here as 1.5, while "1.234,5" now has two points and goes, in its original form,
  // to the regional reading.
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
    // Only the last extension is dropped: "A1.b.jpg" is compared as "A1.b".
    const QStringView base = point < 0 ? QStringView(nom) : QStringView(nom).left(point);
    if (base.compare(Numero, Qt::CaseInsensitive) == 0) return nom;
  }
  return {};
}

}  // namespace pick
