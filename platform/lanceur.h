// Starting the programs of the desktop (the PDF viewer through xdg-open, the e-mail program
// through xdg-email): a program found on the PATH, started detached with an argument list, never
// through a shell. Tests install their own launcher to see what would be started.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace lanceur {

struct Systeme {
  // The full path of a program on the PATH, "" when it is missing.
  std::function<QString(const QString& Programme)> cherche;
  // Starts the program detached; false when it could not be started.
  std::function<bool(const QString& Programme, const QStringList& Arguments)> lance;
};

// The launcher in use (the system's unless a test installed another); the former one is returned.
Systeme installe(Systeme s);
QString Cherche(const QString& Programme);
bool Lance(const QString& Programme, const QStringList& Arguments);

}  // namespace lanceur
