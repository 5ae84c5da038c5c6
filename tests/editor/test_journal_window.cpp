// The journal window and the editor's payment dialog driven as a user drives them, with the exact
// bytes of Journal.csv after each writer and the document files following the payment state.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QFile>
#include <QImage>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "core/modFiles.h"
#include "document/montants.h"
#include "payments/frmNewPaiement.h"
#include "payments/frmPay.h"
#include "payments_env.h"
#include "ui/modHook.h"

using paytest::PaymentsTest;

namespace {

class JournalWindow : public PaymentsTest {
 protected:
  void TearDown() override {
    frmPay.reset();
    frmNewPaiement.reset();
    PaymentsTest::TearDown();
  }
  FrmPay& ouvre() { return frmPay.get(); }
  // The grid row of number n, 0 when it is not listed.
  int ligne(FrmPay& f, const QString& n) {
    for (int r = 1; r < f.gridFact.rows(); ++r)
      if (f.gridFact.textMatrix(r, 2) == n) return r;
    return 0;
  }
  QByteArray attendu(const QStringList& Rows) {
    QByteArray b = paytest::kEnTete;
    for (const QString& r : Rows) b += platform::cp1252::encode(r) + "\r\n";
    return b;
  }
};

const QString kF1 = QStringLiteral("01/03/2024;F-2024-1;C1;Alice;En attente;83,58;16,72;0;0;100,30;;0;;;");
const QString kP1 = QStringLiteral("02/03/2024;F-2024-1;C1;Facture;Chèque;;;;;100,3;50,1");
const QString kF2 = QStringLiteral("03/03/2024;F-2024-2;C2;;En attente;10;2;0;0;12;;0;;;");

TEST_F(JournalWindow, BookChangeDeleteAndClear) {
  journal({kF1, kP1, kF2});
  const QString doc = document(QStringLiteral("F-2024-1"), 2);
  FrmPay& f = ouvre();
  const int r = ligne(f, QStringLiteral("F-2024-1"));
  ASSERT_GT(r, 0);
  EXPECT_EQ(f.gridFact.textMatrix(r, 0), "X");
  EXPECT_EQ(f.gridFact.textMatrix(r, 6), "100,3");
  EXPECT_EQ(f.gridFact.textMatrix(r, 7), "50,10");
  EXPECT_EQ(f.gridFact.textMatrix(ligne(f, QStringLiteral("F-2024-2")), 0), "O");
  f.gridFact.setRow(r);
  EXPECT_EQ(f.lstDetail.listCount(), 1);

  // 50,20 settles 100,30 with 50,10 paid: the cap accepts it, the document moves to the paid
  // folder under its own name.
  uitest::Dialogs dlg;
  f.cmdNew.click();
  f.txtMontant.setText(QStringLiteral("50,2"));
  f.cmbModeP.setListIndex(f.cmbModeP.findItem(QStringLiteral("Virement")));
  f.cmdRec.click();
  const QString p2 = QStringLiteral("15/03/2024;F-2024-1;C1;Facture;Virement;;;;;100,3;50,2");
  EXPECT_EQ(octets(), attendu({kF1, kP1, kF2, p2}));
  EXPECT_EQ(f.gridFact.textMatrix(ligne(f, QStringLiteral("F-2024-1")), 0), "V");
  EXPECT_FALSE(QFile::exists(doc));
  const QString paye = QString(doc).replace(QStringLiteral("/En attente/"), QStringLiteral("/Payées/"));
  ASSERT_TRUE(QFile::exists(paye));
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("Facture"), QStringLiteral("Etat"), paye, {}), "2");
  EXPECT_TRUE(f.bPaiementsModifies);

  // Anything above the total is refused and writes nothing.
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  f.cmdNew.click();
  f.txtMontant.setText(QStringLiteral("0,01"));
  dlg.expectMsgBox("Le montant des paiements ne peut pas être supérieur au montant de la facture",
                   ui::vbOK);
  f.cmdRec.click();
  EXPECT_TRUE(f.fraModif.visible());
  f.cmdUndo.click();
  EXPECT_EQ(octets(), attendu({kF1, kP1, kF2, p2}));

  // An amount beyond what the program takes is refused before any other check, either way: a
  // negative one is not a way to store a number wrapped round.
  for (const char* tape : {"-100000000000000000000", "-1000000000000"}) {
    f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
    f.cmdNew.click();
    f.txtMontant.setText(QString::fromLatin1(tape));
    dlg.expectMsgBox(montants::MessageMontantRefuse(), ui::vbOK);
    f.cmdRec.click();
    EXPECT_TRUE(f.fraModif.visible()) << tape;
    f.cmdUndo.click();
    EXPECT_EQ(octets(), attendu({kF1, kP1, kF2, p2})) << tape;
  }

  // Changed: fields 1, 11 and 5, the row written with 15 fields; no longer paid, back to state 2.
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  f.lstDetail.setListIndex(1);
  f.cmdModify.click();
  EXPECT_EQ(f.txtMontant.text(), "50,20");
  f.txtMontant.setText(QStringLiteral("40"));
  f.cmbModeP.setListIndex(f.cmbModeP.findItem(QStringLiteral("Chèque")));
  f.cmdRec.click();
  const QString p2b = QStringLiteral("15/03/2024;F-2024-1;C1;Facture;Chèque;;;;;100,3;40;;;;");
  EXPECT_EQ(octets(), attendu({kF1, kP1, kF2, p2b}));
  EXPECT_TRUE(QFile::exists(doc));
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("Facture"), QStringLiteral("Etat"), doc, {}), "1");

  // Deleted: no question.
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  f.lstDetail.setListIndex(0);
  f.cmdKill.click();
  EXPECT_EQ(octets(), attendu({kF1, kF2, p2b}));

  // Cleared: one 15-field row with the second state's word and "0", at the end.
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  dlg.expectMsgBox("Supprimer toutes les écritures de la facture F-2024-1 ?", ui::vbYes);
  f.cmdDeleteFact.click();
  EXPECT_EQ(octets(), attendu({kF2, QStringLiteral("01/03/2024;F-2024-1;C1;Alice;En attente;83,58;16,72;0;0;100,30;0;0;;;")}));
}

