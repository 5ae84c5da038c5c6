// Shared set-up of the line editor's window tests: a data folder with the interface-language
// file, the document texts and a small article table; the main window loaded on it and shown
// (offscreen), so that focus moves as for a user; helpers that build a document from a short
// description ("A", "B", "S2" = sub-total over 2) and read it back.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "core/modOrthographe.h"
#include "editor/frmAlerte.h"
#include "lists/frmNewArt.h"
#include "editor/frmTTC.h"
#include "ui/modHook.h"
#include "platform/paths.h"
#include "editor/frmMain.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace linestest {

class LinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString d = dir_.path();
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("lines"), d));
    for (const char* f : {"LangueF.ini", "Language.csv"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/") + f, d + "/" + f));
    Module1::DataPath = d;
    Module1::MainPath = d;
    Module1::TablesPath = d + QStringLiteral("/Data");
    Module1::FichierLangue = d + QStringLiteral("/LangueF.ini");
    Module1::FichierArticles = Module1::TablesPath + QStringLiteral("/Articles.csv");
    Module1::FichierClients = Module1::TablesPath + QStringLiteral("/Clients.csv");
    Module1::FichierVendeurs = Module1::TablesPath + QStringLiteral("/Vendeurs.csv");
    Module1::FichierModesP = Module1::TablesPath + QStringLiteral("/ModesP.csv");
    Module1::FichierJournal = Module1::TablesPath + QStringLiteral("/Journal.csv");
    Module1::Livraisons.Efface();
    modOrthographe::bOrtho = false;
    // The company's address is its own: the first activation offers no settings window.
    modFiles::bAdressePerso = true;
    m = &frmMain.get();
    m->Show();
    Module1::bModifie = false;
  }
  void TearDown() override {
    frmAlerte.reset();
    frmNewArt.reset();
    frmTTC.reset();
    frmMain.reset();
    modHook::UnhookMain();
    modFiles::bRemplissage = false;
    Module1::bModifie = false;
  }

  // Builds the document: one line per entry, "Sk" a sub-total over k, anything else the
  // description of an ordinary line.
  void document(const QStringList& lignes) {
    for (int i = 0; i < lignes.size(); ++i) {
      if (i > 0) m->AjoutLigneVierge();
      const QString& l = lignes[i];
      if (l.size() >= 2 && l[0] == u'S' && l[1].isDigit()) {
        m->txtN[i].setTag(l.mid(1));
        modFiles::bRemplissage = true;
        m->txtD[i].setText(QStringLiteral("Sous-total"));
        modFiles::bRemplissage = false;
      } else {
        modFiles::bRemplissage = true;
        m->txtD[i].setText(l);
        modFiles::bRemplissage = false;
      }
    }
    m->lstArticles.setVisible(false);
  }
  // The document read back the same way; an empty line reads "_".
  QStringList lu() const {
    QStringList out;
    for (int i : m->txtN.indices()) {
      const QString tag = m->txtN[i].tag();
      if (!tag.isEmpty())
        out << QStringLiteral("S") + tag;
      else
        out << (m->txtD[i].text().isEmpty() ? QStringLiteral("_") : m->txtD[i].text());
    }
    return out;
  }
  int derniere() const { return m->txtN.UBound(); }

  testenv::TempDir dir_;
  FrmMain* m = nullptr;
};

}  // namespace linestest
