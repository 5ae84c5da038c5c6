// The journal as every recomputation of an invoice reloads it: a reload of an unchanged file fills
// the table exactly as a fresh read does, whatever was changed in memory since; any rewrite of the
// file, even of the same size and with its modification time put back, is read again; the year
// limit and the rows it keeps aside follow.
#include <gtest/gtest.h>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "tests/common/testenv.h"

static void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

const QByteArray kEnTete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement\r\n";

struct LimiteJournal {
  bool avant = Module1::bJournalLimite;
  ~LimiteJournal() { Module1::bJournalLimite = avant; }
};

TEST(TotalsJournal, ReloadIsAFreshRead) {
  LimiteJournal garde;
  testenv::TempDir d;
  const QString f = d.file(QStringLiteral("Journal.csv"));
  ASSERT_TRUE(testenv::writeAll(f, kEnTete +
                                       "01/02/2020;F-1;;;;;;;;;\r\n"
                                       "05/03/2024;F-7;;Paiement;Virement;;;;;;30\r\n"
                                       "06/03/2024;F-7;;Paiement;Carte;;;;;;20\r\n"));
  Module1::bJournalLimite = true;
  ASSERT_TRUE(modCSV::LoadCSV(f, 4));
  const QStringList lu = Module1::TabJournal;
  EXPECT_EQ(Module1::NbJournal, 2);
  EXPECT_EQ(lu.value(1), "05/03/2024;F-7;;Paiement;Virement;;;;;;30");

  // Changes in memory do not reach the rows of the next reload.
  Module1::TabJournal[1] = QStringLiteral("modifié");
  Module1::TabJournal.append(QStringLiteral("ajouté"));
  Module1::NbJournal = 3;
  ASSERT_TRUE(modCSV::LoadCSV(f, 4));
  EXPECT_EQ(Module1::TabJournal, lu);
  EXPECT_EQ(Module1::NbJournal, 2);

  // The rows the year limit keeps out of memory are written back after a reload too.
  ASSERT_TRUE(modCSV::SaveCSV(Module1::TabJournal, f, 4));
  EXPECT_TRUE(testenv::readAll(f).contains("01/02/2020;F-1"));

  // Rewritten in place with the same size, its modification time put back: read again.
  ASSERT_TRUE(modCSV::LoadCSV(f, 4));
  struct stat avant {};
  ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &avant), 0);
  QByteArray octets = testenv::readAll(f);
  octets.replace("Carte;;;;;;20", "Carte;;;;;;25");
  {
    QFile e(f);
    ASSERT_TRUE(e.open(QIODevice::ReadWrite));
    ASSERT_EQ(e.write(octets), octets.size());
  }
  const timespec temps[2] = {avant.st_atim, avant.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), temps, 0), 0);
  ASSERT_TRUE(modCSV::LoadCSV(f, 4));
  EXPECT_EQ(Module1::TabJournal.value(2), "06/03/2024;F-7;;Paiement;Carte;;;;;;25");

  // Another year limit: the older rows come in.
  Module1::bJournalLimite = false;
  ASSERT_TRUE(modCSV::LoadCSV(f, 4));
  EXPECT_EQ(Module1::NbJournal, 3);
  EXPECT_EQ(Module1::TabJournal.value(1), "01/02/2020;F-1;;;;;;;;;");

  // Gone: the load fails and leaves the table as it was.
  ASSERT_TRUE(QFile::remove(f));
  EXPECT_FALSE(modCSV::LoadCSV(f, 4));
  EXPECT_EQ(Module1::NbJournal, 3);
}

}  // namespace
