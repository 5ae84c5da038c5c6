// A document save with each of its file-system calls failing in turn (tests/common/pannes_fs.h):
// the document's file holds its former bytes or its new ones, never a part, no temporary file is
// left in the state folder, the counter is never behind a saved number, and a failure is told. A
// state folder that cannot be listed refuses the save, and a number is taken only with its file.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>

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
// of the save command, says what was written, which folder was not confirmed and the system's
// reason. No other box opens. Each folder the save writes in: the document's, the journal's, the
// data folder and all below it (the record of the saves under way among them, which the box tells
// as the document's save: the save removes that hidden file before its box, the user could check
// nothing there).
TEST_F(DocumentTest, AFolderNotConfirmedIsToldInTheSavesOneBox) {
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString fichier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1) +
                          QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  struct Cas {
    const char* nom;
    QString dossier;
    QString ecrit;  // what the box says was written in the folder not confirmed
  };
  const Cas cas[] = {
      {"document", QFileInfo(fichier).absolutePath(), QStringLiteral("Le fichier « %1 » a été écrit").arg(fichier)},
      {"journal", QFileInfo(Module1::FichierJournal).absolutePath(),
       QStringLiteral("Le fichier « %1 » a été écrit").arg(Module1::FichierJournal)},
      {"record", Module1::DataPath,
       QStringLiteral("L'enregistrement de la facture F-2024-17 (fichier « %1 ») a été noté").arg(fichier)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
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
      EXPECT_TRUE(boite.contains(QStringLiteral("%1, mais le système n'a pas confirmé l'écriture du dossier « %2 » : "
                                                  "erreur d'entrée-sortie.")
                                     .arg(c.ecrit, QDir::toNativeSeparators(c.dossier))))
          << boite.toStdString();
      EXPECT_FALSE(boite.contains(QStringLiteral(".enregistrements-en-cours"))) << boite.toStdString();
    }();
  }
}

// The save of invoice F-2024-17 of the fixture (counter 17), made afresh for each case.
class NumeroTest : public DocumentTest {
 protected:
  // No document file of the year, the counter back at 17, a new invoice in the window, saved first
  // in state Avant (1 to 3; 0: not saved), then set to state Etat for the save under test.
  void PrepareFacture(int Avant, int Etat) {
    Module1::bModifie = false;
    ASSERT_TRUE(m->NewFD(0));
    for (int e = 1; e <= 3; ++e) {
      QDir d(modFiles::DossierEtat(QStringLiteral("2024"), 2, e));
      for (const QString& n : d.entryList(QDir::Files | QDir::Hidden)) ASSERT_TRUE(d.remove(n)) << n.toStdString();
    }
    ecrit("Numero", "Facture", QStringLiteral("17"));
    nouveau(2);
    ASSERT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-17"));
    if (Avant > 0) {
      m->cmbEtat.setListIndex(Avant - 1);
      ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      ASSERT_EQ(compteur("Facture"), QStringLiteral("18"));
    }
    m->cmbEtat.setListIndex(Etat - 1);
    m->txtComment.setText(QStringLiteral("Livrer le matin"));
    Module1::bModifie = true;
  }
};

// Every file of the invoice state folders of 2024 (state number, "/", name) with its text.
QMap<QString, QString> FichiersDeLAnnee() {
  QMap<QString, QString> out;
  for (int e = 1; e <= 3; ++e) {
    const QDir d(modFiles::DossierEtat(QStringLiteral("2024"), 2, e));
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden))
      out.insert(QString::number(e) + u'/' + n, QString::fromLatin1(testenv::readAll(d.filePath(n))));
  }
  return out;
}

// The boxes the next start shows (the completion of what saves left), answered.
QStringList ProchainDemarrage() {
  ui::testing::ScriptedDialogs dlg([](const QString&) {});
  modFiles::ReprendEnregistrements();
  return dlg.log();
}

