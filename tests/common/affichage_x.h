// An X display of a test's own, for what only a real window system shows: a test starts Xvfb on a
// free display (Xvfb picks it and tells it back), runs one test of its own binary in a child
// process on that display (the xcb platform instead of offscreen), and ends the server with the
// object. Input is then sent through the server as a user gives it (common/evenements_x.h).
#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace testenv {

class AffichageX {
 public:
  // Starts the server; ok() tells whether it runs. A machine without Xvfb gives installe() false.
  AffichageX();
  ~AffichageX();
  AffichageX(const AffichageX&) = delete;
  AffichageX& operator=(const AffichageX&) = delete;

  static bool installe();
  bool ok() const { return !nom_.isEmpty(); }
  QString nom() const { return nom_; }  // ":N"
  QString journal() const { return journal_; }

  // Runs the test Test ("Suite.Nom") of this binary on the display, with Marque=Valeur in its
  // environment (tests/common/moitie_enfant.h); its exit code, and its whole output in Sortie.
  int LanceTest(const QString& Test, const QString& Marque, QString* Sortie,
                const QString& Valeur = QStringLiteral("1")) const;

 private:
  std::unique_ptr<QProcess> serveur_;
  QString nom_;
  QString journal_;
};

}  // namespace testenv
