// The client and article table editor driven as a user would: choosing a table, the three cell
// editors, the ";" refusal, saving and its refusals (duplicate key, vanished file) with what the
// window keeps and the close and switch they cancel, the sort, the sale-price calculator with
// its [Marge] settings, and the printed list as the print engine lays it out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QThread>
#include <QFileInfo>
#include <QImage>
#include <QTableView>

#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "lists/frmGestion.h"
#include "lists/liste_gestion.h"
#include "platform/cp1252.h"
#include "ui/keys.h"
#include "document/listes_classeur.h"
#include "document/prix_ventes.h"
#include "print/clsPrint.h"
#include "print/frmPreview.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"
#include "tests/docprint/enregistreuse.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class Gestion : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.path();
    tables_ = data_ + QStringLiteral("/Data");
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), tables_));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini"),
                            data_ + QStringLiteral("/LangueF.ini")));
    testenv::writeAll(data_ + QStringLiteral("/Param.ini"),
                      "[TVA]\r\nTaux1=2,6\r\nTaux2=8,1\r\nTaux3=\r\n");
    using namespace Module1;
    DataPath = MainPath = data_;
    TablesPath = tables_;
    FichierLangue = data_ + QStringLiteral("/LangueF.ini");
    FichierClients = tables_ + QStringLiteral("/Clients.csv");
    FichierArticles = tables_ + QStringLiteral("/Articles.csv");
    FormatNombre = QStringLiteral("0.00");
    Module1::tables = {};
    ASSERT_TRUE(modCSV::LoadCSV(FichierClients, 2));
    ASSERT_TRUE(modCSV::LoadCSV(FichierArticles, 1));
    f = &frmGestion.get();
    f->Principale.RefreshListeClients = [this] { ++rafraichissements; };
    f->Show();
  }
  void TearDown() override {
    frmGestion.reset();
    Module1::FormatNombre.clear();
    Module1::bRecharger = false;
  }
  // Chooses table p (0 clients, 1 articles) in the drop-down list.
  void choisit(int p) { f->cmbFiles.setListIndex(p); }
  // Opens the editor on a cell with a typed character (0: a click).
  void ouvre(int ligne, int col, int touche = 0) {
    f->MSFlexGrid1.setRow(ligne);
    f->MSFlexGrid1.setCol(col);
    f->OuvreSaisie(touche);
  }
  // Types Texte into the cell, as a click, a new text and leaving the cell.
  void tape(int ligne, int col, const QString& texte) {
    ouvre(ligne, col);
    ASSERT_TRUE(f->txtSaisie.visible());
    f->txtSaisie.setText(texte);
    ASSERT_TRUE(f->FermeSaisie());
  }
  QString cellule(int ligne, int col) const { return f->MSFlexGrid1.textMatrix(ligne, col); }
  // A key as the user types it: to the control of the window that holds the focus.
  void touche(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texte = {}) {
    // The text the window system gives these keys.
    const QString t = !texte.isEmpty()           ? texte
                      : key == Qt::Key_Tab       ? QStringLiteral("\t")
                      : key == Qt::Key_Return    ? QStringLiteral("\r")
                      : key == Qt::Key_Escape    ? QStringLiteral("\x1b")
                                                 : QString();
    QWidget* w = f->widget()->focusWidget();
    if (!w) w = f->widget();
    QKeyEvent press(QEvent::KeyPress, key, mods, t);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, t);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }
  void saisit(const QString& texte) {
    for (QChar c : texte)
      touche(c.isLetterOrNumber() && c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown,
             Qt::NoModifier, QString(c));
  }
  // The grid holds the focus on cell (ligne, col), no editor open.
  void surCellule(int ligne, int col) {
    f->MSFlexGrid1.setRow(ligne);
    f->MSFlexGrid1.setCol(col);
    f->MSFlexGrid1.SetFocus();
    QApplication::processEvents();
  }
  QByteArray fichier(const char* nom) const { return testenv::readAll(tables_ + "/" + nom); }
  QString param(const char* section, const char* cle) const {
    return modFiles::LitIni(section, cle, data_ + QStringLiteral("/Param.ini"), QStringLiteral("?"));
  }

  testenv::TempDir dir_;
  QString data_, tables_;
  FrmGestion* f = nullptr;
  int rafraichissements = 0;
};

TEST_F(Gestion, ChooseEditAndSaveClients) {
  // No table yet: no grid, and the commands that need one do nothing.
  EXPECT_FALSE(f->MSFlexGrid1.visible());
  EXPECT_FALSE(f->cmdNew.enabled());
  f->cmdPrint.click();
  f->SauveColsWidth();
  EXPECT_EQ(param("ColClients", "Col0"), "?");
  ASSERT_EQ(f->cmbFiles.list(0), "Clients");

  choisit(0);
  ASSERT_TRUE(f->MSFlexGrid1.visible());
  EXPECT_TRUE(f->cmdNew.enabled());
  EXPECT_FALSE(f->cmdPrixVentes.enabled());
  EXPECT_EQ(f->lblFile.caption(), Module1::FichierClients);
  ASSERT_EQ(f->MSFlexGrid1.rows(), 6);  // every record, also the empty one and those after it
  EXPECT_EQ(cellule(0, 0), "N° de client");
  EXPECT_EQ(cellule(0, 9), "Civilité");
  EXPECT_EQ(cellule(4, 0), "C3");
  EXPECT_EQ(f->MSFlexGrid1.colWidth(gestion::ColMarque), 0);

  // A typed key adds to the cell; a click leaves it as it is and marks nothing.
  ouvre(5, 1, 'x');
  EXPECT_EQ(f->txtSaisie.text(), "Courtx");
  f->txtSaisie.setText("Court");
  ASSERT_TRUE(f->FermeSaisie());
  EXPECT_EQ(cellule(5, gestion::ColMarque), "");
  EXPECT_FALSE(f->bTableModifiee);
  // The title flag through its check box.
  ouvre(1, 9);
  ASSERT_TRUE(f->chkCivilite.visible());
  EXPECT_FALSE(f->txtSaisie.visible());
  f->chkCivilite.setValue(ui::vbChecked);
  ASSERT_TRUE(f->FermeSaisie());
  EXPECT_EQ(cellule(1, 9), "X");
  EXPECT_EQ(cellule(1, gestion::ColMarque), "#");
  // A line break typed in a single-line field is dropped.
  tape(5, 4, "2000\nNeuchâtel");
  EXPECT_EQ(cellule(5, 4), "2000Neuchâtel");
  EXPECT_TRUE(f->bTableModifiee);

  EXPECT_TRUE(f->cmdUpdate_Click());
  EXPECT_FALSE(f->bTableModifiee);
  EXPECT_EQ(cellule(1, gestion::ColMarque), "");
  EXPECT_EQ(rafraichissements, 1);
  QByteArray attendu = testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/gestion/Clients.csv"));
  attendu.replace("Suisse;\r\n", "Suisse;X\r\n");
  attendu.replace("12;Court\r\n", "12;Court;;;2000Neuch\xE2tel;;;;;\r\n");
  EXPECT_EQ(fichier("Clients.csv"), attendu);
  EXPECT_EQ(Module1::TabClients.at(5), "12;Court;;;2000Neuchâtel;;;;;");
  // A table whose file has vanished is not shown: the grid keeps the clients.
  QFile::rename(Module1::FichierArticles, Module1::FichierArticles + ".old");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Le fichier '" + Module1::FichierArticles + "' n'a pas été trouvé", ui::vbOK)
        .buttons(ui::vbCritical);
    choisit(1);
  }
  EXPECT_EQ(f->TableCourante, 0);
  EXPECT_EQ(f->cmbFiles.listIndex(), 0);
  EXPECT_EQ(cellule(1, 0), "1");
  QFile::rename(Module1::FichierArticles + ".old", Module1::FichierArticles);
  // The widths stored for the table's section.
  f->MSFlexGrid1.setColWidth(1, 3000);
  f->SauveColsWidth();
  EXPECT_EQ(param("ColClients", "Col1"), "3000");
  choisit(1);
  EXPECT_EQ(f->MSFlexGrid1.colWidth(1), 2000);
  choisit(0);
  EXPECT_EQ(f->MSFlexGrid1.colWidth(1), 3000);
}

