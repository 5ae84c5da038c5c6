// Tests of the workbook reader: the first worksheet's cells by row and column, the values as
// text, a missing workbook read as an empty one, and an unreadable file refused with code 10.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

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

namespace {

// The reading child replaced by a script that fails as a damaged workbook makes a reader fail.
struct EnfantCas {
  const char* name;
  const char* script;  // body of a /bin/sh script; empty: no such program
  const char* raison;  // part of the reason given
};
class ModXLEnfant : public ::testing::TestWithParam<EnfantCas> {
 protected:
  void TearDown() override { modXL::conversion = {}; }
};

TEST_P(ModXLEnfant, AFailingReaderGivesCannotBeRead) {
  testenv::TempDir dir;
  const QString programme = dir.file("lecteur");
  if (*GetParam().script) {
    ASSERT_TRUE(testenv::writeAll(programme, QByteArray("#!/bin/sh\n") + GetParam().script + "\n"));
    QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  modXL::ProgrammeConversion = programme;
  modXL::DelaiConversionMs = 500;
  ASSERT_TRUE(testenv::writeAll(dir.file("Language.xls"), biff::classeurTextes({{"a"}})));
  EXPECT_EQ(modXL::OuvreXL(dir.file("Language.xls"), true), 10);
  EXPECT_EQ(modXL::XlFeuille, nullptr);
  EXPECT_TRUE(modXL::DerniereErreur().contains("Language.xls")) << modXL::DerniereErreur().toStdString();
  EXPECT_TRUE(modXL::DerniereErreur().contains(QString::fromUtf8(GetParam().raison)))
      << modXL::DerniereErreur().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ModXLEnfant,
    ::testing::Values(EnfantCas{"Crashes", "kill -SEGV $$", "endommagé"},
                      EnfantCas{"Hangs", "exec sleep 30", "n'a pas abouti en 0,5 secondes"},
                      EnfantCas{"FailsWithACode", "exit 3", "endommagé"},
                      EnfantCas{"AnswersGarbage", "echo BRXL; exit 0", "réponse de lecture incomplète"},
                      EnfantCas{"AnswersNothing", "exit 0", "réponse de lecture incomplète"},
                      EnfantCas{"IsMissing", "", "ne peut pas être lancé"}),
    [](const auto& info) { return std::string(info.param.name); });

// Workbooks that crashed, hung or misled the workbook library in the program's process (found by
// fuzzing): read in the child, each is "cannot be read" and the program goes on.
class ModXLEndommage : public ::testing::TestWithParam<QString> {};

TEST_P(ModXLEndommage, IsCannotBeRead) {
  modXL::DelaiConversionMs = 5000;
  const QString chemin = QStringLiteral(BRIX_FIXTURES_DIR "/xl/") + GetParam();
  EXPECT_EQ(modXL::OuvreXL(chemin, true), 10);
  EXPECT_TRUE(modXL::DerniereErreur().startsWith("Le classeur")) << modXL::DerniereErreur().toStdString();
  modXL::conversion = {};
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, ModXLEndommage,
    ::testing::ValuesIn(QDir(QStringLiteral(BRIX_FIXTURES_DIR "/xl")).entryList({"*.xls"}, QDir::Files, QDir::Name)),
    [](const auto& info) {
      std::string n = info.param.toStdString();
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// The answer of the child, decoded as untrusted bytes: a complete answer gives back every cell;
// any cut or change of a count is refused.
TEST(ModXL, ChildAnswerRoundTripsAndRefusesDamage) {
  modXL::Feuille f;
  f.setCell(1, 1, QString("Français"));
  f.setCell(2, 3, 12.5);
  f.setCell(3, 1, QDate(2024, 3, 15));
  f.setCell(4, 2, QDateTime(QDate(2023, 1, 2), QTime(10, 30)));
  f.setCell(5, 5, QTime(8, 15, 30));
  const QByteArray answer = modXL::EncodeReponse(QString(), f);
  QString raison;
  modXL::Feuille lue;
  ASSERT_TRUE(modXL::DecodeReponse(answer, raison, lue));
  EXPECT_TRUE(raison.isEmpty());
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(lue.Cells(r, c), f.Cells(r, c)) << r << "," << c;
  for (qsizetype cut : {qsizetype(0), qsizetype(4), answer.size() / 2, answer.size() - 1})
    EXPECT_FALSE(modXL::DecodeReponse(answer.left(cut), raison, lue)) << cut;
  EXPECT_FALSE(modXL::DecodeReponse(answer + "x", raison, lue));
  QByteArray menteur = answer;
  menteur[menteur.indexOf(QByteArray("\x00\x00\x00\x05", 4))+3] = char(0x7F);  // the cell count
  EXPECT_FALSE(modXL::DecodeReponse(menteur, raison, lue));
}

}  // namespace
