// The document window's insert menus on a hidden window: their captions from the main page, each
// entry placing its field through its command and disabling itself, the menu check giving the
// entries back, and the picture entry leaving the layout alone when no picture is chosen.
#include <gtest/gtest.h>

#include "docs/menus_champs.h"
#include "ui/form.h"
#include "ui/picture.h"
#include "ui/testing.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

document::MiseEnPage Page() {
  document::MiseEnPage p;
  for (size_t i = 0; i < 4; ++i) p.lblSociete[i].texte = QStringLiteral("Dupont & Fils");
  for (size_t i = 0; i < 6; ++i) p.lblInfo[i].texte = QStringLiteral("info");
  for (size_t i = 0; i < 7; ++i) p.txtCol[i].texte = QStringLiteral("col %1").arg(i);
  p.txtBrut.left = 7320;
  p.fraImg.visible = true;
  return p;
}

struct Fenetre : ui::Form {
  Fenetre() : ui::Form(QStringLiteral("frmEssai")) { racine.setVisible(false); }
  ui::Menu racine{this};
  modele_doc::Disposition d;
  modele_doc::Concepteur c{d};
  insertion::Etat etat;
  int appels = 0;  // selection displays asked by the menus
  MenusChamps menus{racine, c, etat, [] { return Page(); }};
};

TEST(MenusChamps, CaptionsComeFromTheMainPage) {
  Fenetre f;
  f.menus.Legendes(Page());
  EXPECT_EQ(f.menus.mnuSoc[1].caption(), QStringLiteral("Ligne 2 : Dupont && Fils"));
  EXPECT_EQ(f.menus.mnuSoc[1].plainCaption(), QStringLiteral("Ligne 2 : Dupont & Fils"));
  EXPECT_EQ(f.menus.mnuInfo[5].caption(), QStringLiteral("Ligne 6 : info"));
  EXPECT_EQ(f.menus.mnuCol[3].caption(), QStringLiteral("col 3"));
  EXPECT_EQ(f.menus.mnuCol[11].caption(), QStringLiteral("Montant TTC"));
  EXPECT_EQ(f.menus.mnuClient[2].caption(), QStringLiteral("Rue et n°"));
  EXPECT_EQ(f.menus.mnuRef[3].caption(), QStringLiteral("N° de client"));
  QStringList racines;
  for (ui::Menu* m : f.racine.items()) racines << m->caption();
  EXPECT_EQ(racines, QStringList({"ZoneTexte", "Totaux", "Image", "Tableau articles"}));
}

TEST(MenusChamps, EntriesPlaceTheirFieldAndDisableThemselves) {
  Fenetre f;
  f.menus.ApresInsertion = [&f] { ++f.appels; };
  struct Cas {
    const char* quoi;
    std::function<ui::Menu&(MenusChamps&)> entree;
    const char* tag;
  } const cas[] = {
      {"company 2", [](MenusChamps& m) -> ui::Menu& { return m.mnuSoc[2]; }, "<Société2>"},
      {"client 5", [](MenusChamps& m) -> ui::Menu& { return m.mnuClient[5]; }, "<Client5>"},
      {"reference 4", [](MenusChamps& m) -> ui::Menu& { return m.mnuRef[3]; }, "<Ref4>"},
      {"total", [](MenusChamps& m) -> ui::Menu& { return m.mnuBrut; }, "<Brut>"},
      {"rate 3", [](MenusChamps& m) -> ui::Menu& { return m.mnuTxTVA3; }, "<TauxTVA3>"},
      {"VAT 1", [](MenusChamps& m) -> ui::Menu& { return m.mnuTotTVA1; }, "<TotTVA1>"},
      {"base 2", [](MenusChamps& m) -> ui::Menu& { return m.mnuBaseTVA2; }, "<BaseTVA2>"},
      {"deposits", [](MenusChamps& m) -> ui::Menu& { return m.mnuDetailAcomptes; }, "<DateAcompte1>"},
      {"column 10", [](MenusChamps& m) -> ui::Menu& { return m.mnuCol[10]; }, "<Art10>"},
  };
  int n = 0;
  for (const auto& k : cas) {
    ui::Menu& m = k.entree(f.menus);
    ASSERT_TRUE(m.enabled()) << k.quoi;
    m.click();
    ++n;
    EXPECT_FALSE(m.enabled()) << k.quoi;
    EXPECT_EQ(f.appels, n) << k.quoi;
    const modele_doc::Element* e = f.d.Trouve(f.c.ElementCourant());
    ASSERT_NE(e, nullptr) << k.quoi;
    EXPECT_EQ(e->Tag, QString::fromUtf8(k.tag)) << k.quoi;
  }
  // The layout emptied, the menu check gives the entries back, but not the deposit detail.
  f.d = {};
  f.etat.menus = champs::ChekMenus(f.d, f.etat.menus);
  f.menus.Applique();
  EXPECT_TRUE(f.menus.mnuSoc[2].enabled());
  EXPECT_TRUE(f.menus.mnuCol[10].enabled());
  EXPECT_TRUE(f.menus.mnuTxTVA3.enabled());
  EXPECT_FALSE(f.menus.mnuDetailAcomptes.enabled());
}