// A table saved elsewhere in UTF-8 (Notepad's byte-order mark, LF line ends) shows its accents in
// the grid, and a save writes it in Windows-1252 with CR LF, the form the tables are kept in.
TEST_F(Gestion, TableSavedInUtf8IsShownAndWrittenBackInUtf8) {
  testenv::writeAll(Module1::FichierArticles,
                    "\xEF\xBB\xBFR\xC3\xA9" "f\xC3\xA9rence;D\xC3\xA9signation;Prix vente HT;Code TVA;"
                    "Divers;AchatHT;Stock;Unit\xC3\xA9\n"
                    "T1;Table en ch\xC3\xAAne massif;450;1;;;;pi\xC3\xA8" "ce\n");
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  choisit(1);
  ASSERT_EQ(f->TableCourante, 1);
  EXPECT_EQ(cellule(0, 0), "Référence");
  EXPECT_EQ(cellule(1, 0), "T1");
  EXPECT_EQ(cellule(1, 1), "Table en chêne massif");
  EXPECT_EQ(cellule(1, 7), "pièce");
  tape(1, 2, "460");
  EXPECT_TRUE(f->cmdUpdate_Click());
  // Written back in the form it was read in: UTF-8 with its mark (lines end with CR LF).
  const QByteArray ecrit = fichier("Articles.csv");
  EXPECT_TRUE(ecrit.startsWith("\xEF\xBB\xBFR\xC3\xA9" "f\xC3\xA9rence;D\xC3\xA9signation;")) << ecrit.toStdString();
  EXPECT_TRUE(ecrit.contains("\r\nT1;Table en ch\xC3\xAAne massif;460;1;;;;pi\xC3\xA8" "ce\r\n")) << ecrit.toStdString();
  EXPECT_EQ(ecrit.count('\n'), ecrit.count("\r\n"));
  EXPECT_EQ(Module1::TabArticles.at(1), "T1;Table en chêne massif;460;1;;;;pièce");
}

// ";" is refused with a message, the editor keeping the focus and its text; the VAT list gives
// the code of the item chosen.
TEST_F(Gestion, TabMovesAlongTheRow) {
  choisit(0);
  // Tab keeps the typed text and moves to the next cell of the row, Shift+Tab back; the focus stays
  // in the grid.
  ouvre(5, 1);
  f->txtSaisie.setText("Courte");
  {
    int k = ui::vbKeyTab;
    f->txtSaisie.KeyDown.raise(k, 0);
    EXPECT_EQ(k, 0);
  }
  EXPECT_FALSE(f->txtSaisie.visible());
  EXPECT_EQ(cellule(5, 1), "Courte");
  EXPECT_EQ(f->MSFlexGrid1.col(), 2);
  ouvre(5, 2);
  {
    int k = ui::vbKeyTab;
    f->txtSaisie.KeyDown.raise(k, ui::vbShiftMask);
  }
  EXPECT_EQ(f->MSFlexGrid1.col(), 1);
}

TEST_F(Gestion, SeparatorRefusedAndVatList) {
  choisit(1);
  ouvre(1, 1);
  f->txtSaisie.setText("Vis; inox");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("« ; »"), ui::vbOK);
    EXPECT_FALSE(f->FermeSaisie());
  }
  EXPECT_TRUE(f->txtSaisie.visible());
  EXPECT_EQ(f->txtSaisie.text(), "Vis; inox");
  EXPECT_FALSE(f->bTableModifiee);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("« ; »"), ui::vbOK);
    int k = ';';
    f->txtSaisie.KeyPress.raise(k);
    EXPECT_EQ(k, 0);
  }
  f->txtSaisie.setText("Vis\r\ninox");  // multi-line: the break is kept
  ASSERT_TRUE(f->FermeSaisie());
  EXPECT_EQ(cellule(1, 1), "Vis\r\ninox");

  ouvre(2, 3, '2');
  ASSERT_TRUE(f->cmbTVA.visible());
  EXPECT_EQ(f->cmbTVA.listIndex(), 2);
  EXPECT_EQ(f->cmbTVA.list(2), "2 : 8,10 %");
  EXPECT_EQ(f->cmbTVA.list(3), "3 :");
  ASSERT_TRUE(f->FermeSaisie());
  EXPECT_EQ(cellule(2, 3), "2");
  EXPECT_EQ(cellule(2, gestion::ColMarque), "#");
}

// A save refused for a duplicate key, or failed because the file vanished, keeps the grid, its
// marks and its changed flag, and cancels a close and a switch of tables.
// Keys on the grid as a user types them: Tab and Shift+Tab move one cell whether or not the cell
// is being edited, so an empty column is skipped with one Tab; typing opens the cell under the
// cursor; Escape drops the edit of the open cell only.
TEST_F(Gestion, KeysOnTheGrid) {
  choisit(0);
  surCellule(5, 1);  // "Court", not being edited
  touche(Qt::Key_Tab);
  EXPECT_FALSE(f->txtSaisie.visible());
  EXPECT_EQ(f->MSFlexGrid1.col(), 2);
  touche(Qt::Key_Tab);  // over the empty "Complément"
  EXPECT_EQ(f->MSFlexGrid1.col(), 3);
  saisit(QStringLiteral("Rue Neuve 1"));
  ASSERT_TRUE(f->txtSaisie.visible());
  touche(Qt::Key_Tab);
  EXPECT_FALSE(f->txtSaisie.visible());
  EXPECT_EQ(f->MSFlexGrid1.col(), 4);
  saisit(QStringLiteral("2000 Neuchatel"));
  touche(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f->MSFlexGrid1.col(), 3);
  touche(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f->MSFlexGrid1.col(), 2);
  EXPECT_EQ(cellule(5, 1), "Court");
  EXPECT_EQ(cellule(5, 2), "");
  EXPECT_EQ(cellule(5, 3), "Rue Neuve 1");
  EXPECT_EQ(cellule(5, 4), "2000 Neuchatel");
  EXPECT_EQ(cellule(5, gestion::ColMarque), "#");

  // Escape drops what was typed in the open cell; the window stays open and nothing is marked.
  surCellule(1, 1);
  saisit(QStringLiteral("xyz"));
  ASSERT_TRUE(f->txtSaisie.visible());
  touche(Qt::Key_Escape);
  EXPECT_FALSE(f->txtSaisie.visible());
  EXPECT_TRUE(f->visible());
  EXPECT_EQ(cellule(1, 1), "Dupont SA");
  EXPECT_EQ(cellule(1, gestion::ColMarque), "");
  // The title box too: ticked, then Escape.
  surCellule(1, 9);
  touche(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  ASSERT_TRUE(f->chkCivilite.visible());
  f->chkCivilite.setValue(ui::vbChecked);
  touche(Qt::Key_Escape);
  EXPECT_FALSE(f->chkCivilite.visible());
  EXPECT_EQ(cellule(1, 9), "");
  EXPECT_EQ(cellule(1, gestion::ColMarque), "");
  // Escape on a cell that is not being edited opens nothing: it is the window's, which asks about
  // the changed table; Annuler goes back to the grid with its changes.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications de la table Clients ?"), ui::vbCancel)
        .buttons(ui::vbYesNoCancel | ui::vbQuestion);
    touche(Qt::Key_Escape);
  }
  EXPECT_TRUE(frmGestion.isLoaded() && f->visible());
  EXPECT_FALSE(f->txtSaisie.visible());
  EXPECT_FALSE(f->chkCivilite.visible());
  EXPECT_EQ(cellule(5, 3), "Rue Neuve 1");

  // On the article table the hidden columns are never reached: Tab from the unit goes on to the
  // next row's reference.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications de la table Clients"), ui::vbNo);
    choisit(1);
  }
  surCellule(1, 7);
  touche(Qt::Key_Tab);
  EXPECT_EQ(f->MSFlexGrid1.row(), 2);
  EXPECT_EQ(f->MSFlexGrid1.col(), 0);
  touche(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f->MSFlexGrid1.row(), 1);
  EXPECT_EQ(f->MSFlexGrid1.col(), 7);
}

// The VAT list offers each code with its rate and stores the code chosen, whether it is chosen by
// the digit typed on the cell or by a key typed in the open list.
TEST_F(Gestion, VatListStoresTheCodeChosen) {
  choisit(1);
  ASSERT_EQ(f->cmbTVA.listCount(), 4);
  EXPECT_EQ(f->cmbTVA.list(0), "0 : 0,00 %");
  EXPECT_EQ(f->cmbTVA.list(1), "1 : 2,60 %");
  const struct {
    const char* touches;  // the first on the cell, the others in the open list
    const char* code;
  } cas[] = {{"1", "1"}, {"2", "2"}, {"12", "2"}, {"21", "1"}, {"0", "0"}};
  // Each key typed in the list starts a new search: the keys of two cases never join.
  const int intervalle = QApplication::keyboardInputInterval();
  QApplication::setKeyboardInputInterval(0);
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::Message() << "keys " << c.touches);
    surCellule(2, 3);
    const QString touches = QString::fromLatin1(c.touches);
    saisit(touches.left(1));
    for (QChar k : touches.mid(1)) {
      QThread::msleep(2);
      saisit(QString(k));
    }
    EXPECT_TRUE(f->cmbTVA.visible()) << c.touches;
    touche(Qt::Key_Tab);
    EXPECT_FALSE(f->cmbTVA.visible()) << c.touches;
    EXPECT_EQ(cellule(2, 3), c.code) << c.touches;
    EXPECT_EQ(f->MSFlexGrid1.col(), 4) << c.touches;
  }
  QApplication::setKeyboardInputInterval(intervalle);
  // Escape leaves the code as it was.
  surCellule(2, 3);
  saisit(QStringLiteral("2"));
  touche(Qt::Key_Escape);
  EXPECT_FALSE(f->cmbTVA.visible());
  EXPECT_EQ(cellule(2, 3), "0");
}

