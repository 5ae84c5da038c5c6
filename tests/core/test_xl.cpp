// Tests of the workbook reader: the first worksheet's cells by row and column, the values as
// text, a missing workbook read as an empty one, and an unreadable file refused with code 10.
#include <gtest/gtest.h>

#include <QDate>

#include "core/modXL.h"
#include "test_xl_biff.h"
#include "tests/common/testenv.h"

namespace {

TEST(ModXL, ReadsTheFirstWorksheetCellByCell) {
  testenv::TempDir dir;
  const biff::Feuille premiere{"Textes",
                               {{1, 1, QString("Français")},
                                {2, 1, QString("sœur été\nligne")},
                                {2, 3, 12.5},
                                {3, 2, 1234567.0},
                                {4, 4, QString("x;y")}}};
  const biff::Feuille seconde{"Autre", {{1, 1, QString("seconde feuille")}}};
  ASSERT_TRUE(testenv::writeAll(dir.file("Classeur.xls"), biff::classeur({premiere, seconde})));

  ASSERT_EQ(modXL::OuvreXL(dir.file("classeur.XLS"), true), 0);  // names are found case-blind
  ASSERT_NE(modXL::XlFeuille, nullptr);
  const modXL::Feuille& f = *modXL::XlFeuille;
  EXPECT_EQ(f.Cells(1, 1), QVariant(QString("Français")));
  EXPECT_EQ(f.Texte(2, 1), QString("sœur été\nligne"));
  EXPECT_EQ(f.Cells(2, 3).toDouble(), 12.5);
  EXPECT_EQ(f.Texte(2, 3), QString("12,5"));  // French profile
  EXPECT_EQ(f.Texte(3, 2), QString("1234567"));
  EXPECT_EQ(f.Texte(4, 4), QString("x;y"));
  EXPECT_FALSE(f.Cells(1, 2).isValid());
  EXPECT_EQ(f.Texte(30, 30), QString());
  EXPECT_EQ(f.Texte(0, 1), QString());
  EXPECT_EQ(f.NbLignes(), 4);
  EXPECT_EQ(f.NbColonnes(), 4);
  EXPECT_TRUE(modXL::DerniereErreur().isEmpty());
  modXL::FermeXL(true);
  EXPECT_EQ(modXL::XlFeuille, nullptr);
}

TEST(ModXL, MissingWorkbookIsEmptyAndUnreadableFileGivesTen) {
  testenv::TempDir dir;
  for (const QString& chemin : {QString(), dir.file("Absent.xls")}) {
    ASSERT_EQ(modXL::OuvreXL(chemin, true), 0);
    ASSERT_NE(modXL::XlFeuille, nullptr);
    EXPECT_EQ(modXL::XlFeuille->NbLignes(), 0);
    EXPECT_EQ(modXL::XlFeuille->Texte(1, 1), QString());
    modXL::FermeXL(true);
  }

  const QByteArray valide = biff::classeurTextes({{"a"}});
  struct Cas {
    const char* nom;
    QByteArray contenu;
  };
  const Cas cas[] = {{"text file", "Français;English\r\n"},
                     {"truncated workbook", valide.left(600)},
                     {"empty file", QByteArray()}};
  for (const Cas& c : cas) {
    ASSERT_TRUE(testenv::writeAll(dir.file("Mauvais.xls"), c.contenu));
    EXPECT_EQ(modXL::OuvreXL(dir.file("Mauvais.xls"), true), 10) << c.nom;
    EXPECT_EQ(modXL::XlFeuille, nullptr) << c.nom;
    EXPECT_TRUE(modXL::DerniereErreur().contains("Mauvais.xls")) << c.nom;
  }
}

}  // namespace
