// The statistics window on the fixture data folder tests/fixtures/stats (paid invoices of 2022 to
// 2024), today 15 March 2024, French settings: opening defaults, grouping and filters, pickers,
// the chart's series and axes, the CSV export with its refusals, the printed report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/fichiers_documents.h"
#include "platform/cp1252.h"
#include "platform/lanceur.h"
#include "platform/regional.h"
#include "print/clsPrint.h"
#include "print/surface.h"
#include "stats/frmStat.h"
#include "stats/graphique_vue.h"
#include "common/evenements_x.h"
#include "tests/common/affichage_x.h"
#include "tests/common/moitie_enfant.h"
#include "ui/tri_grille.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/modules_abimes.h"
#include "tests/common/testenv.h"
#include "tests/print/printtest.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace rg = platform::regional;

// The French thousands separator.
const QString mille(QChar(0x00A0));

QStringList colonne(const ui::FlexGrid& g, int c) {
  QStringList l;
  for (int r = 0; r < g.rows(); ++r) l << g.textMatrix(r, c);
  return l;
}

QStringList liste(const ui::ComboBox& c) {
  QStringList l;
  for (int i = 0; i < c.listCount(); ++i) l << c.list(i);
  return l;
}

class FenetreStat : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rg::setProfile(rg::french());
    rg::setToday(QDate(2024, 3, 15));
    ASSERT_TRUE(testenv::copyFixture(donnees(), tmp.path() + "/Brix"));
    Module1::DataPath = tmp.path() + "/Brix";
    Module1::TablesPath = Module1::DataPath + "/Data";
    QDir().mkpath(Module1::TablesPath);
    Module1::FichierClients = Module1::TablesPath + "/Clients.csv";
    Module1::FormatMontant = "#,##0.00";
    Module1::TabArticles = QStringList{"Numéro;Description", "A1;Vis inox", "B2;Écrou"};
    Module1::NbArticles = 2;
    modCSV::ExeTableur = "tableur";
    ancien_ = lanceur::installe({[](const QString& p) { return p; },
                                 [this](const QString& p, const QStringList& a) {
                                   lances << p + " " + a.join(' ');
                                   return true;
                                 },
                                 {}});
  }
  void TearDown() override {
    frmStat.reset();
    lanceur::installe(ancien_);
    modCSV::ExeTableur.clear();
    Module1::TabArticles.clear();
    Module1::NbArticles = 0;
    Module1::FichierClients.clear();
    PrintTest::TearDown();
  }
  FrmStat& f() { return *frmStat; }
  // The fixture data folder the window opens on.
  virtual QString donnees() const { return QStringLiteral("stats"); }

  testenv::TempDir tmp;
  QStringList lances;
  lanceur::Systeme ancien_;
};

TEST_F(FenetreStat, OpensOnTheDefaultsAndDrawsTheAmounts) {
  EXPECT_EQ(f().caption(), "Statistiques de ventes");
  EXPECT_EQ(f().dtMin.value(), QDate(2023, 1, 1));
  EXPECT_EQ(f().dtMax.value(), QDate(2024, 12, 31));
  EXPECT_EQ(f().cmbGroup.text(), "Chronologique par Mois");
  EXPECT_EQ(f().cmbEtat.text(), "Payées");
  EXPECT_FALSE(f().cmbEtat.enabled());
  EXPECT_EQ(liste(f().cmbClients), (QStringList{"Tous", "Dupont;Fils", "Sans date", "Durand", "Martin"}));
  EXPECT_EQ(liste(f().cmbVendeurs), (QStringList{"Tous", "Marie", "Paul"}));
  EXPECT_EQ(f().lstArticles.list(1), "B2  -  Écrou");
  EXPECT_EQ(f().lstArticles.list(2), "C;3  -  ");  // not in the article table
  EXPECT_EQ(colonne(f().flexResult, 0),
            (QStringList{"Période", "11/2023", "12/2023", "01/2024", "02/2024", "03/2024"}));
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "100,00", "0,00", "0,00", "13,00", "1" + mille + "234,50"}));
  EXPECT_EQ(f().lblTot[1].caption(), "7");
  EXPECT_EQ(f().lblTot[2].caption(), QString("1") + QChar(0x00A0) + "347,50");

  // Only "Montant (HT)" is ticked: the amounts, rounded to the even neighbour, on the primary axis.
  const stats::Graphique& g = f().Graph;
  EXPECT_EQ(g.labels(), (QStringList{"11/2023", "12/2023", "01/2024", "02/2024", "03/2024"}));
  EXPECT_FALSE(g.serie2Secondaire());
  EXPECT_EQ(g.primaire.titre, "Montant (HT)");
  EXPECT_EQ(g.primaire.couleur, 0x0000FF);
  EXPECT_EQ(g.secondaire.titre, "");
  EXPECT_EQ(g.value(2, 4), 1234);
  EXPECT_EQ(g.value(1, 4), 0);
  EXPECT_EQ(g.labelsAxe(false).last(), "1 250");
  // Drawn by the chart module: one set of bars holds values.
  EXPECT_TRUE(g.dessine());
  EXPECT_EQ(g.erreur(), "");
  EXPECT_EQ(g.barres(), 1);
  EXPECT_TRUE(QByteArray(g.widget()->metaObject()->className()).contains("QChartView"));
}

// Paid invoices in twin folders (the same names in another case or accent form, as a copy
// unpacked beside the program's folders leaves them) are counted with the others: the window
// shows the same amounts as when they lie in the program's folders.
TEST_F(FenetreStat, InvoicesInTwinFoldersAreCounted) {
  const QString brix = tmp.path() + "/Brix";
  const QString nfd = QString::fromUtf8("PAYÉES").normalized(QString::NormalizationForm_D);
  ASSERT_TRUE(QDir().mkpath(brix + "/2024/factures/" + nfd));
  ASSERT_TRUE(QDir().mkpath(brix + "/2023/FACTURES/payées"));
  ASSERT_TRUE(QFile::rename(brix + "/2024/Factures/Payées/F-2024-2_20240314.vur",
                            brix + "/2024/factures/" + nfd + "/F-2024-2_20240314.vur"));
  ASSERT_TRUE(QFile::rename(brix + "/2023/Factures/Payées/F-2023-1_20231115.vur",
                            brix + "/2023/FACTURES/payées/f-2023-1_20231115.VUR"));
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "100,00", "0,00", "0,00", "13,00", "1" + mille + "234,50"}));
  EXPECT_EQ(f().lblTot[1].caption(), "7");
  EXPECT_EQ(f().lblTot[2].caption(), QString("1") + QChar(0x00A0) + "347,50");
}

