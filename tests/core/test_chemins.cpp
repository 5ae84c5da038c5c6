// Stored paths mapped to the data folder: Windows paths, relative paths and paths of another
// computer find the file of the copied data folder; what cannot be found is given back unchanged
// in its native form.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdio.h>
#include <thread>
#include <unistd.h>

#include "core/Module1.h"
#include "core/Module1_demarrage.h"
#include "core/Module1_dossiers.h"
#include "core/chemins.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "tests/common/testenv.h"
#include "core_tables_util.h"

namespace {

TEST(Localise, StoredPathsFindTheFilesOfTheDataFolder) {
  testenv::TempDir tmp;
  const QString d = tmp.path() + "/Brix";
  for (const char* f : {"Data/logo.jpg", "Data/Clients.csv", "Data/Images/A1.jpg", "LangueF.ini",
                        "Brix2/Param.ini", "Data/ImgBas.JPG"})
    ASSERT_TRUE(testenv::writeAll(d + "/" + f, "x"));
  const QString ailleurs = tmp.path() + "/ailleurs.jpg";
  ASSERT_TRUE(testenv::writeAll(ailleurs, "x"));

  struct Cas {
    QString stocke, attendu;
  } cas[] = {
      {"", ""},
      // Windows paths of the data folder on the other computer, any case
      {R"(C:\Users\Jean\AppData\Local\Brix\Data\logo.jpg)", d + "/Data/logo.jpg"},
      {R"(c:\users\jean\appdata\local\BRIX\data\LOGO.JPG)", d + "/Data/logo.jpg"},
      {R"(C:\Users\Jean\AppData\Local\Brix)", d},
      {R"(C:\Users\Jean\AppData\Local\Brix\)", d},
      {R"(D:\Brix\Brix2)", d + "/Brix2"},
      {R"(C:\Users\Jean\AppData\Local\Brix\LangueF.ini)", d + "/LangueF.ini"},
      {R"(C:\Users\Jean\AppData\Local\Brix\Data\Images\A1.jpg)", d + "/Data/Images/A1.jpg"},
      // the nearest folder of the data folder's name counts
      {R"(E:\Brix\Sauvegardes\Brix\Data\Clients.csv)", d + "/Data/Clients.csv"},
      // another folder name: the file name in Data
      {R"(C:\Mes documents\Factures\imgbas.jpg)", d + "/Data/ImgBas.JPG"},
      {"/home/autre/.local/share/Facturation/Data/logo.jpg", d + "/Data/logo.jpg"},
      // relative to the data folder, either separator
      {R"(Data\logo.jpg)", d + "/Data/logo.jpg"},
      {"data/clients.CSV", d + "/Data/Clients.csv"},
      {"LangueF.ini", d + "/LangueF.ini"},
      {"logo.jpg", d + "/Data/logo.jpg"},
      // a path of this computer that exists is kept
      {ailleurs, ailleurs},
      // nothing of that name: the native form, relative ones in the data folder
      {R"(C:\Users\Jean\Images\absent.jpg)", "/Users/Jean/Images/absent.jpg"},
      {R"(Data\absent.jpg)", d + "/Data/absent.jpg"},
      {"/nulle/part/absent.csv", "/nulle/part/absent.csv"},
  };
  for (const Cas& c : cas) EXPECT_EQ(chemins::Localise(c.stocke, d), c.attendu) << c.stocke.toStdString();
}

TEST(Localise, WindowsForm) {
  const std::pair<const char*, bool> cas[] = {{R"(C:\Brix)", true},  {"c:/Brix", true},
                                              {R"(Data\logo.jpg)", true}, {"/home/x", false},
                                              {"Data/logo.jpg", false},  {"logo.jpg", false}};
  for (const auto& [s, attendu] : cas) EXPECT_EQ(chemins::FormeWindows(s), attendu) << s;
}

// Table paths of the settings that would lead out of the data folder (relative ones climbing with
// "..", Windows ones, network ones, one through a link): each is refused with a message that names
// the key and the value, the usual table of the data folder is used instead, and a load and a
// save of the table leave the files outside as they were.
TEST(CheminsTables, PathsThatClimbOutOfTheDataFolderStayInIt) {
  testenv::TempDir tmp;
  // ..\..\x from the data folder is tmp/home/x; ..\..\..\etc\passwd is tmp/etc/passwd.
  const QString d = tmp.path() + "/home/u/Brix";
  const QString dehors = tmp.path() + "/home";
  ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(testenv::writeAll(d + "/Data/Vendeurs.csv", "Vendeurs\r\n"));
  ASSERT_TRUE(testenv::writeAll(dehors + "/x", "premiere ligne;a\r\nseconde;b\r\n"));
  ASSERT_TRUE(testenv::writeAll(tmp.path() + "/etc/passwd", "root:x:0:0\r\n"));
  ASSERT_TRUE(QFile::link(dehors + "/x", d + "/Data/Lien.csv"));
  // What lies outside the data folder (which is inside the watched folder too).
  const auto horsDonnees = [&] { return testenv::bytesTree(dehors).filter(QRegularExpression("^(?!u/Brix)")).join("\n").toStdString(); };
  const std::string avant = horsDonnees();
  const QStringList avantEtc = testenv::bytesTree(tmp.path() + "/etc");
  coretest::CaptureMessages messages;
  QStringList& boites = messages.texts;
  Module1::FichierLangue.clear();

  const struct {
    const char* cle;
    QString valeur;
    QString Module1::Chemins::*fichier;
    const char* usuel;
    int kind;
  } cas[] = {
      {"Articles", R"(..\..\x)", &Module1::Chemins::FichierArticles, "Articles.csv", 1},
      {"Articles", R"(..\..\..\etc\passwd)", &Module1::Chemins::FichierArticles, "Articles.csv", 1},
      {"Articles", R"(C:\..\..\x)", &Module1::Chemins::FichierArticles, "Articles.csv", 1},
      {"Articles", R"(\\server\share\x)", &Module1::Chemins::FichierArticles, "Articles.csv", 1},
      {"Clients", "//server/share/x", &Module1::Chemins::FichierClients, "Clients.csv", 2},
      {"Clients", "../../x", &Module1::Chemins::FichierClients, "Clients.csv", 2},
      {"Clients", R"(Data\Lien.csv)", &Module1::Chemins::FichierClients, "Clients.csv", 2},
      {"Journal", R"(..\..\x)", &Module1::Chemins::FichierJournal, "Journal.csv", 4},
      {"Journal", R"(\\server\share\Journal.csv)", &Module1::Chemins::FichierJournal, "Journal.csv", 4},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.valeur.toStdString());
    [&] {
      ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[XlPath]\r\n" + QByteArray(c.cle) + "=" + c.valeur.toUtf8() + "\r\n"));
      boites.clear();
      ASSERT_TRUE(Module1::ChangeDossier(d, true));
      EXPECT_EQ((Module1::chemins.*c.fichier).toStdString(), (d + "/Data/" + c.usuel).toStdString());
      ASSERT_EQ(boites.size(), 1);
      EXPECT_TRUE(boites[0].contains("[XlPath] " + QString::fromLatin1(c.cle)) &&
                  boites[0].contains("« " + c.valeur + " »") && boites[0].contains("hors du dossier de données"))
          << boites[0].toStdString();
      // The key keeps its value; the table is read and written in the data folder.
      EXPECT_EQ(modFiles::LitIni("XlPath", c.cle, d + "/Param.ini", ""), c.valeur);
      EXPECT_FALSE(modCSV::LoadCSV(Module1::chemins.*c.fichier, c.kind));
      EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A;1"}, Module1::chemins.*c.fichier, c.kind));
      EXPECT_TRUE(QFile::remove(Module1::chemins.*c.fichier));
    }();
  }
  EXPECT_EQ(horsDonnees(), avant);
  EXPECT_EQ(testenv::bytesTree(tmp.path() + "/etc"), avantEtc);
  Module1::chemins = {};
}

