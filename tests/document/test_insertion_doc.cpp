// Placing fields on a custom layout without the window: what each command adds, where, with which
// tag and caption, the undo step it records and the entry it disables, on a fixture main page whose
// bottom block matches the one of the totals (table frame at 5175, 4000 high).
#include <gtest/gtest.h>

#include <functional>

#include "document/insertion_doc.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

// Declared outside any namespace, where QString lives, so that GoogleTest finds it by argument
// lookup and shows quoted text in failures.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

namespace rg = platform::regional;
using document::Cadre;
using insertion::Insertion;
using insertion::Pas;
using modele_doc::Element;

// Builds a page frame from its place and a UTF-8 text; font, colour and visibility keep the
// defaults of Cadre, so a test that needs others sets them afterwards.
Cadre C(int l, int t, int w, int h, const char* texte = "") {
  Cadre c;
  c.left = l;
  c.top = t;
  c.width = w;
  c.height = h;
  c.texte = QString::fromUtf8(texte);
  return c;
}

document::MiseEnPage PagePrincipale() {
  document::MiseEnPage p;
  p.fraSociete = C(100, 200, 4000, 1200);
  // The fourth line is left empty to check that an empty source still gives a zone, with an empty
  // caption.
  for (int i = 0; i < 4; ++i) p.lblSociete[i] = C(10, 20 + 250 * i, 3800, 240, i == 3 ? "" : "Brix SARL");
  // This line alone gets its own font among the company lines, so the font test can tell a copied
  // font from the template's.
  p.lblSociete[0].police.nom = QStringLiteral("Arial Black");
  p.lblSociete[0].police.taille = 14;
  p.lblSociete[0].police.gras = true;
  p.lblSociete[0].couleur = 0x0000FF;
  p.fraInfos = C(100, 1500, 4000, 1500);
  for (int i = 0; i < 6; ++i) p.lblInfo[i] = C(0, 240 * i, 3000, 240, "info");
  p.fraClient = C(5000, 1500, 4500, 1500);
  for (int i = 0; i < 6; ++i) p.lblClient[i] = C(30, 40 + 240 * i, 4000, 240, "client");
  p.lblClient[2].police.italique = true;
  p.lblClient[2].couleur = 0x123456;
  p.ucNFact1 = C(5000, 300, 3000, 400, "Facture n° 1");
  p.fraDate = C(5000, 800, 2500, 300);
  p.lblDate = C(0, 0, 300, 300, "le");
  p.DTPicker1.police.nom = QStringLiteral("Tahoma");
  p.DTPicker1.police.taille = 9;
  p.fraEcheance = C(5000, 1150, 2500, 300);
  for (int i = 0; i < 4; ++i) {
    p.fraRef[i] = C(100 + 2400 * i, 4500, 2300, 600);
    p.lblRefTitre[i] = C(50, 60, 1000, 250, "Titre");
    p.txtRef[i] = C(1100, 330, 1100, 285);
  }
  p.lblRefTitre[3].texte = QStringLiteral("N° client");
  p.lblSlogan = C(200, 3200, 6000, 400, "Le meilleur");
  p.fraImg = C(120, 480, 1980, 615);
  // There are seven column headings here, indexes 0 to 6; a higher column such as 9 has no source
  // on the page and must fall back on a built-in place and heading.
  for (int i = 0; i < 7; ++i) p.txtCol[i] = C(1300 * i, 5200, 1250, 285, "col");
  p.txtCol[4].texte = QStringLiteral("quantité");
  p.lblRemarque = C(100, 900, 4000, 500);
  p.lblNoteBas = C(100, 14800, 9000, 300);
  p.txtBrut = C(7320, 315, 1695, 255);
  p.txtTotalHT = C(4800, 315, 3015, 255, "Montant total HT");
  p.txtNet = C(7320, 1215, 1695, 255);
  p.txtTotalTTC = C(4800, 1215, 3015, 255, "Total TTC");
  p.txtTotTVA = C(7320, 615, 1695, 255);
  p.txtTVA = C(4800, 615, 3015, 255, "Total TVA");
  p.txtAutre = C(7320, 915, 1695, 255);
  p.txtAutreT = C(4800, 915, 3015, 255, "Écotaxe");
  // Hidden on the page, yet the other tax command must still place its pair: the visibility of
  // these two boxes does not stop it.
  p.txtAutre.visible = p.txtAutreT.visible = false;
  // The place differs for each index, so a wrong label shows up in the result. Base 2 must read
  // label 9, at 3900, 450, rate 2 label 10 and VAT 3 label 15, at 4500, 750.
  for (int k = 0; k < 16; ++k) p.lblTVA[k] = C(3000 + 100 * k, 50 * k, 900, 200);
  p.lblChL = C(100, 1600, 7000, 255);
  p.txtTPaiement = C(4800, 1500, 3015, 255, "Acomptes versés");
  // The deposit detail starts from this label: 9175 + 1860 = 11035, then 300 lower for each line.
  p.lblTPaiement = {C(4800, 1860, 3015, 255)};
  return p;
}

