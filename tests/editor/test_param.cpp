// The page layout in Param.ini: loading a company's file and saving it again gives back every key
// value for value; a file with bad values applies all the others; the address and information
// lines stack by their font size; a first start gets the working defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "editor/param_ini.h"
#include "core/modFiles_textes.h"
#include "core/modOrthographe.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "editor/frmMain.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"
#include "tests/ui/uitest.h"

namespace {

using platform::ini::IniDocument;

// A company folder with the fixture's Param.ini (or none), the shipped document texts and two
// pictures; the current data folder while it lives.
class Param : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::DataPath = dir.path();
    Module1::MainPath.clear();
    Module1::TablesPath = platform::paths::join(dir.path(), QStringLiteral("Data"));
    QFile::copy(QStringLiteral(BRIX_RESOURCES_DIR "/server/Language.csv"), dir.file("Language.csv"));
    modFiles::miseEnPage = {};
  }
  void TearDown() override {
    w.reset();
    Module1::chemins = {};
  }

  QString param() const { return dir.file(QStringLiteral("Param.ini")); }

  // The fixture with its two picture paths, which only exist at run time.
  void fixture() {
    ASSERT_TRUE(testenv::copyFixture(QStringLiteral("param"), dir.path()));
    QDir().mkpath(Module1::TablesPath);
    for (const char* nom : {"logo.png", "bas.png"}) {
      QImage image(8, 4, QImage::Format_RGB32);
      image.fill(Qt::darkBlue);
      ASSERT_TRUE(image.save(platform::paths::join(Module1::TablesPath, QString::fromUtf8(nom))));
    }
    ecrit("Societe", "Logo", platform::paths::join(Module1::TablesPath, QStringLiteral("logo.png")));
    ecrit("Societe", "ImgBas", platform::paths::join(Module1::TablesPath, QStringLiteral("bas.png")));
  }
  void ecrit(const char* s, const char* k, const QString& v) {
    ASSERT_TRUE(modFiles::EcritIni(QString::fromUtf8(s), QString::fromUtf8(k), v, param()));
  }

  // The window as the program starts it; the start-up reads the [Virer] keys.
  FrmMain& charge() {
    QDir().mkpath(Module1::TablesPath);
    w = std::make_unique<FrmMain>();
    IniDocument d;
    d.load(param());
    w->setBackColor(d.value("Virer", "bColor").value_or("0").toInt());
    Module1::StyleBouton = d.value("Virer", "Button").value_or("0").toInt();
    Module1::CouleurMenu = d.value("Virer", "Colstrmenu").value_or("0").toInt();
    modFiles::ChargeParam(*w);
    return *w;
  }

  testenv::TempDir dir;
  std::unique_ptr<FrmMain> w;
};

IniDocument lit(const QString& path) {
  IniDocument d;
  EXPECT_TRUE(d.load(path)) << path.toStdString();
  return d;
}

// Every key of before, except those listed, holds the same value in after.
void memesCles(const IniDocument& before, const IniDocument& after, const QStringList& sauf = {}) {
  for (const QString& s : before.sectionNames())
    for (const QString& k : before.keyNames(s)) {
      if (sauf.contains(QStringLiteral("[%1] %2").arg(s, k))) continue;
      EXPECT_EQ(after.value(s, k), before.value(s, k)) << "[" << s.toStdString() << "] " << k.toStdString();
    }
}

