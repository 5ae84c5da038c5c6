// The journal window when things go wrong: a journal that cannot be written, a document already in
// its place, commands with no invoice selected, and search mode's own column widths.
#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include "core/modFiles.h"
#include "document/documents_etat.h"
#include "payments/frmPay.h"
#include "payments_env.h"

using paytest::PaymentsTest;

namespace {

// An invoice row has 15 fields; the tenth is the total, here 83,58 + 16,72 = 100,30.
const QString kF1 = QStringLiteral("01/03/2024;F-2024-1;C1;Alice;En attente;83,58;16,72;0;0;100,30;;0;;;");
const QString kF2 = QStringLiteral("03/03/2024;F-2024-2;C2;;En attente;10;2;0;0;12;;0;;;");

// Each test may leave the journal read-only, the window loaded or the search flag set, so the
// teardown undoes all three before the base fixture's own.
class JournalFaults : public PaymentsTest {
 protected:
  void TearDown() override {
    // Write access comes back first, even when a failed assertion ended the test before its own
    // restore.
    QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner | QFile::WriteOwner);
    // The window goes while the search flag still stands, so that it closes in the mode the test
    // left.
    frmPay.reset();
    Module1::bRecherche = false;
    PaymentsTest::TearDown();
  }
  // The search starts below the heading row, so 0 can mean "not listed". An empty number finds the
  // first row whose number cell is empty.
  int ligne(FrmPay& f, const QString& n) {
    for (int r = 1; r < f.gridFact.rows(); ++r)
      if (f.gridFact.textMatrix(r, 2) == n) return r;
    return 0;
  }
  QString param() const { return dir_.path() + QStringLiteral("/Param.ini"); }
};

TEST_F(JournalFaults, FailedSaveBooksNothingAndASecondOkBooksOnce) {
  journal({kF1, kF2});
  document(QStringLiteral("F-2024-1"), 2);
  const QByteArray avant = octets();
  FrmPay& f = frmPay.get();
  f.gridFact.setRow(ligne(f, QStringLiteral("F-2024-1")));
  f.cmdNew.click();
  f.txtMontant.setText(QStringLiteral("30"));
  // With the file read-only, the write behind the next click on cmdRec has to fail.
  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("lecture seule"), ui::vbOK);
    f.cmdRec.click();
  }
  // Nothing in the file, nothing in memory, the panel still open on what was typed.
  EXPECT_EQ(octets(), avant);
  // The table in memory is checked apart from the file: a payment added there before the failed
  // write would count as paid.
  EXPECT_EQ(journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, QStringLiteral("F-2024-1")).somme, 0);
  EXPECT_EQ(f.lstDetail.listCount(), 0);
  EXPECT_TRUE(f.fraModif.visible());
  EXPECT_FALSE(f.bPaiementsModifies);

  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner | QFile::WriteOwner));
  f.cmdRec.click();
  // This second click must find nothing left to book.
  f.cmdRec.click();
  // Two lines bear the number, the invoice and its one payment; a double booking would make three.
  EXPECT_EQ(lignes().count(QStringLiteral(";F-2024-1;")), 2);
  EXPECT_TRUE(lignes().endsWith(QStringLiteral("15/03/2024;F-2024-1;C1;Facture;;;;;;100,3;30\r\n")));
  EXPECT_EQ(f.lstDetail.listCount(), 1);
}

TEST_F(JournalFaults, MoveToTheFileItsOwnPlaceLeavesItWhole) {
  const QString doc = document(QStringLiteral("F-2024-1"), 3, QStringLiteral("[Lignes]\r\nD1=Tarte\r\n"));
  const QByteArray avant = testenv::readAll(doc);
  // The document already lies in the folder of state 3, so source and target are the same path:
  // writing the target and then removing the original would lose the only copy.
  const etatdoc::Deplacement d = etatdoc::DeplaceDocument(QStringLiteral("F-2024-1"), 3);
  EXPECT_EQ(d.resultat, etatdoc::Resultat::SurPlace);
  EXPECT_EQ(testenv::readAll(doc), avant);
  EXPECT_EQ(QDir(QFileInfo(doc).path()).entryList(QDir::Files).size(), 1);
}

