// Backup, restore and reset on small data folders in a temporary folder: what is copied, what is
// refused before anything is touched, and that a failure (a full disk, a read-only file, a stop)
// leaves nothing that looks like a whole backup and is reported instead of success.
#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <ftw.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "backup/noms.h"
#include "backup/reinitialisation.h"
#include "backup/restauration.h"
#include "backup/restauration_chemins.h"
#include "backup/restauration_copie.h"
#include "backup/sauvegarde.h"
#include "backup/restauration_releve.h"
#include "platform/atomicfile.h"
#include "platform/suppression.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/limite_fichier.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
static std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

using testenv::readAll;
using testenv::writeAll;


// Collects the message boxes shown meanwhile (answered OK).
struct Messages {
  QStringList textes;
  std::function<int(const QString&, int, const QString&)> ancien = core::MsgBox;
  Messages() {
    core::MsgBox = [this](const QString& t, int, const QString&) {
      textes << t;
      return int(core::vbOK);
    };
  }
  ~Messages() { core::MsgBox = ancien; }
};

class Sauvegarde : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.path() + "/Brix";
    ASSERT_TRUE(writeAll(data + "/Param.ini", "[XlPath]\r\n"));
    ASSERT_TRUE(writeAll(data + "/Docs.ini", "[A]\r\n"));
    ASSERT_TRUE(writeAll(data + "/Data/Articles.csv", "art\r\n"));
    ASSERT_TRUE(writeAll(data + "/2024/Factures/En cours/F1.vur", "f1"));
    ASSERT_TRUE(writeAll(data + "/.cache/cachee.txt", "h"));
    ASSERT_TRUE(QDir().mkpath(data + "/2024/PDF"));
    ASSERT_TRUE(writeAll(dir.path() + "/ailleurs/Clients.csv", "cli\r\n"));
  }
  testenv::TempDir dir;
  QString data;
};

// ---- Paths ----------------------------------------------------------------------------------------