// A path that stays in the data folder, and an absolute path of this computer the user chose in
// the program's windows, are taken as they are and say nothing.
TEST(CheminsTables, PathsInsideAndTheUsersOwnChoiceAreTaken) {
  testenv::TempDir tmp;
  const QString d = tmp.path() + "/Brix";
  const QString choisi = tmp.path() + "/ailleurs/Mes articles.csv";
  ASSERT_TRUE(testenv::writeAll(d + "/Data/Stock.csv", "x\r\n"));
  ASSERT_TRUE(testenv::writeAll(choisi, "x\r\n"));
  ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", ("[XlPath]\r\nArticles=" + choisi + "\r\nClients=Data\\..\\Data\\Stock.csv\r\n" +
                                                   "Journal=C:\\Users\\Jean\\Brix\\Data\\Jrn.csv\r\n").toUtf8()));
  coretest::CaptureMessages messages;
  QStringList& boites = messages.texts;
  Module1::FichierLangue.clear();
  ASSERT_TRUE(Module1::ChangeDossier(d, true));
  EXPECT_EQ(boites, QStringList());
  EXPECT_EQ(Module1::FichierArticles.toStdString(), choisi.toStdString());
  EXPECT_EQ(QDir::cleanPath(Module1::FichierClients).toStdString(), (d + "/Data/Stock.csv").toStdString());
  EXPECT_EQ(Module1::FichierJournal.toStdString(), (d + "/Data/Journal.csv").toStdString());
  Module1::chemins = {};
}