TEST_F(Gestion, RefusedAndFailedSavesKeepEverything) {
  choisit(0);
  tape(4, 0, "2");
  const QByteArray avant = fichier("Clients.csv");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Le numéro 2 existe déjà\r\nCorrigez le numéro à double", ui::vbOK)
        .buttons(ui::vbCritical);
    EXPECT_FALSE(f->cmdUpdate_Click());
  }
  EXPECT_TRUE(f->bSauveRefusee);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications de la table Clients"),
                     ui::vbYes);
    dlg.expectMsgBox(ui::testing::contains("existe déjà"), ui::vbOK);
    EXPECT_FALSE(f->Unload(ui::vbFormControlMenu));
  }
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications de la table Clients"),
                     ui::vbYes);
    dlg.expectMsgBox(ui::testing::contains("existe déjà"), ui::vbOK);
    choisit(1);
  }
  EXPECT_EQ(f->cmbFiles.listIndex(), 0);
  EXPECT_EQ(f->TableCourante, 0);
  EXPECT_EQ(cellule(4, 0), "2");
  EXPECT_EQ(cellule(4, gestion::ColMarque), "#");
  EXPECT_TRUE(f->bTableModifiee);
  EXPECT_FALSE(Module1::bRecharger);
  EXPECT_EQ(fichier("Clients.csv"), avant);

  // The file vanishes: the save says so and nothing is lost.
  tape(4, 0, "C4");
  ASSERT_TRUE(QFile::remove(Module1::FichierClients));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(Module1::FichierClients +
                         " n'existe plus : les modifications ne peuvent pas être enregistrées.",
                     ui::vbOK);
    EXPECT_FALSE(f->cmdUpdate_Click());
  }
  EXPECT_EQ(cellule(4, 0), "C4");
  EXPECT_EQ(cellule(4, gestion::ColMarque), "#");
  EXPECT_TRUE(f->bTableModifiee);
  EXPECT_EQ(Module1::TabClients.at(4), "C3;Boeuf & Coeur;;;;;;;;");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications"), ui::vbYes);
    dlg.expectMsgBox(ui::testing::contains("n'existe plus"), ui::vbOK);
    EXPECT_FALSE(f->Unload(ui::vbFormControlMenu));
  }
  // Answering No closes and writes nothing.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications"), ui::vbNo);
    EXPECT_TRUE(f->Unload(ui::vbFormControlMenu));
  }
  EXPECT_FALSE(QFile::exists(Module1::FichierClients));
}

// A table whose folder the system does not confirm (its flush fails after the rename) is saved:
// the file holds the grid's rows, and the editor's save tells it in one box of its own, naming the
// table written, its folder and the system's reason.
TEST_F(Gestion, AFolderNotConfirmedIsToldByTheTableSave) {
  choisit(0);
  tape(4, 0, "C9");
  bool ok = false;
  QStringList boites;
  {
    ui::testing::ScriptedDialogs dlg([](const QString&) {});
    pannes_fs::Panne p("fsync_dossier", QFileInfo(tables_).canonicalFilePath() + u'/', EIO);
    ok = f->cmdUpdate_Click();
    EXPECT_TRUE(p.Donnee());
    boites = dlg.log();
  }
  EXPECT_TRUE(ok);
  EXPECT_FALSE(f->bTableModifiee);
  EXPECT_TRUE(fichier("Clients.csv").contains("\r\nC9;Boeuf & Coeur;")) << fichier("Clients.csv").toStdString();
  ASSERT_EQ(boites.size(), 1) << boites.join(u'|').toStdString();
  EXPECT_TRUE(boites[0].contains(QStringLiteral("Le fichier « %1 » a été écrit, mais le système n'a pas confirmé "
                                                "l'écriture du dossier « %2 » : erreur d'entrée-sortie.")
                                     .arg(Module1::FichierClients, tables_)))
      << boites[0].toStdString();
}

// The table editor of a company whose settings name tables out of the data folder: a relative
// path climbing with ".." is refused at the load (the usual table of the data folder is shown and
// saved instead), and a file of another kind named by an absolute path is shown but never
// replaced by the save. The files outside keep their bytes.
TEST_F(Gestion, TheEditorSavesNoTableOutOfTheDataFolder) {
  const QString societe = dir_.path() + "/societe/Brix";
  const QString dehors = dir_.path() + "/societe/dehors";
  ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), societe + "/Data"));
  ASSERT_TRUE(testenv::writeAll(dehors + "/x", "premiere;ligne\r\nseconde;ligne\r\n"));
  ASSERT_TRUE(testenv::writeAll(dehors + "/notes.txt", "Mes notes\r\nA;b\r\n"));
  ASSERT_TRUE(testenv::writeAll(societe + "/Param.ini",
                                ("[XlPath]\r\nArticles=..\\dehors\\x\r\nClients=" + dehors + "/notes.txt\r\n").toUtf8()));
  const QStringList avant = testenv::bytesTree(dehors);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("« ..\\dehors\\x » de la clé [XlPath] Articles mène hors du "
                                           "dossier de données"),
                     ui::vbOK);
    ASSERT_TRUE(Module1::ChangeDossier(societe, true));
  }
  EXPECT_EQ(Module1::FichierArticles, societe + "/Data/Articles.csv");
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
  choisit(1);
  EXPECT_EQ(f->lblFile.caption(), societe + "/Data/Articles.csv");
  tape(1, 1, "Vis inox");
  EXPECT_TRUE(f->cmdUpdate_Click());
  EXPECT_TRUE(testenv::readAll(societe + "/Data/Articles.csv").contains("Vis inox"));
  // The clients' file is the user's absolute choice, but it holds no client table.
  choisit(0);
  EXPECT_EQ(f->lblFile.caption(), dehors + "/notes.txt");
  tape(1, 1, "Nouveau");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Le fichier " + dehors + "/notes.txt ne contient pas cette table"),
                     ui::vbOK);
    EXPECT_FALSE(f->cmdUpdate_Click());
  }
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications"), ui::vbNo);
    EXPECT_TRUE(f->Unload(ui::vbFormControlMenu));
  }
}

