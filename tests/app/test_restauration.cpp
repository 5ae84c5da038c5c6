// A restore from the backup frame while the main window shows the company: the main window shows
// the restored settings at once, and closing it later writes them back, never the settings it held
// before the restore.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/retrait_temporaire.h"
#include "app/fin_systeme.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "document/numerotation.h"
#include "document/fichiers_documents.h"
#include "payments/frmPay.h"
#include "platform/regional.h"
#include "editor/enregistrement_document.h"
#include "editor/frmMain.h"
#include "tests/app/cadre_sauvegarde.h"
#include "tests/app/test_startup_env.h"
#include "backup/restauration.h"
#include "backup/restauration_reprise.h"
#include "backup/restauration_interne.h"
#include "backup/restauration_releve.h"
#include "backup/restauration_sur_place.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/pannes_fs.h"

namespace {

using namespace demarrage;
using ui::testing::contains;

using cadretest::Parametres;

class Restauration : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    data = dir.path() + "/Brix";
    QDir().mkpath(data + "/Data");
    EcritTexte(data + "/Param.ini", {"[Societe]", "Adr0=Avant", "[XlPath]", "InstallPath=" + data});
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
  }
  // A restore from the backup s through the settings window's frame, as the user makes it: the
  // question answered yes, then the end message Fin.
  void RestaureParLeCadre(const QString& s, const ui::testing::Match& Fin) {
    uitest::Dialogs dlg;
    Parametres p;
    p.Load();
    p.cadre.Dir1.setText(s);
    dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
    dlg.expectMsgBox(Fin, ui::vbOK);
    p.cadre.cmdRestore.click();
    dlg.verify();
    if (p.isLoaded()) p.Unload();
  }
  // A backup into the folder Place through the frame of p, as the user makes it: the question
  // answered yes, then the end message.
  void SauveParLeCadre(Parametres& p, uitest::Dialogs& dlg, const QString& Place) {
    p.cadre.Dir1.setText(Place);
    dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
    dlg.expectMsgBox(contains("Sauvegarde terminée"), ui::vbOK);
    p.cadre.cmdBackup.click();
  }
  // A backup of the data folder Dossier (that of another home) into the folder Sauve through the
  // frame, as the user makes it there; the dated folder made.
  QString SauveLeDossier(const QString& Dossier, const QString& Sauve) {
    EXPECT_TRUE(Module1::ChangeDossier(Dossier, true));
    EXPECT_TRUE(QDir().mkpath(Sauve));
    const QString s = Sauve + "/" + platform::regional::today().toString("yyyyMMdd");
    uitest::Dialogs dlg;
    Parametres p;
    p.Load();
    p.cadre.Dir1.setText(Sauve);
    dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
    dlg.expectMsgBox("Sauvegarde terminée dans le dossier " + s, ui::vbOK);
    p.cadre.cmdBackup.click();
    dlg.verify();
    p.Unload();
    return s;
  }
  // The backup s restored into this home's data folder, its end message naming the paths
  // Remplaces (one a line) replaced by this folder's, and nothing else.
  void RestaureEnRemplacant(const QString& s, const QString& Remplaces) {
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
    RestaureParLeCadre(s, "Restauration terminée à partir du dossier " + s +
                              "\r\n\r\nLes chemins que la sauvegarde donnait à son propre dossier de "
                              "données sont remplacés par ceux de ce dossier, où ses fichiers sont "
                              "restaurés :\r\n" +
                              Remplaces);
  }
  testenv::TempDir dir;
  QString data;
};

TEST_F(Restauration, MainWindowShowsTheRestoredCompanyAndKeepsItAtClose) {
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  EcritTexte(s + "/Data/Clients.csv", {"titre", "C1;Client restauré;;;;;;;"});
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  ASSERT_EQ(frmMain->lblSociete[0].caption(), "Avant");

  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox("Restauration terminée à partir du dossier " + s, ui::vbOK);
  p.cadre.cmdRestore.click();
  EXPECT_EQ(frmMain->lblSociete[0].caption(), "Restaurée");
  EXPECT_EQ(Module1::TabClients.value(1), "C1;Client restauré;;;;;;;");
  EXPECT_FALSE(p.isLoaded());

  frmMain.Unload();
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", data + "/Param.ini", ""), "Restaurée");
}

// A backup made while the main window shows a company typed in this session holds that company:
// the main window's settings are written before the copy, not only when the program closes.
TEST_F(Restauration, BackupHoldsTheCompanyTheMainWindowShows) {
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  frmMain->lblSociete[0].setCaption("Tapée ce jour");
  Parametres p;
  p.Load();
  SauveParLeCadre(p, dlg, dir.path());
  const QStringList faites = QDir(dir.path()).entryList({"2*"}, QDir::Dirs);
  ASSERT_EQ(faites.size(), 1);
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", dir.path() + "/" + faites[0] + "/Param.ini", ""),
            "Tapée ce jour");
  p.Unload();
  frmMain.Unload();
}

// The data folder's settings kept in a folder of their own, Param.ini a link to them by their full
// path: the backup copies the link as it is, and the company the main window shows goes into the
// backup's own Param.ini, which takes the link's place. The data folder's settings are never
// written through the copied link: they keep their company, and only the place of the backup is
// written into them.
TEST_F(Restauration, ABackupWritesItsOwnSettingsNeverThroughALinkToTheDataFolders) {
  FermeTout();
  Reinitialise();
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  ASSERT_TRUE(QDir().mkpath(data + "/Reglages"));
  ASSERT_TRUE(QFile::rename(data + "/Param.ini", data + "/Reglages/Param.ini"));
  ASSERT_TRUE(QFile::link(data + "/Reglages/Param.ini", data + "/Param.ini"));
  ASSERT_TRUE(Module1::ChangeDossier(data, true));
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  ASSERT_EQ(frmMain->lblSociete[0].caption(), "Avant");
  frmMain->lblSociete[0].setCaption("Tapée ce jour");
  const QString place = dir.path() + "/sauve";
  ASSERT_TRUE(QDir().mkpath(place));
  const QString cible = place + "/" + platform::regional::today().toString("yyyyMMdd");
  Parametres p;
  p.Load();
  SauveParLeCadre(p, dlg, place);
  dlg.verify();
  EXPECT_FALSE(QFileInfo(cible + "/Param.ini").isSymLink());
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", cible + "/Param.ini", ""), "Tapée ce jour");
  EXPECT_TRUE(QFileInfo(data + "/Param.ini").isSymLink());
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", data + "/Reglages/Param.ini", ""), "Avant");
  EXPECT_EQ(modFiles::LitIni("XlPath", "Backup", data + "/Reglages/Param.ini", ""), cible);
  p.Unload();
  frmMain.Unload();
}

// A data folder that cannot be written (every write under it refused, as on a read-only disk) is
// backed up all the same: the backup writes nothing into the data folder, and its own Param.ini
// holds the company the main window shows. Only the place of the last backup cannot be kept,
// and the end message says so.
TEST_F(Restauration, AReadOnlyDataFolderIsBackedUpWithWhatTheMainWindowShows) {
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  frmMain->lblSociete[0].setCaption("Tapée ce jour");
  const QStringList avant = testenv::bytesTree(data);
  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(dir.path());
  const QString cible = dir.path() + "/" + platform::regional::today().toString("yyyyMMdd");
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox("La sauvegarde est faite dans " + cible + ", mais son emplacement n'a pas pu être enregistré dans " +
                       data + "/Param.ini",
                   ui::vbOK);
  {
    pannes_fs::Panne lectureSeule("ecriture", data + "/", EROFS);
    p.cadre.cmdBackup.click();
    EXPECT_TRUE(lectureSeule.Donnee());  // the place of the backup was tried
  }
  dlg.verify();
  EXPECT_EQ(testenv::bytesTree(data), avant);
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", cible + "/Param.ini", ""), "Tapée ce jour");
  // Everything else is the data folder's, byte for byte.
  const auto sansParam = [](QStringList l) {
    l.removeIf([](const QString& e) { return e.startsWith("Param.ini :"); });
    return l;
  };
  EXPECT_EQ(sansParam(testenv::bytesTree(cible)), sansParam(avant));
  p.Unload();
  frmMain.Unload();
}

