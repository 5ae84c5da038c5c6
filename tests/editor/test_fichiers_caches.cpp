// The program's own hidden files of the data folder (the record of the saves in progress, the kept
// document), whatever a folder handed over or a restored backup holds under their names: a link to
// the journal, to Param.ini or outside the folder, a FIFO, a folder. Saving an invoice in the main
// window, keeping the document as the end on a signal does, and the next start never follow the
// link nor read it as ours: the journal, the settings and the outside file keep their bytes; what
// is not a file is set aside and named once, and saving goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>
#include <string>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

#include "document/document_garde.h"
#include "document/enregistrement_en_cours.h"
#include "backup/restauration.h"
#include "document_env.h"
#include "editor/frmMain.h"
#include "platform/fichier_propre.h"

namespace {

using documenttest::DocumentTest;

// What waits in Dossier, said (the sentences) and then named, as a caller that shows them does.
QStringList Nomme(const QString& Dossier) {
  platform::propre::Ecarts e;
  e.Trouve(Dossier);
  const QStringList dits = e.Phrases();
  e.Nomme();
  return dits;
}

enum class Genre { LienJournal, LienParam, LienDehors, Fifo, Dossier };
enum class Nom { Releve, Garde };
enum class Place { Dossier, Sauvegarde };

const char* Texte(Genre g) {
  switch (g) {
    case Genre::LienJournal: return "LinkToJournal";
    case Genre::LienParam: return "LinkToParamIni";
    case Genre::LienDehors: return "LinkOut";
    case Genre::Fifo: return "Fifo";
    case Genre::Dossier: return "Folder";
  }
  return "";
}
const char* Texte(Nom n) { return n == Nom::Releve ? "AtTheRecord" : "AtTheKeptDocument"; }
const char* Texte(Place p) { return p == Place::Dossier ? "Placed" : "Restored"; }
// The cases printed by their names (a failure's message, --gtest_list_tests), not as bytes.
void PrintTo(Genre g, std::ostream* os) { *os << Texte(g); }
void PrintTo(Nom n, std::ostream* os) { *os << Texte(n); }
void PrintTo(Place p, std::ostream* os) { *os << Texte(p); }

using Cas = std::tuple<Genre, Nom, Place>;

class FichiersCaches : public DocumentTest, public ::testing::WithParamInterface<Cas> {
 protected:
  Genre genre() const { return std::get<0>(GetParam()); }
  QString nom() const { return std::get<1>(GetParam()) == Nom::Releve ? encours::kFichier : garde::kFichier; }
  QString chemin() const { return dir_.path() + u'/' + nom(); }
  QString dehors() const { return autre_.file(QStringLiteral("secret.ini")); }
  bool ecarte() const { return genre() == Genre::Fifo || genre() == Genre::Dossier; }

  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testenv::writeAll(dehors(), "[Secret]\r\nCle=1\r\n"));
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal,
                                  testenv::readAll(Module1::FichierJournal) +
                                      "01/02/2024;F-2024-3;Ancien client;;En attente;10;2;0;0;12;;0;;;\r\n"));
    journalAvant_ = journal().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    paramAvant_ = testenv::readAll(param());
    if (std::get<2>(GetParam()) == Place::Dossier) {
      Pose(dir_.path());
      return;
    }
    // A backup that holds the thing at its root, restored over the data folder.
    const QString source = sauve_.path() + QStringLiteral("/20240101");
    ASSERT_TRUE(testenv::writeAll(source + QStringLiteral("/Param.ini"), paramAvant_));
    Pose(source);
    if (HasFatalFailure()) return;
    const sauvegarde::Restauration r = sauvegarde::Restaure(source, dir_.path());
    ASSERT_TRUE(r.Fait) << sauvegarde::TexteEchecs(r.echecs).toStdString();
    // The restore never brings the program's own hidden files, and does not list them.
    struct stat st {};
    EXPECT_NE(::lstat(QFile::encodeName(chemin()).constData(), &st), 0);
    for (const sauvegarde::Echec& e : r.Reserves) ADD_FAILURE() << e.Chemin.toStdString();
    paramAvant_ = testenv::readAll(param());
  }

  // The thing under the hidden file's name at the root of Dossier.
  void Pose(const QString& Dossier) {
    const QByteArray c = QFile::encodeName(Dossier + u'/' + nom());
    const QString journal = QDir(dir_.path()).relativeFilePath(Module1::FichierJournal);
    switch (genre()) {
      case Genre::LienJournal: ASSERT_EQ(::symlink(QFile::encodeName(journal).constData(), c.constData()), 0); break;
      case Genre::LienParam: ASSERT_EQ(::symlink("Param.ini", c.constData()), 0); break;
      case Genre::LienDehors: ASSERT_EQ(::symlink(QFile::encodeName(dehors()).constData(), c.constData()), 0); break;
      case Genre::Fifo: ASSERT_EQ(::mkfifo(c.constData(), 0600), 0); break;
      case Genre::Dossier: ASSERT_TRUE(QDir().mkpath(QFile::decodeName(c))); break;
    }
  }

  // The journal keeps every row it had, the settings every line but the invoice counter, the file
  // outside its bytes.
  void Intacts() {
    const QString j = journal();
    for (const QString& l : journalAvant_) {
      EXPECT_TRUE(j.contains(l)) << l.toStdString() << "\n" << j.toStdString();
    }
    const QByteArray p = testenv::readAll(param());
    for (const QByteArray& l : paramAvant_.split('\n')) {
      if (!l.startsWith("Facture=") && !l.startsWith("Devis=")) {
        EXPECT_TRUE(p.contains(l)) << l.toStdString() << "\n" << p.toStdString();
      }
    }
    EXPECT_EQ(testenv::readAll(dehors()), QByteArray("[Secret]\r\nCle=1\r\n"));
  }
  // Under the name: what the program wrote, nothing, or a link it never followed; what was no file
  // lies beside it.
  void Propre() {
    struct stat st {};
    if (::lstat(QFile::encodeName(chemin()).constData(), &st) == 0) {
      EXPECT_TRUE(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) << st.st_mode;
    }
    if (ecarte() && std::get<2>(GetParam()) == Place::Dossier) {
      EXPECT_TRUE(QFileInfo::exists(chemin() + QStringLiteral(".ecarte")));
    }
  }
  // The record of saves in progress is named in words, the kept document by its path.
  QString Ecart() const {
    return std::get<1>(GetParam()) == Nom::Releve
               ? QStringLiteral("Le relevé des enregistrements en cours avait été remplacé par autre chose (*")
               : QStringLiteral("n'était pas un fichier du programme*");
  }

  testenv::TempDir autre_, sauve_;
  QStringList journalAvant_;
  QByteArray paramAvant_;
};