// The article table named through a link of the data folder that leads back above it
// (Data/Images/racine -> ../..) and climbs out with "..": the editor shows the data folder's own
// table after the refusal, never the file outside, and its save goes to the data folder; the
// empty folder that the path's text names gets nothing.
TEST_F(Gestion, TheEditorShowsNoFileReachedThroughALinkOutOfTheDataFolder) {
  const QString societe = dir_.path() + "/a/Brix";
  const QString dehors = dir_.path() + "/dehors";
  ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), societe + "/Data"));
  ASSERT_TRUE(QDir().mkpath(societe + "/Data/Images"));
  ASSERT_TRUE(QDir().mkpath(societe + "/Data/dehors"));
  ASSERT_TRUE(QFile::link("../..", societe + "/Data/Images/racine"));
  ASSERT_TRUE(testenv::writeAll(dehors + "/victim.csv", "Mes notes;secretes\r\nA1;code du coffre\r\n"));
  const QString valeur = R"(Data\Images\racine\..\..\dehors\victim.csv)";
  ASSERT_TRUE(testenv::writeAll(societe + "/Param.ini", ("[XlPath]\r\nArticles=" + valeur + "\r\n").toUtf8()));
  const QStringList avant = testenv::bytesTree(dehors);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("« " + valeur + " » de la clé [XlPath] Articles mène hors du "
                                           "dossier de données"),
                     ui::vbOK);
    ASSERT_TRUE(Module1::ChangeDossier(societe, true));
  }
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  choisit(1);
  EXPECT_EQ(f->lblFile.caption(), societe + "/Data/Articles.csv");
  for (int r = 0; r < f->MSFlexGrid1.rows(); ++r)
    for (int c = 0; c < f->MSFlexGrid1.cols(); ++c) {
      EXPECT_FALSE(cellule(r, c).contains("Mes notes")) << r << "," << c;
      EXPECT_FALSE(cellule(r, c).contains("code du coffre")) << r << "," << c;
    }
  tape(1, 1, "Vis inox");
  EXPECT_TRUE(f->cmdUpdate_Click());
  EXPECT_TRUE(testenv::readAll(societe + "/Data/Articles.csv").contains("Vis inox"));
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
  EXPECT_EQ(QDir(societe + "/Data/dehors").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

// The article table below a folder of the data folder ([XlPath] Articles=Data\Sub\Articles.csv),
// and that folder swapped for a link to a folder outside by another user of the shared folder
// after the table was shown: the save says that the path leads out of the data folder, writes
// nothing there (no temporary file either) and keeps what was typed; the reload says the same and
// the editor never shows the outside table. With the folder back, the save goes where it belongs.
TEST_F(Gestion, AFolderSwappedForALinkOutIsNeitherShownNorWritten) {
  const QString societe = dir_.path() + "/a/Brix";
  const QString dehors = dir_.path() + "/dehors";
  ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), societe + "/Data"));
  ASSERT_TRUE(QDir().mkpath(societe + "/Data/Sub"));
  ASSERT_TRUE(QFile::copy(societe + "/Data/Articles.csv", societe + "/Data/Sub/Articles.csv"));
  const QByteArray table = testenv::readAll(societe + "/Data/Articles.csv");
  ASSERT_TRUE(testenv::writeAll(dehors + "/Articles.csv",
                                table.left(table.indexOf("\r\n") + 2) + "Z9;Dehors secret;99;1;;;;\r\n"));
  ASSERT_TRUE(testenv::writeAll(societe + "/Param.ini", "[XlPath]\r\nArticles=Data\\Sub\\Articles.csv\r\n"));
  {
    uitest::Dialogs dlg;
    ASSERT_TRUE(Module1::ChangeDossier(societe, true));
  }
  const QString chemin = societe + "/Data/Sub/Articles.csv";
  ASSERT_EQ(Module1::FichierArticles, chemin);
  f->Principale.RempliArticles = [](int) { modCSV::LoadCSV(Module1::FichierArticles, 1); };
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  f->ChargeTable(gestion::TableArticles);
  choisit(1);
  EXPECT_EQ(f->lblFile.caption(), chemin);
  tape(1, 1, "Vis inox");
  const QStringList avant = testenv::bytesTree(dehors);
  const auto montreDehors = [&] {
    for (int r = 0; r < f->MSFlexGrid1.rows(); ++r)
      for (int c = 0; c < f->MSFlexGrid1.cols(); ++c)
        if (cellule(r, c).contains("Dehors")) return true;
    return false;
  };

  const QByteArray sub = QFile::encodeName(societe + "/Data/Sub");
  ASSERT_EQ(::rename(sub.constData(), (sub + ".reel").constData()), 0);
  ASSERT_TRUE(QFile::link(dehors, societe + "/Data/Sub"));
  {
    uitest::Dialogs dlg;
    // The table cannot be reached where it was loaded: the editor offers no replacement it would
    // refuse, it says why it writes nothing.
    dlg.expectMsgBox(ui::testing::contains("Impossible d'écrire le fichier « " + chemin +
                                           " » : le chemin mène hors du dossier de données."),
                     ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbExclamation);
    f->cmdUpdate.click();
    dlg.verify();
  }
  EXPECT_TRUE(f->bTableModifiee);
  EXPECT_EQ(cellule(1, 1), "Vis inox");
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Le fichier " + chemin + " ne peut pas être lu : le chemin mène hors du dossier de données.",
                     ui::vbOK);
    EXPECT_FALSE(modCSV::LoadCSV(Module1::FichierArticles, 1));
    dlg.verify();
  }
  EXPECT_FALSE(montreDehors());

  // The folder is back.
  ASSERT_TRUE(QFile::remove(societe + "/Data/Sub"));
  ASSERT_EQ(::rename((sub + ".reel").constData(), sub.constData()), 0);
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  f->ChargeTable(gestion::TableArticles);
  EXPECT_FALSE(montreDehors());
  tape(1, 1, "Vis inox");
  {
    uitest::Dialogs dlg;
    EXPECT_TRUE(f->cmdUpdate_Click());
    dlg.verify();
  }
  EXPECT_TRUE(testenv::readAll(chemin).contains("Vis inox"));
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
}

// A switch with the changes saved: the other table is shown and the main window is told to
// reload its tables.
// Text typed into a cell is written as the table's form holds it: UTF-16 and UTF-8 with its mark
// keep every character, and UTF-8 without it European letters, without a question; Windows-1252
// names the characters it lacks first, and writes "?" for them only on OK (Cancel writes nothing
// and keeps the typed text). The file reads back as written, and the grid shows what it holds.
TEST_F(Gestion, TypedCharactersAreKeptOrAskedForInEveryFormOfTheTable) {
  using E = platform::cp1252::Encoding;
  const QString tape = QStringLiteral("Dvořák ř – ŁÓDŹ");
  const QString perdu = QStringLiteral("Dvo?ák ? – ?ÓD?");
  const QString entete = QStringLiteral(
      "Référence;Désignation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unité\r\n");
  const struct {
    const char* nom;
    platform::cp1252::TextForm forme;
    bool garde;  // the form holds every character
  } cas[] = {
      {"UTF-16 LE", {E::Utf16LE, 2}, true},     {"UTF-16 BE", {E::Utf16BE, 2}, true},
      {"UTF-8 with its mark", {E::Utf8, 3}, true}, {"UTF-8 without its mark", {E::Utf8, 0}, true},
      {"Windows-1252", {E::Cp1252, 0}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      // A form that holds every character also keeps those of a row nobody touched.
      const QString texte = entete + QStringLiteral("A1;Vis;12,50;1;;8.2;100;x 24\r\nA2;Écrou;3;1;;;;\r\n") +
                            (c.garde ? QStringLiteral("A3;Łódź;1;1;;;;\r\n") : QString());
      const QByteArray octets = platform::cp1252::encodeText(texte, c.forme);
      ASSERT_EQ(platform::cp1252::detectForm(octets), c.forme);
      testenv::writeAll(Module1::FichierArticles, octets);
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      f->ChargeTable(gestion::TableArticles);
      choisit(1);
      // Typed key by key into the description of the first article.
      ouvre(1, 1);
      f->txtSaisie.setText(QString());
      saisit(tape);
      touche(Qt::Key_Return);
      ASSERT_EQ(cellule(1, 1), tape);
      if (!c.garde) {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(QStringLiteral("Ces caractères ne peuvent pas être enregistrés dans le fichier ") +
                             Module1::FichierArticles + QStringLiteral(" : ř, Ł, Ź\r\nIls seront remplacés par ?. "
                                                                      "Enregistrer quand même ?"),
                         ui::vbCancel);
        f->cmdUpdate.click();
        dlg.verify();
        EXPECT_EQ(fichier("Articles.csv"), octets);
        EXPECT_EQ(cellule(1, 1), tape);
        EXPECT_TRUE(f->bTableModifiee);
      }
      {
        uitest::Dialogs dlg;
        if (!c.garde) dlg.expectMsgBox(ui::testing::contains("Ils seront remplacés par ?"), ui::vbOK);
        f->cmdUpdate.click();
        dlg.verify();
      }
      EXPECT_FALSE(f->bTableModifiee);
      const QString ecrit = c.garde ? tape : perdu;
      QString attendu = texte;
      attendu.replace(QStringLiteral("A1;Vis;"), QStringLiteral("A1;") + ecrit + QLatin1Char(';'));
      EXPECT_EQ(fichier("Articles.csv"), platform::cp1252::encodeText(attendu, c.forme));
      // What the grid and the table show is what the file holds, and reads back.
      EXPECT_EQ(cellule(1, 1), ecrit);
      EXPECT_EQ(Module1::TabArticles.at(1), QStringLiteral("A1;") + ecrit + QStringLiteral(";12,50;1;;8.2;100;x 24"));
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      EXPECT_EQ(Module1::TabArticles.at(1), QStringLiteral("A1;") + ecrit + QStringLiteral(";12,50;1;;8.2;100;x 24"));
      EXPECT_EQ(Module1::TabArticles.at(2), QStringLiteral("A2;Écrou;3;1;;;;"));
    }();
  }
}

// A NUL another program left in a row is named before the save and left out of the file, as the
// question says, in every form of the table; the rest of the row stays.
TEST_F(Gestion, ANulInATableIsLeftOutAsTheQuestionSaysInEveryForm) {
  using E = platform::cp1252::Encoding;
  const QString entete = QStringLiteral(
      "Référence;Désignation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unité\r\n");
  const platform::cp1252::TextForm formes[] = {
      {E::Utf16LE, 2}, {E::Utf8, 3}, {E::Utf8, 0}, {E::Cp1252, 0}};
  for (const auto& forme : formes) {
    SCOPED_TRACE(testing::Message() << int(forme.encoding) << " " << forme.skip);
    [&] {
      // The NUL as the form writes it (the program's own writes never do).
      const QByteArray nul = forme.utf16() ? QByteArray("\0\0", 2) : QByteArray("\0", 1);
      testenv::writeAll(Module1::FichierArticles,
                        platform::cp1252::encodeText(entete + QStringLiteral("A1;Vis;12,50;1;;;;\r\nA2;\u00C9cr"), forme) +
                            nul + platform::cp1252::encodeText(QStringLiteral("ou;3;1;;;;\r\n"), {forme.encoding, 0}));
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      f->ChargeTable(gestion::TableArticles);
      choisit(1);
      tape(1, 1, QStringLiteral("Vis inox"));
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(QStringLiteral("Ces caractères ne peuvent pas être enregistrés dans le fichier ") +
                             Module1::FichierArticles +
                             QStringLiteral(" : caractère nul (U+0000)\r\nIls seront retirés. Enregistrer quand même ?"),
                         ui::vbOK);
        f->cmdUpdate.click();
        dlg.verify();
      }
      const QByteArray ecrit = fichier("Articles.csv");
      EXPECT_EQ(ecrit, platform::cp1252::encodeText(
                           entete + QStringLiteral("A1;Vis inox;12,50;1;;;;\r\nA2;\u00C9crou;3;1;;;;\r\n"), forme))
          << ecrit.toStdString();
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      EXPECT_EQ(Module1::TabArticles.at(2), QStringLiteral("A2;\u00C9crou;3;1;;;;"));
    }();
  }
}

