// Docs.ini read and written: a fixture holding every element kind read and written back byte for
// byte, and written fresh in the save's key order; the defaults and the keys that cannot be used;
// the first gap ending a family; the clean-up of stale elements up to 256; emptied zones left out
// without a gap; values read whole; every section listed once; the layout-name check; a write
// that fails reported with the file left whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <set>

#include "document/docs_ini.h"
#include "platform/ini.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

namespace {

using modele_doc::Disposition;
using modele_doc::Element;
using modele_doc::Genre;

// BRIX_FIXTURES_DIR has to expand to a string literal, because it is joined to the path at compile
// time. The tests read this file and save to copies elsewhere.
const QString kFixture = QStringLiteral(BRIX_FIXTURES_DIR "/docs/Docs.ini");

// Tags show as "libellé de <tag>" so that a test sees the catalogue was asked.
QString Libelle(const QString& b) { return QStringLiteral("libellé de ") + b; }

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary folder and shares no Docs.ini with another.
class DocsIni : public ::testing::Test {
 protected:
  // The numbers in the cases below depend on this profile: with the French decimal comma "120,5"
  // is a number, while "1.5" is not.
  void SetUp() override { platform::regional::setProfile(platform::regional::french()); }
  // Parses bytes held in memory and reads one section from them, so the reading rules can be
  // checked without a file. The default name matches the "[D]" heading that the cases put in their
  // text.
  Disposition lit(const QByteArray& contenu, const QString& nom = QStringLiteral("D")) {
    platform::ini::IniDocument ini;
    ini.parse(contenu);
    return docs_ini::LitDoc(ini, nom, Libelle);
  }
  // This gives a path only; nothing exists there until a test writes it. One test below puts a
  // folder at this path to make reading fail.
  QString fichier() const { return dir.file(QStringLiteral("Docs.ini")); }
  testenv::TempDir dir;
};

// Reads the two layouts, checks their fields, then saves them unchanged over the same file and
// into a new one. The second half proves more than the field checks do: a key lost or reformatted
// on the way through would change the bytes.
TEST_F(DocsIni, FixtureOfEveryKindReadsAndWritesBackByteForByte) {
  const QByteArray fixture = testenv::readAll(kFixture);
  ASSERT_FALSE(fixture.isEmpty());
  // The saves further down rewrite the file, so they work on a copy in the temporary folder.
  ASSERT_TRUE(testenv::writeAll(fichier(), fixture));
  // The names come in file order, and they are indexed as noms[0] and noms[1] below, hence the
  // fatal check.
  const QStringList noms = docs_ini::NomsDocs(fichier());
  ASSERT_EQ(noms, QStringList({QStringLiteral("Bon de commande"), QStringLiteral("Étiquette")}));

  const Disposition d = docs_ini::OuvreDoc(fichier(), noms[0], Libelle);
  ASSERT_TRUE(d.logo);
  // The four numbers are compared in one go as arrays. The extra parentheses keep the macro from
  // splitting its arguments at the commas inside the braces.
  EXPECT_EQ((std::array{d.logo->Left, d.logo->Top, d.logo->Width, d.logo->Height}),
            (std::array{7200, 240, 2200, 700}));
  ASSERT_EQ(d.zones.size(), 3u);
  EXPECT_EQ(d.zones[0].Tag, QStringLiteral("<Société1>"));
  // For a tag, the caption shown is the answer of the Libelle callback, not the tag itself.
  EXPECT_EQ(d.zones[0].Caption, QStringLiteral("libellé de <Société1>"));
  EXPECT_TRUE(d.zones[0].FontBold);
  EXPECT_EQ(d.zones[0].FontSize, 14);
  EXPECT_EQ(d.zones[1].Tag, modele_doc::TagTexte);
  // Free text keeps its own wording as the caption, without going through Libelle, and may hold a
  // CR LF pair once read.
  EXPECT_EQ(d.zones[1].Caption, QStringLiteral("Merci de votre confiance\r\nÀ bientôt"));
  EXPECT_EQ(d.zones[1].FontName, QStringLiteral("Times New Roman"));
  EXPECT_TRUE(d.zones[1].FontItalic);
  EXPECT_TRUE(d.zones[1].FontUnderline);
  EXPECT_EQ(d.zones[1].ForeColor, 255);
  EXPECT_EQ(d.zones[1].BackColor, 12648447);
  EXPECT_EQ(d.zones[1].BorderStyle, 1);
  EXPECT_EQ(d.zones[1].Alignment, modele_doc::Centre);
  EXPECT_EQ(d.zones[2].Alignment, modele_doc::ADroite);
  EXPECT_EQ(d.zones[2].ForeColor, 16711680);
  EXPECT_EQ(d.tableau.Top, 4800);
  EXPECT_EQ(d.tableau.Height, 8400);
  EXPECT_EQ(d.Tabl_Cadre, 1);
  EXPECT_EQ(d.Tabl_Titre, 1);
  ASSERT_EQ(d.entetes.size(), 2u);
  // Headings and data cells run in parallel: cell i belongs to heading i. Code that adds or
  // removes a column must change both lists.
  ASSERT_EQ(d.donnees.size(), 2u);
  EXPECT_EQ(d.entetes[1].Tag, QStringLiteral("<Col5>"));
  EXPECT_EQ(d.entetes[1].BackColor, 12632256);
  // The data cell sits 20 twips under its heading, as wide, 255 high.
  const Element& c = d.donnees[1];
  EXPECT_EQ((std::array{c.Left, c.Top, c.Width, c.Height}), (std::array{5500, 375, 2000, 255}));
  EXPECT_EQ(c.FontSize, 9);
  EXPECT_EQ(c.Alignment, modele_doc::ADroite);
  EXPECT_EQ(c.BorderStyle, 1);
  // The logo and the article picture may be absent, so each is tested before it is dereferenced.
  ASSERT_TRUE(d.imageArticle);
  EXPECT_EQ(d.imageArticle->Left, 7600);
  ASSERT_EQ(d.images.size(), 1u);
  EXPECT_EQ(d.images[0].Picture, QStringLiteral("/home/marie/Images/tampon.jpg"));
  EXPECT_EQ(d.images[0].BorderStyle, 1);
  EXPECT_TRUE(d.TableauVisible());

  const Disposition e = docs_ini::OuvreDoc(fichier(), noms[1], Libelle);
  EXPECT_FALSE(e.logo);
  EXPECT_FALSE(e.imageArticle);
  // The second layout has no visible table, where the first, with two columns, has one.
  EXPECT_FALSE(e.TableauVisible());
  ASSERT_EQ(e.zones.size(), 1u);

  // Every id is distinct within the layout.
  std::set<int> ids;
  // A set drops duplicates, so its size equals the number of elements only if no two share an id.
  for (const auto* v : {&d.zones, &d.entetes, &d.donnees, &d.images})
    for (const Element& x : *v) ids.insert(x.id);
  ids.insert(d.logo->id);
  ids.insert(d.imageArticle->id);
  ids.insert(d.tableau.id);
  // 3 zones, 2 headings, 2 data cells and 1 image, then 3 more for the logo, the article picture
  // and the table: 11 ids.
  EXPECT_EQ(ids.size(), 3u + 2 + 2 + 1 + 3);

  QString erreur;
  // Both layouts are saved before the bytes are compared, so the check also shows that saving one
  // section leaves the other as it was.
  ASSERT_TRUE(docs_ini::EnregistreDoc(fichier(), d, noms[0], &erreur)) << erreur.toStdString();
  ASSERT_TRUE(docs_ini::EnregistreDoc(fichier(), e, noms[1], &erreur)) << erreur.toStdString();
  EXPECT_EQ(testenv::readAll(fichier()), fixture);

  // Written into a file without them, the two layouts come out in the save's key order: the
  // fixture without the blank line between its sections.
  const QString neuf = dir.file(QStringLiteral("neuf.ini"));
  // This file does not exist yet: the first save creates it and the second adds its section after
  // the first. The error argument may be left out.
  ASSERT_TRUE(docs_ini::EnregistreDoc(neuf, d, noms[0]));
  ASSERT_TRUE(docs_ini::EnregistreDoc(neuf, e, noms[1]));
  QByteArray attendu = fixture;
  attendu.replace("\r\n\r\n[", "\r\n[");
  EXPECT_EQ(testenv::readAll(neuf), attendu);
}

// Covers what a layout holds when keys are missing or their values cannot be used: the template's
// value stays, and the rest of the element is still read.
TEST_F(DocsIni, MissingKeysTakeTheTemplatesAndUnusableValuesAreNotApplied) {
  // Section D is not in this text. Reading it gives an empty layout with the default table
  // position, and nothing leaks in from the other section.
  const Disposition vide = lit("[Autre]\r\nz_Texte1=X\r\n");
  EXPECT_TRUE(vide.zones.empty());
  EXPECT_FALSE(vide.logo);
  EXPECT_FALSE(vide.TableauVisible());
  EXPECT_EQ(vide.tableau.Top, 5175);
  EXPECT_EQ(vide.tableau.Height, 4000);

  // Only the keys that bring an element into being are given: a text for the zone and the column,
  // a path for the image. Every position, size and style checked below therefore comes from the
  // templates.
  const Disposition d = lit(
      "[D]\r\nz_Texte1=Libre\r\ncol_Texte1=<Col0>\r\nimg_Path1=/nulle/part.png\r\n"
      "imgArtLeft=\r\nimgArtTop=50\r\n");
  ASSERT_EQ(d.zones.size(), 1u);
  const Element& z = d.zones[0];
  EXPECT_EQ((std::array{z.Left, z.Top, z.Width, z.Height}), (std::array{120, 120, 1695, 255}));
  EXPECT_EQ(z.FontName, modele_doc::Gabarit(Genre::Zone).FontName);
  EXPECT_EQ(z.FontSize, modele_doc::Gabarit(Genre::Zone).FontSize);
  EXPECT_FALSE(z.FontBold || z.FontItalic || z.FontUnderline);
  EXPECT_EQ(z.ForeColor, modele_doc::CouleurTexteFenetre);
  EXPECT_EQ(z.BackColor, modele_doc::CouleurFondFenetre);
  EXPECT_EQ(z.BorderStyle, 0);
  EXPECT_EQ(z.Alignment, modele_doc::AGauche);
  ASSERT_EQ(d.entetes.size(), 1u);
  const Element& h = d.entetes[0];
  EXPECT_EQ((std::array{h.Left, h.Top, h.Width, h.Height}), (std::array{0, 100, 1215, 255}));
  EXPECT_EQ(h.BorderStyle, 1);
  EXPECT_EQ(h.Alignment, modele_doc::Centre);
  EXPECT_EQ(h.Caption, QStringLiteral("libellé de <Col0>"));
  // The cell's place is worked out from its heading: top 100 + height 255 + 20 gives 375.
  EXPECT_EQ(d.donnees[0].Top, 375);
  // A data cell has no text of its own in the file; it shows this filler.
  EXPECT_EQ(d.donnees[0].Caption, QStringLiteral("xxxxxxxx"));
  ASSERT_EQ(d.images.size(), 1u);
  const Element& p = d.images[0];
  EXPECT_EQ((std::array{p.Left, p.Top, p.Width, p.Height}), (std::array{120, 1320, 855, 855}));
  // The path is kept as written in the file.
  EXPECT_EQ(p.Picture, QStringLiteral("/nulle/part.png"));
  // imgArtLeft present but empty: no article picture, whatever the other keys hold.
  EXPECT_FALSE(d.imageArticle);
  EXPECT_TRUE(d.TableauVisible());

  // One key at a time on a zone of known template values: the value read, or unchanged.
  struct Cas {
    const char* cle;
    const char* valeur;
    // A pointer to member lets one table check a different field in each row. When the value is
    // refused, attendu is the template's own value, such as 1695 for a width of -5.
    int Element::*champ;
    int attendu;
  } const cas[] = {
      {"z_Left1", "120,5", &Element::Left, 120},   // halves go to the even neighbour
      {"z_Left1", "121,5", &Element::Left, 122},
      {"z_Left1", "120,6", &Element::Left, 121},
      {"z_Left1", "-300", &Element::Left, -300},
      {"z_Left1", "abc", &Element::Left, 120},     // not a number: unchanged
      {"z_Left1", "1.5", &Element::Left, 120},     // not the user's decimal separator
      {"z_Width1", "-5", &Element::Width, 1695},   // a size cannot be negative
      {"z_Border1", "1", &Element::BorderStyle, 1},
      {"z_Border1", "2", &Element::BorderStyle, 0},
      {"z_Align1", "2", &Element::Alignment, 2},
      {"z_Align1", "3", &Element::Alignment, 0},
      {"z_Align1", "droite", &Element::Alignment, 0},
      {"Z_LEFT1", "700", &Element::Left, 700},     // key names in any letter case
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(::testing::Message() << c.cle << "=" << c.valeur);
    // The text key is spelled z_texte1 here, in lower case, so every row also relies on key names
    // being matched without regard to case.
    const Disposition x =
        lit(QByteArray("[D]\r\nz_texte1=A\r\n") + c.cle + "=" + c.valeur + "\r\n");
    EXPECT_EQ(x.zones.size(), 1u);
    // A fatal assertion would leave the whole test at the first bad row. Skipping to the next row
    // avoids indexing an empty list and still runs the remaining cases.
    if (x.zones.size() != 1) continue;
    EXPECT_EQ(x.zones[0].*c.champ, c.attendu) << c.cle << "=" << c.valeur;
  }

  struct CasStyle {
    const char* ligne;
    bool gras;
    // A size of "8,25" is expected back as 8, and a size of 0 is refused, leaving the template's
    // 10.
    double taille;
    // Colours are held as signed 32-bit values. 2147483656 is too large for that range and must
    // give the same bits as -2147483640, namely 0x80000008.
    std::int32_t couleur;
    const char* police;
  } const styles[] = {
      {"z_FontBold1=TRUE", true, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontBold1=-1", true, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontBold1=0", false, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontBold1=oui", false, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontSize1=8,25", false, 8, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontSize1=0", false, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_Color1=255", false, 10, 255, "Arial"},
      {"z_Color1=-2147483640", false, 10, static_cast<std::int32_t>(0x80000008u), "Arial"},
      {"z_Color1=2147483656", false, 10, static_cast<std::int32_t>(0x80000008u), "Arial"},
      {"z_Color1=rouge", false, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontName1=", false, 10, modele_doc::CouleurTexteFenetre, "Arial"},
      {"z_FontName1=Verdana", false, 10, modele_doc::CouleurTexteFenetre, "Verdana"},
  };
  for (const CasStyle& c : styles) {
    SCOPED_TRACE(c.ligne);
    const Disposition x = lit(QByteArray("[D]\r\nz_Texte1=A\r\n") + c.ligne + "\r\n");
    EXPECT_EQ(x.zones.size(), 1u);
    if (x.zones.size() != 1) continue;
    // All four fields are checked for every row, so a line that sets one of them must also leave
    // the other three at their template values.
    EXPECT_EQ(x.zones[0].FontBold, c.gras) << c.ligne;
    EXPECT_EQ(x.zones[0].FontSize, c.taille) << c.ligne;
    EXPECT_EQ(x.zones[0].ForeColor, c.couleur) << c.ligne;
    EXPECT_EQ(x.zones[0].FontName, QString::fromUtf8(c.police)) << c.ligne;
  }

  // The frame style: outside 0..2 it stays 0; it decides every data cell's border.
  struct CasCadre {
    const char* cadre;
    int attendu;
    // The border expected on every data cell: 1 when the frame style is 1, otherwise 0.
    int bordure;
  } const cadres[] = {{"1", 1, 1}, {"2", 2, 0}, {"0", 0, 0}, {"3", 0, 0}, {"x", 0, 0}};
  for (const CasCadre& c : cadres) {
    // The two columns ask for opposite borders, 1 and 0. With frame style 1 both cells must end up
    // at 1, and with any other value both at 0, which shows that the stored data_Border keys do
    // not decide.
    const Disposition x = lit(QByteArray("[D]\r\nTabl_Cadre=") + c.cadre +
                              "\r\ncol_Texte1=<Col0>\r\ndata_Border1=1\r\n"
                              "col_Texte2=<Col1>\r\ndata_Border2=0\r\n");
    EXPECT_EQ(x.Tabl_Cadre, c.attendu) << c.cadre;
    for (const Element& cell : x.donnees) EXPECT_EQ(cell.BorderStyle, c.bordure) << c.cadre;
  }
}

TEST_F(DocsIni, EachFamilyEndsAtItsFirstEmptyNumber) {
  // z_Texte3 is missing, so z_Texte4 is not reached; the empty col_Texte1 ends the columns before
  // the second; img_Path3 is lost behind the missing 2. z_Texte2 comes last in the section yet is
  // still found, since the keys are looked up by number and not by their place in the file. An
  // empty imgLeft means no logo, whatever the other three keys hold.
  const Disposition d = lit(
      "[D]\r\nz_Texte1=Un\r\nz_Texte4=Quatre\r\n"
      "col_Texte1=\r\ncol_Texte2=<Col1>\r\nimg_Path1=a.png\r\nimg_Path3=c.png\r\n"
      "imgLeft=\r\nimgTop=100\r\nimgWidth=100\r\nimgheight=100\r\n"
      "z_Texte2=<Ailleurs99>\r\n");
  ASSERT_EQ(d.zones.size(), 2u);
  // A stored text that begins with "<" is a tag, even one outside the catalogue.
  EXPECT_EQ(d.zones[1].Tag, QStringLiteral("<Ailleurs99>"));
  EXPECT_EQ(d.zones[1].Caption, QStringLiteral("libellé de <Ailleurs99>"));
  EXPECT_TRUE(d.entetes.empty());
  EXPECT_EQ(d.images.size(), 1u);
  EXPECT_FALSE(d.logo);
}

// Saving fewer elements than the file holds must blank the leftover numbers, or they would come
// back at the next read.
TEST_F(DocsIni, SavingClearsStaleElementsUpTo256AndNoFurther) {
  QByteArray avant = "[D]\r\n";
  for (int i = 1; i <= 5; ++i) avant += "z_Texte" + QByteArray::number(i) + "=Z" + QByteArray::number(i) + "\r\n";
  for (int i = 1; i <= 4; ++i) avant += "col_Texte" + QByteArray::number(i) + "=<Col" + QByteArray::number(i) + ">\r\n";
  for (int i = 1; i <= 4; ++i) avant += "img_Path" + QByteArray::number(i) + "=p" + QByteArray::number(i) + ".png\r\n";
  // Number 200 lies beyond the gap after 5, so it is not read, but it is within 256 and must be
  // cleared. Number 257 is just past the limit and must survive, as must the same key in another
  // section.
  avant += "z_Texte200=vieux\r\nz_Left200=7\r\nz_Texte257=hors\r\n[Autre]\r\nz_Texte1=garde\r\n";
  ASSERT_TRUE(testenv::writeAll(fichier(), avant));

  Disposition d = docs_ini::OuvreDoc(fichier(), QStringLiteral("D"), Libelle);
  ASSERT_EQ(d.zones.size(), 5u);
  // Zones 4 and 5 go from the layout while their keys are still in the file.
  d.zones.resize(3);
  // The first column deleted: the former 2 and 3 become 1 and 2 … and 4 becomes 3.
  d.entetes.erase(d.entetes.begin());
  // The cell goes with its heading, so that the two lists stay paired by index.
  d.donnees.erase(d.donnees.begin());
  d.images.pop_back();
  ASSERT_TRUE(docs_ini::EnregistreDoc(fichier(), d, QStringLiteral("D")));

  platform::ini::IniDocument ini;
  ini.load(fichier());
  // The lookup returns an optional, which tells a key that is present but empty from a key that is
  // absent.
  const auto v = [&](const char* cle) { return ini.value(QStringLiteral("D"), QLatin1String(cle)); };
  // Stale keys are emptied, not removed. z_Align4 was not in the file before the save, yet it is
  // expected there afterwards with an empty value, because the clean-up writes the keys of a stale
  // number whether or not they existed.
  for (const char* cle : {"z_Texte4", "z_Align4", "z_Texte5", "z_FontName5", "z_Texte200",
                          "z_Left200", "col_Texte4", "data_Align4", "col_Left4", "img_Path4",
                          "img_Border4"})
    EXPECT_EQ(v(cle), std::optional<QString>(QString())) << cle;
  EXPECT_EQ(v("z_Texte257"), std::optional<QString>(QStringLiteral("hors")));
  // The columns are renumbered from 1, so the tag that stood at number 2 is now at number 1.
  EXPECT_EQ(v("col_Texte1"), std::optional<QString>(QStringLiteral("<Col2>")));
  EXPECT_EQ(ini.value(QStringLiteral("Autre"), QStringLiteral("z_Texte1")),
            std::optional<QString>(QStringLiteral("garde")));

  // Reading again shows that the blanked numbers end each family: 5 zones cut to 3, and 4 columns
  // and 4 images each less one.
  const Disposition relu = docs_ini::OuvreDoc(fichier(), QStringLiteral("D"), Libelle);
  EXPECT_EQ(relu.zones.size(), 3u);
  EXPECT_EQ(relu.entetes.size(), 3u);
  EXPECT_EQ(relu.images.size(), 3u);
}

// Zones whose caption is empty or only spaces are not written, and "Quatre" takes number 2 instead
// of 4. Keeping its old number would leave a gap at 2, and the next read would stop there and lose
// it.
TEST_F(DocsIni, EmptiedZonesAreLeftOutAndTheNextOnesNumberedOn) {
  Disposition d;
  for (const char* t : {"Un", "", "   ", "Quatre"}) {
    Element z = d.Nouveau(Genre::Zone);
    z.Caption = QString::fromUtf8(t);
    d.zones.push_back(z);
  }
  // Two zones are written, so this old number 3 follows directly after them. If the save did not
  // clear it, it would be read as a third zone.
  ASSERT_TRUE(testenv::writeAll(fichier(), "[D]\r\nz_Texte3=ancien\r\n"));
  ASSERT_TRUE(docs_ini::EnregistreDoc(fichier(), d, QStringLiteral("D")));
  const Disposition relu = docs_ini::OuvreDoc(fichier(), QStringLiteral("D"), Libelle);
  ASSERT_EQ(relu.zones.size(), 2u);
  EXPECT_EQ(relu.zones[0].Caption, QStringLiteral("Un"));
  EXPECT_EQ(relu.zones[1].Caption, QStringLiteral("Quatre"));
}

// Checks that neither the length of a value nor the number of sections is cut short, with a text
// of 5003 characters and 302 sections.
TEST_F(DocsIni, LongValuesComeBackWholeAndEverySectionIsListedOnce) {
  QByteArray octets;
  const QString longue = QString(5000, QLatin1Char('a')) + QStringLiteral("fin");
  // The numbering starts at 0, so the number in a name equals its index in the list checked below.
  for (int i = 0; i < 300; ++i) octets += "[Disposition numéro " + QByteArray::number(i) + "]\r\n";
  octets += "[disposition NUMÉRO 7]\r\nz_Texte1=double\r\n";  // same name: never read
  octets += "[Longue]\r\nz_Texte1=" + longue.toLatin1() + "\r\n";
  // The source text is UTF-8, where é and É take two bytes each. They are replaced by their single
  // bytes, so this file has no byte order mark and holds one byte per character.
  ASSERT_TRUE(testenv::writeAll(fichier(), octets.replace("é", "\xE9").replace("É", "\xC9")));

  const QStringList noms = docs_ini::NomsDocs(fichier());
  // 300 numbered sections and "Longue"; the repeated number 7 adds nothing.
  ASSERT_EQ(noms.size(), 301);
  EXPECT_EQ(noms[7], QStringLiteral("Disposition numéro 7"));
  EXPECT_EQ(noms.last(), QStringLiteral("Longue"));
  // The name looked for is trimmed and compared without regard to case. The result is an index
  // into the list, here the last one, or -1 when there is no match.
  EXPECT_EQ(docs_ini::PositionNom(noms, QStringLiteral("  LONGUE ")), 300);
  EXPECT_EQ(docs_ini::PositionNom(noms, QStringLiteral("Courte")), -1);

  const Disposition d = docs_ini::OuvreDoc(fichier(), QStringLiteral("Longue"), Libelle);
  ASSERT_EQ(d.zones.size(), 1u);
  EXPECT_EQ(d.zones[0].Caption, longue);
  // A missing file gives an empty list, not an error.
  EXPECT_TRUE(docs_ini::NomsDocs(dir.file(QStringLiteral("absent.ini"))).isEmpty());
}

// A section is left out of the list when its name, trimmed, matches a name listed before it with
// letter case ignored; the spelling listed is the first one met.
TEST_F(DocsIni, ASectionMatchingAnEarlierNameInAnyCaseIsListedOnce) {
  struct Cas {
    QStringList sections;
    // The names expected in the list, in file order and in the spelling first met.
    QStringList noms;
  } const cas[] = {
      {{QStringLiteral("Été"), QStringLiteral("ÉTÉ"), QStringLiteral("été")}, {QStringLiteral("Été")}},
      {{QStringLiteral("Bon"), QStringLiteral("Bons"), QStringLiteral("BON")},
       {QStringLiteral("Bon"), QStringLiteral("Bons")}},
      // ß folds to itself: "SS" is another name.
      {{QStringLiteral("Straße"), QStringLiteral("STRASSE")}, {QStringLiteral("Straße"), QStringLiteral("STRASSE")}},
      {{QStringLiteral("Œuvre"), QStringLiteral("œuvre"), QStringLiteral("Oeuvre")},
       {QStringLiteral("Œuvre"), QStringLiteral("Oeuvre")}},
      // The Kelvin sign folds to k.
      {{QStringLiteral("k1"), QString(QChar(0x212A)) + QStringLiteral("1")}, {QStringLiteral("k1")}},
      // A no-break space ends a later name only: it is trimmed from the name looked for, never
      // from the names listed.
      {{QStringLiteral("a"), QStringLiteral("A") + QChar(0xA0)}, {QStringLiteral("a")}},
      {{QStringLiteral("A") + QChar(0xA0), QStringLiteral("a")},
       {QStringLiteral("A") + QChar(0xA0), QStringLiteral("a")}},
  };
  int n = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.sections.join(QLatin1Char('|')).toStdString());
    // A fatal assertion returns from the function it stands in. Inside this lambda it ends one row
    // only, and the loop goes on to the next.
    [&] {
      // Each row has its own file, so no section of an earlier row can be taken for a duplicate.
      const QString f = dir.file(QStringLiteral("Docs%1.ini").arg(++n));
      QString texte;
      for (const QString& s : c.sections) texte += QLatin1Char('[') + s + QStringLiteral("]\r\nz_Texte1=x\r\n");
      // The byte order mark marks the text as UTF-8, which these names need: the Kelvin sign, for
      // one, has no single-byte form in the Western code page.
      ASSERT_TRUE(testenv::writeAll(f, texte.toUtf8().prepend("\xEF\xBB\xBF")));
      EXPECT_EQ(docs_ini::NomsDocs(f), c.noms) << c.sections.join(QLatin1Char('|')).toStdString();
    }();
  }
}

