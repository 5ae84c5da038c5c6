// Atomic whole-file writes: exact content, replacement, French errors and no debris on failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/ini.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

using platform::writeFileAtomic;

using platformtest::FileSizeLimit;

TEST(AtomicFile, WritesAndReplaces) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("a.csv"));
  ASSERT_TRUE(writeFileAtomic(f, "first\r\n"));
  EXPECT_EQ(testenv::readAll(f), QByteArray("first\r\n"));
  ASSERT_TRUE(writeFileAtomic(f, QByteArray()));
  EXPECT_EQ(testenv::readAll(f), QByteArray());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("a.csv")});
}

TEST(AtomicFile, FailuresReportInFrenchAndKeepOldFile) {
  testenv::TempDir dir;
  QString error;
  EXPECT_FALSE(writeFileAtomic(dir.file(QStringLiteral("missing/a.ini")), "x", &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Impossible d'écrire le fichier"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("le dossier n'existe pas")));

  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  error.clear();
  EXPECT_FALSE(writeFileAtomic(dir.file(QStringLiteral("sub")), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("sub"))).isDir());

  // A write that fails half-way (file size limit) leaves the old file and no temporary file.
  const QString f = dir.file(QStringLiteral("keep.ini"));
  ASSERT_TRUE(testenv::writeAll(f, "old content"));
  {
    FileSizeLimit limit(64);
    EXPECT_FALSE(writeFileAtomic(f, QByteArray(4096, 'x'), &error));
  }
  EXPECT_EQ(testenv::readAll(f), QByteArray("old content"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("keep.ini")});
}

// A read-only file in a writable folder is refused, whatever writes it, and stays as it was; a
// file with write permission is still replaced.
struct ReadOnlyCase {
  const char* name;
  bool (*write)(const QString& path, QString* error);
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }
class AtomicFileReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(AtomicFileReadOnly, IsRefusedAndKept) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Param.ini"));
  ASSERT_TRUE(testenv::writeAll(f, "[XlPath]\r\nInstallPath=/old\r\n"));
  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QString error;
  EXPECT_FALSE(GetParam().write(f, &error));
  EXPECT_EQ(testenv::readAll(f), QByteArray("[XlPath]\r\nInstallPath=/old\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  if (!error.isEmpty()) {
    EXPECT_TRUE(error.contains(QStringLiteral("lecture seule"))) << error.toStdString();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Param.ini")});

  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_TRUE(GetParam().write(f, &error));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, AtomicFileReadOnly,
    ::testing::Values(
        ReadOnlyCase{"WholeFile",
                     [](const QString& p, QString* e) { return writeFileAtomic(p, "new", e); }},
        ReadOnlyCase{"SettingsKey",
                     [](const QString& p, QString*) {
                       return platform::ini::writeValue(p, QStringLiteral("XlPath"),
                                                        QStringLiteral("InstallPath"),
                                                        QStringLiteral("/new"));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save killed in the middle of its write leaves its temporary file; the next write of the same
// file removes it. Temporary files of a process still running, and other files, stay.
TEST(AtomicFile, NextWriteRemovesTheTemporaryFileOfAKilledSave) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Clients.csv"));
  ASSERT_TRUE(writeFileAtomic(f, "old"));
  const QByteArray big(14 << 20, 'x');
  const QDir d(dir.path());
  const QStringList temps{QStringLiteral(".Clients.csv.tmp*")};
  QStringList left;
  for (int attempt = 0; attempt < 20 && left.isEmpty(); ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) writeFileAtomic(f, big);
    }
    // Killed as soon as its temporary file is seen (a child that writes none is killed as well).
    QElapsedTimer t;
    t.start();
    bool vu = false;
    while (!(vu = !d.entryList(temps, QDir::Files | QDir::Hidden).isEmpty()) && t.elapsed() < 20000)
      ::usleep(200);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(vu) << "the writing child made no temporary file";
    left = d.entryList(temps, QDir::Files | QDir::Hidden);
  }
  ASSERT_FALSE(left.isEmpty()) << "no save was caught in the middle of its write";

  // A temporary file of a running process (the first process of the system) and a file of another
  // name that only looks alike stay.
  const QString running = dir.file(QStringLiteral(".Clients.csv.tmp1-0"));
  const QString other = dir.file(QStringLiteral(".Clients.csv.tmpfoo"));
  ASSERT_TRUE(testenv::writeAll(running, "x"));
  ASSERT_TRUE(testenv::writeAll(other, "x"));
  ASSERT_TRUE(writeFileAtomic(f, "new"));
  EXPECT_EQ(testenv::readAll(f), QByteArray("new"));
  EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({QStringLiteral(".Clients.csv.tmp1-0"), QStringLiteral(".Clients.csv.tmpfoo"),
                         QStringLiteral("Clients.csv")}));
}

// A save killed after its temporary file was written whole but before the rename leaves the old
// file as it was and that temporary file; the next write of the same file removes it.
TEST(AtomicFile, KillBeforeTheRenameLeavesTheOldFileWhole) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Facture_F-1.pdf"));
  ASSERT_TRUE(writeFileAtomic(f, "old PDF"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::setAvantRemplacement([](const QString&) -> int { ::_exit(0); });
    writeFileAtomic(f, "new PDF");
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const QDir d(dir.path());
  EXPECT_EQ(testenv::readAll(f), QByteArray("old PDF"));
  const QStringList temps =
      d.entryList({QStringLiteral(".Facture_F-1.pdf.tmp*")}, QDir::Files | QDir::Hidden);
  ASSERT_EQ(temps.size(), 1);
  EXPECT_EQ(testenv::readAll(dir.file(temps.first())), QByteArray("new PDF"));

  ASSERT_TRUE(writeFileAtomic(f, "newer PDF"));
  EXPECT_EQ(testenv::readAll(f), QByteArray("newer PDF"));
  EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Facture_F-1.pdf")});
}

// A write that fails at its last step (a full disk when the data is flushed) names the file and
// the cause, keeps the old file and leaves no temporary file; a file filled by another writer
// through FichierTemporaire fails the same way.
TEST(AtomicFile, FullDiskAtTheFlushKeepsTheOldFile) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("a.ini"));
  ASSERT_TRUE(writeFileAtomic(f, "old"));
  const auto ancien = platform::setAvantRemplacement([](const QString&) { return ENOSPC; });
  QString error;
  EXPECT_FALSE(writeFileAtomic(f, "new", &error));
  EXPECT_EQ(error, QStringLiteral("Impossible d'écrire le fichier « %1 » : le disque est plein.").arg(f));
  {
    platform::FichierTemporaire t(f);
    ASSERT_TRUE(t.valide());
    ASSERT_TRUE(testenv::writeAll(t.chemin(), "from another writer"));
    EXPECT_FALSE(t.Remplace());
    EXPECT_EQ(t.erreur(), error);
  }
  platform::setAvantRemplacement(ancien);
  EXPECT_EQ(testenv::readAll(f), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.ini")});

  // Without the failure the other writer's file replaces the target.
  platform::FichierTemporaire t(f);
  ASSERT_TRUE(testenv::writeAll(t.chemin(), "from another writer"));
  ASSERT_TRUE(t.Remplace());
  EXPECT_EQ(testenv::readAll(f), QByteArray("from another writer"));
}

// The folder's flush after the rename, failed or its folder not opened: the write is done (true,
// the new bytes in place, no temporary left) and the warning, gathered for the operation's one
// message, names the file, the folder and the system's reason; a write whose folder was flushed
// gives none. The same for a file filled by another writer (FichierTemporaire).
struct SynchroCas {
  const char* nom;
  const char* fonction;  // the calls that fail (tests/common/pannes_fs.h)
  const char* suffixe;   // after the folder's path, what the failed calls name
  int err;
  const char* raison;
};
void PrintTo(const SynchroCas& c, std::ostream* os) { *os << c.nom; }
class AtomicFileSynchroDossier : public ::testing::TestWithParam<SynchroCas> {};

TEST_P(AtomicFileSynchroDossier, IsAWarningAndTheFileIsWritten) {
  const SynchroCas& c = GetParam();
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("a.ini"));
  ASSERT_TRUE(writeFileAtomic(f, "old"));
  const QString attendu =
      QStringLiteral("Le fichier « %1 » a été écrit, mais le système n'a pas confirmé l'écriture du "
                     "dossier « %2 » : %3. Une coupure de courant pourrait encore faire perdre ce "
                     "changement.")
          .arg(f, dir.path(), QString::fromUtf8(c.raison));
  // The warning is returned to the caller of the write (EcritAtomique, FichierTemporaire), with the
  // folder and the system's reason; writeFileAtomic, whose callers have no box, writes it to the log.
  enum class Ecrivain { Retour, AutreEcrivain, Journal };
  for (const Ecrivain ecrivain : {Ecrivain::Retour, Ecrivain::AutreEcrivain, Ecrivain::Journal}) {
    SCOPED_TRACE(ecrivain == Ecrivain::Retour          ? "EcritAtomique"
                 : ecrivain == Ecrivain::AutreEcrivain ? "another writer"
                                                       : "writeFileAtomic");
    [&] {
      const QByteArray neuf = ecrivain == Ecrivain::AutreEcrivain ? "from another writer" : "new";
      platform::ResultatEcriture r;
      bool donnee = false;
      {
        // The failed calls are named by the folder's path as the system gives it (links resolved).
        pannes_fs::Panne p(c.fonction, QFileInfo(dir.path()).canonicalFilePath() + QString::fromLatin1(c.suffixe),
                           c.err);
        if (ecrivain == Ecrivain::AutreEcrivain) {
          platform::FichierTemporaire t(f);
          ASSERT_TRUE(t.valide());
          ASSERT_TRUE(t.Ecrit(neuf));
          r.fait = t.Remplace();
          r.erreur = t.erreur();
          r.avertissements = t.avertissements();
          EXPECT_EQ(t.avertissement(), attendu);
        } else if (ecrivain == Ecrivain::Retour) {
          r = platform::EcritAtomique(f, neuf);
        } else {
          r.fait = writeFileAtomic(f, neuf, &r.erreur);
        }
        donnee = p.Donnee();
      }
      ASSERT_TRUE(donnee);
      EXPECT_TRUE(r.fait) << r.erreur.toStdString();
      EXPECT_EQ(testenv::readAll(f), neuf);
      if (ecrivain != Ecrivain::Journal) {
        EXPECT_EQ(r.avertissements.Texte(), attendu);
        ASSERT_EQ(r.avertissements.liste().size(), 1);
        EXPECT_EQ(r.avertissements.liste()[0].dossier, dir.path());
        EXPECT_EQ(r.avertissements.liste()[0].err, c.err);
      }
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.ini")});
    }();
  }
  // Without the failure: written, no warning.
  ASSERT_TRUE(writeFileAtomic(f, "newer"));
  EXPECT_EQ(testenv::readAll(f), QByteArray("newer"));
  const platform::ResultatEcriture r = platform::EcritAtomique(f, "newest");
  EXPECT_TRUE(r.fait);
  EXPECT_TRUE(r.avertissements.vide());
  EXPECT_EQ(testenv::readAll(f), QByteArray("newest"));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AtomicFileSynchroDossier,
    ::testing::Values(SynchroCas{"FlushFails", "fsync_dossier", "/", EIO, "erreur d'entrée-sortie"},
                      SynchroCas{"FlushFullDisk", "fsync_dossier", "/", ENOSPC, "le disque est plein"},
                      SynchroCas{"FolderNotOpened", "lecture", "/.", EACCES, "accès refusé"}),
    [](const ::testing::TestParamInfo<SynchroCas>& i) { return std::string(i.param.nom); });

// The warnings an operation gathers from its writes are told each once, in the order of the writes,
// one paragraph each.
TEST(AtomicFile, AnOperationsWarningsAreToldOnceEachInTheirOrder) {
  platform::Avertissements a;
  EXPECT_TRUE(a.vide());
  EXPECT_EQ(a.Texte(), QString());
  a.Ajoute({QStringLiteral("A."), QStringLiteral("/d"), EIO});
  platform::Avertissements b;
  b.Ajoute({QStringLiteral("B."), {}, 0});
  b.Ajoute({QStringLiteral("A."), QStringLiteral("/d"), EIO});
  a.Ajoute(b);
  a.Ajoute({QStringLiteral("B."), {}, 0});
  EXPECT_FALSE(a.vide());
  EXPECT_EQ(a.Texte(), QStringLiteral("A.\n\nB."));
  ASSERT_EQ(a.liste().size(), 2);
  EXPECT_EQ(a.liste()[0].dossier, QStringLiteral("/d"));
  EXPECT_EQ(a.liste()[0].err, EIO);
}

// A write replaces nothing but a regular file: a FIFO, a device or a link to either under the
// file's name is refused and stays as it was, with nothing written beside it; a link to a regular
// file is followed (the file it names is replaced, the link stays).
struct CibleCas {
  const char* nom;
  const char* quoi;  // "fifo", "peripherique", "lien-fifo", "lien-peripherique", "lien-fichier"
  bool ecrit;
};
void PrintTo(const CibleCas& c, std::ostream* os) { *os << c.nom; }
class AtomicFileCible : public ::testing::TestWithParam<CibleCas> {};

TEST_P(AtomicFileCible, ReplacesOnlyARegularFile) {
  const CibleCas& c = GetParam();
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Articles.csv"));
  const QString autre = dir.file(QStringLiteral("autre"));
  const QByteArray nomAutre = QFile::encodeName(autre);
  const QString quoi = QString::fromLatin1(c.quoi);
  const bool lien = quoi.startsWith(QLatin1String("lien-"));
  const QString cible = lien ? autre : f;
  const QByteArray nomCible = QFile::encodeName(cible);
  if (quoi.endsWith(QLatin1String("fifo"))) { ASSERT_EQ(::mkfifo(nomCible.constData(), 0600), 0); }
  // A device of our own, in this test's folder: the null device's numbers (1, 3).
  if (quoi.endsWith(QLatin1String("peripherique"))) {
    ASSERT_EQ(::mknod(nomCible.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
  }
  if (quoi.endsWith(QLatin1String("fichier"))) { ASSERT_TRUE(testenv::writeAll(cible, "ancien")); }
  if (lien) { ASSERT_TRUE(QFile::link(autre, f)); }
  struct stat avant {};
  ASSERT_EQ(::lstat(nomCible.constData(), &avant), 0);

  QString erreur;
  EXPECT_EQ(writeFileAtomic(f, "Num;Article\r\n", &erreur), c.ecrit) << erreur.toStdString();
  struct stat apres {};
  ASSERT_EQ(::lstat(nomCible.constData(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino) << "the file behind the name was replaced";
  if (lien) { EXPECT_TRUE(QFileInfo(f).isSymLink()); }
  if (c.ecrit) {
    EXPECT_EQ(testenv::readAll(cible), QByteArray("Num;Article\r\n"));
  } else {
    EXPECT_EQ(apres.st_mode & S_IFMT, avant.st_mode & S_IFMT);
    EXPECT_TRUE(erreur.contains(QStringLiteral("n'est pas un fichier ordinaire"))) << erreur.toStdString();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral(".*tmp*")}, QDir::Files | QDir::Hidden | QDir::System),
            QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, AtomicFileCible,
    ::testing::Values(CibleCas{"Tube", "fifo", false}, CibleCas{"Peripherique", "peripherique", false},
                      CibleCas{"LienVersTube", "lien-fifo", false},
                      CibleCas{"LienVersPeripherique", "lien-peripherique", false}),
    [](const auto& info) { return std::string(info.param.nom); });

// A link to a regular file is followed: the file it names gets the new bytes, the link stays.
TEST(AtomicFile, WritesThroughALinkToARegularFile) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("Articles.csv"));
  const QString autre = dir.file(QStringLiteral("vraie.csv"));
  ASSERT_TRUE(testenv::writeAll(autre, "ancien"));
  ASSERT_TRUE(QFile::link(autre, f));
  ASSERT_TRUE(writeFileAtomic(f, "nouveau"));
  EXPECT_TRUE(QFileInfo(f).isSymLink());
  EXPECT_EQ(testenv::readAll(autre), QByteArray("nouveau"));
}


namespace {

// The data folder in use while a case runs: "" none, every path reached by its name.
QString g_donnees;
QString DonneesEnUsage() { return g_donnees; }

}  // namespace

// A file the program makes under a name it composes (a PDF, an export) is written under that very
// name, below the data folder in use (walked from its handle) and elsewhere (by its name): a link
// found there is replaced by the new file, whatever it names (the settings beside it, a file
// outside, nothing, a FIFO), and what it named keeps its bytes; the new file gets the permissions
// of a new file, never the link's. A folder or a FIFO under the name is refused and said, and the
// refusal is what RefusEcriture foretells. Nothing is left beside the name.
TEST(AtomicFile, AComposedNameIsWrittenUnderItselfNeverThroughALink) {
  const struct Cas {
    const char* nom;
    const char* quoi;  // "" nothing, "fichier", "dossier", "fifo", or "lien:" and the link's target
    bool ecrit;
    const char* refus;
  } cas[] = {
      {"NothingThere", "", true, ""},
      {"AnEarlierFile", "fichier", true, ""},
      {"LinkToTheSettings", "lien:../Param.ini", true, ""},
      {"LinkToATable", "lien:Articles.csv", true, ""},
      {"LinkOutside", "lien:%DEHORS%/secret.txt", true, ""},
      {"DanglingLink", "lien:absent.txt", true, ""},
      {"LinkToAFifo", "lien:tube", true, ""},
      {"AFolder", "dossier", false, "un dossier porte ce nom"},
      {"AFifo", "fifo", false, "ce n'est pas un fichier ordinaire"},
  };
  const mode_t masque = ::umask(022);
  const platform::chemin_donnees::FournisseurDossier avant =
      platform::chemin_donnees::setDossierDonnees(DonneesEnUsage);
  for (const bool enUsage : {true, false})
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (enUsage ? " (data folder in use)" : " (by its name)"));
      [&] {
        testenv::TempDir dir, dehors;
        g_donnees = enUsage ? dir.path() : QString();
        const QString pdf = dir.path() + QStringLiteral("/PDF");
        ASSERT_TRUE(QDir().mkpath(pdf));
        ASSERT_TRUE(testenv::writeAll(dir.path() + "/Param.ini", "[Société]\r\nNom=Dupont\r\n"));
        ASSERT_TRUE(testenv::writeAll(pdf + "/Articles.csv", "Num;Article\r\n"));
        ASSERT_TRUE(testenv::writeAll(dehors.path() + "/secret.txt", "secret"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pdf + "/tube").constData(), 0600), 0);
        const QString f = pdf + QStringLiteral("/Facture_F-1.pdf");
        const QByteArray nom = QFile::encodeName(f);
        const QString quoi = QString::fromUtf8(c.quoi);
        if (quoi == QLatin1String("fichier")) {
          ASSERT_TRUE(testenv::writeAll(f, "%PDF ancien"));
          ASSERT_EQ(::chmod(nom.constData(), 0640), 0);
        }
        if (quoi == QLatin1String("dossier")) { ASSERT_TRUE(QDir().mkdir(f)); }
        if (quoi == QLatin1String("fifo")) { ASSERT_EQ(::mkfifo(nom.constData(), 0600), 0); }
        if (quoi.startsWith(QLatin1String("lien:"))) {
          const QString cible = quoi.mid(5).replace(QStringLiteral("%DEHORS%"), dehors.path());
          ASSERT_TRUE(QFile::link(cible, f));
        }
        const QStringList avantDedans = testenv::bytesTree(dir.path()), avantDehors = testenv::bytesTree(dehors.path());
        struct stat lavant {};
        const bool present = ::lstat(nom.constData(), &lavant) == 0;

        const QString refus = platform::RefusEcriture(f, platform::NomFichier::Compose);
        QString erreur;
        EXPECT_EQ(writeFileAtomic(f, "%PDF nouveau", &erreur, platform::NomFichier::Compose), c.ecrit)
            << erreur.toStdString();
        EXPECT_EQ(refus, erreur);
        struct stat lapres {};
        ASSERT_EQ(::lstat(nom.constData(), &lapres), present || c.ecrit ? 0 : -1);
        if (c.ecrit) {
          EXPECT_TRUE(S_ISREG(lapres.st_mode));
          EXPECT_EQ(testenv::readAll(f), "%PDF nouveau");
          EXPECT_EQ(lapres.st_mode & 07777, quoi == QLatin1String("fichier") ? 0640u : 0644u);
        } else {
          EXPECT_EQ(lapres.st_mode, lavant.st_mode);
          EXPECT_EQ(lapres.st_ino, lavant.st_ino);
          EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.refus))) << erreur.toStdString();
          EXPECT_TRUE(erreur.contains(f)) << erreur.toStdString();
        }
        // Every other file keeps its bytes, and the temporary file is gone.
        QStringList apresDedans = testenv::bytesTree(dir.path()), attendu = avantDedans;
        const auto sansLaCible = [](QStringList& l) {
          l.erase(std::remove_if(l.begin(), l.end(), [](const QString& e) { return e.startsWith("PDF/Facture_F-1.pdf"); }),
                  l.end());
        };
        sansLaCible(apresDedans);
        sansLaCible(attendu);
        EXPECT_EQ(apresDedans, attendu);
        EXPECT_EQ(testenv::bytesTree(dehors.path()), avantDehors);
        EXPECT_EQ(QDir(pdf).entryList(QStringList{QStringLiteral(".*tmp*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
      }();
    }
  g_donnees.clear();
  platform::chemin_donnees::setDossierDonnees(avant);
  ::umask(masque);
}

// A composed name written over a link while each file call fails in turn (a passing fault, or a disk
// that fails from then on): the file the link names keeps its bytes whatever fails; the name holds
// either the link as it was (the failure told, naming the file) or the whole new file; after a
// passing fault no temporary file stays (a disk that fails every later call cannot remove it: the
// next write of that name by another run does).
TEST(AtomicFile, AComposedNameOverALinkSurvivesEachFailingCall) {
  for (const pannes_fs::Duree duree : {pannes_fs::Duree::Seul, pannes_fs::Duree::Suivants})
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(duree == pannes_fs::Duree::Seul ? "call " : "from call ") + std::to_string(n));
      testenv::TempDir dir;
      ASSERT_TRUE(testenv::writeAll(dir.file("Param.ini"), "[Société]\r\nNom=Dupont\r\n"));
      ASSERT_TRUE(QDir().mkdir(dir.file("PDF")));
      const QString f = dir.file("PDF/Facture_F-1.pdf");
      ASSERT_TRUE(QFile::link("../Param.ini", f));
      QString erreur;
      bool ecrit = false, donnee = false;
      {
        pannes_fs::Panne panne(n, ENOSPC, duree);
        ecrit = writeFileAtomic(f, "%PDF nouveau", &erreur, platform::NomFichier::Compose);
        donnee = panne.Donnee();
      }
      EXPECT_EQ(testenv::readAll(dir.file("Param.ini")), "[Société]\r\nNom=Dupont\r\n");
      if (ecrit) {
        EXPECT_FALSE(QFileInfo(f).isSymLink());
        EXPECT_EQ(testenv::readAll(f), "%PDF nouveau");
      } else {
        EXPECT_EQ(QFileInfo(f).symLinkTarget(), dir.file("Param.ini"));
        EXPECT_TRUE(erreur.contains(QStringLiteral("« %1 »").arg(f))) << erreur.toStdString();
      }
      if (duree == pannes_fs::Duree::Seul) {
        EXPECT_EQ(QDir(dir.file("PDF")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"Facture_F-1.pdf"});
      }
      if (!donnee) break;
    }
}

