// The article pictures of a data folder whose pictures folder is a link: out of the data folder
// (the user's own pictures, by an absolute or a relative link) the table editor's "Supprimer" and
// the article dialog's "Supprimer" then OK remove nothing there and say why, and the dialog writes
// nothing there; a link that stays inside is followed as any folder. The same folder swapped for a
// link out between the search of the picture and its removal, or before a copy is put in place,
// changes nothing outside either.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <unistd.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "lists/frmGestion.h"
#include "lists/frmNewArt.h"
#include "platform/atomicfile.h"
#include "platform/marche_dossier.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/openat2_systeme.h"
#include "tests/common/testenv.h"

namespace {

namespace cd = platform::chemin_donnees;
using ui::testing::contains;

// A picture of one colour.
void Peint(const QString& Fichier, Qt::GlobalColor Couleur) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Fichier).path()));
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Couleur);
  ASSERT_TRUE(image.save(Fichier, "PNG"));
}

// The kernel's walks below the data folder, counted; before the call numbered g_basculeA,
// g_bascule runs (the folder swapped by someone else between two steps of the program). The
// walks to the data folder itself (".": its settings, read again whenever the window happens to
// paint) are left out of the count: how many there are depends on when the window paints, which a
// loaded machine changes from one run to the next.
int g_appels = 0;
int g_basculeA = 0;
std::function<void()> g_bascule;
long Compte(int dirfd, const char* path, void* how, std::size_t size) {
  const bool dessous = std::strcmp(path, ".") != 0;
  if (dessous && ++g_appels == g_basculeA && g_bascule) std::exchange(g_bascule, nullptr)();
  const long fd = testenv::Openat2DuSysteme(dirfd, path, how, size);
  // A walk the kernel asks to make again (a rename anywhere on the system meanwhile) is the same
  // walk when it is made again.
  if (dessous && fd < 0 && (errno == EAGAIN || errno == EINTR)) --g_appels;
  return fd;
}

// The message of a picture not removed because its folder leads out of the data folder.
QString TexteRefus(const QString& Dossier) {
  return QStringLiteral("L'image de l'article « A1 » n'a pas été supprimée : le dossier des images « %1 » "
                        "ne peut pas être lu : le chemin mène hors du dossier de données.")
      .arg(Dossier);
}

// The message of a picture found, then not removed because its folder now leads out.
QString TexteRefusFichier(const QString& Fichier) {
  return QStringLiteral("L'image « %1 » de l'article « A1 » n'a pas été supprimée : le chemin mène hors du "
                        "dossier de données.")
      .arg(Fichier);
}

// The window whose "Supprimer" removes the picture.
enum class Fenetre { Editeur, Dialogue };

