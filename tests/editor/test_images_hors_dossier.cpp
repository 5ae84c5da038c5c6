// Pictures named by the settings and the documents are judged where the disk takes their path:
// one whose stored relative or Windows path leads out of the data folder (by "..", or through a
// link of the data folder) is never read. The picture is absent, the user is told once with the
// message that names the key and the value, and the stored value stays as it was. A link that
// stays inside and an absolute Linux path (the user's own choice) are taken.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <memory>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "editor/frmMain.h"
#include "editor/param_ini.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "document_env.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"

namespace {

// A picture of one colour.
void Peint(const QString& Fichier, Qt::GlobalColor Couleur) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Fichier).path()));
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Couleur);
  ASSERT_TRUE(image.save(Fichier, "PNG"));
}

// The forms of stored picture path: the value (%1: the outside folder's path, %2: its name) and
// whether the picture is taken.
struct FormeImage {
  const char* nom;
  const char* valeur;
  bool prise;
};

// ---- The logo and the bottom picture of the settings, loaded by the start ----------------------

// The test's folder holds:
//   tmp/dehors/rouge.png                    a picture outside
//   tmp/a/Brix/                             the data folder, with Param.ini, and
//     Data/Images/racine -> ../..           the data folder itself
//     Data/Interne -> Images                a folder inside
//     Data/Images/vert.png                  a picture inside
//     Data/dehors/rouge.png                 where "racine\..\..\dehors" leads on the text
class ImagesDesReglages : public ::testing::Test {
 protected:
  void SetUp() override {
    d = tmp.path() + "/a/Brix";
    dehors = tmp.path() + "/dehors";
    Peint(dehors + "/rouge.png", Qt::red);
    Peint(d + "/Data/Images/vert.png", Qt::green);
    Peint(d + "/Data/dehors/rouge.png", Qt::blue);
    ASSERT_TRUE(QFile::link("../..", d + "/Data/Images/racine"));
    ASSERT_TRUE(QFile::link("Images", d + "/Data/Interne"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/Language.csv"), d + "/Language.csv"));
    Module1::DataPath = d;
    Module1::MainPath.clear();
    Module1::TablesPath = d + "/Data";
    modFiles::miseEnPage = {};
  }
  void TearDown() override {
    w.reset();
    Module1::chemins = {};
    Module1::DataPath.clear();
    Module1::TablesPath.clear();
    modFiles::miseEnPage = {};
  }
  QString param() const { return d + "/Param.ini"; }

  FrmMain& charge() {
    w = std::make_unique<FrmMain>();
    modFiles::ChargeParam(*w);
    return *w;
  }

  testenv::TempDir tmp;
  QString d, dehors;
  std::unique_ptr<FrmMain> w;
};

const FormeImage kFormesReglages[] = {
    {"PointPoint", R"(..\..\dehors\rouge.png)", false},
    {"ChaineDeLiens", R"(Data\Images\racine\..\..\dehors\rouge.png)", false},
    {"ChaineDeLiensOblique", "Data/Images/racine/../../dehors/rouge.png", false},
    {"LienInterieur", R"(Data\Interne\vert.png)", true},
    {"CheminLinuxAbsolu", "%1/rouge.png", true},
};

TEST_F(ImagesDesReglages, APictureLeadingOutIsNeverRead) {
  struct Image {
    const char* cle;
    ui::Image FrmMain::*image;
  } const images[] = {{"Logo", &FrmMain::imgLogo}, {"ImgBas", &FrmMain::imgBas}};
  for (const FormeImage& forme : kFormesReglages) {
    for (const Image& im : images) {
      SCOPED_TRACE(std::string(forme.nom) + " " + im.cle);
      [&] {
        const QString cle = QString::fromUtf8(im.cle);
        const QString valeur = QString::fromUtf8(forme.valeur).replace(QStringLiteral("%1"), dehors);
        ASSERT_TRUE(testenv::writeAll(
            param(), ("[Societe]\r\n" + cle + "=" + valeur + "\r\n" + cle + "Show=1\r\n").toUtf8()));
        const QByteArray avant = testenv::readAll(param());
        FrmMain* f = nullptr;
        {
          uitest::Dialogs dlg;
          if (!forme.prise)
            dlg.expectMsgBox(chemins::TexteHorsDossier(cle, valeur, d), ui::vbOK);
          f = &charge();
        }
        ui::Image& img = f->*im.image;
        const document::MiseEnPage page = f->MiseEnPageImprimee();
        const QString imprime = im.cle == std::string("Logo") ? page.fraImg.texte : page.imgBas.texte;
        if (forme.prise) {
          ASSERT_FALSE(img.picture().isNull());
          EXPECT_EQ(img.picture().image().pixelColor(0, 0), forme.valeur[0] == '%' ? QColor(Qt::red)
                                                                                   : QColor(Qt::green));
          EXPECT_FALSE(imprime.isEmpty());
        } else {
          // Nothing outside is shown, nor given to the print; the stored value is kept.
          EXPECT_TRUE(img.picture().isNull());
          EXPECT_TRUE(imprime.isEmpty()) << imprime.toStdString();
          EXPECT_EQ(img.tag(), valeur);
          // Ticking the picture again does not tell it a second time.
          uitest::Dialogs dlg;
          const int index = im.cle == std::string("Logo") ? 0 : 1;
          f->chkLogo[index].setValue(ui::vbUnchecked);
          f->chkLogo[index].setValue(ui::vbChecked);
          // A load again in the same run says nothing more either.
          charge();
        }
        EXPECT_EQ(testenv::readAll(param()), avant);
        // The save writes the stored value back as it was.
        ASSERT_TRUE(modFiles::SauveParam(*w));
        platform::ini::IniDocument apres;
        ASSERT_TRUE(apres.load(param()));
        EXPECT_EQ(apres.value("Societe", cle), valeur);
        w.reset();
      }();
    }
  }
}

// ---- The pictures of a document's lines, loaded by its opening ---------------------------------

// The data folder of the document tests, with Data/Images/racine -> ../.. (the data folder),
// Data/Interne -> Images and Data/Images/vert.png; a picture outside in a folder of its own.
class ImagesDuDocument : public documenttest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    Peint(dir_.path() + "/Data/Images/vert.png", Qt::green);
    Peint(dehors.path() + "/rouge.png", Qt::red);
    ASSERT_TRUE(QFile::link("../..", dir_.path() + "/Data/Images/racine"));
    ASSERT_TRUE(QFile::link("Images", dir_.path() + "/Data/Interne"));
  }
  testenv::TempDir dehors;
};

