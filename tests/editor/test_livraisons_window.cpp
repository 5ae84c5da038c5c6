// "OK" of the deliveries window on the open invoice: refused with nothing changed when the
// document cannot be saved; otherwise the document saved with its deliveries and stock-outs and
// then the stock booked; a failed article save named and never booked twice; the silent save only
// over the file of the very same name.
#include <gtest/gtest.h>

#include "core/modCSV.h"
#include "document_env.h"
#include "editor/frmLivraison.h"


namespace {

const QString kIncomplet = QStringLiteral("Données incomplètes pour pouvoir enregistrer la facture");

class LivraisonsFenetre : public documenttest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    articles_ = Module1::FichierArticles;
    const QStringList t{QString(), QStringLiteral("A-1;Vis;1;1;;0,5;10;u"),
                        QStringLiteral("B-2;Clou;1;1;;0,5;20;u")};
    ASSERT_TRUE(modCSV::SaveCSV(t, articles_, 1));
    Module1::TabArticles = t;
    Module1::NbArticles = 2;
    nouveau(2);
    ligne(1, QStringLiteral("5"), QStringLiteral("3"), 1);
    modFiles::bRemplissage = true;
    m->txtN[0].setText(QStringLiteral("A-1"));
    m->txtN[1].setText(QStringLiteral("b-2"));  // another article's number in another case
    modFiles::bRemplissage = false;
    m->cmbEtat.setListIndex(0);
  }
  void TearDown() override {
    frmLivraison.reset();
    Module1::FichierArticles = articles_;
    DocumentTest::TearDown();
  }
  // The window opened with the stock-outs given, then OK.
  bool ok(const QString& s0, const QString& s1) {
    FrmLivraison& f = frmLivraison.get();
    f.Show();
    f.Saisie->ChangeSortie(0, s0);
    f.Saisie->ChangeSortie(1, s1);
    f.Saisie->ChangeQuantite(0, s0);
    return f.cmdSave_Click();
  }
  QString stock(int k) const { return Module1::ChampArt(7, Module1::TabArticles.value(k)); }
  QString stockFichier(int k) const {
    return Module1::ChampArt(7, platform::cp1252::decode(testenv::readAll(articles_)).split(QStringLiteral("\r\n")).value(k));
  }
  QString articles_;
};

TEST_F(LivraisonsFenetre, RefusedWhenTheDocumentCannotBeSaved) {
  for (int cas = 0; cas < 2; ++cas) {
    if (cas == 0) m->cmbEtat.setListIndex(-1);  // no state
    else m->ucNFact1.setListIndex(-1);            // no kind
    uitest::Dialogs dlg;
    dlg.expectMsgBox(kIncomplet, ui::vbOK);
    EXPECT_FALSE(ok(QStringLiteral("2"), QString()));
    EXPECT_EQ(stock(1), "10");
    EXPECT_EQ(stockFichier(1), "10");
    EXPECT_EQ(m->lblStock[0].caption(), "");
    EXPECT_EQ(Module1::Livraisons(1, 1), "");
    EXPECT_TRUE(fichiers(2, 1).isEmpty());
    frmLivraison.reset();
  }
}

// Saved with its deliveries and stock-outs, the stock booked once: the same OK again moves
// nothing, a lowered stock-out gives back the difference. The number "b-2" books nothing.
TEST_F(LivraisonsFenetre, SavesThenBooksOnlyTheChange) {
  ASSERT_TRUE(ok(QStringLiteral("2"), QStringLiteral("3")));
  EXPECT_EQ(stock(1), "8");
  EXPECT_EQ(stockFichier(1), "8");
  EXPECT_EQ(stock(2), "20");
  const QStringList f = fichiers(2, 1);
  ASSERT_EQ(f.size(), 1);
  const vur::Document d = vur::LitFichier(modFiles::DossierEtat(QStringLiteral("2024"), 2, 1) + u'/' + f[0]);
  EXPECT_EQ(d.Lignes[0].Stock, "2");
  EXPECT_EQ(d.Lignes[1].Stock, "3");
  EXPECT_EQ(d.Lignes[0].Livr[1], "2");
  EXPECT_FALSE(d.DateLivr[1].isEmpty());
  EXPECT_FALSE(Module1::bModifie);

  ASSERT_TRUE(ok(QStringLiteral("2"), QStringLiteral("3")));
  EXPECT_EQ(stock(1), "8");
  ASSERT_TRUE(ok(QStringLiteral("1"), QStringLiteral("3")));
  EXPECT_EQ(stock(1), "9");
  EXPECT_EQ(stockFichier(1), "9");
  EXPECT_EQ(fichiers(2, 1).size(), 1);
}

// The article table cannot be written: the document keeps its new stock-outs, the message names
// the invoice, and the next OK books nothing twice.
TEST_F(LivraisonsFenetre, FailedStockSaveNamedAndNotBookedTwice) {
  Module1::FichierArticles = dir_.path() + QStringLiteral("/Param.ini/Articles.csv");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QString()), ui::vbOK);  // the table's own message
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("facture ") + m->ucNFact1.Numero), ui::vbOK);
    EXPECT_TRUE(ok(QStringLiteral("2"), QString()));
  }
  EXPECT_EQ(stock(1), "10");
  EXPECT_EQ(m->lblStock[0].caption(), "2");
  Module1::FichierArticles = articles_;
  ASSERT_TRUE(ok(QStringLiteral("2"), QString()));
  EXPECT_EQ(stock(1), "10");
  EXPECT_EQ(stockFichier(1), "10");
}

// Saved once, then dated otherwise: the file's name changes, so OK asks as a save does; a Cancel
// stores and books nothing.
TEST_F(LivraisonsFenetre, RenamedFileGetsTheQuestion) {
  ASSERT_TRUE(ok(QStringLiteral("2"), QString()));
  m->DTPicker1.setValue(m->DTPicker1.value().addDays(1));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(documenttest::DocumentTest::motif(msg(1) + u'*'), ui::vbCancel);
    EXPECT_FALSE(ok(QStringLiteral("5"), QString()));
  }
  EXPECT_EQ(stock(1), "8");
  EXPECT_EQ(m->lblStock[0].caption(), "2");
  EXPECT_EQ(Module1::Livraisons(1, 2), "2");
}

}  // namespace
