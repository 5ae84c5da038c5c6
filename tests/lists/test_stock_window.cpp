// The stock window driven as a user would: the list filled from the article table, a search
// selecting an article, plus and minus, "Enregistrer" refusing a stock that is no number and
// keeping the table in memory when its file cannot be written, and the export written and opened
// (or nothing written when its dialog is cancelled).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QTest>

#include <utility>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/stock.h"
#include "lists/frmStock.h"
#include "platform/lanceur.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class StockFenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_ = dir_.path() + QStringLiteral("/Data");
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), tables_));
    Module1::DataPath = dir_.path();
    Module1::TablesPath = tables_;
    Module1::FichierArticles = tables_ + QStringLiteral("/Articles.csv");
    Module1::tables = {};
    ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
    ancienLanceur_ = lanceur::installe(
        {[](const QString& p) { return p; },
         [this](const QString& p, const QStringList& a) {
           lances << p + u' ' + a.join(u' ');
           return true;
         },
         {}});
    modCSV::ExeTableur = QStringLiteral("tableur");
    f = &frmStock.get();
    f->Dialogue = &dialogue_;
    f->Show();
  }
  void TearDown() override {
    frmStock.reset();
    lanceur::installe(ancienLanceur_);
    modCSV::ExeTableur.clear();
    Module1::tables = {};
  }
  QString champ(int rang, int n) const { return Module1::ChampArt(n, Module1::TabArticles.value(rang)); }
  QByteArray fichier() const { return testenv::readAll(tables_ + QStringLiteral("/Articles.csv")); }

  testenv::TempDir dir_;
  QString tables_;
  ui::Form hote_{QStringLiteral("hote")};
  ui::CommonDialog dialogue_{&hote_};
  lanceur::Systeme ancienLanceur_;
  QStringList lances;
  FrmStock* f = nullptr;
};

TEST_F(StockFenetre, SearchSelectsAndShowsTheArticle) {
  EXPECT_EQ(f->lstArticles.listCount(), Module1::NbArticles);
  EXPECT_EQ(f->lstArticles.listIndex(), -1);
  EXPECT_EQ(f->txtCol[2].text(), "Stock");
  f->txtN[1].setText(QStringLiteral("a2"));
  EXPECT_EQ(f->lstArticles.listIndex(), 1);
  EXPECT_EQ(f->txtN[0].text(), champ(2, 1));
  EXPECT_EQ(f->txtD[0].text(), champ(2, 2));
  EXPECT_EQ(f->txtU[0].text(), "0");  // no stock stored
  f->txtN[1].setText(QStringLiteral("zz"));  // nothing matches: the selection stays
  EXPECT_EQ(f->lstArticles.listIndex(), 1);
  f->optChoix[1].setValue(true);
  f->optChoix[1].Click.raise();
  EXPECT_TRUE(f->txtD[1].visible());
  EXPECT_FALSE(f->txtN[1].visible());
  f->txtD[1].setText(QStringLiteral("vis"));
  EXPECT_EQ(f->lstArticles.listIndex(), 0);
  EXPECT_EQ(f->txtU[0].text(), "100");
  f->cmdPlusMoins(1);
  EXPECT_EQ(f->txtU[0].text(), "101");
  f->cmdPlusMoins(-1);
  f->cmdPlusMoins(-1);
  EXPECT_EQ(f->txtU[0].text(), "99");
}

// A stock that is no number is refused with a message and nothing is written; a number is
// written into field 7 alone; a table that cannot be written leaves the one in memory as it was.
TEST_F(StockFenetre, SaveRefusesWhatIsNoNumberAndKeepsTheTableOnAFailure) {
  f->lstArticles.setListIndex(0);
  const QByteArray avant = fichier();
  const QString rang = Module1::TabArticles[1];
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("n'est pas un nombre")), ui::vbOK);
    f->txtU[0].setText(QStringLiteral("douze"));
    f->cmdSave_Click();
  }
  EXPECT_EQ(fichier(), avant);
  EXPECT_EQ(Module1::TabArticles[1], rang);

  f->txtU[0].setText(QStringLiteral("12,5"));
  f->cmdSave_Click();
  EXPECT_EQ(Module1::TabArticles[1], QString(rang).replace(QStringLiteral(";100;"), QStringLiteral(";12,5;")));
  EXPECT_TRUE(fichier().contains(";12,5;"));
  EXPECT_EQ(f->lstArticles.listIndex(), 0);
  EXPECT_EQ(f->txtU[0].text(), "12,5");

  Module1::FichierArticles = tables_ + QStringLiteral("/Articles.csv/x.csv");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QString()), ui::vbOK);  // the table's own message
    f->txtU[0].setText(QStringLiteral("7"));
    f->cmdSave_Click();
  }
  EXPECT_EQ(champ(1, 7), "12,5");
}