// A backup to a place on a read-only disk is told as failed with the system's reason, and leaves
// nothing there.
TEST_F(Restauration, BackupToAReadOnlyPlaceSaysWhy) {
  uitest::Dialogs dlg;
  const QString place = dir.path() + "/sauve";
  ASSERT_TRUE(QDir().mkpath(place));
  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(place);
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("le dossier ne peut être créé : le support est en lecture seule"), ui::vbOK);
  {
    pannes_fs::Panne lectureSeule("ecriture", place + "/", EROFS);
    p.cadre.cmdBackup.click();
    EXPECT_TRUE(lectureSeule.Donnee());
  }
  dlg.verify();
  EXPECT_EQ(testenv::listTree(place), QStringList{});
  p.Unload();
}

// A backup that is refused writes nothing: the main window's page layout goes to Param.ini only
// once the backup is going to be made.
TEST_F(Restauration, RefusedBackupLeavesParamIniAsItWas) {
  const QString aujourdhui = platform::regional::today().toString("yyyyMMdd");
  QDir().mkpath(dir.path() + "/sauve/" + aujourdhui);
  const struct {
    QString dossier;
    const char* message;
  } cas[] = {
      {dir.path() + "/absent", "n'existe pas"},
      // Today's backup folder exists already.
      {dir.path() + "/sauve", "existe déjà"},
      // The backup would lie in the data folder it copies.
      {data + "/Data", "se trouve dans le dossier copié"},
  };
  uitest::Dialogs dlg;
  frmMain->setVisible(true);
  frmMain->lblSociete[0].setCaption("Tapée ce jour");
  const QByteArray avant = testenv::readAll(data + "/Param.ini");
  Parametres p;
  p.Load();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.message);
    p.cadre.Dir1.setText(c.dossier);
    if (QString(c.message) != "n'existe pas" && QString(c.message) != "existe déjà")
      dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
    dlg.expectMsgBox(contains(QString::fromUtf8(c.message)), ui::vbOK);
    p.cadre.cmdBackup.click();
    EXPECT_EQ(testenv::readAll(data + "/Param.ini"), avant);
  }
  p.Unload();
  frmMain.Unload();
}

// Right after a restore the journal in memory is empty and is read again at its next use: the
// journal window shows the restored rows at once, never the rows read before the restore. (The
// restore reloads the company as a change of data folder does, which already empties the tables;
// this test holds that.)
TEST_F(Restauration, TheJournalWindowShowsTheRestoredRowsAtOnce) {
  const QString jour = platform::regional::dateToText(platform::regional::today());
  const QString entete =
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
      "Prix achat;Commentaire\"";
  EcritTexte(data + "/Data/Journal.csv", {entete, jour + ";F-2024-1;C1;Alice;En attente;10;2;0;0;12;;0;;;"});
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  EcritTexte(s + "/Data/Journal.csv",
             {entete, jour + ";F-2024-7;C7;Bruno;En attente;70;14;0;0;84;;0;;;",
              jour + ";F-2024-7;C7;Facture;Chèque;;;;;84;40"});
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierJournal, 4));
  ASSERT_EQ(Module1::NbJournal, 1);

  uitest::Dialogs dlg;
  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox("Restauration terminée à partir du dossier " + s, ui::vbOK);
  p.cadre.cmdRestore.click();
  EXPECT_EQ(Module1::NbJournal, 0);
  EXPECT_EQ(Module1::TabJournal, QStringList{QString()});

  FrmPay& f = frmPay.get();
  QStringList numeros;
  for (int r = 1; r < f.gridFact.rows(); ++r) numeros << f.gridFact.textMatrix(r, 2);
  EXPECT_TRUE(numeros.contains("F-2024-7")) << numeros.join(",").toStdString();
  EXPECT_FALSE(numeros.contains("F-2024-1"));
  frmPay.reset();
}

// Backup, two more invoices, restore, as a user does with the main window open: the end message
// alone says what happened (the two invoices kept, the next invoice number), and no message
// speaks of an interrupted save, though the main window reads the restored company again.
TEST_F(Restauration, RestoreAfterTwoMoreInvoicesSaysOnceWhatItKept) {
  const QString annee = Module1::AnneeDossiers;
  const QString jour = platform::regional::dateToText(platform::regional::today());
  const QString entete =
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
      "Prix achat;Commentaire\"";
  QStringList journal{entete}, fichiers;
  // An invoice as a save leaves it: its file, its journal row and the counter past it.
  const auto facture = [&](int n) {
    const QString no = numerotation::Compose("F", annee, n);
    const QString nom = "Atelier Nord_" + no + "_" + platform::regional::today().toString("yyyyMMdd") + ".vur";
    const QString f = modFiles::DossierEtat(annee, 2, 1) + "/" + nom;
    fichiers << QDir(data).relativeFilePath(f);
    ASSERT_TRUE(EcritTexte(f, {"[Facture]", "NFacture=" + no, "Descr0=Pose"}));
    journal << jour + ";" + no + ";C1;Facture;En attente;10;2;0;0;12;;0;;;";
    ASSERT_TRUE(EcritTexte(data + "/Data/Journal.csv", journal));
    ASSERT_TRUE(modFiles::EcritIni("Numero", "Facture", QString::number(n + 1), data + "/Param.ini"));
  };
  ASSERT_TRUE(modFiles::EcritIni("Societe", "SuffixeNF", "F", data + "/Param.ini"));
  facture(1);
  uitest::Dialogs dlg;
  frmMain->setVisible(true);

  Parametres p;
  p.Load();
  const QString s = dir.path() + "/" + platform::regional::today().toString("yyyyMMdd");
  SauveParLeCadre(p, dlg, dir.path());
  ASSERT_TRUE(QFile::exists(s + "/Param.ini"));
  facture(2);
  facture(3);

  p.cadre.Dir1.setText(s);
  dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
  dlg.expectMsgBox("Restauration terminée à partir du dossier " + s +
                       "\r\n\r\n2 documents enregistrés après cette sauvegarde ont été gardés ; le "
                       "journal restauré n'a pas leur ligne (ouvrez-les et enregistrez-les de nouveau "
                       "pour les y remettre) :\r\n" +
                       fichiers[1] + "\r\n" + fichiers[2] + "\r\nLe prochain numéro de facture sera 4.",
                   ui::vbOK);
  p.cadre.cmdRestore.click();
  dlg.verify();
  EXPECT_EQ(modFiles::LitIni("Numero", "Facture", data + "/Param.ini", ""), "4");
  EXPECT_FALSE(p.isLoaded());
  frmMain.Unload();
}

