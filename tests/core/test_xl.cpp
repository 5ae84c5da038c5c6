// Tests of the workbook reader: the first worksheet's cells by row and column, the values as
// text, a missing workbook read as an empty one, and an unreadable file refused with code 10; the
// reading child's limits (it dies with the program, its processor time is limited) and the
// workbooks found unreadable remembered until they change.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <ostream>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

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
    SCOPED_TRACE(chemin.isEmpty() ? std::string("no path") : chemin.toStdString());
    EXPECT_EQ(modXL::OuvreXL(chemin, true), 0);
    EXPECT_NE(modXL::XlFeuille, nullptr);
    if (modXL::XlFeuille) {
      EXPECT_EQ(modXL::XlFeuille->NbLignes(), 0);
      EXPECT_EQ(modXL::XlFeuille->Texte(1, 1), QString());
    }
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
    SCOPED_TRACE(c.nom);
    [&] {
      ASSERT_TRUE(testenv::writeAll(dir.file("Mauvais.xls"), c.contenu));
      EXPECT_EQ(modXL::OuvreXL(dir.file("Mauvais.xls"), true), 10) << c.nom;
      EXPECT_EQ(modXL::XlFeuille, nullptr) << c.nom;
      EXPECT_TRUE(modXL::DerniereErreur().contains("Mauvais.xls")) << c.nom;
    }();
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
void PrintTo(const EnfantCas& c, std::ostream* os) { *os << c.name; }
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