TEST(CheminsSauvegarde, NameAndInsideAtASeparatorBoundary) {
  struct {
    const char* chemin;
    const char* nom;
  } noms[] = {{"C:\\a\\Clients.csv", "Clients.csv"}, {"/x/y/z.csv", "z.csv"}, {"seul", "seul"},
              {"/x/y/", ""}};
  for (const auto& c : noms) EXPECT_EQ(sauvegarde::FName(c.chemin), c.nom) << c.chemin;

  testenv::TempDir dir;
  const QString d = dir.path() + "/Brix";
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/Brix2"));
  ASSERT_TRUE(QFile::link(d, dir.path() + "/lien"));
  struct {
    QString chemin;
    bool dedans;
  } cas[] = {
      {d, true},
      {d + "/", true},
      {d + "/Data/Clients.csv", true},
      {d + "/neuf/pas/encore", true},
      {dir.path() + "/Brix2/Clients.csv", false},  // a name that merely starts like it
      {dir.path() + "/Brix2", false},
      {d + "/../Brix2/x", false},
      {dir.path() + "/lien/Data/x.csv", true},  // through a link to the data folder
      {dir.path(), false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(sauvegarde::isDefautPath(c.chemin, d), c.dedans) << c.chemin;
}

// ---- Backup ---------------------------------------------------------------------------------------

TEST_F(Sauvegarde, BackupCopiesEverythingWithTheOutsideTablesAndLeavesNoTrace) {
  ASSERT_EQ(chmod(QFile::encodeName(data + "/Docs.ini").constData(), 0444), 0);
  qint64 dernier = -1, total = 0;
  bool croissant = true;
  auto avance = [&](qint64 fait, qint64 t) {
    croissant = croissant && fait >= dernier;
    dernier = fait;
    total = t;
    return true;
  };
  Messages m;
  const QString cible = dir.path() + "/sauve/20240315";
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/sauve"));
  ASSERT_TRUE(sauvegarde::SauveDossier(data, cible, {dir.path() + "/ailleurs/Clients.csv"}, avance));
  EXPECT_TRUE(m.textes.isEmpty());
  QStringList attendu = testenv::listTree(data);
  attendu << "Clients.csv";
  attendu.sort();
  EXPECT_EQ(testenv::listTree(cible), attendu);
  EXPECT_EQ(readAll(cible + "/2024/Factures/En cours/F1.vur"), "f1");
  EXPECT_EQ(readAll(cible + "/.cache/cachee.txt"), "h");
  EXPECT_EQ(readAll(cible + "/Clients.csv"), "cli\r\n");
  EXPECT_FALSE(QFileInfo(cible + "/Docs.ini").permissions() & QFile::WriteOwner);
  EXPECT_TRUE(croissant);
  EXPECT_EQ(dernier, total);
  EXPECT_EQ(QDir(dir.path() + "/sauve")
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"20240315"});
}

TEST_F(Sauvegarde, BackupRefusalsCopyNothing) {
  ASSERT_TRUE(writeAll(dir.path() + "/autre/Clients.csv", "x"));
  ASSERT_TRUE(writeAll(dir.path() + "/autre/Docs.ini", "x"));
  ASSERT_TRUE(QFile::link(data, dir.path() + "/lien"));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/existe"));
  const QString ext = dir.path() + "/ailleurs/Clients.csv";
  struct {
    QString cible;
    QStringList tables;
    const char* message;
  } cas[] = {
      {data, {}, "existe déjà"},
      {data + "/Sauvegardes/20240315", {}, "se trouve dans le dossier copié"},
      {dir.path() + "/lien/20240315", {}, "se trouve dans le dossier copié"},
      {dir.path() + "/existe", {}, "existe déjà"},
      {dir.path() + "/s1", {ext, dir.path() + "/autre/Clients.csv"}, "portent le même nom"},
      {dir.path() + "/s2", {dir.path() + "/autre/Docs.ini"}, "porte le nom d'un fichier"},
      {dir.path() + "/s3", {dir.path() + "/autre/param.INI"}, "porte le nom d'un fichier"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cible.toStdString());
    const QStringList avant = testenv::listTree(dir.path());
    Messages m;
    EXPECT_FALSE(sauvegarde::SauveDossier(data, c.cible, c.tables)) << c.cible;
    EXPECT_EQ(m.textes.size(), 1) << m.textes.join(u'|');
    if (!m.textes.isEmpty()) { EXPECT_TRUE(m.textes[0].contains(QString::fromUtf8(c.message))) << m.textes[0]; }
    EXPECT_EQ(testenv::listTree(dir.path()), avant) << c.cible;
  }
}

TEST_F(Sauvegarde, FailedOrStoppedBackupLeavesNothing) {
  ASSERT_TRUE(writeAll(data + "/Data/gros.bin", QByteArray(64 * 1024, 'g')));
  const QString cible = dir.path() + "/20240315";
  const QStringList avant = testenv::listTree(dir.path());
  {
    // A full disk: no file over 8 KiB can be written.
    Messages m;
    {
      testenv::FileSizeLimit plein(8 * 1024);
      EXPECT_FALSE(sauvegarde::SauveDossier(data, cible));
    }
    ASSERT_EQ(m.textes.size(), 1);
    EXPECT_TRUE(m.textes[0].contains("a échoué")) << m.textes[0];
    EXPECT_TRUE(m.textes[0].contains("gros.bin")) << m.textes[0];
  }
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
  {
    // A missing outside table.
    Messages m;
    EXPECT_FALSE(sauvegarde::SauveDossier(data, cible, {dir.path() + "/ailleurs/Absente.csv"}));
    ASSERT_EQ(m.textes.size(), 1);
    EXPECT_TRUE(m.textes[0].contains("introuvable")) << m.textes[0];
  }
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
  {
    // Stopped half-way: no message, nothing left.
    Messages m;
    bool arrete = false;
    int appels = 0;
    EXPECT_FALSE(sauvegarde::SauveDossier(
        data, cible, {}, [&](qint64, qint64) { return ++appels < 3; }, &arrete));
    EXPECT_TRUE(arrete);
    EXPECT_TRUE(m.textes.isEmpty());
  }
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
}

// A folder that cannot be made (a destination on a read-only disk) is named with the system's
// reason, wherever a backup, a restore's record or a restore makes one.
TEST_F(Sauvegarde, FolderThatCannotBeMadeIsToldWithTheSystemsReason) {
  const QString cible = dir.path() + "/sauve/20240315";
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/sauve"));
  const QString s = dir.path() + "/20240101";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(writeAll(s + "/Neuf/a.txt", "a"));
  const auto sauve = [&] {
    Messages m;
    EXPECT_FALSE(sauvegarde::SauveDossier(data, cible));
    return m.textes.join('\n');
  };
  const struct {
    const char* quoi;
    QString motif;  // every call that changes the disk under it fails
    std::function<QString()> fait;
  } cas[] = {
      {"the backup's hidden folder", dir.path() + "/sauve/.", sauve},
      {"a folder inside the backup", ".sauvegarde-en-cours/Data", sauve},
      {"the restore's record", sauvegarde::releve::Dossier(),
       [&] {
         QString e;
         EXPECT_FALSE(sauvegarde::releve::Inscrit(data, sauvegarde::releve::NouveauJeton(), false, &e));
         return e;
       }},
      {"a folder a restore adds", data + "/Neuf",
       [&] { return sauvegarde::TexteEchecs(sauvegarde::CopieDossier(s, data)); }},
  };
  for (const auto& c : cas) {
    QString texte;
    {
      pannes_fs::Panne lectureSeule("ecriture", c.motif, EROFS);
      texte = c.fait();
      EXPECT_TRUE(lectureSeule.Donnee()) << c.quoi;
    }
    EXPECT_TRUE(texte.contains("le dossier ne peut être créé : le support est en lecture seule"))
        << c.quoi << ": " << texte;
    EXPECT_FALSE(QFile::exists(cible)) << c.quoi;
  }
}

// A FIFO or a device anywhere in the data folder is left out of the backup without being opened
// (a FIFO would block the copy) and named once the backup is made; the rest is copied whole.
TEST_F(Sauvegarde, BackupLeavesOutAndNamesAFifoOrADevice) {
  const QString tube = data + "/2024/tube";
  const QString zero = data + "/Data/zero";
  ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
  // The zero device's numbers, made in the test's own folder.
  ASSERT_EQ(::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0600, makedev(1, 5)), 0);
  const QString cible = dir.path() + "/20240315";
  Messages m;
  ASSERT_TRUE(sauvegarde::SauveDossier(data, cible));
  ASSERT_EQ(m.textes.size(), 1);
  EXPECT_TRUE(m.textes[0].contains(tube + " : n'est pas un fichier ordinaire")) << m.textes[0];
  EXPECT_TRUE(m.textes[0].contains(zero + " : n'est pas un fichier ordinaire")) << m.textes[0];
  QStringList attendu = testenv::listTree(data);
  attendu.removeAll("2024/tube");
  attendu.removeAll("Data/zero");
  EXPECT_EQ(testenv::listTree(cible), attendu);
  EXPECT_EQ(readAll(cible + "/2024/Factures/En cours/F1.vur"), "f1");
}

