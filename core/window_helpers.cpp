// Helpers that windows share: default print font, web pages, waiting.
#include "core/window_helpers.h"

#include <QCollator>
#include <QEventLoop>
#include <QFontDatabase>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/Module1.h"
#include "core/messages.h"
#include "platform/lanceur.h"

namespace Module1 {

// ---- Default print font ------------------------------------------------------------------------

Police PoliceEcran(const QStringList& Polices) {
  for (int i = 1; i < Polices.size(); ++i) {
    if (Polices.at(i) == QLatin1String("MS Sans Serif")) return {Polices.at(i), 8.25f};
    if (Polices.at(i) == QLatin1String("Arial")) return {Polices.at(i), 9.0f};
  }
  // A list too short to have a second entry: "Arial", which the font table maps to an installed
  // face, rather than no font at all.
  return {Polices.size() > 1 ? Polices.at(1) : QStringLiteral("Arial"), 9.0f};
}

Police PoliceEcran() {
  QStringList polices = QFontDatabase::families();
  QCollator tri;
  tri.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(polices.begin(), polices.end(),
                   [&](const QString& a, const QString& b) { return tri.compare(a, b) < 0; });
  return PoliceEcran(polices);
}

// ---- Web pages -------------------------------------------------------------------------------

void OuvreURL(const QString& Url, const QString& Query) {
  const QString adresse = Query.isEmpty() ? Url : Url + QLatin1Char('?') + Query;
  if (ExeNavigateur.isEmpty())
    ExeNavigateur = lanceur::Cherche(QStringLiteral("xdg-open"));
  if (ExeNavigateur.isEmpty()) {
    core::MsgBox(QStringLiteral("Aucun navigateur n'est associé aux pages web"), core::vbExclamation,
                 QStringLiteral("Navigateur introuvable"));
    return;
  }
  // The address is the program's one argument: no shell ever reads it.
  if (!lanceur::Lance(ExeNavigateur, {adresse})) {
    core::MsgBox(QStringLiteral("La page n'a pas pu être ouverte"), core::vbExclamation,
                 QStringLiteral("Erreur d'adresse"));
  }
}

// ---- Waiting -----------------------------------------------------------------------------------

void Attente(double Duration) {
  if (!(Duration > 0)) return;
  // Duration / 100000 of a day, in milliseconds.
  const qint64 ms = static_cast<qint64>(Duration * 864.0 + 0.5);
  QEventLoop boucle;
  QTimer::singleShot(std::chrono::milliseconds(ms), &boucle, &QEventLoop::quit);
  boucle.exec();
}

}  // namespace Module1