// Without its chart module (missing, not a library, cut short, damaged inside, another module)
// the window opens and works; the chart's place says why there is no chart, naming the module's
// file.
TEST_F(FenetreStat, WithoutItsModuleTheChartSaysWhyAndTheRestWorks) {
  const QString abime = tmp.path() + "/abime/libbrix_graphique.so";
  ASSERT_TRUE(QDir().mkpath(tmp.path() + "/abime"));
  ASSERT_TRUE(testenv::writeAll(abime, "pas une bibliothèque"));
  const QByteArray module = testenv::readAll(stats::Graphique::CheminModule());
  const QString coupe = tmp.path() + "/coupe/libbrix_graphique.so";
  ASSERT_TRUE(testenv::writeAll(coupe, module.left(4096)));
  using modules_abimes::Abimage;
  const QString dynamique = tmp.path() + "/dynamique/libbrix_graphique.so";
  ASSERT_TRUE(testenv::writeAll(dynamique, modules_abimes::Abime(module, Abimage::DynamiqueZero)));
  const QString code = tmp.path() + "/code/libbrix_graphique.so";
  ASSERT_TRUE(testenv::writeAll(code, modules_abimes::Abime(module, Abimage::CodeHasard)));
  const QString sansSegment = tmp.path() + "/sans-segment/libbrix_graphique.so";
  ASSERT_TRUE(testenv::writeAll(sansSegment, modules_abimes::Abime(module, Abimage::SansSegment)));
  const struct {
    QString module;
    QString raison;
  } cas[] = {
      {tmp.path() + "/modules/libbrix_graphique.so", "est absent."},
      {abime, "n'est pas un module de ce programme (ce n'est pas une bibliothèque)."},
      // The chart module cut short (its first 4 KB): refused before it is mapped.
      {coupe, "est incomplet (4096 octets, il en faut au moins "},
      // Damaged inside, every segment whole: refused before it is loaded, without a crash.
      {dynamique, "n'est pas celui construit avec ce programme (son contenu diffère)."},
      {code, "n'est pas celui construit avec ce programme (son contenu diffère)."},
      {sansSegment, "n'est pas un module de ce programme (bibliothèque sans segment)."},
      // A shared library that is not the chart module.
      {QDir(QCoreApplication::applicationDirPath()).filePath("resources/modules/libbrix_reseau.so"),
       "n'est pas celui de ce programme"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.module.toStdString());
    [&] {
      frmStat.reset();
      stats::Graphique::Module = c.module;
      f();
      stats::Graphique::Module.clear();
      const stats::Graphique& g = f().Graph;
      EXPECT_FALSE(g.dessine());
      EXPECT_TRUE(g.erreur().startsWith("Le graphique ne peut pas être affiché : le module " +
                                        c.module))
          << g.erreur().toStdString();
      EXPECT_TRUE(g.erreur().contains(c.raison)) << g.erreur().toStdString();
      auto* texte = qobject_cast<QLabel*>(g.widget());
      ASSERT_NE(texte, nullptr);
      EXPECT_EQ(texte->text(), g.erreur());
      // The grid, the totals and the axes' figures as with the chart.
      EXPECT_EQ(colonne(f().flexResult, 2),
                (QStringList{"Montant", "100,00", "0,00", "0,00", "13,00", "1" + mille + "234,50"}));
      EXPECT_EQ(g.labelsAxe(false).last(), "1 250");
      f().chkGraph[0].setValue(ui::vbChecked);
      EXPECT_EQ(g.labelsAxe(true).last(), "1 250");
    }();
  }
  // The module that is there is still found.
  frmStat.reset();
  EXPECT_TRUE(f().Graph.dessine());
}

// A chart module that makes no chart: its place says so, instead of staying blank.
TEST_F(FenetreStat, AChartModuleThatMakesNoChartSaysSo) {
  const QString vide = tmp.path() + "/vide/libbrix_graphique.so";
  ASSERT_TRUE(testenv::writeAll(vide, testenv::readAll(BRIX_MODULE_VIDE)));
  const modules_abimes::ModuleAccepte accepte(stats::kModuleGraphique, vide);
  frmStat.reset();
  stats::Graphique::Module = vide;
  f();
  stats::Graphique::Module.clear();
  const stats::Graphique& g = f().Graph;
  EXPECT_FALSE(g.dessine());
  EXPECT_EQ(g.erreur(), "Le graphique ne peut pas être affiché : le module " + vide +
                            " n'a pas créé de graphique.");
  auto* texte = qobject_cast<QLabel*>(g.widget());
  ASSERT_NE(texte, nullptr);
  EXPECT_EQ(texte->text(), g.erreur());
  EXPECT_EQ(g.labelsAxe(false).last(), "1 250");
}

TEST_F(FenetreStat, ChartSeriesFollowTheBoxesAndTheGridOrder) {
  const stats::Graphique& g = f().Graph;
  f().chkGraph[0].setValue(ui::vbChecked);
  EXPECT_TRUE(g.serie2Secondaire());
  EXPECT_EQ(g.primaire.titre, "Nbre d'articles");
  EXPECT_EQ(g.primaire.couleur, 0x00FF00);
  EXPECT_EQ(g.secondaire.titre, "Montant (HT)");
  EXPECT_EQ(g.secondaire.couleur, 0x0000FF);
  EXPECT_EQ(g.value(1, 3), 5);
  EXPECT_EQ(g.labelsAxe(true).last(), "1 250");
  EXPECT_EQ(g.labelsAxe(false).last(), "5");

  f().chkGraph[1].setValue(ui::vbUnchecked);
  EXPECT_FALSE(g.serie2Secondaire());
  EXPECT_EQ(g.primaire.titre, "Nbre d'articles");
  EXPECT_EQ(g.value(2, 4), 0);

  // Both cleared: every value 0, the axes titled as for two series.
  f().chkGraph[0].setValue(ui::vbUnchecked);
  EXPECT_TRUE(g.serie2Secondaire());
  EXPECT_EQ(g.secondaire.titre, "Montant (HT)");
  for (int i = 0; i < g.rowCount(); ++i) EXPECT_EQ(g.value(1, i) + g.value(2, i), 0);

  // The chart takes the rows in the grid's order.
  f().chkGraph[1].setValue(ui::vbChecked);
  f().flexResult.setCol(2);
  Module1::TriGrille(f().flexResult, 2);
  f().DessineGraph();
  EXPECT_EQ(g.labels().first(), "03/2024");
  EXPECT_EQ(g.value(2, 0), 1234);
}

// The rows of the grid sorted by column c: a number column in the numbers' order, the labels in
// the order of the texts; ascending for the left button, descending for the right one.
::testing::AssertionResult Trie(const ui::FlexGrid& g, int c, Qt::MouseButton bouton) {
  const QStringList l = colonne(g, c).mid(1);
  for (int r = 1; r < l.size(); ++r) {
    const auto a = rg::toDouble(l[r - 1]), b = rg::toDouble(l[r]);
    const int ordre = c > 0 && a && b ? (*a < *b ? -1 : *a > *b ? 1 : 0)
                                      : QString::compare(l[r - 1], l[r]);
    if (bouton == Qt::LeftButton ? ordre > 0 : ordre < 0)
      return ::testing::AssertionFailure() << "column " << c << ": " << l.join(" | ").toStdString();
  }
  return ::testing::AssertionSuccess();
}

// Every title of the grid, in every grouping, with each button: Clic clicks the title of column c;
// the rows are sorted by that column after it, and the title row stays the current row.
void ChaqueTitreTrie(FrmStat& f, const std::function<void(int, Qt::MouseButton)>& Clic) {
  for (int groupe = 0; groupe < f.cmbGroup.listCount(); ++groupe) {
    f.cmbGroup.setListIndex(groupe);
    SCOPED_TRACE(f.cmbGroup.text().toStdString());
    [&] {
      ASSERT_GT(f.flexResult.rows(), 2);
      for (int c : {2, 1, 0})
        for (Qt::MouseButton bouton : {Qt::RightButton, Qt::LeftButton}) {
          SCOPED_TRACE(testing::Message() << "column " << c << " button " << bouton);
          Clic(c, bouton);
          EXPECT_TRUE(Trie(f.flexResult, c, bouton));
          EXPECT_EQ(f.flexResult.col(), c);
          EXPECT_EQ(f.flexResult.row(), 0);
        }
    }();
  }
}