// A copy made in a folder reached by its handle (a backup's, a restore's) replaces a link under its
// name as a new file: with the permissions of a new file, never the link's (which allow all).
TEST(AtomicFile, ACopyTakingALinksPlaceGetsTheModeOfANewFile) {
  testenv::TempDir dir;
  const mode_t masque = ::umask(022);
  ASSERT_TRUE(testenv::writeAll(dir.file("Param.ini"), "[Société]\r\n"));
  ASSERT_TRUE(QFile::link("Param.ini", dir.file("Articles.csv")));
  const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    platform::FichierTemporaire t(fd, "Articles.csv", dir.file("Articles.csv"));
    ASSERT_TRUE(t.valide()) << t.erreur().toStdString();
    ASSERT_TRUE(t.Ecrit("Num;Article\r\n") && t.Remplace()) << t.erreur().toStdString();
  }
  ::close(fd);
  ::umask(masque);
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(dir.file("Articles.csv")).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(testenv::readAll(dir.file("Param.ini")), "[Société]\r\n");
}

// Below the data folder, the folder of a composed name is reached from the data folder's handle: one
// swapped for a link out of it is refused and said, and nothing is written out there.
TEST(AtomicFile, AComposedNameInAFolderThatLeadsOutIsRefused) {
  testenv::TempDir dir, dehors;
  const platform::chemin_donnees::FournisseurDossier avant =
      platform::chemin_donnees::setDossierDonnees(DonneesEnUsage);
  g_donnees = dir.path();
  ASSERT_TRUE(QFile::link(dehors.path(), dir.path() + "/PDF"));
  const QString f = dir.path() + QStringLiteral("/PDF/Facture_F-1.pdf");
  QString erreur;
  EXPECT_FALSE(writeFileAtomic(f, "%PDF nouveau", &erreur, platform::NomFichier::Compose));
  EXPECT_EQ(erreur, QStringLiteral("Impossible d'écrire le fichier « %1 » : le chemin mène hors du dossier de données.")
                        .arg(f));
  EXPECT_EQ(QDir(dehors.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  g_donnees.clear();
  platform::chemin_donnees::setDossierDonnees(avant);
}

// A folder copied from Windows keeps its name in Windows-1252 bytes, which Qt's file classes
// cannot name: the temporary file another writer fills through Qt is reached all the same, and
// replaces the target in that very folder (no second folder in UTF-8); a target named in such bytes
// too is replaced under its own name.
TEST(AtomicFile, AnotherWriterReachesAFolderNamedInWindows1252) {
  testenv::TempDir dir;
  const QByteArray payees = QFile::encodeName(dir.path()) + "/Pay\xe9" "es";
  ASSERT_EQ(::mkdir(payees.constData(), 0777), 0);
  const dossierwindows::NettoyageBrut retire{payees};
  const QString cible = dir.path() + QStringLiteral("/Payées/Facture.pdf");
  {
    platform::FichierTemporaire t(cible);
    ASSERT_TRUE(t.valide()) << t.erreur().toStdString();
    QFile f(t.chemin());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << t.chemin().toStdString();
    ASSERT_EQ(f.write("%PDF-1.4 facture"), 16);
    f.close();
    ASSERT_TRUE(t.Remplace()) << t.erreur().toStdString();
  }
  EXPECT_EQ(dossierwindows::LitBrut(payees + "/Facture.pdf"), "%PDF-1.4 facture");
  EXPECT_EQ(dossierwindows::NomsBruts(QFile::encodeName(dir.path())), QList<QByteArray>{"Pay\xe9" "es"});

  // A target given by its bytes: the name is kept, the temporary file left nowhere.
  {
    platform::FichierTemporaire t(payees + "/Re\xe7u.pdf", dir.path() + QStringLiteral("/Payées/Reçu.pdf"));
    ASSERT_TRUE(t.valide()) << t.erreur().toStdString();
    ASSERT_TRUE(testenv::writeAll(t.chemin(), "re\xe7u"));
    ASSERT_TRUE(t.Remplace()) << t.erreur().toStdString();
  }
  EXPECT_EQ(dossierwindows::LitBrut(payees + "/Re\xe7u.pdf"), "re\xe7u");
  EXPECT_EQ(dossierwindows::NomsBruts(payees), (QList<QByteArray>{"Facture.pdf", "Re\xe7u.pdf"}));
}
