// The rules of the article pick list that do not depend on controls.
#include "document/pick_search.h"

#include <QLocale>

#include "core/Module1.h"

#include "platform/paths.h"
#include "platform/regional.h"

namespace pick {

QStringView Champ(int N, QStringView Ligne) { return Module1::ChampVue(N, Ligne); }

Recherche::Recherche(const QString& Text) : texte_(Text.toUpper()) {
  for (QChar c : Text)
    if (c == u'*' || c == u'?' || c == u'#' || c == u'[') simple_ = false;
  motif_ = QLatin1Char('*') + texte_ + QLatin1Char('*');
}

bool Recherche::correspond(QStringView Champ) const {
  if (simple_) return texte_.isEmpty() || Champ.contains(texte_, Qt::CaseInsensitive);
  return platform::regional::like(Champ.toString().toUpper(), motif_);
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