// A save whose journal row could not be written leaves its note in the record of the saves in
// progress, which a restore never takes from a backup. The backup made then completes that save
// before it copies: restored into a data folder without the note (another home), the invoice has
// its journal row, and the backup's end message says what was completed.
TEST_F(Restauration, ABackupCompletesASaveWhoseJournalWriteFailed) {
  QString annee;
  ASSERT_TRUE(Module1::CreeRepAnnee(annee));
  const QString jour = platform::regional::today().toString("yyyyMMdd");
  const QString record = data + "/.enregistrements-en-cours";
  const QString journal = QDir(data).relativeFilePath(Module1::FichierJournal);
  // The invoice rows of the journal file of the data folder Dossier.
  const auto lignes = [&](const QString& Dossier, const QString& Numero) {
    QStringList r;
    for (const QString& l : Lit(Dossier + "/" + journal).split("\r\n"))
      if (Module1::ChampJournal(2, l) == Numero) r << l;
    return r;
  };
  frmMain->setVisible(true);
  FrmMain& m = *frmMain;
  const QString numero = cadretest::FactureTapee(m);
  ASSERT_FALSE(numero.isEmpty());
  {
    QStringList boites;
    ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
    pannes_fs::Panne p("ecriture", QStringLiteral("Journal.csv"), EROFS);
    EXPECT_FALSE(modFiles::SauveDocument(m, "Atelier Nord_" + numero + "_" + jour, 2, 2, 1));
    EXPECT_TRUE(boites.join("|").contains("mais le journal n'a pas été mis à jour")) << boites.join("|").toStdString();
  }
  ASSERT_TRUE(QFile::exists(record));
  ASSERT_TRUE(lignes(data, numero).isEmpty());
  {
    uitest::Dialogs dlg;
    Parametres p;
    p.Load();
    p.cadre.Dir1.setText(dir.path());
    dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
    // The end message, with what was completed.
    dlg.expectMsgBox(contains("L'enregistrement de la facture " + numero + " avait été interrompu"), ui::vbOK);
    p.cadre.cmdBackup.click();
    dlg.verify();
    p.Unload();
  }
  const QString s = dir.path() + "/" + jour;
  EXPECT_EQ(lignes(s, numero).size(), 1);

  // Another home: the same data folder without the note, its journal without the row.
  ASSERT_TRUE(!QFile::exists(record) || QFile::remove(record));
  QStringList sans;
  for (const QString& l : Lit(Module1::FichierJournal).split("\r\n"))
    if (!l.isEmpty() && Module1::ChampJournal(2, l) != numero) sans << l;
  ASSERT_TRUE(EcritTexte(Module1::FichierJournal, sans));
  ASSERT_TRUE(lignes(data, numero).isEmpty());
  RestaureParLeCadre(s, contains("Restauration terminée"));
  EXPECT_EQ(lignes(data, numero).size(), 1);
  Module1::bModifie = false;
  frmMain.Unload();
}

// A backup made in one home and restored into another: the backup's settings name its data
// folder and its tables by their paths in the first home, as a first start writes them. The
// tables are restored into this data folder byte for byte and the settings keep this folder's
// paths; the end message says which paths were replaced and names nothing as not written.
TEST_F(Restauration, ABackupOfAnotherHomeIsRestoredAndItsPathsSaidReplaced) {
  const QString autre = dir.path() + "/autre maison/.local/share/Brix";
  const struct {
    const char* cle;
    const char* place;
    QByteArray octets;
  } tables[] = {
      {"Articles", "Data/Articles.csv", "No;Descr\r\nA1;Raccord \xBD laiton;2,50\r\n"},
      {"Clients", "Data/Clients.csv", "titre\r\nC1;Atelier Nord;;;;;;;\r\n"},
      {"Journal", "Data/Journal.csv", "Date;No\r\n01/02/2024;F-1;C1\r\n"},
  };
  QStringList avant{"[XlPath]", "InstallPath=" + autre}, ici{"[XlPath]", "InstallPath=" + data};
  for (const auto& t : tables) {
    avant << QString::fromLatin1(t.cle) + "=" + autre + "/" + t.place;
    ici << QString::fromLatin1(t.cle) + "=" + data + "/" + t.place;
    ASSERT_TRUE(testenv::writeAll(autre + "/" + t.place, t.octets));
    ASSERT_TRUE(testenv::writeAll(data + "/" + t.place, "ici\r\n"));
  }
  ASSERT_TRUE(EcritTexte(autre + "/Param.ini", avant));
  ASSERT_TRUE(EcritTexte(data + "/Param.ini", ici));

  // The backup, made in the first home through the settings window.
  const QString s = SauveLeDossier(autre, dir.path() + "/sauve");

  // Restored in the other home.
  QString remplaces = autre + " est remplacé par " + data;
  for (const auto& t : tables)
    remplaces += "\r\n" + autre + "/" + t.place + " est remplacé par " + data + "/" + t.place;
  RestaureEnRemplacant(s, remplaces);
  for (const auto& t : tables) {
    SCOPED_TRACE(t.cle);
    EXPECT_EQ(testenv::readAll(data + "/" + t.place), t.octets);
    EXPECT_EQ(modFiles::LitIni("XlPath", t.cle, data + "/Param.ini", ""), data + "/" + t.place);
  }
  EXPECT_EQ(modFiles::LitIni("XlPath", "InstallPath", data + "/Param.ini", ""), data);
}

// The interface-language file of a backup of another home: the backup's key names it at the
// first home's data folder root, where the backup holds it. Whether this home's settings name
// their own language file or have no key yet (as after a first start, which fetches the file
// without writing the key), the file is restored byte for byte, the key names it in this data
// folder, and the end message says the path replaced, never that it leads out of the data folder.
TEST_F(Restauration, TheLanguageFileOfABackupOfAnotherHomeIsTakenAsThisFoldersOwn) {
  const QString autre = dir.path() + "/autre maison/.local/share/Brix";
  const QByteArray langue = "[Menus]\r\nmnuFichier=&Fichier\r\n[Messages]\r\nmsg1=Remplacer \xE9tat ?\r\n";
  const char* tables[] = {"Articles", "Clients", "Journal"};
  QStringList avant{"[XlPath]", "InstallPath=" + autre};
  for (const char* t : tables) {
    avant << QString::fromLatin1(t) + "=" + autre + "/Data/" + t + ".csv";
    ASSERT_TRUE(testenv::writeAll(autre + "/Data/" + t + ".csv", "ligne\r\n"));
  }
  avant << "Langue=" + autre + "/LangueF.ini";
  ASSERT_TRUE(testenv::writeAll(autre + "/LangueF.ini", langue));
  const struct {
    const char* nom;
    bool cle;  // this home's settings name their own language file
  } cas[] = {{"key absent here", false}, {"key naming this home's file", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      QStringList ici{"[XlPath]", "InstallPath=" + data};
      for (const char* t : tables) {
        ici << QString::fromLatin1(t) + "=" + data + "/Data/" + t + ".csv";
        ASSERT_TRUE(testenv::writeAll(data + "/Data/" + t + ".csv", "ici\r\n"));
      }
      QFile::remove(data + "/LangueF.ini");
      if (c.cle) {
        ici << "Langue=" + data + "/LangueF.ini";
        ASSERT_TRUE(testenv::writeAll(data + "/LangueF.ini", "[Menus]\r\n"));
      }
      ASSERT_TRUE(EcritTexte(data + "/Param.ini", ici));
      ASSERT_TRUE(EcritTexte(autre + "/Param.ini", avant));

      // The backup, made in the first home through the settings window.
      const QString s = SauveLeDossier(autre, dir.path() + "/sauve " + c.nom);
      ASSERT_EQ(testenv::readAll(s + "/LangueF.ini"), langue);

      // Restored in the other home.
      QString remplaces = autre + " est remplacé par " + data;
      for (const char* t : tables)
        remplaces += "\r\n" + autre + "/Data/" + t + ".csv est remplacé par " + data + "/Data/" + t + ".csv";
      remplaces += "\r\n" + autre + "/LangueF.ini est remplacé par " + data + "/LangueF.ini";
      RestaureEnRemplacant(s, remplaces);
      EXPECT_EQ(testenv::readAll(data + "/LangueF.ini"), langue);
      EXPECT_EQ(modFiles::LitIni("XlPath", "Langue", data + "/Param.ini", "<absent>"), data + "/LangueF.ini");
    }();
  }
}

