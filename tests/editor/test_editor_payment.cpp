// The editor's payment command on real invoices saved by the editor: the journal's bytes after
// the document save in each state and after the payments, the invoice moving to its paid state,
// one write of the journal for a payment (settling or not), a payment whose write fails booking
// nothing, the raw VAT figures of the saved invoice row, saves that do not complete stopping
// the payment command and the opening from search mode, and what the user types while a document
// opens from search mode going into that document.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <functional>

#include "core/modCSV.h"
#include "document/journal_paiements.h"
#include "document/montants.h"

#include "payments/frmNewPaiement.h"
#include "common/evenements_x.h"
#include "payments/frmPay.h"
#include "ui/retour_ligne.h"
#include "tests/document/journal_env.h"
#include "tests/common/affichage_x.h"
#include "tests/common/moitie_enfant.h"
#include "tests/common/pannes_fs.h"
#include "tests/editor/document_env.h"

namespace {

const QByteArray kEnTete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"\r\n";

class EditorPayment : public documenttest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testenv::writeAll(Module1::FichierModesP,
                                  "Mode\r\n" + platform::cp1252::encode(QStringLiteral("Chèque\r\nVirement\r\n"))));
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, kEnTete));
  }
  void TearDown() override {
    frmNewPaiement.reset();
    frmPay.reset();
    Module1::bRecherche = false;
    DocumentTest::TearDown();
  }
  // A new invoice of client key C1 and salesperson Alice, one line of 100 at 20 %, in state s
  // (1 to 3), not saved.
  void facture(int s, const QString& client = QStringLiteral("C1")) {
    nouveau(2, client);
    m->lblClient[0].setTag(client);
    if (m->cmbVendeurs.findItem(QStringLiteral("Alice")) < 0) m->cmbVendeurs.AddItem(QStringLiteral("Alice"));
    m->cmbVendeurs.setListIndex(m->cmbVendeurs.findItem(QStringLiteral("Alice")));
    m->cmbEtat.setListIndex(s - 1);
  }
  std::string octets() const { return testenv::readAll(Module1::FichierJournal).toStdString(); }
  // The journal window opened to search documents, the invoice Numero chosen (none when it is
  // not listed).
  FrmPay& recherche(const QString& Numero) {
    Module1::bRecherche = true;
    FrmPay& f = frmPay.get();
    for (int i = 1; i < f.gridFact.rows(); ++i)
      if (f.gridFact.textMatrix(i, 2) == Numero) f.cmbNFacture.setListIndex(i - 1);
    return f;
  }
  static std::string rangs(std::initializer_list<const char*> Rows) {
    QByteArray b = kEnTete;
    for (const char* r : Rows) b += platform::cp1252::encode(QString::fromUtf8(r)) + "\r\n";
    return b.toStdString();
  }
  // One payment from the editor's dialog: the amount typed, the mode chosen, OK; Boites are the
  // boxes that OK raises (the settling save's questions).
  void paie(const QString& Montant, std::initializer_list<std::pair<QString, int>> Boites = {},
            const char* Solde = nullptr) {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmNewPaiement>([&](FrmNewPaiement& d) {
      if (Solde) { EXPECT_EQ(d.txtPaiement[6].text(), QString::fromUtf8(Solde)); }
      d.txtPaiement[8].setText(Montant);
      d.cmbModeP.setListIndex(d.cmbModeP.findItem(QStringLiteral("Chèque")));
      for (const auto& [t, r] : Boites) dlg.expectMsgBox(motif(t), r);
      d.cmdOk.click();
    });
    m->NouveauPaiement();
  }
};

TEST_F(EditorPayment, EditorPaymentRowTakesTheRawTotals) {
  Module1::SymboleMonnaie = QStringLiteral("€");
  facture(2);
  m->Montant(0);
  ASSERT_NE(m->txtNet.text(), m->txtNet.tag());  // the text carries the currency symbol
  // No file yet: the command saves the invoice first (numbered F-2024-17, its journal row).
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(msg(4), ui::vbOK);
    dlg.expectModal<FrmNewPaiement>([](FrmNewPaiement& d) { d.cmdUndo.click(); });
    m->NouveauPaiement();
  }
  const char* kFacture = "15/03/2024;F-2024-17;C1;Alice;En attente;100,00;20,00;0,00;0,00;120,00;;0,00;14/04/2024;0;";
  EXPECT_EQ(octets(), rangs({kFacture}));
  EXPECT_EQ(fichiers(2, 2).size(), 1);

  // The typed amount is rounded before the tests: 120,004 settles the invoice, which is saved
  // into its paid state's folder; that save gives every row of the number the invoice's total
  // (plain form) and books nothing more on the invoice row.
  paie(QStringLiteral("120,004"),
       {{msg(2) + QStringLiteral(" Payées ?"), ui::vbOK}, {msg(4), ui::vbOK}}, "120,00");
  EXPECT_EQ(octets(), rangs({"15/03/2024;F-2024-17;C1;Alice;Payées;100,00;20,00;0,00;0,00;120,00;0,00;0,00;14/04/2024;0;",
                             "15/03/2024;F-2024-17;C1;Alice;Chèque;100,00;20,00;0,00;0,00;120;120,00;;;;"}));
  EXPECT_NE(octets().find("Ch\xE8que"), std::string::npos);
  EXPECT_EQ(m->cmbEtat.listIndex(), 2);
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_TRUE(fichiers(2, 2).isEmpty());
  EXPECT_EQ(fichiers(2, 3).size(), 1);
}

