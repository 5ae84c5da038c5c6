// A document save with each of its file-system calls failing in turn (tests/common/pannes_fs.h):
// the document's file holds its former bytes or its new ones, never a part, no temporary file is
// left in the state folder, the counter is never behind a saved number, and a failure is told.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <cerrno>

#include "document_env.h"
#include "tests/common/pannes_fs.h"

namespace {

using documenttest::DocumentTest;

TEST_F(DocumentTest, EveryFailedCallOfASaveKeepsTheDocument) {
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1);
  const QString fichier = dossier + QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  const QByteArray ancien = testenv::readAll(fichier);
  ASSERT_FALSE(ancien.isEmpty());
  m->txtComment.setText(QStringLiteral("Livrer le matin"));
  // The file as a save that meets no failure writes it.
  {
    uitest::Dialogs dlg;
    ASSERT_TRUE(modFiles::SauveDocument(*m, QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 1, 1));
  }
  const QByteArray neuf = testenv::readAll(fichier);
  ASSERT_NE(neuf, ancien);
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(testenv::writeAll(fichier, ancien));
    bool ok = false, donnee = false;
    QStringList boites;
    {
      // The messages of a failed save, whatever their number, are collected and answered.
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO);
      ok = modFiles::SauveDocument(*m, QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 1, 1);
      donnee = p.Donnee();
    }
    // Whole: the former bytes or the new ones (a failure after the file is written, such as the
    // counter's, leaves the new file and is told).
    const QByteArray lu = testenv::readAll(fichier);
    if (ok) {
      EXPECT_EQ(lu, neuf);
    } else {
      EXPECT_TRUE(lu == ancien || lu == neuf);
      EXPECT_FALSE(boites.isEmpty());
    }
    EXPECT_EQ(fichiers(2, 1), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
    EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
    if (!donnee) {
      EXPECT_TRUE(ok);
      break;
    }
  }
}

// A save whose folder the system does not confirm (the folder's flush fails after the rename) is
// done: the file holds the new document and the save succeeds, and its one box, the confirmation
// of the save command, says which file was written, which folder was not confirmed and the
// system's reason. No other box opens. Each folder the save writes in: the document's, the
// journal's, the data folder and all below it (the record of the saves under way among them).
TEST_F(DocumentTest, AFolderNotConfirmedIsToldInTheSavesOneBox) {
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString fichier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1) +
                          QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  struct Cas {
    const char* nom;
    QString dossier;
    QString ecrit;  // a file whose folder is not confirmed
  };
  const Cas cas[] = {
      {"document", QFileInfo(fichier).absolutePath(), fichier},
      {"journal", QFileInfo(Module1::FichierJournal).absolutePath(), Module1::FichierJournal},
      {"record", Module1::DataPath, Module1::DataPath + QStringLiteral("/.enregistrements-en-cours")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QString commentaire = QStringLiteral("Livrer le matin, %1").arg(QString::fromLatin1(c.nom));
    m->txtComment.setText(commentaire);
    Module1::bModifie = true;
    bool ok = false, donnee = false;
    QStringList boites;
    {
      // The question on the file saved before is answered; the boxes after it are collected.
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Voulez-vous le remplacer")), ui::vbOK);
      // The folder as the system names it (links resolved); its own flush alone fails.
      pannes_fs::Panne p("fsync_dossier", QFileInfo(c.dossier).canonicalFilePath() + u'/', EIO);
      ok = m->EnregistrerDoc();
      donnee = p.Donnee();
    }
    ASSERT_TRUE(donnee);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(testenv::readAll(fichier).contains(commentaire.toLatin1()));
    ASSERT_EQ(boites.size(), 1) << boites.join(u'|').toStdString();
    const QString& boite = boites.first();
    EXPECT_TRUE(boite.contains(msg(4))) << boite.toStdString();
    EXPECT_TRUE(boite.contains(QStringLiteral("mais le système n'a pas confirmé l'écriture du dossier « %1 » : "
                                              "erreur d'entrée-sortie.")
                                   .arg(QDir::toNativeSeparators(c.dossier))))
        << boite.toStdString();
    EXPECT_TRUE(boite.contains(QStringLiteral("Le fichier « %1 » a été écrit").arg(c.ecrit))) << boite.toStdString();
  }
}

}  // namespace