// Groups the four numbers of a place so that one comparison checks them together and a failure
// prints both places whole.
struct Rectangle {
  int l, t, w, h;
  bool operator==(const Rectangle&) const = default;
};
Rectangle R(const Element& e) { return {e.Left, e.Top, e.Width, e.Height}; }
void PrintTo(const Rectangle& r, std::ostream* os) {
  *os << r.l << "," << r.t << " " << r.w << "x" << r.h;
}

// The commands are called on a real Concepteur and Disposition, with the menu state and the page
// beside them. GoogleTest builds a new fixture for each test, so a test may freely change the
// layout, the menus or the page.
class Insertions : public ::testing::Test {
 protected:
  // The date is fixed because mnuDateJ_Click writes it into a caption, "le 02 mai 2024". The
  // callback counts the change notices of the Concepteur.
  void SetUp() override {
    rg::setToday(QDate(2024, 5, 2));
    c.SurModification = [this] { ++modifications; };
  }
  // The date is a setting of the whole process, so it is put back for the tests that run after
  // this one.
  void TearDown() override { rg::setToday(testenv::fixedToday()); }
  // The menus as the menu check would set them from the page, keeping the single-use entries.
  champs::EtatMenus Verifie() const { return champs::ChekMenus(d, etat.menus); }

  // The order of these members matters: c is built on d, and ins on c, etat and page. ins keeps
  // working on these same objects, so tests reset d and etat by assignment and change page in
  // place.
  modele_doc::Disposition d;
  modele_doc::Concepteur c{d};
  insertion::Etat etat;
  document::MiseEnPage page = PagePrincipale();
  Insertion ins{c, etat, page};
  int modifications = 0;
};

