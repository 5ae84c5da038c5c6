// "OK" of the deliveries window on the open invoice: refused with nothing changed when the
// document cannot be saved; otherwise the document saved with its deliveries and stock-outs and
// then the stock booked; a failed article save named and never booked twice; the silent save only
// over the file of the very same name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

#include "core/modCSV.h"
#include "document_env.h"
#include "lists/frmLivraison.h"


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
  // A key as the user types it, to the control of the window that holds the focus.
  static void touche(FrmLivraison& f, Qt::Key key, const QString& texte = {}) {
    // The text the window system gives these keys.
    const QString t = !texte.isEmpty()           ? texte
                      : key == Qt::Key_Tab       ? QStringLiteral("\t")
                      : key == Qt::Key_Return    ? QStringLiteral("\r")
                      : key == Qt::Key_Escape    ? QStringLiteral("\x1b")
                                                 : QString();
    QWidget* w = f.widget()->focusWidget();
    if (!w) w = f.widget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }
  // Types Texte on the grid's cell (ligne, col), then Enter.
  static void saisit(FrmLivraison& f, int ligne, int col, const QString& texte) {
    f.Grid1.setRow(ligne);
    f.Grid1.setCol(col);
    f.Grid1.SetFocus();
    for (QChar c : texte) touche(f, Qt::Key(c.toUpper().unicode()), QString(c));
    touche(f, Qt::Key_Return);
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

// "Completer" fills only what remains to deliver, counting the deliveries typed in this opening;
// "Déjà livrés" follows every quantity typed. Stock is taken out once, and a seven-field article
// record keeps its seven fields.
TEST_F(LivraisonsFenetre, CompleterCountsTheDeliveriesOfThisOpening) {
  const QStringList t{QString(), QStringLiteral("A-1;Vis;1;1;;0,5;10"),
                      QStringLiteral("B-2;Clou;1;1;;0,5;20;u")};
  ASSERT_TRUE(modCSV::SaveCSV(t, articles_, 1));
  Module1::TabArticles = t;
  m->txtQ[0].setText(QStringLiteral("5 kg"));
  {
    FrmLivraison& f = frmLivraison.get();
    f.Show();
    QApplication::processEvents();
    // The window opens with the grid ready for the keyboard: a quantity typed at once lands in
    // the displayed delivery's cell.
    touche(f, Qt::Key_2, QStringLiteral("2"));
    touche(f, Qt::Key_Return);
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColLivraison), "2");
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColDeja), "2");
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColSortie), "");
    f.cmdAdd.click();
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColDeja), "2");
    f.cmdComplete.click();
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColLivraison), "3");
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColDeja), "5");
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColSortie), "5");
    // Back on the first delivery, what was delivered is still the whole of both.
    f.cmbNLivr.setListIndex(0);
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColLivraison), "2");
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColDeja), "5");
    ASSERT_TRUE(f.cmdSave_Click());
  }
  EXPECT_EQ(stock(1), "5");
  EXPECT_EQ(Module1::Livraisons(1, 2), "2");
  EXPECT_EQ(Module1::Livraisons(2, 2), "3");
  EXPECT_EQ(testenv::readAll(articles_).split('\n').value(1), "A-1;Vis;1;1;;0,5;5\r");
  // Opened again: nothing remains, so "Completer" on a third delivery takes nothing out.
  {
    FrmLivraison& f = frmLivraison.get();
    f.Show();
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColDeja), "5");
    f.cmdAdd.click();
    f.cmdComplete.click();
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColLivraison), "0");
    EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColSortie), "5");
    ASSERT_TRUE(f.cmdSave_Click());
  }
  EXPECT_EQ(stock(1), "5");
}

// Escape in an open cell drops that edit only; the close box on typed quantities asks first, and
// on a window without changes asks nothing.
TEST_F(LivraisonsFenetre, EscapeAndTheCloseBox) {
  const QString question =
      QStringLiteral("Les livraisons saisies ne sont pas enregistrées.\r\nLes enregistrer ?");
  {
    FrmLivraison& f = frmLivraison.get();
    f.Show();
    EXPECT_TRUE(f.Unload(ui::vbFormControlMenu));
  }
  FrmLivraison& f = frmLivraison.get();
  f.Show();
  f.Grid1.setRow(1);
  f.Grid1.setCol(FrmLivraison::ColLivraison);
  f.Grid1.SetFocus();
  touche(f, Qt::Key_4, QStringLiteral("4"));
  ASSERT_TRUE(f.txtSaisie.visible());
  touche(f, Qt::Key_Escape);
  EXPECT_FALSE(f.txtSaisie.visible());
  EXPECT_TRUE(frmLivraison.isLoaded());
  EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColLivraison), "");
  saisit(f, 1, FrmLivraison::ColSortie, QStringLiteral("4"));
  EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColSortie), "4");
  // The close request the window manager sends for the close box and Alt+F4.
  const auto ferme = [&f] {
    QCloseEvent e;
    QApplication::sendEvent(f.widget()->windowHandle(), &e);
  };
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbCancel).buttons(ui::vbQuestion | ui::vbYesNoCancel);
    ferme();
  }
  EXPECT_TRUE(frmLivraison.isLoaded());
  EXPECT_EQ(f.Grid1.textMatrix(1, FrmLivraison::ColSortie), "4");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(question, ui::vbNo);
    ferme();
  }
  EXPECT_FALSE(frmLivraison.isLoaded());
  EXPECT_EQ(stock(1), "10");
  EXPECT_EQ(m->lblStock[0].caption(), "");
}

}  // namespace