// The reader ends with the program, however the program ends: a program killed while its reader
// hangs leaves no reader behind.
TEST(ModXLEnfantSeul, DiesWithTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The program under test is this test run again in a new process, which takes its folder from
  // the environment.
  testenv::TempDir temp;
  const char* variable = "BRIX_TEST_DOSSIER_LECTEUR";
  // The run killed makes its own folders (its home among them) and cannot remove them: it makes
  // them in this test's folder, which this test removes.
  const QByteArray tmpdir = qgetenv("TMPDIR");
  if (!qEnvironmentVariableIsSet(variable)) {
    qputenv(variable, temp.path().toUtf8());
    qputenv("TMPDIR", temp.path().toUtf8());
  }
  const QString dir = qEnvironmentVariable(variable);
  const QString pid = dir + "/pid", programme = dir + "/lecteur", classeur = dir + "/Language.xls";
  ASSERT_TRUE(testenv::writeAll(programme, "#!/bin/sh\necho $$ > \"$(dirname \"$0\")/pid.tmp\"\n"
                                           "mv \"$(dirname \"$0\")/pid.tmp\" \"$(dirname \"$0\")/pid\"\n"
                                           "exec sleep 120\n"));
  QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(testenv::writeAll(classeur, biff::classeurTextes({{"a"}})));
  EXPECT_EXIT(
      {
        modXL::ProgrammeConversion = programme;
        modXL::FichierIllisibles = dir + "/illisibles.txt";
        // The reader inherits none of the test run's own files, so that only this process's end
        // is waited for.
        for (int fd = 3; fd < 1024; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        // The program is killed once its reader has started.
        QTimer attente;
        QObject::connect(&attente, &QTimer::timeout, [&] {
          if (QFile::exists(pid)) ::kill(::getpid(), SIGKILL);
        });
        attente.start(20);
        modXL::OuvreXL(classeur, true);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const QByteArray numero = testenv::readAll(pid).trimmed();
  qunsetenv(variable);
  if (tmpdir.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmpdir);
  ASSERT_FALSE(numero.isEmpty());
  // Gone, or a zombie waiting for whoever took it over.
  const auto vivant = [&numero] {
    const QByteArray etat = testenv::readAll(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(numero)));
    return !etat.isEmpty() && !etat.contains(") Z ");
  };
  QElapsedTimer t;
  t.start();
  while (vivant() && t.elapsed() < 10000) QThread::msleep(20);
  EXPECT_FALSE(vivant()) << "reader " << numero.toStdString() << " still runs";
  if (vivant()) ::kill(numero.toInt(), SIGKILL);
}

// A reader that spins is ended by the system at its processor-time limit, long before the
// program's own time limit: it counts as a crash.
TEST(ModXLEnfantSeul, ProcessorTimeIsLimited) {
  testenv::TempDir dir;
  const QString programme = dir.file("lecteur");
  ASSERT_TRUE(testenv::writeAll(programme, "#!/bin/sh\nwhile :; do :; done\n"));
  QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(testenv::writeAll(dir.file("Language.xls"), biff::classeurTextes({{"a"}})));
  modXL::ProgrammeConversion = programme;
  modXL::FichierIllisibles = dir.file("illisibles.txt");
  modXL::LimiteCpuS = 1;
  modXL::DelaiConversionMs = 120000;
  EXPECT_EQ(modXL::OuvreXL(dir.file("Language.xls"), true), 10);
  EXPECT_TRUE(modXL::DerniereErreur().contains("endommagé")) << modXL::DerniereErreur().toStdString();
  modXL::conversion = {};
}

// A workbook found unreadable (the reader crashed on it, or hung) is not read again while it
// keeps its size and modification time, in this run or a later one: the reader is not even
// started (here it could not be). Once changed, it is read again. A reader that cannot start says
// nothing about the workbook: that workbook is read again next time.
struct CasMemoire {
  const char* nom;
  const char* fixture;  // a workbook of tests/fixtures/xl, read by the program's reader
  const char* script;   // or a reader of our own, on a good workbook
  const char* raison;
};
void PrintTo(const CasMemoire& c, std::ostream* os) { *os << c.nom; }
class ModXLMemoire : public ::testing::TestWithParam<CasMemoire> {
 protected:
  void TearDown() override { modXL::conversion = {}; }
};

TEST_P(ModXLMemoire, AnUnreadableWorkbookIsNotReadAgainUntilItChanges) {
  const CasMemoire& c = GetParam();
  testenv::TempDir dir;
  const QString classeur = dir.file("Articles.xls");
  if (*c.fixture) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_FIXTURES_DIR "/xl/") + c.fixture, classeur));
    QFile::setPermissions(classeur, QFile::ReadOwner | QFile::WriteOwner);
  } else {
    ASSERT_TRUE(testenv::writeAll(classeur, biff::classeurTextes({{"a"}})));
    ASSERT_TRUE(testenv::writeAll(dir.file("lecteur"), QByteArray("#!/bin/sh\n") + c.script + "\n"));
    QFile::setPermissions(dir.file("lecteur"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    modXL::ProgrammeConversion = dir.file("lecteur");
  }
  modXL::FichierIllisibles = dir.file("cache/illisibles.txt");
  modXL::DelaiConversionMs = 500;
  ASSERT_EQ(modXL::OuvreXL(classeur, true), 10);
  const QString premiere = modXL::DerniereErreur();
  EXPECT_TRUE(premiere.contains(QString::fromUtf8(c.raison))) << premiere.toStdString();

  modXL::ProgrammeConversion = dir.file("absent");
  ASSERT_EQ(modXL::OuvreXL(classeur, true), 10);
  EXPECT_TRUE(modXL::DerniereErreur().startsWith(premiere)) << modXL::DerniereErreur().toStdString();
  EXPECT_TRUE(modXL::DerniereErreur().contains("relu")) << modXL::DerniereErreur().toStdString();

  // Changed: read again, and the reader that cannot start is not the workbook's fault.
  QFile f(classeur);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  f.close();
  for (int fois = 1; fois <= 2; ++fois) {
    SCOPED_TRACE(::testing::Message() << "open " << fois);
    EXPECT_EQ(modXL::OuvreXL(classeur, true), 10);
    EXPECT_TRUE(modXL::DerniereErreur().contains("ne peut pas être lancé")) << modXL::DerniereErreur().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ModXLMemoire,
    ::testing::Values(CasMemoire{"DamagedWorkbook", "freexl-iconv-underflow-1.xls", "", "Le classeur"},
                      CasMemoire{"ReaderHangs", "", "exec sleep 30", "n'a pas abouti"},
                      CasMemoire{"ReaderCrashes", "", "kill -SEGV $$", "endommagé"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Workbooks that crashed, hung or misled the workbook library in the program's process (found by
// fuzzing): read in the child, each is "cannot be read" and the program goes on.
// A workbook of the fixtures, named by its file.
struct Classeur {
  QString nom;
};
void PrintTo(const Classeur& c, std::ostream* os) { *os << c.nom.toStdString(); }
std::vector<Classeur> Classeurs() {
  std::vector<Classeur> v;
  for (const QString& nom : QDir(QStringLiteral(BRIX_FIXTURES_DIR "/xl")).entryList({"*.xls"}, QDir::Files, QDir::Name))
    v.push_back({nom});
  return v;
}

class ModXLEndommage : public ::testing::TestWithParam<Classeur> {};

TEST_P(ModXLEndommage, IsCannotBeRead) {
  modXL::DelaiConversionMs = 5000;
  const QString chemin = QStringLiteral(BRIX_FIXTURES_DIR "/xl/") + GetParam().nom;
  EXPECT_EQ(modXL::OuvreXL(chemin, true), 10);
  EXPECT_TRUE(modXL::DerniereErreur().startsWith("Le classeur")) << modXL::DerniereErreur().toStdString();
  modXL::conversion = {};
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, ModXLEndommage,
    ::testing::ValuesIn(Classeurs()),
    [](const auto& info) {
      std::string n = info.param.nom.toStdString();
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