// A payment booked in the journal window that settles the open invoice moves its file to the
// paid folder: the open invoice follows it (its state shows "Payées", unchanged), shows the payment
// once the window is closed, and Ctrl+S replaces the file where it lies instead of offering to
// move it back.
TEST_F(EditorPayment, TheOpenInvoiceFollowsAPaymentBookedInTheJournalWindow) {
  // Two invoices waiting for payment; the second stays open.
  for (const char* c : {"C1", "C2"}) {
    facture(2, QString::fromLatin1(c));
    ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  }
  FrmPay& f = frmPay.get();
  ASSERT_EQ(f.gridFact.rows(), 3);
  const int r = f.gridFact.textMatrix(1, 2) == m->ucNFact1.Numero ? 1 : 2;
  f.gridFact.setRow(3 - r);
  f.gridFact.setRow(r);
  ASSERT_EQ(f.cmbNFacture.text(), m->ucNFact1.Numero);
  f.cmdNew.click();
  f.cmdReportSolde.click();
  f.cmdRec.click();
  ASSERT_EQ(fichiers(2, 3).size(), 1);
  ASSERT_EQ(fichiers(2, 2).size(), 1);
  EXPECT_TRUE(fichiers(2, 3).first().startsWith("C2_")) << fichiers(2, 3).first().toStdString();
  EXPECT_EQ(m->cmbEtat.listIndex(), 2);
  EXPECT_FALSE(m->cmdMenu[17].visible());  // no payment command for a paid invoice
  EXPECT_FALSE(Module1::bModifie);
  f.cmdOk.click();
  EXPECT_TRUE(m->txtTPaiement.visible());

  m->SetFocus();
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(msg(1), ui::vbOK);
    dlg.expectMsgBox(msg(4), ui::vbOK);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(m->widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(m->widget(), &release);
  }
  EXPECT_EQ(fichiers(2, 2).size(), 1);
  ASSERT_EQ(fichiers(2, 3).size(), 1);
  const QString paye = modFiles::DossierEtat(QStringLiteral("2024"), 2, 3) + u'/' + fichiers(2, 3).first();
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("Facture"), QStringLiteral("Etat"), paye, {}), "2");
  EXPECT_EQ(m->FichierDocument, paye);
}

TEST_F(EditorPayment, ThirdPaymentSettlesAndTheFourthIsRefused) {
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  paie(QStringLiteral("20"), {}, "120,00");
  paie(QStringLiteral("30"), {}, "100,00");
  EXPECT_EQ(m->cmbEtat.listIndex(), 1);
  // The last allowed payment: the notice, the balance preset; it settles the invoice.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Dernier acompte enregistrable pour cette facture"), ui::vbOK);
    dlg.expectModal<FrmNewPaiement>([&dlg](FrmNewPaiement& d) {
      EXPECT_EQ(d.txtPaiement[8].text(), "70");
      d.cmbModeP.setListIndex(d.cmbModeP.findItem(QStringLiteral("Virement")));
      dlg.expectMsgBox(msg(2) + QStringLiteral(" Payées ?"), ui::vbOK);
      dlg.expectMsgBox(msg(4), ui::vbOK);
      d.cmdOk.click();
    });
    m->NouveauPaiement();
  }
  EXPECT_EQ(m->cmbEtat.listIndex(), 2);
  EXPECT_EQ(octets(), rangs({"15/03/2024;F-2024-17;C1;Alice;Payées;100,00;20,00;0,00;0,00;120,00;0,00;0,00;14/04/2024;0;",
                             "15/03/2024;F-2024-17;C1;Alice;Chèque;100,00;20,00;0,00;0,00;120;20,00;;;;",
                             "15/03/2024;F-2024-17;C1;Alice;Chèque;100,00;20,00;0,00;0,00;120;30,00;;;;",
                             "15/03/2024;F-2024-17;C1;Alice;Virement;100,00;20,00;0,00;0,00;120;70,00;;;;"}));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("3 acomptes sont déjà enregistrés"), ui::vbOK);
  m->NouveauPaiement();
}

// The dialog as a user fills it: the amount typed, Enter. Without a mode the payment is refused
// with a message, the list given the focus and nothing booked; with one, Enter books it.
TEST_F(EditorPayment, EnterBooksAndAPaymentWithoutModeIsRefused) {
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const std::string avant = octets();
  uitest::Dialogs dlg;
  dlg.expectModal<FrmNewPaiement>([&](FrmNewPaiement& d) {
    d.txtPaiement[8].SetFocus();
    d.txtPaiement[8].setText(QStringLiteral("20"));
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("mode de paiement")), ui::vbOK);
    QTest::keyClick(d.txtPaiement[8].widget(), Qt::Key_Return);
    EXPECT_TRUE(d.isLoaded());
    EXPECT_EQ(octets(), avant);
    EXPECT_TRUE(d.cmbModeP.hasFocus());
    d.cmbModeP.setListIndex(d.cmbModeP.findItem(QStringLiteral("Chèque")));
    d.txtPaiement[8].SetFocus();
    QTest::keyClick(d.txtPaiement[8].widget(), Qt::Key_Return);
  });
  m->NouveauPaiement();
  dlg.verify();
  EXPECT_FALSE(frmNewPaiement.isLoaded());
  EXPECT_NE(octets().find("\r\n15/03/2024;F-2024-17;C1;Alice;Ch\xE8que;100,00;20,00;0,00;0,00;120,00;20,00\r\n"),
            std::string::npos)
      << octets();
}