TEST_F(Param, LoadThenSaveGivesBackEveryKey) {
  fixture();
  const IniDocument avant = lit(param());
  FrmMain& f = charge();
  EXPECT_TRUE(modFiles::ClesIgnorees().isEmpty()) << modFiles::ClesIgnorees().join(", ").toStdString();

  // What the keys did to the window and the settings.
  struct Attendu {
    const char* quoi;
    std::function<QString()> valeur;
    const char* attendu;
  };
  auto n = [](double v) { return QString::number(v, 'g', 10); };
  const Attendu attendus[] = {
      {"address line 3", [&] { return f.lblSociete[3].caption(); }, "1000 Lausanne"},
      {"address font size", [&] { return n(f.lblSociete[2].fontSize()); }, "10.5"},
      {"address stacking kept in the tag", [&] { return f.fraSociete.tag(); }, "1"},
      {"address frame left", [&] { return n(f.fraSociete.left()); }, "300"},
      {"information line alignment", [&] { return n(f.lblInfo[5].alignment()); }, "1"},
      {"quote word", [&] { return modFiles::TitreDevis; }, "Offre"},
      {"slogan colour", [&] { return n(f.lblSlogan.foreColor()); }, "32768"},
      {"bottom note with its line break", [&] { return f.lblNoteBas.caption(); },
       "Merci de votre confiance\r\nÀ bientôt"},
      {"number box colour of invoices", [&] { return n(f.ucNFact1.foreColor2()); }, "16711680"},
      {"number box font, its parts too", [&] { return n(f.ucNFact1.lblCombo.fontSize()); }, "14"},
      {"date picker font follows the date", [&] { return n(f.DTPicker1.fontSize()); }, "9"},
      {"long date format", [&] { return n(f.optDate[0].value()); }, "1"},
      {"reference 2 hidden by its box", [&] { return n(f.fraRef[1].visible()); }, "0"},
      {"reference title colour", [&] { return n(f.lblRefTitre[2].foreColor()); }, "128"},
      {"client-number title keeps its own font", [&] { return n(f.lblRefTitre[3].foreColor() == 128); }, "0"},
      {"amount in words shown", [&] { return n(f.lblChL.visible()); }, "1"},
      {"remark width", [&] { return n(f.lblRemarque.width()); }, "7000"},
      {"due days", [&] { return n(Module1::JoursEcheance); }, "30"},
      {"logo frame", [&] { return QStringLiteral("%1 %2 %3").arg(f.fraImg.left()).arg(f.imgLogo.width()).arg(f.fraImg.visible()); }, "240 2000 1"},
      {"bottom picture hidden", [&] { return n(f.imgBas.visible()); }, "0"},
      {"column 2 width", [&] { return n(f.txtCol[2].width()); }, "1100"},
      {"cells of line 0", [&] { return f.txtQ[0].fontName() + n(f.lblD[0].fontItalic()); }, "Verdana1"},
      {"title sample", [&] { return n(f.txtTitre.fontSize()) + " " + n(f.txtTitre.fontUnderline()); }, "9.5 1"},
      {"discount column hidden", [&] { return n(modFiles::MasqueRabais); }, "1"},
      {"right margin as a whole number", [&] { return n(modFiles::MargeDroite); }, "12"},
      {"right margin box as read", [&] { return f.txtMargeD.text(); }, "12,5"},
      {"spell check", [&] { return n(modOrthographe::bOrtho); }, "1"},
      {"VAT rate 1", [&] { return f.lblTVA[6].caption() + " " + f.lblTVA[6].tag(); }, "8,1% 8,1"},
      {"VAT table font", [&] { return n(f.lblTVA[15].fontItalic()) + f.lblTVA[15].fontName(); }, "0Arial"},
      {"language list", [&] { return n(f.cmbLangue.listCount()) + " " + n(f.cmbLangue.listIndex()); }, "5 0"},
      {"column title of language 1", [&] { return f.txtCol[0].text(); }, "n° article"},
      {"address differs from the placeholders", [&] { return n(modFiles::bAdressePerso); }, "1"},
  };
  for (const Attendu& a : attendus) EXPECT_EQ(a.valeur(), QString::fromUtf8(a.attendu)) << a.quoi;

  ASSERT_TRUE(modFiles::SauveParam(f));
  const IniDocument apres = lit(param());
  memesCles(avant, apres);
  // Numbers in the French form, flags in French words.
  EXPECT_EQ(apres.value("Col", "tFontSize"), QStringLiteral("8,25"));
  EXPECT_EQ(apres.value("Societe", "FontBold"), QStringLiteral("Vrai"));
}

