// The discounts of the lines change only when the user asks: ticking "Masquer colonne rabais"
// over lines that carry discounts asks first, and "Non" leaves everything as it was; a document
// whose lines carry discounts opens with its discount column shown, whatever option it was saved
// with.
#include <gtest/gtest.h>

#include "document_env.h"

namespace {

using documenttest::DocumentTest;

const QString kQuestion = QStringLiteral("Les remises des lignes seront effacées. Continuer ?");

class ColonneRabais : public DocumentTest {
 protected:
  // An invoice: 100 x 2 less 10 %, 50 x 1 less 5 %, 20 x 1 without discount, at 20 %.
  void facture() {
    Module1::bModifie = false;  // the former case's document is dropped
    nouveau(2);
    m->chkMasqueR.setValue(ui::vbUnchecked);  // the column shown (no question to show it)
    ligne(0, QStringLiteral("100"), QStringLiteral("2"), 1, QStringLiteral("10"));
    ligne(1, QStringLiteral("50"), QStringLiteral("1"), 1, QStringLiteral("5"));
    ligne(2, QStringLiteral("20"), QStringLiteral("1"), 1);
    m->Montant(0);
    Module1::bModifie = false;
  }
  QStringList rabais() const {
    QStringList r;
    for (int i : m->txtR.indices())
      r << m->txtR[i].text() + u'|' + m->txtR[i].tag() + u'|' + (m->txtR[i].visible() ? u'v' : u'-');
    return r;
  }
};

TEST_F(ColonneRabais, HidingTheColumnOverDiscountsAsksFirst) {
  const struct {
    const char* nom;
    int reponse;
  } cas[] = {{"Non", ui::vbNo}, {"Oui", ui::vbYes}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      facture();
      const QStringList avant = rabais();
      ASSERT_EQ(avant.value(0), QStringLiteral("10%|10|v"));
      const QString net = m->txtNet.tag();
      ASSERT_EQ(net, QStringLiteral("297,00"));  // (180 + 47,5 + 20) x 1,2
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(kQuestion, c.reponse).buttons(ui::vbYesNo | ui::vbQuestion);
        m->chkMasqueR.setValue(ui::vbChecked);  // the user ticks the box
      }
      if (c.reponse == ui::vbNo) {
        EXPECT_EQ(m->chkMasqueR.value(), ui::vbUnchecked);
        EXPECT_TRUE(m->txtCol[3].visible());
        EXPECT_EQ(rabais(), avant);
        EXPECT_EQ(m->txtNet.tag(), net);
        EXPECT_FALSE(Module1::bModifie);
      } else {
        EXPECT_EQ(m->chkMasqueR.value(), ui::vbChecked);
        EXPECT_FALSE(m->txtCol[3].visible());
        EXPECT_EQ(rabais().value(0), QStringLiteral("|0|-"));
        EXPECT_EQ(m->txtNet.tag(), QStringLiteral("324,00"));
        EXPECT_TRUE(Module1::bModifie);
        m->chkMasqueR.setValue(ui::vbUnchecked);
      }
    }();
  }
  // Without any discount nothing is lost: no question.
  Module1::bModifie = false;
  nouveau(2);
  Module1::bModifie = false;
  uitest::Dialogs dlg;
  m->chkMasqueR.setValue(ui::vbChecked);
  EXPECT_EQ(m->chkMasqueR.value(), ui::vbChecked);
  EXPECT_FALSE(m->txtCol[3].visible());
  m->chkMasqueR.setValue(ui::vbUnchecked);
}

// A saved invoice opened through "Ouvrir": its option ColRab as saved, the window's column shown
// or hidden before.
TEST_F(ColonneRabais, OpeningNeverHidesOrErasesDiscounts) {
  const struct {
    const char* nom;
    const char* colRab;     // the option saved in the file
    bool rabais;            // its lines carry discounts
    bool masqueAvant;       // the window hid the column before the opening
    bool colonneVisible;    // the column once opened
  } cas[] = {
      {"remises, option masquée", "1", true, false, true},
      {"remises, option masquée, colonne déjà masquée", "1", true, true, true},
      {"remises, option affichée, colonne masquée", "0", true, true, true},
      {"sans remise, option masquée", "1", false, false, false},
      {"sans remise, option affichée, colonne masquée", "0", false, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      nouveau(2);
      if (c.masqueAvant) {
        uitest::Dialogs dlg;
        m->chkMasqueR.setValue(ui::vbChecked);
      }
      Module1::bModifie = false;
      vur::Document d;
      d.Info[0] = d.Info6 = QStringLiteral("Bureau Sud");
      d.Type = QStringLiteral("1");
      d.NFacture = QStringLiteral("F-2024-9");
      d.Date = QStringLiteral("10/03/2024");
      d.Etat = QStringLiteral("0");
      d.ColRab = QString::fromLatin1(c.colRab);
      d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
      for (const char* r : {"10%", ""}) {
        vur::LigneDocument l;
        l.Descr = QStringLiteral("Pose");
        l.Unit = QStringLiteral("100");
        l.Quant = QStringLiteral("2");
        l.Rab = c.rabais ? QString::fromLatin1(r) : QString();
        l.Tva = QStringLiteral("1");
        d.Lignes.push_back(l);
      }
      const QString fichier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1) +
                              QStringLiteral("/Bureau Sud_F-2024-9_20240310.vur");
      ASSERT_TRUE(testenv::writeAll(fichier, vur::Ecrit(d)));
      {
        uitest::Dialogs dlg;
        dlg.expectOpenFile(fichier);
        ASSERT_TRUE(m->OuvrirDoc());
      }
      EXPECT_EQ(m->chkMasqueR.value(), c.colonneVisible ? ui::vbUnchecked : ui::vbChecked);
      EXPECT_EQ(m->txtCol[3].visible(), c.colonneVisible);
      EXPECT_EQ(m->txtR[0].visible(), c.colonneVisible);
      EXPECT_EQ(m->txtR[0].text(), c.rabais ? QStringLiteral("10%") : QString());
      // 180 + 200 before VAT with the discount, 400 without.
      EXPECT_EQ(m->txtNet.tag(), c.rabais ? QStringLiteral("456,00") : QStringLiteral("480,00"));
      EXPECT_FALSE(Module1::bModifie);
      QFile::remove(fichier);
    }();
  }
}

}  // namespace