// A journal another program wrote in UTF-8 without its mark, with a name whose characters
// Windows-1252 lacks (Polish letters, an arrow, an emoji, Chinese): it is read as UTF-8, and the
// rows the invoice's save and its payment add are written in UTF-8 too, so that the file holds
// one encoding and every name as it was.
class JournalUtf8 : public EditorPayment, public ::testing::WithParamInterface<const char*> {};

TEST_P(JournalUtf8, GetsItsNewRowsInUtf8) {
  const QString nom = QString::fromUtf8(GetParam());
  const QString ancien = QStringLiteral("02/01/2024;F-2024-1;") + nom +
                         QStringLiteral(";Alice;En attente;10,00;2,00;0,00;0,00;12,00;;0,00;01/02/2024;0;");
  const QByteArray avant = kEnTete + ancien.toUtf8() + "\r\n";
  ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, avant));
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  paie(QStringLiteral("20"));
  const QByteArray apres = testenv::readAll(Module1::FichierJournal);
  EXPECT_TRUE(apres.startsWith(avant)) << apres.toStdString();
  EXPECT_EQ(platform::cp1252::detectForm(apres).encoding, platform::cp1252::Encoding::Utf8);
  // One encoding: the whole file is UTF-8.
  EXPECT_EQ(QString::fromUtf8(apres).toUtf8(), apres);
  const QString texte = QString::fromUtf8(apres);
  EXPECT_TRUE(texte.contains(ancien));
  EXPECT_TRUE(texte.contains(QStringLiteral("\r\n15/03/2024;F-2024-17;C1;Alice;Chèque;100,00;20,00;0,00;0,00;120,00;20,00\r\n")))
      << apres.toStdString();
  EXPECT_EQ(apres.count("\xE8"), 0);
  // Read back as the program reads it: the name and the mode as they were written.
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierJournal, 4));
  EXPECT_EQ(Module1::TabJournal.at(1), ancien);
  EXPECT_TRUE(Module1::TabJournal.join(u'|').contains(QStringLiteral("Chèque")));
}

const char* const kNomsCas[] = {"Polonais", "Fleche", "Emoji", "Chinois"};
INSTANTIATE_TEST_SUITE_P(Noms, JournalUtf8,
                         ::testing::Values("Łukasz Wołowski", "Müller → Söhne", "Café \xF0\x9F\x94\xA9",
                                           "北京 Lumière"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(kNomsCas[i.index]);
                         });

// The export of either grid writes its amounts as plain numbers ("1000,00"): a spreadsheet reads
// "1 000,00" with a no-break space as text.
TEST_F(EditorPayment, ExportWritesAmountsWithoutThousandsSeparator) {
  facture(2);
  ligne(0, QStringLiteral("1000"), QStringLiteral("1"), 1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  paie(QStringLiteral("1000"));
  FrmPay& f = frmPay.get();
  modCSV::ExeTableur = QStringLiteral("/bin/true");
  const struct {
    int grille;
    const char* montant;  // an amount the grid shows with a no-break space
  } cas[] = {{0, "1000,00"}, {1, "1000,00"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.grille);
    f.optGrid[c.grille].setValue(true);
    const QString csv = dir_.path() + QStringLiteral("/Paiements%1.csv").arg(c.grille);
    {
      uitest::Dialogs dlg;
      dlg.expectSaveFile(csv);
      f.cmdExport.click();
    }
    const QByteArray octets = testenv::readAll(csv);
    EXPECT_TRUE(octets.contains(QByteArray(";") + c.montant)) << octets.toStdString();
    EXPECT_FALSE(octets.contains('\xA0')) << octets.toStdString();
  }
}

// An amount beyond what the program takes, either way, is refused with a message and the focus
// on its box; nothing is written (a negative one used to pass the change check and be stored
// wrapped round).
TEST_F(EditorPayment, AnAbsurdAmountIsRefusedAtEntry) {
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const std::string avant = octets();
  for (const char* tape : {"-100000000000000000000", "-1000000000000", "1e300"}) {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmNewPaiement>([&dlg, tape](FrmNewPaiement& d) {
      d.txtPaiement[8].setText(QString::fromLatin1(tape));
      d.cmbModeP.setListIndex(d.cmbModeP.findItem(QStringLiteral("Chèque")));
      dlg.expectMsgBox(montants::MessageMontantRefuse(), ui::vbOK);
      d.cmdOk.click();
      EXPECT_TRUE(d.visible()) << tape;
      EXPECT_TRUE(d.txtPaiement[8].hasFocus()) << tape;
      d.cmdUndo.click();
    });
    m->NouveauPaiement();
    dlg.verify();
    EXPECT_EQ(octets(), avant) << tape;
  }
  EXPECT_EQ(m->cmbEtat.listIndex(), 1);
}

// One payment from the dialog on an invoice saved waiting for payment: the journal written once,
// with the payment row and, when the payment settles the invoice, the invoice row in its paid
// state (the save into the paid folder writes nothing more); a partial payment leaves the invoice
// row alone.
struct CasEcriture {
  const char* nom;
  const char* montant;
  bool solde;
  const char* apres;  // the rows after the header
};
void PrintTo(const CasEcriture& c, std::ostream* os) { *os << c.nom; }

class UneEcriture : public EditorPayment, public ::testing::WithParamInterface<CasEcriture> {};

TEST_P(UneEcriture, OfTheJournal) {
  const CasEcriture& c = GetParam();
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  journaltest::Ecritures ecritures(Module1::FichierJournal);
  if (c.solde)
    paie(QString::fromLatin1(c.montant),
         {{msg(2) + QStringLiteral(" Payées ?"), ui::vbOK}, {msg(4), ui::vbOK}});
  else
    paie(QString::fromLatin1(c.montant));
  EXPECT_EQ(ecritures.nombre(), 1);
  EXPECT_EQ(octets(), (kEnTete + platform::cp1252::encode(QString::fromUtf8(c.apres).replace(u'\n', QStringLiteral("\r\n")))).toStdString());
  EXPECT_EQ(m->cmbEtat.listIndex(), c.solde ? 2 : 1);
  EXPECT_EQ(fichiers(2, 3).size(), c.solde ? 1 : 0);
  EXPECT_FALSE(Module1::bModifie);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, UneEcriture,
    ::testing::Values(
        CasEcriture{"Settling", "120", true,
                    "15/03/2024;F-2024-17;C1;Alice;Payées;100,00;20,00;0,00;0,00;120,00;0,00;0,00;14/04/2024;0;\n"
                    "15/03/2024;F-2024-17;C1;Alice;Chèque;100,00;20,00;0,00;0,00;120;120,00;;;;\n"},
        CasEcriture{"Partial", "45", false,
                    "15/03/2024;F-2024-17;C1;Alice;En attente;100,00;20,00;0,00;0,00;120,00;;0,00;14/04/2024;0;\n"
                    "15/03/2024;F-2024-17;C1;Alice;Chèque;100,00;20,00;0,00;0,00;120,00;45,00\n"}),
    [](const auto& i) { return std::string(i.param.nom); });

// A journal that cannot be written: the message of the write, the dialog still open on what was
// typed, nothing booked, the invoice still waiting for payment in its folder.
class EcritureRefusee : public EditorPayment, public ::testing::WithParamInterface<bool> {};

TEST_P(EcritureRefusee, BooksNothingAndKeepsTheDialogOpen) {
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QByteArray avant = testenv::readAll(Module1::FichierJournal);
  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner));
  journaltest::Ecritures ecritures(Module1::FichierJournal);
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmNewPaiement>([&](FrmNewPaiement& d) {
      d.txtPaiement[8].setText(GetParam() ? QStringLiteral("120") : QStringLiteral("45"));
      d.cmbModeP.setListIndex(d.cmbModeP.findItem(QStringLiteral("Chèque")));
      dlg.expectMsgBox(ui::testing::contains("lecture seule"), ui::vbOK);
      d.cmdOk.click();
      EXPECT_TRUE(frmNewPaiement.isLoaded());
      EXPECT_EQ(d.txtPaiement[8].text(), GetParam() ? QStringLiteral("120") : QStringLiteral("45"));
      d.cmdUndo.click();
    });
    m->NouveauPaiement();
  }
  QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(ecritures.nombre(), 0);
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal), avant);
  EXPECT_EQ(journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, QStringLiteral("F-2024-17")).somme, 0);
  EXPECT_EQ(m->cmbEtat.listIndex(), 1);
  EXPECT_EQ(fichiers(2, 2).size(), 1);
  EXPECT_TRUE(fichiers(2, 3).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cas, EcritureRefusee, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "Settling" : "Partial"; });