TEST_F(Param, BadValuesAreSkippedAndEverythingElseApplies) {
  fixture();
  ecrit("Societe", "FontSize", "abc");      // not numeric: not applied, as any such value
  ecrit("Societe", "TAdr", "99999");         // beyond a 16-bit place
  ecrit("References", "notebasFC", "rouge"); // a colour with no number
  ecrit("Col", "ColAlign2", "5");            // no such alignment
  ecrit("Defaut", "Langue", "9");            // no such language
  const IniDocument avant = lit(param());

  // What the window holds at design, which the skipped keys leave in place.
  QString tailleDesign, hautDesign, couleurDesign, alignDesign;
  {
    FrmMain design;
    tailleDesign = QString::number(design.lblSociete[0].fontSize()).replace('.', ',');
    hautDesign = QString::number(design.fraSociete.top());
    couleurDesign = QString::number(design.lblNoteBas.foreColor());
    alignDesign = QString::number(design.txtCol[2].alignment());
  }

  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("[Societe] TAdr"), ui::vbOK)
      .buttons(core::vbOKOnly | core::vbExclamation);
  FrmMain& f = charge();
  dlg.verify();
  QStringList ignorees = modFiles::ClesIgnorees();
  ignorees.sort();
  EXPECT_EQ(ignorees, QStringList({"[Col] ColAlign2", "[Defaut] Langue", "[References] notebasFC",
                                   "[Societe] TAdr"}));
  // Keys after the bad ones still applied: later columns, margins, rates and the window state.
  EXPECT_EQ(f.txtCol[5].alignment(), 1);
  EXPECT_EQ(modFiles::MargeHaut, 25);
  EXPECT_EQ(f.lblTVA[14].tag(), QStringLiteral("3,8"));
  EXPECT_EQ(f.cmbLangue.listIndex(), -1);
  EXPECT_FALSE(modFiles::bTextesCharges);

  ASSERT_TRUE(modFiles::SauveParam(f));
  const IniDocument apres = lit(param());
  const QStringList mauvaises = {"[Societe] FontSize", "[Societe] TAdr", "[References] notebasFC",
                                 "[Col] ColAlign2"};
  memesCles(avant, apres, mauvaises);
  EXPECT_EQ(apres.value("Societe", "FontSize"), tailleDesign);
  EXPECT_EQ(apres.value("Societe", "TAdr"), hautDesign);
  EXPECT_EQ(apres.value("References", "notebasFC"), couleurDesign);
  EXPECT_EQ(apres.value("Col", "ColAlign2"), alignDesign);
  EXPECT_EQ(apres.value("Defaut", "Langue"), QStringLiteral("9"));  // never written by the saver
}

TEST_F(Param, FirstStartGetsTheDefaults) {
  modFiles::bAdressePerso = false;
  FrmMain& f = charge();
  // The number starts in the stored font of its control, Arial 8.25 (the first start takes its
  // bold away with the other header lines'); the caption of the total excluding VAT is 3015
  // twips wide, its amount's box standing in front of its end.
  EXPECT_EQ(f.ucNFact1.font().name, QStringLiteral("Arial"));
  EXPECT_EQ(f.ucNFact1.font().size, 8.25);
  EXPECT_EQ(f.ucNFact1.lblCombo.font().size, 8.25);
  EXPECT_EQ(f.txtTotalHT.left(), 4800);
  EXPECT_EQ(f.txtTotalHT.width(), 3015);
  // No address yet: the first activation offers to enter it.
  EXPECT_FALSE(modFiles::bAdressePerso);
  EXPECT_EQ(f.lblSociete[0].caption(), QString());
  EXPECT_EQ(f.lblSlogan.fontName(), QStringLiteral("Arial"));
  EXPECT_EQ(f.lblSlogan.fontSize(), 8);
  EXPECT_EQ(modFiles::TitreDevis, QStringLiteral("Devis"));
  const int marges[] = {modFiles::MargeGauche, modFiles::MargeDroite, modFiles::MargeHaut,
                        modFiles::MargeBas, modFiles::MargePied};
  EXPECT_EQ(std::vector<int>(std::begin(marges), std::end(marges)), std::vector<int>({10, 10, 30, 30, 11}));
  EXPECT_EQ(f.txtMargeP.text(), QStringLiteral("11"));
  EXPECT_EQ(f.chkTitres.value(), ui::vbChecked);
  EXPECT_TRUE(f.txtTitre.fontUnderline());
  EXPECT_FALSE(f.txtTitre.fontBold());
  EXPECT_EQ(f.lblTVA[10].caption(), QString());
  EXPECT_EQ(f.lblTVA[10].tag(), QStringLiteral("0"));
  EXPECT_FALSE(f.cmdTVADefaut[0].visible());
  EXPECT_FALSE(modOrthographe::bOrtho);
  // The dates show in the long format the pickers are designed with, and "Long" is the option
  // selected.
  EXPECT_TRUE(f.optDate[0].value());
  EXPECT_FALSE(f.optDate[1].value());
  EXPECT_EQ(f.DTPicker1.format(), ui::dtpCustom);
  EXPECT_EQ(f.DTPicker2.format(), ui::dtpCustom);
  // Ticking the bottom picture with no picture yet names the usual file of the tables folder,
  // which is not there: the user is told at once.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("introuvable")), ui::vbOK);
    f.chkLogo[1].setValue(ui::vbChecked);
  }
  EXPECT_EQ(f.imgBas.tag(), platform::paths::join(Module1::TablesPath, QStringLiteral("imgbas.jpg")));
  EXPECT_TRUE(f.imgBas.visible() && f.chkProportions[1].visible());

  // The empty company name is stored as "§"; a remark at 120 twips or less keeps no place.
  f.lblRemarque.setLeft(120);
  ASSERT_TRUE(modFiles::SauveParam(f));
  const IniDocument apres = lit(param());
  EXPECT_EQ(apres.value("Societe", "Adr0"), QStringLiteral("§"));
  EXPECT_FALSE(apres.value("References", "L").has_value());
  EXPECT_EQ(apres.value("Marges", "Pied"), QStringLiteral("11"));
  // The close writes the format shown, which the next session shows again.
  EXPECT_EQ(apres.value("Societe", "fDate"), QStringLiteral("Vrai"));
}

