// An invoice's file, its counter in Param.ini and its row in the journal agree after any stop or
// failed call of its save: each file-system call of a save fails in turn, alone or with every
// later one (a disk that fills up, or the program killed there), then the next start completes
// what the save left; and a journal that could not be written is told as such and completed by
// the next save.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "document_env.h"
#include "platform/atomicfile.h"
#include "platform/regional.h"
#include "tests/common/pannes_fs.h"

namespace {

using documenttest::DocumentTest;

constexpr const char* kNom = "Atelier Nord_F-2024-17_20240315";

// The rows of the journal Journal for the number.
QStringList RangsDuNumero(const QString& Journal, const QString& Numero) {
  QStringList r;
  for (const QString& l : Journal.split(QStringLiteral("\r\n")))
    if (Module1::ChampJournal(2, l) == Numero) r << l;
  return r;
}

struct CasArret {
  const char* nom;
  bool reenregistre;  // the invoice saved once already, saved again with another amount
  pannes_fs::Duree duree;
};
void PrintTo(const CasArret& c, std::ostream* os) { *os << c.nom; }

class AccordJournal : public DocumentTest, public ::testing::WithParamInterface<CasArret> {
 protected:
  QString dossier() const { return modFiles::DossierEtat(QStringLiteral("2024"), 2, 2); }
  QString fichier() const { return dossier() + u'/' + QString::fromLatin1(kNom) + QStringLiteral(".vur"); }
  // The note of the saves in progress.
  QString record() const { return dir_.path() + QStringLiteral("/.enregistrements-en-cours"); }

  QStringList rangs(const QString& Numero) const { return RangsDuNumero(journal(), Numero); }
  static double Nombre(const QString& t) {
    return platform::regional::toDouble(t).value_or(-1);
  }

  // The invoice F-2024-17 (its file in the second state), the invoice counter and the journal
  // agree: with the file, a counter past its number and one invoice row of the file's total;
  // without it, the counter where it was and no row.
  void Accord() {
    const QStringList f = fichiers(2, 2);
    const QStringList r = rangs(QStringLiteral("F-2024-17"));
    if (f.isEmpty()) {
      EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
      EXPECT_TRUE(r.isEmpty()) << r.join(u'|').toStdString();
      return;
    }
    ASSERT_EQ(f, QStringList{QString::fromLatin1(kNom) + QStringLiteral(".vur")});
    EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
    const vur::Document d = vur::LitFichier(fichier());
    ASSERT_EQ(r.size(), 1) << journal().toStdString();
    EXPECT_EQ(Nombre(Module1::ChampJournal(10, r.first())), Nombre(d.Net))
        << r.first().toStdString() << " / " << d.Net.toStdString();
    EXPECT_EQ(Module1::ChampJournal(5, r.first()), QStringLiteral("En attente"));
  }
};

TEST_P(AccordJournal, EveryStopOfASaveIsCompletedByTheNextStart) {
  const CasArret& c = GetParam();
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  if (c.reenregistre) {
    ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
    ASSERT_EQ(rangs(QStringLiteral("F-2024-17")).size(), 1);
    ligne(0, QStringLiteral("150"), QStringLiteral("1"), 1);
  }
  const QByteArray documentAvant = c.reenregistre ? testenv::readAll(fichier()) : QByteArray();
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  const QByteArray paramAvant = testenv::readAll(param());
  const QString fichierAvant = m->FichierDocument;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    const int echecsAvant = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    // The folder as before the save.
    QFile::remove(record());
    if (c.reenregistre)
      ASSERT_TRUE(testenv::writeAll(fichier(), documentAvant));
    else
      QFile::remove(fichier());
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant));
    ASSERT_TRUE(testenv::writeAll(param(), paramAvant));
    m->FichierDocument = fichierAvant;

    bool ok = false, donnee = false;
    QStringList boites;
    {
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO, c.duree);
      ok = modFiles::SauveDocument(*m, QString::fromLatin1(kNom), 2, 2, 1);
      donnee = p.Donnee();
      EXPECT_GT(p.Appels(), 0);
    }
    if (!ok) { EXPECT_FALSE(boites.isEmpty()); }
    // The process ends there: what it held in memory is gone; the next start completes the save
    // from the files alone.
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
    {
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      modFiles::ReprendEnregistrements();
    }
    Accord();
    EXPECT_FALSE(QFile::exists(record()));
    // The boxes of a call that failed, to tell what the user read.
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > echecsAvant) {
      ADD_FAILURE() << boites.join(QStringLiteral(" | ")).toStdString();
    }
    if (!donnee) {
      EXPECT_TRUE(ok);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AccordJournal,
    ::testing::Values(CasArret{"NewInvoiceOneCallFails", false, pannes_fs::Duree::Seul},
                      CasArret{"NewInvoiceKilled", false, pannes_fs::Duree::Suivants},
                      CasArret{"ChangedInvoiceOneCallFails", true, pannes_fs::Duree::Seul},
                      CasArret{"ChangedInvoiceKilled", true, pannes_fs::Duree::Suivants}),
    [](const auto& i) { return std::string(i.param.nom); });

