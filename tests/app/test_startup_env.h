// Shared pieces of the start-up, company and password tests: the program's state put back as at
// a fresh start, the windows closed, and a home folder without any data folder or registry.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <ostream>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "shell/frmChoixBase.h"
#include "shell/frmPath.h"
#include "shell/frmPwd.h"
#include "shell/frmRepUnique.h"
#include "core/modCSV.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/instance.h"
#include "tests/common/testenv.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace demarrage {

// The default data folder of the temporary home.
inline QString DossierDefaut() { return platform::paths::dataHome() + QStringLiteral("/Brix"); }

// Every window closed at once (without its events) and the running-program socket released.
inline void FermeTout() {
  frmPath.reset();
  frmRepUnique.reset();
  frmChoixBase.reset();
  frmPwd.reset();
  frmSplash.reset();
  frmMain.reset();
  instance::Libere();
}

// Sends a key as the user types it: to the widget that has the focus (the window's when none of
// its controls has it).
inline void Touche(QWidget* fenetre, Qt::Key key, const QString& texte = {}) {
  QWidget* w = QApplication::focusWidget();
  if (!w || w->window() != fenetre) w = fenetre;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texte);
  QApplication::sendEvent(w, &release);
}

// The module state as before a start: folders, tables, the settings of the run, what the
// program is busy with and the document last opened (whose number the kind choice keeps).
inline void Reinitialise() {
  Module1::chemins = {};
  Module1::tables = {};
  Module1::reglages = {};
  Module1::activite = {};
  modFiles::docCharge = {};
}

// A home without the default data folder and without the registry store.
inline void VideAccueil() {
  nettoyage::SupprimeTemporaire(DossierDefaut());
  QFile::remove(platform::registry::storePath());
}

// A test that starts the program as in an empty home: no window, the state of a fresh start, no
// data folder and no registry store before and after it; the stand-in server by default.
class AccueilVide : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    VideAccueil();
    qunsetenv("BRIX_SERVER_URL");
    // The company's address counts as its own: the first activation offers no settings window
    // (the first start in an empty home checks the offer).
    modFiles::bAdressePerso = true;
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
    VideAccueil();
  }
};

// The program's registry key, made as an installer would.
inline const QString kCleProgramme = QStringLiteral("Software\\Halvern\\Brix\\Settings");

// A settings or text file written as the program writes them: Windows-1252, CR LF.
inline bool EcritTexte(const QString& path, const QStringList& lignes) {
  QString t = lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return testenv::writeAll(path, platform::cp1252::encode(t));
}

inline QString Lit(const QString& path) {
  return platform::cp1252::decode(testenv::readAll(path));
}

}  // namespace demarrage