// A table another program saved in UTF-8 without its mark, holding characters the code page
// lacks ("→", an emoji, a Chinese name), shows its accents as they are, and its save writes the
// whole file in UTF-8 again: the row typed too, never a Windows-1252 row among UTF-8 ones.
TEST_F(Gestion, AUtf8TableWithCharactersBeyondTheCodePageStaysUtf8) {
  const QString entete = QStringLiteral(
      "Référence;Désignation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unité\r\n");
  for (const QString& autre : {QStringLiteral("→"), QString::fromUtf8("\xF0\x9F\x94\xA9"),
                               QStringLiteral("北京")}) {
    SCOPED_TRACE(autre.toStdString());
    [&] {
      const QString texte = entete + QStringLiteral("A1;Vis;12,50;1;;;;\r\nA2;Müller ") + autre +
                            QStringLiteral(" Söhne;3;1;;;;\r\n");
      testenv::writeAll(Module1::FichierArticles, texte.toUtf8());
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      f->ChargeTable(gestion::TableArticles);
      choisit(1);
      EXPECT_EQ(cellule(2, 1), QStringLiteral("Müller ") + autre + QStringLiteral(" Söhne"));
      tape(1, 1, QStringLiteral("Écrou à ailettes"));
      {
        uitest::Dialogs dlg;
        f->cmdUpdate.click();
        dlg.verify();
      }
      QString attendu = texte;
      attendu.replace(QStringLiteral("A1;Vis;"), QStringLiteral("A1;Écrou à ailettes;"));
      EXPECT_EQ(fichier("Articles.csv"), attendu.toUtf8());
    }();
  }
}

// A character whose canonical form is a separator or another letter stays itself or becomes one
// "?": the Greek question mark (whose canonical form is ";") never moves the row's later fields
// into other columns, and an accent typed apart from its letter is written as the letter.
TEST_F(Gestion, NoTypedCharacterBecomesASeparatorOrAnotherLetter) {
  choisit(1);
  tape(2, 1, QStringLiteral("Boeuf\u037E hach\u212B \u0F43 cre\u0300me"));
  {
    uitest::Dialogs dlg;
    // Each named by what it is where its look could be mistaken (";", "Å").
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral(" : point d'interrogation grec (U+037E), "
                                                          "symbole ångström (U+212B), \u0F43\r\n")),
                     ui::vbOK);
    f->cmdUpdate.click();
    dlg.verify();
  }
  const QByteArray ecrit = fichier("Articles.csv");
  EXPECT_TRUE(ecrit.contains("\r\nA2;Boeuf? hach? ? cr\xE8me;3.5;0;;;;kg\r\n")) << ecrit.toStdString();
  EXPECT_EQ(Module1::TabArticles.at(2), QStringLiteral("A2;Boeuf? hach? ? crème;3.5;0;;;;kg"));
  EXPECT_EQ(cellule(2, 2), "3.5");
  EXPECT_EQ(cellule(2, 7), "kg");
}

// A table this user may not read (another user's file) says so when it is loaded, and is never
// replaced by the rows the editor shows: its save refuses, naming the file, which keeps its bytes.
TEST_F(Gestion, ATableThatCannotBeReadSaysSoAndIsNeverReplaced) {
  f->Principale.RempliArticles = [](int) { modCSV::LoadCSV(Module1::FichierArticles, 1); };
  choisit(1);
  const QByteArray avant = fichier("Articles.csv");
  pannes_fs::Panne refus("lecture", QStringLiteral("Articles.csv"), EACCES);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Le fichier ") + Module1::FichierArticles +
                                           QStringLiteral(" ne peut pas être lu : accès refusé.")),
                     ui::vbOK);
    f->cmdCharge.click();
    dlg.verify();
  }
  EXPECT_TRUE(refus.Donnee());
  tape(1, 1, QStringLiteral("Vis inox"));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Le fichier ") + Module1::FichierArticles +
                                           QStringLiteral(" n'a pas pu être lu")),
                     ui::vbOK);
    f->cmdUpdate.click();
    dlg.verify();
  }
  EXPECT_TRUE(f->bTableModifiee);
  EXPECT_EQ(cellule(1, 1), "Vis inox");
  refus.Fin();
  EXPECT_EQ(fichier("Articles.csv"), avant);
  // Readable again: loaded, and saved as any table.
  f->cmdCharge.click();
  tape(1, 1, QStringLiteral("Vis inox"));
  {
    uitest::Dialogs dlg;
    EXPECT_TRUE(f->cmdUpdate_Click());
    dlg.verify();
  }
  EXPECT_TRUE(fichier("Articles.csv").contains("\r\nA1;Vis inox;"));
}

// A table another program changed since the editor loaded it is not replaced without a word:
// the save asks; Cancel writes nothing, No reloads the file (the other program's row shown), Yes
// replaces it.
TEST_F(Gestion, ATableChangedOnDiskIsNotOverwrittenSilently) {
  f->Principale.RempliArticles = [](int) { modCSV::LoadCSV(Module1::FichierArticles, 1); };
  const QString question = QStringLiteral("Le fichier ") + Module1::FichierArticles +
                           QStringLiteral(" a été modifié par un autre programme depuis son chargement.");
  for (const int reponse : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(reponse);
    [&] {
      ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), tables_));
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      f->ChargeTable(gestion::TableArticles);
      choisit(1);
      tape(1, 2, "13");
      // Another program adds a row meanwhile.
      QFile autre(Module1::FichierArticles);
      ASSERT_TRUE(autre.open(QIODevice::Append));
      autre.write("A9;Ajout d'ailleurs;1;1;;;;\r\n");
      autre.close();
      const QByteArray change = fichier("Articles.csv");
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(ui::testing::contains(question), reponse).buttons(ui::vbYesNoCancel | ui::vbExclamation);
        f->cmdUpdate.click();
        dlg.verify();
      }
      const QByteArray apres = fichier("Articles.csv");
      if (reponse == ui::vbYes) {
        EXPECT_FALSE(apres.contains("A9;")) << apres.toStdString();
        EXPECT_TRUE(apres.contains("\r\nA1;Vis\xA7_inox 4 mm;13;")) << apres.toStdString();
        EXPECT_FALSE(f->bTableModifiee);
        // Written by this editor: the next save asks nothing.
        tape(1, 2, "14");
        uitest::Dialogs dlg;
        f->cmdUpdate.click();
        dlg.verify();
      } else {
        EXPECT_EQ(apres, change);
        if (reponse == ui::vbNo) {
          ASSERT_EQ(f->MSFlexGrid1.rows(), 6);
          EXPECT_EQ(cellule(5, 0), "A9");
          EXPECT_EQ(cellule(1, 2), "12,50");
          EXPECT_FALSE(f->bTableModifiee);
        } else {
          EXPECT_EQ(cellule(1, 2), "13");
          EXPECT_TRUE(f->bTableModifiee);
        }
      }
    }();
  }
  // A file written again with the very bytes that were read (touched) asks nothing.
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  f->ChargeTable(gestion::TableArticles);
  const QByteArray memes = fichier("Articles.csv");
  const QDateTime lu = QFileInfo(Module1::FichierArticles).lastModified();
  ASSERT_TRUE(testenv::writeAll(Module1::FichierArticles, memes));
  // Its time is another, whatever the clock's steps.
  QFile meme(Module1::FichierArticles);
  ASSERT_TRUE(meme.open(QIODevice::ReadWrite));
  ASSERT_TRUE(meme.setFileTime(lu.addSecs(2), QFileDevice::FileModificationTime));
  meme.close();
  tape(1, 2, "15");
  uitest::Dialogs dlg;
  f->cmdUpdate.click();
  dlg.verify();
  EXPECT_FALSE(f->bTableModifiee);
}

