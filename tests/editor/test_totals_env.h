// Shared set-up of the totals' window tests: the line editor's data folder plus Param.ini (three
// VAT rates 20, 5,5 and 10, two decimals, the symbol "€" after the amount) and a small journal
// with the payments of invoices F-0007 and F-0009; helpers that fill a line as the user does.
#pragma once

#include "core/modFiles.h"
#include "document/montants.h"
#include "lines_env.h"
#include "platform/paths.h"

namespace totalstest {

class TotalsTest : public linestest::LinesTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("totals"), dir_.path()));
    Module1::monnaie = {};
    LinesTest::SetUp();
    if (HasFatalFailure()) return;
    m->chkChL.setValue(ui::vbChecked);
  }
  void TearDown() override {
    LinesTest::TearDown();
    Module1::monnaie = {};
  }

  QString param() const { return dir_.path() + QStringLiteral("/Param.ini"); }
  void ecrit(const char* Section, const char* Cle, const QString& Valeur) {
    modFiles::EcritIni(QString::fromLatin1(Section), QString::fromLatin1(Cle), Valeur, param());
  }

  // Line i (appended as needed) with a unit price, a quantity, a VAT code and a discount typed
  // as the user types them.
  void ligne(int i, const QString& Prix, const QString& Quantite, int Code,
             const QString& Rabais = QString()) {
    while (m->txtN.UBound() < i) m->AjoutLigneVierge();
    m->txtD[i].setText(QStringLiteral("Article %1").arg(i));
    m->lstArticles.setVisible(false);
    m->txtU[i].setText(Prix);
    m->txtQ[i].setText(Quantite);
    if (!Rabais.isEmpty()) m->txtR[i].setText(Rabais);
    m->cmbTVA[i].setListIndex(Code);
    m->Montant(i);
  }
  // Line i made a sub-total over the k lines above it.
  void sousTotal(int i, int k) {
    while (m->txtN.UBound() < i) m->AjoutLigneVierge();
    modFiles::bRemplissage = true;
    m->txtN[i].setTag(QString::number(k));
    m->txtD[i].setText(QStringLiteral("Sous-total"));
    modFiles::bRemplissage = false;
    m->Montant(i);
  }
  // The invoice of number n.
  void facture(const QString& n) {
    m->ucNFact1.setListIndex(1);
    m->ucNFact1.setNumero(n);
  }
};

// "~" stands for the French grouping character.
inline QString g(const char* t) { return QString::fromUtf8(t).replace(u'~', QChar(0x00A0)); }

}  // namespace totalstest
