// Right after "Restauration" the journal in memory is empty and is read again at its next use.
// Each reader of the journal, used at once after a restore through the window the user touches,
// shows the restored rows: the totals of the invoice opened from its file (its payments), the
// payment dialog opened from the main window, and the reminder letter of the opened invoice (its
// balance). The journal window is checked the same way in tests/app/test_restauration.cpp.
#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include "core/Module1.h"
#include "docprint_env.h"
#include "settings/frmParam_sauvegarde.h"
#include "payments/frmNewPaiement.h"
#include "platform/cp1252.h"
#include "print/frmPrint.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using docprinttest::DocPrintTest;
using ui::testing::contains;

struct Parametres : ui::Form {
  Parametres() : ui::Form(QStringLiteral("frmParam")), cadre(onglet, bas) {}
  void Form_Load() override { cadre.Form_Load(); }
  ui::Frame onglet{this}, bas{this};
  CadreSauvegarde cadre;
};

class LecteursApresRestauration : public DocPrintTest {
 protected:
  void TearDown() override {
    frmNewPaiement.reset();
    DocPrintTest::TearDown();
  }
  // The restore of folder s from the settings window's backup frame, both boxes answered.
  void restaure(const QString& s) {
    uitest::Dialogs dlg;
    Parametres p;
    p.Load();
    p.cadre.Dir1.setText(s);
    dlg.expectMsgBox(contains(QStringLiteral("Restaurer les données")), ui::vbYes);
    dlg.expectMsgBox(QStringLiteral("Restauration terminée à partir du dossier ") + s, ui::vbOK);
    p.cadre.cmdRestore.click();
    dlg.verify();
  }
};

TEST_F(LecteursApresRestauration, EachReaderShowsTheRestoredPaymentsAtOnce) {
  // An invoice of 100 at 20 % saved by the editor, not paid: its journal holds its row only.
  m->NewFD(2);
  m->lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
  m->lblClient[0].setTag(QStringLiteral("C1"));
  ligne(0, QStringLiteral("100"), QStringLiteral("1"), 1);
  m->cmbEtat.setListIndex(1);
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(contains(QString()), ui::vbOK);
    ASSERT_TRUE(m->EnregistrerDoc());
  }
  const QString numero = m->ucNFact1.Numero;
  ASSERT_EQ(m->txtNet.tag(), "120,00");
  QString fichier;
  for (int s = 1; s <= 3 && fichier.isEmpty(); ++s)
    for (const QString& n : QDir(Module1::DossiersFactures[s]).entryList({"*.vur"}, QDir::Files))
      if (n.contains(numero)) fichier = Module1::DossiersFactures[s] + u'/' + n;
  ASSERT_FALSE(fichier.isEmpty()) << numero.toStdString();

  // The backup holds the same settings and a journal where 40 of it were paid by cheque.
  const QString s = dir_.path() + QStringLiteral("/sauve/20240314");
  ASSERT_TRUE(QDir().mkpath(s + QStringLiteral("/Data")));
  ASSERT_TRUE(QFile::copy(param(), s + QStringLiteral("/Param.ini")));
  const QByteArray journal =
      testenv::readAll(Module1::FichierJournal) +
      platform::cp1252::encode(QStringLiteral("14/03/2024;") + numero +
                               QStringLiteral(";C1;Paiement;Chèque;;;;;120;40,00;;;;\r\n"));
  ASSERT_TRUE(testenv::writeAll(s + QStringLiteral("/Data/Journal.csv"), journal));

  // What each reader shows of the invoice's payments, right after the restore.
  const struct {
    const char* lecteur;
    std::function<QString()> lit;
    QString attendu;
  } cas[] = {
      {"totaux de la facture ouverte",
       [&] {
         QStringList v;
         for (int k : m->lblTPaiement.indices())
           v << m->lblTPaiement[k].caption() + u'=' + m->lblPaiement[k].tag();
         return v.join(u'|');
       },
       QStringLiteral("14/03/2024  Chèque=40,00|Solde=80,00")},
      {"fenêtre de paiement",
       [&] {
         QString paye;
         uitest::Dialogs dlg;
         dlg.expectModal<FrmNewPaiement>([&](FrmNewPaiement& d) {
           paye = d.txtPaiement[5].text() + u'|' + d.txtPaiement[6].text();
           d.cmdUndo.click();
         });
         m->NouveauPaiement();
         return paye;
       },
       QStringLiteral("40,00|80,00")},
      {"lettre de rappel",
       [&] {
         uitest::Dialogs dlg;
         dlg.expectModal<FrmPrint>([](FrmPrint& f) { f.cmdCancel.click(); });
         m->mnuPrintChoixRappel_Click();
         return QString::number(compte(m->FormateMonnaie(QStringLiteral("80,00"))));
       },
       QStringLiteral("1")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.lecteur);
    [&] {
      restaure(s);
      // The journal in memory was emptied by the restore: the reader reads the restored file.
      ASSERT_EQ(Module1::NbJournal, 0);
      ASSERT_TRUE(m->OuvreFichier(fichier, false));
      EXPECT_EQ(c.lit(), c.attendu);
      modPrint::PrintJob.reset();
    }();
  }
}

}  // namespace
