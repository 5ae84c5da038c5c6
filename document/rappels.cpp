// The reminders file and the due reminders.
#include "document/rappels.h"

#include <QFile>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/remise.h"

namespace rappels {

namespace {
// The reminders not yet shown in this run, as at a fresh start (platform/remise.h).
const bool kRemiseVus = platform::remise::Enregistre(platform::remise::Rang::Base, [] { bRappelsVus = false; });
}  // namespace

QString Fichier() {
  return platform::paths::join(platform::paths::join(Module1::DataPath, QStringLiteral("Data")),
                               QStringLiteral("Rappels.csv"));
}

std::vector<Rappel> Lit(const QStringList& Table) {
  std::vector<Rappel> rappels;
  for (qsizetype r = 1; r < Table.size(); ++r) {
    const QString& ligne = Table.at(r);
    const QStringList champs = ligne.split(QLatin1Char(';'));
    if (champs.size() < 3) {
      // Brut tells the two cases apart: "a;b" is kept there and written back, while an empty line
      // leaves Brut empty and, being not Visible, is skipped by Lignes.
      rappels.push_back({{}, {}, {}, false, ligne});  // an empty line is simply dropped
      continue;
    }
    rappels.push_back({champs.at(0), champs.at(1), champs.at(2), true, {}});
  }
  return rappels;
}

// The positions count hidden and unreadable rows too, so they index Rappels directly, as
// ControleSerie does to mark a row acknowledged.
std::vector<int> Echus(const std::vector<Rappel>& Rappels, const QDate& Aujourdhui) {
  std::vector<int> echus;
  for (size_t i = 0; i < Rappels.size(); ++i) {
    const Rappel& r = Rappels[i];
    if (!r.Visible || !r.Lisible()) continue;
    const auto date = platform::regional::toDate(r.Date);
    if (date && date->isValid() && *date <= Aujourdhui) echus.push_back(static_cast<int>(i));
  }
  return echus;
}

QStringList Lignes(const std::vector<Rappel>& Rappels) {
  QStringList lignes;
  for (const Rappel& r : Rappels) {
    // Tested before Visible: an unreadable row also has Visible false and would otherwise be lost
    // from the file.
    if (!r.Lisible())
      lignes << r.Brut;
    else if (r.Visible)
      lignes << r.Date + QLatin1Char(';') + r.Client + QLatin1Char(';') + r.Texte;
  }
  return lignes;
}

platform::ResultatEcriture Enregistre(const std::vector<Rappel>& Rappels, const QString& Chemin) {
  const QStringList lignes = Lignes(Rappels);
  if (lignes.isEmpty()) {
    platform::ResultatEcriture r;
    // With nothing left to write, a file that is already absent counts as success.
    r.fait = !platform::paths::exists(Chemin) || platform::paths::removeFile(Chemin);
    return r;
  }
  // The empty first entry takes the free row 0, so that the first reminder stands at row 1, where
  // Lit starts.
  return modCSV::EnregistreCSV(QStringList{QString()} + lignes, Chemin, 6);
}

// Logs the warnings itself, for callers that need only success or failure.
bool Ecrit(const std::vector<Rappel>& Rappels, const QString& Chemin) {
  const platform::ResultatEcriture r = Enregistre(Rappels, Chemin);
  platform::Consigne(r.avertissements);
  return r.fait;
}

Charges Charge(const QDate& Aujourdhui) {
  Charges c;
  const QString chemin = Fichier();
  if (!platform::paths::exists(chemin)) return c;
  Module1::TabRappels.clear();
  // A failed load returns empty lists, on which ControleSerie stops before its write-back, so a
  // file that could not be read is neither rewritten nor deleted.
  if (!modCSV::LoadCSV(chemin, 6)) return c;
  c.Rappels = Lit(Module1::TabRappels);
  c.Echus = Echus(c.Rappels, Aujourdhui);
  return c;
}

}  // namespace rappels