// Stored paths that lead through links of the data folder itself, judged where the disk takes
// them, for every key that names a file or folder. The test's own folder holds:
//   tmp/dehors/            victim.csv, LangueF.ini, Autre/Data (a company folder), sous/
//   tmp/a/Brix/            the data folder, with
//     Data/Images/racine -> ../..            the data folder itself
//     Data/Dehors -> tmp/dehors              a folder outside
//     Data/Lien<nom> -> tmp/dehors/<nom>     a file (or folder) outside
//     Data/Profond -> tmp/dehors/sous        deeper outside: ".." after it is outside
//     Data/Interne -> Images/Sous            a folder inside
//     Data/Images/<nom>, Data/Images/Sous/<nom>   inside
//     Data/dehors/                           empty: where "racine\..\..\dehors" leads on the text
// A path that leads out is refused with the message of "..\..", the usual place is taken and a
// load and a save leave everything outside as it was; a path that stays inside gives the file the
// disk gives, with no ".." left, so that its reads and its writes reach that one file.
class LiensDuDossier : public ::testing::Test {
 protected:
  void SetUp() override {
    d = tmp.path() + "/a/Brix";
    dehors = tmp.path() + "/dehors";
    ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[XlPath]\r\n"));
    ASSERT_TRUE(testenv::writeAll(d + "/LangueF.ini", "[Path]\r\nD1=Devis\r\n"));
    ASSERT_TRUE(testenv::writeAll(dehors + "/victim.csv", "Mes notes;secretes\r\n"));
    ASSERT_TRUE(testenv::writeAll(dehors + "/LangueF.ini", "[Path]\r\nD1=Dehors\r\n"));
    ASSERT_TRUE(QDir().mkpath(dehors + "/Autre/Data"));
    ASSERT_TRUE(QDir().mkpath(dehors + "/sous"));
    ASSERT_TRUE(QDir().mkpath(d + "/Data/dehors"));
    for (const char* f : {"Data/Images/victim.csv", "Data/Images/Sous/victim.csv", "Data/Images/LangueF.ini",
                          "Data/Images/Sous/LangueF.ini"})
      ASSERT_TRUE(testenv::writeAll(d + "/" + f, ""));
    ASSERT_TRUE(QDir().mkpath(d + "/Data/Images/Autre/Data"));
    ASSERT_TRUE(QDir().mkpath(d + "/Data/Images/Sous/Autre/Data"));
    ASSERT_TRUE(QFile::link("../..", d + "/Data/Images/racine"));
    ASSERT_TRUE(QFile::link(dehors, d + "/Data/Dehors"));
    ASSERT_TRUE(QFile::link(dehors + "/sous", d + "/Data/Profond"));
    ASSERT_TRUE(QFile::link("Images/Sous", d + "/Data/Interne"));
    for (const char* nom : {"victim.csv", "LangueF.ini", "Autre"})
      ASSERT_TRUE(QFile::link(dehors + "/" + nom, d + "/Data/Lien" + nom));
    avantDehors = testenv::bytesTree(dehors);
  }
  void TearDown() override { Module1::chemins = {}; }
  testenv::TempDir tmp;
  QString d, dehors;
  QStringList avantDehors;
};