// "Restauration" right after "Sauvegarde", the folder box still on the place of the backups (here
// the folder that holds the data folder): the restore is proposed from the dated folder the
// backup just made, named in the question. A folder that is not the place of the last backup is
// refused as before, and so is that place once its last backup is gone.
TEST_F(Restauration, RightAfterABackupTheRestoreProposesTheFolderItMade) {
  const QString s = dir.path() + "/" + platform::regional::today().toString("yyyyMMdd");
  const QString autre = dir.path() + "/autre";
  QDir().mkpath(autre);
  const struct {
    const char* nom;
    QString dossier;                  // in the folder box at "Restauration"
    std::function<void()> avant;      // what changed since the backup
    QString fin;                      // the message after the question, or the refusal alone
    bool question;
  } cas[] = {
      {"autre dossier", autre, [] {}, "Pas de données ou dossier incomplet", false},
      {"place de la sauvegarde", dir.path(), [] {},
       "Restauration terminée à partir du dossier " + s, true},
      {"sauvegarde effacée", dir.path(), [&] { nettoyage::SupprimeTemporaire(s); },
       "Le dossier " + dir.path() +
           " est le dossier de données ou le contient : il ne peut servir à une restauration",
       false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      nettoyage::SupprimeTemporaire(s);
      uitest::Dialogs dlg;
      Parametres p;
      p.Load();
      SauveParLeCadre(p, dlg, dir.path());
      ASSERT_TRUE(QFile::exists(s + "/Param.ini"));
      c.avant();
      p.cadre.Dir1.setText(c.dossier);
      // Message 27 names the folder the restore is made from.
      if (c.question) dlg.expectMsgBox(contains(" à partir du dossier " + s + " ?"), ui::vbYes);
      dlg.expectMsgBox(c.fin, ui::vbOK);
      p.cadre.cmdRestore.click();
      dlg.verify();
      if (p.isLoaded()) p.Unload();
    }();
  }
}

// A hostile backup that holds every case a restore must not take as it is: the restore's own
// marks (a switch said to be under way, settings leading to a folder and a journal outside),
// links that lead out through another restored link, twin tables. A watched folder beside the
// data folder keeps every byte through the restore, the next start and a journal write.
class RestaurationHostile : public AccueilVide {
 protected:
  void SetUp() override {
    AccueilVide::SetUp();
    data = DossierDefaut();
    dehors = QFileInfo(data).absolutePath() + "/dehors";
    nettoyage::SupprimeTemporaire(dehors);
  }
  void TearDown() override {
    nettoyage::SupprimeTemporaire(dehors);
    AccueilVide::TearDown();
  }
  testenv::TempDir dir;
  QString data, dehors;
};

TEST_F(RestaurationHostile, NothingOutsideChangesThroughTheRestoreAndTheNextStart) {
  ASSERT_TRUE(EcritTexte(dehors + "/journal.csv", {"Date;No", "01/01/2024;X"}));
  ASSERT_TRUE(testenv::writeAll(dehors + "/societe/notes.txt", "mes notes"));
  const QStringList avant = testenv::bytesTree(dehors);

  ASSERT_TRUE(EcritTexte(data + "/Param.ini", {"[Societe]", "Adr0=Avant", "[XlPath]", "InstallPath=" + data}));
  ASSERT_TRUE(EcritTexte(data + "/Data/Articles.csv", {"titre", "A1;Vis"}));
  ASSERT_TRUE(EcritTexte(data + "/Data/Journal.csv", {"Date;No"}));
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  ASSERT_TRUE(Module1::ChangeDossier(data, true));

  const QString s = dir.path() + "/20240101";
  ASSERT_TRUE(EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data}));
  ASSERT_TRUE(testenv::writeAll(s + "/.restauration-bascule", "entree"));
  ASSERT_TRUE(EcritTexte(s + "/.restauration-en-place/Param.ini",
                         {"[XlPath]", "InstallPath=" + dehors + "/societe", "Journal=" + dehors + "/journal.csv"}));
  ASSERT_TRUE(EcritTexte(s + "/.restauration-en-place/Data/Articles.csv", {"titre", "P1;Planté"}));
  ASSERT_TRUE(testenv::writeAll(s + "/.restauration-ancienne/Param.ini", "planté"));
  ASSERT_TRUE(testenv::writeAll(s + "/.restauration-en-cours", ""));
  ASSERT_TRUE(QDir().mkpath(s + "/Data/Images"));
  ASSERT_TRUE(QFile::link("../..", s + "/Data/Images/racine"));
  ASSERT_TRUE(QFile::link("Images/racine/../dehors/journal.csv", s + "/Data/Journal.csv"));
  ASSERT_TRUE(QFile::link("Images/racine/../dehors/societe/notes.txt", s + "/Data/Clients.csv"));
  ASSERT_TRUE(EcritTexte(s + "/Data/Articles.csv", {"titre", "A1;Vis restaurée"}));
  ASSERT_TRUE(EcritTexte(s + "/Data/ARTICLES.CSV", {"titre", "A2;Écrou"}));

  {
    uitest::Dialogs dlg;
    Parametres p;
    p.Load();
    p.cadre.Dir1.setText(s);
    dlg.expectMsgBox(contains("Restaurer les données"), ui::vbYes);
    dlg.expectMsgBox(contains("La restauration à partir du dossier " + s + " est faite"), ui::vbOK);
    p.cadre.cmdRestore.click();
    dlg.verify();
  }
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
  EXPECT_EQ(Lit(data + "/Data/Articles.csv"), "titre\r\nA1;Vis restaurée\r\n");
  EXPECT_EQ(Lit(data + "/Data/ARTICLES.CSV.doublon"), "titre\r\nA2;Écrou\r\n");

  // The next start: no word of a restore, the company of the data folder, its own journal.
  FermeTout();
  Reinitialise();
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  // Any box the start shows fails the test.
  uitest::Dialogs debut;
  ASSERT_TRUE(Module1::Main());
  EXPECT_EQ(debut.log(), QStringList());
  EXPECT_EQ(Module1::DataPath, data);
  EXPECT_EQ(Module1::FichierJournal, data + "/Data/Journal.csv");
  EXPECT_EQ(frmMain->lblSociete[0].caption(), "Restaurée");
  modCSV::LoadCSV(Module1::FichierJournal, 4);
  EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "15/03/2024;F-2024-1;C1;Facture;Chèque;;;;;12;12"},
                              Module1::FichierJournal, 4));
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
}

// A folder of another place bind-mounted inside the data folder (the same file system, so the
// same device number): a restore of a backup that lacks it refuses, and every photo of the place
// mounted there stays.
TEST_F(Restauration, AFolderMountedInsideTheDataFolderIsNeverEmptied) {
  if (geteuid() != 0) { GTEST_SKIP() << "a bind mount needs the administrator"; }
  const QString dehors = dir.path() + "/dehors/partage";
  const QString point = data + "/Data/Images/partage";
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(testenv::writeAll(dehors + "/photo" + QString::number(i) + ".png", "photo"));
  ASSERT_TRUE(QDir().mkpath(point));
  if (::mount(QFile::encodeName(dehors).constData(), QFile::encodeName(point).constData(), nullptr, MS_BIND,
              nullptr) != 0) {
    GTEST_SKIP() << "mount is not permitted here: " << strerror(errno);
  }
  // Unmounted in every outcome of the test.
  struct Demonte {
    QByteArray p;
    ~Demonte() {
      if (::umount2(p.constData(), MNT_DETACH) != 0) {
        ADD_FAILURE() << "still mounted: " << p.constData();
      }
    }
  } demonte{QFile::encodeName(point)};
  const QStringList avant = testenv::bytesTree(dehors);
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  RestaureParLeCadre(s, contains(point + " est un point de montage"));
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", data + "/Param.ini", ""), "Avant");
}