// The journal's folder not confirmed by the system after the payment is written (its flush fails):
// the payment is booked and the dialog closes, and one box says so with the folder and the
// system's reason: the payment's own box for a part payment, the settling save's confirmation
// for a payment that settles the invoice.
class DossierNonConfirme : public EditorPayment, public ::testing::WithParamInterface<bool> {};

TEST_P(DossierNonConfirme, IsToldInTheOneBoxOfThePayment) {
  const bool solde = GetParam();
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString dossier = QFileInfo(Module1::FichierJournal).absolutePath();
  const QString nonConfirme = QStringLiteral("mais le système n'a pas confirmé l'écriture du dossier « %1 » : "
                                             "erreur d'entrée-sortie.")
                                  .arg(QDir::toNativeSeparators(dossier));
  const QString boite = solde ? msg(4) : QStringLiteral("Le paiement a été enregistré dans le journal.");
  bool donnee = false;
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmNewPaiement>([&](FrmNewPaiement& d) {
      d.txtPaiement[8].setText(solde ? QStringLiteral("120") : QStringLiteral("45"));
      d.cmbModeP.setListIndex(d.cmbModeP.findItem(QStringLiteral("Chèque")));
      if (solde) dlg.expectMsgBox(msg(2) + QStringLiteral(" Payées ?"), ui::vbOK);
      dlg.expectMsgBox(ui::testing::contains(boite), ui::vbOK);
      // The folder as the system names it (links resolved); its own flush alone fails.
      pannes_fs::Panne p("fsync_dossier", QFileInfo(dossier).canonicalFilePath() + u'/', EIO);
      d.cmdOk.click();
      donnee = p.Donnee();
    });
    m->NouveauPaiement();
    dlg.verify();
    const QStringList boites = dlg.log().filter(QStringLiteral("MsgBox: "));
    ASSERT_FALSE(boites.isEmpty());
    EXPECT_TRUE(boites.last().contains(boite)) << boites.join(u'|').toStdString();
    EXPECT_TRUE(boites.last().contains(nonConfirme)) << boites.join(u'|').toStdString();
    EXPECT_EQ(boites.join(u'|').count(nonConfirme), 1) << boites.join(u'|').toStdString();
  }
  EXPECT_TRUE(donnee);
  EXPECT_FALSE(frmNewPaiement.isLoaded());
  EXPECT_DOUBLE_EQ(journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, QStringLiteral("F-2024-17")).somme,
                   solde ? 120.0 : 45.0);
  EXPECT_EQ(m->cmbEtat.listIndex(), solde ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, DossierNonConfirme, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "Settling" : "Partial"; });