// The totals bar follows a payment booked in the window; the detail lists each payment's date and
// amount, nothing else, from its first line; Escape in the amount box closes the panel only.
TEST_F(JournalWindow, TotalsAndDetailFollowTheBooking) {
  journal({kF1, kP1, kF2});
  document(QStringLiteral("F-2024-1"), 2);
  FrmPay& f = ouvre();
  EXPECT_EQ(f.lblTotPaye.caption(), "50,10");
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  ASSERT_EQ(f.lstDetail.listCount(), 1);
  EXPECT_EQ(f.lstDetail.list(0), "02/03/2024               50,10");

  f.cmdNew.click();
  f.txtMontant.setText(QStringLiteral("7"));
  f.txtMontant.SetFocus();
  {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.txtMontant.widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.txtMontant.widget(), &release);
  }
  EXPECT_FALSE(f.fraModif.visible());
  EXPECT_TRUE(frmPay.isLoaded());
  EXPECT_EQ(f.lstDetail.listCount(), 1);

  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  f.cmdNew.click();
  f.txtMontant.setText(QStringLiteral("6"));
  f.cmbModeP.setListIndex(f.cmbModeP.findItem(QStringLiteral("Virement")));
  f.cmdRec.click();
  EXPECT_EQ(f.lblTotPaye.caption(), "56,10");
  ASSERT_EQ(f.lstDetail.listCount(), 2);
  EXPECT_EQ(f.lstDetail.list(0), "02/03/2024               50,10");
  EXPECT_EQ(f.lstDetail.list(1), "15/03/2024                6,00");
  // The second payment is the one changed.
  f.lstDetail.setListIndex(1);
  f.cmdModify.click();
  EXPECT_EQ(f.txtMontant.text(), "6,00");
  f.txtMontant.setText(QStringLiteral("8"));
  f.cmdRec.click();
  EXPECT_EQ(f.lblTotPaye.caption(), "58,10");
  EXPECT_EQ(octets(), attendu({kF1, kP1, kF2, QStringLiteral("15/03/2024;F-2024-1;C1;Facture;Virement;;;;;100,3;8;;;;")}));
}