// A backup whose journal is a link to what is no file (a FIFO of the backup, a loop of links): the
// restore does not take the link, the journal stays the file it was, and the end message names it;
// a payment written afterwards goes into that file.
TEST_F(Restauration, AJournalLinkToWhatIsNoFileIsNotRestored) {
  const QByteArray journal =
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
      "Prix achat;Commentaire\"\r\n01/01/2024;F-1;C1;Alice;En attente;10;2;0;0;12;;0;;;\r\n";
  ASSERT_TRUE(testenv::writeAll(data + "/Data/Journal.csv", journal));
  const struct {
    const char* nom;
    std::function<void(const QString&)> fait;
  } cas[] = {
      {"fifo",
       [](const QString& d) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(d + "/tube").constData(), 0600), 0);
         ASSERT_TRUE(QFile::link("tube", d + "/Journal.csv"));
       }},
      {"loop",
       [](const QString& d) {
         ASSERT_TRUE(QFile::link("boucle", d + "/Journal.csv"));
         ASSERT_TRUE(QFile::link("Journal.csv", d + "/boucle"));
       }},
      {"nothing", [](const QString& d) { ASSERT_TRUE(QFile::link("absent.csv", d + "/Journal.csv")); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      const QString s = dir.path() + "/sauve-" + c.nom;
      EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
      ASSERT_TRUE(QDir().mkpath(s + "/Data"));
      ASSERT_NO_FATAL_FAILURE(c.fait(s + "/Data"));
      RestaureParLeCadre(s, contains(data + "/Data/Journal.csv : lien vers ce qui n'est ni un fichier ordinaire "
                                            "ni un dossier (une boucle de liens, un fichier spécial ou rien) : il "
                                            "n'est pas restauré ; le fichier de ce nom reste celui d'avant la "
                                            "restauration"));
      const QFileInfo fi(data + "/Data/Journal.csv");
      EXPECT_FALSE(fi.isSymLink());
      EXPECT_EQ(testenv::readAll(data + "/Data/Journal.csv"), journal);
      EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "01/01/2024;F-1;C1;Alice;En attente;10;2;0;0;12;;0;;;",
                                              "02/01/2024;F-2;C1;Alice;En attente;10;2;0;0;12;;0;;;"},
                                  data + "/Data/Journal.csv", 4));
      EXPECT_TRUE(testenv::readAll(data + "/Data/Journal.csv").contains("F-2"));
      ASSERT_TRUE(testenv::writeAll(data + "/Data/Journal.csv", journal));
    }();
  }
}

// A backup may hold a folder named like the restore's own mark in other letters: it is the
// user's, not the program's state, and is restored as it is.
TEST_F(Restauration, AFolderNamedLikeTheRestoresMarkInCapitalsIsRestored) {
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  ASSERT_TRUE(testenv::writeAll(s + "/.RESTAURATION-EN-COURS/notes.txt", "mes notes"));
  RestaureParLeCadre(s, "Restauration terminée à partir du dossier " + s);
  EXPECT_EQ(testenv::readAll(data + "/.RESTAURATION-EN-COURS/notes.txt"), "mes notes");
  EXPECT_EQ(modFiles::LitIni("Societe", "Adr0", data + "/Param.ini", ""), "Restaurée");
  EXPECT_FALSE(QFileInfo::exists(data + "/.restauration-en-cours"));
}

// A folder that cannot be read, in the data folder for a backup or in the backup for a restore:
// neither is made, the message names the folder and says the copy would be incomplete, and no
// dated folder, no hidden folder and no changed byte of the data folder is left. The folder is
// unreadable by its mode (as a user: the administrator reads any folder) or by every opening for
// reading of it refused (so that the case runs as the administrator too).
enum class Illisible { Mode, Refus };
void PrintTo(Illisible i, std::ostream* os) { *os << (i == Illisible::Mode ? "by its mode" : "every opening refused"); }

class DossierIllisible : public Restauration, public ::testing::WithParamInterface<Illisible> {
 protected:
  void SetUp() override { Restauration::SetUp(); }
  // Makes Dossier unreadable while Quoi runs; true when the refusal was met.
  bool Illisiblement(const QString& Dossier, const std::function<void()>& Quoi) {
    if (GetParam() == Illisible::Refus) {
      pannes_fs::Panne p("lecture", Dossier, EACCES);
      Quoi();
      return p.Donnee();
    }
    const QByteArray d = QFile::encodeName(Dossier);
    EXPECT_EQ(::chmod(d.constData(), 0), 0);
    Quoi();
    EXPECT_EQ(::chmod(d.constData(), 0755), 0);
    return true;
  }
  // What the message of the failed backup or restore says.
  static void NommeEtIncomplet(const QStringList& Log, const QString& Dossier, const char* Quoi) {
    ASSERT_FALSE(Log.isEmpty());
    EXPECT_TRUE(Log.last().contains(Dossier + " : ne peut être lu (")) << Log.last().toStdString();
    EXPECT_TRUE(Log.last().contains(QString::fromUtf8(Quoi) + " serait incomplète")) << Log.last().toStdString();
    EXPECT_FALSE(Log.last().contains("terminée")) << Log.last().toStdString();
  }
  // A backup into Dossier, or a restore from it, through the settings window's frame as the user
  // makes it, while the folder Illisible cannot be read: the question answered yes, then the
  // message that names that folder and says what would be incomplete. Returns the messages shown.
  QStringList ParLeCadre(bool Restaure, const QString& Dossier, const QString& Illisible) {
    uitest::Dialogs dlg;
    Parametres p;
    p.Load();
    p.cadre.Dir1.setText(Dossier);
    dlg.expectMsgBox(contains(Restaure ? "Restaurer les données" : "Sauvegarder les données"), ui::vbYes);
    dlg.expectMsgBox(contains(Illisible), ui::vbOK);
    auto& bouton = Restaure ? p.cadre.cmdRestore : p.cadre.cmdBackup;
    EXPECT_TRUE(Illisiblement(Illisible, [&] { bouton.click(); }));
    dlg.verify();
    NommeEtIncomplet(dlg.log(), Illisible, Restaure ? "la restauration" : "la sauvegarde");
    if (p.isLoaded()) p.Unload();
    return dlg.log();
  }
};

TEST_P(DossierIllisible, ABackupThatCannotReadAFolderIsNotMadeAndSaysWhich) {
  const QString attente = data + "/" + Module1::AnneeDossiers + "/Factures/En attente";
  ASSERT_TRUE(testenv::writeAll(attente + "/F3.vur", "[Facture]\r\nNFacture=3\r\n"));
  const QString sauve = dir.path() + "/sauve";
  ASSERT_TRUE(QDir().mkpath(sauve));
  const QStringList avant = testenv::bytesTree(data);
  ParLeCadre(false, sauve, attente);
  EXPECT_EQ(QDir(sauve).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(testenv::bytesTree(data), avant);
}

TEST_P(DossierIllisible, ARestoreThatCannotReadAFolderOfTheBackupChangesNothing) {
  ASSERT_TRUE(testenv::writeAll(data + "/" + Module1::AnneeDossiers + "/Factures/En attente/F1.vur", "f1"));
  const QString s = dir.path() + "/20240101";
  EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data});
  const QString attente = s + "/" + Module1::AnneeDossiers + "/Factures/En attente";
  ASSERT_TRUE(testenv::writeAll(attente + "/F3.vur", "[Facture]\r\nNFacture=3\r\n"));
  const QStringList avant = testenv::bytesTree(data);
  const QStringList boites = ParLeCadre(true, s, attente);
  ASSERT_FALSE(boites.isEmpty());
  EXPECT_TRUE(boites.last().contains("le dossier de données est resté tel qu'il était"));
  EXPECT_EQ(testenv::bytesTree(data), avant);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"20240101", "Brix"}));
}