// The invoice row takes the VAT figures of the last recomputation (the same raw figures as the
// payment row), stored as the VAT captions stored them: rounded half away from zero on the
// decimal value, without grouping, "0,00" without VAT.
struct CasTVA {
  const char* nom;
  const char* prix;
  int code;        // VAT code of the line (1 20 %, 2 5,5 %, 3 10 %)
  bool sansTVA;
  const char* tva;  // fields 7 to 9 of the invoice row
};
void PrintTo(const CasTVA& c, std::ostream* os) { *os << c.nom; }

class TVAFacture : public EditorPayment, public ::testing::WithParamInterface<CasTVA> {};

TEST_P(TVAFacture, StoredAsTheCaptionsWere) {
  const CasTVA& c = GetParam();
  nouveau(2, QStringLiteral("C1"));
  m->lblClient[0].setTag(QStringLiteral("C1"));
  ligne(0, QString::fromUtf8(c.prix), QStringLiteral("1"), c.code);
  if (c.sansTVA) m->chkSansTVA.setValue(ui::vbChecked);
  m->cmbEtat.setListIndex(1);
  m->Montant(0);
  QStringList legendes;
  for (int k = 0; k < 3; ++k) legendes << journal::MontantStocke(m->lblTVA[7 + 4 * k].caption());
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QStringList rang = platform::cp1252::decode(testenv::readAll(Module1::FichierJournal))
                               .split(QStringLiteral("\r\n")).value(1).split(u';');
  EXPECT_EQ(rang.mid(6, 3).join(u';'), QString::fromUtf8(c.tva));
  EXPECT_EQ(rang.mid(6, 3), legendes);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TVAFacture,
    ::testing::Values(CasTVA{"HalfCentUp", "13,375", 1, false, "2,68;0,00;0,00"},
                      CasTVA{"Grouped", "6172839,45", 1, false, "1234567,89;0,00;0,00"},
                      CasTVA{"SecondRate", "101", 2, false, "0,00;5,56;0,00"},
                      CasTVA{"Credit", "-10,1", 3, false, "0,00;0,00;-1,01"},
                      CasTVA{"WithoutVat", "100", 1, true, "0,00;0,00;0,00"}),
    [](const auto& i) { return std::string(i.param.nom); });

// The journal's bytes after the editor's save of an invoice in each state, with a payment row of
// the number already booked.
struct CasEtat {
  const char* nom;
  int etat;
  const char* apres;  // the rows after the header
};
void PrintTo(const CasEtat& c, std::ostream* os) { *os << c.nom; }

class SauveEtat : public EditorPayment, public ::testing::WithParamInterface<CasEtat> {};

TEST_P(SauveEtat, JournalBytes) {
  const CasEtat& c = GetParam();
  ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal,
                                kEnTete + "02/03/2024;F-2024-17;Old;Bob;Virement;;;;;1;30\r\n"));
  facture(c.etat);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(octets(), (kEnTete + platform::cp1252::encode(QString::fromUtf8(c.apres).replace(u'\n', QStringLiteral("\r\n")))).toStdString());
  // The header: 112 characters ending in a double quote.
  const std::string entete = octets().substr(0, octets().find("\r\n"));
  EXPECT_EQ(entete.size(), 112u);
  EXPECT_EQ(entete.back(), '"');
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SauveEtat,
    ::testing::Values(
        CasEtat{"FirstStateFollowsTheRowsOnly", 1,
                "02/03/2024;F-2024-17;C1;Alice;Virement;;;;;120;30;;;;\n"},
        CasEtat{"SecondStateAppendsTheInvoiceRow", 2,
                "02/03/2024;F-2024-17;C1;Alice;Virement;;;;;120;30;;;;\n"
                "15/03/2024;F-2024-17;C1;Alice;En attente;100,00;20,00;0,00;0,00;120,00;;0,00;14/04/2024;0;\n"},
        CasEtat{"ThirdStateBooksTheBalance", 3,
                "02/03/2024;F-2024-17;C1;Alice;Virement;;;;;120;30;;;;\n"
                "15/03/2024;F-2024-17;C1;Alice;Payées;100,00;20,00;0,00;0,00;120,00;90,00;0,00;14/04/2024;0;\n"}),
    [](const auto& i) { return std::string(i.param.nom); });

// A save that did not complete stops the payment command before its dialog: nothing booked, the
// document still marked changed.
struct CasRefus {
  const char* nom;
  const char* client;
  bool dossierOccupe;  // the file's name is taken by a folder: the write fails
  const char* message;
};
void PrintTo(const CasRefus& c, std::ostream* os) { *os << c.nom; }

class PaiementSansSauvegarde : public EditorPayment, public ::testing::WithParamInterface<CasRefus> {};

TEST_P(PaiementSansSauvegarde, StopsBeforeTheDialog) {
  const CasRefus& c = GetParam();
  facture(2, QString::fromUtf8(c.client));
  if (c.dossierOccupe) {
    ASSERT_TRUE(QDir().mkpath(modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) + u'/' +
                              QString::fromUtf8(c.client) + QStringLiteral("_F-2024-17_20240315.vur/x")));
  }
  Module1::bModifie = true;
  {
    uitest::Dialogs dlg;  // no payment dialog expected
    dlg.expectMsgBox(motif(QString::fromUtf8(c.message) + u'*'), ui::vbOK);
    m->NouveauPaiement();
  }
  EXPECT_FALSE(frmNewPaiement.isLoaded());
  EXPECT_EQ(octets(), kEnTete.toStdString());
  EXPECT_TRUE(Module1::bModifie);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PaiementSansSauvegarde,
    ::testing::Values(CasRefus{"Refused", "Atel\x01ier", false, "Le nom de fichier"},
                      CasRefus{"Failed", "C1", true, "Le document n'a pas été enregistré dans le fichier"}),
    [](const auto& i) { return std::string(i.param.nom); });

