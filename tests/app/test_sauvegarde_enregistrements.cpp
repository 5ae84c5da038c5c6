// The saves noted as unfinished (the record of the saves in progress) and the backup frame: the
// backup completes them first within the bound a start keeps to, and what it could not complete
// travels in the backup, which a restore into another home completes from the restored invoices.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <optional>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "document/fichiers_documents.h"
#include "document/enregistrement_en_cours.h"
#include "document/numerotation.h"
#include "document/vur.h"
#include "editor/enregistrement_document.h"
#include "editor/frmMain.h"
#include "platform/regional.h"
#include "tests/app/cadre_sauvegarde.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/pannes_fs.h"
#include "ui/testing.h"

namespace {

using namespace demarrage;

using cadretest::Parametres;

const QString kEntete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"";

class EnregistrementsSauvegarde : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    data = dir.path() + "/Brix";
    ASSERT_TRUE(Prepare(data));
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    ASSERT_TRUE(Module1::ChangeDossier(data, true));
    ASSERT_TRUE(Module1::CreeRepAnnee(annee));
    // The company's address counts as its own: the main window offers no settings window.
    modFiles::bAdressePerso = true;
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
  }
  // A data folder as a first start leaves it: its settings and an empty journal.
  static bool Prepare(const QString& Dossier) {
    return EcritTexte(Dossier + "/Param.ini", {"[Societe]", "SuffixeNF=F", "[XlPath]", "InstallPath=" + Dossier}) &&
           EcritTexte(Dossier + "/Data/Journal.csv", {kEntete});
  }
  // The invoice rows of the number Numero in the journal file in use.
  static int Rangs(const QString& Numero) {
    int n = 0;
    for (const QString& l : Lit(Module1::FichierJournal).split("\r\n"))
      if (!l.isEmpty() && Module1::ChampJournal(2, l) == Numero) ++n;
    return n;
  }
  // The frame's backup (or restore) as the user makes it, the folder box holding Dossier, every
  // box answered Yes: the texts of the boxes.
  static QStringList Clique(const QString& Dossier, bool Restaure = false) {
    QStringList textes;
    ui::testing::ScriptedDialogs dlg([&](const QString& t) { textes << t; });
    const auto ancien = core::MsgBox;
    core::MsgBox = [&](const QString& t, int, const QString&) {
      textes << t;
      return int(core::vbYes);
    };
    {
      Parametres p;
      p.Load();
      p.cadre.Dir1.setText(Dossier);
      (Restaure ? p.cadre.cmdRestore : p.cadre.cmdBackup).click();
      if (p.isLoaded()) p.Unload();
    }
    core::MsgBox = ancien;
    return textes;
  }
  testenv::TempDir dir;
  QString data, annee;
};

// A note as a save of an invoice writes it into the record.
QJsonObject Note(const QString& Fichier, const QByteArray& Octets, const QString& Numero) {
  return QJsonObject{
      {"fichier", Fichier},
      {"empreinte", QString::fromLatin1(QCryptographicHash::hash(Octets, QCryptographicHash::Sha256).toHex())},
      {"famille", 2},
      {"numero", Numero},
      {"compteur", QString()},
      {"journal", true},
      {"etat", 2}};
}

// The bytes of an invoice document numbered Numero whose file is exactly Taille bytes long.
QByteArray Facture(const QString& Numero, qint64 Taille) {
  vur::Document d;
  d.Info[0] = d.Info6 = QStringLiteral("Atelier Nord");
  d.Type = QStringLiteral("1");
  d.NFacture = Numero;
  vur::LigneDocument l;
  l.Unit = QStringLiteral("10");
  l.Quant = QStringLiteral("1");
  l.Tva = QStringLiteral("1");
  l.Descr = QStringLiteral("x");
  d.Lignes.push_back(l);
  const qint64 base = vur::Ecrit(d).size() - 1;
  d.Lignes[0].Descr = QString(qsizetype(Taille - base), u'x');
  return vur::Ecrit(d);
}