// The administrator reads any folder whatever its mode: that way is tried by the others only.
INSTANTIATE_TEST_SUITE_P(Facons, DossierIllisible,
                         ::testing::ValuesIn(geteuid() == 0 ? std::vector<Illisible>{Illisible::Refus}
                                                            : std::vector<Illisible>{Illisible::Mode, Illisible::Refus}),
                         [](const auto& i) { return std::string(i.param == Illisible::Mode ? "ByItsMode" : "Refused"); });

// A restore made by two renames stopped between them left the data folder set aside; at the next
// start the folder cannot take its name back (a rename the file system refuses): the start says
// where the data are and ends, removing nothing and making no new data folder in their place. The
// start after it puts the folder back and says so.
class RepriseDemarrage : public AccueilVide {
 protected:
  testenv::TempDir dir;
};

TEST_F(RepriseDemarrage, AStartThatCannotPutTheDataFolderBackKeepsItAndSaysWhere) {
  const QString d = DossierDefaut();
  const QString ecarte = QFileInfo(d).absolutePath() + "/.Brix.restauration-ancien";
  ASSERT_TRUE(EcritTexte(d + "/Param.ini", {"[XlPath]", "InstallPath=" + d}));
  ASSERT_TRUE(testenv::writeAll(d + "/Data/Clients.csv", "Titre\r\nC1;Client gardé;;;;;;;\r\n"));
  const QString jeton = sauvegarde::releve::NouveauJeton();
  ASSERT_TRUE(sauvegarde::releve::Inscrit(d, jeton, false, nullptr));
  ASSERT_TRUE(QDir().rename(d, ecarte));
  const QStringList donnees = testenv::bytesTree(ecarte);
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(contains("vos données sont, telles qu'avant la restauration, dans le dossier " + ecarte), ui::vbOK);
    pannes_fs::Panne p("rename", ".Brix.restauration-ancien", EACCES);
    EXPECT_FALSE(Module1::Main());
    p.Fin();
    EXPECT_TRUE(p.Donnee());
    dlg.verify();
  }
  EXPECT_EQ(testenv::bytesTree(ecarte), donnees);
  EXPECT_FALSE(QFileInfo::exists(d));
  EXPECT_EQ(sauvegarde::releve::Lit(d).Jeton, jeton);

  FermeTout();
  Reinitialise();
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  uitest::Dialogs dlg;
  dlg.expectMsgBox(contains("a été remis tel qu'il était avant elle"), ui::vbOK);
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  EXPECT_FALSE(QFileInfo::exists(ecarte));
  EXPECT_EQ(testenv::readAll(d + "/Data/Clients.csv"), "Titre\r\nC1;Client gardé;;;;;;;\r\n");
  EXPECT_EQ(sauvegarde::releve::Lit(d).Jeton, "");
}

// The record of an in-place restore with its marks (the switch's mark, the folder it prepares in)
// in a data folder whose data are whole at its root, and no folder of former entries: nothing of
// the data is elsewhere. Every start goes on with the data at the root as they are, names what
// the restore left (never a folder that is not there), and moves or removes nothing.
TEST_F(RepriseDemarrage, LeftoverMarksOverWholeDataNeverLockTheUserOut) {
  const QString d = DossierDefaut();
  for (const char* phase : {"sortie", "entree"}) {
    SCOPED_TRACE(phase);
    [&] {
      FermeTout();
      Reinitialise();
      VideAccueil();
      nettoyage::SupprimeTemporaire(sauvegarde::releve::Dossier());
      ASSERT_TRUE(EcritTexte(d + "/Param.ini", {"[Societe]", "Adr0=Entière", "[XlPath]", "InstallPath=" + d}));
      ASSERT_TRUE(EcritTexte(d + "/Data/Clients.csv", {"titre", "C1;Client gardé;;;;;;;"}));
      ASSERT_TRUE(EcritTexte(d + "/.restauration-en-place/Param.ini", {"[Societe]", "Adr0=Autre"}));
      ASSERT_TRUE(EcritTexte(d + "/.restauration-en-place/zz-autre.txt", {"autre"}));
      const QString jeton = sauvegarde::releve::NouveauJeton();
      ASSERT_TRUE(sauvegarde::releve::Inscrit(d, jeton, true, nullptr));
      ASSERT_TRUE(testenv::writeAll(d + "/.restauration-bascule", QByteArray(phase) + ' ' + jeton.toLatin1()));
      const QStringList avant = testenv::bytesTree(d + "/.restauration-en-place");
      const QByteArray marque = testenv::readAll(d + "/.restauration-bascule");
      for (int demarrage = 1; demarrage <= 2; ++demarrage) {
        SCOPED_TRACE(demarrage);
        [&] {
          FermeTout();
          Reinitialise();
          Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
          uitest::Dialogs dlg;
          dlg.expectMsgBox(contains(d + "/.restauration-en-place"), ui::vbOK);
          EXPECT_TRUE(Module1::Main());
          dlg.verify();
          for (const QString& b : dlg.log()) {
            EXPECT_FALSE(b.contains(".restauration-ancienne")) << b.toStdString();
            EXPECT_TRUE(b.contains(d + "/.restauration-bascule")) << b.toStdString();
          }
          ASSERT_TRUE(frmMain.isLoaded());
          EXPECT_EQ(frmMain->lblSociete[0].caption(), "Entière");
          EXPECT_EQ(Lit(d + "/Data/Clients.csv"), "titre\r\nC1;Client gardé;;;;;;;\r\n");
          EXPECT_EQ(testenv::bytesTree(d + "/.restauration-en-place"), avant);
          EXPECT_EQ(testenv::readAll(d + "/.restauration-bascule"), marque);
          EXPECT_FALSE(QFileInfo::exists(d + "/.restauration-ancienne"));
        }();
      }
    }();
  }
}