// Opening a document from search mode over a changed document whose save does not complete: the
// editor and the journal window stay as they were.
struct CasOuverture {
  const char* nom;
  bool sansEtat;  // the editor's document has no state: the save is refused
  int message;  // the message of the interface-language file that the save shows
  int reponse;
};
void PrintTo(const CasOuverture& c, std::ostream* os) { *os << c.nom; }

class OuvertureSansSauvegarde : public EditorPayment, public ::testing::WithParamInterface<CasOuverture> {};

TEST_P(OuvertureSansSauvegarde, LeavesTheEditorUntouched) {
  const CasOuverture& c = GetParam();
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString autre = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) + QStringLiteral("/C9_F-2024-50_20240301.vur");
  ASSERT_TRUE(testenv::writeAll(autre, "[Facture]\r\nType=1\r\nEtat=1\r\nNFacture=F-2024-50\r\n[Lignes]\r\n"));
  m->txtD[0].setText(QStringLiteral("Changé"));
  if (c.sansEtat) m->cmbEtat.setListIndex(-1);
  Module1::bModifie = true;
  FrmPay& f = recherche(QStringLiteral("F-2024-50"));
  ASSERT_GE(f.cmbNFacture.listIndex(), 0);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
    dlg.expectMsgBox(msg(c.message), c.reponse);
    f.cmdOpen[0].click();
  }
  EXPECT_TRUE(frmPay.isLoaded());
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-17"));
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Changé"));
  EXPECT_TRUE(Module1::bModifie);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OuvertureSansSauvegarde,
    ::testing::Values(CasOuverture{"Cancelled", false, 1, ui::vbCancel},
                      CasOuverture{"Refused", true, 19, ui::vbOK}),
    [](const auto& i) { return std::string(i.param.nom); });


// A click on line 1's price box (or its description) and keys typed while a document opens from
// the search window, the editor still showing the previous, empty document: once the document is
// shown they go into it, the window showing it is busy meanwhile; the document then counts as
// changed, and every way out asks for it (the window's close box clicked during the opening too,
// once the document is shown).
struct CasFrappe {
  const char* nom;
  qsizetype description;  // characters of the line's description (one word)
  bool prix;              // the price box clicked ("End", "5"), else the description box ("Ctrl+Home",
                          // "Shift+Right", "5": a long text is at its length limit)
  bool autresTaux;        // the document's rates differ from those in force: a box during the opening
  bool fermeture;         // then the window's close box
};
void PrintTo(const CasFrappe& c, std::ostream* os) { *os << c.nom; }

class Frappe : public EditorPayment {
 protected:
  // The opening of case c from the search window, with the click and keys given by tape (the
  // window's handle, the click's place in the main window) as soon as the opening lets events
  // run; then what the user sees.
  void ouvreEnTapant(const CasFrappe& c, const std::function<void(QWindow*, QPoint)>& tape) {
    const QString mot(c.description, u'x');
    vur::Document d;
    d.Info[0] = d.Info6 = QStringLiteral("C9");
    d.Type = QStringLiteral("1");
    d.Etat = QStringLiteral("1");
    d.NFacture = QStringLiteral("F-2024-50");
    d.Date = QStringLiteral("01/03/2024");
    d.Taux = {c.autresTaux ? QStringLiteral("19,6") : QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
    vur::LigneDocument l;
    l.Descr = mot;
    l.Unit = QStringLiteral("33,6");
    l.Quant = QStringLiteral("1");
    l.Tva = QStringLiteral("1");
    d.Lignes.push_back(l);
    ASSERT_TRUE(testenv::writeAll(modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) +
                                      QStringLiteral("/C9_F-2024-50_20240301.vur"),
                                  vur::Ecrit(d)));
    m->NewFD(0);
    ui::DoEvents();
    ui::TextBox& boite = c.prix ? m->txtU[0] : m->txtD[0];
    QWindow* fenetre = m->widget()->windowHandle();
    ASSERT_NE(fenetre, nullptr);
    const QPoint ici = boite.widget()->mapTo(m->widget(), QPoint(4, boite.widget()->height() / 2));
    FrmPay& f = recherche(QStringLiteral("F-2024-50"));
    ASSERT_GE(f.cmbNFacture.listIndex(), 0);
    bool pendant = false;
    bool occupe = false;
    QTimer::singleShot(0, m->widget(), [&] {
      pendant = frmPay.isLoaded();
      occupe = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      tape(fenetre, ici);
      if (c.fermeture) {
        // As the window system sends it.
        QCloseEvent e;
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(fenetre, &e);
      }
    });
    const QString attendu = c.prix ? QStringLiteral("33,65") : u'5' + mot.mid(1);
    {
      uitest::Dialogs dlg;
      if (c.autresTaux) dlg.expectMsgBox(msg(5), ui::vbOK);
      if (c.fermeture) dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbCancel);
      f.cmdOpen[0].click();
      EXPECT_TRUE(pendant);
      EXPECT_TRUE(occupe);
      EXPECT_FALSE(frmPay.isLoaded());
      const QDeadlineTimer limite(10000);
      while ((boite.text() != attendu || dlg.pending() > 0) && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(frmMain.isLoaded() && m->visible());
    EXPECT_TRUE(boite.text() == attendu) << "the box ends with " << boite.text().right(8).toStdString();
    EXPECT_TRUE((c.prix ? m->txtD[0] : m->txtU[0]).text() == (c.prix ? mot : QStringLiteral("33,6")));
    EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-50"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Module1::bModifie);
    {
      uitest::Dialogs question;
      question.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbCancel);
      QCloseEvent e;
      QApplication::sendEvent(fenetre, &e);
    }
    EXPECT_TRUE(frmMain.isLoaded() && m->visible());
    EXPECT_TRUE(boite.text() == attendu);
  }
};

