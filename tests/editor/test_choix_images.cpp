// The dialogs that choose the logo and the bottom picture: from the layout panel of the main
// window, the settings window and the header wizard, each is titled for what it chooses, opens in
// the data folder's Data folder, offers PNG files beside the others, and the PNG chosen is taken.
#include <QImage>

#include "core/Module1.h"
#include "settings/frmConfig.h"
#include "settings/frmParam.h"
#include "tests/editor/lines_env.h"

namespace {

using linestest::LinesTest;

class ChoixImages : public LinesTest {
 protected:
  void TearDown() override {
    frmConfig.reset();
    frmParam.reset();
    LinesTest::TearDown();
  }
};

struct Cas {
  const char* nom;
  const char* titre;
  // Opens the dialog as the user does; returns the picture that takes the file chosen.
  ui::Image* (*ouvre)(FrmMain& m);
};
[[maybe_unused]] void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

TEST_F(ChoixImages, EachDialogSaysWhatItChoosesAndStartsInTheDataFolder) {
  const QString png = Module1::TablesPath + QStringLiteral("/logo-societe.png");
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(png, "PNG"));
  const Cas cas[] = {
      {"logo du panneau de mise en page", "Choisir le logo",
       [](FrmMain& m) {
         m.cmdMiseenPage[0].click();
         return &m.imgLogo;
       }},
      {"image du bas du panneau de mise en page", "Choisir l'image du bas de page",
       [](FrmMain& m) {
         m.cmdMiseenPage[3].click();
         return &m.imgBas;
       }},
      {"logo des paramètres", "Choisir le logo",
       [](FrmMain& m) {
         frmParam->cmdLogo.click();
         return &m.imgLogo;
       }},
      {"logo de l'assistant d'en-tête", "Choisir le logo",
       [](FrmMain& m) {
         m.AfficheConfig();
         frmConfig->cmdLoadImage.click();
         return &frmConfig->imgLogo;
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      ui::Image* choisie = nullptr;
      {
        uitest::Dialogs dlg;
        dlg.expectOpenFile(png).title(QString::fromUtf8(c.titre));
        choisie = c.ouvre(*m);
        ASSERT_EQ(dlg.fileRequests().size(), 1u);
        const ui::FileRequest& r = dlg.fileRequests().front();
        EXPECT_EQ(r.initDir, Module1::TablesPath);
        EXPECT_TRUE(r.filter.startsWith(QStringLiteral("Images  |"))) << r.filter.toStdString();
        for (const char* ext : {"*.bmp", "*.jpg", "*.gif", "*.png"})
          EXPECT_TRUE(r.filter.contains(QLatin1String(ext))) << ext << " " << r.filter.toStdString();
      }
      EXPECT_EQ(choisie->tag(), png);
      EXPECT_FALSE(choisie->picture().isNull());
    }();
  }
}

}  // namespace