// A restore inside the default data folder (as on a mount point) stopped at each step of its
// switch, then a start whose recovery meets a failed call (each call alone, and every call from
// it on, as a disk that turns read-only): when the recovery can neither end nor undo the switch,
// the start says where both contents are and ends before it writes anything (no question about a
// missing settings file, no settings file, no year folder); the start after it, without
// failure, ends the recovery, and the invoice saved before the restore is there.
TEST_F(RepriseDemarrage, AStartNeverRunsOnAHalfSwitchedDataFolder) {
  struct Arret {};
  const QString d = DossierDefaut();
  const QString annee = "2024";
  const QString facture = d + "/" + annee + "/Factures/En attente/F1.vur";
  const QString s = dir.path() + "/20240101";
  ASSERT_TRUE(EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + d}));
  ASSERT_TRUE(EcritTexte(s + "/Data/Articles.csv", {"titre", "A1;Vis restaurée"}));
  struct Remise {
    bool force = sauvegarde::surplace::setForce(true);
    std::function<int(const QString&, int, const QString&)> msgbox = core::MsgBox;
    ~Remise() {
      sauvegarde::surplace::setForce(force);
      sauvegarde::setEtapeRestauration({});
      core::MsgBox = msgbox;
    }
  } remise;
  // Every box of a start, answered as a hurried user does: Yes to a question, OK to a notice.
  QStringList boites;
  core::MsgBox = [&](const QString& t, int boutons, const QString&) {
    boites << t;
    return (boutons & 7) == core::vbYesNo ? int(core::vbYes) : int(core::vbOK);
  };
  // The data folder as it was before the restore, then the restore stopped at Etape.
  const auto arrete = [&](const QString& etape) {
    FermeTout();
    Reinitialise();
    VideAccueil();
    nettoyage::SupprimeTemporaire(sauvegarde::releve::Dossier());
    ASSERT_TRUE(EcritTexte(d + "/Param.ini", {"[Societe]", "Adr0=Avant", "[XlPath]", "InstallPath=" + d}));
    ASSERT_TRUE(EcritTexte(d + "/Data/Clients.csv", {"titre", "C1;Client gardé;;;;;;;"}));
    ASSERT_TRUE(testenv::writeAll(facture, "[Facture]\r\nNFacture=F-2024-1\r\n"));
    int passages = 0;
    sauvegarde::setEtapeRestauration([&](const QString& e) {
      if (e == etape && ++passages == (e == "sortie" || e == "entree" ? 2 : 1)) throw Arret{};
    });
    bool arretee = false;
    try {
      sauvegarde::Restaure(s, d);
    } catch (const Arret&) {
      arretee = true;
    }
    sauvegarde::setEtapeRestauration({});
    ASSERT_TRUE(arretee) << etape.toStdString();
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  };
  for (const QString etape : {"complet", "sortie", "entree", "basculee", "echange"}) {
    SCOPED_TRACE(etape.toStdString());
    [&] {
      // The calls of a start whose recovery fails nowhere: the recovery's are among the first, up to
      // the removal of the restore's record.
      ASSERT_NO_FATAL_FAILURE(arrete(etape));
      int derniere = 0;
      {
        pannes_fs::Panne compte(0);
        boites.clear();
        EXPECT_TRUE(Module1::Main()) << boites.join("\n").toStdString();
        compte.Fin();
        const QStringList journal = compte.Journal();
        for (int i = 0; i < journal.size(); ++i)
          if (journal[i].contains(sauvegarde::releve::Dossier())) derniere = i + 1;
      }
      ASSERT_GT(derniere, 0) << etape.toStdString();
      for (const pannes_fs::Duree duree : {pannes_fs::Duree::Seul, pannes_fs::Duree::Suivants})
        for (int n = 1; n <= derniere; ++n) {
          const QString contexte = QString("restore stopped at %1, call %2 of the start fails%3")
                                       .arg(etape)
                                       .arg(n)
                                       .arg(duree == pannes_fs::Duree::Suivants ? " and every later one" : "");
          SCOPED_TRACE(contexte.toStdString());
          [&] {
            ASSERT_NO_FATAL_FAILURE(arrete(etape));
            boites.clear();
            bool demarre = false;
            {
              pannes_fs::Panne p(n, EIO, duree);
              demarre = Module1::Main();
              p.Fin();
              EXPECT_GT(p.Appels(), 0);
              EXPECT_TRUE(p.Donnee());
            }
            const QString tout = boites.join("\n");
            EXPECT_FALSE(tout.contains("n'existe pas")) << tout.toStdString();
            EXPECT_FALSE(tout.contains("comme dossier de la société")) << tout.toStdString();
            if (tout.contains("ne peut démarrer tant que")) {
              // Stopped on a half-switched folder: said where both contents are, nothing written.
              EXPECT_FALSE(demarre);
              EXPECT_TRUE(tout.contains(".restauration-ancienne")) << tout.toStdString();
              EXPECT_FALSE(frmMain.isLoaded());
              for (const QString& e : testenv::listTree(d))
                EXPECT_FALSE(e.contains("Devis")) << e.toStdString();
            }
            // The next start ends the recovery; the invoice saved before the restore is there.
            FermeTout();
            Reinitialise();
            Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
            boites.clear();
            EXPECT_TRUE(Module1::Main()) << boites.join("\n").toStdString();
            EXPECT_FALSE(boites.join("").contains("n'existe pas")) << boites.join("\n").toStdString();
            EXPECT_EQ(testenv::readAll(facture), "[Facture]\r\nNFacture=F-2024-1\r\n");
            const QString societe = modFiles::LitIni("Societe", "Adr0", d + "/Param.ini", "");
            EXPECT_TRUE(societe == "Avant" || societe == "Restaurée") << societe.toStdString();
            EXPECT_EQ(sauvegarde::releve::Lit(d).Jeton, "");
            for (const QString travail : {".restauration-en-place", ".restauration-ancienne", ".restauration-bascule"})
              EXPECT_FALSE(QFileInfo::exists(d + "/" + travail)) << travail.toStdString();
          }();
        }
    }();
  }
  FermeTout();
  Reinitialise();
}

// A restore whose last renames fail, and then the renames that would undo them (a disk turned
// read-only): the data folder holds part of each content, or its folder stands aside under
// another name. The program says where both are and ends at once, writing nothing more into
// the data folder (no page layout, no document): the next start ends the restore's work from
// what it finds, and no file the program would have written meanwhile is moved aside with the
// former content and removed.
TEST_F(Restauration, ARestoreThatCanNeitherEndNorBeUndoneEndsTheProgramWithoutWriting) {
  const QString s = dir.path() + "/20240101";
  ASSERT_TRUE(EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[XlPath]", "InstallPath=" + data}));
  ASSERT_TRUE(EcritTexte(s + "/Data/Articles.csv", {"titre", "A1;Vis restaurée"}));
  ASSERT_TRUE(EcritTexte(data + "/Data/Clients.csv", {"titre", "C1;Client gardé;;;;;;;"}));
  const struct {
    const char* nom;
    bool dedans;           // restored inside the data folder (a mount point, a parent not writable)
    const char* etape;     // the step after which every file call fails
    int passage;           // at its passage
    const char* ditOu;     // what the message names of where the data are
  } cas[] = {
      {"inside, after the second entry set aside", true, "sortie", 2, ".restauration-ancienne"},
      {"beside, the data folder set aside", false, "ecarte", 1, "renommez ce dossier en " },
  };
  // Either the user closes the last box, or the system ends the program while it is open (the
  // handler of the signal runs from the box's event loop) with a changed document and a page
  // layout to keep: that end writes nothing either.
  const QString avantSignal = dir.path() + "/avant-signal";
  for (const bool signal : {false, true})
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.nom) + (signal ? ", SIGTERM while the last box is open" : ""));
    [&] {
      QFile::remove(avantSignal);
      int tube[2];
      ASSERT_EQ(::pipe(tube), 0);
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(tube[0]);
        if (signal) {
          fin::InstalleFinParSignal();
          frmMain.get();  // loaded, not shown: nothing is painted in this forked process
          frmMain->txtD[0].setText(QStringLiteral("Pose de la cuisine"));
          frmMain->lblSlogan.setCaption(QStringLiteral("Slogan de la fenêtre"));
          Module1::bModifie = true;
        }
        sauvegarde::surplace::setForce(k.dedans);
        auto* p = new pannes_fs::Panne(0);
        if (!k.dedans) p->SansEchange();
        int passages = 0;
        sauvegarde::setEtapeRestauration([&](const QString& e) {
          if (e == QLatin1String(k.etape) && ++passages == k.passage) p->Puis(p->Appels() + 1, pannes_fs::Duree::Suivants);
        });
        // Every box's text goes to the test, which reads them once this process ended; the failures
        // stop once the restore gave its answer (the pipe is no file of the program's).
        core::MsgBox = [&](const QString& t, int, const QString&) {
          if (p->Donnee()) p->Fin();
          const QByteArray o = t.toUtf8() + '\0';
          (void)!::write(tube[1], o.constData(), size_t(o.size()));
          if (signal && t.contains("se ferme maintenant")) {
            p->Fin();
            testenv::writeAll(avantSignal, testenv::bytesTree(data).join(u'\n').toUtf8());
            ::raise(SIGTERM);
            const QDeadlineTimer limite(20000);
            while (!limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
          }
          return int(ui::vbYes);
        };
        Parametres f;
        f.Load();
        f.cadre.Dir1.setText(s);
        f.cadre.cmdRestore.click();
        // The program went on: the user closes the settings window, then the program.
        f.Unload();
        _exit(0);
      }
      ::close(tube[1]);
      int statut = 0;
      ASSERT_EQ(waitpid(pid, &statut, 0), pid);
      QByteArray lu;
      char bloc[4096];
      for (ssize_t n; (n = ::read(tube[0], bloc, sizeof bloc)) > 0;) lu.append(bloc, n);
      ::close(tube[0]);
      const QString boites = QString::fromUtf8(lu).replace(QChar(0), u'\n');
      // The signal's end is the process's own end (status 0), once it wrote nothing.
      EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == (signal ? 0 : Module1::kFinSansEcrire))
          << statut << "\n" << boites.toStdString();
      if (signal) {
        EXPECT_EQ(testenv::bytesTree(data).join(u'\n').toUtf8(), testenv::readAll(avantSignal));
        EXPECT_FALSE(QFileInfo::exists(data + "/.document-garde"));
      }
      EXPECT_TRUE(boites.contains("se ferme maintenant, sans rien écrire dans le dossier de données"))
          << boites.toStdString();
      EXPECT_TRUE(boites.contains(k.ditOu)) << boites.toStdString();
      // The next start ends the restore's work: the data folder is whole, the former or the
      // restored one, and nothing of the restore is left.
      const sauvegarde::Reprise r = sauvegarde::RepriseRestauration(data);
      EXPECT_TRUE(r.Finie && r.Entier) << r.Notice.toStdString();
      const QString societe = modFiles::LitIni("Societe", "Adr0", data + "/Param.ini", "");
      EXPECT_TRUE(societe == "Avant" || societe == "Restaurée") << societe.toStdString();
      EXPECT_EQ(sauvegarde::releve::Lit(data).Jeton, "");
      for (const char* travail : {".restauration-en-place", ".restauration-ancienne", ".restauration-bascule"})
        EXPECT_FALSE(QFileInfo::exists(data + "/" + travail)) << travail;
      EXPECT_FALSE(QFileInfo::exists(sauvegarde::interne::DossierEcarte(data)));
      // The former content again for the next case.
      ASSERT_TRUE(EcritTexte(data + "/Param.ini", {"[Societe]", "Adr0=Avant", "[XlPath]", "InstallPath=" + data}));
      QFile::remove(data + "/Data/Articles.csv");
    }();
  }
}

