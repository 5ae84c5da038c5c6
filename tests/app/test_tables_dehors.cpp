// A table the settings name below a folder of the data folder that is a link to a folder outside
// it ([XlPath] Articles=<data>/Data/Sub/Articles.xls, Sub a link out): the start refuses to read or
// write it there and says so, and the table editor says it again when that table is chosen,
// instead of showing an empty table without a word. Nothing outside is read into the grid or
// changed, and the key keeps its value.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "lists/frmGestion.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/core/test_xl_biff.h"

namespace {

using namespace demarrage;

struct Cas {
  const char* nom;
  const char* cle;     // the key of [XlPath] that names the table
  const char* table;   // its file name, below Data/Sub
  int liste;           // its place in the editor's list (0 clients, 1 articles)
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

const Cas kCas[] = {
    {"ArticlesWorkbook", "Articles", "Articles.xls", 1},
    {"ArticlesTable", "Articles", "Articles.csv", 1},
    {"ClientsTable", "Clients", "Clients.csv", 0},
};

class TablesDehors : public AccueilVide, public ::testing::WithParamInterface<Cas> {
 protected:
  void TearDown() override {
    frmGestion.reset();
    AccueilVide::TearDown();
  }
  testenv::TempDir dir;
};

TEST_P(TablesDehors, TheRefusalIsSaidAtTheStartAndInTheTableEditor) {
  const Cas& k = GetParam();
  const QString d = DossierDefaut();
  const QString dehors = dir.path() + "/dehors";
  const QString nom = QString::fromLatin1(k.table);
  // What lies outside: a table of someone else's, that nothing may show or change.
  if (nom.endsWith(".xls"))
    ASSERT_TRUE(testenv::writeAll(dehors + "/" + nom,
                                  biff::classeurTextes({{"Ref", "Desc", "Prix", "TVA"}, {"Z9", "Dehors secret", "9", "1"}})));
  else
    ASSERT_TRUE(testenv::writeAll(dehors + "/" + nom, "Num;Nom\r\nZ9;Dehors secret;9;1;;;;\r\n"));
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(QFile::link(dehors, d + "/Data/Sub"));
  const QString chemin = d + "/Data/Sub/" + nom;
  ASSERT_TRUE(EcritTexte(d + "/Param.ini", {"[XlPath]", "InstallPath=" + d,
                                            QString::fromLatin1(k.cle) + "=" + chemin}));
  const QStringList avant = testenv::bytesTree(dehors);
  const QString refus = QStringLiteral("le chemin mène hors du dossier de données");

  QStringList boites;
  {
    ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
    ASSERT_TRUE(Module1::Main());
  }
  // The start names the table it could not reach, and why, once.
  ASSERT_EQ(boites.size(), 1) << boites.join('\n').toStdString();
  EXPECT_TRUE(boites.join('\n').contains(refus)) << boites.join('\n').toStdString();
  EXPECT_TRUE(boites.join('\n').contains(d + "/Data/Sub/")) << boites.join('\n').toStdString();
  EXPECT_TRUE(frmMain->visible());

  // The table editor, on that table, says it again rather than showing an empty table.
  boites.clear();
  {
    ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
    FrmGestion* f = &frmGestion.get();
    f->Show();
    f->cmbFiles.setListIndex(k.liste);
    for (int r = 0; r < f->MSFlexGrid1.rows(); ++r)
      for (int c = 0; c < f->MSFlexGrid1.cols(); ++c)
        EXPECT_FALSE(f->MSFlexGrid1.textMatrix(r, c).contains("Dehors")) << r << "," << c;
    frmGestion.reset();
  }
  ASSERT_EQ(boites.size(), 1) << boites.join('\n').toStdString();
  EXPECT_TRUE(boites[0].contains(refus)) << boites[0].toStdString();
  EXPECT_TRUE(boites[0].contains(d + "/Data/Sub/")) << boites[0].toStdString();

  EXPECT_EQ(testenv::bytesTree(dehors), avant);
  // The key keeps the table the user named.
  EXPECT_EQ(modFiles::LitIni("XlPath", QString::fromLatin1(k.cle), d + "/Param.ini", QString()), chemin);
}

INSTANTIATE_TEST_SUITE_P(Cas, TablesDehors, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

}  // namespace
