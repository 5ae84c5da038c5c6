// The document file: the window saved into it byte for byte as the format lays it out, and read
// back into every control it holds.
#include <gtest/gtest.h>

#include "document_env.h"

namespace {

using documenttest::DocumentTest;

TEST_F(DocumentTest, RoundTripOfAFullInvoice) {
  factureComplete();
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QStringList noms = fichiers(2, 2);
  ASSERT_EQ(noms, QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  const QString chemin = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2) + u'/' + noms[0];
  const QByteArray attendu =
      testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/documents/facture.vur"));
  ASSERT_FALSE(attendu.isEmpty());
  EXPECT_EQ(testenv::readAll(chemin).toStdString(), attendu.toStdString());

  // What the window showed, then the window cleared and the file opened again.
  auto etat = [this] {
    QStringList v;
    for (int n = 0; n < 6; ++n) v << m->lblClient[n].caption();
    v << m->lblClient[0].tag() << m->lblClient[1].tag();
    for (int n = 0; n < 4; ++n) v << m->txtRef[n].text();
    v << m->ucNFact1.Numero << m->ucNFact1.text() << QString::number(m->ucNFact1.ListIndex)
      << m->cmbEtat.text() << m->DTPicker1.value().toString(Qt::ISODate)
      << m->DTPicker2.value().toString(Qt::ISODate)
      << QString::number(m->fraEcheance.visible());
    for (int i = 0; i <= m->txtN.UBound(); ++i)
      v << m->txtN[i].text() << m->txtN[i].tag() << m->txtD[i].text() << m->txtD[i].tag()
        << m->txtU[i].text() << m->txtR[i].text()
        << (m->txtR[i].text().isEmpty() ? QString() : m->txtR[i].tag()) << m->txtQ[i].text()
        << QString::number(m->cmbTVA[i].listIndex()) << m->lblStock[i].caption()
        << m->txtM[i].text();
    for (int d = 1; d <= 3; ++d)
      for (int c = 1; c <= 7; ++c) v << Module1::Livraisons(d, c);
    for (int n = 0; n < 5; ++n) v << m->lblAvoir[n].caption();
    v << m->txtComment.text() << m->lblRemarque.caption()
      << QString::number(m->optRemarque[1].value()) << m->txtNet.tag();
    return v;
  };
  const QStringList avant = etat();
  EXPECT_TRUE(m->NewFD(0));
  EXPECT_EQ(m->txtN.UBound(), 0);
  EXPECT_TRUE(m->OuvreFichier(chemin, false));
  EXPECT_EQ(etat(), avant);
  EXPECT_FALSE(Module1::bModifie);
}

// A description longer than a line box holds by default (32 767 characters) and than a 16-bit
// count (65 535), one word long or a long paragraph of words: the open command shows it whole,
// the window gives it back whole to its save, and a document kept at the system's end with it is
// reopened whole. (How long a description of 1 MB takes is measured in bench/.)
TEST_F(DocumentTest, ALongDescriptionComesBackWhole) {
  constexpr qsizetype kLongueur = 70'000;
  QString paragraphe;
  for (int mot = 0; paragraphe.size() < kLongueur; ++mot) paragraphe += QStringLiteral("carrelage%1 ").arg(mot % 97);
  const struct {
    const char* nom;
    QString texte;
  } cas[] = {
      {"one word", QString(kLongueur, u'x')},
      {"a paragraph with a long word", paragraphe + QString(5000, u'y') + QStringLiteral("\r\nfin")},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.nom);
    [&] {
      const vur::Document d = devis({k.texte});
      const QString chemin = modFiles::DossierEtat(QStringLiteral("2024"), 1, 1) + QStringLiteral("/long.vur");
      ASSERT_TRUE(testenv::writeAll(chemin, vur::Ecrit(d)));
      uitest::Dialogs dlg;
      ASSERT_TRUE(m->OuvreFichier(chemin, false));
      ASSERT_EQ(m->txtD.UBound(), 0);
      EXPECT_TRUE(m->txtD[0].text() == k.texte) << m->txtD[0].text().size();
      const vur::Document ecrit = vur::Lit(vur::Ecrit(m->DocumentFenetre()));
      ASSERT_EQ(ecrit.Lignes.size(), 1u);
      EXPECT_TRUE(ecrit.Lignes[0].Descr == k.texte) << ecrit.Lignes[0].Descr.size();

      // Kept with a change at the system's end, then offered and reopened.
      m->txtD[0].setText(k.texte + u'!');
      Module1::bModifie = true;
      ASSERT_TRUE(m->GardeDocument());
      Module1::bModifie = false;
      ASSERT_TRUE(m->NewFD(0));
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("rouvrir ce document ?")), ui::vbYes);
      m->ProposeDocumentGarde();
      dlg.verify();
      EXPECT_TRUE(m->txtD[0].text() == k.texte + u'!') << m->txtD[0].text().size();
      Module1::bModifie = false;
    }();
  }
}

// Lines and values of a file read without any window.
TEST(DocumentFileTest, ReaderRules) {
  const QByteArray texte =
      "[Client]\r\nInfo0=Bureau\r\n[Facture]\r\nType=x\r\nDateLivr1=01/03/2024\r\n"
      "DateLivr2=02/03/2024\r\nDateLivr4=04/03/2024\r\nDescr0=\xA7\r\nLivr10=7\r\n"
      "Livr_2_2=3\r\nDescr1=Deux;&;lignes\r\nDescr3=ignored\r\n";
  const vur::Document d = vur::Lit(texte);
  EXPECT_FALSE(d.Info6Present);
  ASSERT_EQ(d.Lignes.size(), 2u);  // stops at the first missing Descr
  EXPECT_EQ(d.Lignes[0].Descr, QStringLiteral("§"));
  EXPECT_EQ(d.Lignes[1].Descr, QStringLiteral("Deux\r\nlignes"));
  EXPECT_EQ(d.Lignes[0].Livr[1], QStringLiteral("7"));  // the older key first
  EXPECT_EQ(d.Lignes[0].Livr[2], QStringLiteral("3"));
  EXPECT_TRUE(d.DateLivr[4].isEmpty());  // after the gap, not read
  EXPECT_EQ(d.TVA, QStringLiteral("0"));
}

}  // namespace
