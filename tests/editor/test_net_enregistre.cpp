// The total to pay as a document file and the journal keep it: the raw figure (plain number, no
// grouping, the amount decimals), whichever way the document is saved, also when a credit note
// was taken off it.
#include <gtest/gtest.h>

#include "document_env.h"
#include "lists/frmLivraison.h"
#include "payments/frmNewPaiement.h"
#include "platform/cp1252.h"

namespace {

const QByteArray kEnTete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"\r\n";

class NetEnregistre : public documenttest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testenv::writeAll(Module1::FichierModesP,
                                  "Mode\r\n" + platform::cp1252::encode(QStringLiteral("Chèque\r\n"))));
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, kEnTete));
  }
  void TearDown() override {
    frmNewPaiement.reset();
    frmLivraison.reset();
    DocumentTest::TearDown();
  }
  // An invoice of 2 400 (2 000 at 20 %) with a credit note of 12: 2 388 to pay, in its second
  // state (the journal's), changed and never saved.
  void facture() {
    nouveau(2);
    ligne(0, QStringLiteral("2000"), QStringLiteral("1"), 1);
    const char* avoir[] = {"2,00", "12,00", "12/03/2024", "10,00", "Retour"};
    for (int n = 0; n < 5; ++n) m->lblAvoir[n].setCaption(QString::fromUtf8(avoir[n]));
    m->cmbEtat.setListIndex(1);
    m->Montant(0);
    Module1::bModifie = true;
  }
  // The text of the one document file of the invoices' second state.
  QString fichier() {
    const QStringList f = fichiers(2, 2);
    if (f.size() != 1) return QStringLiteral("%1 fichiers").arg(f.size());
    return platform::cp1252::decode(testenv::readAll(
        modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) + u'/' + f.front()));
  }
};

struct CheminEnregistrement {
  const char* nom;
  void (*enregistre)(FrmMain& m, uitest::Dialogs& dlg);
};

TEST_F(NetEnregistre, EverySaveKeepsTheRawTotal) {
  const CheminEnregistrement chemins[] = {
      {"la commande Enregistrer",
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
         m.cmdMenu[3].Click.raise();
       }},
      {"la question d'un nouveau document",
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectPopup(QStringLiteral("Facture")).title(QStringLiteral("mnuNew"));
         dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
         dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
         m.cmdMenu[0].Click.raise();
       }},
      {"la commande Paiement",
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
         dlg.expectModal<FrmNewPaiement>([](FrmNewPaiement& d) { d.cmdUndo.click(); });
         m.cmdMenu[17].Click.raise();
       }},
      {"le OK des livraisons",
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectPopup(QStringLiteral("Éditer")).title(QStringLiteral("mnuLivraison"));
         dlg.expectModal<FrmLivraison>([](FrmLivraison& f) { f.cmdSave.click(); });
         m.cmdMenu[15].Click.raise();
       }},
  };
  for (const CheminEnregistrement& c : chemins) {
    SCOPED_TRACE(c.nom);
    [&] {
      facture();
      ASSERT_EQ(m->txtNet.text(), totalstest::g("2~388,00 €"));
      {
        uitest::Dialogs dlg;
        c.enregistre(*m, dlg);
      }
      const QString texte = fichier();
      EXPECT_TRUE(texte.contains(QStringLiteral("\r\nNet=2388,00\r\n"))) << texte.toStdString();
      const QStringList rangs = platform::cp1252::decode(testenv::readAll(Module1::FichierJournal))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
      ASSERT_EQ(rangs.size(), 2);
      EXPECT_EQ(rangs[1].split(u';').value(9), QStringLiteral("2388,00"));
      // The next case starts from no file and an empty journal.
      for (const QString& f : fichiers(2, 2))
        QFile::remove(modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) + u'/' + f);
      ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, kEnTete));
      ecrit("Numero", "Facture", QStringLiteral("17"));
      Module1::bModifie = false;
    }();
  }
}

}  // namespace