// The test's folder holds:
//   tmp/dehors/pics/A1.jpg     the user's own picture, outside
//   tmp/a/Brix/                the data folder, its tables in Data, and
//     Data/Photos/A1.jpg       a picture inside, where a link inside leads
//     Data/Images              the pictures folder: a folder, or a link (the case)
class ImagesParLien : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = std::make_unique<testenv::TempDir>();
    d = tmp().path() + "/a/Brix";
    tables = d + "/Data";
    dehors = tmp().path() + "/dehors";
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("gestion"), tables));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini"), d + "/LangueF.ini"));
    ASSERT_TRUE(testenv::writeAll(d + "/Param.ini", "[TVA]\r\nTaux1=5.5\r\nTaux2=10\r\nTaux3=\r\n"));
    Peint(dehors + "/pics/A1.jpg", Qt::red);
    Peint(tables + "/Photos/A1.jpg", Qt::green);
    using namespace Module1;
    DataPath = MainPath = d;
    TablesPath = tables;
    FichierLangue = d + "/LangueF.ini";
    FichierClients = tables + "/Clients.csv";
    FichierArticles = tables + "/Articles.csv";
    Module1::tables = {};
    ASSERT_TRUE(modCSV::LoadCSV(FichierClients, 2));
    ASSERT_TRUE(modCSV::LoadCSV(FichierArticles, 1));
  }
  void TearDown() override {
    cd::setOpenat2(nullptr);
    platform::setAvantRemplacement(nullptr);
    g_bascule = nullptr;
    frmGestion.reset();
    frmNewArt.reset();
    Module1::chemins = {};
    Module1::tables = {};
  }
  QString images() const { return tables + "/Images"; }
  // The pictures folder becomes a link to Cible ("%D" the outside folder).
  void Lie(const QString& Cible) {
    ASSERT_TRUE(QFile::link(QString(Cible).replace("%D", dehors), images()));
  }
  // The pictures folder, a real one, set aside and a link out put in its place.
  void Bascule() {
    ASSERT_EQ(::rename(QFile::encodeName(images()).constData(), QFile::encodeName(images() + ".mis-de-cote").constData()), 0);
    ASSERT_TRUE(QFile::link(dehors + "/pics", images()));
  }
  // "Supprimer" of the table editor on the row of article A1.
  void SupprimeDansLEditeur() {
    FrmGestion* f = &frmGestion.get();
    f->Show();
    f->cmbFiles.setListIndex(1);
    f->MSFlexGrid1.setRow(1);
    ASSERT_EQ(f->MSFlexGrid1.textMatrix(1, 0), "A1");
    f->cmdKillImg.click();
  }
  // The article dialog opened on article A1: its picture removed ("Supprimer") where Choisie is
  // empty, else the picture Choisie chosen ("Choisir"), then OK, the question whether to replace
  // the article answered Oui (Refus: the message expected after the question, "" for none).
  void ImageDansLeDialogue(uitest::Dialogs& dlg, const QString& Choisie, const ui::testing::Match& Refus) {
    FrmNewArt& g = frmNewArt.get();
    g.txtArt[0].setText(QStringLiteral("A1"));
    g.Show();
    if (Choisie.isEmpty()) {
      g.cmdKillImg.click();
    } else {
      dlg.expectOpenFile(Choisie);
      g.cmdImg.click();
    }
    dlg.expectMsgBox(contains("remplacer"), ui::vbYes);
    if (!Refus.text.isEmpty()) dlg.expectMsgBox(Refus, ui::vbOK);
    g.cmdOK.click();
  }
  // "Supprimer" in the window, Refus the message expected ("" for none).
  void Supprime(Fenetre F, const QString& Refus) {
    uitest::Dialogs dlg;
    if (F == Fenetre::Editeur) {
      if (!Refus.isEmpty()) dlg.expectMsgBox(Refus, ui::vbOK);
      SupprimeDansLEditeur();
    } else {
      ImageDansLeDialogue(dlg, QString(), Refus);
    }
    dlg.verify();
  }

  const testenv::TempDir& tmp() const { return *tmp_; }
  // Each case starts again in a folder of its own.
  void Recommence() {
    TearDown();
    SetUp();
  }

  std::unique_ptr<testenv::TempDir> tmp_;
  QString d, tables, dehors;
};

TEST_F(ImagesParLien, SupprimerRemovesNothingThroughALinkOutAndSaysWhy) {
  const struct Cas {
    const char* nom;
    const char* cible;  // of Data/Images
    bool dedans;
  } cas[] = {
      {"AbsoluteLinkOut", "%D/pics", false},
      {"RelativeLinkOut", "../../../dehors/pics", false},
      {"LinkInside", "Photos", true},
  };
  for (const Fenetre fenetre : {Fenetre::Editeur, Fenetre::Dialogue})
    for (const Cas& c : cas) {
      SCOPED_TRACE(std::string(c.nom) + (fenetre == Fenetre::Editeur ? " (table editor)" : " (article dialog)"));
      Recommence();
      Lie(QString::fromUtf8(c.cible));
      const QStringList avant = testenv::bytesTree(dehors);
      Supprime(fenetre, c.dedans ? QString() : TexteRefus(images()));
      EXPECT_EQ(testenv::bytesTree(dehors), avant);
      EXPECT_EQ(QFileInfo::exists(tables + "/Photos/A1.jpg"), !c.dedans);
      EXPECT_TRUE(QFileInfo(images()).isSymLink());
      if (fenetre == Fenetre::Dialogue) {
        // The article itself is stored all the same.
        EXPECT_FALSE(frmNewArt.isLoaded());
        EXPECT_TRUE(testenv::readAll(tables + "/Articles.csv").contains("A1;"));
      }
    }
}