class FrappePendantOuverture : public Frappe, public ::testing::WithParamInterface<CasFrappe> {};

TEST_P(FrappePendantOuverture, GoesIntoTheOpenedDocument) {
  const CasFrappe& c = GetParam();
  ouvreEnTapant(c, [&c](QWindow* fenetre, QPoint ici) {
    QTest::mouseClick(fenetre, Qt::LeftButton, Qt::NoModifier, ici);
    if (c.prix) {
      QTest::keyClick(fenetre, Qt::Key_End);
    } else {
      QTest::keyClick(fenetre, Qt::Key_Home, Qt::ControlModifier);
      QTest::keyClick(fenetre, Qt::Key_Right, Qt::ShiftModifier);
    }
    QTest::keyClick(fenetre, Qt::Key_5);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FrappePendantOuverture,
    ::testing::Values(CasFrappe{"Price", 12, true, false, false},
                      CasFrappe{"PriceBesideALongWord", ui::kLongText + 7, true, false, false},
                      CasFrappe{"LongWord", ui::kLongText + 7, false, false, false},
                      CasFrappe{"PriceWithTheRatesQuestion", 12, true, true, false},
                      CasFrappe{"PriceThenTheCloseBox", 12, true, false, true}),
    [](const auto& i) { return std::string(i.param.nom); });

// The same on an X display of the test's own, the click and keys sent through the X server as a
// keyboard and a mouse send them, while the opening runs.
TEST_F(Frappe, TypedOnTheDisplayWhileADocumentOpens) {
  if (!testenv::AffichageX::installe()) {
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no real keyboard to try";
  }
  testenv::AffichageX x;
  ASSERT_TRUE(x.ok()) << x.journal().toStdString();
  QString sortie;
  EXPECT_EQ(x.LanceTest(QStringLiteral("Frappe.TypedOnTheDisplay"), QStringLiteral("BRIX_FRAPPE_X"), &sortie), 0)
      << sortie.toStdString();
  EXPECT_TRUE(testenv::UnSeulTestPasse(sortie)) << sortie.toStdString();
}

// Notes the release of a key as the program receives it from the window system.
class Relache : public QObject {
 public:
  explicit Relache(int Touche) : touche_(Touche) { qApp->installEventFilter(this); }
  bool vue = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease && e->spontaneous() && static_cast<QKeyEvent*>(e)->key() == touche_)
      vue = true;
    return false;
  }

 private:
  int touche_;
};

// Run on the display by TypedOnTheDisplayWhileADocumentOpens.
TEST_ENFANT(Frappe, TypedOnTheDisplay, Frappe, "BRIX_FRAPPE_X") {
  ASSERT_TRUE(bench::x::Disponible()) << "no XTEST input on " << qgetenv("DISPLAY").constData();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m->widget()->windowHandle()));
  m->widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m->widget()->windowHandle()));
  bool recus = false;
  ouvreEnTapant(CasFrappe{"Display", ui::kLongText + 7, true, false, false}, [&](QWindow*, QPoint ici) {
    Relache cinq(Qt::Key_5);
    if (!bench::x::Clique(m->widget()->mapToGlobal(ici)) || !bench::x::ToucheSym(0xff57) ||  // End
        !bench::x::Touche(u'5'))
      return;
    // The program has received them while the opening runs.
    recus = QTest::qWaitFor([&cinq] { return cinq.vue; }, 10000);
  });
  EXPECT_TRUE(recus);
}

