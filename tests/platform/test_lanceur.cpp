// The launcher and the process settings: the programs started for the user get the user's
// environment, and the program itself runs once, with the user's own settings of malloc.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>

#include <cstdint>
#include <cstdlib>

#include "platform/lanceur.h"
#include "tests/common/fin_ecriture.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

namespace {

// Set in the environment of the run this test makes of its own executable: the folder where
// that run writes what it saw.
constexpr char kDossier[] = "BRIX_TEST_LANCEUR";

// The variables the program may set for itself, and one of the user's own.
const char* const kDuProgramme[] = {"GLIBC_TUNABLES", "BRIX_GLIBC_TUNABLES_AJOUT"};
constexpr char kDeLUtilisateur[] = "BRIX_VARIABLE_UTILISATEUR";

using Environnement = QMap<QString, QString>;

// An environment as the system writes it: "NAME=value" entries, each ending with a NUL.
Environnement Lit(const QByteArray& octets) {
  Environnement env;
  for (const QByteArray& e : octets.split('\0')) {
    const qsizetype egal = e.indexOf('=');
    if (egal > 0)
      env.insert(QString::fromLocal8Bit(e.left(egal)), QString::fromLocal8Bit(e.mid(egal + 1)));
  }
  return env;
}

// Whether the mapping that holds p is advised for transparent huge pages ("hg" in its flags).
bool GrandesPagesConseillees(const volatile void* p) {
  QFile f(QStringLiteral("/proc/self/smaps"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const auto adresse = reinterpret_cast<std::uintptr_t>(const_cast<const void*>(p));
  bool dedans = false;
  for (const QByteArray& ligne : f.readAll().split('\n')) {
    const qsizetype tiret = ligne.indexOf('-');
    const qsizetype blanc = ligne.indexOf(' ');
    bool debutOk = false, finOk = false;
    if (tiret > 0 && blanc > tiret) {
      const auto debut = ligne.left(tiret).toULongLong(&debutOk, 16);
      const auto fin = ligne.mid(tiret + 1, blanc - tiret - 1).toULongLong(&finOk, 16);
      if (debutOk && finOk) {
        dedans = debut <= adresse && adresse < fin;
        continue;
      }
    }
    if (dedans && ligne.startsWith("VmFlags:")) return ligne.split(' ').contains("hg");
  }
  return false;
}

// Where malloc can ask for huge pages: the system gives them on request only.
bool GrandesPagesSurDemande() {
  QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
  return f.open(QIODevice::ReadOnly) && f.readAll().contains("[madvise]");
}

// The run of this executable in the environment of one case: it started through
// PrepareProcessus as the program does, then starts two programs that write their environment
// (one detached, one whose output is read), and notes its own heap setting.
void CommeLeProgramme(const QString& dossier) {
  testenv::writeAll(dossier + "/propre.txt", qgetenv("GLIBC_TUNABLES"));
  auto* bloc = static_cast<volatile char*>(std::malloc(8 << 20));
  bloc[0] = 1;
  testenv::writeAll(dossier + "/tas.txt", GrandesPagesConseillees(bloc) ? "oui" : "non");
  std::free(const_cast<char*>(bloc));
  const QString copie = lanceur::Cherche(QStringLiteral("dd"));
  ASSERT_FALSE(copie.isEmpty());
  // /proc/self is the started program itself: dd copies the environment it was given.
  EXPECT_TRUE(lanceur::Lance(copie, {QStringLiteral("if=/proc/self/environ"),
                                     "of=" + dossier + "/lance.env", QStringLiteral("bs=1M"),
                                     QStringLiteral("status=none")}));
  const QByteArray sortie =
      lanceur::Interroge(lanceur::Cherche(QStringLiteral("env")), {QStringLiteral("-0")}, 10000);
  EXPECT_FALSE(sortie.isEmpty());
  testenv::writeAll(dossier + "/interroge.env", sortie);
}

}  // namespace

TEST(Lanceur, ProgramsGetTheUsersEnvironmentWhileTheProgramRunsWithItsOwn) {
  if (qEnvironmentVariableIsSet(kDossier)) return CommeLeProgramme(qEnvironmentVariable(kDossier));

  struct Cas {
    const char* nom;
    Environnement utilisateur;    // what the user had set, of the program's variables
    // Where the system gives huge pages on request: whether malloc asks for them. The program
    // runs once, with the user's GLIBC_TUNABLES as they are: huge pages only when the user asks.
    bool grandesPages;
  };
  const Cas cas[] = {
      {"nothing set", {}, false},
      {"values of the user's own", {{"GLIBC_TUNABLES", "glibc.malloc.tcache_count=0"}}, false},
      {"empty tunables", {{"GLIBC_TUNABLES", ""}}, false},
      {"the user asks for huge pages", {{"GLIBC_TUNABLES", "glibc.malloc.hugetlb=1"}}, true},
      {"the user refuses huge pages", {{"GLIBC_TUNABLES", "glibc.malloc.hugetlb=0"}}, false},
  };
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString ceTest = QStringLiteral("--gtest_filter=%1.%2")
                             .arg(QString::fromUtf8(info->test_suite_name()),
                                  QString::fromUtf8(info->name()));
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      testenv::TempDir dir;
      QProcessEnvironment env;
      env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      env.insert(QString::fromLatin1(kDossier), dir.path());
      env.insert(QString::fromLatin1(kDeLUtilisateur), QStringLiteral("à garder"));
      for (auto it = c.utilisateur.cbegin(); it != c.utilisateur.cend(); ++it)
        env.insert(it.key(), it.value());
      // dd, started detached by the program, may still be writing when the program has ended.
      testenv::FinEcriture fin(dir.path());
      QProcess p;
      p.setProcessEnvironment(env);
      p.setProcessChannelMode(QProcess::MergedChannels);
      p.start(QCoreApplication::applicationFilePath(), {ceTest});
      ASSERT_TRUE(p.waitForFinished(60000));
      const QByteArray journal = p.readAll();
      ASSERT_EQ(p.exitCode(), 0) << journal.constData();

      const QString propre = QString::fromLocal8Bit(testenv::readAll(dir.file("propre.txt")));
      EXPECT_EQ(propre, c.utilisateur.value(QStringLiteral("GLIBC_TUNABLES")));
      if (GrandesPagesSurDemande()) {
        EXPECT_EQ(testenv::readAll(dir.file("tas.txt")).toStdString(),
                  c.grandesPages ? "oui" : "non");
      }
      for (const char* fichier : {"lance.env", "interroge.env"}) {
        SCOPED_TRACE(fichier);
        [&] {
          ASSERT_TRUE(fin.attend(QString::fromLatin1(fichier))) << "never written";
          const Environnement recu = Lit(testenv::readAll(dir.file(fichier)));
          EXPECT_EQ(recu.value(QString::fromLatin1(kDeLUtilisateur)), QStringLiteral("à garder"));
          for (const char* n : kDuProgramme) {
            const QString nom = QString::fromLatin1(n);
            SCOPED_TRACE(n);
            EXPECT_EQ(recu.contains(nom), c.utilisateur.contains(nom));
            EXPECT_EQ(recu.value(nom), c.utilisateur.value(nom));
          }
        }();
      }
    }();
  }
}