// A move writes the file whole into its new folder, its new state in it, before the original goes;
// the temporary file that a move killed in the middle of its write left there is removed.
TEST_F(JournalFaults, AMoveWritesTheNewFileWholeAndClearsWhatAKilledMoveLeft) {
  const QString doc = document(QStringLiteral("F-2024-1"), 2, QStringLiteral("Descr0=Tarte\r\n"));
  const QString cible = Module1::DossiersFactures[3] + QStringLiteral("/C1_F-2024-1_20240301.vur");
  ASSERT_TRUE(QDir().mkpath(Module1::DossiersFactures[3]));
  // A child that ends at once and is waited for gives the number of a process that no longer runs,
  // which the name of the leftover file needs.
  const pid_t mort = ::fork();
  // _exit leaves without running the exit handlers and static destructors the child inherited from
  // the test program.
  if (mort == 0) ::_exit(0);
  ::waitpid(mort, nullptr, 0);
  const QString reste = Module1::DossiersFactures[3] +
                        QStringLiteral("/.C1_F-2024-1_20240301.vur.tmp%1-0").arg(mort);
  // The leftover stops inside the "Etat" key, as a write cut short would.
  ASSERT_TRUE(testenv::writeAll(reste, "[Facture]\r\nType=1\r\nEt"));
  const etatdoc::Deplacement d = etatdoc::DeplaceDocument(QStringLiteral("F-2024-1"), 3);
  EXPECT_EQ(d.resultat, etatdoc::Resultat::Deplace);
  EXPECT_EQ(d.fichier, cible);
  EXPECT_FALSE(QFile::exists(doc));
  // The stored Etat is one less than the state asked for: state 3 is written as 2.
  EXPECT_EQ(testenv::readAll(cible), QByteArray("[Facture]\r\nType=1\r\nEtat=2\r\nNFacture=F-2024-1\r\nDescr0=Tarte\r\n"));
  // The temporary name begins with a dot, so only a listing with hidden files would show one left
  // behind.
  EXPECT_EQ(QDir(Module1::DossiersFactures[3]).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("C1_F-2024-1_20240301.vur")});
}

// "Supprimer un paiement" and "Supprimer les écritures ..." without a selected invoice of the
// journal: a message, and the journal untouched.
struct CasSansFacture {
  // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* nom;
  bool effacer;      // the clearing button, else the single-payment deletion
  bool placeholder;  // the selected line is the placeholder row (empty number)
  const char* message;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const CasSansFacture& c, std::ostream* os) { *os << c.nom; }

class SansFacture : public JournalFaults, public ::testing::WithParamInterface<CasSansFacture> {};

TEST_P(SansFacture, ActsOnNothing) {
  const CasSansFacture& c = GetParam();
  journal({QStringLiteral(";;;;;;;;;;"), kF1, QStringLiteral("02/03/2024;;C1;Facture;;;;;;0;5")});
  const QByteArray avant = octets();
  FrmPay& f = frmPay.get();
  if (c.placeholder) {
    const int r = ligne(f, QString());
    ASSERT_GT(r, 0);
    f.gridFact.setRow(r);
    // The last detail line is selected too, so only the empty number is left to stop the deletion.
    f.lstDetail.setListIndex(f.lstDetail.listCount() - 1);
  } else {
    f.cmbNFacture.setListIndex(-1);
  }
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QString::fromUtf8(c.message), ui::vbOK);
  (c.effacer ? f.cmdDeleteFact : f.cmdKill).click();
  EXPECT_EQ(octets(), avant);
}

// Both buttons are tried with both kinds of missing invoice; the message depends on the button
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cas, SansFacture,
    ::testing::Values(
        CasSansFacture{"DeleteNoSelection", false, false,
                       "Sélectionner d'abord la ligne à supprimer dans la liste de détail"},
        CasSansFacture{"DeleteEmptyNumber", false, true,
                       "Sélectionner d'abord la ligne à supprimer dans la liste de détail"},
        CasSansFacture{"ClearNoSelection", true, false,
                       "Sélectionnez d'abord une facture dans le tableau ci-dessus"},
        CasSansFacture{"ClearEmptyNumber", true, true,
                       "Sélectionnez d'abord une facture dans le tableau ci-dessus"}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(JournalFaults, SearchModeLeavesThePaymentWidthsAlone) {
  journal({kF1});
  // Each column gets its own width, 1001 to 1013, so a value changed or stored under another
  // column shows.
  for (int i = 1; i <= 13; ++i)
    modFiles::EcritIni(QStringLiteral("PayCols"), QStringLiteral("Col%1").arg(i), QString::number(1000 + i), param());
  const QByteArray avant = testenv::readAll(param());
  // The flag is set before the window loads, so that it opens in search mode.
  Module1::bRecherche = true;
  FrmPay& f = frmPay.get();
  // Column 5 is hidden here although Param.ini holds 1005 for it.
  EXPECT_EQ(f.gridFact.colWidth(5), 0);
  // A width changed by hand gives the unload something to save: if search mode wrote it, Col2
  // would read 4321 instead of 1002.
  f.gridFact.setColWidth(2, 4321);
  f.Unload();
  EXPECT_EQ(testenv::readAll(param()).indexOf("[PayCols]"), avant.indexOf("[PayCols]"));
  for (int i = 1; i <= 13; ++i)
    EXPECT_EQ(modFiles::LitIni(QStringLiteral("PayCols"), QStringLiteral("Col%1").arg(i), param(), {}),
              QString::number(1000 + i));
  // Payments mode does remember them.
  Module1::bRecherche = false;
  // The same change and unload with the flag cleared show that the check above passes because of
  // the mode, not because widths are never saved.
  FrmPay& g = frmPay.get();
  g.gridFact.setColWidth(2, 4321);
  g.Unload();
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("PayCols"), QStringLiteral("Col2"), param(), {}), "4321");
}

}  // namespace