// A folder copied from Windows keeps names in Windows-1252 bytes. The backup copies them under the
// same bytes, with the rules of any other entry (a FIFO left out and named by the name's text, a
// full disk said as such), and a restore gives them back, whole or not at all.
TEST_F(Sauvegarde, BackupAndRestoreKeepNamesInWindows1252Bytes) {
  const QByteArray racine = QFile::encodeName(dir.path());
  // Removed by their bytes: the temporary folder's own removal cannot reach them.
  const dossierwindows::NettoyageBrut retire{QFile::encodeName(dir.path())};
  const QByteArray payees = QFile::encodeName(data) + "/2024/Factures/Pay\xe9" "es";
  ASSERT_EQ(::mkdir(payees.constData(), 0777), 0);
  ASSERT_TRUE(dossierwindows::EcritBrut(payees + "/F9.vur", "f9"));
  ASSERT_TRUE(dossierwindows::EcritBrut(payees + "/Re\xe7u.txt", "re\xe7u"));
  ASSERT_EQ(::mkfifo(payees + "/tube", 0600), 0);

  const QString cible = dir.path() + "/20240315";
  {
    Messages m;
    ASSERT_TRUE(sauvegarde::SauveDossier(data, cible));
    ASSERT_EQ(m.textes.size(), 1);
    EXPECT_TRUE(m.textes[0].contains(data + "/2024/Factures/Payées/tube : n'est pas un fichier ordinaire"))
        << m.textes[0];
  }
  const QByteArray copie = QFile::encodeName(cible) + "/2024/Factures/Pay\xe9" "es";
  EXPECT_EQ(dossierwindows::LitBrut(copie + "/F9.vur"), "f9");
  EXPECT_EQ(dossierwindows::LitBrut(copie + "/Re\xe7u.txt"), "re\xe7u");
  EXPECT_FALSE(dossierwindows::ExisteBrut(copie + "/tube"));
  EXPECT_FALSE(dossierwindows::ExisteBrut(QFile::encodeName(cible) + "/2024/Factures/Pay\xc3\xa9" "es"));
  EXPECT_EQ(readAll(cible + "/2024/Factures/En cours/F1.vur"), "f1");

  // A full disk while the folder is copied: said, and nothing left.
  {
    const QString autre = dir.path() + "/20240316";
    const auto ancienne = platform::setFauteEcriture([] { return ENOSPC; });
    Messages m;
    EXPECT_FALSE(sauvegarde::SauveDossier(data, autre));
    platform::setFauteEcriture(ancienne);
    ASSERT_EQ(m.textes.size(), 1);
    EXPECT_TRUE(m.textes[0].contains("Disque plein")) << m.textes[0];
    EXPECT_FALSE(dossierwindows::ExisteBrut(QFile::encodeName(autre)));
  }

  // A restore that cannot replace one file changes nothing; once it can, both files come back.
  ASSERT_TRUE(dossierwindows::EcritBrut(payees + "/F9.vur", "modifiée"));
  ASSERT_EQ(::unlink(payees + "/Re\xe7u.txt"), 0);
  ASSERT_EQ(::chmod(payees + "/F9.vur", 0444), 0);
  sauvegarde::Restauration r = sauvegarde::Restaure(cible, data);
  EXPECT_FALSE(r.Fait);
  ASSERT_EQ(r.echecs.size(), 1u);
  EXPECT_EQ(r.echecs[0].Chemin, data + "/2024/Factures/Payées/F9.vur");
  EXPECT_EQ(dossierwindows::LitBrut(payees + "/F9.vur"), "modifiée");
  EXPECT_FALSE(dossierwindows::ExisteBrut(payees + "/Re\xe7u.txt"));
  ASSERT_EQ(::chmod(payees + "/F9.vur", 0644), 0);
  r = sauvegarde::Restaure(cible, data);
  EXPECT_TRUE(r.Fait);
  EXPECT_TRUE(r.echecs.empty()) << sauvegarde::TexteEchecs(r.echecs);
  EXPECT_EQ(dossierwindows::LitBrut(payees + "/F9.vur"), "f9");
  EXPECT_EQ(dossierwindows::LitBrut(payees + "/Re\xe7u.txt"), "re\xe7u");
  EXPECT_TRUE(dossierwindows::ExisteBrut(payees + "/tube"));  // the data folder's own FIFO stays
  EXPECT_FALSE(dossierwindows::ExisteBrut(QFile::encodeName(data) + "/2024/Factures/Pay\xc3\xa9" "es"));
  EXPECT_EQ(readAll(data + "/2024/Factures/En cours/F1.vur"), "f1");
}