// A payment typed in the panel and not booked when the user closes the window (the close request
// of the close box and Alt+F4): Annuler keeps the window with the amount, Non closes without
// writing, Oui books it first.
TEST_F(JournalWindow, ClosingWithATypedPaymentAsks) {
  journal({kF1, kP1, kF2});
  document(QStringLiteral("F-2024-1"), 2);
  const QString question = QStringLiteral("Le paiement saisi n'est pas enregistré.\r\nL'enregistrer ?");
  for (int reponse : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(reponse == ui::vbYes ? "Oui" : "Non");
    FrmPay& f = ouvre();
    f.Show();
    f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
    f.cmdNew.click();
    f.txtMontant.setText(QStringLiteral("6"));
    f.cmbModeP.setListIndex(f.cmbModeP.findItem(QStringLiteral("Virement")));
    const QByteArray avant = octets();
    const auto ferme = [&f] {
      QCloseEvent e;
      QApplication::sendEvent(f.widget()->windowHandle(), &e);
    };
    {
      uitest::Dialogs dlg;
      dlg.expectMsgBox(question, ui::vbCancel).buttons(ui::vbYesNoCancel | ui::vbQuestion);
      ferme();
    }
    EXPECT_TRUE(frmPay.isLoaded());
    if (!frmPay.isLoaded()) continue;
    EXPECT_TRUE(f.fraModif.visible());
    EXPECT_EQ(f.txtMontant.text(), "6");
    EXPECT_EQ(octets(), avant);
    {
      uitest::Dialogs dlg;
      dlg.expectMsgBox(question, reponse);
      ferme();
    }
    EXPECT_FALSE(frmPay.isLoaded());
    if (reponse == ui::vbNo) {
      EXPECT_EQ(octets(), avant);
    } else
      EXPECT_TRUE(octets().contains(";F-2024-1;C1;Facture;Virement;;;;;100,3;6\r\n")) << octets().toStdString();
  }
}

// Empty lines of a journal (the row an older fresh journal held, a line emptied by hand) are no
// invoices: the window lists none of them, so that no empty "0,00" line stands to be picked; a
// booking books the invoice chosen; the file keeps its bytes until something is booked.
TEST_F(JournalWindow, EmptyLinesAreNoRows) {
  journal({QStringLiteral(";;;;;;;;;;"), kF1, QString(), QStringLiteral(" ; ;")});
  document(QStringLiteral("F-2024-1"), 2);
  const QByteArray avant = octets();
  FrmPay& f = ouvre();
  f.Show();
  ASSERT_EQ(f.gridFact.rows(), 2);
  EXPECT_EQ(f.gridFact.textMatrix(1, 2), "F-2024-1");
  EXPECT_EQ(f.cmbNFacture.listCount(), 1);
  frmPay.reset();
  EXPECT_EQ(octets(), avant);

  // Nothing but empty lines: no row at all, and "Nouveau paiement" asks for an invoice.
  journal({QStringLiteral(";;;;;;;;;;")});
  FrmPay& g = ouvre();
  EXPECT_EQ(g.gridFact.rows(), 1);
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("Sélectionnez d'abord une facture"), ui::vbOK);
  g.cmdNew.click();
  dlg.verify();
  EXPECT_FALSE(g.fraModif.visible());
}