// The centre of the title of column c on the screen.
QPoint CentreDuTitre(const ui::FlexGrid& g, int c) {
  auto* vue = qobject_cast<QTableView*>(g.widget());
  return vue->viewport()->mapToGlobal(vue->visualRect(vue->model()->index(0, c)).center());
}

TEST_F(FenetreStat, EveryTitleSortsInEveryGrouping) {
  f().Show();
  auto* vue = qobject_cast<QTableView*>(f().flexResult.widget());
  ASSERT_NE(vue, nullptr);
  f().chkDebutTout.setValue(ui::vbChecked);
  ChaqueTitreTrie(f(), [&](int c, Qt::MouseButton bouton) {
    QTest::mouseClick(vue->viewport(), bouton, {}, vue->visualRect(vue->model()->index(0, c)).center());
  });
}

// The same clicks with a real pointer, on an X display of the test's own: the press goes where
// the window system finds the pointer, to whatever lies over the title there.
TEST_F(FenetreStat, ARealPointerClickOnEveryTitleSorts) {
  if (!testenv::AffichageX::installe()) {
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no real pointer to try";
  }
  testenv::AffichageX x;
  ASSERT_TRUE(x.ok()) << x.journal().toStdString();
  QString sortie;
  EXPECT_EQ(x.LanceTest(QStringLiteral("FenetreStat.RealPointerOnTheDisplay"),
                        QStringLiteral("BRIX_STAT_X"), &sortie),
            0)
      << sortie.toStdString();
  EXPECT_TRUE(testenv::UnSeulTestPasse(sortie)) << sortie.toStdString();
}

// Run on the display by ARealPointerClickOnEveryTitleSorts.
TEST_ENFANT(FenetreStat, RealPointerOnTheDisplay, FenetreStat, "BRIX_STAT_X") {
  ASSERT_TRUE(bench::x::Disponible()) << "no XTEST input on " << qgetenv("DISPLAY").constData();
  uitest::Dialogs dlg;  // a message box would wait on the display: it fails the test
  f().Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f().widget()->windowHandle()));
  f().chkDebutTout.setValue(ui::vbChecked);
  ChaqueTitreTrie(f(), [&](int c, Qt::MouseButton bouton) {
    // Something else lying over the title would take the press: said by its name.
    QWidget* dessous = QApplication::widgetAt(CentreDuTitre(f().flexResult, c));
    auto* vue = qobject_cast<QTableView*>(f().flexResult.widget());
    EXPECT_EQ(dessous, vue->viewport()) << (dessous ? dessous->metaObject()->className() : "rien");
    ASSERT_TRUE(bench::x::Clique(CentreDuTitre(f().flexResult, c), bouton == Qt::LeftButton ? 1 : 3));
    // Until the sort is seen and the button is up again, so that the next press is a click of
    // its own.
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return Trie(f().flexResult, c, bouton) && QGuiApplication::mouseButtons() == Qt::NoButton;
    }, 10000));
  });
}

TEST_F(FenetreStat, AClickOnATitleSortsTheRowsAndTheChartFollows) {
  f().Show();
  auto* vue = qobject_cast<QTableView*>(f().flexResult.widget());
  ASSERT_NE(vue, nullptr);
  auto clic = [&](int ligne, int colonne, Qt::MouseButton bouton) {
    const QRect r = vue->visualRect(vue->model()->index(ligne, colonne));
    QTest::mouseClick(vue->viewport(), bouton, {}, r.center());
  };
  clic(0, 2, Qt::RightButton);  // "Montant", descending
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "1" + mille + "234,50", "100,00", "13,00", "0,00", "0,00"}));
  EXPECT_EQ(f().Graph.labels().first(), "03/2024");
  // The labels by the grid's own sort: "03/2024" is no number and sorts as a text.
  clic(0, 0, Qt::LeftButton);
  EXPECT_EQ(colonne(f().flexResult, 0),
            (QStringList{"Période", "01/2024", "02/2024", "03/2024", "11/2023", "12/2023"}));
  clic(0, 0, Qt::RightButton);
  EXPECT_EQ(colonne(f().flexResult, 0).mid(1, 2), (QStringList{"12/2023", "11/2023"}));
  // A click on a data row changes no order; the chart is drawn again in the grid's order.
  clic(2, 1, Qt::LeftButton);
  EXPECT_EQ(colonne(f().flexResult, 0).mid(1, 2), (QStringList{"12/2023", "11/2023"}));
  EXPECT_EQ(f().Graph.labels().first(), "12/2023");
  EXPECT_TRUE(f().flexResult.visible());
}

TEST_F(FenetreStat, GroupingByAListResetsAndLocksTheFilters) {
  f().cmbClients.setListIndex(4);  // Martin
  EXPECT_EQ(colonne(f().flexResult, 0),
            (QStringList{"Période", "11/2023", "12/2023", "01/2024", "02/2024", "03/2024"}));
  EXPECT_EQ(colonne(f().flexResult, 1), (QStringList{"Nb d'articles", "1", "0", "0", "0", "1"}));
  f().cmbArticles.setListIndex(2);  // B2
  EXPECT_EQ(f().lblDescr.caption(), "Écrou");
  EXPECT_EQ(f().flexResult.rows(), 1);
  EXPECT_EQ(f().lblTot[2].caption(), "0,00");

  f().cmbGroup.setListIndex(3);
  for (ui::ComboBox* c : {&f().cmbClients, &f().cmbVendeurs, &f().cmbArticles}) {
    EXPECT_EQ(c->listIndex(), 0);
    EXPECT_FALSE(c->enabled());
  }
  EXPECT_FALSE(f().cmdListClients.enabled());
  EXPECT_EQ(f().lblDescr.caption(), "");
  EXPECT_EQ(colonne(f().flexResult, 0), (QStringList{"Clients", "Durand", "Martin"}));

  f().cmbGroup.setListIndex(0);
  EXPECT_TRUE(f().cmbClients.enabled());
  EXPECT_TRUE(f().cmdListArticles.enabled());
  EXPECT_EQ(f().cmbClients.listIndex(), 0);

  // "Tout" at the start puts the earliest bound into the picker: the first day of the years
  // read; 2022 comes in.
  f().chkDebutTout.setValue(ui::vbChecked);
  EXPECT_EQ(f().dtMin.value(), QDate(2014, 1, 1));
  EXPECT_EQ(f().flexResult.textMatrix(1, 0), "01/2022");
  f().chkDebutTout.setValue(ui::vbUnchecked);
  EXPECT_EQ(f().dtMin.value(), QDate(2014, 1, 1));
}