// A save must know every file of the number before it asks, numbers or moves: a state folder whose
// listing fails (an input-output error, a folder the user may not read) refuses the save with one
// box naming the folder and the reason, before anything is written and without the question of a
// file saved before. The counter stays, no file is written, and the next start finds nothing to
// blame on an interrupted save. Each row a way a save could take a failed listing for an empty
// folder: the folder of the file saved before, the folder a move goes to, another folder, a first
// save.
TEST_F(NumeroTest, AStateFolderThatCannotBeListedRefusesTheSave) {
  struct Cas {
    const char* nom;
    int avant;      // the state the invoice was saved in first (0: never saved)
    int etat;       // the state it is saved in now
    int illisible;  // the state folder whose listing fails
    int err;
    const char* raison;
  };
  const Cas cas[] = {
      {"saved again, its folder", 2, 2, 2, EIO, "erreur d'entrée-sortie"},
      {"saved again, its folder, not readable", 2, 2, 2, EACCES, "accès refusé"},
      {"moved, the folder it leaves", 2, 3, 2, EIO, "erreur d'entrée-sortie"},
      {"moved, the folder it leaves, not readable", 1, 2, 1, EACCES, "accès refusé"},
      {"moved, the folder it goes to", 1, 2, 2, EIO, "erreur d'entrée-sortie"},
      {"saved again, another folder", 2, 2, 3, EACCES, "accès refusé"},
      {"first save, its folder", 0, 2, 2, EIO, "erreur d'entrée-sortie"},
      {"first save, another folder", 0, 1, 3, EACCES, "accès refusé"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      ASSERT_NO_FATAL_FAILURE(PrepareFacture(c.avant, c.etat));
      const QString compteurAvant = compteur("Facture");
      const QMap<QString, QString> avant = FichiersDeLAnnee();
      const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, c.illisible);
      bool ok = true;
      QStringList boites;
      {
        ui::testing::ScriptedDialogs dlg([](const QString&) {});
        pannes_fs::Panne p("lecture", QFileInfo(dossier).canonicalFilePath() + u'/', c.err);
        ok = m->EnregistrerDoc();
        EXPECT_TRUE(p.Donnee());
        boites = dlg.log();
      }
      EXPECT_FALSE(ok);
      ASSERT_EQ(boites.size(), 1) << boites.join(u'|').toStdString();
      const QString& boite = boites.first();
      EXPECT_TRUE(boite.contains(QStringLiteral("n'a pas été enregistré"))) << boite.toStdString();
      EXPECT_TRUE(boite.contains(QStringLiteral("« %1 »").arg(QDir::toNativeSeparators(dossier)))) << boite.toStdString();
      EXPECT_TRUE(boite.contains(QString::fromUtf8(c.raison))) << boite.toStdString();
      EXPECT_EQ(compteur("Facture"), compteurAvant);
      EXPECT_EQ(FichiersDeLAnnee(), avant);
      // The next start, every folder readable again: nothing left to complete or to set aside.
      EXPECT_EQ(ProchainDemarrage(), QStringList());
      EXPECT_EQ(compteur("Facture"), compteurAvant);
      EXPECT_EQ(FichiersDeLAnnee(), avant);
    }();
  }
}

// Whatever file call of a save fails, a number is taken only with its file and the number keeps
// one file: after the save and the next start the counter is past F-2024-17 exactly when a file
// of that number exists, and a second file of the number (which the start sets aside as left by
// an interrupted save) is only ever one the save said it could not remove. Each row a save that
// could move the counter without its file or leave a file behind: a first save, a save in the
// same folder, a move.
TEST_F(NumeroTest, EveryFailedCallOfASaveTakesANumberOnlyWithItsFile) {
  struct Cas {
    const char* nom;
    int avant;  // the state the invoice was saved in first (0: never saved)
    int etat;   // the state it is saved in now
  };
  const Cas cas[] = {{"first save", 0, 2}, {"saved again", 2, 2}, {"moved", 1, 2}};
  for (const Cas& c : cas) {
    [&] {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(PrepareFacture(c.avant, c.etat));
        bool donnee = false;
        QStringList boites;
        {
          // The question on the file saved before is answered; every box is kept.
          ui::testing::ScriptedDialogs dlg([](const QString&) {});
          if (c.avant > 0) dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Voulez-vous")), ui::vbOK);
          pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO);
          m->EnregistrerDoc();
          donnee = p.Donnee();
          boites = dlg.log();
        }
        const QStringList demarrage = ProchainDemarrage();
        const QStringList numero = modFiles::FichiersDuNumero(QStringLiteral("F-2024-17"), 2, QStringLiteral("2024"));
        EXPECT_LE(numero.size(), 1) << numero.join(u'|').toStdString();
        EXPECT_EQ(compteur("Facture"), numero.isEmpty() ? QStringLiteral("17") : QStringLiteral("18"));
        if (c.avant > 0) {
          EXPECT_EQ(numero.size(), 1);
        }
        const bool jumeaux = demarrage.join(u'|').contains(QStringLiteral("Deux fichiers portaient le même numéro"));
        const bool ditAncien = boites.join(u'|').contains(QStringLiteral("n'a pas pu être supprimé"));
        EXPECT_EQ(jumeaux, ditAncien) << boites.join(u'|').toStdString() << " / " << demarrage.join(u'|').toStdString();
        if (!donnee) break;
      }
    }();
  }
}

}  // namespace