// The keys of a layout, as "[Section] Key", in the order of the file.
QString clesDansLOrdre(const IniDocument& d) {
  QStringList c;
  for (const QString& s : d.sectionNames())
    for (const QString& k : d.keyNames(s)) c << QStringLiteral("[%1] %2").arg(s, k);
  return c.join(QLatin1Char('\n'));
}

TEST_F(Param, AFirstSaveWritesEveryKeyInTheOrderOfACompanysFile) {
  FrmMain& f = charge();
  f.lblRemarque.setLeft(2000);  // a remark moved off the left edge keeps its place
  ASSERT_TRUE(modFiles::SauveParam(f));
  // The fixture holds every key in the place the program writes it; the saver leaves alone the
  // keys other windows keep.
  QString attendues = clesDansLOrdre(lit(QStringLiteral(BRIX_FIXTURES_DIR "/param/Param.ini")));
  for (const char* autre : {"[XlPath] InstallPath\n", "[Numero] Facture\n", "[Defaut] Langue\n",
                            "\n[TVA] Taux1\n[TVA] Taux2\n[TVA] Taux3"})
    attendues.remove(QString::fromUtf8(autre));
  EXPECT_EQ(clesDansLOrdre(lit(param())).toStdString(), attendues.toStdString());
}

TEST_F(Param, KeysUnderAConditionApplyOnlyWhenItHolds) {
  auto n = [](double v) { return QString::number(v, 'g', 10); };
  struct Cas {
    const char* section;
    const char* cle;
    const char* valeur;
    std::function<QString(FrmMain&)> lu;
    const char* attendu;  // null: as the window is designed
  };
  const Cas cas[] = {
      // The note's style and place need a numeric size.
      {"References", "notebasFS", "abc",
       [&](FrmMain& f) { return n(f.lblNoteBas.left()) + " " + n(f.lblNoteBas.fontUnderline()); },
       nullptr},
      // The address, information and number blocks move with a numeric LAdr, the date, client
      // and due-date blocks with a numeric LnDat.
      {"Societe", "LAdr", "",
       [&](FrmMain& f) { return n(f.fraInfos.left()) + " " + n(f.ucNFact1.top()); }, nullptr},
      {"Societe", "LnDat", "x", [&](FrmMain& f) { return n(f.fraEcheance.left()); }, nullptr},
      // The amount in words takes its colour and place with an underline flag.
      {"References", "ChlFU", "",
       [&](FrmMain& f) { return n(f.lblChL.left()) + " " + n(f.lblChL.foreColor()); }, nullptr},
      // The title sample takes its colour with a font name.
      {"Col", "sTitreN", "", [&](FrmMain& f) { return n(f.txtTitre.foreColor()); }, nullptr},
      {"References", "SloganL", "", [&](FrmMain& f) { return n(f.lblSlogan.top()); }, nullptr},
      // A place kept as a real is rounded to whole twips.
      {"References", "SloganT", "4100,6", [&](FrmMain& f) { return n(f.lblSlogan.top()); },
       "4101"},
  };
  for (const Cas& c : cas) {
    fixture();
    ecrit(c.section, c.cle, QString::fromUtf8(c.valeur));
    QString attendu = QString::fromUtf8(c.attendu);
    if (!c.attendu) {
      FrmMain design;
      attendu = c.lu(design);
    }
    EXPECT_EQ(c.lu(charge()), attendu) << c.cle << "=" << c.valeur;
    EXPECT_TRUE(modFiles::ClesIgnorees().isEmpty()) << c.cle;
  }
}