TEST_F(FenetreStat, PickersSearchAndChooseTheFilter) {
  f().cmdListClients.Click.raise();
  EXPECT_TRUE(f().fraListClients.visible());
  f().txtSearchClient.setText("ar");
  ASSERT_TRUE(f().lstResultClient.visible());
  EXPECT_FALSE(f().lstClients.visible());
  ASSERT_EQ(f().lstResultClient.listCount(), 1);
  EXPECT_TRUE(f().lstResultClient.list(0).startsWith("Martin" + QString(70, ' ')));
  // No entry chosen: the picker stays open.
  f().cmdOkClient.Click.raise();
  EXPECT_TRUE(f().fraListClients.visible());
  f().lstResultClient.setListIndex(0);
  f().cmdOkClient.Click.raise();
  EXPECT_FALSE(f().fraListClients.visible());
  EXPECT_EQ(f().cmbClients.text(), "Martin");
  // The search is kept for the next opening; emptying it shows the full list.
  EXPECT_EQ(f().txtSearchClient.text(), "ar");
  f().txtSearchClient.setText("");
  EXPECT_TRUE(f().lstClients.visible());

  f().txtSearchArticle.setText("écr");
  ASSERT_EQ(f().lstResultArticle.listCount(), 1);
  f().lstResultArticle.setListIndex(0);
  f().lstResultArticle.DblClick.raise();
  EXPECT_EQ(f().cmbArticles.text(), "B2");
  EXPECT_EQ(f().lblDescr.caption(), "Écrou");
  // "X" closes without a change; a search with "#" finds a letter and a digit.
  f().cmdListArticles.Click.raise();
  f().txtSearchArticle.setText("c;#");
  EXPECT_EQ(f().lstResultArticle.listCount(), 1);
  f().lblUndoArticle.Click.raise();
  EXPECT_FALSE(f().fraListArticles.visible());
  EXPECT_EQ(f().cmbArticles.text(), "B2");
}

TEST_F(FenetreStat, ExportWritesTheShownRowsAndOpensTheFile) {
  const QString fichier = tmp.path() + "/export/Stat.csv";
  QDir().mkpath(tmp.path() + "/export");
  f().cmbGroup.setListIndex(2);
  uitest::Dialogs dlg;
  dlg.expectSaveFile(fichier)
      .title("Exporter et ouvrir en fichier CSV")
      .filter(QStringLiteral("CSV (séparateur \";\") | *.csv"));
  f().cmdExport.Click.raise();
  dlg.verify();
  EXPECT_EQ(testenv::readAll(fichier),
            QByteArray("P\xE9riode;Nb d'articles;Montant\r\n2023;1;100\r\n2024;6;1247,5\r\n"));
  EXPECT_EQ(lances, QStringList{"tableur " + fichier});
  EXPECT_TRUE(f().flexResult.visible());
  EXPECT_FALSE(f().bInit);
}

// The export under the name the window proposes, in the data folder that another computer shares:
// a link found at that name, to the settings, a document, a file outside or nothing, is replaced
// by the export, and the file it named keeps its bytes; a link to one of the program's tables is
// refused and said.
TEST_F(FenetreStat, ExportNeverWritesThroughALinkAtItsName) {
  const struct Cas {
    const char* nom;
    const char* cible;  // below the data folder; "%DEHORS%" a file outside it
    bool ecrit;
  } cas[] = {
      {"LinkToTheSettings", "Param.ini", true},
      {"LinkToADocument", "2024/Factures/Martin_F-0007.vur", true},
      {"LinkOutside", "%DEHORS%", true},
      {"DanglingLink", "absent.csv", true},
      {"LinkToATable", "Data/Clients.csv", false},
  };
  testenv::TempDir dehors;
  const QString fichier = Module1::DataPath + "/Stat.csv";
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      lances.clear();
      QFile::remove(fichier);
      const QString cible = QString::fromUtf8(c.cible) == "%DEHORS%" ? dehors.path() + "/secret.csv"
                                                                    : Module1::DataPath + '/' + c.cible;
      const QByteArray octets = "[Soci\xE9t\xE9]\r\nNom=" + QByteArray(c.nom) + "\r\n";
      if (QString::fromUtf8(c.cible) != "absent.csv") { ASSERT_TRUE(testenv::writeAll(cible, octets)); }
      ASSERT_TRUE(QFile::link(cible, fichier));
      {
        uitest::Dialogs dlg;
        dlg.expectSaveFile(fichier);
        if (!c.ecrit) dlg.expectMsgBox("Ce nom de fichier ne peut être utilisé", ui::vbOK);
        f().cmdExport.Click.raise();
        dlg.verify();
      }
      if (QString::fromUtf8(c.cible) == "absent.csv") {
        EXPECT_FALSE(QFileInfo::exists(cible));
      } else {
        EXPECT_TRUE(testenv::readAll(cible) == octets) << "written through the link";
      }
      EXPECT_EQ(QFileInfo(fichier).isSymLink(), !c.ecrit);
      if (c.ecrit) {
        EXPECT_TRUE(testenv::readAll(fichier).startsWith("P\xE9riode;")) << testenv::readAll(fichier).toStdString();
        EXPECT_EQ(lances, QStringList{"tableur " + fichier});
      } else {
        EXPECT_TRUE(lances.isEmpty());
      }
    }();
  }
}

TEST_F(FenetreStat, ExportRefusesTheProgramsTablesAndReportsAFailedWrite) {
  const QString clients = Module1::FichierClients;
  testenv::writeAll(clients, "Num;Nom\r\n1;Martin\r\n");
  uitest::Dialogs dlg;
  for (const QString& chemin : {clients, Module1::TablesPath + "/../Data/clients.CSV",
                                tmp.path() + "/ailleurs/JOURNAL.csv"}) {
    dlg.expectSaveFile(chemin);
    dlg.expectMsgBox("Ce nom de fichier ne peut être utilisé", ui::vbOK);
    f().cmdExport.Click.raise();
  }
  EXPECT_EQ(testenv::readAll(clients), "Num;Nom\r\n1;Martin\r\n");
  EXPECT_FALSE(QFile::exists(tmp.path() + "/ailleurs/JOURNAL.csv"));

  // A write that fails is reported, and nothing is opened.
  dlg.expectSaveFile(tmp.path() + "/absent/dossier/Stat.csv");
  dlg.expectMsgBox(ui::testing::contains(""), ui::vbOK);
  f().cmdExport.Click.raise();
  // A cancel writes nothing and says nothing.
  dlg.expectFileCancel();
  f().cmdExport.Click.raise();
  dlg.verify();
  EXPECT_TRUE(lances.isEmpty());
}

TEST_F(FenetreStat, ReportPreviewsTheTableWithTheChartOverTheOpenWindow) {
  f().cmbClients.setListIndex(4);  // Martin
  f().cmbArticles.setListIndex(4);  // A1
  ASSERT_EQ(f().cmbArticles.text(), "A1");
  uitest::Dialogs dlg;
  bool ouvert = false;
  dlg.expectModal("frmPreview", [&](ui::Form& p) {
    ouvert = frmStat.isLoaded();
    clsPrint& j = *modPrint::PrintJob;
    QStringList titres;
    for (int k = 1; k <= j.Repeats.Count(); ++k)
      if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&j.Repeats.Item(k)))
        titres << l->Caption;
    // The title, repeated on every page.
    EXPECT_EQ(titres, QStringList{"Statistique de ventes pour la période : 01/01/2023 à 31/12/2024\r\n"
                                  "Client : Martin Article : A1  -  Vis inox"});
    EXPECT_EQ(j.Width(), 210);  // 72 mm of columns: portrait
    ASSERT_EQ(j.Tables.Count(), 1);
    const auto& t = j.Tables.Item(1);
    EXPECT_TRUE(t.TotalLastRow);
    EXPECT_EQ(t.Columns.Count(), 4);
    const modPrint::TextArray& d = t.TextArray_;
    ASSERT_EQ(d.rows(), 7);  // titles, five months, totals
    EXPECT_EQ(d(1, 1), "Période");
    EXPECT_EQ(d(1, 2), "11/2023");
    EXPECT_EQ(d(3, 6), "1" + mille + "234,50");
    EXPECT_EQ(d(1, 7), "Totaux");
    EXPECT_EQ(d(3, 7), QString("1") + QChar(0x00A0) + "334,50");
    ASSERT_EQ(j.Images.Count(), 1);
    EXPECT_FALSE(j.Images.Item(1).Image.isNull());
    EXPECT_FALSE(j.Images.Item(1).PositionIsAbsolute);
    p.Unload();
  });
  f().cmdPrint.Click.raise();
  dlg.verify();
  EXPECT_TRUE(ouvert);
}