// A table whose name became a link to another file since it was loaded: the question says where
// the name now leads, not "another program"; Cancel writes nothing anywhere.
TEST_F(Gestion, ATableThatBecameALinkSaysWhereItNowLeads) {
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  f->ChargeTable(gestion::TableArticles);
  choisit(1);
  tape(1, 2, "13");
  const QString ailleurs = tables_ + QStringLiteral("/archives/Articles.csv");
  ASSERT_TRUE(QDir().mkpath(tables_ + QStringLiteral("/archives")));
  const QByteArray autre = fichier("Articles.csv") + "A9;Archive;1;1;;;;\r\n";
  ASSERT_TRUE(testenv::writeAll(ailleurs, autre));
  ASSERT_TRUE(QFile::remove(Module1::FichierArticles));
  ASSERT_TRUE(QFile::link(ailleurs, Module1::FichierArticles));
  const QString reel = QFileInfo(ailleurs).canonicalFilePath();
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("Le fichier ") + Module1::FichierArticles +
                       QStringLiteral(" a changé depuis son chargement : ce nom mène maintenant au "
                                      "fichier « ") +
                       reel + QStringLiteral(" » (un lien a été mis à sa place ou dans son chemin).\r\n"
                                             "Oui : remplacer « ") +
                       reel + QStringLiteral(" » par la table affichée (ce qu'il contient sera perdu).\r\n"
                                             "Non : ne pas enregistrer, et charger la table depuis « ") +
                       reel + QStringLiteral(" » (les modifications faites ici seront perdues).\r\n"
                                             "Annuler : ne rien enregistrer ; vérifiez où se trouve la "
                                             "table avant d'enregistrer."),
                   ui::vbCancel)
      .buttons(ui::vbYesNoCancel | ui::vbExclamation);
  f->cmdUpdate.click();
  dlg.verify();
  EXPECT_EQ(testenv::readAll(ailleurs), autre);
  EXPECT_TRUE(QFileInfo(Module1::FichierArticles).isSymLink());
  EXPECT_TRUE(f->bTableModifiee);
}

// A table changed on disk that the save could not replace: its name now a link to a file outside
// the data folder, or the file made read-only by the other program. The box offers no "Oui" it
// would refuse: it says the refusal, and nothing is written anywhere.
TEST_F(Gestion, AChangedTableThatCannotBeReplacedIsRefusedBeforeAnyQuestion) {
  testenv::TempDir dehors;
  const QString victime = dehors.path() + QStringLiteral("/outside/victim.csv");
  const QByteArray siens = "Référence;Désignation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unité\r\nV1;Sien;1;1;;;;\r\n";
  struct {
    const char* nom;
    std::function<void()> change;
    const char* raison;
  } cas[] = {
      {"a link to a file outside the data folder",
       [&] {
         ASSERT_TRUE(testenv::writeAll(victime, siens));
         ASSERT_TRUE(QFile::remove(Module1::FichierArticles));
         ASSERT_TRUE(QFile::link(victime, Module1::FichierArticles));
       },
       "hors du dossier de données"},
      {"a file made read-only",
       [&] {
         ASSERT_TRUE(testenv::writeAll(Module1::FichierArticles, fichier("Articles.csv") + "A9;Autre;1;1;;;;\r\n"));
         ASSERT_EQ(::chmod(QFile::encodeName(Module1::FichierArticles).constData(), 0444), 0);
       },
       "lecture seule"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    [&] {
      ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), tables_));
      ::chmod(QFile::encodeName(Module1::FichierArticles).constData(), 0644);
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      f->ChargeTable(gestion::TableArticles);
      choisit(1);
      tape(1, 2, "13");
      k.change();
      const QByteArray avant = fichier("Articles.csv");
      uitest::Dialogs dlg;
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("La table affichée ne peut pas y être enregistrée : ")), ui::vbOK)
          .buttons(ui::vbOKOnly | ui::vbExclamation);
      f->cmdUpdate.click();
      dlg.verify();
      ASSERT_FALSE(dlg.log().isEmpty());
      const QString texte = dlg.log().last();
      EXPECT_TRUE(texte.contains(QString::fromUtf8(k.raison))) << texte.toStdString();
      EXPECT_FALSE(texte.contains(QStringLiteral("Oui :"))) << texte.toStdString();
      EXPECT_EQ(fichier("Articles.csv"), avant);
      EXPECT_TRUE(f->bTableModifiee);
      EXPECT_EQ(cellule(1, 2), "13");
      if (QFileInfo(Module1::FichierArticles).isSymLink()) {
        EXPECT_EQ(testenv::readAll(victime), siens);
        ASSERT_TRUE(QFile::remove(Module1::FichierArticles));
      }
      ::chmod(QFile::encodeName(Module1::FichierArticles).constData(), 0644);
    }();
  }
}

// A table saved in UTF-16 without its byte-order mark is read as the text it holds (never a key
// of NULs, "Le numéro \0 existe déjà") and written back in the same form.
TEST_F(Gestion, Utf16TableWithoutItsMarkIsReadAsText) {
  using E = platform::cp1252::Encoding;
  for (const E e : {E::Utf16LE, E::Utf16BE}) {
    SCOPED_TRACE(int(e));
    [&] {
      const QString texte = QStringLiteral(
          "Référence;Désignation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unité\r\n"
          "A1;Łódź;12,50;1;;;;\r\nA2;Vis;3;1;;;;\r\n");
      testenv::writeAll(Module1::FichierArticles, platform::cp1252::encodeText(texte, {e, 0}));
      ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
      f->ChargeTable(gestion::TableArticles);
      choisit(1);
      EXPECT_EQ(cellule(0, 0), "Référence");
      EXPECT_EQ(cellule(1, 1), "Łódź");
      tape(2, 2, "4");
      uitest::Dialogs dlg;
      f->cmdUpdate.click();
      dlg.verify();
      QString attendu = texte;
      attendu.replace(QStringLiteral("A2;Vis;3;"), QStringLiteral("A2;Vis;4;"));
      EXPECT_EQ(fichier("Articles.csv"), platform::cp1252::encodeText(attendu, {e, 0}));
    }();
  }
}

TEST_F(Gestion, SwitchSavesTheTableLeft) {
  choisit(0);
  tape(2, 1, "Martin-Durand");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Enregistrer les modifications de la table Clients", ui::vbYes)
        .buttons(ui::vbQuestion | ui::vbYesNo);
    choisit(1);
  }
  EXPECT_EQ(f->TableCourante, 1);
  EXPECT_EQ(cellule(1, 0), "A1");
  EXPECT_TRUE(f->fraImg.visible());
  EXPECT_TRUE(Module1::bRecharger);
  EXPECT_TRUE(fichier("Clients.csv").contains("\r\n2;Martin-Durand;Madame;"));
}

// New, deleted and sorted rows: each keeps its record through the save.
TEST_F(Gestion, SortNewAndDeleteThroughTheWindow) {
  choisit(1);
  f->TriColonne(0);
  f->TriColonne(0);  // descending: A3, A2, A1, ""
  EXPECT_EQ(cellule(1, 0), "A3");
  EXPECT_EQ(cellule(4, 0), "");
  f->cmdNew_Click();
  ASSERT_EQ(f->MSFlexGrid1.rows(), 6);
  tape(5, 0, "B1");
  f->MSFlexGrid1.setRow(2);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Supprimer : 'Boeuf haché'", ui::vbYes).buttons(ui::vbQuestion | ui::vbYesNo);
    f->cmdDelete_Click();
  }
  ASSERT_EQ(f->MSFlexGrid1.rows(), 5);
  // What the grid shows after the sort, the new row and the deletion: the model's rows.
  auto* vue = qobject_cast<QTableView*>(f->MSFlexGrid1.widget());
  ASSERT_NE(vue, nullptr);
  for (int r = 1; r < 5; ++r)
    for (int c = 0; c < gestion::NbColonnes; ++c)
      EXPECT_EQ(vue->model()->index(r, c).data().toString(), f->Modele.Cellule(r - 1, c)) << r << "," << c;
  EXPECT_EQ(vue->model()->index(2, 0).data().toString(), "A1");
  EXPECT_EQ(vue->model()->index(4, 0).data().toString(), "B1");
  tape(1, 2, "4,00");
  ASSERT_TRUE(f->cmdUpdate_Click());
  const QByteArray a = fichier("Articles.csv");
  EXPECT_TRUE(a.endsWith("A1;Vis\xA7_inox 4 mm;12,50;1;;8.2;100;x 24\r\n"
                         "\r\n"
                         "A3;Apr\xE8s \x80;4,00;;;;;\r\n"
                         "B1;;;;;;;\r\n"))
      << a.toStdString();
}

