// The deliveries window on an invoice given through its door alone (no main window): it shows
// the invoice's lines and number, "OK" hands the new stock-outs and the file name to the invoice,
// saves it and books the stock; a save refused gives the invoice its stock-outs back and books
// nothing.
#include <gtest/gtest.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "lists/facture_ouverte.h"
#include "lists/frmLivraison.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

namespace {

// An open invoice of two lines, which records what the window asks of it.
class Facture : public lists::FactureOuverte {
 public:
  std::vector<livraisons::Ligne> Lignes() override {
    std::vector<livraisons::Ligne> l = lignes;
    for (size_t i = 0; i < l.size(); ++i) l[i].sortie = sorties[i];
    return l;
  }
  std::vector<QString> Sorties() override { return sorties; }
  void ChangeSorties(const std::vector<QString>& s) override {
    for (size_t i = 0; i < s.size(); ++i) sorties[i] = s[i];
  }
  QString TitreColonne(int n) override { return QStringLiteral("Titre %1").arg(n); }
  QString Numero() override { return QStringLiteral("F0042"); }
  int Genre() override { return 1; }
  int Etat() override { return 0; }
  QString NomFichier() override { return QStringLiteral("Client_F0042_20240315"); }
  bool SauveDocument(const QString& Nom, int Genre, int Etat, bool) override {
    sauvegardes << QStringLiteral("%1 %2 %3").arg(Nom).arg(Genre).arg(Etat);
    sortiesSauvees = sorties;
    return sauve;
  }

  std::vector<livraisons::Ligne> lignes{
      {QStringLiteral("A-1"), QStringLiteral("Vis"), QStringLiteral("1"), QStringLiteral("5"), {}},
      {QStringLiteral("B-2"), QStringLiteral("Clou"), QStringLiteral("1"), QStringLiteral("3"), {}}};
  std::vector<QString> sorties{QString(), QString()};
  std::vector<QString> sortiesSauvees;
  QStringList sauvegardes;
  bool sauve = true;
};

Facture* facture = nullptr;

class LivraisonsPorte : public ::testing::Test {
 protected:
  void SetUp() override {
    facture = &f_;
    lists::setAccesFacture([]() -> lists::FactureOuverte* { return facture; });
    ancienArticles_ = Module1::FichierArticles;
    Module1::FichierArticles = dir_.file(QStringLiteral("Articles.csv"));
    const QStringList t{QString(), QStringLiteral("A-1;Vis;1;1;;0,5;10;u"),
                        QStringLiteral("B-2;Clou;1;1;;0,5;20;u")};
    ASSERT_TRUE(modCSV::SaveCSV(t, Module1::FichierArticles, 1));
    Module1::TabArticles = t;
    Module1::NbArticles = 2;
    Module1::Livraisons = {};
  }
  void TearDown() override {
    frmLivraison.reset();
    Module1::Livraisons = {};
    Module1::FichierArticles = ancienArticles_;
    lists::setAccesFacture(nullptr);
    facture = nullptr;
  }
  static QString stock(int k) { return Module1::ChampArt(7, Module1::TabArticles.value(k)); }

  Facture f_;
  testenv::TempDir dir_;
  QString ancienArticles_;
};

TEST_F(LivraisonsPorte, ShowsTheInvoiceThenSavesItAndBooksTheStock) {
  FrmLivraison& w = frmLivraison.get();
  w.Show();
  EXPECT_EQ(w.lblNFact.caption(), "F0042");
  EXPECT_EQ(w.Grid1.textMatrix(0, 0), "Titre 0");
  EXPECT_EQ(w.Grid1.textMatrix(1, 0), "A-1");
  EXPECT_EQ(w.Grid1.textMatrix(2, 1), "Clou");
  w.Saisie->ChangeQuantite(0, QStringLiteral("2"));
  w.Saisie->ChangeSortie(0, QStringLiteral("2"));
  ASSERT_TRUE(w.cmdSave_Click());
  EXPECT_EQ(f_.sauvegardes, QStringList{QStringLiteral("Client_F0042_20240315 2 1")});
  // The invoice held its new stock-outs when it was saved (a line without one books 0); the stock
  // moved after.
  EXPECT_EQ(f_.sortiesSauvees, (std::vector<QString>{QStringLiteral("2"), QStringLiteral("0")}));
  EXPECT_EQ(stock(1), "8");
  EXPECT_EQ(stock(2), "20");
  EXPECT_EQ(Module1::Livraisons(1, 2), "2");
}

TEST_F(LivraisonsPorte, RefusedSaveGivesTheStockOutsBack) {
  f_.sorties = {QStringLiteral("1"), QString()};
  f_.sauve = false;
  FrmLivraison& w = frmLivraison.get();
  w.Show();
  w.Saisie->ChangeSortie(0, QStringLiteral("4"));
  EXPECT_FALSE(w.cmdSave_Click());
  ASSERT_EQ(f_.sauvegardes.size(), 1);
  EXPECT_EQ(f_.sortiesSauvees, (std::vector<QString>{QStringLiteral("4"), QStringLiteral("0")}));
  EXPECT_EQ(f_.sorties, (std::vector<QString>{QStringLiteral("1"), QString()}));
  EXPECT_EQ(stock(1), "10");
  EXPECT_EQ(Module1::Livraisons(1, 2), "");
}

}  // namespace
