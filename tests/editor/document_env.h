// Shared set-up of the document-file tests: the totals' data folder (rates 20, 5,5 and 10, a
// journal), this year's document folders, the invoice prefix "F" and counters 17 (invoices) and
// 4 (quotes); a fixture invoice with every kind of content; helpers on files and the journal.
#pragma once

#include <QDir>
#include <QFile>

#include "core/Module1.h"
#include "editor/param_ini.h"
#include "core/modFiles_textes.h"
#include "document/vur.h"
#include "editor/enregistrement_document.h"
#include "editor/reprise_enregistrements.h"
#include "editor/document_fenetre.h"
#include "document/fichiers_documents.h"
#include "platform/cp1252.h"
#include "test_totals_env.h"

namespace documenttest {

class DocumentTest : public totalstest::TotalsTest {
 protected:
  void SetUp() override {
    TotalsTest::SetUp();
    if (HasFatalFailure()) return;
    modFiles::SuffixeNF = QStringLiteral("F");
    modFiles::SuffixeND.clear();
    modFiles::docCharge = {};
    Module1::JoursEcheance = 30;
    Module1::bJournalLimite = true;
    ecrit("Numero", "Facture", QStringLiteral("17"));
    ecrit("Numero", "Devis", QStringLiteral("4"));
    QString annee;
    ASSERT_TRUE(Module1::CreeRepAnnee(annee));
  }
  void TearDown() override {
    modFiles::SuffixeNF.clear();
    Module1::JoursEcheance = 0;
    TotalsTest::TearDown();
  }
  QString compteur(const char* Cle) {
    return modFiles::LitIni(QStringLiteral("Numero"), QString::fromLatin1(Cle), param(), QString());
  }
  // The .vur files of the state folder s (1 to 3) of family f, by name.
  QStringList fichiers(int f, int s) const {
    return QDir(modFiles::DossierEtat(QStringLiteral("2024"), f, s))
        .entryList({QStringLiteral("*.vur")}, QDir::Files, QDir::Name);
  }
  QString journal() const {
    return platform::cp1252::decode(testenv::readAll(Module1::FichierJournal));
  }
  // A new document of kind FD (1 quote, 2 invoice) with client c and one line of 100 at 20 %.
  void nouveau(int FD, const QString& c = QStringLiteral("Atelier Nord")) {
    m->NewFD(FD);
    m->lblClient[0].setCaption(c);
    ligne(0, QStringLiteral("100"), QStringLiteral("1"), 1);
  }
  // Saves with the command, answering the boxes listed (texts and answers) in order.
  bool enregistre(std::initializer_list<std::pair<QString, int>> boites) {
    uitest::Dialogs dlg;
    for (const auto& [t, r] : boites) dlg.expectMsgBox(motif(t), r);
    return m->EnregistrerDoc();
  }
  // A prompt ending with "*" is matched by its beginning.
  static ui::testing::Match motif(const QString& t) {
    return t.endsWith(u'*') ? ui::testing::contains(t.chopped(1)) : ui::testing::Match(t);
  }
  static QString msg(int n) { return modFiles::TexteMessage(n); }
  // A quote for Atelier Nord (number 2024-9 of 15/03/2024, at the rates in force) with one line
  // per description, each of one at 10 with VAT code 1.
  static vur::Document devis(const QStringList& Descriptions) {
    vur::Document d;
    d.Info[0] = d.Info6 = QStringLiteral("Atelier Nord");
    d.Type = QStringLiteral("0");
    d.NFacture = QStringLiteral("2024-9");
    d.Date = QStringLiteral("15/03/2024");
    d.Taux[0] = QStringLiteral("20");
    d.Taux[1] = QStringLiteral("5,5");
    d.Taux[2] = QStringLiteral("10");
    for (const QString& t : Descriptions) {
      vur::LigneDocument l;
      l.Descr = t;
      l.Unit = QStringLiteral("10");
      l.Quant = QStringLiteral("1");
      l.Tva = QStringLiteral("1");
      d.Lignes.push_back(l);
    }
    return d;
  }

  // The invoice of the round-trip test: client block with a title and client number, three
  // references, two priced lines (one with a discount, one of two text lines), a sub-total, a
  // title line, an empty line, two deliveries, a credit note, a comment, a personal remark and
  // a due date; state 2.
  void factureComplete() {
    m->NewFD(2);
    const char* client[] = {"Atelier Nord", "Monsieur", "3 rue des Lilas", "67000 Strasbourg",
                            "France", ""};
    for (int n = 0; n < 6; ++n) m->lblClient[n].setCaption(QString::fromUtf8(client[n]));
    m->lblClient[0].setTag(QStringLiteral("Atelier Nord"));
    m->lblClient[1].setTag(QStringLiteral("Monsieur"));
    m->txtRef[3].setText(QStringLiteral("12"));
    m->txtRef[0].setText(QStringLiteral("CMD-1"));
    m->txtRef[1].setText(QStringLiteral("M. Durand"));
    m->txtRef[2].setText(QStringLiteral("Quai 4"));
    ligne(0, QStringLiteral("10"), QStringLiteral("2"), 1, QStringLiteral("5"));
    m->txtN[0].setText(QStringLiteral("A-1"));
    m->txtD[0].setTag(QStringLiteral("6"));
    ligne(1, QStringLiteral("20"), QStringLiteral("1"), 2);
    m->txtD[1].setText(QStringLiteral("Article B\r\nseconde ligne"));
    sousTotal(2, 2);
    m->AjoutLigneVierge();
    modFiles::bRemplissage = true;
    m->txtN[3].setTag(QStringLiteral("0"));
    m->txtD[3].setText(QStringLiteral("Pose"));
    modFiles::bRemplissage = false;
    m->AjoutLigneVierge();
    Module1::Livraisons.set(1, 1, QStringLiteral("05/03/2024"));
    Module1::Livraisons.set(1, 2, QStringLiteral("1"));
    Module1::Livraisons.set(2, 1, QStringLiteral("10/03/2024"));
    Module1::Livraisons.set(2, 3, QStringLiteral("1"));
    m->lblStock[0].setCaption(QStringLiteral("1"));
    const char* avoir[] = {"2,00", "12,00", "12/03/2024", "10,00", "Retour"};
    for (int n = 0; n < 5; ++n) m->lblAvoir[n].setCaption(QString::fromUtf8(avoir[n]));
    m->txtComment.setText(QStringLiteral("Livrer le matin"));
    Module1::bRemarquePerso = true;
    m->txtRemarque.setText(QStringLiteral("Merci !"));
    m->lblRemarque.setCaption(QStringLiteral("Merci !"));
    m->optRemarque[1].setValue(true);
    m->fraRemarque.setVisible(false);
    m->cmbEtat.setListIndex(1);
    m->Montant(0);
  }
};

}  // namespace documenttest