TEST_F(Gestion, SalePriceCalculator) {
  choisit(1);
  ASSERT_TRUE(f->cmdPrixVentes.enabled());
  f->cmdPrixVentes.click();
  ASSERT_TRUE(f->fraPrixVentes.visible());
  EXPECT_EQ(f->txtPrix[6].text(), "1");  // no setting yet: each bound 0, the next tier from 1
  f->txtPrix[1].setText("10");
  EXPECT_EQ(f->txtPrix[2].text(), "11");
  f->txtPrix[3].setText("100");
  f->txtPrix[5].setText("1000");
  for (int i = 0; i < 4; ++i) f->txtArt[i].setText("100");
  f->optMarge[1].setValue(true);  // "Sur vente": 100 % leaves no price
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("inférieure à 100 %"), ui::vbOK).buttons(ui::vbInformation);
    f->cmdCalcul_Click();
  }
  EXPECT_EQ(param("Marge", "Methode"), "?");
  EXPECT_EQ(cellule(1, 2), "12,50");
  f->txtArt[0].setText("30");
  f->txtArt[1].setText("50");
  f->txtArt[2].setText("20");
  f->txtArt[3].setText("10");
  f->cmbArrondir.setListIndex(prixventes::UniteSuperieure);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Le prix de vente de chaque article qui a un prix d'achat va être "
                     "recalculé, continuez ?",
                     ui::vbNo);
    f->cmdCalcul_Click();
  }
  EXPECT_EQ(param("Marge", "Methode"), "?");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("continuez ?"), ui::vbYes);
    f->cmdCalcul_Click();
  }
  EXPECT_FALSE(f->fraPrixVentes.visible());
  // A1 costs 8.2, tier 1 at 30 % on the sale price: 11.714… raised to 12.
  EXPECT_EQ(cellule(1, 2), "12,00");
  EXPECT_EQ(cellule(1, gestion::ColMarque), "#");
  EXPECT_EQ(cellule(2, 2), "3.5");  // no purchase price: unchanged, unmarked
  EXPECT_EQ(cellule(2, gestion::ColMarque), "");
  EXPECT_TRUE(f->bTableModifiee);
  EXPECT_EQ(param("Marge", "Prix1"), "10");
  EXPECT_EQ(param("Marge", "Taux0"), "30");
  EXPECT_EQ(param("Marge", "Arrondi"), "1");
  EXPECT_EQ(param("Marge", "Methode"), "1");
  // Read back when the editor loads again.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Enregistrer les modifications"), ui::vbNo);
    ASSERT_TRUE(f->Unload(ui::vbFormControlMenu));
  }
  frmGestion.reset();
  f = &frmGestion.get();
  EXPECT_EQ(f->txtPrix[3].text(), "100");
  EXPECT_EQ(f->txtPrix[4].text(), "101");
  EXPECT_EQ(f->txtArt[1].text(), "50");
  EXPECT_EQ(f->cmbArrondir.listIndex(), 1);
  EXPECT_TRUE(f->optMarge[1].value());
}

// "Calculer" refuses a bound or a margin by the line of the panel that holds it, gives that box
// the focus, and writes nothing.
TEST_F(Gestion, SalePriceCalculatorNamesTheLineItRefuses) {
  choisit(1);
  f->cmdPrixVentes.click();
  const QByteArray avant = testenv::readAll(data_ + QStringLiteral("/Param.ini"));
  struct Cas {
    const char* nom;
    const char* bornes[3];
    const char* marges[4];
    bool surVente;
    const char* message;
    ui::TextBox* (*boite)(FrmGestion&);
  } cas[] = {
      {"borne de la ligne 2", {"10", "abc", "1000"}, {"30", "20", "10", "5"}, false,
       "La limite de prix de la ligne 2 du calcul n'est pas valide : « abc ».",
       [](FrmGestion& g) { return &g.txtPrix[3]; }},
      {"borne de la ligne 3", {"10", "100", ""}, {"30", "20", "10", "5"}, false,
       "La limite de prix de la ligne 3 du calcul n'est pas indiquée.",
       [](FrmGestion& g) { return &g.txtPrix[5]; }},
      {"marge de la ligne 3", {"10", "100", "1000"}, {"30", "20", "", "5"}, false,
       "La marge de la ligne 3 du calcul n'est pas indiquée.",
       [](FrmGestion& g) { return &g.txtArt[2]; }},
      {"marge de la ligne 1", {"10", "100", "1000"}, {"trente", "20", "10", "5"}, false,
       "La marge de la ligne 1 du calcul n'est pas valide : « trente ».",
       [](FrmGestion& g) { return &g.txtArt[0]; }},
      {"marge sur vente de la ligne 4", {"10", "100", "1000"}, {"30", "20", "10", "100"}, true,
       "La marge de la ligne 4 du calcul doit être inférieure à 100 % pour un calcul « Sur vente » "
       ": le prix de vente n'existerait pas.",
       [](FrmGestion& g) { return &g.txtArt[3]; }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    for (int i = 0; i < 3; ++i) f->txtPrix[2 * i + 1].setText(QString::fromUtf8(c.bornes[i]));
    for (int i = 0; i < 4; ++i) f->txtArt[i].setText(QString::fromUtf8(c.marges[i]));
    f->optMarge[c.surVente ? 1 : 0].setValue(true);
    {
      uitest::Dialogs dlg;
      dlg.expectMsgBox(QString::fromUtf8(c.message), ui::vbOK).buttons(ui::vbInformation);
      f->cmdCalcul.click();
    }
    EXPECT_TRUE(c.boite(*f)->hasFocus());
    EXPECT_TRUE(f->fraPrixVentes.visible());
    EXPECT_EQ(cellule(1, gestion::ColMarque), "");
    EXPECT_EQ(testenv::readAll(data_ + QStringLiteral("/Param.ini")), avant);
  }
}

// "Recharger" drops the changes without asking; the only row deleted is hidden; "Nouveau" stops
// at 9999 records.
TEST_F(Gestion, ReloadHiddenRowAndLimit) {
  choisit(0);
  tape(1, 1, "Dupont & Fils");
  f->cmdCharge.click();
  EXPECT_EQ(cellule(1, 1), "Dupont SA");
  EXPECT_EQ(cellule(1, gestion::ColMarque), "");
  EXPECT_FALSE(f->bTableModifiee);

  QStringList seul{QString(), QStringLiteral("Z1;Seul")};
  Module1::TabArticles = seul;
  Module1::NbArticles = 1;
  choisit(1);
  f->MSFlexGrid1.setRow(1);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Supprimer : 'Seul'", ui::vbYes);
    f->cmdDelete.click();
  }
  ASSERT_EQ(f->MSFlexGrid1.rows(), 2);
  EXPECT_EQ(f->MSFlexGrid1.rowHeight(1), 0);
  f->cmdDelete.click();  // a hidden row is no row to delete: no question
  f->cmdNew.click();
  EXPECT_EQ(f->MSFlexGrid1.rowHeight(1), 0);
  EXPECT_NE(f->MSFlexGrid1.rowHeight(2), 0);
  ASSERT_TRUE(f->cmdUpdate_Click());
  EXPECT_EQ(fichier("Articles.csv"),
            "R\xE9" "f\xE9rence;D\xE9signation;Prix vente HT;Code TVA;Divers;AchatHT;Stock;Unit\xE9\r\n");

  QStringList grande{QString()};
  for (int i = 1; i <= 9998; ++i) grande << QString::number(i);
  Module1::TabArticles = grande;
  Module1::NbArticles = 9998;
  f->cmdCharge.click();
  f->cmdNew.click();
  EXPECT_EQ(f->MSFlexGrid1.rows(), 10000);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox("Limite atteinte", ui::vbOK).buttons(ui::vbInformation);
    f->cmdNew.click();
  }
  EXPECT_EQ(f->MSFlexGrid1.rows(), 10000);
}

// "Recharger" on a table kept in an old workbook shows the conversion's count of records read,
// from the 101st on, and hides it again once the table is loaded.
TEST_F(Gestion, ReloadShowsTheConversionsCountFromThe101stRecord) {
  choisit(1);
  std::vector<std::pair<QString, bool>> vus;
  f->Principale.RempliArticles = [&](int) {
    // The main window's conversion tells its count after each record read.
    ASSERT_TRUE(classeur::ProgressionHorsDemarrage);
    for (int n = 1; n <= 150; ++n) {
      classeur::ProgressionHorsDemarrage(n);
      if (n == 100 || n == 101 || n == 150) vus.emplace_back(f->lblInfo.caption(), f->lblInfo.visible());
    }
  };
  f->cmdCharge.click();
  EXPECT_EQ(vus, (std::vector<std::pair<QString, bool>>{{QStringLiteral("Chargement...100"), false},
                                                        {QStringLiteral("Chargement...101"), true},
                                                        {QStringLiteral("Chargement...150"), true}}));
  EXPECT_FALSE(f->lblInfo.visible());
  EXPECT_FALSE(classeur::ProgressionHorsDemarrage);
}

// "Imprimer" on the client table first offers its two lists; "Clients avec références" closes
// the editor and hands over to the main window's client list.
TEST_F(Gestion, ClientListOffersTwoLists) {
  int listes = 0;
  f->Principale.ImprimeListeClients = [&listes] { ++listes; };
  choisit(0);
  {
    uitest::Dialogs dlg;
    dlg.expectPopup("Clients avec références");
    f->cmdPrint.click();
  }
  EXPECT_EQ(listes, 1);
  EXPECT_FALSE(frmGestion.isLoaded());
}