// "Enregistrer" rewrites the stock field alone: every record keeps the fields it was read with,
// however many, and no other record changes.
TEST_F(StockFenetre, SaveKeepsTheShapeOfEachRecord) {
  const struct {
    const char* lu;
    const char* ecrit;
  } cas[] = {
      {"B7;Boulon M8;1;1;;0,5;9", "B7;Boulon M8;1;1;;0,5;12"},
      {"A8;Vis;2;1;;1;4;kg", "A8;Vis;2;1;;1;12;kg"},
      {"C2;Court", "C2;Court;;;;;12"},
      {"D9;Long;1;1;;1;3;kg;note", "D9;Long;1;1;;1;12;kg;note"},
  };
  QByteArray contenu = "R\xE9" "f\xE9" "rence;D\xE9" "signation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unit\xE9\r\n";
  for (const auto& c : cas) contenu += QByteArray(c.lu) + "\r\n";
  testenv::writeAll(Module1::FichierArticles, contenu);
  Module1::tables = {};
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  f->ChercheArticle(QString(), 1, true);
  for (int k = 0; k < 4; ++k) {
    f->lstArticles.setListIndex(k);
    f->txtU[0].setText(QStringLiteral("12"));
    f->cmdSave.click();
    QByteArray attendu = contenu;
    for (int j = 0; j <= k; ++j) attendu.replace(QByteArray(cas[j].lu) + "\r\n", QByteArray(cas[j].ecrit) + "\r\n");
    // The records after the title line, which the table layer writes its own way.
    const auto fiches = [](const QByteArray& b) { return b.mid(b.indexOf("\r\n") + 2); };
    EXPECT_EQ(fiches(fichier()), fiches(attendu)) << cas[k].lu;
    EXPECT_EQ(Module1::TabArticles.value(k + 1), QString::fromLatin1(cas[k].ecrit));
  }
}

// Escape in the stock box, where the figure was typed, is the window's way out: it asks before
// dropping the figure; Annuler keeps the window and the figure, nothing written; Non closes
// without writing.
TEST_F(StockFenetre, EscapeInTheStockBoxAsksBeforeDroppingTheTypedStock) {
  f->lstArticles.setListIndex(0);
  const QByteArray avant = fichier();
  f->txtU[0].setText(QStringLiteral("55"));
  f->txtU[0].SetFocus();
  const auto echap = [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f->txtU[0].widget(), &press);
  };
  const QString question = QStringLiteral("Le stock saisi pour l'article %1 n'est pas enregistré.\r\n"
                                          "L'enregistrer ?")
                               .arg(f->txtN[0].text());
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbCancel).buttons(ui::vbYesNoCancel | ui::vbQuestion);
    echap();
  }
  EXPECT_EQ(f->txtU[0].text(), "55");
  EXPECT_TRUE(frmStock.isLoaded());
  EXPECT_EQ(fichier(), avant);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbNo);
    echap();
  }
  EXPECT_FALSE(frmStock.isLoaded());
  EXPECT_EQ(fichier(), avant);
}

// A click in the list does not drop a typed stock: the article shown keeps its figure; another
// article asks first; Annuler goes back to the article and its figure, Oui saves it and shows
// the other article, Non shows the other article without writing.
TEST_F(StockFenetre, AClickInTheListAsksBeforeDroppingTheTypedStock) {
  ASSERT_GE(f->lstArticles.listCount(), 2);
  f->lstArticles.setListIndex(0);
  const QString premier = f->txtN[0].text();
  const QByteArray avant = fichier();
  const QString question = QStringLiteral("Le stock saisi pour l'article %1 n'est pas enregistré.\r\n"
                                          "L'enregistrer ?")
                               .arg(premier);
  f->txtU[0].setText(QStringLiteral("55"));
  f->lstArticles.Click.raise();  // the same article clicked again
  EXPECT_EQ(f->txtU[0].text(), "55");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbCancel).buttons(ui::vbYesNoCancel | ui::vbQuestion);
    f->lstArticles.setListIndex(1);
  }
  EXPECT_EQ(f->lstArticles.listIndex(), 0);
  EXPECT_EQ(f->txtN[0].text(), premier);
  EXPECT_EQ(f->txtU[0].text(), "55");
  EXPECT_EQ(fichier(), avant);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbNo);
    f->lstArticles.setListIndex(1);
  }
  EXPECT_EQ(f->lstArticles.listIndex(), 1);
  EXPECT_NE(f->txtN[0].text(), premier);
  EXPECT_EQ(fichier(), avant);
  f->lstArticles.setListIndex(0);
  f->txtU[0].setText(QStringLiteral("55"));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbYes);
    f->lstArticles.setListIndex(1);
  }
  EXPECT_EQ(f->lstArticles.listIndex(), 1);
  EXPECT_NE(f->txtN[0].text(), premier);
  EXPECT_EQ(stock::StockAffiche(Module1::ChampArt(7, Module1::TabArticles.value(1))).trimmed(), "55");
  EXPECT_NE(fichier(), avant);
}

