// What every command of backup/ returns when something could not be done: each failure with the
// path concerned and the reason in French, never a bare false, so that a caller can tell the user
// where the data are. A command that returns no failure did all it was asked.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace sauvegarde {

// One thing that could not be done: the path concerned and why, in French.
struct Echec {
  QString Chemin;
  QString Raison;
};
using Echecs = std::vector<Echec>;

// "chemin : raison" lines of the failures, at most Max of them and then a line saying how many more.
QString TexteEchecs(const Echecs& e, int Max = 10);

// Called while a copy runs with the bytes copied so far and the bytes to copy; false stops the copy.
using Progression = std::function<bool(qint64 Fait, qint64 Total)>;

}  // namespace sauvegarde
