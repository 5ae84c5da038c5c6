// A data folder copied as it is from Windows or from a Mac: state folders named in Windows-1252
// bytes ("Pay\xe9es") or with decomposed accents. The year's folders are taken as they are, and a
// document in such a folder is listed, opened and saved back into that same folder.
#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include "document_env.h"
#include "document/documents_etat.h"
#include "platform/paths.h"
#include "tests/common/dossier_windows.h"

namespace {

using documenttest::DocumentTest;

using dossierwindows::LitBrut;
using dossierwindows::NomsBruts;

class DossiersWindowsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    annee_ = QFile::encodeName(Module1::DataPath) + "/2024";
    // The folders as a copy from Windows and one from a Mac left them: "Payées" in Windows-1252,
    // "Acceptés" decomposed.
    ASSERT_EQ(::rmdir(annee_ + "/Factures/Pay\xc3\xa9" "es"), 0);
    ASSERT_EQ(::mkdir(annee_ + "/Factures/Pay\xe9" "es", 0777), 0);
    ASSERT_EQ(::rmdir(annee_ + "/Devis/Accept\xc3\xa9s"), 0);
    ASSERT_EQ(::mkdir(annee_ + "/Devis/Accepte\xcc\x81s", 0777), 0);
    factures_ = NomsBruts(annee_ + "/Factures");
    devis_ = NomsBruts(annee_ + "/Devis");
  }
  void TearDown() override {
    // The temporary folder is removed through Qt, which cannot reach a Windows-1252 name.
    dossierwindows::SupprimeBrut(annee_);
    DocumentTest::TearDown();
  }
  QByteArray annee_;
  QList<QByteArray> factures_, devis_;
};

TEST_F(DossiersWindowsTest, TheYearsFoldersAreTakenAsTheyAre) {
  QString annee = QStringLiteral("2024"), erreur;
  EXPECT_TRUE(Module1::CreeRepAnnee(annee, &erreur)) << erreur.toStdString();
  EXPECT_TRUE(erreur.isEmpty());
  // No second "Payées" or "Acceptés" beside the copied ones.
  EXPECT_EQ(NomsBruts(annee_ + "/Factures"), factures_) << dossierwindows::Texte(NomsBruts(annee_ + "/Factures"));
  EXPECT_EQ(NomsBruts(annee_ + "/Devis"), devis_) << dossierwindows::Texte(NomsBruts(annee_ + "/Devis"));
}

TEST_F(DossiersWindowsTest, AnInvoiceIsSavedListedOpenedAndSavedAgainInTheCopiedFolder) {
  const QByteArray payees = annee_ + "/Factures/Pay\xe9" "es";
  const QByteArray nom = "Atelier Nord_F-2024-17_20240315.vur";
  // A new invoice saved, then paid: it moves into the Windows-1252 folder.
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  m->cmbEtat.setListIndex(2);
  ASSERT_TRUE(enregistre({{msg(2) + QStringLiteral(" Payées ?"), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_EQ(NomsBruts(payees), QList<QByteArray>{nom});
  EXPECT_EQ(NomsBruts(annee_ + "/Factures"), factures_) << dossierwindows::Texte(NomsBruts(annee_ + "/Factures"));
  const QByteArray octets = LitBrut(payees + '/' + nom);
  ASSERT_FALSE(octets.isEmpty());

  // Listed under its folder's text, found by its number, opened through the window.
  const QVariant liste = modFiles::ListeDocuments(modFiles::DossierEtat(QStringLiteral("2024"), 2, 3), 2024);
  ASSERT_EQ(liste.toStringList().size(), 2);
  const QString chemin = liste.toStringList().at(1);
  EXPECT_TRUE(chemin.endsWith(QStringLiteral("/Payées/") + QString::fromLatin1(nom))) << chemin.toStdString();
  EXPECT_EQ(modFiles::ChercheDocument(QStringLiteral("F-2024-17"), false, false, false, false), chemin);
  EXPECT_TRUE(m->NewFD(0));
  ASSERT_TRUE(m->OuvreFichier(chemin, false));
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-17"));
  EXPECT_EQ(m->cmbEtat.text(), QStringLiteral("Payées"));

  // Saved again: the same file in the same folder, nothing beside it.
  Module1::bModifie = true;
  ASSERT_TRUE(enregistre({{msg(1), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_EQ(NomsBruts(payees), QList<QByteArray>{nom});
  EXPECT_EQ(NomsBruts(annee_ + "/Factures"), factures_);
  EXPECT_EQ(LitBrut(payees + '/' + nom), octets);
}

}  // namespace