TEST_F(JournalWindow, GroupedPaymentsTickAnyVisibleRow) {
  QStringList rows;
  for (int i = 1; i <= 40; ++i)
    rows << QStringLiteral("01/03/2024;F-2024-%1;C%1;;En attente;10;2;0;0;12;;0;;;").arg(i);
  rows << QStringLiteral("02/03/2024;F-2024-40;C40;Facture;;;;;;12;4,5");
  journal(rows);
  document(QStringLiteral("F-2024-40"), 2);
  FrmPay& f = ouvre();
  f.cmdMultiPay.click();
  uitest::Dialogs dlg;
  dlg.expectMsgBox("Vous n'avez pas sélectionné de facture à acquitter", ui::vbOK);
  f.cmdRecM.click();
  // The last row, far below the grid's height, can be ticked.
  f.BasculeCoche(ligne(f, QStringLiteral("F-2024-40")));
  f.BasculeCoche(ligne(f, QStringLiteral("F-2024-3")));
  f.cmbModepM.setListIndex(f.cmbModepM.findItem(QStringLiteral("Chèque")));
  dlg.expectMsgBox("Vous allez acquitter 2 factures, continuer ?", ui::vbYes);
  dlg.expectMsgBox("La facture n'a pas été trouvée et n'a pas pu être mise à jour", ui::vbOK);
  f.cmdRecM.click();
  const QString t = lignes();
  EXPECT_TRUE(t.endsWith(QStringLiteral("15/03/2024;F-2024-3;C3;Facture;Chèque;;;;;12;12\r\n"
                                        "15/03/2024;F-2024-40;C40;Facture;Chèque;;;;;12;7,5\r\n")))
      << t.right(200).toStdString();
  EXPECT_EQ(f.gridFact.textMatrix(ligne(f, QStringLiteral("F-2024-40")), 0), "V");
  EXPECT_FALSE(f.fraMultiPay.visible());
}

TEST_F(JournalWindow, SortKeepsTheFilteredRowsAndTotals) {
  journal({kF1, kP1, kF2, QStringLiteral("04/03/2024;F-2024-3;C1;;En attente;5;1;0;0;6;;0;;;")});
  FrmPay& f = ouvre();
  f.cmbClients.AddItem(QStringLiteral("C1"));
  f.cmbClients.setListIndex(f.cmbClients.listCount() - 1);
  auto montres = [&f] {
    QStringList l;
    for (int r = 1; r < f.gridFact.rows(); ++r)
      if (f.gridFact.rowHeight(r) > 0) l << f.gridFact.textMatrix(r, 2);
    l.sort();
    return l;
  };
  EXPECT_EQ(montres(), (QStringList{"F-2024-1", "F-2024-3"}));
  const QString total = f.lblTotalCA.caption();
  for (int col : {5, 3, 2}) f.TrieColonne(col, 2);
  EXPECT_EQ(montres(), (QStringList{"F-2024-1", "F-2024-3"}));
  EXPECT_EQ(f.lblTotalCA.caption(), total);
}

TEST_F(JournalWindow, CommentRoundTripAndContentSearch) {
  journal({kF1, kF2});
  document(QStringLiteral("F-2024-1"), 2, QStringLiteral("[Lignes]\r\nD1=Tarte aux pommes\r\n"));
  FrmPay& f = ouvre();
  const int r = ligne(f, QStringLiteral("F-2024-1"));
  f.gridFact.setRow(r);
  f.cmdModifyComment.click();
  f.txtComment.setText(QStringLiteral("Relancer\r\nen avril"));
  f.cmdSaveComment.click();
  EXPECT_FALSE(f.cmdSaveComment.enabled());
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-2")));
  EXPECT_EQ(f.txtComment.text(), "");
  // No document for this one: the save says so and stays in editing.
  f.cmdModifyComment.click();
  f.txtComment.setText(QStringLiteral("x"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("pas été trouvé"), ui::vbOK);
  f.cmdSaveComment.click();
  EXPECT_TRUE(f.cmdSaveComment.enabled());
  f.gridFact.setRow(r);
  EXPECT_EQ(QString(f.txtComment.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), "Relancer\nen avril");

  f.txtSearch.setText(QStringLiteral("tarte AUX [o-q]ommes"));
  f.cmdSearch.click();
  EXPECT_GT(f.gridFact.rowHeight(r), 0);
  EXPECT_EQ(f.gridFact.rowHeight(ligne(f, QStringLiteral("F-2024-2"))), 0);
}

// The search kinds "Contenu" and "Références" read white on their black background: an option
// button paints its back colour around its caption.
TEST_F(JournalWindow, SearchOptionsStandOnTheirBackColour) {
  journal({kF1});
  FrmPay& f = ouvre();
  f.Show();
  ui::DoEvents();
  for (ui::OptionButton& o : f.optSearch) {
    SCOPED_TRACE(o.caption().toStdString());
    EXPECT_EQ(o.backColor(), 0);
    EXPECT_EQ(o.foreColor(), 0xFFFFFF);
    const QImage i = o.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Past the caption, at the right end, and along the bottom edge: black.
    for (const QPoint p : {QPoint(i.width() - 2, i.height() / 2), QPoint(i.width() / 2, i.height() - 1)})
      EXPECT_EQ(QColor(i.pixel(p)), QColor(Qt::black)) << p.x() << "," << p.y();
    // The caption in white (smoothed: nearly white) on it.
    int blancs = 0;
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x) blancs += QColor(i.pixel(x, y)).lightness() >= 224;
    EXPECT_GT(blancs, 0);
  }
}