// A start, then an invoice saved in the main window, then a second one: what is not a file is
// named once; every save is made, with its journal row and counter; nothing else is touched.
TEST_P(FichiersCaches, AStartAndTwoSavesTouchNothingElse) {
  {
    QStringList boites;
    ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
    modFiles::ReprendEnregistrements();
    m->ProposeDocumentGarde();
    const bool ici = ecarte() && std::get<2>(GetParam()) == Place::Dossier;
    EXPECT_EQ(boites.size(), ici ? 1 : 0) << boites.join(u'|').toStdString();
    if (ici && !boites.isEmpty()) {
      EXPECT_TRUE(boites.first().contains(QStringLiteral("mis de côté"))) << boites.first().toStdString();
    }
  }
  Intacts();
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
  EXPECT_TRUE(journal().contains(QStringLiteral(";F-2024-17;Atelier Nord;")));
  Intacts();
  Propre();
  Module1::bModifie = false;
  nouveau(1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(compteur("Devis"), QStringLiteral("5"));
  Intacts();
  Propre();
}

// What stands there is met by the save itself (placed after the start): named once, and the save
// goes on.
using FichiersCachesAuReleve = FichiersCaches;
TEST_P(FichiersCachesAuReleve, ASaveSetsAsideWhatIsNoFileAndGoesOn) {
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  if (ecarte())
    ASSERT_TRUE(enregistre({{Ecart(), ui::vbOK}, {msg(4), ui::vbOK}}));
  else
    ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
  Intacts();
  Propre();
}

// The document kept as the end on a signal keeps it: under its own name, read back at the next
// start, nothing else written.
using FichiersCachesEnGarde = FichiersCaches;
TEST_P(FichiersCachesEnGarde, TheKeptDocumentIsWrittenUnderItsOwnName) {
  nouveau(2);
  QString erreur;
  ASSERT_TRUE(m->GardeDocument(&erreur)) << erreur.toStdString();
  Intacts();
  // Nobody reads a window at that end: what it set aside is named by the next start, once.
  const QStringList dits = Nomme(dir_.path());
  EXPECT_EQ(dits.size(), ecarte() && std::get<2>(GetParam()) == Place::Dossier ? 1 : 0) << dits.join(u'|').toStdString();
  EXPECT_EQ(Nomme(dir_.path()), QStringList());
  Propre();
  garde::Garde g;
  EXPECT_EQ(int(garde::Lit(dir_.path(), g)), int(garde::Etat::Lu));
  EXPECT_TRUE(garde::Efface(dir_.path()));
  Intacts();
}

// Every thing that may stand under a hidden file's name.
const auto kGenres =
    ::testing::Values(Genre::LienJournal, Genre::LienParam, Genre::LienDehors, Genre::Fifo, Genre::Dossier);

std::string NomDuCas(const ::testing::TestParamInfo<Cas>& i) {
  return std::string(Texte(std::get<0>(i.param))) + Texte(std::get<1>(i.param)) + Texte(std::get<2>(i.param));
}

// The start and the saves: under either name, placed there or brought by a restore.
INSTANTIATE_TEST_SUITE_P(Cas, FichiersCaches,
                         ::testing::Combine(kGenres, ::testing::Values(Nom::Releve, Nom::Garde),
                                            ::testing::Values(Place::Dossier, Place::Sauvegarde)),
                         NomDuCas);
// A save itself meets only the record's name, placed there after the start.
INSTANTIATE_TEST_SUITE_P(Cas, FichiersCachesAuReleve,
                         ::testing::Combine(kGenres, ::testing::Values(Nom::Releve), ::testing::Values(Place::Dossier)),
                         NomDuCas);
// Keeping the document meets only the kept document's name, placed there or brought by a restore.
INSTANTIATE_TEST_SUITE_P(Cas, FichiersCachesEnGarde,
                         ::testing::Combine(kGenres, ::testing::Values(Nom::Garde),
                                            ::testing::Values(Place::Dossier, Place::Sauvegarde)),
                         NomDuCas);

}  // namespace
