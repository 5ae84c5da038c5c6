// Inserting fields in the custom document window as a user does: the tool buttons pop up their
// menus, each entry places its field on the page from the main window's page and disables itself,
// undo and the menu check give the entries back, the header transfer button is used once, and the
// picture entry places only a picture the dialog gives.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/Module1.h"
#include "docs/frmDoc.h"
#include "docs/menus_champs.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"
#include "ui/picture.h"

// Kept in the global namespace, where QString itself lives, because GoogleTest finds PrintTo by
// argument-dependent lookup; inside the unnamed namespace below it would not be found and failures
// would not show the text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

document::MiseEnPage PagePrincipale() {
  document::MiseEnPage p;
  for (size_t i = 0; i < 4; ++i) p.lblSociete[i].texte = QStringLiteral("Dupont");
  for (size_t i = 0; i < 7; ++i) p.txtCol[i].texte = QStringLiteral("col %1").arg(i);
  p.txtBrut.left = 7320;
  p.txtTotalHT.texte = QStringLiteral("Total HT");
  p.lblTPaiement = {document::Cadre{}};
  p.fraImg.visible = false;  // the main page shows no logo
  return p;
}

// Each test gets its own data folder and its own window: TearDown drops the window, so no layout,
// undo step or disabled entry passes to the next test.
class ChampsFenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::DataPath = dir.path();
    // DataPath is set before this first use of f(), so whatever the window reads as it loads comes
    // from the temporary folder.
    f().Champs().Page = [] { return PagePrincipale(); };
  }
  void TearDown() override { frmDoc.reset(); }
  FrmDoc& f() { return *frmDoc; }
  // Looked up anew on each call, since an undo can remove the element; null when no current
  // element is found, so callers test it before reading Tag.
  const modele_doc::Element* courant() { return f().Doc().Trouve(f().Concepteur().ElementCourant()); }

  testenv::TempDir dir;
};