// The pictures folder swapped for a link out by someone else after the picture was shown, just
// before the last walk of the command (in the table editor the removal's own, after the picture
// was found): the removal is refused and named; the picture, where the folder went, and the
// outside folder keep their bytes.
TEST_F(ImagesParLien, AFolderSwappedBeforeTheRemovalRemovesNothing) {
  for (const Fenetre fenetre : {Fenetre::Editeur, Fenetre::Dialogue}) {
    SCOPED_TRACE(fenetre == Fenetre::Editeur ? "table editor" : "article dialog");
    [&] {
      Recommence();
      Peint(images() + "/A1.jpg", Qt::blue);
      const QByteArray photo = testenv::readAll(images() + "/A1.jpg");
      // A first removal leaves what a first run of the command does once; a second one counts the
      // walks it makes, the last one being the removal's own in the table editor.
      int appels = 0;
      for (int tour = 0; tour < 2; ++tour) {
        g_appels = 0;
        g_basculeA = 0;
        cd::setOpenat2(Compte);
        Supprime(fenetre, QString());
        frmGestion.reset();
        frmNewArt.reset();
        appels = g_appels;
        ASSERT_GT(appels, 0) << "the picture was removed without a walk from the data folder's handle";
        ASSERT_FALSE(QFileInfo::exists(images() + "/A1.jpg"));
        ASSERT_TRUE(testenv::writeAll(images() + "/A1.jpg", photo));
      }
      const QStringList avant = testenv::bytesTree(dehors);
      g_appels = 0;
      g_basculeA = appels;
      g_bascule = [this] { Bascule(); };
      {
        uitest::Dialogs dlg;
        if (fenetre == Fenetre::Editeur) {
          dlg.expectMsgBox(TexteRefusFichier(images() + "/A1.jpg"), ui::vbOK);
          SupprimeDansLEditeur();
        } else {
          ImageDansLeDialogue(dlg, QString(), contains("le chemin mène hors du dossier de données"));
        }
        dlg.verify();
      }
      cd::setOpenat2(nullptr);
      EXPECT_TRUE(QFileInfo(images()).isSymLink());
      EXPECT_EQ(testenv::readAll(images() + ".mis-de-cote/A1.jpg"), photo);
      EXPECT_EQ(testenv::bytesTree(dehors), avant);
    }();
  }
}

// The article dialog's OK with a new picture chosen, the pictures folder swapped for a link out
// while the copy is being written: the copy is put in place in the folder it was written in,
// never outside, and nothing outside is removed or replaced.
TEST_F(ImagesParLien, AFolderSwappedDuringTheCopyWritesNothingOutside) {
  Peint(images() + "/A1.jpg", Qt::blue);
  Peint(tmp().path() + "/choisie/nouvelle.jpg", Qt::yellow);
  const QByteArray nouvelle = testenv::readAll(tmp().path() + "/choisie/nouvelle.jpg");
  const QStringList avant = testenv::bytesTree(dehors);
  bool bascule = false;
  platform::setAvantRemplacement([this, &bascule](const QString& temporaire) {
    if (!bascule && temporaire.contains("A1.jpg")) {
      bascule = true;
      Bascule();
    }
    return 0;
  });
  uitest::Dialogs dlg;
  ImageDansLeDialogue(dlg, tmp().path() + "/choisie/nouvelle.jpg", QString());
  dlg.verify();
  platform::setAvantRemplacement(nullptr);
  EXPECT_TRUE(bascule);
  EXPECT_TRUE(QFileInfo(images()).isSymLink());
  EXPECT_EQ(testenv::readAll(images() + ".mis-de-cote/A1.jpg"), nouvelle);
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
}

// A picture chosen in the dialog while the pictures folder is a link out: nothing is written
// there, and the message names where the copy could not go.
TEST_F(ImagesParLien, APictureChosenIsNotCopiedThroughALinkOut) {
  Lie("%D/pics");
  Peint(tmp().path() + "/choisie/nouvelle.jpg", Qt::yellow);
  const QStringList avant = testenv::bytesTree(dehors);
  uitest::Dialogs dlg;
  ImageDansLeDialogue(dlg, tmp().path() + "/choisie/nouvelle.jpg",
                      contains("« " + images() + "/A1.jpg » : le chemin mène hors du dossier de données"));
  dlg.verify();
  EXPECT_EQ(testenv::bytesTree(dehors), avant);
}

}  // namespace