TEST_F(DocsIni, LayoutNamesAreTrimmedAndRefusedWithAReason) {
  struct Cas {
    QString saisie;
    QString nom;       // accepted name, or empty when refused
    // Compared only for refused names. For a bracket or the Greek letter it is the character
    // itself, so the message must quote what was wrong.
    const char* mot;   // a word of the refusal message
  } const cas[] = {
      {QStringLiteral("  Bon de commande "), QStringLiteral("Bon de commande"), ""},
      {QStringLiteral("Lettre à Zoé – œuvre €"), QStringLiteral("Lettre à Zoé – œuvre €"), ""},
      {QStringLiteral("   "), {}, "vide"},
      {QString(), {}, "vide"},
      {QStringLiteral("Bon [2]"), {}, "["},
      {QStringLiteral("Bon]"), {}, "]"},
      {QStringLiteral("Deux\r\nlignes"), {}, "ligne"},
      {QStringLiteral("Une\nligne"), {}, "ligne"},
      {QStringLiteral("Nul") + QChar(0) + QStringLiteral("x"), {}, "contrôle"},
      {QStringLiteral("Tab\tx"), {}, "contrôle"},
      {QStringLiteral("Grec \u03A9"), {}, "\u03A9"},
      {QStringLiteral("Smiley \U0001F600"), {}, "enregistré"},
  };
  for (const Cas& c : cas) {
    const docs_ini::NomVerifie r = docs_ini::VerifieNom(c.saisie);
    // An empty expected name marks a row that must be refused. Among the accepted ones, œ, the
    // dash and € exist in Windows-1252, whereas the refused Ω and the emoji do not.
    if (!c.nom.isEmpty()) {
      EXPECT_TRUE(r.accepte()) << c.saisie.toStdString() << ": " << r.message.toStdString();
      EXPECT_EQ(r.nom, c.nom);
    } else {
      EXPECT_FALSE(r.accepte()) << c.saisie.toStdString();
      EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.mot))) << r.message.toStdString();
    }
  }
}

