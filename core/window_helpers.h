// Helpers that windows share: the default print font taken from the screen fonts, the opening of
// a web page in the browser, and a wait that keeps the interface alive.
#pragma once
#include <QString>
#include <QStringList>

namespace Module1 {

// The default font of printed objects: the first of "MS Sans Serif" (8.25 points) and "Arial"
// (9 points) found in the font list from its second entry on, else the second entry at 9 points.
// The print engine keeps the result as its default font.
struct Police {
  QString nom;
  float taille = 9.0f;
};
Police PoliceEcran(const QStringList& Polices);
// The same over the screen fonts of the system, sorted by name.
Police PoliceEcran();

// Opens Url (followed by "?" and Query when Query is not empty) in the program that opens web
// pages: xdg-open, found once a run (ExeNavigateur) and given the address as its one argument.
// Failures are shown as warnings.
void OuvreURL(const QString& Url, const QString& Query = QString());

// Returns after Duration hundred-thousandths of a day (0.864 second for 1), running the waiting
// interface events all the while.
void Attente(double Duration);

}  // namespace Module1