// The statistics window stays under its print preview: once the preview is closed, by Escape or by
// its close box, the window is still shown with the grouping chosen, and prints again.
TEST_F(FenetreStat, ClosingThePreviewKeepsTheWindowAndItsGroupingForAnotherPrint) {
  f().Show();
  f().cmbGroup.setListIndex(3);  // "Totaux par Client"
  const QString groupe = f().cmbGroup.text();
  ASSERT_FALSE(groupe.isEmpty());
  const QString premiere = f().flexResult.textMatrix(1, 0);
  for (const bool escape : {true, false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "close box");
    [&] {
      uitest::Dialogs dlg;
      dlg.expectModal("frmPreview", [&](ui::Form& p) {
        if (escape) {
          QWidget* cible = p.widget()->focusWidget() ? p.widget()->focusWidget() : p.widget();
          QTest::keyClick(cible, Qt::Key_Escape);
        } else {
          p.widget()->close();
        }
      });
      QTest::mouseClick(f().cmdPrint.widget(), Qt::LeftButton);
      dlg.verify();
      ASSERT_TRUE(frmStat.isLoaded());
      EXPECT_TRUE(f().widget()->isVisible());
      EXPECT_EQ(f().cmbGroup.text(), groupe);
      EXPECT_EQ(f().flexResult.textMatrix(1, 0), premiere);
    }();
  }
}

TEST_F(FenetreStat, AnUnreadableDocumentIsNamedOnceAndTheOthersCount) {
  const QString perdu = Module1::DataPath + "/2024/Factures/Payées/F-2024-9_20240301.vur";
  ASSERT_TRUE(QFile::link(tmp.path() + "/absent.vur", perdu));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(perdu), ui::vbOK);
  f();
  dlg.verify();
  EXPECT_EQ(f().Stat.NbStat(), 11);
}

// A document of more lines than a document holds: the statistics count its first 478 lines, say
// so naming the document, and count the others whole; a document of exactly 478 lines is not
// named.
TEST_F(FenetreStat, ADocumentCutAtTheLineLimitIsNamed) {
  const auto document = [](int lignes) {
    QByteArray t = "[Client]\r\nInfo0=Durand\r\n[Facture]\r\nType=1\r\nDate=05/03/2024\r\nVendeur=Paul\r\n";
    for (int i = 0; i < lignes; ++i)
      t += QStringLiteral("Art%1=A1\r\nDescr%1=Vis\r\nUnit%1=1\r\nQuant%1=1\r\n").arg(i).toLatin1();
    return t;
  };
  const QString dossier = Module1::DataPath + QString::fromUtf8("/2024/Factures/Payées/");
  const QString long_ = dossier + "F-2024-7_20240305.vur";
  ASSERT_TRUE(testenv::writeAll(long_, document(20000)));
  ASSERT_TRUE(testenv::writeAll(dossier + "F-2024-8_20240305.vur", document(478)));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QString::fromUtf8("Ce document a plus de 478 lignes ; seules ses 478 premières lignes "
                                     "sont comptées dans les statistiques :\r\n") +
                       long_,
                   ui::vbOK);
  f();
  dlg.verify();
  EXPECT_EQ(f().Stat.NbStat(), 11 + 478 + 478);
}

// The totals by client name each client by its name, the client key of the document: a client
// whose block begins with its title (Info0 "Monsieur") or with an empty line (a title flag without
// a title, as documents were saved before) is counted under its name, and no row nor bar is left
// without a label.
TEST_F(FenetreStat, TotalsByClientNameEachClientByItsName) {
  const QString dossier = Module1::DataPath + QString::fromUtf8("/2024/Factures/Payées/");
  ASSERT_TRUE(testenv::writeAll(
      dossier + "Martin_F-2024-5_20240305.vur",
      "[Client]\r\nInfo0=Monsieur\r\nInfo1=Martin\r\nInfo6=Martin\r\nInfo7=Monsieur\r\n"
      "[Facture]\r\nType=1\r\nDate=05/03/2024\r\nVendeur=Paul\r\n"
      "Art0=A1\r\nDescr0=Vis\r\nUnit0=10\r\nQuant0=1\r\n"));
  ASSERT_TRUE(testenv::writeAll(
      dossier + "Leroy_F-2024-6_20240306.vur",
      "[Client]\r\nInfo0=\r\nInfo1=Leroy\r\nInfo6=Leroy\r\nInfo7=\r\n"
      "[Facture]\r\nType=1\r\nDate=06/03/2024\r\nVendeur=Paul\r\n"
      "Art0=A1\r\nDescr0=Vis\r\nUnit0=20\r\nQuant0=1\r\n"));
  f().Show();
  f().cmbGroup.setListIndex(3);  // "Totaux par Client"
  QMap<QString, QString> montants;
  for (int r = 1; r < f().flexResult.rows(); ++r)
    montants.insert(f().flexResult.textMatrix(r, 0), f().flexResult.textMatrix(r, 2));
  EXPECT_EQ(montants, (QMap<QString, QString>{{"Durand", "13,00"},
                                              {"Martin", "1" + mille + "344,50"},
                                              {"Leroy", "20,00"}}));
  EXPECT_FALSE(f().Graph.labels().contains(QString()));
  EXPECT_FALSE(liste(f().cmbClients).contains(QString()));
  EXPECT_FALSE(liste(f().cmbClients).contains("Monsieur"));
}

// After Ctrl+End in the grid, a change of grouping shows the new rows from the top: the title
// row is in sight again, in every grouping.
TEST_F(FenetreStat, ARegroupingShowsTheGridFromItsTitleRow) {
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2014"), 2, 3);
  ASSERT_TRUE(QDir().mkpath(dossier));
  ASSERT_TRUE(testenv::writeAll(
      dossier + "/F-2014-1_20140115.vur",
      "[Client]\r\nInfo0=Durand\r\n[Facture]\r\nType=1\r\nDate=15/01/2014\r\n"
      "Art0=A1\r\nDescr0=Vis\r\nUnit0=10\r\nQuant0=1\r\n"));
  f().Show();
  QTest::mouseClick(f().chkDebutTout.widget(), Qt::LeftButton);
  auto* vue = qobject_cast<QTableView*>(f().flexResult.widget());
  ASSERT_NE(vue, nullptr);
  const auto titreEnVue = [&] {
    ui::DoEvents();
    return vue->viewport()->rect().contains(vue->visualRect(vue->model()->index(0, 0)));
  };
  for (int groupe : {1, 2, 3, 5, 0}) {
    SCOPED_TRACE(groupe);
    [&] {
      vue->setFocus();
      QTest::keyClick(vue, Qt::Key_End, Qt::ControlModifier);
      if (f().cmbGroup.listIndex() <= 1) { ASSERT_FALSE(titreEnVue()); }  // the grid did scroll
      f().cmbGroup.setListIndex(groupe);
      EXPECT_TRUE(titreEnVue());
      EXPECT_EQ(f().flexResult.textMatrix(0, 1), "Nb d'articles");
    }();
  }
}