TEST_F(Param, PlaceholderAddressLeavesThePersonalisationOffered) {
  struct Cas {
    const char* ligne3;
    bool perso;
  };
  for (const Cas& c : {Cas{"CodeP et Localité", false}, Cas{"codeP et Localité", true}}) {
    modFiles::bAdressePerso = false;
    ecrit("Societe", "Adr0", "Societe");
    ecrit("Societe", "Adr1", "Rue et n°");
    ecrit("Societe", "Adr2", "Case postale");
    ecrit("Societe", "Adr3", QString::fromUtf8(c.ligne3));
    charge();
    EXPECT_EQ(modFiles::bAdressePerso, c.perso) << c.ligne3;
  }
}

// A new data folder shows the placeholders of the interface-language file in the company block;
// a save keeps what the user typed and nothing of the placeholders, so that the next start shows
// them again around the user's lines and the company is never named by a placeholder.
TEST_F(Param, PlaceholdersAreShownAndNeverSaved) {
  Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
  const QString nom = FrmMain::TexteIndicatif(false, 0);
  ASSERT_FALSE(nom.isEmpty());
  {
    FrmMain& f = charge();
    f.LangueMain();
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(f.lblSociete[i].caption(), FrmMain::TexteIndicatif(false, i)) << i;
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.lblInfo[i].caption(), FrmMain::TexteIndicatif(true, i)) << i;
    // The blocks grow to show them all.
    EXPECT_GE(f.fraSociete.height(), f.lblSociete[3].top() + f.lblSociete[3].height());
    EXPECT_GE(f.fraInfos.height(), f.lblInfo[2].top() + f.lblInfo[2].height());
    f.lblSociete[1].setCaption(QStringLiteral("3 rue des Lilas"));
    f.lblInfo[1].setCaption(QStringLiteral("contact@atelier.fr"));
    ASSERT_TRUE(modFiles::SauveParam(f));
  }
  IniDocument d = lit(param());
  EXPECT_EQ(d.value("Societe", "Adr0"), QString());
  EXPECT_EQ(d.value("Societe", "Adr1"), QStringLiteral("3 rue des Lilas"));
  EXPECT_EQ(d.value("Societe", "Adr2"), QString());
  EXPECT_EQ(d.value("Societe", "Info0"), QString());
  EXPECT_EQ(d.value("Societe", "Info1"), QStringLiteral("contact@atelier.fr"));
  EXPECT_EQ(Module1::NomBase(0), QString());
  {
    FrmMain& f = charge();
    f.LangueMain();
    EXPECT_EQ(f.lblSociete[0].caption(), nom);
    EXPECT_EQ(f.lblSociete[1].caption(), QStringLiteral("3 rue des Lilas"));
    EXPECT_EQ(f.lblSociete[2].caption(), FrmMain::TexteIndicatif(false, 2));
    EXPECT_EQ(f.lblInfo[1].caption(), QStringLiteral("contact@atelier.fr"));
    // The name typed: the placeholders left in the other lines are still not saved.
    f.lblSociete[0].setCaption(QStringLiteral("Atelier Nord"));
    ASSERT_TRUE(modFiles::SauveParam(f));
  }
  d = lit(param());
  EXPECT_EQ(d.value("Societe", "Adr0"), QStringLiteral("Atelier Nord"));
  EXPECT_EQ(d.value("Societe", "Adr2"), QString());
  EXPECT_EQ(d.value("Societe", "Info0"), QString());
}

// The four reference boxes are ticked until the settings untick one: an opened document shows
// its references, and the printed page carries them.
TEST_F(Param, ReferenceBoxesAreTickedUntilTheSettingsSayOtherwise) {
  {
    FrmMain& f = charge();
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(f.chkRef[n].value(), ui::vbChecked) << n;
      EXPECT_TRUE(f.fraRef[n].visible()) << n;
    }
    f.txtRef[0].setText(QStringLiteral("CMD-1"));
    const document::MiseEnPage p = f.MiseEnPageImprimee();
    for (int n = 0; n < 4; ++n) EXPECT_TRUE(p.fraRef[static_cast<size_t>(n)].visible) << n;
    EXPECT_EQ(p.txtRef[0].texte, QStringLiteral("CMD-1"));
  }
  ecrit("References", "DefautActiv2", "0");
  FrmMain& f = charge();
  EXPECT_EQ(f.chkRef[1].value(), ui::vbUnchecked);
  EXPECT_FALSE(f.fraRef[1].visible());
  EXPECT_EQ(f.chkRef[0].value(), ui::vbChecked);
}