// A journal that cannot be written: the message says that the invoice and the counter were saved,
// that the journal was not and that it will be completed; the next save of any document completes
// it, and the note is gone.
TEST_F(AccordJournal, AJournalNotWrittenIsToldAndCompletedByTheNextSave) {
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner));
  {
    QStringList boites;
    ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
    EXPECT_FALSE(modFiles::SauveDocument(*m, QString::fromLatin1(kNom), 2, 2, 1));
    // (The responder gives each box as « Unexpected MsgBox "text" ».)
    ASSERT_FALSE(boites.isEmpty());
    EXPECT_TRUE(boites.last().contains(QStringLiteral("\"La facture F-2024-17 a été enregistrée dans « ") +
                                       fichier() + QStringLiteral(" », mais le journal n'a pas été mis à jour (")))
        << boites.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boites.last().contains(QStringLiteral("Ce qui manque sera complété au prochain enregistrement "
                                                      "d'un document ou au prochain démarrage du programme.\"")));
  }
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
  EXPECT_TRUE(rangs(QStringLiteral("F-2024-17")).isEmpty());
  EXPECT_TRUE(QFile::exists(record()));

  // Writable again: the next document saved completes the first one's row.
  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner | QFile::WriteOwner));
  Module1::bModifie = false;
  nouveau(1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  Accord();
  EXPECT_FALSE(QFile::exists(record()));
}

// A counter that cannot be written: the message says that the invoice and its journal row were
// saved and the counter not; the next start raises it.
TEST_F(AccordJournal, ACounterNotWrittenIsToldWithWhatWasSaved) {
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  QStringList boites;
  {
    ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
    // Every rename over Param.ini fails: its atomic write cannot end.
    pannes_fs::Panne p("renameat", QStringLiteral("Param.ini"), EIO);
    EXPECT_FALSE(modFiles::SauveDocument(*m, QString::fromLatin1(kNom), 2, 2, 1));
    EXPECT_TRUE(p.Donnee());
  }
  ASSERT_FALSE(boites.isEmpty());
  EXPECT_TRUE(boites.last().contains(QStringLiteral("\"La facture F-2024-17 a été enregistrée dans « ") +
                                     fichier() +
                                     QStringLiteral(" » et le journal a été mis à jour, mais le compteur "
                                                    "des numéros n'a pas pu être écrit dans « ")))
      << boites.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("L'enregistrement de la facture F-2024-17 avait été interrompu : le "
                                  "compteur des numéros a été mis à jour d'après son fichier « ") +
                       fichier() + QStringLiteral(" »."),
                   ui::vbOK);
  modFiles::ReprendEnregistrements();
  Accord();
  EXPECT_FALSE(QFile::exists(record()));
}

// A journal whose write fails at the save command: one box, the save's, says what was saved and
// why the journal was not, in the system's words; the journal's own layer shows none. Both ways a
// journal is written fail alike: its rows in place, and the whole table (a journal holding a
// character the rows' reading changes).
struct CasJournal {
  const char* nom;
  bool tableEntiere;
  int errno_;
};
void PrintTo(const CasJournal& c, std::ostream* os) { *os << c.nom; }

class JournalNonEcrit : public DocumentTest, public ::testing::WithParamInterface<CasJournal> {};

TEST_P(JournalNonEcrit, OneBoxSaysWhatWasSavedAndTheSystemsReason) {
  const CasJournal& c = GetParam();
  if (c.tableEntiere) {
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal,
                                  testenv::readAll(Module1::FichierJournal) +
                                      "01/01/2024;F-2024-2;C\x9cur;Facture;En attente;1;0;0;0;1;;0;;;\r\n"));
  }
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  const QString fichier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) +
                          QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  {
    pannes_fs::Panne p("ecriture", QStringLiteral("Journal.csv"), c.errno_);
    EXPECT_FALSE(enregistre({{QStringLiteral("La facture F-2024-17 a été enregistrée dans « ") + fichier +
                                  QStringLiteral(" », mais le journal n'a pas été mis à jour (impossible "
                                                 "d'écrire le fichier « ") +
                                  platform::paths::resolve(Module1::FichierJournal) + QStringLiteral(" » : ") +
                                  platform::RaisonEcriture(c.errno_) +
                                  QStringLiteral(")*"),
                              ui::vbOK}}));
    EXPECT_TRUE(p.Donnee());
  }
  EXPECT_EQ(testenv::readAll(Module1::FichierJournal), journalAvant);
  EXPECT_TRUE(QFile::exists(fichier));
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, JournalNonEcrit,
    ::testing::Values(CasJournal{"RowsInPlaceReadOnlyFileSystem", false, EROFS},
                      CasJournal{"RowsInPlaceDiskFull", false, ENOSPC},
                      CasJournal{"WholeTableReadOnlyFileSystem", true, EROFS},
                      CasJournal{"WholeTableDiskFull", true, ENOSPC}),
    [](const auto& i) { return std::string(i.param.nom); });