// The statistics read the paid invoices of twelve years, ten before this one to the next one:
// the "Tout" boxes say so, and put the first and the last day of those years into the pickers,
// so that the window never claims more than it read (the fixture's invoices of 2013 and 2026
// are outside).
TEST_F(FenetreStat, TheToutBoxesSayWhichYearsTheyCover) {
  f().Show();
  for (ui::CheckBox* c : {&f().chkDebutTout, &f().chkFinTout})
    EXPECT_EQ(c->toolTipText(), "Toutes les factures payées lues : de 2014 à 2025");
  QTest::mouseClick(f().chkDebutTout.widget(), Qt::LeftButton);
  QTest::mouseClick(f().chkFinTout.widget(), Qt::LeftButton);
  EXPECT_EQ(f().dtMin.value(), QDate(2014, 1, 1));
  EXPECT_EQ(f().dtMax.value(), QDate(2025, 12, 31));
  f().cmbGroup.setListIndex(2);  // by year
  EXPECT_EQ(colonne(f().flexResult, 0), (QStringList{"Période", "2022", "2023", "2024"}));
}

// A client's name longer than its column is cut in the grid; the pointer resting on it shows the
// whole name in a tooltip. A name that is shown whole gets none.
TEST_F(FenetreStat, AClientNameCutInTheGridIsReadWholeInItsTooltip) {
  const QString long_ = QStringLiteral("Atelier Renne et Fils, menuiserie ébénisterie");
  const QString dossier = Module1::DataPath + QString::fromUtf8("/2024/Factures/Payées/");
  ASSERT_TRUE(testenv::writeAll(
      dossier + "Renne_F-2024-8_20240305.vur",
      platform::cp1252::encode("[Client]\r\nInfo0=" + long_ + "\r\nInfo6=" + long_ +
                               "\r\n[Facture]\r\nType=1\r\nDate=05/03/2024\r\n"
                               "Art0=A1\r\nDescr0=Vis\r\nUnit0=10\r\nQuant0=1\r\n")));
  f().Show();
  f().cmbGroup.setListIndex(3);  // "Totaux par Client"
  auto* vue = qobject_cast<QTableView*>(f().flexResult.widget());
  ASSERT_NE(vue, nullptr);
  ui::DoEvents();
  // The tooltip shown where the pointer rests on the cell of row r, column 0.
  const auto bulle = [&](int r) {
    QToolTip::hideText();
    const QRect cellule = vue->visualRect(vue->model()->index(r, 0));
    QHelpEvent e(QEvent::ToolTip, cellule.center(), vue->viewport()->mapToGlobal(cellule.center()));
    QCoreApplication::sendEvent(vue->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  int rangLong = -1, rangCourt = -1;
  for (int r = 1; r < f().flexResult.rows(); ++r) {
    if (f().flexResult.textMatrix(r, 0) == long_) rangLong = r;
    if (f().flexResult.textMatrix(r, 0) == "Durand") rangCourt = r;
  }
  ASSERT_GT(rangLong, 0);
  ASSERT_GT(rangCourt, 0);
  ASSERT_GT(vue->fontMetrics().horizontalAdvance(long_), vue->columnWidth(0));  // it is cut
  EXPECT_EQ(bulle(rangLong), long_);
  // On the short name the tooltip goes away (Qt hides it a moment later).
  bulle(rangCourt);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000))
      << QToolTip::text().toStdString();
  QToolTip::hideText();
}

namespace {

// The long client's paid invoice of 5 March 2024 (the statistics' other clients are short names).
const QString kClientLong = QStringLiteral("Atelier Renne et Fils, menuiserie ébénisterie");

bool EcritFactureClientLong() {
  return testenv::writeAll(
      Module1::DataPath + QString::fromUtf8("/2024/Factures/Payées/Renne_F-2024-8_20240305.vur"),
      platform::cp1252::encode("[Client]\r\nInfo0=" + kClientLong + "\r\nInfo6=" + kClientLong +
                               "\r\n[Facture]\r\nType=1\r\nDate=05/03/2024\r\n"
                               "Art0=A1\r\nDescr0=Vis\r\nUnit0=10\r\nQuant0=1\r\n"));
}

// A shown label is the whole text, or a start of it ended with "…".
bool EntierOuCoupeALaFin(const QString& montre, const QString& entier) {
  if (montre == entier) return true;
  return montre.endsWith(QChar(0x2026)) && montre.size() > 1 && entier.startsWith(montre.chopped(1));
}

}  // namespace

// Under the chart, a client name longer than the room is cut at its end with "…", its first
// letters shown; every label lies whole inside the view, under the plot area.
TEST_F(FenetreStat, AClientNameTooLongForTheChartIsCutAtItsEnd) {
  ASSERT_TRUE(EcritFactureClientLong());
  f().Show();
  f().cmbGroup.setListIndex(3);  // "Totaux par Client"
  ui::DoEvents();
  const stats::Graphique& g = f().Graph;
  ASSERT_TRUE(g.dessine());
  const QStringList montres = g.labelsMontres();
  ASSERT_EQ(montres.size(), g.labels().size());
  const qsizetype rang = g.labels().indexOf(kClientLong);
  ASSERT_GE(rang, 0);
  EXPECT_TRUE(montres[rang].endsWith(QChar(0x2026))) << montres[rang].toStdString();
  for (qsizetype i = 0; i < montres.size(); ++i) {
    SCOPED_TRACE(g.labels()[i].toStdString());
    EXPECT_TRUE(EntierOuCoupeALaFin(montres[i], g.labels()[i])) << montres[i].toStdString();
  }
  const QRectF zone = g.zoneTrace();
  const std::vector<QRectF> labels = g.labelsDessines();
  EXPECT_EQ(labels.size(), static_cast<size_t>(montres.size()));
  for (const QRectF& r : labels) {
    EXPECT_GE(r.top(), zone.bottom() - 1);
    EXPECT_LE(r.bottom(), g.widget()->height());
  }
}

// The printed report cuts a client name too long for its column at its end, with "…": the reader
// sees that it is cut.
TEST_F(FenetreStat, APrintedClientNameTooLongForItsColumnEndsWithAnEllipsis) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext is not installed (package poppler-utils)";
  ASSERT_TRUE(EcritFactureClientLong());
  f().cmbGroup.setListIndex(3);  // "Totaux par Client"
  const QString pdf = tmp.path() + QStringLiteral("/rapport.pdf");
  uitest::Dialogs dlg;
  dlg.expectModal("frmPreview", [&](ui::Form& p) {
    // The first page as the preview, the printer and the PDF draw it.
    {
      QPdfWriter w(pdf);
      w.setResolution(600);
      w.setPageSize(QPageSize(QPageSize::A4));
      w.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter peintre(&w);
      modPrint::QPainterSurface surface(peintre, 600, 600);
      modPrint::DrawPage(surface, 1, 1, 0, 0);
    }
    p.Unload();
  });
  f().cmdPrint.Click.raise();
  dlg.verify();
  QProcess texte;
  texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(texte.waitForFinished(60000));
  const QString lu = QString::fromUtf8(texte.readAllStandardOutput());
  QString ligne;
  for (const QString& l : lu.split(u'\n'))
    if (l.contains(QStringLiteral("Atelier"))) ligne = l.trimmed();
  ASSERT_FALSE(ligne.isEmpty()) << lu.toStdString();
  const QString nom = ligne.left(ligne.indexOf(QChar(0x2026)) + 1);
  EXPECT_TRUE(nom.endsWith(QChar(0x2026)) && EntierOuCoupeALaFin(nom, kClientLong))
      << ligne.toStdString();
  EXPECT_TRUE(lu.contains(QStringLiteral("Durand"))) << lu.toStdString();
}