TEST_F(Param, BottomPictureTakesTheLogoNumbersItLacks) {
  fixture();
  IniDocument d = lit(param());
  for (const char* k : {"ImgBasLeft", "ImgBasTop", "ImgBasWidth", "ImgBasHeight", "ImgBasShow"})
    d.removeKey("Societe", k);
  d.setValue("Societe", "Logo", dir.file("absent.png"));
  ASSERT_TRUE(d.save(param()));
  // The logo whose file is missing is reported.
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("est introuvable"), ui::vbOK)
      .buttons(ui::vbOKOnly | ui::vbExclamation);
  FrmMain& f = charge();
  EXPECT_EQ(f.imgBas.left(), 240);
  EXPECT_EQ(f.imgBas.top(), 120);
  EXPECT_EQ(f.imgBas.width(), 2000);
  EXPECT_EQ(f.imgBas.height(), 1000);
  EXPECT_EQ(f.chkLogo[1].value(), 1);
  EXPECT_TRUE(f.imgBas.visible());
  // The logo whose file is missing is not shown, but keeps its file so that a save writes it back.
  EXPECT_EQ(f.imgLogo.tag(), dir.file("absent.png"));
  EXPECT_TRUE(f.imgLogo.picture().isNull());
  EXPECT_FALSE(f.fraImg.visible());
}

// A start with a picture whose file is missing: the user is told only when the settings show
// the picture; one that is not shown (ticked then unticked in the layout mode, without a file
// ever chosen) is not looked for. Either way its path and tick stay for the next save.
TEST_F(Param, MissingPictureNamedAtStartOnlyWhenShown) {
  struct Cas {
    const char* cle;  // the Param.ini key of the picture
    const char* fichier;
    int montre;
    const char* quoi;
  } const cas[] = {{"Logo", "logo.jpg", 0, "du logo"},
                   {"Logo", "logo_montre.jpg", 1, "du logo"},
                   {"ImgBas", "imgbas.jpg", 0, "du bas de page"},
                   {"ImgBas", "imgbas_montre.jpg", 1, "du bas de page"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(std::string(k.cle) + " " + k.fichier);
    QFile::remove(param());
    const QString cle = QString::fromUtf8(k.cle);
    const QString chemin = platform::paths::join(Module1::TablesPath, QString::fromUtf8(k.fichier));
    ecrit("Societe", k.cle, chemin);
    ecrit("Societe", (cle + QStringLiteral("Show")).toUtf8().constData(), QString::number(k.montre));
    {
      uitest::Dialogs dlg;
      if (k.montre)
        dlg.expectMsgBox(ui::testing::contains(QStringLiteral("L'image %1 « %2 » est introuvable")
                                                   .arg(QString::fromUtf8(k.quoi), chemin)),
                         ui::vbOK);
      FrmMain& f = charge();
      dlg.verify();
      const bool logo = cle == QStringLiteral("Logo");
      EXPECT_EQ((logo ? f.imgLogo : f.imgBas).tag(), chemin);
      EXPECT_EQ(f.chkLogo[logo ? 0 : 1].value(), k.montre);
    }
    // A second start of the same run does not tell it again.
    uitest::Dialogs dlg;
    charge();
  }
}

// The box about a missing picture names the folder where its file is looked for: the picture's
// own folder in the data folder (a picture under Images/ is not asked for in Data).
TEST_F(Param, AMissingPictureNamesTheFolderWhereItIsLookedFor) {
  struct Cas {
    const char* cle;
    QString valeur;   // as Param.ini holds it
    QString fichier;  // the file's name
    QString dossier;  // where it is looked for
  } const cas[] = {
      {"Logo", QStringLiteral("Images/logo.jpg"), QStringLiteral("logo.jpg"),
       platform::paths::join(dir.path(), QStringLiteral("Images"))},
      {"ImgBas", QStringLiteral("Images\\Pied\\bas.jpg"), QStringLiteral("bas.jpg"),
       platform::paths::join(dir.path(), QStringLiteral("Images/Pied"))},
      {"Logo", platform::paths::join(Module1::TablesPath, QStringLiteral("tete.jpg")),
       QStringLiteral("tete.jpg"), Module1::TablesPath},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.valeur.toStdString());
    QFile::remove(param());
    const QString cle = QString::fromUtf8(k.cle);
    ecrit("Societe", k.cle, k.valeur);
    ecrit("Societe", (cle + QStringLiteral("Show")).toUtf8().constData(), QStringLiteral("1"));
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("L'image %1 « %2 » est introuvable : elle n'est pas affichée.\r\n"
                                    "Son réglage est gardé ; placez le fichier « %3 » dans le "
                                    "dossier « %4 » pour la voir.")
                         .arg(cle == QStringLiteral("Logo") ? QStringLiteral("du logo")
                                                            : QStringLiteral("du bas de page"),
                              k.valeur, k.fichier, k.dossier),
                     ui::vbOK);
    charge();
    dlg.verify();
  }
}