// Every one-zone field: its place, tag, caption and undo step; the current element is the zone,
// and the entry it disabled is the one the menu check disables for the page.
TEST_F(Insertions, SingleZoneFieldsTakeTheirSourcesPlace) {
  // Captions and descriptions are compared exactly, including the capital in "Ajout Total lettre"
  // against the small letter of the others. The captions are either the text of the page, as for
  // the company, or a marker in angle brackets, as for the client.
  struct Cas {
    const char* quoi;
    std::function<Pas(Insertion&)> commande;
    const char* tag;
    const char* caption;
    Rectangle place;
    const char* description;
  } const cas[] = {
      {"company 0", [](Insertion& i) { return i.mnuSoc_Click(0); }, "<Société0>", "Brix SARL",
       {110, 220, 3800, 240}, "ajout Brix SARL"},
      {"company 3 empty", [](Insertion& i) { return i.mnuSoc_Click(3); }, "<Société3>", "",
       {110, 970, 3800, 240}, "ajout "},
      {"info 5", [](Insertion& i) { return i.mnuInfo_Click(5); }, "<Info5>", "info",
       {100, 2700, 3000, 240}, "ajout info"},
      {"client 2", [](Insertion& i) { return i.mnuClient_Click(2); }, "<Client2>",
       "<Rue et n°.client>", {5030, 2020, 4000, 240}, "ajout <Rue et n°.client>"},
      {"number", [](Insertion& i) { return i.mnuNFact_Click(); }, "<nFacture>", "<Type et n°>",
       {5000, 300, 3000, 400}, "ajout N Facture"},
      {"date", [](Insertion& i) { return i.mnuDateF_Click(); }, "<Date>", "<Date>",
       {5000, 800, 2500, 300}, "ajout date"},
      {"due date", [](Insertion& i) { return i.mnuEcheance_Click(); }, "<Echeance>", "<Echeance>",
       {5000, 1150, 2500, 300}, "ajout échéance"},
      {"today", [](Insertion& i) { return i.mnuDateJ_Click(); }, "<DateJour>", "le 02 mai 2024",
       {5000, 800, 2500, 300}, "ajout date du jour"},
      {"remark", [](Insertion& i) { return i.mnuRemarque_Click(); }, "<Remarque>", "<Remarque>",
       {100, 5175 + 4000 + 900, 4000, 500}, "ajout remarque"},
      {"slogan", [](Insertion& i) { return i.mnuSlogan_Click(); }, "<Slogan>", "Le meilleur",
       {200, 3200, 6000, 400}, "ajout Le meilleur"},
      {"footer note", [](Insertion& i) { return i.mnuNoteBas_Click(); }, "<NoteBas>", "<NoteBas>",
       {100, 14800, 9000, 300}, "ajout <NoteBas>"},
      {"in words", [](Insertion& i) { return i.mnuChl_Click(); }, "<ChL>", "<Total en lettres>",
       {100, 9175 + 1600, 7000, 255}, "Ajout Total lettre"},
      {"base 2", [](Insertion& i) { return i.mnuBaseTVA_Click(2); }, "<BaseTVA2>", "<Base TVA2>",
       {3900, 9175 + 450, 900, 200}, "ajout Base TVA2"},
      {"rate 2", [](Insertion& i) { return i.mnuTxTVA_Click(2); }, "<TauxTVA2>", "<Taux2>",
       {4000, 9175 + 500, 900, 200}, "ajout <Taux2>"},
      {"VAT 3", [](Insertion& i) { return i.mnuTotTVAn_Click(3); }, "<TotTVA3>", "<TVA3>",
       {4500, 9175 + 750, 900, 200}, "ajout <TVA3>"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    // The layout and the menus start empty for each row; otherwise a zone or a disabled entry left
    // by the row before would change the count and the menu comparison.
    d = {};
    etat = {};
    const Pas p = k.commande(ins);
    EXPECT_EQ(d.zones.size(), 1u);
    // The loop goes on to the next row instead of ending the test, and the index below is not
    // reached without a zone.
    if (d.zones.size() != 1) continue;
    const Element& z = d.zones[0];
    EXPECT_EQ(z.Tag, QString::fromUtf8(k.tag)) << k.quoi;
    EXPECT_EQ(z.Caption, QString::fromUtf8(k.caption)) << k.quoi;
    EXPECT_EQ(R(z), k.place) << k.quoi;
    // A step holds the current element, the description, whether it was created, then the id of a
    // second element and a number; the last two are 0 when a command adds a single zone.
    EXPECT_EQ(p, (Pas{z.id, QString::fromUtf8(k.description), true, 0, 0})) << k.quoi;
    EXPECT_EQ(c.ElementCourant(), z.id) << k.quoi;
    EXPECT_EQ(etat.menus, Verifie()) << k.quoi;
    // The comparison with the menu check would also hold if neither had disabled anything, so the
    // state must differ from the default one too.
    EXPECT_NE(etat.menus, champs::EtatMenus{}) << k.quoi << ": the entry stays enabled";
  }
  // Free texts: any number of them at the page's corner; the entry never disabled.
  d = {};
  etat = {};
  ins.mnuLibre_Click();
  const Pas p = ins.mnuLibre_Click();
  ASSERT_EQ(d.zones.size(), 2u);
  for (const Element& z : d.zones) {
    EXPECT_EQ(z.Tag, modele_doc::TagTexte);
    EXPECT_EQ(z.Caption, QStringLiteral("texte personnalisé"));
    EXPECT_EQ(R(z), (Rectangle{0, 0, 5175, 560}));
  }
  // The step belongs to the second call, hence the id of the second zone; the first text stays
  // untouched at the same place.
  EXPECT_EQ(p, (Pas{d.zones[1].id, QStringLiteral("ajout texte personnalisé"), true, 0, 0}));
  EXPECT_EQ(etat.menus, champs::EtatMenus{});
}

TEST_F(Insertions, HeadLinesTakeTheirSourcesFont) {
  // The zones are added in the order of the calls, so indexes 0, 1 and 2 below are the company
  // line, the client line and the date of the day.
  ins.mnuSoc_Click(0);
  ins.mnuClient_Click(2);
  ins.mnuDateJ_Click();
  const Element& soc = d.zones[0];
  EXPECT_EQ(soc.FontName, QStringLiteral("Arial Black"));
  EXPECT_EQ(soc.FontSize, 14);
  EXPECT_TRUE(soc.FontBold);
  EXPECT_EQ(soc.ForeColor, 0x0000FF);
  EXPECT_TRUE(d.zones[1].FontItalic);
  EXPECT_EQ(d.zones[1].ForeColor, 0x123456);
  // The date of the day: the picker's font, the template's colour.
  EXPECT_EQ(d.zones[2].FontName, QStringLiteral("Tahoma"));
  EXPECT_EQ(d.zones[2].ForeColor, modele_doc::CouleurTexteFenetre);
  // Fields without a font keep the template's.
  ins.mnuNFact_Click();
  // The number field reads its place from the page but takes its font from the Zone template.
  EXPECT_EQ(d.zones[3].FontName, modele_doc::Gabarit(modele_doc::Genre::Zone).FontName);
}

// A head line already on the page is re-placed, and recorded as a change: undoing it must give
// the zone back, not remove a zone the user placed earlier.
TEST_F(Insertions, HeaderTransferReusesZonesAndRecordsThemAsChanges) {
  // Two zones exist before the transfer: the slogan at index 0 and the first client line at index
  // 1. The transfer must find them by their tags and keep their ids.
  ins.mnuSlogan_Click();
  ins.mnuClient_Click(0);
  d.zones[0].Left = 9;  // moved by the user
  d.zones[0].BorderStyle = 1;
  const int slogan = d.zones[0].id, client = d.zones[1].id;
  const auto pas = ins.cmdEntete_Click();
  // Logo, 4 company lines, 6 info lines, 6 client lines, the slogan.
  ASSERT_EQ(pas.size(), 18u);
  // The logo is kept outside the zones, and the slogan and one client line are reused, so 18 steps
  // leave 17 zones: the 2 old ones, 4 company, 6 info and 5 client lines.
  EXPECT_EQ(d.zones.size(), 2u + 4 + 6 + 5);
  EXPECT_EQ(d.zones[0].id, slogan);
  EXPECT_EQ(R(d.zones[0]), (Rectangle{200, 3200, 6000, 400}));
  EXPECT_EQ(d.zones[0].BorderStyle, 1);  // its own format stays
  EXPECT_EQ(d.zones[1].id, client);
  // Steps follow the order of placing: 0 is the logo, 1 to 4 the company, 5 to 10 the infos, 11 to
  // 16 the client, 17 the slogan. Index 11 is therefore the first client line, marked as not
  // created.
  EXPECT_EQ(pas[11], (Pas{client, QStringLiteral("ajout <Nom.client>"), false, 0, 0}));
  EXPECT_EQ(pas.back(), (Pas{slogan, QStringLiteral("ajout Le meilleur"), false, 0, 0}));
  EXPECT_TRUE(pas[1].creation);
  EXPECT_FALSE(etat.cmdEntete);
  EXPECT_TRUE(d.logo.has_value());
  EXPECT_EQ(etat.menus, Verifie());
  // Of two zones bearing the tag, the last is re-placed.
  d.zones[1].Left = 9;
  d.zones.push_back(d.zones[1]);
  // The copy needs an id of its own, since steps refer to elements by id. The different Left
  // values, 9 and 1, then show which of the two zones the command moved.
  d.zones.back().id = d.idSuivant++;
  d.zones.back().Left = 1;
  ins.mnuClient_Click(0);
  EXPECT_EQ(d.zones[1].Left, 9);
  EXPECT_EQ(d.zones.back().Left, 5030);
}

TEST_F(Insertions, HeaderTransferWithoutLogoPlacesTheRest) {
  // A hidden logo frame is skipped without a step: 17 steps instead of 18, and bLogoPlace stays
  // false so the logo can still be placed later.
  page.fraImg.visible = false;
  const auto pas = ins.cmdEntete_Click();
  EXPECT_EQ(pas.size(), 17u);
  EXPECT_FALSE(d.logo.has_value());
  EXPECT_FALSE(etat.bLogoPlace);
  EXPECT_EQ(d.zones.size(), 17u);
}

TEST_F(Insertions, LogoIsPlacedOnceAndReplacedAfter) {
  const Pas p = ins.mnuLogo_Click();
  ASSERT_TRUE(d.logo.has_value());
  EXPECT_EQ(R(*d.logo), (Rectangle{120, 480, 1980, 615}));
  EXPECT_EQ(p, (Pas{d.logo->id, QStringLiteral("ajout logo"), true, 0, 0}));
  EXPECT_TRUE(etat.bLogoPlace);
  EXPECT_FALSE(etat.menus[champs::mnuLogo]);
  d.logo->Left = 3000;
  const Pas q = ins.mnuLogo_Click();
  // The second click moves the same logo back to the place on the page: its id is kept and the
  // step is marked as a change, not a creation.
  EXPECT_EQ(q, (Pas{p.courant, QStringLiteral("ajout logo"), false, 0, 0}));
  EXPECT_EQ(d.logo->Left, 120);
}

TEST_F(Insertions, ReferencesAddTitleAndValue) {
  struct Cas {
    int index;
    // The second reference takes the top and height of its title, 60 and 250, so both stand on one
    // line; the two after it keep the 330 and 285 of their box.
    Rectangle valeur;
    const char* titre;
    const char* caption;
  } const cas[] = {
      {1, {1100, 60, 1100, 250}, "<Ref2>", "<Référence 2>"},   // on its title's line
      {2, {1100, 330, 1100, 285}, "<Ref3>", "<Référence 3>"},  // the box's own place
      {3, {1100, 330, 1100, 285}, "<Ref4>", "<Référence 4>"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(::testing::Message() << "reference " << k.index + 1);
    d = {};
    etat = {};
    const Pas p = ins.mnuRef_Click(k.index);
    EXPECT_EQ(d.zones.size(), 2u);
    if (d.zones.size() != 2) continue;
    EXPECT_EQ(d.zones[0].Tag, QString::fromUtf8(k.titre));
    EXPECT_EQ(R(d.zones[0]), (Rectangle{50, 60, 1000, 250}));
    // Indexes start at 0 but tags are numbered from 1: index 1 gives "<Ref2>" for the title and
    // "<txtRef2>" for the value.
    EXPECT_EQ(d.zones[1].Tag, QStringLiteral("<txtRef%1>").arg(k.index + 1));
    EXPECT_EQ(d.zones[1].Caption, QString::fromUtf8(k.caption));
    EXPECT_EQ(R(d.zones[1]), k.valeur) << k.index;
    // The title is the current element and the value goes in as the second one, which lets a
    // single undo remove both.
    EXPECT_EQ(p, (Pas{d.zones[0].id, QStringLiteral("ajout ") + d.zones[0].Caption, true,
                      d.zones[1].id, 0}));
    EXPECT_FALSE(etat.menus.mnuRef[static_cast<size_t>(k.index)]);
    EXPECT_EQ(etat.menus, Verifie());
  }
}

TEST_F(Insertions, ColumnsAddHeadingAndDataCell) {
  const Pas p = ins.mnuCol_Click(4);
  ASSERT_EQ(d.entetes.size(), 1u);
  ASSERT_EQ(d.donnees.size(), 1u);
  const Element& h = d.entetes[0];
  // The left edge and width come from column 4 of the page, 1300 * 4 = 5200 and 1250. The top does
  // not: the heading stands at 100 in the table and its data cell at 405, not at the page's 5200.
  EXPECT_EQ(R(h), (Rectangle{5200, 100, 1250, 285}));
  EXPECT_EQ(h.Tag, QStringLiteral("<Col4>"));
  EXPECT_EQ(h.Caption, QStringLiteral("quantité"));
  EXPECT_EQ(R(d.donnees[0]), (Rectangle{5200, 405, 1250, 255}));
  EXPECT_EQ(d.donnees[0].Caption, QStringLiteral("xxxxxxxx"));
  // A column's step ends with 2, where a pair of zones has 0: its second id is that of a data
  // cell, not of a zone.
  EXPECT_EQ(p, (Pas{h.id, QStringLiteral("Ajout quantité"), true, d.donnees[0].id, 2}));
  EXPECT_TRUE(d.TableauVisible());
  EXPECT_TRUE(etat.panneauCadre);

  EXPECT_EQ(d.donnees[0].BorderStyle, 0);
  d.Tabl_Cadre = 1;  // lines and columns: the new cell is framed like the others
  // Column 9 has no heading on the page, so it gets the tag "<Art9>", a built-in caption, the left
  // edge 0 and the width 1000.
  ins.mnuCol_Click(9);
  EXPECT_EQ(d.donnees[1].BorderStyle, 1);
  EXPECT_EQ(d.entetes[1].Tag, QStringLiteral("<Art9>"));
  EXPECT_EQ(d.entetes[1].Caption, QStringLiteral("Code TVA"));
  EXPECT_EQ(R(d.entetes[1]), (Rectangle{0, 100, 1000, 285}));
  EXPECT_EQ(etat.menus, Verifie());
  EXPECT_FALSE(etat.menus.mnuCol[9]);

  // The article picture: shown, nothing to undo, the layout marked changed.
  const int avant = modifications;
  // Index 12 adds no heading or data cell. Its step has an empty description and is not marked as
  // a creation, but the command still reports one modification.
  const Pas img = ins.mnuCol_Click(12);
  ASSERT_TRUE(d.imageArticle.has_value());
  EXPECT_EQ(img, (Pas{d.imageArticle->id, QString(), false, 0, 0}));
  EXPECT_EQ(c.ElementCourant(), d.imageArticle->id);
  EXPECT_EQ(modifications, avant + 1);
  EXPECT_EQ(d.entetes.size(), 2u);
}

TEST_F(Insertions, PicturesTakeTheirOwnSize) {
  // An empty path yields an empty step and adds no picture, whatever the size given.
  EXPECT_EQ(ins.mnuImg_Click(QString(), 10, 10), Pas{});
  EXPECT_TRUE(d.images.empty());
  const Pas p = ins.mnuImg_Click(QStringLiteral("/tmp/a b.png"), 1500, 900);
  ASSERT_EQ(d.images.size(), 1u);
  EXPECT_EQ(R(d.images[0]), (Rectangle{0, 0, 1500, 900}));
  EXPECT_EQ(d.images[0].Picture, QStringLiteral("/tmp/a b.png"));
  EXPECT_EQ(p, (Pas{d.images[0].id, QStringLiteral("ajout image"), true, 0, 0}));
  EXPECT_EQ(etat.menus, champs::EtatMenus{});
}

// The amounts with a caption: the value zone, then the caption zone ending where the value
// begins; both below the table frame.
TEST_F(Insertions, AmountPairsPlaceValueAndCaption) {
  // In the first four rows the caption keeps its page width and is moved to touch the value: 7320
  // - 3015 = 4305, not the page's 4800. The paid and balance captions stay at 4800 with half the
  // width, 3015 / 2 rounded up to 1508. The balance stands one line height below the paid amount,
  // 10675 + 255 = 10930.
  struct Cas {
    const char* quoi;
    std::function<Pas(Insertion&)> commande;
    const char* tag;
    const char* caption;
    Rectangle valeur;
    Rectangle legende;
    const char* texte;
    const char* description;
  } const cas[] = {
      {"total excl. VAT", [](Insertion& i) { return i.mnuBrut_Click(); }, "<Brut>", "<Total HT>",
       {7320, 9490, 1695, 255}, {4305, 9490, 3015, 255}, "Montant total HT", "ajout Brut HT"},
      {"total", [](Insertion& i) { return i.mnuNet_Click(); }, "<Net>", "<Total TTC>",
       {7320, 10390, 1695, 255}, {4305, 10390, 3015, 255}, "Total TTC", "ajout Total TTC"},
      {"VAT", [](Insertion& i) { return i.mnuTotTVA_Click(); }, "<TVA>", "<Total TVA>",
       {7320, 9790, 1695, 255}, {4305, 9790, 3015, 255}, "Total TVA", "ajout <Total TVA>"},
      {"other tax, hidden", [](Insertion& i) { return i.mnuTotAutreT_Click(); }, "<AutreT>",
       "<Autre Taxe>", {7320, 10090, 1695, 255}, {4305, 10090, 3015, 255}, "Écotaxe",
       "ajout <Autre Taxe>"},
      {"paid", [](Insertion& i) { return i.mnuAcompte_Click(); }, "<Acompte>", "<Acomptes>",
       {7320, 10675, 1695, 255}, {4800, 10675, 1508, 255}, "Acomptes versés", "Ajout <Acomptes>"},
      {"balance", [](Insertion& i) { return i.mnuSolde_Click(); }, "<Paye>", "<Payé>",
       {7320, 10930, 1695, 255}, {4800, 10930, 1508, 255}, "Solde", "Ajout <Payé>"},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    d = {};
    etat = {};
    const Pas p = k.commande(ins);
    EXPECT_EQ(d.zones.size(), 2u);
    if (d.zones.size() != 2) continue;
    const Element& v = d.zones[0];
    const Element& l = d.zones[1];
    EXPECT_EQ(v.Tag, QString::fromUtf8(k.tag)) << k.quoi;
    EXPECT_EQ(v.Caption, QString::fromUtf8(k.caption)) << k.quoi;
    EXPECT_EQ(R(v), k.valeur) << k.quoi;
    EXPECT_EQ(l.Tag, modele_doc::TagTexte) << k.quoi;
    EXPECT_EQ(l.Caption, QString::fromUtf8(k.texte)) << k.quoi;
    EXPECT_EQ(R(l), k.legende) << k.quoi;
    EXPECT_EQ(p, (Pas{v.id, QString::fromUtf8(k.description), true, l.id, 0})) << k.quoi;
    EXPECT_EQ(etat.menus, Verifie()) << k.quoi;
    EXPECT_NE(etat.menus, champs::EtatMenus{}) << k.quoi;
  }
}

TEST_F(Insertions, TotalsFollowTheTableFrame) {
  // Moving the frame shows that the offset is read from the layout at each call: 6000 + 1000 =
  // 7000 replaces the usual 9175. The remark is zone 2 because the amount before it added two
  // zones.
  d.tableau.Top = 6000;
  d.tableau.Height = 1000;  // hidden (no column): the zones still follow it
  ins.mnuBrut_Click();
  EXPECT_EQ(d.zones[0].Top, 7000 + 315);
  ins.mnuRemarque_Click();
  EXPECT_EQ(d.zones[2].Top, 7000 + 900);
}

TEST_F(Insertions, DepositDetailPlacesEightZonesUndoneTogether) {
  const Pas p = ins.mnuDetailAcomptes_Click();
  ASSERT_EQ(d.zones.size(), 8u);
  // The four dates come first, then the four amounts, so deposit j has its date at index j - 1 and
  // its amount at j + 3. The first line stands at 11035 + 300 = 11335.
  for (int j = 1; j <= 4; ++j) {
    const Element& date = d.zones[static_cast<size_t>(j - 1)];
    const Element& montant = d.zones[static_cast<size_t>(j + 3)];
    EXPECT_EQ(date.Tag, QStringLiteral("<DateAcompte%1>").arg(j));
    EXPECT_EQ(date.Caption, date.Tag);
    EXPECT_EQ(R(date), (Rectangle{4800, 11035 + 300 * j, 1695, 255}));
    EXPECT_EQ(montant.Tag, QStringLiteral("<MontantAcompte%1>").arg(j));
    EXPECT_EQ(R(montant), (Rectangle{7320, 11035 + 300 * j, 1695, 255}));
    // ZonesAcomptes remembers the ids by deposit number, dates in 1 to 4 and amounts in 5 to 8;
    // entry 0 stays 0.
    EXPECT_EQ(c.ZonesAcomptes[static_cast<size_t>(j)], date.id);
    EXPECT_EQ(c.ZonesAcomptes[static_cast<size_t>(j + 4)], montant.id);
  }
  EXPECT_EQ(c.ZonesAcomptes[0], 0);
  // A step names two elements at most, so the final 1 sets this one apart; the undo test below
  // checks that the eight zones go together.
  EXPECT_EQ(p, (Pas{d.zones[0].id, QStringLiteral("Ajout Acomptes"), true, d.zones[1].id, 1}));
  EXPECT_EQ(c.ElementCourant(), d.zones[0].id);
  // Outside the menu check: it stays disabled.
  EXPECT_FALSE(etat.menus[champs::mnuDetailAcomptes]);
  // Even for an empty layout the menu check hands back this entry as it was given, so removing the
  // zones does not enable it again.
  EXPECT_FALSE(champs::ChekMenus(modele_doc::Disposition{}, etat.menus)[champs::mnuDetailAcomptes]);
}

TEST_F(Insertions, EveryRecordedStepMarksTheLayoutChanged) {
  for (const auto& commande : {std::function<void()>([&] { ins.mnuBrut_Click(); }),
                               std::function<void()>([&] { ins.mnuSoc_Click(1); }),
                               std::function<void()>([&] { ins.mnuSoc_Click(1); })}) {  // re-placed
    const int avant = modifications;
    commande();
    // The count has to grow, not to grow by one, as a command may report more than one change.
    EXPECT_GT(modifications, avant);
  }
  // Out-of-range entries add nothing and record nothing.
  const int avant = modifications;
  // These values lie outside the accepted ranges, several just past the end: company lines stop at
  // 3, client lines at 5, references at 3 and columns at 12, while the VAT lines start at 1. The
  // count of 3 below is the amount pair plus one company line, whose second placing added nothing.
  for (const Pas& p : {ins.mnuSoc_Click(4), ins.mnuInfo_Click(-1), ins.mnuClient_Click(6),
                       ins.mnuRef_Click(4), ins.mnuCol_Click(13), ins.mnuBaseTVA_Click(0),
                       ins.mnuTxTVA_Click(4), ins.mnuTotTVAn_Click(9)})
    EXPECT_EQ(p, Pas{});
  EXPECT_EQ(d.zones.size(), 3u);
  EXPECT_EQ(modifications, avant);
}

}  // namespace

namespace {

// One undo takes back one command whole: the zones it added go, a zone it re-placed stays.
TEST_F(Insertions, OneUndoTakesBackOneCommand) {
  struct Cas {
    const char* quoi;
    std::function<void(Insertion&)> commande;
  } const cas[] = {
      {"reference", [](Insertion& i) { i.mnuRef_Click(1); }},
      {"column", [](Insertion& i) { i.mnuCol_Click(4); }},
      {"pair", [](Insertion& i) { i.mnuBrut_Click(); }},
      {"balance", [](Insertion& i) { i.mnuSolde_Click(); }},
      {"deposits", [](Insertion& i) { i.mnuDetailAcomptes_Click(); }},
      {"logo", [](Insertion& i) { i.mnuLogo_Click(); }},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    d = {};
    ins.mnuLibre_Click();  // something to keep
    // A full copy to compare with after the undo. The free text placed before it shows that the
    // undo stops at the command and does not empty the page.
    const modele_doc::Disposition avant = d;
    k.commande(ins);
    // Without this, a command that did nothing would pass the comparisons below.
    EXPECT_NE(d, avant);
    EXPECT_TRUE(c.Annule());
    EXPECT_EQ(d.zones, avant.zones) << k.quoi;
    EXPECT_EQ(d.entetes, avant.entetes) << k.quoi;
    EXPECT_EQ(d.donnees, avant.donnees) << k.quoi;
    EXPECT_EQ(d.logo, avant.logo) << k.quoi;
  }
}

TEST_F(Insertions, UndoingAReplacedZoneKeepsIt) {
  ins.mnuSlogan_Click();
  const Element placee = d.zones[0];
  // The source is moved so that the transfer visibly shifts the zone from 200 to 500; with the
  // same place the undo would have nothing to show.
  page.lblSlogan.left = 500;
  ins.cmdEntete_Click();
  ASSERT_EQ(d.zones[0].Left, 500);
  ASSERT_TRUE(c.Annule());  // the slogan's re-placing, the transfer's last step
  ASSERT_FALSE(d.zones.empty());
  EXPECT_EQ(d.zones[0], placee);
  // The logo is still there: the transfer placed it, and the undo above took back the slogan's
  // step alone.
  d.logo->Left = 77;  // moved by the user
  // The test moves the logo directly, so it must record the move itself, as a change; this gives
  // the undo below a step with the logo at 77 to return to.
  c.EnregistreAction(d.logo->id, false, QStringLiteral("déplacement"));
  ins.mnuLogo_Click();
  ASSERT_EQ(d.logo->Left, 120);
  ASSERT_TRUE(c.Annule());
  ASSERT_TRUE(d.logo.has_value());
  EXPECT_EQ(d.logo->Left, 77);
}

}  // namespace
