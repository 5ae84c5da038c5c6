// A data folder copied as it is from Windows or from a Mac: state folders named in Windows-1252
// bytes ("Pay\xe9es") or with decomposed accents. The year's folders are taken as they are, and a
// document in such a folder is listed, opened and saved back into that same folder.
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document_env.h"
#include "document/documents_etat.h"
#include "platform/paths.h"

namespace {

using documenttest::DocumentTest;

// The names of a folder as bytes, sorted: what is really on disk.
QList<QByteArray> nomsBruts(const QByteArray& dossier) {
  QList<QByteArray> out;
  if (DIR* d = ::opendir(dossier.constData())) {
    while (const dirent* e = ::readdir(d)) {
      const QByteArray n(e->d_name);
      if (n != "." && n != "..") out << n;
    }
    ::closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

QByteArray litBrut(const QByteArray& fichier) {
  QByteArray out;
  if (FILE* f = std::fopen(fichier.constData(), "rb")) {
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) out.append(b, qsizetype(n));
    std::fclose(f);
  }
  return out;
}

std::string texte(const QList<QByteArray>& noms) {
  std::string s;
  for (const QByteArray& n : noms) s += n.toStdString() + " | ";
  return s;
}

int retire(const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }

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
    factures_ = nomsBruts(annee_ + "/Factures");
    devis_ = nomsBruts(annee_ + "/Devis");
  }
  void TearDown() override {
    // The temporary folder is removed through Qt, which cannot reach a Windows-1252 name.
    ::nftw(annee_.constData(), retire, 16, FTW_DEPTH | FTW_PHYS);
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
  EXPECT_EQ(nomsBruts(annee_ + "/Factures"), factures_) << texte(nomsBruts(annee_ + "/Factures"));
  EXPECT_EQ(nomsBruts(annee_ + "/Devis"), devis_) << texte(nomsBruts(annee_ + "/Devis"));
}

TEST_F(DossiersWindowsTest, AnInvoiceIsSavedListedOpenedAndSavedAgainInTheCopiedFolder) {
  const QByteArray payees = annee_ + "/Factures/Pay\xe9" "es";
  const QByteArray nom = "Atelier Nord_F-2024-17_20240315.vur";
  // A new invoice saved, then paid: it moves into the Windows-1252 folder.
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  m->cmbEtat.setListIndex(2);
  ASSERT_TRUE(enregistre({{msg(2) + QStringLiteral(" Payées ?"), ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_EQ(nomsBruts(payees), QList<QByteArray>{nom});
  EXPECT_EQ(nomsBruts(annee_ + "/Factures"), factures_) << texte(nomsBruts(annee_ + "/Factures"));
  const QByteArray octets = litBrut(payees + '/' + nom);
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
  EXPECT_EQ(nomsBruts(payees), QList<QByteArray>{nom});
  EXPECT_EQ(nomsBruts(annee_ + "/Factures"), factures_);
  EXPECT_EQ(litBrut(payees + '/' + nom), octets);
}

}  // namespace