// A write that fails during a backup names the file and its cause in French: a full disk is said
// "Disque plein", a size limit of the medium as such; nothing is left.
struct EcritureRatee {
  const char* nom;
  bool disquePlein;  // injected ENOSPC, else a file size limit of 8 KiB
  const char* attendu;
};
void PrintTo(const EcritureRatee& c, std::ostream* os) { *os << c.nom; }
class SauvegardeRatee : public Sauvegarde, public ::testing::WithParamInterface<EcritureRatee> {};

TEST_P(SauvegardeRatee, NamesTheFileAndTheCause) {
  ASSERT_TRUE(writeAll(data + "/Data/gros.bin", QByteArray(64 * 1024, 'g')));
  const QString cible = dir.path() + "/20240315";
  const QStringList avant = testenv::listTree(dir.path());
  Messages m;
  {
    std::optional<testenv::FileSizeLimit> limite;
    platform::FauteEcriture ancien;
    if (GetParam().disquePlein)
      ancien = platform::setFauteEcriture([] { return ENOSPC; });
    else
      limite.emplace(8 * 1024);
    EXPECT_FALSE(sauvegarde::SauveDossier(data, cible));
    if (GetParam().disquePlein) platform::setFauteEcriture(ancien);
  }
  ASSERT_EQ(m.textes.size(), 1);
  EXPECT_TRUE(m.textes[0].contains(QString::fromUtf8(GetParam().attendu))) << m.textes[0];
  EXPECT_EQ(testenv::listTree(dir.path()), avant);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SauvegardeRatee,
    ::testing::Values(EcritureRatee{"DisquePlein", true, "cachee.txt : Disque plein"},
                      EcritureRatee{"TailleLimite", false,
                                    "gros.bin : écriture impossible : le fichier dépasse la taille "
                                    "permise sur ce support"}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Restore --------------------------------------------------------------------------------------

TEST_F(Sauvegarde, RestoreRefusesTheDataFolderAnAncestorOrAnIncompleteFolder) {
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/vide"));
  struct {
    QString source;
    const char* message;
  } cas[] = {
      {data, "est le dossier de données ou le contient"},
      {dir.path(), "est le dossier de données ou le contient"},
      {data + "/../Brix", "est le dossier de données ou le contient"},
      {dir.path() + "/vide", "Pas de données ou dossier incomplet"},
      {"", "Pas de données ou dossier incomplet"},
  };
  for (const auto& c : cas)
    EXPECT_TRUE(sauvegarde::RefusRestauration(c.source, data).contains(QString::fromUtf8(c.message)))
        << c.source;
  EXPECT_EQ(sauvegarde::RefusRestauration(dir.path() + "/ailleurs/../ailleurs", data),
            "Pas de données ou dossier incomplet");
  ASSERT_TRUE(writeAll(dir.path() + "/ok/Param.ini", ""));
  EXPECT_EQ(sauvegarde::RefusRestauration(dir.path() + "/ok", data), "");
}

TEST_F(Sauvegarde, RestoreMergesEveryFolderAndReportsEachFailedFile) {
  const QString s = dir.path() + "/20240315";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=x\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré"));
  ASSERT_TRUE(writeAll(s + "/Data/Verrou.csv", "nouveau"));
  ASSERT_TRUE(writeAll(s + "/Data/Plein.csv", "nouveau"));
  ASSERT_TRUE(writeAll(s + "/.cachee/a.txt", "a"));
  ASSERT_TRUE(writeAll(s + "/Lecture/b.txt", "b"));
  ASSERT_TRUE(writeAll(s + "/Docs.ini/c.txt", "c"));  // a folder where the data folder has a file
  ASSERT_EQ(chmod(QFile::encodeName(s + "/Lecture").constData(), 0555), 0);
  ASSERT_TRUE(writeAll(data + "/Data/Verrou.csv", "ancien"));
  ASSERT_TRUE(writeAll(data + "/Data/Plein.csv", "ancien"));
  ASSERT_EQ(chmod(QFile::encodeName(data + "/Data/Verrou.csv").constData(), 0444), 0);

  const auto ancien = platform::setAvantRemplacement([](const QString& t) {
    return t.contains("Plein.csv") ? ENOSPC : 0;
  });
  const sauvegarde::Echecs e = sauvegarde::CopieDossier(s, data);
  platform::setAvantRemplacement(ancien);

  EXPECT_EQ(readAll(data + "/Param.ini"), "[XlPath]\r\nBackup=x\r\n");
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "restauré");
  EXPECT_EQ(readAll(data + "/.cachee/a.txt"), "a");
  EXPECT_EQ(readAll(data + "/Lecture/b.txt"), "b");
  EXPECT_EQ(readAll(data + "/2024/Factures/En cours/F1.vur"), "f1");  // not in the backup: kept
  EXPECT_EQ(readAll(data + "/Data/Verrou.csv"), "ancien");
  EXPECT_EQ(readAll(data + "/Data/Plein.csv"), "ancien");
  EXPECT_EQ(readAll(data + "/Docs.ini"), "[A]\r\n");
  QStringList echecs;
  for (const auto& x : e) echecs << QFileInfo(x.Chemin).fileName() + ": " + x.Raison;
  echecs.sort();
  ASSERT_EQ(echecs.size(), 3) << echecs.join("\n").toStdString();
  EXPECT_TRUE(echecs[0].startsWith("Docs.ini: un fichier porte ce nom")) << echecs[0];
  EXPECT_TRUE(echecs[1].startsWith("Plein.csv") && echecs[1].contains("plein")) << echecs[1];
  EXPECT_TRUE(echecs[2].startsWith("Verrou.csv") && echecs[2].contains("lecture seule"))
      << echecs[2];
  // No temporary file stays behind.
  EXPECT_EQ(testenv::listTree(data + "/Data"), (QStringList{"Articles.csv", "Plein.csv", "Verrou.csv"}));
}

// A restore writes nothing outside the data folder: each table the restored settings place
// outside it is listed, with the name of the backup's copy when it holds one, and no file is
// written, removed or made, outside or in the data folder.
TEST_F(Sauvegarde, OutsideTablesAreListedAndNeverWritten) {
  const QString s = dir.path() + "/20240315";
  const QString ext = dir.path() + "/ailleurs";
  ASSERT_TRUE(writeAll(s + "/Clients.csv", "sauvé"));
  ASSERT_TRUE(writeAll(data + "/Clients.csv", "sauvé"));
  ASSERT_TRUE(writeAll(ext + "/Param.ini", "dehors"));
  ASSERT_TRUE(QFile::link(ext + "/Clients.csv", data + "/Data/Lien.csv"));
  const struct {
    QString articles, clients;
    QStringList refus;  // "path: reason" of each listed table
  } cas[] = {
      {"", ext + "/Clients.csv",
       {ext + "/Clients.csv: la table se trouve hors du dossier de données : elle n'est pas remise "
              "(sa copie est dans le dossier de données sous le nom Clients.csv)"}},
      // The backup lacks a copy of that name.
      {ext + "/Articles.csv", "",
       {ext + "/Articles.csv: la table se trouve hors du dossier de données : elle n'est pas remise"}},
      // In the data folder by its text, outside through a link.
      {"", data + "/Data/Lien.csv",
       {data + "/Data/Lien.csv: la table se trouve hors du dossier de données : elle n'est pas "
               "remise"}},
      {ext + "/Param.ini", "",
       {ext + "/Param.ini: la table se trouve hors du dossier de données : elle n'est pas remise"}},
      // Tables in the data folder are its own: nothing to say.
      {data + "/Data/Articles.csv", "", {}},
  };
  const QStringList avant = testenv::listTree(dir.path());
  for (const auto& c : cas) {
    const QString param = data + "/Param.ini";
    modFiles::EcritIni("XlPath", "Articles", c.articles, param);
    modFiles::EcritIni("XlPath", "Clients", c.clients, param);
    const QByteArray paramAvant = readAll(param);
    QStringList refus;
    for (const auto& e : sauvegarde::RestaureTables(s, data)) refus << e.Chemin + ": " + e.Raison;
    EXPECT_EQ(refus, c.refus);
    EXPECT_EQ(readAll(param), paramAvant);
    EXPECT_EQ(testenv::listTree(dir.path()), avant);
    EXPECT_EQ(readAll(ext + "/Clients.csv"), "cli\r\n");
    EXPECT_EQ(readAll(ext + "/Param.ini"), "dehors");
    EXPECT_EQ(readAll(data + "/Clients.csv"), "sauvé");
  }
}

// ---- Reset ----------------------------------------------------------------------------------------

class Reinitialisation : public Sauvegarde {
 protected:
  void SetUp() override {
    Sauvegarde::SetUp();
    Module1::DataPath = data;
    Module1::TablesPath = data + "/Data";
    Module1::AnneeDossiers = "2024";
    Module1::FichierJournal = data + "/Data/Journal.csv";
    const char* etats[] = {"", "En cours", "Envoyés", "Payés"};
    for (int i = 1; i <= 3; ++i) {
      Module1::DossiersFactures[i] = data + "/2024/Factures/" + etats[i];
      Module1::DossiersDevis[i] = data + "/2024/Devis/" + etats[i];
      ASSERT_TRUE(writeAll(Module1::DossiersFactures[i] + "/F" + QString::number(i) + ".vur", "f"));
      ASSERT_TRUE(writeAll(Module1::DossiersDevis[i] + "/D" + QString::number(i) + ".vur", "d"));
    }
    Module1::DossiersFactures[4] = data + "/2024/PDF";
    ASSERT_TRUE(writeAll(data + "/2024/PDF/F1.pdf", "p"));
    ASSERT_TRUE(writeAll(data + "/2024/PDF/Lot/garde.pdf", "p"));
    ASSERT_TRUE(writeAll(data + "/2023/Factures/En cours/F9.vur", "f"));
    ASSERT_TRUE(writeAll(data + "/Data/Journal.csv", "j"));
    Module1::TabJournal = QStringList{QString(), "l1", "l2"};
    Module1::NbJournal = 2;
  }
  void TearDown() override {
    Module1::DataPath.clear();
    Module1::TablesPath.clear();
    Module1::FichierJournal.clear();
    for (QString& d : Module1::DossiersFactures) d.clear();
    for (QString& d : Module1::DossiersDevis) d.clear();
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
  }
};

TEST_F(Reinitialisation, ErasesTheYearsFilesAndTheJournalInFileAndMemory) {
  QString refus;
  EXPECT_TRUE(sauvegarde::ReinitialiseAnnee(&refus).empty());
  EXPECT_EQ(refus, "");
  EXPECT_EQ(testenv::listTree(data + "/2024"),
            (QStringList{"Devis", "Devis/En cours", "Devis/Envoyés", "Devis/Payés", "Factures",
                         "Factures/En cours", "Factures/Envoyés", "Factures/Payés", "PDF",
                         "PDF/Lot", "PDF/Lot/garde.pdf"}));
  EXPECT_TRUE(QFile::exists(data + "/2023/Factures/En cours/F9.vur"));
  EXPECT_TRUE(QFile::exists(data + "/Data/Articles.csv"));
  EXPECT_FALSE(QFile::exists(data + "/Data/Journal.csv"));
  EXPECT_EQ(Module1::NbJournal, 0);
  EXPECT_EQ(Module1::TabJournal, QStringList{QString()});
}

// The journal in memory is emptied when its file is the tables folder's journal the reset erased,
// by the name the program reads it under (in any case of its letters, present or not), and kept
// when its file is another one, or another name of the erased file that is still there.
TEST_F(Reinitialisation, TheJournalInMemoryIsEmptiedOnlyWhenItsFileIsTheOneErased) {
  const struct {
    const char* nom;
    const char* enUsage;  // below the data folder; "" for none set
    bool present;         // the tables folder's journal is there before the reset
    const char* autre;    // another file made first: "copy" (its own) or "link" (hard link)
    bool vide;
  } cas[] = {
      {"TheTablesJournal", "/Data/Journal.csv", true, "", true},
      {"NoneSet", "", true, "", true},
      {"TheTablesJournalInAnotherCase", "/Data/JOURNAL.CSV", true, "", true},
      {"AbsentInAnotherCase", "/Data/JOURNAL.CSV", false, "", true},
      {"AnotherFile", "/Autre/Journal.csv", true, "copy", false},
      {"AnotherNameOfTheErasedFile", "/Autre/Journal.csv", true, "link", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      SetUp();
      if (!c.present) { ASSERT_TRUE(QFile::remove(data + "/Data/Journal.csv")); }
      const QString autre = data + "/Autre/Journal.csv";
      if (QByteArray(c.autre) == "copy") { ASSERT_TRUE(writeAll(autre, "autre")); }
      if (QByteArray(c.autre) == "link") {
        ASSERT_TRUE(QDir().mkpath(data + "/Autre"));
        ASSERT_EQ(::link(QFile::encodeName(data + "/Data/Journal.csv").constData(),
                         QFile::encodeName(autre).constData()),
                  0);
      }
      Module1::FichierJournal = *c.enUsage ? data + c.enUsage : QString();
      QString refus;
      EXPECT_TRUE(sauvegarde::ReinitialiseAnnee(&refus).empty());
      EXPECT_EQ(refus, "");
      EXPECT_FALSE(QFile::exists(data + "/Data/Journal.csv"));
      EXPECT_EQ(Module1::NbJournal, c.vide ? 0 : 2);
      EXPECT_EQ(Module1::TabJournal.size(), c.vide ? 1 : 3);
      TearDown();
      ASSERT_TRUE(nettoyage::SupprimeTemporaire(data));
    }();
  }
}

TEST_F(Reinitialisation, RefusedWhenAFolderIsUnsetOrOutsideTheYear) {
  struct {
    int i;  // entry of DossiersFactures changed
    QString valeur;
    const char* message;
  } cas[] = {
      {2, "", "n'est pas défini"},
      {2, data + "/2024", "ne se trouve pas dans le dossier de l'année"},
      {4, data, "ne se trouve pas dans le dossier de l'année"},
      {4, data + "/2024x/PDF", "ne se trouve pas dans le dossier de l'année"},
      {1, data + "/2024/../Data", "ne se trouve pas dans le dossier de l'année"},
  };
  const QStringList avant = testenv::listTree(data);
  for (const auto& c : cas) {
    const QString garde = Module1::DossiersFactures[c.i];
    Module1::DossiersFactures[c.i] = c.valeur;
    QString refus;
    EXPECT_TRUE(sauvegarde::ReinitialiseAnnee(&refus).empty());
    EXPECT_TRUE(refus.contains(QString::fromUtf8(c.message))) << refus;
    Module1::DossiersFactures[c.i] = garde;
  }
  Module1::AnneeDossiers = "";
  QString refus;
  sauvegarde::ReinitialiseAnnee(&refus);
  EXPECT_FALSE(refus.isEmpty());
  EXPECT_EQ(testenv::listTree(data), avant);
  EXPECT_EQ(Module1::NbJournal, 2);
}


// Makes the mount probe report another mount for the folder Chemin while it lives.
struct AutreMontage {
  ino_t inode = 0;
  int sondes = 0;
  platform::suppression::SondeMontage avant;
  // Run at the first probe: once the removal has begun, after any check made before it.
  std::function<void()> Debut;
  explicit AutreMontage(const QString& Chemin, std::function<void()> debut = {}) : Debut(std::move(debut)) {
    struct stat st {};
    if (::stat(QFile::encodeName(Chemin).constData(), &st) == 0) inode = st.st_ino;
    avant = platform::suppression::setSondeMontage([this](int fd, std::uint64_t lu) {
      if (++sondes == 1 && Debut) Debut();
      struct stat s {};
      return ::fstat(fd, &s) == 0 && s.st_ino == inode ? lu + 1 : lu;
    });
  }
  ~AutreMontage() { platform::suppression::setSondeMontage(avant); }
};

// A folder of the year with something mounted on it (a folder outside, bind-mounted after any
// check): the reset leaves it and what is mounted there whole, says so, and counts only what it
// removed; a folder of the year swapped for a link out once the reset has begun is never emptied
// either.
TEST_F(Reinitialisation, AFolderOfTheYearOnAnotherMountOrLinkedOutKeepsItsFiles) {
  const QString monte = Module1::DossiersFactures[1];
  ASSERT_TRUE(writeAll(monte + "/F7.vur", "f"));
  ASSERT_TRUE(writeAll(monte + "/F8.vur", "f"));
  const QString dehors = dir.path() + "/dehors";
  ASSERT_TRUE(writeAll(dehors + "/D9.vur", "dehors"));
  const QString lie = Module1::DossiersDevis[2];
  const QStringList avantDehors = testenv::bytesTree(dehors);
  QString refus;
  sauvegarde::Supprimes bilan;
  sauvegarde::Echecs echecs;
  {
    AutreMontage m(monte, [&] {
      ASSERT_EQ(::rename(QFile::encodeName(lie).constData(), QFile::encodeName(lie + ".reel").constData()), 0);
      ASSERT_TRUE(QFile::link(dehors, lie));
    });
    echecs = sauvegarde::ReinitialiseAnnee(&refus, &bilan);
    EXPECT_GT(m.sondes, 0);
  }
  EXPECT_EQ(refus, "");
  EXPECT_EQ(testenv::listTree(monte), (QStringList{"F1.vur", "F7.vur", "F8.vur"}));
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
  EXPECT_EQ(bilan.factures, 2);
  EXPECT_EQ(bilan.devis, 2);
  ASSERT_EQ(echecs.size(), 2u);
  EXPECT_EQ(echecs[0].Chemin, monte);
  EXPECT_TRUE(echecs[0].Raison.contains("point de montage")) << echecs[0].Raison;
  EXPECT_EQ(echecs[1].Chemin, lie);
  EXPECT_EQ(echecs[1].Raison, "le chemin mène hors du dossier de données");
}


// An entry of the folder copied swapped for a link to the user's files outside once the copy has
// begun (after the folder was listed): a file, or a folder above files. A backup and a restore
// reach each entry without following a link and check it on its handle: nothing outside is ever
// copied, into the backup or into the data folder, and the copy fails naming the entry.
TEST_F(Sauvegarde, AnEntrySwappedForALinkDuringABackupOrARestoreIsNeverFollowed) {
  const QString dehors = dir.path() + "/dehors";
  ASSERT_TRUE(writeAll(dehors + "/secret.txt", "secret de l'utilisateur"));
  ASSERT_TRUE(writeAll(dehors + "/F1.vur", "secret de l'utilisateur"));
  ASSERT_TRUE(writeAll(dehors + "/Articles.csv", "secret de l'utilisateur"));
  const QStringList avantDehors = testenv::bytesTree(dehors);
  // Swaps Chemin for a link to Cible at the first step of progress.
  const auto echangeur = [](const QString& chemin, const QString& cible, bool& fait) {
    return [chemin, cible, &fait](qint64, qint64) {
      if (!fait) {
        fait = true;
        EXPECT_EQ(::rename(QFile::encodeName(chemin).constData(), QFile::encodeName(chemin + ".reel").constData()), 0);
        EXPECT_TRUE(QFile::link(cible, chemin));
      }
      return true;
    };
  };
  const auto rien = [&](const QString& racine) {
    for (const QString& f : testenv::listTree(racine)) {
      const QFileInfo fi(racine + "/" + f);
      if (fi.isFile() && !fi.isSymLink()) { EXPECT_FALSE(readAll(fi.filePath()).contains("secret")) << f; }
    }
  };
  const struct {
    const char* nom;
    const char* entree;  // below the data folder (backup) or the backup (restore)
    const char* cible;   // below dehors
  } cas[] = {{"File", "Param.ini", "secret.txt"}, {"Folder", "2024/Factures/En cours", ""},
             {"TablesFolder", "Data", ""}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      // The backup.
      {
        Messages m;
        bool fait = false;
        const QString cible = dir.path() + "/sauve-" + c.nom;
        const sauvegarde::Echecs e = sauvegarde::CopieSauvegarde(
            data, cible, {}, echangeur(data + "/" + c.entree, dehors + "/" + c.cible, fait));
        EXPECT_TRUE(fait);
        if (QFileInfo::exists(cible)) rien(cible);
        EXPECT_FALSE(e.empty());
        EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
        ASSERT_TRUE(QFile::remove(data + "/" + c.entree));
        ASSERT_EQ(::rename(QFile::encodeName(data + "/" + c.entree + ".reel").constData(),
                           QFile::encodeName(data + "/" + c.entree).constData()), 0);
      }
      // The restore's copy from a backup into the data folder.
      {
        const QString s = dir.path() + "/restaure-" + c.nom;
        ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\n"));
        ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré"));
        ASSERT_TRUE(writeAll(s + "/2024/Factures/En cours/F1.vur", "restauré"));
        ASSERT_TRUE(writeAll(s + "/Zz.txt", "z"));
        bool fait = false;
        const sauvegarde::Echecs e =
            sauvegarde::CopieDossier(s, data, echangeur(s + "/" + c.entree, dehors + "/" + c.cible, fait));
        EXPECT_TRUE(fait);
        EXPECT_FALSE(e.empty());
        rien(data);
        EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      }
    }();
  }
}

// The removal of the former data folder once the restored one took its place: a folder of it with
// something mounted on it (bind-mounted after the restore's own check) is never entered; what is
// mounted there keeps its files and the user is told what is left.
TEST_F(Sauvegarde, TheRemovalOfTheFormerDataFolderNeverEntersAMount) {
  const QString s = dir.path() + "/20240315";
  ASSERT_TRUE(writeAll(s + "/Param.ini", "[XlPath]\r\nBackup=x\r\n"));
  ASSERT_TRUE(writeAll(s + "/Data/Articles.csv", "restauré"));
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(writeAll(data + "/Photos/photo" + QString::number(i) + ".jpg", "photo"));
  sauvegarde::Restauration r;
  {
    AutreMontage m(data + "/Photos");
    r = sauvegarde::Restaure(s, data);
    EXPECT_GT(m.sondes, 0);
  }
  const QString ancien = dir.path() + "/.Brix.restauration";
  EXPECT_EQ(readAll(data + "/Data/Articles.csv"), "restauré");
  EXPECT_EQ(testenv::listTree(ancien + "/Photos").size(), 5);
  EXPECT_TRUE(r.Avis.contains(ancien + "/Photos est un point de montage")) << r.Avis;
}

}  // namespace