TEST(MenusChamps, PictureEntryAddsOnlyAChosenPicture) {
  Fenetre f;
  f.menus.ApresInsertion = [&f] { ++f.appels; };
  f.menus.ChoisitImage = nullptr;
  f.menus.mnuImg.click();  // no dialog hooked: nothing
  f.menus.ChoisitImage = [] { return std::optional<MenusChamps::ImageChoisie>(); };
  f.menus.mnuImg.click();  // cancelled
  EXPECT_TRUE(f.d.images.empty());
  EXPECT_EQ(f.appels, 0);
  f.menus.ChoisitImage = [] {
    return std::optional<MenusChamps::ImageChoisie>({QStringLiteral("/tmp/x.png"), 600, 300});
  };
  f.menus.mnuImg.click();
  f.menus.mnuImg.click();
  ASSERT_EQ(f.d.images.size(), 2u);
  EXPECT_EQ(f.d.images[1].Width, 600);
  EXPECT_TRUE(f.menus.mnuImg.enabled());
  EXPECT_EQ(f.appels, 2);
}

TEST(MenusChamps, PictureDialogGivesThePictureAndItsOwnSize) {
  QTemporaryDir dossier;
  const QString png = dossier.filePath(QStringLiteral("logo.png"));
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(png));
  const QString faux = dossier.filePath(QStringLiteral("faux.png"));
  {
    QFile f(faux);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
  }
  ui::testing::ScriptedDialogs dlg;
  dlg.expectOpenFile(png);
  dlg.expectOpenFile(faux);
  dlg.expectFileCancel();
  const auto image = MenusChamps::ImageDuDisque();
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->fichier, png);
  EXPECT_EQ(image->largeur, ui::LoadPicture(png).width());
  EXPECT_GT(image->largeur, image->hauteur);
  EXPECT_FALSE(MenusChamps::ImageDuDisque().has_value());  // unreadable
  EXPECT_FALSE(MenusChamps::ImageDuDisque().has_value());  // cancelled
}

TEST(MenusChamps, HeaderTransferButton) {
  Fenetre f;
  f.menus.cmdEntete_Click();
  EXPECT_FALSE(f.etat.cmdEntete);
  EXPECT_TRUE(f.d.logo.has_value());
  EXPECT_EQ(f.d.zones.size(), 17u);
  EXPECT_FALSE(f.menus.mnuLogo.enabled());
  EXPECT_FALSE(f.menus.mnuSlogan.enabled());
  f.menus.cmdTexteLibre_Click();
  EXPECT_EQ(f.d.zones.back().Tag, modele_doc::TagTexte);
  EXPECT_TRUE(f.menus.mnuLibre.enabled());
}

}  // namespace