// Invoices noted as unfinished whose files make, together, exactly the bound a start reads of
// them (encours::kOctetsLus), then one byte more: the backup completes all of them in the first
// case, and in the second leaves one noted and says so, as a start does. (Before, a backup read
// every noted file however large the record: 256 notes of 7.5 MB made it twice as long.)
TEST_F(EnregistrementsSauvegarde, ABackupCompletesNotedSavesWithinTheStartsBound) {
  constexpr int kFactures = 4;
  for (const qint64 enPlus : {qint64(0), qint64(1)}) {
    SCOPED_TRACE(enPlus ? "one byte over the bound" : "at the bound");
    [&] {
      const QString dossier = modFiles::DossierEtat(annee, 2, 2);
      QJsonArray notes;
      QStringList numeros;
      for (int i = 0; i < kFactures; ++i) {
        const QString numero = numerotation::Compose("F", annee, 20 + i + 10 * int(enPlus));
        const qint64 taille = encours::kOctetsLus / kFactures + (i == kFactures - 1 ? enPlus : 0);
        const QByteArray octets = Facture(numero, taille);
        ASSERT_EQ(octets.size(), taille);
        const QString nom = "Atelier Nord_" + numero + "_20240315.vur";
        ASSERT_TRUE(testenv::writeAll(dossier + "/" + nom, octets));
        notes << Note(QDir(data).relativeFilePath(dossier + "/" + nom), octets, numero);
        numeros << numero;
      }
      ASSERT_TRUE(testenv::writeAll(data + "/" + encours::kFichier, QJsonDocument(notes).toJson()));
      const QString place = dir.path() + "/sauve" + QString::number(enPlus);
      ASSERT_TRUE(QDir().mkpath(place));
      const QStringList boites = Clique(place);
      ASSERT_EQ(boites.size(), 2) << boites.join("|").toStdString();
      const QString fin = boites[1];
      int faits = 0;
      for (const QString& n : numeros) faits += Rangs(n);
      EXPECT_EQ(faits, kFactures - int(enPlus)) << fin.toStdString();
      EXPECT_TRUE(fin.startsWith("Sauvegarde terminée")) << fin.toStdString();
      EXPECT_EQ(fin.contains("1 enregistrement interrompu n'a pas été terminé maintenant"), enPlus == 1)
          << fin.toStdString();
      EXPECT_EQ(QFile::exists(data + "/" + encours::kFichier), enPlus == 1);
      for (const QString& n : numeros) QFile::remove(dossier + "/Atelier Nord_" + n + "_20240315.vur");
    }();
  }
}

// A backup whose folders the system does not confirm (a flush fails after a write) is made, and
// its end message tells it: the copy's settings file, which takes the main window's layout, named
// in the dated folder the backup made (never the hidden folder it was copied in, renamed since),
// and the data folder's settings file, where the place of the backup is written.
TEST_F(EnregistrementsSauvegarde, AFolderNotConfirmedIsToldInTheBackupsEndMessage) {
  const QString jour = platform::regional::today().toString("yyyyMMdd");
  frmMain->setVisible(true);
  struct Cas {
    const char* nom;
    QString place;    // where the backup is made
    QString motif;    // the folder whose flush fails, as the system names it
    QString fichier;  // the file written there, as the message names it
    QString dossier;  // its folder
  };
  const QString copie = dir.path() + "/sauve-copie";
  const QString donnees = dir.path() + "/sauve-donnees";
  ASSERT_TRUE(QDir().mkpath(copie));
  ASSERT_TRUE(QDir().mkpath(donnees));
  const Cas cas[] = {
      {"the copy", copie, QFileInfo(copie).canonicalFilePath() + "/." + jour + ".sauvegarde-en-cours/",
       copie + "/" + jour + "/Param.ini", copie + "/" + jour},
      {"the data folder", donnees, QFileInfo(data).canonicalFilePath() + "/", data + "/Param.ini", data},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    QStringList boites;
    {
      pannes_fs::Panne p("fsync_dossier", c.motif, EIO);
      boites = Clique(c.place);
      EXPECT_TRUE(p.Donnee());
    }
    EXPECT_TRUE(QFileInfo(c.place + "/" + jour + "/Param.ini").isFile());
    ASSERT_EQ(boites.size(), 2) << boites.join("|").toStdString();
    const QString& fin = boites[1];
    EXPECT_TRUE(fin.startsWith("Sauvegarde terminée")) << fin.toStdString();
    EXPECT_TRUE(fin.contains(QStringLiteral("Le fichier « %1 » a été écrit, mais le système n'a pas confirmé "
                                            "l'écriture du dossier « %2 » : erreur d'entrée-sortie.")
                                 .arg(c.fichier, c.dossier)))
        << fin.toStdString();
    EXPECT_FALSE(fin.contains("sauvegarde-en-cours")) << fin.toStdString();
  }
  Module1::bModifie = false;
  frmMain.Unload();
}