// The forms of path: the value with %1 for the name, and the place it must give below the data
// folder ("" when it leads out).
struct FormeLien {
  const char* nom;
  const char* valeur;
  const char* dedans;
};
const FormeLien kFormesLien[] = {
    {"ChaineDeParents", R"(Data\Images\racine\..\..\dehors\%1)", ""},
    {"ChaineDeParentsOblique", "Data/Images/racine/../../dehors/%1", ""},
    {"LienVersUnDossierDehors", R"(Data\Dehors\%1)", ""},
    {"LienVersUnFichierDehors", R"(Data\Lien%1)", ""},
    {"PointPointApresUnLien", R"(Data\Profond\..\%1)", ""},
    {"NomsJumeaux", R"(DATA\IMAGES\RACINE\..\..\DEHORS\%1)", ""},
    {"CheminWindows", R"(C:\Users\Jean\Brix\Data\Images\racine\..\..\dehors\%1)", ""},
    {"LienInterieur", R"(Data\Interne\%1)", "Data/Images/Sous/%1"},
    {"PointPointApresUnLienInterieur", R"(Data\Interne\..\%1)", "Data/Images/%1"},
    {"LienInterieurAuxNomsJumeaux", R"(data\INTERNE\..\%1)", "Data/Images/%1"},
};

// The path given has no ".." left: every reader and writer reaches the file it names.
void SansRemontee(const QString& chemin) {
  EXPECT_FALSE(chemin.split(u'/').contains("..")) << chemin.toStdString();
}