// The window as a user meets it: "Imprimer", "Exporter" and "Supprimer les écritures" are where
// a click lands (inside the window, in front of everything), and the wheel over the invoices
// moves them one row a notch while the main window's page behind stays put; the hook goes with
// the window.
TEST_F(JournalWindow, ButtonsTakeTheirClicksAndTheWheelScrollsTheGridOnly) {
  QStringList rows;
  for (int i = 1; i <= 40; ++i)
    rows << QStringLiteral("01/03/2024;F-2024-%1;C%1;;En attente;10;2;0;0;12;;0;;;").arg(i);
  journal(rows);
  for (int i = 0; i < 30; ++i) m->AjoutLigneVierge();
  m->DeplaceFrBas();
  ASSERT_GT(m->VScroll1.max(), 0);
  ASSERT_TRUE(m->VScroll1.SetFocus());  // the page takes the wheel until the journal opens
  ASSERT_TRUE(modHook::HookActif());
  const int page = m->VScroll1.value();

  FrmPay& f = ouvre();
  f.Show();
  ui::DoEvents();
  QWidget* fenetre = f.widget();
  const auto sousLeClic = [fenetre](ui::Control& c) {
    QWidget* w = c.widget();
    return ui::Control::fromWidget(fenetre->childAt(w->mapTo(fenetre, w->rect().center())));
  };
  // A button cut off by the window's edge has nothing under the middle of it.
  for (ui::Control* b : std::initializer_list<ui::Control*>{&f.cmdPrint, &f.cmdExport, &f.cmdDeleteFact})
    EXPECT_EQ(sousLeClic(*b), b);
  const QString csv = dir_.path() + QStringLiteral("/Journal export.csv");
  modCSV::ExeTableur = QStringLiteral("/bin/true");
  {
    uitest::Dialogs dlg;
    dlg.expectSaveFile(csv);
    QWidget* e = f.cmdExport.widget();
    QTest::mouseClick(fenetre->childAt(e->mapTo(fenetre, e->rect().center())), Qt::LeftButton);
  }
  EXPECT_TRUE(platform::cp1252::decode(testenv::readAll(csv)).contains(QStringLiteral(";F-2024-40;")));

  ASSERT_EQ(modHook::GrilleDefil, &f.gridFact);
  auto* grille = qobject_cast<QAbstractScrollArea*>(f.gridFact.widget());
  QWidget* cible = grille ? grille->viewport() : f.gridFact.widget();
  const int haut = f.gridFact.topRow();
  for (int notch : {-120, -120, 120}) {
    const QPointF p(cible->width() / 2.0, cible->height() / 2.0);
    QWheelEvent roue(p, cible->mapToGlobal(p), QPoint(), QPoint(0, notch), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cible, &roue);
  }
  EXPECT_EQ(f.gridFact.topRow(), haut + 1);
  EXPECT_EQ(m->VScroll1.value(), page);

  f.Unload();
  EXPECT_FALSE(modHook::HookGrille);
  EXPECT_EQ(modHook::GrilleDefil, nullptr);
}

}  // namespace
