// Tests of the window helpers: the grid sort (against the row-by-row insertion it stands for), the
// default print font, the opening of web pages through xdg-open with the address as one argument,
// and the wait that keeps the interface alive.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <random>

#include "core/Module1.h"
#include "core/window_helpers.h"
#include "ui/tri_grille.h"
#include "tests/common/fin_ecriture.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"
#include "ui/controls.h"

namespace {

struct Grille : ui::Form {
  Grille() : ui::Form(QStringLiteral("frmTest")) {}
  ui::FlexGrid grd{this};
};

// Fills column 1 of a grid (column 0 numbers the rows as they came) with the texts.
void Remplit(ui::FlexGrid& g, const QStringList& textes) {
  g.setCols(2);
  g.setRows(static_cast<int>(textes.size()) + 1);
  for (int r = 1; r <= textes.size(); ++r) {
    g.setTextMatrix(r, 0, QString::number(r));
    g.setTextMatrix(r, 1, textes.at(r - 1));
  }
  g.setCol(1);
}

QStringList Colonne(ui::FlexGrid& g, int c) {
  QStringList out;
  for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
  return out;
}

// The sort as the rows are walked one by one: each row out of place is exchanged with the row
// above it, as far up as every comparison says it must go.
void TriParInsertion(ui::FlexGrid& g, int ordre) {
  for (int i = 2; i < g.rows(); ++i) {
    if (!Module1::CompareCellules(g, i, i - 1, ordre)) continue;
    for (int j = i; j >= 2; --j)
      if (Module1::CompareCellules(g, j, j - 1, ordre)) Module1::EchangeLignes(g, j, j - 1);
  }
}

TEST(TriGrille, SortsDatesNumbersAndDocumentNumbers) {
  Grille f;
  struct Cas {
    QStringList cellules;
    int ordre;
    QStringList attendu;
  } cas[] = {
      {{"15/03/2024", "02/01/2023", "01/12/2023"}, 1, {"02/01/2023", "01/12/2023", "15/03/2024"}},
      {{"15/03/2024", "02/01/2023", "01/12/2023"}, 2, {"15/03/2024", "01/12/2023", "02/01/2023"}},
      {{"2023-0100", "2023-0009", "F-2024-0001"}, 1, {"2023-0009", "2023-0100", "F-2024-0001"}},
      {{"12,5", "", "-3", "100"}, 1, {"-3", "", "12,5", "100"}},
      // A text and a date in a column of numbers stay where they are; the numbers around them
      // are sorted on each side.
      {{"5", "3", "abc", "2", "1", "01/01/2024", "9", "7"}, 1,
       {"3", "5", "abc", "1", "2", "01/01/2024", "7", "9"}},
  };
  for (const Cas& c : cas) {
    Remplit(f.grd, c.cellules);
    Module1::TriGrille(f.grd, c.ordre);
    EXPECT_EQ(Colonne(f.grd, 1), c.attendu) << c.cellules.join('|').toStdString();
  }
  // Equal values keep their order; whole rows move.
  Remplit(f.grd, {"2", "1", "2", "1"});
  Module1::TriGrille(f.grd, 1);
  EXPECT_EQ(Colonne(f.grd, 0), QStringList({"2", "4", "1", "3"}));
}

TEST(TriGrille, GivesTheResultOfTheRowByRowInsertion) {
  Grille a, b;
  std::mt19937 alea(7);
  const QStringList genres[] = {{"1", "2,5", "-4", "", "10", "3"},
                                {"01/02/2024", "15/01/2023", "31/12/2023"},
                                {"abc", "F-2023-0012", "D2023-0002", "2024-0001"}};
  for (int essai = 0; essai < 200; ++essai) {
    QStringList cellules;
    for (int n = static_cast<int>(alea() % 25); n > 0; --n) {
      const QStringList& g = genres[alea() % 3];
      cellules << g.at(static_cast<qsizetype>(alea() % g.size()));
    }
    const int ordre = 1 + static_cast<int>(alea() % 2);
    Remplit(a.grd, cellules);
    Remplit(b.grd, cellules);
    Module1::TriGrille(a.grd, ordre);
    TriParInsertion(b.grd, ordre);
    ASSERT_EQ(Colonne(a.grd, 0), Colonne(b.grd, 0)) << cellules.join('|').toStdString();
  }
}

TEST(PoliceEcran, FirstOfTheTwoFontsFromTheSecondEntryElseTheSecondEntry) {
  struct Cas {
    QStringList polices;
    QString nom;
    float taille;
  } cas[] = {
      {{"Arial", "Courier", "MS Sans Serif", "Arial"}, "MS Sans Serif", 8.25f},
      {{"A", "Arial", "MS Sans Serif"}, "Arial", 9.0f},
      {{"MS Sans Serif", "DejaVu Sans", "Zapf"}, "DejaVu Sans", 9.0f},
      {{"Seule"}, "Arial", 9.0f},
  };
  for (const Cas& c : cas) {
    const Module1::Police p = Module1::PoliceEcran(c.polices);
    EXPECT_EQ(p.nom, c.nom);
    EXPECT_EQ(p.taille, c.taille);
  }
  EXPECT_FALSE(Module1::PoliceEcran().nom.isEmpty());
}

class OuvreURL : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::ExeNavigateur.clear();
    ancienPath = qgetenv("PATH");
    trace = dir.path() + "/trace.txt";
    // A stand-in for xdg-open that writes each argument it gets on a line of its own.
    testenv::writeAll(dir.path() + "/bin/xdg-open",
                      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                          QFile::encodeName(trace) + "\n");
    QFile::setPermissions(dir.path() + "/bin/xdg-open",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override {
    qputenv("PATH", ancienPath);
    Module1::ExeNavigateur.clear();
  }
  // What the stand-in wrote, once it has closed its trace (it writes it all at once).
  QByteArray Trace() {
    EXPECT_TRUE(fin.attend(QStringLiteral("trace.txt"))) << "xdg-open was not started";
    return testenv::readAll(trace);
  }
  testenv::TempDir dir;
  testenv::FinEcriture fin{dir.path()};
  QByteArray ancienPath;
  QString trace;
};

TEST_F(OuvreURL, TheAddressIsTheOneArgumentOfXdgOpen) {
  qputenv("PATH", QFile::encodeName(dir.path() + "/bin"));
  uitest::Dialogs dlg;
  const QString piege = dir.path() + "/piege";
  Module1::OuvreURL("https://exemple.fr/aide page.html", "a=1&b=$(touch " + piege + ");c");
  EXPECT_EQ(Trace(), "https://exemple.fr/aide page.html?a=1&b=$(touch " + QFile::encodeName(piege) +
                         ");c\n");
  EXPECT_FALSE(QFile::exists(piege));
  EXPECT_EQ(Module1::ExeNavigateur, dir.path() + "/bin/xdg-open");

  // Found once a run: a later call uses it even when PATH no longer has it.
  QFile::remove(trace);
  qputenv("PATH", "/nulle/part");
  Module1::OuvreURL("https://exemple.fr/", QString());
  EXPECT_EQ(Trace(), "https://exemple.fr/\n");
}

TEST_F(OuvreURL, ItsTwoWarnings) {
  qputenv("PATH", "/nulle/part");
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Aucun navigateur n'est associé aux pages web", ui::vbOK)
      .buttons(ui::vbExclamation)
      .title("Navigateur introuvable");
  Module1::OuvreURL("https://exemple.fr/", QString());
  Module1::ExeNavigateur = dir.path() + "/absent";
  dlg.expectMsgBox("La page n'a pas pu être ouverte", ui::vbOK)
      .buttons(ui::vbExclamation)
      .title("Erreur d'adresse");
  Module1::OuvreURL("https://exemple.fr/", QString());
}

TEST(Attente, WaitsWhileTheInterfaceRuns) {
  bool tic = false;
  QTimer::singleShot(0, [&tic] { tic = true; });
  QElapsedTimer t;
  t.start();
  Module1::Attente(0.05);  // 43 ms
  EXPECT_GE(t.elapsed(), 40);
  EXPECT_TRUE(tic);
}

}  // namespace