// ---- What was sold ----------------------------------------------------------------------------

// One paid invoice of 10 January 2024 (tests/fixtures/stats_net): 2 at 100 less 10 % and 1 at 50,
// with a credit note of 20 excl. VAT (24 incl. VAT) dated 20 February 2024.
class StatNettes : public FenetreStat {
 protected:
  QString donnees() const override { return QStringLiteral("stats_net"); }
};

// The statistics count what was invoiced: a line less its discount, and the credit note taken
// off in the period of its date; the grid shows amounts as the totals do; the export writes plain
// numbers.
TEST_F(StatNettes, CountDiscountedLinesAndCreditNotes) {
  EXPECT_EQ(colonne(f().flexResult, 0), (QStringList{"Période", "01/2024", "02/2024"}));
  EXPECT_EQ(colonne(f().flexResult, 1), (QStringList{"Nb d'articles", "3", "0"}));
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "230,00", "-20,00"}));
  EXPECT_EQ(f().lblTot[1].caption(), "3");
  EXPECT_EQ(f().lblTot[2].caption(), "210,00");
  EXPECT_EQ(f().Graph.value(2, 1), -20);

  f().cmbGroup.setListIndex(3);  // by client
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "210,00"}));
  // By article: the credit note has no article, and is a row of its own, so that the total is
  // the same.
  f().cmbGroup.setListIndex(5);
  EXPECT_EQ(colonne(f().flexResult, 0), (QStringList{"Articles", "A1", "B2", "Avoirs"}));
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "180,00", "50,00", "-20,00"}));
  EXPECT_EQ(f().lblTot[2].caption(), "210,00");

  f().cmbGroup.setListIndex(0);
  const QString fichier = tmp.path() + "/Stat.csv";
  uitest::Dialogs dlg;
  dlg.expectSaveFile(fichier);
  f().cmdExport.Click.raise();
  dlg.verify();
  EXPECT_EQ(testenv::readAll(fichier),
            QByteArray("P\xE9riode;Nb d'articles;Montant\r\n01/2024;3;230\r\n02/2024;0;-20\r\n"));
}

// Both series with a credit note in the period: the count's axis at the left and the amount's at
// the right have their 0 at the same height, so that every bar stands on the one zero line, on
// the screen as on the printed chart (the same picture).
TEST_F(StatNettes, BothSeriesStandOnOneZeroLine) {
  f().Show();
  QTest::mouseClick(f().chkGraph[0].widget(), Qt::LeftButton);
  ui::DoEvents();
  const stats::Graphique& g = f().Graph;
  ASSERT_TRUE(g.dessine());
  ASSERT_TRUE(g.serie2Secondaire());
  ASSERT_EQ(g.value(2, 1), -20);
  const QRectF zone = g.zoneTrace();
  const double largeur = zone.width() / g.rowCount();
  std::vector<double> zeros;
  for (const stats::BarreDessinee& b : g.barresDessinees()) {
    const int i = static_cast<int>((b.rect.center().x() - zone.left()) / largeur);
    zeros.push_back(g.value(b.serie, i) < 0 ? b.rect.top() : b.rect.bottom());
  }
  ASSERT_EQ(zeros.size(), 3u);  // the count and the amount of January, the credit note
  for (double z : zeros) EXPECT_NEAR(z, zeros.front(), 1.0);
  // Each axis shows its 0 at the same step from the bottom.
  const QStringList gauche = g.labelsAxe(false), droite = g.labelsAxe(true);
  EXPECT_EQ(gauche.size(), droite.size()) << gauche.join(" | ").toStdString() << " / "
                                          << droite.join(" | ").toStdString();
  EXPECT_EQ(gauche.indexOf("0"), droite.indexOf("0"));
}

// By article, the lines without article number and the credit notes are rows of their own, named
// for what they are: no row adds a free line and a credit note into an amount of no document, and
// the total is that of the months.
TEST_F(StatNettes, FreeLinesAndCreditNotesAreNamedRowsByArticle) {
  ASSERT_TRUE(testenv::writeAll(
      Module1::DataPath + QString::fromUtf8("/2024/Factures/Payées/F-2024-8_20240305.vur"),
      "[Client]\r\nInfo0=Martin\r\n[Facture]\r\nType=1\r\nDate=05/03/2024\r\nVendeur=Paul\r\n"
      "Art0=A1\r\nDescr0=Vis\r\nUnit0=10\r\nQuant0=1\r\n"
      "Art1=\r\nDescr1=Pose\r\nUnit1=25\r\nQuant1=5\r\n"
      "Art2=\r\nDescr2=Port\r\nUnit2=25\r\nQuant2=0,5\r\n"
      "[Avoir]\r\nav0=20\r\nav1=120\r\nav2=06/03/2024\r\nav3=100\r\nav4=Geste\r\n"));
  f().Show();
  const QString total = f().lblTot[2].caption();
  EXPECT_EQ(total, "257,50");
  f().cmbGroup.setListIndex(5);  // "Totaux par Article"
  EXPECT_EQ(colonne(f().flexResult, 0), (QStringList{"Articles", "B2", "A1", "Lignes libres", "Avoirs"}));
  EXPECT_EQ(colonne(f().flexResult, 1), (QStringList{"Nb d'articles", "1", "3", "5,5", "0"}));
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "50,00", "190,00", "137,50", "-120,00"}));
  EXPECT_EQ(f().lblTot[2].caption(), total);
  EXPECT_EQ(f().Graph.labels(), (QStringList{"B2", "A1", "Lignes libres", "Avoirs"}));
  // By client, Martin's credit note is his.
  f().cmbGroup.setListIndex(3);
  EXPECT_EQ(colonne(f().flexResult, 0), (QStringList{"Clients", "Durand", "Martin"}));
  EXPECT_EQ(colonne(f().flexResult, 2), (QStringList{"Montant", "210,00", "47,50"}));
}