// A save whose journal write keeps failing leaves its note; the backup made meanwhile cannot
// complete it either, and says it keeps the save as it was. Restored into the data folder of
// another home, the restore completes the note from the restored invoice: the journal there has
// the invoice's row, and the end message says so; where that journal cannot be written either,
// the end message names the invoice and the note stays for the next start.
TEST_F(EnregistrementsSauvegarde, ARestoreElsewhereCompletesTheSaveTheBackupCarries) {
  const QString jour = platform::regional::today().toString("yyyyMMdd");
  frmMain->setVisible(true);
  FrmMain& m = *frmMain;
  const QString numero = cadretest::FactureTapee(m);
  ASSERT_FALSE(numero.isEmpty());
  const QString sauve = dir.path() + "/sauve";
  ASSERT_TRUE(QDir().mkpath(sauve));
  {
    // The journal of this data folder cannot be written, for the save and for the backup.
    pannes_fs::Panne journal("ecriture", data + "/Data/Journal.csv", EROFS);
    {
      ui::testing::ScriptedDialogs dlg([](const QString&) {});
      EXPECT_FALSE(modFiles::SauveDocument(m, "Atelier Nord_" + numero + "_" + jour, 2, 2, 1));
    }
    ASSERT_TRUE(QFile::exists(data + "/" + encours::kFichier));
    const QString fin = Clique(sauve).join("|");
    EXPECT_TRUE(fin.contains("garde ces enregistrements tels qu'ils étaient")) << fin.toStdString();
  }
  ASSERT_EQ(Rangs(numero), 0);
  Module1::bModifie = false;
  frmMain.Unload();

  const QString s = sauve + "/" + jour;
  for (const bool journalEcrit : {true, false}) {
    SCOPED_TRACE(journalEcrit ? "its journal written" : "its journal not written");
    [&] {
      // Another home: its own data folder, its journal without the row.
      const QString autre = dir.path() + "/autre maison " + QString::number(journalEcrit) + "/Brix";
      ASSERT_TRUE(Prepare(autre));
      ASSERT_TRUE(Module1::ChangeDossier(autre, true));
      QStringList boites;
      {
        std::optional<pannes_fs::Panne> journal;
        if (!journalEcrit) journal.emplace("ecriture", autre + "/Data/Journal.csv", EROFS);
        boites = Clique(s, true);
      }
      const QString fin = boites.join("|");
      ASSERT_EQ(boites.size(), 2) << fin.toStdString();
      EXPECT_TRUE(boites[1].startsWith("Restauration terminée")) << fin.toStdString();
      EXPECT_TRUE(Module1::FichierJournal.startsWith(autre + "/")) << Module1::FichierJournal.toStdString();
      EXPECT_EQ(Rangs(numero), journalEcrit ? 1 : 0) << Lit(Module1::FichierJournal).toStdString();
      const QString dit = journalEcrit ? "L'enregistrement de la facture " + numero + " avait été interrompu"
                                       : "L'enregistrement de la facture " + numero + " (fichier";
      EXPECT_TRUE(boites[1].contains(dit)) << fin.toStdString();
      EXPECT_EQ(QFile::exists(autre + "/" + encours::kFichier), !journalEcrit);
    }();
  }
}

}  // namespace