TEST_F(ChampsFenetre, EntriesPlaceTheirFieldAndComeBackAfterUndo) {
  MenusChamps& t = f().Champs();
  struct Cas {
    const char* quoi;
    // The lambdas spell out their return type: without it they would return a Menu by value, not
    // the window's own entry. The tag number is not always the index: mnuSoc[2] places <Société2>,
    // but mnuRef[3] places <Ref4>.
    std::function<ui::Menu&()> entree;
    const char* tag;
  } const cas[] = {
      {"company 2", [&]() -> ui::Menu& { return f().mnuSoc[2]; }, "<Société2>"},
      {"client 5", [&]() -> ui::Menu& { return f().mnuClient[5]; }, "<Client5>"},
      {"reference 4", [&]() -> ui::Menu& { return f().mnuRef[3]; }, "<Ref4>"},
      {"number", [&]() -> ui::Menu& { return f().mnuNFact; }, "<nFacture>"},
      {"column 10", [&]() -> ui::Menu& { return f().mnuCol[10]; }, "<Art10>"},
      {"total", [&]() -> ui::Menu& { return t.mnuBrut; }, "<Brut>"},
      {"rate 3", [&]() -> ui::Menu& { return t.mnuTxTVA3; }, "<TauxTVA3>"},
      {"VAT 1", [&]() -> ui::Menu& { return t.mnuTotTVA1; }, "<TotTVA1>"},
      {"base 2", [&]() -> ui::Menu& { return t.mnuBaseTVA2; }, "<BaseTVA2>"},
      {"in words", [&]() -> ui::Menu& { return t.mnuChl; }, "<ChL>"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    ui::Menu& m = k.entree();
    EXPECT_TRUE(m.enabled());
    // The failure is already recorded; skipping the click lets the remaining cases run.
    if (!m.enabled()) continue;
    m.click();
    EXPECT_FALSE(m.enabled()) << k.quoi;
    EXPECT_NE(courant(), nullptr);
    if (courant()) { EXPECT_EQ(courant()->Tag, QString::fromUtf8(k.tag)) << k.quoi; }
    EXPECT_FALSE(f().Enregistre()) << k.quoi;
    EXPECT_TRUE(f().cmdAnnule.enabled()) << k.quoi;
    f().cmdAnnule_Click();  // the field goes, its entry comes back
    EXPECT_TRUE(m.enabled()) << k.quoi;
  }
  EXPECT_TRUE(f().Doc().zones.empty());
  EXPECT_TRUE(f().Doc().entetes.empty());
}

TEST_F(ChampsFenetre, SingleUseEntriesStayDisabledUntilTheWindowLoadsAgain) {
  MenusChamps& t = f().Champs();
  t.mnuDetailAcomptes.click();
  EXPECT_EQ(f().Doc().zones.size(), 8u);
  f().mnuDateJ.click();
  // Undoes until nothing is left without assuming how many steps the two clicks made; the limit of
  // 10 keeps a PeutAnnuler that stays true from hanging the test.
  for (int k = 0; k < 10 && f().Concepteur().PeutAnnuler(); ++k) f().cmdAnnule_Click();
  EXPECT_TRUE(f().Doc().zones.empty());
  EXPECT_FALSE(t.mnuDetailAcomptes.enabled());
  EXPECT_FALSE(f().mnuDateJ.enabled());
  // The next f() works on a newly loaded window, which is what gives the two entries back.
  frmDoc.reset();
  EXPECT_TRUE(f().Champs().mnuDetailAcomptes.enabled());
  EXPECT_TRUE(f().mnuDateJ.enabled());
}

TEST_F(ChampsFenetre, ButtonsPopUpTheirMenus) {
  uitest::Dialogs dlg;
  // Each expected choice is queued before the click that opens its menu, because the popup is
  // answered while the click handler runs.
  dlg.expectPopup("Entreprise/Ligne 1 : ");  // the company lines of an empty main page
  f().addTexte_Click();
  dlg.expectPopup("Total TTC/Total en lettre");
  f().cmdTotaux_Click();
  dlg.expectPopup("Colonnes/Prix achat");
  f().cmdTableau_Click();
  // The company line and the total in words are zones; the column goes to entetes, so zones stays
  // at two.
  EXPECT_EQ(f().Doc().zones.size(), 2u);
  EXPECT_EQ(f().Doc().zones[1].Tag, QStringLiteral("<ChL>"));
  EXPECT_EQ(f().Doc().entetes.size(), 1u);
  EXPECT_TRUE(f().Frame2.visible());  // the table's border panel
  f().cmdTexteLibre_Click();
  f().cmdTexteLibre_Click();
  EXPECT_EQ(f().Doc().zones.back().Caption, QStringLiteral("texte personnalisé"));
  EXPECT_TRUE(f().mnuLibre.enabled());
}

TEST_F(ChampsFenetre, HeaderTransferIsUsedOnce) {
  f().cmdEntete_Click();
  EXPECT_FALSE(f().cmdEntete.enabled());
  EXPECT_EQ(f().Doc().zones.size(), 17u);  // no logo on this main page
  EXPECT_FALSE(f().Doc().logo.has_value());
  // The transfer disables only the entries of what it placed: with no logo on the main page, the
  // logo can still be inserted by hand.
  EXPECT_TRUE(f().mnuLogo.enabled());
  EXPECT_FALSE(f().mnuSlogan.enabled());
  EXPECT_FALSE(f().mnuSoc[3].enabled());
}

TEST_F(ChampsFenetre, PictureEntryPlacesOnlyAPictureTheDialogGives) {
  QTemporaryDir dossier;
  const QString png = dossier.filePath(QStringLiteral("logo.png"));
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(png));
  const QString faux = dossier.filePath(QStringLiteral("faux.png"));
  ASSERT_TRUE(testenv::writeAll(faux, "not a picture"));
  uitest::Dialogs dlg;
  dlg.expectFileCancel();
  f().mnuImg_Click();
  dlg.expectOpenFile(faux);
  f().mnuImg_Click();
  EXPECT_TRUE(f().Doc().images.empty());
  // A cancelled dialog and an unreadable file both leave the document counted as saved.
  EXPECT_TRUE(f().Enregistre());
  dlg.expectOpenFile(png);
  f().mnuImg_Click();
  ASSERT_EQ(f().Doc().images.size(), 1u);
  EXPECT_EQ(f().Doc().images[0].Picture, png);
  // Compared with what LoadPicture reports, not with the 40 pixels of the image, so the test does
  // not depend on the unit of Width.
  EXPECT_EQ(f().Doc().images[0].Width, ui::LoadPicture(png).width());
  EXPECT_GT(f().Doc().images[0].Width, f().Doc().images[0].Height);
  EXPECT_TRUE(f().mnuImg.enabled());
}

}  // namespace
