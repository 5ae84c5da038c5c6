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
