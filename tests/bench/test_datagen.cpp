// The benchmarks' data generator writes what the program writes: the paid invoices it makes are
// read back by the statistics window of the program (every record counted, the grid, the totals
// and the chart filled), whatever the regional settings of the machine that ran the generator.
// They are those of the years the statistics read, up to this one, none dated after today: every
// invoice written is read.
// Asked for its usage, or given an option it does not know, it prints its usage and makes nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

#include "common/benchenv.h"
#include "common/datagen_stat.h"
#include "core/Module1.h"
#include "document/vur.h"
#include "platform/regional.h"
#include "stats/frmStat.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

namespace {

namespace rg = platform::regional;

TEST(Generateur, PaidInvoicesAreReadByTheStatisticsWindow) {
  struct Cas {
    const char* nom;
    rg::Profile generateur;  // the settings of the machine that runs the generator
  };
  const Cas cas[] = {{"French settings", rg::french()},
                     {"English settings", rg::english()},
                     {"the system's settings", rg::fromSystem()}};
  bench::OptionsFactures o;
  o.parAn = 6;
  o.lignes = 3;
  o.annee = 2024;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      testenv::TempDir dir;
      uitest::Dialogs boites;
      rg::setToday(QDate(2024, 3, 15));
      rg::setProfile(c.generateur);
      bench::OptionsDonnees d;
      d.clients = 20;
      d.articles = 20;
      d.lignesJournal = 20;
      d.finAnnee = 2024;
      QString erreur;
      ASSERT_TRUE(bench::GenereDossier(dir.path(), d, &erreur)) << erreur.toStdString();
      ASSERT_TRUE(bench::GenereFacturesPayees(dir.path(), o, &erreur)) << erreur.toStdString();

      // The user of the program has French settings.
      rg::setProfile(rg::french());
      bench::PointeDossier(dir.path());

      // A document as the program's reader takes it: a French date, prices with a comma.
      QStringList fichiers;
      for (QDirIterator it(dir.path(), {QStringLiteral("*.vur")}, QDir::Files,
                           QDirIterator::Subdirectories);
           it.hasNext();)
        fichiers << it.next();
      ASSERT_EQ(fichiers.size(), 11 * o.parAn);
      // The years the statistics read up to this one, and no invoice is dated after today.
      QSet<int> annees;
      for (const QString& fichier : fichiers) {
        const QDate d = QDate::fromString(QFileInfo(fichier).completeBaseName().section(u'_', -1),
                                          QStringLiteral("yyyyMMdd"));
        EXPECT_LE(d, QDate(2024, 3, 15)) << fichier.toStdString();
        annees.insert(d.year());
      }
      EXPECT_EQ(annees.size(), 11);
      EXPECT_EQ(*std::min_element(annees.begin(), annees.end()), 2014);
      const vur::Document doc = vur::LitFichier(fichiers.first());
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(doc.Date).hasMatch())
          << doc.Date.toStdString();
      // The day the file is named after ("…_yyyyMMdd.vur").
      const QDate jour = QDate::fromString(QFileInfo(fichiers.first()).completeBaseName().section(u'_', -1),
                                           QStringLiteral("yyyyMMdd"));
      ASSERT_TRUE(jour.isValid());
      EXPECT_EQ(rg::toDate(doc.Date), std::optional<QDate>(jour)) << doc.Date.toStdString();
      ASSERT_EQ(doc.Lignes.size(), o.lignes);
      // The client key is the client's name, as the program writes it.
      EXPECT_EQ(doc.Info6, doc.Info[0]);
      for (const vur::LigneDocument& l : doc.Lignes) EXPECT_FALSE(l.Unit.contains(u'.')) << l.Unit.toStdString();

      // The window on the whole period: every record written is read, a row a month up to this
      // month, amounts and bars.
      FrmStat& f = frmStat.get();
      f.Show();
      QTest::mouseClick(f.chkDebutTout.widget(), Qt::LeftButton);
      QTest::mouseClick(f.chkFinTout.widget(), Qt::LeftButton);
      EXPECT_EQ(f.chkDebutTout.value(), ui::vbChecked);
      EXPECT_EQ(f.Stat.NbStat(), fichiers.size() * o.lignes);
      EXPECT_TRUE(f.Stat.illisibles.isEmpty());
      EXPECT_GE(f.flexResult.rows(), 1 + 12);
      const QString dernier = f.flexResult.textMatrix(f.flexResult.rows() - 1, 0);
      EXPECT_LE(QDate::fromString("01/" + dernier, QStringLiteral("dd/MM/yyyy")), QDate(2024, 3, 1))
          << dernier.toStdString();
      EXPECT_NE(f.lblTot[2].caption(), QStringLiteral("0,00"));
      EXPECT_NE(f.lblTot[1].caption(), QStringLiteral("0,00"));
      bool barre = false;
      for (int i = 0; i < f.Graph.rowCount(); ++i) barre = barre || f.Graph.value(2, i) > 0;
      EXPECT_TRUE(barre);
      frmStat.reset();
    }();
  }
}

// Run in an empty folder, the generator asked for help (or given an unknown option) prints its
// usage and makes no folder: a first try of "--help" must not write a data folder named so.
TEST(Generateur, HelpOrUnknownOptionPrintsTheUsageAndMakesNothing) {
  struct Cas {
    QStringList arguments;
    int code;
    bool surLaSortie;  // the usage on the standard output (asked for), else on the error output
  } const cas[] = {{{QStringLiteral("--help")}, 0, true},
                   {{QStringLiteral("-h")}, 0, true},
                   {{QStringLiteral("--aide"), QStringLiteral("--statistiques")}, 2, false},
                   {{QStringLiteral("-x")}, 2, false},
                   {{QStringLiteral("dossier"), QStringLiteral("--help")}, 0, true},
                   {{QStringLiteral("dossier"), QStringLiteral("--facture"), QStringLiteral("-3")}, 2, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    [&] {
      testenv::TempDir dir;
      QProcess p;
      p.setWorkingDirectory(dir.path());
      p.start(QStringLiteral(BRIX_BENCH_DATAGEN), c.arguments);
      ASSERT_TRUE(p.waitForFinished(60000));
      const QString sortie = QString::fromLocal8Bit(p.readAllStandardOutput());
      const QString erreurs = QString::fromLocal8Bit(p.readAllStandardError());
      EXPECT_EQ(p.exitCode(), c.code);
      EXPECT_TRUE((c.surLaSortie ? sortie : erreurs).startsWith(QStringLiteral("usage: ")))
          << sortie.toStdString() << erreurs.toStdString();
      EXPECT_TRUE(QDir(dir.path()).isEmpty()) << testenv::listTree(dir.path()).join(u' ').toStdString();
    }();
  }
}

}  // namespace