// Ticking "Afficher l'image" of a picture without a file names the usual file of the tables
// folder; a picture put there under that name then goes to the print.
TEST_F(Param, TickingAPictureWithoutAFileTakesItsFileOfTheTablesFolder) {
  FrmMain& f = charge();
  struct Cas {
    int index;
    ui::Image& image;
    const char* fichier;
  } const cas[] = {{0, f.imgLogo, "logo.jpg"}, {1, f.imgBas, "imgbas.jpg"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.fichier);
    [&] {
      const QString chemin = platform::paths::join(Module1::TablesPath, QString::fromLatin1(k.fichier));
      QImage image(40, 20, QImage::Format_RGB32);
      image.fill(Qt::red);
      ASSERT_TRUE(image.save(chemin, "PNG"));
      k.image.setTag(QString());
      f.chkLogo[k.index].setValue(ui::vbUnchecked);
      QWidget* boite = f.chkLogo[k.index].widget();
      ASSERT_NE(boite, nullptr);
      QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(6, boite->height() / 2));
      ASSERT_EQ(f.chkLogo[k.index].value(), ui::vbChecked);
      EXPECT_EQ(k.image.tag(), chemin);
      EXPECT_TRUE(k.image.visible());
    }();
  }
  EXPECT_TRUE(f.fraImg.visible());
  EXPECT_EQ(f.MiseEnPageImprimee().fraImg.texte,
            platform::paths::join(Module1::TablesPath, QStringLiteral("logo.jpg")));
}

// Ticking "Afficher l'image" where the tables folder has no such file: the place shows on the
// page, and the user is told at once that the file is missing (once a run for each file), not
// at the next start.
TEST_F(Param, TickingAPictureWhoseFileIsMissingSaysSoAtOnce) {
  FrmMain& f = charge();
  struct Cas {
    int index;
    ui::Image& image;
    const char* fichier;
    const char* quoi;
  } const cas[] = {{0, f.imgLogo, "logo.jpg", "du logo"}, {1, f.imgBas, "imgbas.jpg", "du bas de page"}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.fichier);
    [&] {
      const QString chemin = platform::paths::join(Module1::TablesPath, QString::fromLatin1(k.fichier));
      k.image.setTag(QString());
      f.chkLogo[k.index].setValue(ui::vbUnchecked);
      QWidget* boite = f.chkLogo[k.index].widget();
      ASSERT_NE(boite, nullptr);
      {
        uitest::Dialogs dlg;
        dlg.expectMsgBox(ui::testing::contains(QStringLiteral("L'image %1 « %2 » est introuvable")
                                                   .arg(QString::fromUtf8(k.quoi), chemin)),
                         ui::vbOK);
        QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(6, boite->height() / 2));
      }
      ASSERT_EQ(f.chkLogo[k.index].value(), ui::vbChecked);
      EXPECT_EQ(k.image.tag(), chemin);
      // Unticked and ticked again: told once is enough.
      uitest::Dialogs dlg;
      QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(6, boite->height() / 2));
      QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(6, boite->height() / 2));
      EXPECT_EQ(f.chkLogo[k.index].value(), ui::vbChecked);
    }();
  }
  EXPECT_TRUE(f.fraImg.visible());
  EXPECT_TRUE(f.imgBas.visible());
}

