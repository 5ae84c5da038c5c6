// The reminders (Rappels.csv) without windows: the rows as the reminders window shows them, the
// ones due on a given day, and the write-back (the file deleted when no reminder remains).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/atomicfile.h"

namespace rappels {

// True once the reminders window has been closed in this run: the start-up check is over.
inline bool bRappelsVus = false;

struct Rappel {
  QString Date, Client, Texte;
  // False for a deleted or acknowledged row, and for a stored line with fewer than three fields
  // (not shown; written back as it was read, Brut).
  bool Visible = true;
  QString Brut;
  bool Lisible() const { return Brut.isEmpty(); }
};

// The path of Rappels.csv in the current data folder.
QString Fichier();

// The rows of a loaded table (Module1::TabRappels: row 0 free, line r at row r) in file order.
std::vector<Rappel> Lit(const QStringList& Table);

// The rows (0-based positions in Rappels) whose date is Aujourdhui or earlier, in file order. A
// date that does not read as one is never due.
std::vector<int> Echus(const std::vector<Rappel>& Rappels, const QDate& Aujourdhui);

// The lines written back: the visible rows as date;client;text and the unreadable lines as read.
QStringList Lignes(const std::vector<Rappel>& Rappels);

// Writes the reminders to Chemin (table kind 6), or deletes the file when no line remains. False
// when the file could not be written or deleted (it is then as it was).
bool Ecrit(const std::vector<Rappel>& Rappels, const QString& Chemin);
// The same, returning the write's warnings (a folder the system did not confirm) to the caller.
platform::ResultatEcriture Enregistre(const std::vector<Rappel>& Rappels, const QString& Chemin);

// The start-up check: loads Rappels.csv when it exists, asks Alerte about each reminder due on
// Aujourdhui (in file order; Alerte returns true to acknowledge it, false to postpone it) and,
// when any was due, writes the file back once after the last alert. Returns the number of due
// reminders; sets *EchecEcriture when the write-back failed.
template <class FAlerte>
int Controle(const QDate& Aujourdhui, FAlerte&& Alerte, bool* EchecEcriture = nullptr);

// What the user does with one alert of the start-up series: postpone the reminder, acknowledge
// it, or close the alert (Escape, the close box), which ends the series for this run: that reminder
// and the following ones stay due and come back at the next start.
enum class Reponse { Reporte, Quittance, Fin };

// The start-up check as Controle, with Alerte(Rappel, Reste) told how many due reminders follow
// the one it shows and answering a Reponse; Fin ends the series (the file is then written back
// with what was acknowledged before it). Returns the number of due reminders.
template <class FAlerte>
int ControleSerie(const QDate& Aujourdhui, FAlerte&& Alerte, bool* EchecEcriture = nullptr);

// The loaded reminders and the due ones (the first half of the check).
struct Charges {
  std::vector<Rappel> Rappels;
  std::vector<int> Echus;
};
Charges Charge(const QDate& Aujourdhui);

template <class FAlerte>
int ControleSerie(const QDate& Aujourdhui, FAlerte&& Alerte, bool* EchecEcriture) {
  Charges c = Charge(Aujourdhui);
  if (c.Echus.empty()) return 0;
  const int n = static_cast<int>(c.Echus.size());
  for (int k = 0; k < n; ++k) {
    Rappel& r = c.Rappels[static_cast<size_t>(c.Echus[static_cast<size_t>(k)])];
    const Reponse reponse = Alerte(static_cast<const Rappel&>(r), n - k - 1);
    if (reponse == Reponse::Fin) break;
    if (reponse == Reponse::Quittance) r.Visible = false;
  }
  const bool ok = Ecrit(c.Rappels, Fichier());
  if (EchecEcriture) *EchecEcriture = !ok;
  return n;
}

template <class FAlerte>
int Controle(const QDate& Aujourdhui, FAlerte&& Alerte, bool* EchecEcriture) {
  return ControleSerie(
      Aujourdhui,
      [&Alerte](const Rappel& r, int) { return Alerte(r) ? Reponse::Quittance : Reponse::Reporte; },
      EchecEcriture);
}

}  // namespace rappels