// Only the ticked series are drawn: alone, a series' bars stand in the middle of their categories
// and the legend names only it; both ticked, side by side; none, no bar and no name.
TEST_F(FenetreStat, TheChartDrawsOnlyTheTickedSeries) {
  f().Show();
  ui::DoEvents();
  const stats::Graphique& g = f().Graph;
  ASSERT_TRUE(g.dessine());
  const auto coche = [&](int i) {
    QTest::mouseClick(f().chkGraph[i].widget(), Qt::LeftButton);
    ui::DoEvents();
  };
  // Per bar: its series and where its middle stands in its category, -1 (left edge) to 1.
  const auto barres = [&] {
    std::vector<std::pair<int, double>> r;
    const QRectF zone = g.zoneTrace();
    const double largeur = zone.width() / g.rowCount();
    for (const stats::BarreDessinee& b : g.barresDessinees()) {
      const double x = (b.rect.center().x() - zone.left()) / largeur;
      r.push_back({b.serie, 2 * (x - std::floor(x)) - 1});
    }
    return r;
  };
  const struct {
    const char* nom;
    int clic;  // the box clicked before (-1: the opening)
    QStringList legende;
    int serieGauche, serieDroite;  // the series of the bars left and right of the middle (0: none)
  } cas[] = {
      {"amount alone (the opening)", -1, {"Montant"}, 2, 2},
      {"count and amount", 0, {"Quantité", "Montant"}, 1, 2},
      {"count alone", 1, {"Quantité"}, 1, 1},
      {"none", 0, {}, 0, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.clic >= 0) coche(c.clic);
    EXPECT_EQ(g.legende(), c.legende);
    const auto b = barres();
    EXPECT_EQ(b.empty(), c.serieGauche == 0);
    for (const auto& [serie, milieu] : b) {
      if (c.serieGauche == c.serieDroite) {
        // Alone: in the middle of its category.
        EXPECT_EQ(serie, c.serieGauche);
        EXPECT_NEAR(milieu, 0, 0.1);
      } else {
        EXPECT_EQ(serie, milieu < 0 ? c.serieGauche : c.serieDroite) << milieu;
        EXPECT_GT(std::abs(milieu), 0.2);
      }
    }
  }
}

// Six hundred articles by article over the whole period: every article has its bar on the chart,
// thin but drawn, and labels under it, spaced so that they do not overlap, inside the chart.
TEST_F(FenetreStat, SixHundredArticlesAreAllDrawn) {
  const QString dossier = Module1::DataPath + QString::fromUtf8("/2024/Factures/Payées/");
  for (int d = 0; d < 30; ++d) {
    QByteArray t = "[Client]\r\nInfo0=Durand\r\n[Facture]\r\nType=1\r\nDate=05/03/2024\r\nVendeur=Paul\r\n";
    for (int i = 0; i < 20; ++i)
      t += QStringLiteral("Art%1=ART-%2\r\nDescr%1=Article\r\nUnit%1=%3\r\nQuant%1=1\r\n")
               .arg(i)
               .arg(d * 20 + i + 1)
               .arg(10 + (d * 20 + i) % 97)
               .toLatin1();
    ASSERT_TRUE(testenv::writeAll(dossier + QStringLiteral("F-2024-%1_20240305.vur").arg(100 + d), t));
  }
  f().Show();
  QTest::mouseClick(f().chkDebutTout.widget(), Qt::LeftButton);
  QTest::mouseClick(f().chkFinTout.widget(), Qt::LeftButton);
  f().cmbGroup.setListIndex(5);  // "Totaux par Article"
  ui::DoEvents();
  const stats::Graphique& g = f().Graph;
  ASSERT_TRUE(g.dessine());
  ASSERT_GE(g.rowCount(), 600);
  int nonNuls = 0;
  for (int i = 0; i < g.rowCount(); ++i) nonNuls += g.value(2, i) != 0;
  // Every bar drawn, each at least a pixel wide, inside the plot area.
  const QRectF zone = g.zoneTrace();
  ASSERT_GT(zone.height(), 100);
  const std::vector<stats::BarreDessinee> barres = g.barresDessinees();
  EXPECT_EQ(static_cast<int>(barres.size()), nonNuls);
  int etroites = 0;
  for (const stats::BarreDessinee& b : barres) etroites += b.largeur < 1 || b.rect.height() <= 0;
  EXPECT_EQ(etroites, 0);
  // Labels drawn under the chart, a line apart at least, within the chart's width.
  std::vector<QRectF> labels = g.labelsDessines();
  EXPECT_GE(labels.size(), 10u);
  std::sort(labels.begin(), labels.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
  const double largeurVue = g.widget()->width();
  for (size_t k = 0; k < labels.size(); ++k) {
    EXPECT_GE(labels[k].left(), 0);
    EXPECT_LE(labels[k].right(), largeurVue);
    if (k > 0) { EXPECT_GE(labels[k].left(), labels[k - 1].right()) << k; }
  }
}

// Twelve years of sales, one invoice a month: the totals and the amounts are whole in their boxes,
// and the months under the chart are spaced so that they do not overlap.
TEST_F(StatNettes, TwelveYearsShowWholeAmountsAndReadableMonths) {
  for (int y = 2014; y <= 2025; ++y)
    for (int mois = 1; mois <= 12; ++mois) {
      const QString date = QStringLiteral("15/%1/%2").arg(mois, 2, 10, QLatin1Char('0')).arg(y);
      const QByteArray doc = "[Client]\r\nInfo0=Durand\r\n[Facture]\r\nType=1\r\nDate=" +
                             date.toLatin1() +
                             "\r\nArt0=A1\r\nDescr0=Vis\r\nUnit0=741994,09\r\nQuant0=1\r\n";
      const QString dossier = modFiles::DossierEtat(QString::number(y), 2, 3);
      ASSERT_TRUE(QDir().mkpath(dossier));
      ASSERT_TRUE(testenv::writeAll(dossier + QStringLiteral("/F-%1-%2.vur").arg(y).arg(mois), doc));
    }
  f().Show();
  f().chkDebutTout.setValue(ui::vbChecked);
  f().chkFinTout.setValue(ui::vbChecked);
  ASSERT_EQ(f().flexResult.rows(), 1 + 144);
  const QChar g(0x00A0);
  EXPECT_EQ(f().lblTot[2].caption(), QString("106") + g + "847" + g + "358,96");
  // The number of articles is a count, without decimals.
  EXPECT_EQ(f().lblTot[1].caption(), "147");
  ui::DoEvents();

  // No total is cut.
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(::testing::Message() << "lblTot(" << c << ")");
    auto* l = qobject_cast<QLabel*>(f().lblTot[c].widget());
    EXPECT_NE(l, nullptr);
    if (!l) continue;
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
        << l->text().toStdString();
  }
  // No amount of the grid is cut, by month, by year or by client (twelve years in one row).
  auto* vue = qobject_cast<QTableView*>(f().flexResult.widget());
  ASSERT_NE(vue, nullptr);
  for (int groupe : {0, 2, 3}) {
    f().cmbGroup.setListIndex(groupe);
    for (int r = 1; r < f().flexResult.rows(); ++r) {
      const QString t = f().flexResult.textMatrix(r, 2);
      EXPECT_LE(vue->fontMetrics().horizontalAdvance(t) + 6, vue->columnWidth(2)) << t.toStdString();
    }
  }
  // By month, the labels shown under the chart stand a line apart at least, one a year at least.
  f().cmbGroup.setListIndex(0);
  ui::DoEvents();
  const stats::Graphique& graphe = f().Graph;
  ASSERT_TRUE(graphe.dessine());
  const QStringList montres = graphe.labelsMontres();
  ASSERT_EQ(montres.size(), graphe.labels().size());
  ASSERT_GT(graphe.largeurCategorie(), 0);
  int precedent = -1, nombre = 0;
  for (int i = 0; i < montres.size(); ++i) {
    if (montres[i].isEmpty()) continue;
    EXPECT_EQ(montres[i], graphe.labels()[i]);
    if (precedent >= 0) {
      EXPECT_GE((i - precedent) * graphe.largeurCategorie(), graphe.hauteurLabel()) << i;
    }
    precedent = i;
    ++nombre;
  }
  EXPECT_GE(nombre, 12);
}

}  // namespace
