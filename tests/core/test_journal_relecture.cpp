// The journal read again after its file changed: only the lines between the unchanged start and
// end of the file are decoded again, and the rows of one number are carried over from the last
// read. Whatever the change (rows changed, added or removed anywhere, line ends changed, a row
// crossing the year limit), the table, its count, the rows kept out by the year limit and the
// rows of a number must be exactly those of a fresh read.
#include <gtest/gtest.h>

#include <QFile>

#include <random>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/atomicfile.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

namespace {

struct Garde {
  bool limite = Module1::bJournalLimite;
  ~Garde() { Module1::bJournalLimite = limite; }
};

// One journal row: an old year (before the limit) or this year, a number among a few.
QString Rang(std::mt19937& g, int annee) {
  const int numero = static_cast<int>(g() % 9);
  const int jour = 1 + static_cast<int>(g() % 28);
  return QStringLiteral("%1/03/%2;F-%3;Client %4;Facture;Envoyées;%5;;;;;%6")
      .arg(jour, 2, 10, QLatin1Char('0'))
      .arg(annee)
      .arg(numero)
      .arg(g() % 1000)
      .arg(g() % 500)
      .arg(g() % 3 == 0 ? QString::number(g() % 90) : QString());
}

// The expected reading of the rows: those the year limit keeps in memory, in file order.
QStringList EnMemoire(const QStringList& rangs, bool limite, int anneeMin) {
  QStringList t;
  for (const QString& r : rangs)
    if (!limite || r.mid(6, 4).toInt() >= anneeMin) t.append(r);
  return t;
}

std::vector<int> Parcours(const QString& numero) {
  std::vector<int> r;
  for (int k = 1; k <= Module1::NbJournal; ++k)
    if (Module1::ChampVue(2, Module1::TabJournal.at(k)) == numero) r.push_back(k);
  return r;
}

struct Cas {
  const char* nom;
  bool limite;
  unsigned graine;
};

void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class JournalRelu : public ::testing::TestWithParam<Cas> {};

TEST_P(JournalRelu, EveryChangedFileReadsAsAFreshRead) {
  Garde garde;
  const Cas& c = GetParam();
  Module1::bJournalLimite = c.limite;
  const int anneeMin = platform::regional::today().year() - 1;
  const int annees[2] = {anneeMin - 3, anneeMin + 1};
  testenv::TempDir d;
  const QString f = d.file(QStringLiteral("Journal.csv"));
  std::mt19937 g(c.graine);
  const QByteArray enTete = "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement";

  QStringList rangs;
  for (int k = 0; k < 120; ++k) rangs.append(Rang(g, annees[g() % 2]));
  QString numero = QStringLiteral("F-3");
  for (int etape = 0; etape < 150; ++etape) {
    SCOPED_TRACE(etape);
    [&] {
      // A few changes: a row changed (its year or number may change), added, or removed.
      const int changements = 1 + static_cast<int>(g() % 3);
      for (int k = 0; k < changements; ++k) {
        const qsizetype at = rangs.isEmpty() ? 0 : static_cast<qsizetype>(g() % rangs.size());
        switch (g() % 4) {
          case 0: if (!rangs.isEmpty()) rangs.removeAt(at); break;
          case 1: rangs.insert(at, Rang(g, annees[g() % 2])); break;
          default:
            if (!rangs.isEmpty()) rangs[at] = Rang(g, annees[g() % 2]);
            else rangs.append(Rang(g, annees[1]));
        }
      }
      if (g() % 10 == 0) rangs.append(Rang(g, annees[1]));  // at the very end
      if (g() % 12 == 0 && !rangs.isEmpty()) rangs.removeFirst();  // at the very start
      // Mostly CR LF; now and then LF only, or no line end after the last row.
      const QByteArray fin = g() % 6 == 0 ? "\n" : "\r\n";
      QByteArray octets = enTete + fin;
      for (const QString& r : rangs) octets += r.toLatin1() + fin;
      if (g() % 8 == 0) octets.chop(fin.size());
      QString erreur;
      ASSERT_TRUE(platform::writeFileAtomic(f, octets, &erreur)) << erreur.toStdString();

      ASSERT_TRUE(modCSV::LoadCSV(f, 4));
      const QStringList attendu = EnMemoire(rangs, c.limite, anneeMin);
      ASSERT_EQ(Module1::NbJournal, attendu.size());
      ASSERT_EQ(Module1::TabJournal.mid(1), attendu);
      if (!attendu.isEmpty()) { ASSERT_EQ(Module1::TabJournal.value(0), QString()); }

      // The rows of the number asked at every recomputation, and of another now and then.
      if (g() % 5 == 0) numero = QStringLiteral("F-%1").arg(g() % 9);
      ASSERT_EQ(modCSV::RangsJournal(numero), Parcours(numero));

      // Saved back now and then: the rows kept out by the year limit come first, none lost.
      if (g() % 7 == 0) {
        ASSERT_TRUE(modCSV::SaveCSV(Module1::TabJournal, f, 4));
        QStringList anciennes;
        for (const QString& r : rangs)
          if (!attendu.contains(r)) anciennes.append(r);
        const QStringList lignes =
            QString::fromLatin1(testenv::readAll(f)).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lignes.mid(1, lignes.size() - 2), anciennes + attendu);
        rangs = anciennes + attendu;
        ASSERT_TRUE(modCSV::LoadCSV(f, 4));
        ASSERT_EQ(Module1::TabJournal.mid(1), attendu);
      }
    }();
  }

  // A table changed in memory no longer answers from the last read.
  ASSERT_TRUE(modCSV::LoadCSV(f, 4));
  if (Module1::NbJournal > 0) {
    Module1::TabJournal[1] = QStringLiteral("01/01/2000;F-memoire;;;;;;;;;");
    EXPECT_EQ(modCSV::RangsJournal(QStringLiteral("F-memoire")), std::vector<int>{1});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, JournalRelu,
    ::testing::Values(Cas{"SansLimite", false, 1}, Cas{"AvecLimite", true, 2},
                      Cas{"AvecLimiteAutreSuite", true, 3},
                      Cas{"SansLimiteAutreSuite", false, 4}),
    [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

}  // namespace