// A click on another article while a stock is typed: while the question about the typed stock is
// open, the list (its selection as drawn, and the window's own index) and the boxes stay on the
// article the question is about; once it is answered the list moves to the article clicked (Oui,
// the figure saved; Non, dropped), or stays where it was (Annuler).
TEST_F(StockFenetre, TheListStaysOnTheArticleAskedAboutWhileTheQuestionIsOpen) {
  ASSERT_GE(f->lstArticles.listCount(), 2);
  auto* vue = static_cast<QListView*>(f->lstArticles.widget());
  ASSERT_TRUE(vue);
  const struct {
    const char* nom;
    int reponse;
    int apres;      // the list's index once answered
    bool ecrit;     // the typed stock is in the file
  } cas[] = {
      {"Annuler", ui::vbCancel, 0, false},
      {"Non", ui::vbNo, 1, false},
      {"Oui", ui::vbYes, 1, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Nothing pending from the case before: the article shown shows its stored stock.
    if (f->Affiche >= 0)
      f->txtU[0].setText(stock::StockAffiche(
          Module1::ChampArt(7, Module1::TabArticles.value(f->Affiche + 1))));
    f->lstArticles.setListIndex(1);
    f->lstArticles.setListIndex(0);
    const QString premier = f->txtN[0].text();
    const QString second = Module1::ChampArt(1, Module1::TabArticles.value(2));
    const QByteArray avant = fichier();
    f->txtU[0].setText(QStringLiteral("55"));
    // What the window shows of the list: the rows drawn as selected and the current one.
    const auto montre = [vue] {
      QList<int> l;
      for (const QModelIndex& i : vue->selectionModel()->selectedRows()) l << i.row();
      return std::make_pair(l, vue->selectionModel()->currentIndex().row());
    };
    int vu = 0;
    {
      uitest::Dialogs dlg;
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("L'enregistrer ?")), c.reponse)
          .whileShown([&] {
            ++vu;
            EXPECT_EQ(f->lstArticles.listIndex(), 0);
            EXPECT_EQ(montre(), std::make_pair(QList<int>{0}, 0));
            EXPECT_EQ(f->txtN[0].text(), premier);
            EXPECT_EQ(f->txtU[0].text(), "55");
          });
      QTest::mouseClick(vue->viewport(), Qt::LeftButton, {},
                        vue->visualRect(vue->model()->index(1, 0)).center());
    }
    EXPECT_EQ(vu, 1);
    EXPECT_EQ(f->lstArticles.listIndex(), c.apres);
    EXPECT_EQ(montre(), std::make_pair(QList<int>{c.apres}, c.apres));
    EXPECT_EQ(f->txtN[0].text(), c.apres == 0 ? premier : second);
    if (c.apres == 0) {
      EXPECT_EQ(f->txtU[0].text(), "55");
    }
    EXPECT_EQ(fichier() != avant, c.ecrit);
    if (c.ecrit) {
      EXPECT_EQ(Module1::ChampArt(7, Module1::TabArticles.value(1)), "55");
    }
  }
}

TEST_F(StockFenetre, ExportWritesEveryArticleAndOpensTheFile) {
  {
    uitest::Dialogs dlg;
    dlg.expectFileCancel();
    f->cmdExport_Click();
  }
  EXPECT_FALSE(QFile::exists(dir_.file(QStringLiteral("Stock.csv"))));
  EXPECT_TRUE(lances.isEmpty());
  const QString cible = dir_.file(QStringLiteral("Stock.csv"));
  {
    uitest::Dialogs dlg;
    dlg.expectSaveFile(cible);
    f->cmdExport_Click();
  }
  const QStringList lignes = QString::fromLatin1(testenv::readAll(cible)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(lignes.size(), Module1::NbArticles + 2);  // the titles, every article, the last CR LF
  EXPECT_EQ(lignes.value(0), QString::fromLatin1("n\xB0 article;description;Stock"));
  EXPECT_EQ(lignes.value(1), "A1;Vis inox 4 mm;100");
  EXPECT_EQ(lances, QStringList{QStringLiteral("tableur ") + cible});
}

}  // namespace