// The journal row an invoice's save writes is the row the start writes for the same invoice when
// its save was stopped once its file was written: one rule, from the document file. Each case is
// an invoice whose window and file could tell its figures apart.
class RangJournal;
struct CasRang {
  const char* nom;
  void (*prepare)(RangJournal& t);
};
void PrintTo(const CasRang& c, std::ostream* os) { *os << c.nom; }

class RangJournal : public DocumentTest, public ::testing::WithParamInterface<CasRang> {
 public:
  // What the cases fill the window with.
  using DocumentTest::factureComplete;
  using DocumentTest::nouveau;
  using TotalsTest::ligne;
  FrmMain& fenetre() { return *m; }

 protected:
  QStringList rangs(const QString& Numero) const { return RangsDuNumero(journal(), Numero); }
};

TEST_P(RangJournal, TheSaveAndTheCompletionOfAStoppedSaveWriteOneRow) {
  const CasRang& c = GetParam();
  c.prepare(*this);
  m->cmbEtat.setListIndex(1);
  const QString numero = m->ucNFact1.Numero;
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  const QByteArray paramAvant = testenv::readAll(param());

  // The whole save, by the command.
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString fichier = m->FichierDocument;
  const QStringList entiere = rangs(numero);
  ASSERT_EQ(entiere.size(), 1) << journal().toStdString();

  // The same save stopped once its file is written, then the next start.
  ASSERT_TRUE(QFile::remove(fichier));
  ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant));
  ASSERT_TRUE(testenv::writeAll(param(), paramAvant));
  m->FichierDocument.clear();
  struct Arret {};
  modFiles::setEtapeSauvegarde([](int e) {
    if (e == 1) throw Arret{};
  });
  {
    uitest::Dialogs dlg;
    EXPECT_THROW(modFiles::SauveDocument(*m, QFileInfo(fichier).completeBaseName(), 2, 2, 1), Arret);
  }
  modFiles::setEtapeSauvegarde(nullptr);
  ASSERT_TRUE(QFile::exists(fichier));
  ASSERT_TRUE(rangs(numero).isEmpty());
  Module1::TabJournal = QStringList{QString()};
  Module1::NbJournal = 0;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("avait été interrompu")), ui::vbOK);
    modFiles::ReprendEnregistrements();
  }
  EXPECT_EQ(rangs(numero), entiere);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RangJournal,
    ::testing::Values(
        CasRang{"OneLine", [](RangJournal& t) { t.nouveau(2); }},
        CasRang{"PricesWithMoreDecimalsThanShown",
                [](RangJournal& t) {
                  t.nouveau(2);
                  t.ligne(0, QStringLiteral("10,005"), QStringLiteral("3"), 1);
                  t.ligne(1, QStringLiteral("0,3333"), QStringLiteral("7"), 2);
                }},
        CasRang{"EveryVatCodeAndADiscount",
                [](RangJournal& t) {
                  t.nouveau(2);
                  t.ligne(1, QStringLiteral("19,99"), QStringLiteral("2"), 2, QStringLiteral("10"));
                  t.ligne(2, QStringLiteral("7,5"), QStringLiteral("4"), 3);
                }},
        CasRang{"DiscountColumnHidden",
                [](RangJournal& t) {
                  t.nouveau(2);
                  t.fenetre().chkMasqueR.setValue(ui::vbChecked);
                  t.fenetre().Montant(0);
                }},
        CasRang{"ClientKeyDueDateAndComment",
                [](RangJournal& t) {
                  t.nouveau(2);
                  FrmMain& f = t.fenetre();
                  f.lblClient[0].setTag(QStringLiteral("C02"));
                  f.txtComment.setText(QStringLiteral("Livrer le matin"));
                  f.fraEcheance.setVisible(true);
                  f.DTPicker2.setValue(QDate(2024, 4, 14));
                }},
        CasRang{"EveryKindOfContent", [](RangJournal& t) { t.factureComplete(); }}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