TEST(ListeGestion, WidthsAlignmentAndOrientation) {
  ui::Form form(QStringLiteral("frmListe"));
  ui::FlexGrid g{&form};
  g.setCols(3);
  g.setRows(3);
  g.setFixedCols(0);
  const char* cells[3][3] = {{"Réf", "Prix", "Nom"}, {"A1", "12,50", "Vis"}, {"7", "x", "1"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QString::fromUtf8(cells[r][c]));
  const struct {
    int largeurs[3];
    int mm[3];
    bool paysage;
  } cas[] = {
      {{800, 2000, 0}, {15, 36, 0}, false},       // 14.55 and 36.36; width 0 takes no room
      {{4895, 4895, 0}, {89, 89, 0}, false},      // 178 mm: portrait
      {{4895, 4895, 55}, {89, 89, 1}, true},      // 179 mm: landscape
  };
  for (const auto& c : cas) {
    for (int i = 0; i < 3; ++i) g.setColWidth(i, c.largeurs[i]);
    const auto l = listegestion::ListeDeGrille(g);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.Layout(i + 1, 1), c.mm[i]);
    EXPECT_EQ(l.Landscape, c.paysage);
    // Right-aligned where the first data row holds a number.
    EXPECT_EQ(l.Layout(1, 2), 0);
    EXPECT_EQ(l.Layout(2, 2), 2);
    EXPECT_EQ(l.Layout(3, 2), 0);
    EXPECT_EQ(l.Data(2, 2), "12,50");
  }
  // A hidden (deleted) row is not printed.
  g.setRowHeight(1, 0);
  const auto l = listegestion::ListeDeGrille(g);
  EXPECT_EQ(l.Data.rows(), 2);
  EXPECT_EQ(l.Layout(1, 2), 2);
}

// "Imprimer" on the article table closes the editor and previews the list, landscape, with the
// grid's widths and alignments.
TEST_F(Gestion, ArticleListPrinted) {
  docprinttest::Liste imprimantes;
  modPrint::Imprimantes* ancienne = modPrint::setImprimantes(&imprimantes);
  modPrint::OubliePrinter();
  choisit(1);
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPreview>([](FrmPreview& p) { p.btnClose.click(); });
    f->cmdPrint.click();
  }
  EXPECT_FALSE(frmGestion.isLoaded());
  ASSERT_TRUE(modPrint::PrintJob);
  const clsPrint& job = *modPrint::PrintJob;
  EXPECT_EQ(job.Orientation(), 2);
  ASSERT_EQ(job.Tables.Count(), 1);
  const auto& t = job.Tables.Item(1);
  ASSERT_EQ(t.TextArray_.rows(), 5);
  EXPECT_EQ(t.TextArray_(1, 1), "Référence");
  EXPECT_EQ(t.TextArray_(3, 2), "12,50");
  QList<int> largeurs, alignements;
  for (int j = 1; j <= t.Columns.Count(); ++j) {
    largeurs << int(t.Columns.Item(j).ColumnWidth);
    alignements << t.Columns.Item(j).BodyAlign;
  }
  EXPECT_EQ(largeurs, (QList<int>{15, 36, 36, 36, 36, 36, 36, 36, 0, 0, 0}));
  EXPECT_EQ(alignements, (QList<int>{0, 0, 2, 2, 0, 0, 2, 0, 0, 0, 0}));  // "8.2" is no number here
  modPrint::PrintJob.reset();
  modPrint::setImprimantes(ancienne);
  modPrint::OubliePrinter();
}

}  // namespace

namespace {

// A picture file of w × h pixels.
void image(const QString& chemin, int w, int h) {
  QDir().mkpath(QFileInfo(chemin).path());
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(Qt::red);
  ASSERT_TRUE(i.save(chemin, QFileInfo(chemin).suffix().toUpper().toLatin1().constData()));
}

// The picture chosen for an article is copied under the name its reference gives it: a link that
// stands under that name in a shared data folder (to the settings, or to another article's
// picture) is replaced by the copy, and the file it named keeps its bytes.
TEST_F(Gestion, AnArticlesPictureNeverWritesThroughALinkAtItsName) {
  const QString images = tables_ + QStringLiteral("/Images");
  image(images + QStringLiteral("/A1.bmp"), 40, 20);
  image(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"), 30, 30);
  const QByteArray photo = testenv::readAll(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"));
  for (const char* cible : {"../../Param.ini", "A1.bmp"}) {
    SCOPED_TRACE(cible);
    [&] {
      const QString lien = images + QStringLiteral("/A2.JPG");
      QFile::remove(lien);
      const QString vise = QDir(images).absoluteFilePath(QString::fromUtf8(cible));
      const QByteArray avant = testenv::readAll(vise);
      ASSERT_FALSE(avant.isEmpty());
      ASSERT_TRUE(QFile::link(QString::fromUtf8(cible), lien));
      choisit(1);
      f->MSFlexGrid1.setRow(2);
      {
        uitest::Dialogs dlg;
        dlg.expectOpenFile(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"));
        f->cmdImg.click();
      }
      EXPECT_TRUE(testenv::readAll(vise) == avant) << "written through the link";
      EXPECT_FALSE(QFileInfo(lien).isSymLink());
      EXPECT_TRUE(testenv::readAll(lien) == photo);
      EXPECT_EQ(f->imgArt.tag(), lien);
    }();
  }
}

// The article's picture follows the row opened; "Image..." copies the chosen file under the
// reference, refuses a reference that cannot name a file, and "Supprimer" deletes only the
// article's own picture.
TEST_F(Gestion, ArticlePictures) {
  const QString images = tables_ + QStringLiteral("/Images");
  image(images + QStringLiteral("/A1.bmp"), 40, 20);
  image(images + QStringLiteral("/A2x.bmp"), 10, 10);
  image(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"), 30, 30);
  choisit(1);
  ouvre(1, 1);
  EXPECT_EQ(f->imgArt.tag(), images + QStringLiteral("/A1.bmp"));
  EXPECT_FALSE(f->imgArt.picture().isNull());
  EXPECT_EQ(f->imgArt.height(), f->imgArt.width() / 2);  // fitted to the picture's shape
  ASSERT_TRUE(f->FermeSaisie());
  ouvre(2, 1);
  EXPECT_EQ(f->imgArt.tag(), "");
  EXPECT_TRUE(f->imgArt.picture().isNull());
  ASSERT_TRUE(f->FermeSaisie());

  {
    uitest::Dialogs dlg;
    dlg.expectOpenFile(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"));
    f->cmdImg.click();
  }
  EXPECT_TRUE(QFile::exists(images + QStringLiteral("/A2.JPG")));
  EXPECT_EQ(f->imgArt.tag(), images + QStringLiteral("/A2.JPG"));
  {
    uitest::Dialogs dlg;
    dlg.expectFileCancel();
    f->cmdImg.click();
  }
  // A reference that would leave the pictures folder, and an empty one, get no picture.
  tape(3, 0, "../A9");
  {
    uitest::Dialogs dlg;
    dlg.expectOpenFile(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"));
    dlg.expectMsgBox(ui::testing::contains("ne peut pas servir de nom à une image"), ui::vbOK);
    f->cmdImg.click();
  }
  EXPECT_FALSE(QFile::exists(tables_ + QStringLiteral("/A9.JPG")));
  EXPECT_TRUE(f->imgArt.picture().isNull());
  tape(3, 0, " ");
  {
    uitest::Dialogs dlg;
    dlg.expectOpenFile(dir_.path() + QStringLiteral("/mes.photos/vis.JPG"));
    dlg.expectMsgBox("Le numéro de référence de cet article doit être présent pour ajouter d'une "
                     "image",
                     ui::vbOK);
    f->cmdImg.click();
  }
  EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 3);

  f->MSFlexGrid1.setRow(2);
  f->cmdKillImg.click();
  EXPECT_FALSE(QFile::exists(images + QStringLiteral("/A2.JPG")));
  EXPECT_TRUE(QFile::exists(images + QStringLiteral("/A2x.bmp")));
  EXPECT_TRUE(QFile::exists(images + QStringLiteral("/A1.bmp")));
  EXPECT_EQ(f->imgArt.tag(), "");
}

// The article's own picture chosen again under another name of it (its folder named in another
// case, as in a folder copied from Windows) is the same file: shown, and left as it is, never
// written over itself.
TEST_F(Gestion, OwnPictureChosenUnderAnotherNameIsLeftAsItIs) {
  const QString stockee = tables_ + QStringLiteral("/IMAGES/A1.bmp");
  image(stockee, 40, 20);
  struct stat avant {};
  ASSERT_EQ(::stat(QFile::encodeName(stockee).constData(), &avant), 0);
  choisit(1);
  ouvre(1, 1);
  ASSERT_TRUE(f->FermeSaisie());
  ASSERT_EQ(f->MSFlexGrid1.row(), 1);
  {
    uitest::Dialogs dlg;
    dlg.expectOpenFile(stockee);
    f->cmdImg.click();
  }
  EXPECT_FALSE(f->imgArt.picture().isNull());
  EXPECT_EQ(f->imgArt.tag(), stockee);
  struct stat apres {};
  ASSERT_EQ(::stat(QFile::encodeName(stockee).constData(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino) << "the picture was written over itself";
  EXPECT_FALSE(QFileInfo::exists(tables_ + QStringLiteral("/Images")));
}

}  // namespace