// A new user's way through: two payments on a saved invoice from the editor, the journal window
// showing it "X", the third payment making it "V", three invoices settled at once, the export,
// and a document found by a word of its lines. With BRIX_CAPTURES naming a folder (a run under a
// display), each step leaves a picture of the window there.
TEST_F(EditorPayment, NewUserPath) {
  const QString captures = qEnvironmentVariable("BRIX_CAPTURES");
  auto capture = [&captures](ui::Form& f, const char* nom) {
    if (captures.isEmpty()) return;
    f.Show();
    ui::DoEvents();
    f.widget()->grab().save(captures + u'/' + QString::fromLatin1(nom) + QStringLiteral(".png"));
  };
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  paie(QStringLiteral("20"), {}, "120,00");
  paie(QStringLiteral("30"), {}, "100,00");
  capture(*m, "1-editeur");
  // Three more invoices waiting for payment.
  for (const char* c : {"C2", "C3", "C4"}) {
    facture(2, QString::fromLatin1(c));
    ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  }
  FrmPay& f = frmPay.get();
  auto ligne = [&f](const char* n) {
    for (int r = 1; r < f.gridFact.rows(); ++r)
      if (f.gridFact.textMatrix(r, 2) == QString::fromLatin1(n)) return r;
    return 0;
  };
  ASSERT_GT(ligne("F-2024-17"), 0);
  EXPECT_EQ(f.gridFact.textMatrix(ligne("F-2024-17"), 0), "X");
  f.gridFact.setRow(ligne("F-2024-17"));
  EXPECT_EQ(f.lstDetail.listCount(), 2);
  capture(f, "2-journal-X");
  f.cmdNew.click();
  f.cmdReportSolde.click();
  f.cmdRec.click();
  EXPECT_EQ(f.gridFact.textMatrix(ligne("F-2024-17"), 0), "V");
  EXPECT_EQ(fichiers(2, 3).size(), 1);
  capture(f, "3-journal-V");

  f.cmdMultiPay.click();
  for (const char* n : {"F-2024-18", "F-2024-19", "F-2024-20"}) f.BasculeCoche(ligne(n));
  f.cmbModepM.setListIndex(f.cmbModepM.findItem(QStringLiteral("Virement")));
  capture(f, "4-groupe");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Vous allez acquitter 3 factures, continuer ?"), ui::vbYes);
    f.cmdRecM.click();
  }
  for (const char* n : {"F-2024-17", "F-2024-18", "F-2024-19", "F-2024-20"})
    EXPECT_EQ(f.gridFact.textMatrix(ligne(n), 0), "V") << n;
  EXPECT_EQ(fichiers(2, 3).size(), 4);
  EXPECT_TRUE(fichiers(2, 2).isEmpty());
  // The editor's document (F-2024-20) follows its file into the paid folder.
  EXPECT_EQ(QFileInfo(m->FichierDocument).path(), modFiles::DossierEtat(QStringLiteral("2024"), 2, 3));
  capture(f, "5-payees");

  const QString csv = dir_.path() + QStringLiteral("/Export.csv");
  modCSV::ExeTableur = QStringLiteral("/bin/true");
  {
    uitest::Dialogs dlg;
    dlg.expectSaveFile(csv);
    f.cmdExport.click();
  }
  const QString texte = platform::cp1252::decode(testenv::readAll(csv));
  EXPECT_EQ(texte.count(QStringLiteral("\r\n")), 5) << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral(";F-2024-19;C3;")));
  f.cmdOk.click();

  // Search mode: the word of a line finds the documents that hold it.
  facture(2, QStringLiteral("C5"));
  m->txtD[0].setText(QStringLiteral("Tarte aux pommes"));
  m->lstArticles.setVisible(false);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  Module1::bRecherche = true;
  FrmPay& g = frmPay.get();
  g.txtSearch.setText(QStringLiteral("pommes"));
  g.cmdSearch.click();
  QStringList trouves;
  for (int r = 1; r < g.gridFact.rows(); ++r)
    if (g.gridFact.rowHeight(r) > 0) trouves << g.gridFact.textMatrix(r, 2);
  EXPECT_EQ(trouves, QStringList{QStringLiteral("F-2024-21")});
  capture(g, "6-recherche");
}

}  // namespace

// A copy of a paid invoice, made by the editor's "Dupliquer" or by the search window's, is a new
// invoice: its own number, the first state, no payment shown, its total from its lines; saved as
// it comes it adds nothing to the journal, and saved waiting for payment it is owed in full.
class CopiePayee : public EditorPayment, public ::testing::WithParamInterface<bool> {};

TEST_P(CopiePayee, IsANewInvoiceNotPaid) {
  facture(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  paie(QStringLiteral("120"), {{msg(2) + QStringLiteral(" Payées ?"), ui::vbOK}, {msg(4), ui::vbOK}});
  ASSERT_EQ(fichiers(2, 3).size(), 1);
  const QString payee = modFiles::DossierEtat(QStringLiteral("2024"), 2, 3) + u'/' + fichiers(2, 3)[0];
  if (GetParam()) {
    FrmPay& f = recherche(QStringLiteral("F-2024-17"));
    ASSERT_GE(f.cmbNFacture.listIndex(), 0);
    uitest::Dialogs dlg;
    f.cmdOpen[1].click();
    EXPECT_FALSE(frmPay.isLoaded());
  } else {
    uitest::Dialogs dlg;
    dlg.expectOpenFile(payee);
    ASSERT_TRUE(m->DupliquerDoc());
  }
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-18"));
  EXPECT_EQ(m->cmbEtat.listIndex(), 0);
  EXPECT_EQ(m->txtNet.tag(), QStringLiteral("120,00"));
  EXPECT_FALSE(m->txtTPaiement.visible());
  EXPECT_FALSE(m->lblPaiement[0].visible());
  EXPECT_TRUE(m->FichierDocument.isEmpty());
  EXPECT_FALSE(Module1::bModifie);

  auto rangs = [this] {
    QStringList r;
    for (const QString& l : journal().split(QStringLiteral("\r\n")))
      if (l.section(u';', 1, 1) == QStringLiteral("F-2024-18")) r << l;
    return r;
  };
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 1).size(), 1);
  EXPECT_TRUE(rangs().isEmpty());
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(enregistre({{msg(2) + u'*', ui::vbOK}, {msg(4), ui::vbOK}}));
  const QStringList apres = rangs();
  ASSERT_EQ(apres.size(), 1);
  EXPECT_EQ(apres[0].section(u';', 4, 4), QStringLiteral("En attente"));
  EXPECT_EQ(apres[0].section(u';', 9, 10), QStringLiteral("120,00;"));
  EXPECT_EQ(journal::PayeFacture(Module1::TabJournal, Module1::NbJournal, QStringLiteral("F-2024-18")).somme, 0);
  // The paid invoice stays as it was.
  EXPECT_EQ(fichiers(2, 3).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, CopiePayee, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "FromSearch" : "FromEditor"; });
