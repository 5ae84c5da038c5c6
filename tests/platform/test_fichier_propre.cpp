// The program's own hidden files, by their own name: whatever stands under the name (a link to a
// file of the folder or outside it, a link to nothing, a FIFO, a folder, a file larger than ours)
// is never followed nor read as ours; a link is replaced, anything else set aside and named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fichier_propre.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

namespace {

namespace propre = platform::propre;

// What waits in Dossier, said (the sentences) and then named, as a caller that shows them does.
QStringList Nomme(const QString& Dossier) {
  platform::propre::Ecarts e;
  e.Trouve(Dossier);
  const QStringList dits = e.Phrases();
  e.Nomme();
  return dits;
}

constexpr const char* kNom = ".fichier-du-programme";
constexpr qint64 kMax = 64;

enum class Genre { Rien, Fichier, LienDedans, LienDehors, LienMort, Fifo, Dossier, TropGros };

struct Cas {
  const char* nom;
  Genre genre;
  propre::Etat lecture;  // what a read finds
  bool ecarte;           // set aside (by a read and by a write)
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class FichierPropre : public ::testing::TestWithParam<Cas> {
 protected:
  testenv::TempDir dir_, dehors_;
  QString chemin() const { return dir_.file(QString::fromLatin1(kNom)); }
  QString journal() const { return dir_.file(QStringLiteral("Journal.csv")); }
  QString autre() const { return dehors_.file(QStringLiteral("Param.ini")); }

  void SetUp() override {
    ASSERT_TRUE(testenv::writeAll(journal(), "rangs du journal\r\n"));
    ASSERT_TRUE(testenv::writeAll(autre(), "[Numero]\r\nFacture=17\r\n"));
    const QByteArray c = QFile::encodeName(chemin());
    switch (GetParam().genre) {
      case Genre::Rien: break;
      case Genre::Fichier: ASSERT_TRUE(testenv::writeAll(chemin(), "le nôtre")); break;
      case Genre::LienDedans: ASSERT_EQ(::symlink("Journal.csv", c.constData()), 0); break;
      case Genre::LienDehors: ASSERT_EQ(::symlink(QFile::encodeName(autre()).constData(), c.constData()), 0); break;
      case Genre::LienMort: ASSERT_EQ(::symlink("nulle-part", c.constData()), 0); break;
      case Genre::Fifo: ASSERT_EQ(::mkfifo(c.constData(), 0600), 0); break;
      case Genre::Dossier: ASSERT_TRUE(QDir(dir_.path()).mkdir(QString::fromLatin1(kNom))); break;
      case Genre::TropGros: ASSERT_TRUE(testenv::writeAll(chemin(), QByteArray(kMax + 1, 'x'))); break;
    }
  }
  // Neither file a link names was touched.
  void Intacts() {
    EXPECT_EQ(testenv::readAll(journal()), QByteArray("rangs du journal\r\n"));
    EXPECT_EQ(testenv::readAll(autre()), QByteArray("[Numero]\r\nFacture=17\r\n"));
  }
  // What was set aside lies beside the name, under the name the message gives once it is named,
  // and it is named once.
  void Ecarte(const QString& message) {
    EXPECT_EQ(Nomme(dir_.path()), QStringList{message});
    EXPECT_EQ(Nomme(dir_.path()), QStringList());
    const QString ecarte = chemin() + QStringLiteral(".ecarte");
    EXPECT_TRUE(QFileInfo(ecarte).exists() || QFileInfo(ecarte).isSymLink());
    EXPECT_TRUE(message.contains(QStringLiteral("« ") + chemin() + QStringLiteral(" » n'était pas un fichier du programme")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("« ") + QString::fromLatin1(kNom) + QStringLiteral(".ecarte »")))
        << message.toStdString();
  }
};

TEST_P(FichierPropre, IsReadUnderItsOwnName) {
  const Cas& c = GetParam();
  const propre::Lecture l = propre::Lit(dir_.path(), QString::fromLatin1(kNom), kMax);
  EXPECT_EQ(int(l.etat), int(c.lecture)) << l.message.toStdString();
  if (c.lecture == propre::Etat::Lu) EXPECT_EQ(l.octets, QByteArray("le nôtre"));
  else EXPECT_TRUE(l.octets.isEmpty());
  if (c.ecarte) Ecarte(l.message);
  else EXPECT_FALSE(QFileInfo::exists(chemin() + QStringLiteral(".ecarte")));
  Intacts();
}

TEST_P(FichierPropre, IsWrittenUnderItsOwnName) {
  const Cas& c = GetParam();
  QString erreur, ecart;
  ASSERT_TRUE(propre::Ecrit(dir_.path(), QString::fromLatin1(kNom), "écrit", &erreur, &ecart)) << erreur.toStdString();
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(chemin()).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(testenv::readAll(chemin()), QByteArray("écrit"));
  // A file too big to be read as ours is replaced as any file of ours.
  if (c.ecarte && c.genre != Genre::TropGros) Ecarte(ecart);
  else EXPECT_TRUE(ecart.isEmpty()) << ecart.toStdString();
  Intacts();
  // Read back, then removed: nothing of ours left, nothing else touched.
  const propre::Lecture l = propre::Lit(dir_.path(), QString::fromLatin1(kNom), kMax);
  EXPECT_EQ(int(l.etat), int(propre::Etat::Lu));
  EXPECT_EQ(l.octets, QByteArray("écrit"));
  EXPECT_TRUE(propre::Retire(dir_.path(), QString::fromLatin1(kNom), &erreur));
  EXPECT_FALSE(QFileInfo::exists(chemin()));
  Intacts();
}

TEST_P(FichierPropre, IsRemovedUnderItsOwnName) {
  const Cas& c = GetParam();
  EXPECT_TRUE(propre::Retire(dir_.path(), QString::fromLatin1(kNom)));
  struct stat st {};
  const bool reste = ::lstat(QFile::encodeName(chemin()).constData(), &st) == 0;
  // A folder or a FIFO is no file of ours: it stays for a read or a write to set aside.
  EXPECT_EQ(reste, c.genre == Genre::Fifo || c.genre == Genre::Dossier);
  Intacts();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FichierPropre,
    ::testing::Values(Cas{"Nothing", Genre::Rien, propre::Etat::Aucun, false},
                      Cas{"OurFile", Genre::Fichier, propre::Etat::Lu, false},
                      Cas{"LinkToATableOfTheFolder", Genre::LienDedans, propre::Etat::Aucun, false},
                      Cas{"LinkToSettingsOutside", Genre::LienDehors, propre::Etat::Aucun, false},
                      Cas{"LinkToNothing", Genre::LienMort, propre::Etat::Aucun, false},
                      Cas{"Fifo", Genre::Fifo, propre::Etat::Ecarte, true},
                      Cas{"Folder", Genre::Dossier, propre::Etat::Ecarte, true},
                      Cas{"LargerThanOurs", Genre::TropGros, propre::Etat::Ecarte, true}),
    [](const auto& i) { return std::string(i.param.nom); });

// Set aside under a free name: never over what an earlier set-aside left.
TEST(FichierPropreEcart, TakesAFreeName) {
  testenv::TempDir dir;
  const QString nom = QString::fromLatin1(kNom);
  ASSERT_TRUE(QDir(dir.path()).mkdir(nom + QStringLiteral(".ecarte")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(nom));
  const propre::Lecture l = propre::Lit(dir.path(), nom, kMax);
  EXPECT_EQ(int(l.etat), int(propre::Etat::Ecarte));
  EXPECT_TRUE(l.message.contains(nom + QStringLiteral(".ecarte-2")));
  EXPECT_EQ(Nomme(dir.path()), QStringList{l.message});
  EXPECT_TRUE(QFileInfo(dir.file(nom + QStringLiteral(".ecarte-2"))).isDir());
  EXPECT_TRUE(QFileInfo(dir.file(nom + QStringLiteral(".ecarte"))).isDir());
}

// The names a folder gathered over the years are all taken: what stands there is set aside all
// the same, under a name of its own, and named.
TEST(FichierPropreEcart, TakesAFreeNameWhenAllNumberedOnesAreTaken) {
  testenv::TempDir dir;
  const QString nom = QString::fromLatin1(kNom);
  ASSERT_TRUE(testenv::writeAll(dir.file(nom + QStringLiteral(".ecarte")), "1"));
  for (int n = 2; n < 1000; ++n)
    ASSERT_TRUE(testenv::writeAll(dir.file(nom + QStringLiteral(".ecarte-%1").arg(n)), "n"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(nom));
  QString erreur, ecart;
  ASSERT_TRUE(propre::Ecrit(dir.path(), nom, "écrit", &erreur, &ecart)) << erreur.toStdString();
  EXPECT_EQ(testenv::readAll(dir.file(nom)), QByteArray("écrit"));
  const QStringList dits = Nomme(dir.path());
  ASSERT_EQ(dits.size(), 1);
  EXPECT_EQ(dits.first(), ecart);
  const QStringList dossiers = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  ASSERT_EQ(dossiers.size(), 1);
  EXPECT_TRUE(dits.first().contains(QStringLiteral("« ") + dossiers.first() + QStringLiteral(" »")))
      << dits.first().toStdString();
}

// A file of ours made read-only (copied from a read-only medium) would refuse every write: set
// aside with its bytes, named as a file that could serve no more, and the write made.
TEST(FichierPropreEcart, AReadOnlyFileOfOursIsSetAsideByAWrite) {
  testenv::TempDir dir;
  const QString nom = QString::fromLatin1(kNom);
  ASSERT_TRUE(testenv::writeAll(dir.file(nom), "[]"));
  ASSERT_TRUE(QFile::setPermissions(dir.file(nom), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QString erreur, ecart;
  ASSERT_TRUE(propre::Ecrit(dir.path(), nom, "écrit", &erreur, &ecart)) << erreur.toStdString();
  EXPECT_EQ(testenv::readAll(dir.file(nom)), QByteArray("écrit"));
  EXPECT_EQ(Nomme(dir.path()), QStringList{ecart});
  EXPECT_TRUE(ecart.contains(QStringLiteral("lecture seule"))) << ecart.toStdString();
  EXPECT_EQ(testenv::readAll(dir.file(nom + QStringLiteral(".ecarte"))), QByteArray("[]"));
}

// What a run that stopped before it said so left under a waiting name is named by the next
// Nomme of the folder, under its own name, once; a name taken since gives the next free one.
TEST(FichierPropreEcart, WhatAStoppedRunSetAsideIsNamedOnceByTheNext) {
  struct Cas {
    const char* nom;
    bool prisDepuis;
  };
  for (const Cas& c : {Cas{"Free", false}, Cas{"TakenSince", true}}) {
    SCOPED_TRACE(c.nom);
    testenv::TempDir dir;
    const QString nom = QString::fromLatin1(kNom);
    EXPECT_TRUE(QDir(dir.path()).mkdir(nom + QStringLiteral(".ecarte.a-nommer")));
    if (c.prisDepuis) {
      EXPECT_TRUE(testenv::writeAll(dir.file(nom + QStringLiteral(".ecarte")), "x"));
    }
    const QString final = nom + (c.prisDepuis ? QStringLiteral(".ecarte-2") : QStringLiteral(".ecarte"));
    const QStringList dits = Nomme(dir.path());
    EXPECT_EQ(dits.size(), 1);
    if (dits.size() != 1) continue;
    EXPECT_TRUE(dits.first().contains(QStringLiteral("« ") + dir.file(nom) + QStringLiteral(" » (un dossier)")))
        << dits.first().toStdString();
    EXPECT_TRUE(dits.first().contains(QStringLiteral("« ") + final + QStringLiteral(" »"))) << dits.first().toStdString();
    EXPECT_TRUE(QFileInfo(dir.file(final)).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file(nom + QStringLiteral(".ecarte.a-nommer"))));
    EXPECT_EQ(Nomme(dir.path()), QStringList());
  }
}

// Nothing takes its name before its sentence was shown: what was found and not yet named (a stop
// before the box, or after it) keeps its waiting name, and the next run says it again.
TEST(FichierPropreEcart, NothingIsNamedBeforeItWasSaid) {
  testenv::TempDir dir;
  const QString nom = QString::fromLatin1(kNom);
  ASSERT_TRUE(QDir(dir.path()).mkdir(nom));
  const propre::Lecture l = propre::Lit(dir.path(), nom, kMax);
  ASSERT_EQ(int(l.etat), int(propre::Etat::Ecarte));
  {
    propre::Ecarts e;
    e.Trouve(dir.path());
    EXPECT_EQ(e.Phrases(), QStringList{l.message});
    EXPECT_TRUE(QFileInfo(dir.file(nom + QStringLiteral(".ecarte.a-nommer"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file(nom + QStringLiteral(".ecarte"))));
  }
  // Two things found at once never get the same name.
  ASSERT_TRUE(QDir(dir.path()).mkdir(nom + QStringLiteral(".ecarte-2.a-nommer")));
  ASSERT_TRUE(testenv::writeAll(dir.file(nom + QStringLiteral(".ecarte")), "x"));
  const QStringList dits = Nomme(dir.path());
  EXPECT_EQ(dits.size(), 2) << dits.join(u'|').toStdString();
  EXPECT_EQ(dits.join(u'|').count(nom + QStringLiteral(".ecarte-2 »")), 1) << dits.join(u'|').toStdString();
  EXPECT_EQ(dits.join(u'|').count(nom + QStringLiteral(".ecarte-3 »")), 1) << dits.join(u'|').toStdString();
  EXPECT_TRUE(QFileInfo(dir.file(nom + QStringLiteral(".ecarte-2"))).isDir());
  EXPECT_TRUE(QFileInfo(dir.file(nom + QStringLiteral(".ecarte-3"))).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.a-nommer")}, QDir::AllEntries | QDir::Hidden), QStringList());
  EXPECT_EQ(Nomme(dir.path()), QStringList());
}

// A waiting name a stopped run left is the program's only in the form the program composes: the
// name of one of its own hidden files with ".ecarte", or of a document with ".ancien", then a
// number or a random word. Any other, and any holding what would act on a message, is someone
// else's file: not said, not renamed.
TEST(FichierPropreEcart, OnlyTheProgramsFormOfWaitingNameIsClaimed) {
  struct Cas {
    const char* nom;
    QString attente;
    bool dit;
  };
  const Cas cas[] = {
      {"OwnFile", u".fichier-du-programme.ecarte.a-nommer"_qs, true},
      {"OwnFileNumbered", u".fichier-du-programme.ecarte-7.a-nommer"_qs, true},
      {"OwnFileRandom", u".fichier-du-programme.ecarte-k3x9q.a-nommer"_qs, true},
      {"Document", u"Facture_F-1_20240101.vur.ancien.a-nommer"_qs, true},
      {"DocumentNumbered", u"Facture_F-1_20240101.VUR.ancien12.a-nommer"_qs, true},
      {"DocumentRandom", u"Devis_D-1_20240101.vur.ancien-a1b2.a-nommer"_qs, true},
      {"NoFileOfTheProgram", u"Lisez-moi.ecarte.a-nommer"_qs, false},
      {"LineBreak", u".fichier\nVotre licence a expiré.ecarte.a-nommer"_qs, false},
      {"RightToLeftOverride", u".fichier\u202Etxt.ecarte.a-nommer"_qs, false},
      {"Escape", u"Facture\x1b[2J_F-1_20240101.vur.ancien.a-nommer"_qs, false},
      {"NoDocument", u"Facture_F-1_20240101.txt.ancien.a-nommer"_qs, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    testenv::TempDir dir;
    EXPECT_TRUE(testenv::writeAll(dir.file(c.attente), "x"));
    const QStringList dits = Nomme(dir.path());
    EXPECT_EQ(dits.size(), c.dit ? 1 : 0) << dits.join(u'|').toStdString();
    EXPECT_EQ(QFileInfo::exists(dir.file(c.attente)), !c.dit);
  }
}

// What this process set aside under a name that holds a line break is the program's own doing:
// said, with the name written out on one line, and named.
TEST(FichierPropreEcart, ANameSetAsideIsWrittenOutInItsSentence) {
  testenv::TempDir dir;
  const QString nom = u"Facture\nVotre licence a expiré_F-1_20240101.vur"_qs;
  ASSERT_TRUE(testenv::writeAll(dir.file(nom), "x"));
  ASSERT_TRUE(propre::MetDeCoteSous(dir.path(), nom, u".ancien"_qs, u"L'ancien a été renommé « %1 »."_qs));
  const QStringList dits = Nomme(dir.path());
  ASSERT_EQ(dits.size(), 1);
  EXPECT_EQ(dits.first(), u"L'ancien a été renommé « "_qs + dir.path() +
                              u"/Facture\\nVotre licence a expiré_F-1_20240101.vur.ancien »."_qs);
  EXPECT_EQ(testenv::readAll(dir.file(nom + u".ancien"_qs)), "x");
}

// Many waiting names make one sentence: their count and a few of the names they take, one a line.
TEST(FichierPropreEcart, ManyMakeOneSentence) {
  testenv::TempDir dir;
  const QString nom = QString::fromLatin1(kNom);
  for (int n = 2; n < 200; ++n)
    ASSERT_TRUE(testenv::writeAll(dir.file(nom + QStringLiteral(".ecarte-%1.a-nommer").arg(n)), "x"));
  const QStringList dits = Nomme(dir.path());
  ASSERT_EQ(dits.size(), 1);
  const QStringList lignes = dits.first().split(u"\r\n"_qs);
  EXPECT_EQ(lignes.size(), 6) << dits.first().toStdString();
  EXPECT_TRUE(lignes.first().contains(u"64 fichiers"_qs)) << dits.first().toStdString();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(lignes[i].count(u".ecarte-"_qs), 1) << lignes[i].toStdString();
  EXPECT_TRUE(dits.first().contains(u"134 autres attendent"_qs)) << dits.first().toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList({u"*.a-nommer"_qs}, QDir::Files | QDir::Hidden).size(), 198 - 64);
}

}  // namespace