const FormeImage kFormesDocument[] = {
    {"PointPoint", R"(..\%2\rouge.png)", false},
    {"ChaineDeLiens", R"(Data\Images\racine\..\%2\rouge.png)", false},
    {"LienInterieur", R"(Data\Interne\vert.png)", true},
    {"CheminLinuxAbsolu", "%1/rouge.png", true},
};

TEST_F(ImagesDuDocument, ALinePictureLeadingOutIsNeverRead) {
  for (const FormeImage& forme : kFormesDocument) {
    SCOPED_TRACE(forme.nom);
    [&] {
      const QString valeur = QString::fromUtf8(forme.valeur)
                                 .replace(QStringLiteral("%1"), dehors.path())
                                 .replace(QStringLiteral("%2"), QFileInfo(dehors.path()).fileName());
      nouveau(2);
      m->imgArt[0].setTag(valeur);
      ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      const QString fichier = m->FichierDocument;
      const QByteArray avant = testenv::readAll(fichier);
      ASSERT_TRUE(avant.contains(("Img0=" + valeur).toUtf8()));
      ASSERT_TRUE(m->NewFD(0));
      {
        uitest::Dialogs dlg;
        if (!forme.prise)
          dlg.expectMsgBox(chemins::TexteHorsDossier(QStringLiteral("Img0"), valeur, dir_.path()), ui::vbOK);
        ASSERT_TRUE(m->OuvreFichier(fichier, false));
      }
      EXPECT_EQ(m->imgArt[0].tag(), valeur);
      const QString imprime = m->MiseEnPageImprimee().lignes[0].imgArt.texte;
      if (forme.prise) {
        ASSERT_FALSE(m->imgArt[0].picture().isNull());
        EXPECT_FALSE(imprime.isEmpty());
      } else {
        EXPECT_TRUE(m->imgArt[0].picture().isNull());
        EXPECT_TRUE(imprime.isEmpty()) << imprime.toStdString();
        // Opened again in the same run: told once is enough.
        uitest::Dialogs dlg;
        ASSERT_TRUE(m->NewFD(0));
        ASSERT_TRUE(m->OuvreFichier(fichier, false));
      }
      EXPECT_EQ(testenv::readAll(fichier), avant);
      ASSERT_TRUE(m->NewFD(0));
      QFile::remove(fichier);
    }();
  }
}

}  // namespace