// Causes a failure at each end of a save, first in writing and then in reading the existing file,
// and checks that the caller gets false and a message both times.
TEST_F(DocsIni, AWriteThatFailsIsReportedAndLeavesTheFileWhole) {
  Disposition d;
  Element z = d.Nouveau(Genre::Zone);
  z.Caption = QStringLiteral("Texte");
  d.zones.push_back(z);

  // A folder that does not exist: nothing can be written there.
  QString erreur;
  EXPECT_FALSE(docs_ini::EnregistreDoc(dir.file(QStringLiteral("absent/Docs.ini")), d,
                                       QStringLiteral("D"), &erreur));
  EXPECT_FALSE(erreur.isEmpty());

  // A Docs.ini that cannot be read is never written over.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Docs.ini")));
  // Cleared so that the message checked next can only come from the second failure.
  erreur.clear();
  // The folder just made bears the file's name, so opening it as a file fails. A save has to read
  // the other sections before it writes; carrying on without them would lose them.
  EXPECT_FALSE(docs_ini::EnregistreDoc(fichier(), d, QStringLiteral("D"), &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("lu"))) << erreur.toStdString();
  // The folder is still in place, so the failed save did not replace it.
  EXPECT_TRUE(QFileInfo(fichier()).isDir());
  // Deleting a layout also rewrites the file, and reports failure in the same way when it cannot
  // be read.
  EXPECT_FALSE(docs_ini::EffaceDoc(fichier(), QStringLiteral("D")));
}

TEST_F(DocsIni, DeletingALayoutRemovesItsSectionAlone) {
  ASSERT_TRUE(testenv::writeAll(fichier(), "[A]\r\nz_Texte1=a\r\n[B]\r\nz_Texte1=b\r\n"));
  // The section is written [A] and asked for as "a": deletion ignores letter case too, and the
  // bytes of the section that follows stay the same.
  ASSERT_TRUE(docs_ini::EffaceDoc(fichier(), QStringLiteral("a")));
  EXPECT_EQ(testenv::readAll(fichier()), QByteArray("[B]\r\nz_Texte1=b\r\n"));
  // No file: nothing to remove, and no file made.
  EXPECT_TRUE(docs_ini::EffaceDoc(dir.file(QStringLiteral("rien.ini")), QStringLiteral("A")));
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("rien.ini"))));
}

}  // namespace
