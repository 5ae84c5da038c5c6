// The rules of the update check: version texts and the version page's reply.
#include "shell/miseajour.h"
#include "platform/remise.h"

#include <QStringList>

namespace miseajour {

namespace {
// No failure of the update check known, as at a fresh start (platform/remise.h).
const bool kRemiseIndisponible = platform::remise::Enregistre(platform::remise::Rang::Base, [] { Indisponible.clear(); });
}  // namespace

QString TexteVersion(const QString& Version) {
  const QStringList parts = Version.split(QLatin1Char('.'));
  auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
  return QString::number(part(0)) + QLatin1Char('.') + QString::number(part(1)) +
         QString::number(part(2));
}

std::optional<QString> VersionOfferte(const QString& Reponse) {
  static const QString ouvre = QStringLiteral("<version>"), ferme = QStringLiteral("</version>");
  const qsizetype debut = Reponse.indexOf(ouvre);
  if (debut < 0) return std::nullopt;
  const qsizetype de = debut + ouvre.size();
  const qsizetype fin = Reponse.indexOf(ferme, de);
  if (fin < 0) return QString();
  return Reponse.mid(de, fin - de).trimmed();
}

bool MiseAJourOfferte(const QString& Courante, const QString& Offerte) {
  return !Offerte.isEmpty() && Offerte != Courante;
}

}  // namespace miseajour