TEST_F(LiensDuDossier, TablePathsAreJudgedWhereTheDiskTakesThem) {
  coretest::CaptureMessages messages;
  const struct {
    const char* cle;
    QString Module1::Chemins::*fichier;
    const char* usuel;
    int kind;
  } cles[] = {
      {"Articles", &Module1::Chemins::FichierArticles, "Articles.csv", 1},
      {"Clients", &Module1::Chemins::FichierClients, "Clients.csv", 2},
      {"Journal", &Module1::Chemins::FichierJournal, "Journal.csv", 4},
  };
  for (const auto& c : cles)
    for (const FormeLien& f : kFormesLien) {
      const QString valeur = QString::fromUtf8(f.valeur).arg("victim.csv");
      SCOPED_TRACE(std::string(c.cle) + " " + f.nom);
      [&] {
        ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[XlPath]\r\n" + QByteArray(c.cle) + "=" + valeur.toUtf8() + "\r\n"));
        messages.texts.clear();
        ASSERT_TRUE(Module1::ChangeDossier(d, true));
        const QString fichier = Module1::chemins.*c.fichier;
        if (*f.dedans) {
          EXPECT_EQ(messages.texts, QStringList());
          const QString attendu = d + "/" + QString::fromUtf8(f.dedans).arg("victim.csv");
          EXPECT_TRUE(platform::paths::sameFile(fichier, attendu)) << fichier.toStdString();
          SansRemontee(fichier);
          EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A;1"}, fichier, c.kind));
          EXPECT_TRUE(testenv::readAll(attendu).contains("A;1"));
          EXPECT_TRUE(QFile::resize(attendu, 0));
        } else {
          EXPECT_EQ(fichier.toStdString(), (d + "/Data/" + c.usuel).toStdString());
          EXPECT_EQ(messages.texts.size(), 1);
          EXPECT_TRUE(messages.texts.value(0).contains("« " + valeur + " » de la clé [XlPath] " + c.cle +
                                                       " mène hors du dossier de données"))
              << messages.texts.value(0).toStdString();
          EXPECT_EQ(modFiles::LitIni("XlPath", c.cle, d + "/Param.ini", ""), valeur);
          EXPECT_FALSE(modCSV::LoadCSV(fichier, c.kind));
          EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A;1"}, fichier, c.kind));
          EXPECT_TRUE(QFile::remove(fichier));
        }
        EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
        EXPECT_EQ(QDir(d + "/Data/dehors").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
      }();
    }
}

// The interface-language file ([XlPath] Langue) and the company folder ([XlPath] InstallPath,
// judged against the registry folder): the same forms, the same rule.
TEST_F(LiensDuDossier, LanguageFileAndCompanyFolderAreJudgedWhereTheDiskTakesThem) {
  coretest::CaptureMessages messages;
  for (const FormeLien& f : kFormesLien) {
    SCOPED_TRACE(f.nom);
    [&] {
      {
        const QString valeur = QString::fromUtf8(f.valeur).arg("LangueF.ini");
        ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[XlPath]\r\nLangue=" + valeur.toUtf8() + "\r\n"));
        Module1::DataPath = d;
        messages.texts.clear();
        Module1::demarrage::TrouveFichierLangue();
        if (*f.dedans) {
          EXPECT_EQ(messages.texts, QStringList());
          EXPECT_TRUE(platform::paths::sameFile(Module1::FichierLangue, d + "/" + QString::fromUtf8(f.dedans).arg("LangueF.ini")))
              << Module1::FichierLangue.toStdString();
          SansRemontee(Module1::FichierLangue);
        } else {
          EXPECT_EQ(Module1::FichierLangue, d + "/LangueF.ini");
          EXPECT_EQ(messages.texts.size(), 1);
          EXPECT_TRUE(messages.texts.value(0).contains("« " + valeur + " » de la clé [XlPath] Langue mène hors "
                                                       "du dossier de données"))
              << messages.texts.value(0).toStdString();
        }
      }
      {
        const QString valeur = QString::fromUtf8(f.valeur).arg("Autre");
        QString refus;
        const QString ici = chemins::LocaliseDedans(valeur, d, "[XlPath] InstallPath", &refus);
        if (*f.dedans) {
          EXPECT_EQ(refus, QString());
          EXPECT_TRUE(platform::paths::sameFile(ici, d + "/" + QString::fromUtf8(f.dedans).arg("Autre")))
              << ici.toStdString();
          SansRemontee(ici);
        } else {
          EXPECT_EQ(ici, QString());
          EXPECT_TRUE(refus.contains("« " + valeur + " » de la clé [XlPath] InstallPath mène hors du "
                                     "dossier de données"))
              << refus.toStdString();
        }
      }
    }();
  }
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
}

// A table named below a folder of the data folder ([XlPath] Articles=Data\Sub\Articles.csv) while
// another process that can write in the data folder (a second user of a shared folder) keeps
// swapping Data/Sub with a link to a folder outside: every save and every reload walks the path
// from the data folder's handle at that moment, so the outside table is never shown, never
// written, and no temporary file is ever left there. Each round waits for the swapper to move on.
TEST(CheminsTables, AFolderSwappedForALinkOutDuringSavesAndReloadsIsNeverFollowed) {
  testenv::TempDir tmp;
  const QString d = tmp.path() + "/a/Brix";
  const QString dehors = tmp.path() + "/dehors";
  ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[XlPath]\r\nArticles=Data\\Sub\\Articles.csv\r\n"));
  ASSERT_TRUE(testenv::writeAll(d + "/Data/Vendeurs.csv", "Vendeurs\r\n"));
  ASSERT_TRUE(testenv::writeAll(d + "/Data/Sub/Articles.csv", ""));
  ASSERT_TRUE(QDir().mkpath(dehors));
  coretest::CaptureMessages messages;
  Module1::FichierLangue.clear();
  ASSERT_TRUE(Module1::ChangeDossier(d, true));
  const QString fichier = Module1::chemins.FichierArticles;
  ASSERT_EQ(fichier.toStdString(), (d + "/Data/Sub/Articles.csv").toStdString());
  ASSERT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A1;Vis;1"}, fichier, 1));
  // The outside table: a table of the same kind, which the program must never show or replace.
  QByteArray autre = testenv::readAll(fichier);
  autre = autre.left(autre.indexOf("\r\n") + 2) + "Z9;Dehors secret;99\r\n";
  ASSERT_TRUE(testenv::writeAll(dehors + "/Articles.csv", autre));
  ASSERT_TRUE(modCSV::LoadCSV(fichier, 1));
  const QStringList avantDehors = testenv::bytesTree(dehors);
  messages.texts.clear();

  // The swapper: Data/Sub and a link to the outside folder change places, and back, by renames.
  const QByteArray data = QFile::encodeName(d + "/Data");
  const int dfd = ::open(data.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dfd, 0);
  ASSERT_EQ(::symlinkat(QFile::encodeName(dehors).constData(), dfd, "Sub.lien"), 0);
  std::atomic<bool> fini{false};
  std::atomic<long> etapes{0};
  std::atomic<int> echec{0};
  std::thread echangeur([&] {
    const std::pair<const char*, const char*> pas[] = {
        {"Sub", "Sub.reel"}, {"Sub.lien", "Sub"}, {"Sub", "Sub.lien"}, {"Sub.reel", "Sub"}};
    while (!fini)
      for (const auto& [de, vers] : pas) {
        if (::renameat(dfd, de, dfd, vers) != 0) echec = errno;
        ++etapes;
      }
  });
  constexpr int kTours = 150;
  int enregistres = 0, charges = 0;
  for (int i = 0; i < kTours && !HasFailure(); ++i) {
    // The swapper has moved on since the last round (or the round fails).
    const long avant = etapes;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (etapes == avant && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
    EXPECT_NE(etapes.load(), avant) << "the swapper is stuck";
    if (modCSV::SaveCSV(QStringList{QString(), "A1;Vis " + QString::number(i) + ";1"}, fichier, 1)) ++enregistres;
    if (modCSV::LoadCSV(fichier, 1)) {
      ++charges;
      EXPECT_FALSE(Module1::TabArticles.join("\n").contains("Dehors")) << i;
    }
    EXPECT_EQ(testenv::bytesTree(dehors), avantDehors) << i;
  }
  fini = true;
  echangeur.join();
  ::unlinkat(dfd, "Sub.lien", 0);
  ::close(dfd);
  EXPECT_EQ(echec.load(), 0);
  // Every message said why the table could not be read or written, and named no outside file.
  for (const QString& m : messages.texts) EXPECT_FALSE(m.contains(dehors)) << m.toStdString();
  // The folder is back: the table is read, saved and read again as usual (a table whose last load
  // failed is never written over before it is read again).
  ASSERT_TRUE(QFileInfo(d + "/Data/Sub").isDir() && !QFileInfo(d + "/Data/Sub").isSymLink());
  EXPECT_TRUE(modCSV::LoadCSV(fichier, 1));
  EXPECT_TRUE(Module1::TabArticles.join("\n").contains("A1;Vis")) << Module1::TabArticles.join("\n").toStdString();
  EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A1;Fin;1"}, fichier, 1));
  EXPECT_TRUE(modCSV::LoadCSV(fichier, 1));
  EXPECT_TRUE(Module1::TabArticles.join("\n").contains("Fin"));
  EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
  RecordProperty("saves", enregistres);
  RecordProperty("reloads", charges);
}


// A data folder made by the program stores its tables by absolute paths
// ([XlPath] Articles=<data>/Data/Articles.csv): such a path is walked from the data folder's
// handle like a relative one. Data (or the folder the path names) already a link to a folder
// outside when the table is saved or read, or swapped for one again and again while it is: the
// outside table is never shown nor written, and no temporary file is left there.
TEST(CheminsTables, AnAbsoluteDefaultTablePathIsWalkedFromTheDataFolder) {
  for (const char* echange : {"Data", "Data/Sub"}) {
    SCOPED_TRACE(echange);
    [&] {
      testenv::TempDir tmp;
      const QString d = tmp.path() + "/a/Brix";
      const QString dehors = tmp.path() + "/dehors";
      const QString fichier = d + "/Data/Sub/Articles.csv";
      ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", ("[XlPath]\r\nArticles=" + fichier + "\r\n").toUtf8()));
      ASSERT_TRUE(testenv::writeAll(d + "/Data/Vendeurs.csv", "Vendeurs\r\n"));
      ASSERT_TRUE(testenv::writeAll(fichier, ""));
      coretest::CaptureMessages messages;
      Module1::FichierLangue.clear();
      ASSERT_TRUE(Module1::ChangeDossier(d, true));
      ASSERT_EQ(Module1::chemins.FichierArticles.toStdString(), fichier.toStdString());
      ASSERT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A1;Vis;1"}, fichier, 1));
      QByteArray autre = testenv::readAll(fichier);
      autre = autre.left(autre.indexOf("\r\n") + 2) + "Z9;Dehors secret;99\r\n";
      const QString lieu = QString(echange) == "Data" ? dehors + "/Sub" : dehors;
      ASSERT_TRUE(testenv::writeAll(lieu + "/Articles.csv", autre));
      ASSERT_TRUE(testenv::writeAll(d + "/Data/Vendeurs.csv", "Vendeurs\r\n"));
      const QStringList avantDehors = testenv::bytesTree(dehors);
      ASSERT_TRUE(modCSV::LoadCSV(fichier, 1));

      // The link already in place.
      const QString place = d + "/" + echange;
      ASSERT_EQ(::rename(QFile::encodeName(place).constData(), QFile::encodeName(place + ".reel").constData()), 0);
      ASSERT_TRUE(QFile::link(dehors, place));
      EXPECT_FALSE(modCSV::SaveCSV(QStringList{QString(), "A1;Ecrit dehors;1"}, fichier, 1));
      EXPECT_FALSE(modCSV::LoadCSV(fichier, 1));
      EXPECT_FALSE(Module1::TabArticles.join("\n").contains("Dehors"));
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      ASSERT_TRUE(QFile::remove(place));
      ASSERT_EQ(::rename(QFile::encodeName(place + ".reel").constData(), QFile::encodeName(place).constData()), 0);

      // Swapped again and again while the table is saved and read.
      const QByteArray haut = QFile::encodeName(QFileInfo(place).path());
      const QByteArray nom = QFile::encodeName(QFileInfo(place).fileName());
      const int dfd = ::open(haut.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(dfd, 0);
      ASSERT_EQ(::symlinkat(QFile::encodeName(dehors).constData(), dfd, nom + ".lien"), 0);
      std::atomic<bool> fini{false};
      std::atomic<long> etapes{0};
      std::atomic<int> echec{0};
      std::thread echangeur([&] {
        const QByteArray reel = nom + ".reel", lien = nom + ".lien";
        const std::pair<QByteArray, QByteArray> pas[] = {{nom, reel}, {lien, nom}, {nom, lien}, {reel, nom}};
        while (!fini)
          for (const auto& [de, vers] : pas) {
            if (::renameat(dfd, de.constData(), dfd, vers.constData()) != 0) echec = errno;
            ++etapes;
          }
      });
      for (int i = 0; i < 100 && !HasFailure(); ++i) {
        const long avant = etapes;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (etapes == avant && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
        EXPECT_NE(etapes.load(), avant) << "the swapper is stuck";
        modCSV::SaveCSV(QStringList{QString(), "A1;Vis " + QString::number(i) + ";1"}, fichier, 1);
        if (modCSV::LoadCSV(fichier, 1)) { EXPECT_FALSE(Module1::TabArticles.join("\n").contains("Dehors")) << i; }
        EXPECT_EQ(testenv::bytesTree(dehors), avantDehors) << i;
      }
      fini = true;
      echangeur.join();
      ::unlinkat(dfd, nom + ".lien", 0);
      ::close(dfd);
      EXPECT_EQ(echec.load(), 0);
      for (const QString& m : messages.texts) EXPECT_FALSE(m.contains(dehors)) << m.toStdString();
      EXPECT_TRUE(modCSV::LoadCSV(fichier, 1));
      EXPECT_TRUE(modCSV::SaveCSV(QStringList{QString(), "A1;Fin;1"}, fichier, 1));
      EXPECT_TRUE(testenv::readAll(fichier).contains("Fin"));
      EXPECT_EQ(testenv::bytesTree(dehors), avantDehors);
      Module1::chemins = {};
    }();
  }
}

}  // namespace