TEST_F(Param, AjusteBlocsStacksTheLinesByFontSize) {
  struct Cas {
    double taille;
    const char* lignes[4];
    int h;
    int hauteurCadre;
  };
  const Cas cas[] = {
      {10, {"Dupont", "", "Lausanne", ""}, 255, 3 * 255 + 10},
      {10.5, {"Dupont", "", "Lausanne", ""}, 375, 3 * 375 + 10},
      {12, {"A", "B", "C", "D"}, 375, 4 * 375 + 10},
      {8, {"", "", "", ""}, 255, 10},
  };
  FrmMain f;
  for (const Cas& c : cas) {
    for (int n = 0; n < 4; ++n) {
      f.lblSociete[n].setFontSize(c.taille);
      f.lblSociete[n].setCaption(QString::fromUtf8(c.lignes[n]));
    }
    for (int n = 0; n < 6; ++n) {
      f.lblInfo[n].setFontSize(c.taille);
      f.lblInfo[n].setCaption(n < 4 ? QString::fromUtf8(c.lignes[n]) : QString());
    }
    Module1::AjusteBlocs(f);
    EXPECT_EQ(f.fraSociete.height(), c.hauteurCadre) << c.taille;
    EXPECT_EQ(f.fraInfos.height(), c.hauteurCadre) << c.taille;
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(f.lblSociete[n].top(), c.h * n);
      EXPECT_EQ(f.lblSociete[n].height(), c.h);
    }
    EXPECT_EQ(f.lblInfo[5].top(), 5 * c.h);
  }
}

}  // namespace

namespace {

// A layout changed in the page-layout mode: the blocks' keys carry the new places and sizes, and
// a window loaded from the saved file saves the very same bytes again.
TEST_F(Param, LayoutChangedInTheModeIsSavedThenReadBackByteForByte) {
  fixture();
  FrmMain& f = charge();
  f.ModeEdition(true);
  const int gauche = f.fraSociete.left(), haut = f.fraSociete.top();
  f.lblSociete[1].MouseDown.raise(ui::vbLeftButton, 0, 100, 100);
  f.lblSociete[1].MouseMove.raise(ui::vbLeftButton, 0, 700, 400);
  f.lblSociete[1].MouseUp.raise(ui::vbLeftButton, 0, 700, 400);
  ASSERT_EQ(f.fraSociete.left(), gauche + 600);
  ui::Label& s = f.lblSlogan;
  const int lw = s.width(), h = s.height();
  s.MouseMove.raise(0, 0, lw - 10, h - 10);  // bottom-right corner
  s.MouseDown.raise(ui::vbLeftButton, 0, lw - 10, h - 10);
  s.MouseMove.raise(ui::vbLeftButton, 0, lw + 490, h + 90);
  s.MouseUp.raise(ui::vbLeftButton, 0, lw + 490, h + 90);
  ASSERT_EQ(s.width(), lw + 490);
  f.fraRef[2].MouseDown.raise(ui::vbLeftButton, 0, 10, 10);
  f.fraRef[2].MouseMove.raise(ui::vbLeftButton, 0, -30000, 10);
  f.fraRef[2].MouseUp.raise(ui::vbLeftButton, 0, -30000, 10);
  f.txtMargeG.setText(QStringLiteral("8"));
  f.txtMargeG.LostFocus.raise();
  f.optDate[1].setValue(true);
  f.QuitterMiseEnPage();

  ASSERT_TRUE(modFiles::SauveParam(f));
  const IniDocument d = lit(param());
  EXPECT_EQ(d.value("Societe", "LAdr"), QString::number(gauche + 600));
  EXPECT_EQ(d.value("Societe", "TAdr"), QString::number(haut + 300));
  EXPECT_EQ(d.value("References", "SloganW"), QString::number(lw + 490));
  EXPECT_EQ(d.value("References", "SloganH"), QString::number(h + 90));
  EXPECT_EQ(d.value("Societe", "LRef2"), QStringLiteral("0"));
  EXPECT_EQ(d.value("Marges", "Left"), QStringLiteral("8"));
  EXPECT_EQ(d.value("Societe", "fDate"), QStringLiteral("Faux"));
  const QByteArray premier = testenv::readAll(param());

  w.reset();
  FrmMain& g = charge();
  EXPECT_EQ(g.fraSociete.left(), gauche + 600);
  EXPECT_EQ(g.lblSlogan.width(), lw + 490);
  EXPECT_EQ(g.DTPicker1.width(), 1500);
  EXPECT_EQ(g.DTPicker2.format(), ui::dtpShortDate);
  EXPECT_FALSE(g.bMiseEnPage);  // the mode itself is never saved
  ASSERT_TRUE(modFiles::SauveParam(g));
  EXPECT_EQ(testenv::readAll(param()), premier);
}

}  // namespace