// The system ends the program while a restore copies the backup (beside the data folder and
// inside it), the main window holding a changed document and a page layout to keep: the end
// writes nothing, into the data folder or the folder the restore prepares, and the next start's
// word that the data folder stayed as it was is true, byte for byte.
TEST_F(Restauration, TheEndAskedDuringARestoresCopyWritesNothing) {
  const QString s = dir.path() + "/20240101";
  ASSERT_TRUE(EcritTexte(s + "/Param.ini", {"[Societe]", "Adr0=Restaurée", "[References]", "Slogan=Slogan restauré",
                                            "[XlPath]", "InstallPath=" + data}));
  ASSERT_TRUE(EcritTexte(s + "/Data/Articles.csv", {"titre", "A1;Vis restaurée"}));
  ASSERT_TRUE(EcritTexte(data + "/Data/Clients.csv", {"titre", "C1;Client gardé;;;;;;;"}));
  const QString pendant = dir.path() + "/pendant-la-copie";
  for (const bool dedans : {false, true}) {
    SCOPED_TRACE(dedans ? "inside" : "beside");
    [&] {
      QFile::remove(pendant);
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        sauvegarde::surplace::setForce(dedans);
        fin::InstalleFinParSignal();
        frmMain.get();  // loaded, not shown: nothing is painted in this forked process
        frmMain->txtD[0].setText(QStringLiteral("Pose de la cuisine"));
        frmMain->lblSlogan.setCaption(QStringLiteral("Slogan de la fenêtre"));
        Module1::bModifie = true;
        // The signal comes once the data folder's files are in the folder prepared, before the
        // backup is copied over them: its end runs at the copy's next pass of the event loop.
        sauvegarde::setEtapeRestauration([&](const QString& e) {
          if (e != QLatin1String("donnees")) return;
          testenv::writeAll(pendant, testenv::bytesTree(data).join(u'\n').toUtf8());
          ::raise(SIGTERM);
        });
        core::MsgBox = [](const QString&, int, const QString&) { return int(ui::vbYes); };
        Parametres f;
        f.Load();
        f.cadre.Dir1.setText(s);
        f.cadre.cmdRestore.click();
        // The restore ended before the end asked for ran.
        _exit(7);
      }
      int statut = 0;
      ASSERT_EQ(waitpid(pid, &statut, 0), pid);
      ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
      // What the data folder held when the signal came, without the restore's own work (which goes
      // on copying until the end runs).
      const auto sansTravail = [](QStringList l) {
        l.removeIf([](const QString& e) { return e.startsWith(".restauration-"); });
        return l;
      };
      const QStringList avant = sansTravail(QString::fromUtf8(testenv::readAll(pendant)).split(u'\n'));
      EXPECT_EQ(sansTravail(testenv::bytesTree(data)), avant);
      const sauvegarde::Reprise r = sauvegarde::RepriseRestauration(data);
      EXPECT_TRUE(r.Finie && r.Entier) << r.Notice.toStdString();
      EXPECT_TRUE(r.Notice.contains("est resté tel qu'il était")) << r.Notice.toStdString();
      EXPECT_EQ(testenv::bytesTree(data), avant);
      EXPECT_EQ(modFiles::LitIni("References", "Slogan", data + "/Param.ini", "<aucun>"), "<aucun>");
    }();
  }
}

// A backup stopped by the user whose partial copy cannot be removed: the message says where the
// hidden folder stays, instead of saying that nothing was made.
TEST_F(Restauration, AStoppedBackupWhosePartialCopyStaysSaysWhere) {
  ASSERT_TRUE(testenv::writeAll(data + "/Data/gros.bin", QByteArray(256 * 1024, 'g')));
  const QString sauve = dir.path() + "/sauve";
  ASSERT_TRUE(QDir().mkpath(sauve));
  const QString jour = platform::regional::today().toString("yyyyMMdd");
  const QString partiel = sauve + "/." + jour + ".sauvegarde-en-cours";
  uitest::Dialogs dlg;
  Parametres p;
  p.Load();
  p.cadre.Dir1.setText(sauve);
  dlg.expectMsgBox(contains("Sauvegarder les données"), ui::vbYes);
  dlg.expectMsgBox(contains("Sauvegarde arrêtée : aucun dossier " + sauve + "/" + jour +
                            " n'a été créé, mais la copie inachevée n'a pu être supprimée ; elle reste dans le "
                            "dossier caché " + partiel),
                   ui::vbOK);
  QTimer::singleShot(0, [&] { p.cadre.cmdStop.click(); });
  {
    pannes_fs::Panne p2("suppression", partiel, EACCES);
    p.cadre.cmdBackup.click();
    EXPECT_TRUE(p2.Donnee());
  }
  dlg.verify();
  EXPECT_TRUE(QFileInfo(partiel).isDir());
  EXPECT_FALSE(QFileInfo::exists(sauve + "/" + jour));
  p.Unload();
}

}  // namespace
