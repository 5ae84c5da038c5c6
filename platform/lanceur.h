// Starting the programs of the desktop for the user: the PDF viewer, the browser, the spreadsheet
// program and folders through xdg-open, the e-mail program through xdg-email, the desktop's type
// queries through xdg-mime. Every one is started here, with an argument list, never through a
// shell, in the user's environment: what this program set for itself at start
// (platform/processus.h) does not reach them. Tests install their own launcher to see what would
// be started.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace lanceur {

struct Systeme {
  // The full path of a program on the PATH, "" when it is missing.
  std::function<QString(const QString& Programme)> cherche;
  // Starts the program detached; false when it could not be started.
  std::function<bool(const QString& Programme, const QStringList& Arguments)> lance;
  // Runs the program and returns its standard output (see Interroge); empty: the real program.
  std::function<QByteArray(const QString& Programme, const QStringList& Arguments)> interroge;
};

// The launcher in use (the system's unless a test installed another); the former one is returned.
Systeme installe(Systeme s);
QString Cherche(const QString& Programme);
// Starts the program detached. When it could not be started: false, and the reason in French in
// Erreur when given.
bool Lance(const QString& Programme, const QStringList& Arguments, QString* Erreur = nullptr);
// Runs the program and returns what it wrote on its standard output; "" when it could not be
// started or did not end within DelaiMs. The real program runs unless the launcher installed gives
// its own answers.
QByteArray Interroge(const QString& Programme, const QStringList& Arguments, int DelaiMs);
// The desktop program Outil ("xdg-open", "xdg-email") when the desktop names a program for the
// MIME type (xdg-mime query default, "application/pdf", "x-scheme-handler/mailto"); "" when Outil
// or xdg-mime is missing, or when no program is associated with the type.
QString ProgrammeAssocie(const QString& Outil, const QString& TypeMime);

}  // namespace lanceur
