// The designer driven as the document window drives it, without a window: presses, moves and
// releases in page twips, keys, the handles, the format bar's read-back, the formatting
// commands, the undo history and deletion, on a small layout.
#include <gtest/gtest.h>

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>

#include "core/messages.h"
#include "document/concepteur.h"

namespace modele_doc {
static void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}
}  // namespace modele_doc

namespace {

using namespace modele_doc;

Rect Geo(const Element& e) { return {e.Left, e.Top, e.Width, e.Height}; }

// Three zones, a picture, the logo and a table of two columns.
class Concepteur_ : public ::testing::Test {
 protected:
  void SetUp() override {
    auto zone = [&](const QString& tag, const QString& caption, Rect r) {
      Element e = d.Nouveau(Genre::Zone);
      e.Tag = tag;
      e.Caption = caption;
      e.Left = r.Left, e.Top = r.Top, e.Width = r.Width, e.Height = r.Height;
      d.zones.push_back(e);
      return e.id;
    };
    z1 = zone("<Société0>", "Ma société", {120, 120, 1695, 255});
    z2 = zone(TagTexte, "Bonjour", {500, 700, 1000, 255});
    z3 = zone("<Date>", "<Date>", {2000, 3000, 1000, 255});
    Element im = d.Nouveau(Genre::Image);
    im.Picture = "/tmp/photo.jpg";
    d.images.push_back(im);
    img = im.id;
    d.logo = d.Nouveau(Genre::Logo);
    d.logo->Left = 6000;
    logo = d.logo->id;
    for (int k = 0; k < 2; ++k) {
      Element t = d.Nouveau(Genre::Entete);
      t.Tag = QString("<Col%1>").arg(k);
      t.Caption = k == 0 ? "Désignation" : "Quantité";
      t.Left = k * 1300;
      d.entetes.push_back(t);
      Element c = d.Nouveau(Genre::Donnee);
      c.Left = t.Left;
      c.Caption = "xxxxxxxx";
      d.donnees.push_back(c);
    }
    c.SurModification = [this] { ++modifications; };
    c.Unite = 1;
  }
  void TearDown() override { core::MsgBox = msgBox; }
  const Element& E(int id) { return *d.Trouve(id); }
  int TableauPage(int y) { return d.tableau.Top + y; }
  std::vector<QString> Undo() { return c.historique().lstUndo(); }
  // A drag with the left button from (x0, y0) to (x1, y1) in page twips.
  void Glisse(int x0, int y0, int x1, int y1) {
    c.SourisBouge(x0, y0, false);
    c.SourisBas(x0, y0, false);
    c.SourisBouge(x1, y1, true);
    c.SourisHaut(x1, y1);
  }

  Disposition d;
  Concepteur c{d};
  int z1 = 0, z2 = 0, z3 = 0, img = 0, logo = 0;
  int modifications = 0;
  const decltype(core::MsgBox) msgBox = core::MsgBox;
};

TEST_F(Concepteur_, APressSelectsTheFrontElementAndTheEmptyPageClearsTheSelection) {
  struct Cas {
    int x, y;
    int attendu;
  } const cas[] = {
      {600, 800, z2},
      {6100, 500, logo},
      {200, 1400, img},
      {100, 5175 + 150, d.entetes[0].id},  // the first column heading
      {100, 5175 + 400, d.donnees[0].id},  // its data cell
      {5000, 5175 + 2000, 1},              // the table frame
      {9000, 15000, 0},                    // the empty page
  };
  for (const auto& k : cas) {
    c.SourisBas(k.x, k.y, false);
    EXPECT_EQ(c.ElementCourant(), k.attendu) << k.x << "," << k.y;
    c.SourisHaut(k.x, k.y);
  }
  // A zone laid over the table is in front of it.
  d.zones[2].Top = 5175 + 100;
  d.zones[2].Left = 100;
  EXPECT_EQ(c.ElementSous(150, 5175 + 150), z3);
  // The window paints in the same order: the table and its content first, the page's elements
  // over it by order of creation.
  EXPECT_EQ(c.OrdreAffichage(),
            (std::vector<int>{1, d.entetes[0].id, d.donnees[0].id, d.entetes[1].id,
                              d.donnees[1].id, z1, z2, z3, img, logo}));
  // Without a column nor an article picture the table is not there.
  d.entetes.clear();
  d.donnees.clear();
  EXPECT_EQ(c.ElementSous(5000, 5175 + 2000), 0);
  EXPECT_EQ(c.OrdreAffichage(), (std::vector<int>{z1, z2, z3, img, logo}));
}

TEST_F(Concepteur_, DraggingAZoneMovesItAndTheReleaseRecordsItsPlace) {
  Glisse(1000, 800, 1200, 740);  // pressed at (500, 100) in the zone, moved to (700, 40)
  EXPECT_EQ(Geo(E(z2)), (Rect{700, 640, 1000, 255}));
  EXPECT_FALSE(c.DepZone.bActif);
  EXPECT_EQ(Undo(), (std::vector<QString>{"Position"}));
  // The bottom edge dragged above the top is refused: the zone keeps its geometry.
  c.SourisBouge(1200, 640 + 200, false);
  EXPECT_EQ(c.Pointeur(), 7);
  c.SourisBas(1200, 640 + 200, false);
  EXPECT_EQ(c.DepZone.Mode, 6);
  EXPECT_FALSE(c.SourisBouge(1200, 600, true));
  EXPECT_EQ(Geo(E(z2)), (Rect{700, 640, 1000, 255}));
  c.SourisBouge(1200, 640 + 400, true);  // the pointer comes back below the top
  EXPECT_EQ(Geo(E(z2)), (Rect{700, 640, 1000, 400}));
  c.SourisHaut(1200, 1040);
  EXPECT_EQ(Undo().size(), 2u);
  // A release lost to a popup menu: the next move without the button ends the drag in place.
  c.SourisBas(1000, 800, false);
  EXPECT_TRUE(c.SourisBouge(1300, 900, false));
  EXPECT_FALSE(c.DepZone.bActif);
  EXPECT_EQ(Geo(E(z2)), (Rect{700, 640, 1000, 400}));
  EXPECT_EQ(Undo().size(), 3u);
  c.SourisBouge(1400, 950, false);
  EXPECT_EQ(Geo(E(z2)), (Rect{700, 640, 1000, 400}));
}

TEST_F(Concepteur_, AColumnHeadingDragsItsDataCellAlongAndNothingElse) {
  const int t = d.tableau.Top;
  const Element autre = d.entetes[1];
  Glisse(600, t + 200, 800, t + 500);  // the heading's body
  EXPECT_EQ(Geo(d.entetes[0]), (Rect{200, 400, 1215, 255}));
  EXPECT_EQ(Geo(d.donnees[0]), (Rect{200, 675, 1215, 255}));
  EXPECT_EQ(d.entetes[1], autre);
  ASSERT_EQ(c.historique().Nombre(), 1);
  EXPECT_EQ(c.historique().Actions()[0].n, 2);
  EXPECT_EQ(c.historique().Actions()[0].Obj2, d.donnees[0].id);
  // The arrow keys move it by the step and put the cell 20 twips under it again.
  c.Unite = 0;
  c.Touche(Qt::Key_Down, true);
  EXPECT_EQ(Geo(d.entetes[0]), (Rect{200, 400, 1215, 275}));
  EXPECT_EQ(Geo(d.donnees[0]), (Rect{200, 695, 1215, 255}));
}

TEST_F(Concepteur_, ReleasesRecordByKindAndTheArticlePictureRecordsNone) {
  d.imageArticle = d.Nouveau(Genre::ImageArticle);
  struct Cas {
    int x, y;
    QString description;
  } const cas[] = {
      {300, 1500, "Position image"},             // the picture
      {6500, 700, "Position image"},             // the logo
      {5000, d.tableau.Top + 2000, "Position image"},  // the table frame
      {200, 200, "Position"},                    // zone 1
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(::testing::Message() << k.description.toStdString() << " at " << k.x << "," << k.y);
    const int avant = c.historique().Nombre();
    Glisse(k.x, k.y, k.x, k.y);  // a click records as well
    EXPECT_EQ(c.historique().Nombre(), avant + 1);
    if (c.historique().Nombre() == avant + 1) { EXPECT_EQ(Undo().back(), k.description); }
  }
  const int avant = c.historique().Nombre(), modifs = modifications;
  Glisse(500, d.tableau.Top + 1200, 700, d.tableau.Top + 1300);
  EXPECT_EQ(Geo(*d.imageArticle), (Rect{200, 820, 1215, 975}));
  EXPECT_EQ(c.historique().Nombre(), avant);
  EXPECT_EQ(modifications, modifs + 1);  // still a change to save
  // The middle button only selects, and its release still records.
  c.SourisBas(300, 1500, false, BoutonMilieu);
  EXPECT_FALSE(c.DepImage.bActif);
  c.SourisHaut(300, 1500);
  EXPECT_EQ(c.historique().Nombre(), avant + 1);
}

TEST_F(Concepteur_, TheTableFrameDragsVerticallyAndADataCellIsNeverDragged) {
  const int t = d.tableau.Top;
  Glisse(5000, t + 3990, 5000, t + 600);  // the bottom edge up to 600 below the top
  EXPECT_EQ(Geo(d.tableau), (Rect{0, t, 9735, 1000}));
  Glisse(5000, t + 2, 5400, t + 502);  // the top edge down by 500
  EXPECT_EQ(Geo(d.tableau), (Rect{0, t + 500, 9735, 1000}));
  const Rect cellule = Geo(d.donnees[0]);
  const int n = c.historique().Nombre();
  Glisse(100, t + 500 + 400, 900, t + 500 + 800);
  EXPECT_EQ(c.ElementCourant(), d.donnees[0].id);
  EXPECT_EQ(Geo(d.donnees[0]), cellule);
  EXPECT_EQ(c.historique().Nombre(), n);
}

TEST_F(Concepteur_, KeysActOnTheSelectionAndMarkTheLayoutChanged) {
  EXPECT_FALSE(c.Touche(Qt::Key_Down, false));  // no selection
  c.Selectionne(z2);
  c.Touche(Qt::Key_Down, false);
  EXPECT_EQ(Geo(E(z2)), (Rect{500, 900, 1000, 255}));
  c.Unite = 2;
  c.Touche(Qt::Key_Right, true);
  EXPECT_EQ(Geo(E(z2)), (Rect{500, 900, 3000, 255}));
  EXPECT_EQ(modifications, 2);
  EXPECT_EQ(c.historique().Nombre(), 0);
  c.Unite = 0;
  d.zones[1].Width = 15;
  EXPECT_TRUE(c.Touche(Qt::Key_Left, true));  // width -5: nothing changes
  EXPECT_EQ(d.zones[1].Width, 15);
  EXPECT_EQ(modifications, 2);
  c.Selectionne(1);
  c.Touche(Qt::Key_Left, false);
  EXPECT_EQ(d.tableau.Left, 0);
}

TEST_F(Concepteur_, HandlesFollowTheGroupOfTheSelection) {
  EXPECT_TRUE(c.Poignees().empty());
  c.Selectionne(z2);
  const auto p = c.Poignees();
  ASSERT_EQ(p.size(), 8u);
  EXPECT_EQ(p[3], (Rect{500, 778, 80, 80}));
  // The logo's handles are placed inside its frame: its middle is 1981 / 2 = 990.5, to 990.
  d.logo->Left = 121;
  d.logo->Width = 1981;
  c.Selectionne(logo);
  EXPECT_EQ(c.Poignees()[1], (Rect{1111, 480, 80, 80}));
  // A heading's handles are in the table and cut at its edge.
  d.entetes[1].Left = 9700;
  d.entetes[1].Width = 1000;
  c.Selectionne(d.entetes[1].id);
  const auto h = c.Poignees();  // only the left column of handles shows, 35 twips of it
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0], (Rect{9700, d.tableau.Top + 100, 35, 80}));
  EXPECT_EQ(h[2], (Rect{9700, d.tableau.Top + 255, 35, 80}));
  d.entetes[1].Left = 12000;
  EXPECT_TRUE(c.Poignees().empty());
}

TEST_F(Concepteur_, ScrollingFollowsTheSelectionButNeverTheTable) {
  c.Selectionne(z3);  // top 3000
  EXPECT_EQ(c.DefilementSelection(-1440, 6000), 1560);
  EXPECT_EQ(c.DefilementSelection(1000, 6000), std::nullopt);
  c.Selectionne(d.entetes[0].id);  // top 5175 + 100 on the page
  EXPECT_EQ(c.DefilementSelection(-1440, 6000), 3835);
  c.Selectionne(1);
  EXPECT_EQ(c.DefilementSelection(-1440, 6000), std::nullopt);
}

TEST_F(Concepteur_, TheFormatBarReadsTheSelectionBack) {
  EXPECT_EQ(c.LitSelection(), EtatBarre{});
  d.zones[1].FontSize = 9.75;
  d.zones[1].Alignment = ADroite;
  d.zones[1].FontBold = true;
  d.zones[1].ForeColor = 255;
  c.Selectionne(z2);
  EtatBarre b = c.LitSelection();
  EXPECT_EQ(b.Police, "Arial");
  EXPECT_EQ(b.Taille, 10);
  EXPECT_TRUE(b.Gras);
  EXPECT_EQ(b.Alignement, 2);
  EXPECT_EQ(b.Fore, 255);
  EXPECT_TRUE(b.SaisieModifiable);
  EXPECT_EQ(b.Saisie, "Bonjour");
  d.zones[2].FontSize = 10.5;
  c.Selectionne(z3);
  b = c.LitSelection();
  EXPECT_EQ(b.Taille, 10);
  EXPECT_FALSE(b.SaisieModifiable);
  EXPECT_EQ(b.Saisie, "<Date>");
  c.Selectionne(1);
  EXPECT_EQ(c.LitSelection().Alignement, 0);  // the table counts as left-aligned
  c.Selectionne(logo);
  EXPECT_EQ(c.LitSelection(), EtatBarre{});
  d.images[0].BorderStyle = 1;
  c.Selectionne(img);
  EXPECT_TRUE(c.LitSelection().Cadre);
  EXPECT_EQ(c.LitSelection().Police, std::nullopt);
  EXPECT_TRUE(c.ChekBordure());
}

TEST_F(Concepteur_, FormattingActsOnTextKindsAndRecordsItsChange) {
  c.Selectionne(img);
  EXPECT_FALSE(c.ChangeTaille(14));
  EXPECT_FALSE(c.ChangeCouleur(true, 255));
  EXPECT_TRUE(c.ChangeCadre(true));
  EXPECT_EQ(d.images[0].BorderStyle, 1);
  c.Selectionne(z3);
  EXPECT_FALSE(c.ChangeTexte("x"));  // a field zone keeps its tag's caption
  EXPECT_TRUE(c.ChangeTaille(14));
  EXPECT_TRUE(c.ChangeGras(true));
  EXPECT_TRUE(c.ChangeAlignement(1));
  EXPECT_TRUE(c.ChangeCouleur(false, 0xC0FFFF));
  EXPECT_TRUE(c.ChangeCouleur(true, 255));
  c.Selectionne(z2);
  for (QString t : {"a", "ab", "abc"}) c.ChangeTexte(t);
  EXPECT_EQ(E(z2).Caption, "abc");
  EXPECT_EQ(E(z3).FontSize, 14);
  EXPECT_TRUE(E(z3).FontBold);
  EXPECT_EQ(E(z3).Alignment, Centre);
  EXPECT_EQ(E(z3).BackColor, 0xC0FFFF);
  EXPECT_EQ(Undo(), (std::vector<QString>{"Encadrement", "Taille police", "Gras",
                                          "Change alignement", "Change couleur fond",
                                          "Change couleur police", "Modification texte",
                                          "Modification texte", "Modification texte"}));
  // The popup border entry and the dialogs record nothing but still mark a change.
  const int n = c.historique().Nombre(), m = modifications;
  EXPECT_TRUE(c.BasculeCadre());
  EXPECT_TRUE(c.AppliquePolice({"Courier New", 12, false, true, false, 128}));
  EXPECT_FALSE(c.AppliquePolice({"", 12, false, true, false, 128}));
  EXPECT_EQ(E(z2).BorderStyle, 1);
  EXPECT_EQ(E(z2).FontName, "Courier New");
  EXPECT_EQ(c.historique().Nombre(), n);
  EXPECT_EQ(modifications, m + 2);
  // The table's frame style borders every data cell or none.
  c.ChangeCadreTableau(1);
  EXPECT_EQ(d.donnees[0].BorderStyle + d.donnees[1].BorderStyle, 2);
  c.ChangeCadreTableau(2);
  EXPECT_EQ(d.donnees[0].BorderStyle + d.donnees[1].BorderStyle, 0);
}

TEST_F(Concepteur_, TheHistoryKeepsFiftyRecordsAndPairsCreationsWithBase) {
  const int id = c.Ajoute(d.Nouveau(Genre::Zone), "ajout texte");
  EXPECT_EQ(c.ElementCourant(), id);
  EXPECT_EQ(Undo(), (std::vector<QString>{"ajout texte", "Base"}));
  EXPECT_TRUE(c.historique().Actions()[0].Creation);
  EXPECT_FALSE(c.historique().Actions()[1].Creation);
  c.Selectionne(z1);
  for (int i = 0; i < 49; ++i) c.ChangeTaille(8 + i % 3);
  ASSERT_EQ(c.historique().Nombre(), 50);
  EXPECT_EQ(Undo().front(), "Base");  // the 51st record dropped the oldest
  EXPECT_EQ(Undo().back(), "Taille police");
  c.EnregistreAction(z1, false, "");
  EXPECT_EQ(Undo().back(), "sans description");
  EXPECT_EQ(c.historique().Nombre(), 50);
}

TEST_F(Concepteur_, UndoReplaysTheSecondLastRecordWhicheverElementItNames) {
  EXPECT_FALSE(c.Annule());  // nothing recorded
  c.Selectionne(z1);
  c.ChangeGras(true);  // A bold
  Glisse(1000, 800, 1200, 800);  // B moved
  const int m = modifications;
  EXPECT_TRUE(c.Annule());
  EXPECT_TRUE(E(z1).FontBold);  // A's record written back: A stays bold
  EXPECT_EQ(E(z2).Left, 700);   // B stays where it was moved
  EXPECT_EQ(Undo(), (std::vector<QString>{"Gras"}));
  EXPECT_EQ(c.ElementCourant(), z1);
  EXPECT_EQ(modifications, m + 1);
  EXPECT_FALSE(c.Annule());  // the last record is never replayed
  // Two sizes, then undo: the first new size comes back.
  c.ChangeTaille(12);
  c.ChangeTaille(16);
  c.Annule();
  EXPECT_EQ(E(z1).FontSize, 12);
}

TEST_F(Concepteur_, UndoingACreationRemovesTheElementAndItsCompanions) {
  const size_t zones = d.zones.size();
  c.Reinitialise();
  c.Ajoute(d.Nouveau(Genre::Zone), "ajout texte");
  c.Annule();
  EXPECT_EQ(d.zones.size(), zones);
  EXPECT_EQ(c.ElementCourant(), 0);
  // The creation and its "Base" both gone: nothing more to undo.
  EXPECT_EQ(c.historique().Nombre(), 0);
  EXPECT_FALSE(c.PeutAnnuler());
  // A column: heading and cell go together; the table is hidden again when it was the only one.
  d.entetes.clear();
  d.donnees.clear();
  const int cellule = c.Place(d.Nouveau(Genre::Donnee));
  c.Ajoute(d.Nouveau(Genre::Entete), "Ajout Quantité", cellule, 2);
  EXPECT_TRUE(d.TableauVisible());
  c.Annule();
  EXPECT_FALSE(d.TableauVisible());
  EXPECT_TRUE(d.donnees.empty());
  // The deposit detail: its eight zones go, and a zone placed before stays.
  std::array<int, 9> emplacements{};
  for (int j = 1; j <= 8; ++j) emplacements[j] = c.Place(d.Nouveau(Genre::Zone));
  c.ZonesAcomptes = emplacements;
  c.Selectionne(emplacements[1]);
  c.EnregistreAction(emplacements[1], true, "Ajout Acomptes", emplacements[2], 1);
  c.Annule();
  EXPECT_EQ(d.zones.size(), zones);
}

// Each step takes back one command, the latest first, however the creations and deletions (two
// records each) and the changes (one record) follow each other: after each step the layout is
// the one the command found (a deleted element comes back at the end of its family).
TEST_F(Concepteur_, EachUndoStepTakesBackOneCommandInTurn) {
  core::MsgBox = [](const QString&, int, const QString&) { return int(core::vbYes); };
  int colonne = 0;
  struct Commande {
    const char* quoi;
    std::function<void()> fait;
  };
  const Commande commandes[] = {
      {"zone 1 moved", [&] { Glisse(600, 250, 700, 250); }},
      {"zone added", [&] { c.Ajoute(d.Nouveau(Genre::Zone), "ajout texte"); }},
      {"second zone added", [&] { c.Ajoute(d.Nouveau(Genre::Zone), "ajout texte"); }},
      {"zone 2 deleted", [&] { c.Selectionne(z2); c.DemandeSuppression(); }},
      {"column added",
       [&] {
         const int cellule = c.Place(d.Nouveau(Genre::Donnee));
         colonne = c.Ajoute(d.Nouveau(Genre::Entete), "Ajout Prix", cellule, 2);
       }},
      {"its heading bold", [&] { c.Selectionne(colonne); c.ChangeGras(true); }},
      {"logo deleted", [&] { c.Selectionne(logo); c.Supprime(); }},
      {"third zone added", [&] { c.Ajoute(d.Nouveau(Genre::Zone), "ajout texte"); }},
  };
  const auto parId = [](std::vector<Element> v) {
    std::sort(v.begin(), v.end(), [](const Element& a, const Element& b) { return a.id < b.id; });
    return v;
  };
  std::vector<Disposition> avant;
  for (const Commande& k : commandes) {
    SCOPED_TRACE(k.quoi);
    avant.push_back(d);
    k.fait();
    EXPECT_NE(d, avant.back());
  }
  // Back to the first command, which stays (the first record is never replayed). Each step
  // takes back the last one left.
  for (size_t i = std::size(commandes) - 1; i >= 1; --i) {
    SCOPED_TRACE(::testing::Message() << "undo of " << commandes[i].quoi);
    [&] {
      ASSERT_TRUE(c.Annule());
      EXPECT_EQ(parId(d.zones), parId(avant[i].zones)) << commandes[i].quoi;
      EXPECT_EQ(d.entetes, avant[i].entetes) << commandes[i].quoi;
      EXPECT_EQ(d.donnees, avant[i].donnees) << commandes[i].quoi;
      EXPECT_EQ(d.logo, avant[i].logo) << commandes[i].quoi;
    }();
  }
  EXPECT_EQ(Undo(), (std::vector<QString>{"Position"}));
  EXPECT_FALSE(c.Annule());
}

TEST_F(Concepteur_, UndoingADeletionPutsTheElementBackWholeAtTheEnd) {
  core::MsgBox = [](const QString&, int, const QString&) { return int(core::vbYes); };
  d.zones[0].FontBold = true;
  d.zones[0].BackColor = 0xC0FFFF;
  const Element avant = d.zones[0];
  c.Selectionne(z1);
  EXPECT_TRUE(c.DemandeSuppression());
  EXPECT_EQ(Undo(), (std::vector<QString>{"Suppression Ma société", "Base"}));
  c.Annule();
  ASSERT_EQ(d.zones.size(), 3u);
  EXPECT_EQ(d.zones.back(), avant);
  EXPECT_EQ(c.ElementCourant(), z1);
  // The only column: heading and its cell as they were, the table shown again.
  d.entetes.pop_back();
  d.donnees.pop_back();
  d.donnees[0].FontItalic = true;
  const Element t = d.entetes[0], cell = d.donnees[0];
  c.Selectionne(t.id);
  c.Supprime();
  EXPECT_FALSE(d.TableauVisible());
  c.Annule();
  ASSERT_EQ(d.entetes.size(), 1u);
  EXPECT_EQ(d.entetes[0], t);
  EXPECT_EQ(d.donnees[0], cell);
  // The logo.
  const Element l = *d.logo;
  c.Selectionne(logo);
  c.Supprime();
  EXPECT_FALSE(d.logo);
  c.Annule();
  EXPECT_EQ(d.logo, l);
}

TEST_F(Concepteur_, RecordsFollowTheirElementAcrossTheRenumberingOfADeletion) {
  c.Selectionne(z3);
  c.ChangeGras(true);
  c.ChangeItalique(true);
  c.Selectionne(z1);
  c.Supprime();  // zones 2 and 3 become 1 and 2
  EXPECT_EQ(d.Numero(z3), 2);
  c.Annule();  // zone 1 back at the end
  c.Annule();  // the italic record written back to z3
  c.Annule();  // the bold-only record written back to z3
  EXPECT_TRUE(E(z3).FontBold);
  EXPECT_FALSE(E(z3).FontItalic);
  EXPECT_FALSE(E(z2).FontBold);
  EXPECT_FALSE(E(z1).FontBold);
  // A record whose element is gone is skipped: nothing comes back, nothing else changes.
  c.Selectionne(z2);
  c.ChangeTaille(20);
  c.ChangeGras(true);
  const std::vector<Element> zones = [&] {
    auto v = d.zones;
    std::erase_if(v, [&](const Element& e) { return e.id == z2; });
    return v;
  }();
  d.zones = zones;
  EXPECT_TRUE(c.Annule());
  EXPECT_EQ(d.zones, zones);
}

TEST_F(Concepteur_, DeletingRenumbersWithoutGapsAndAsksByKind) {
  std::vector<QString> questions;
  int reponse = core::vbNo;
  core::MsgBox = [&](const QString& q, int, const QString&) {
    questions.push_back(q);
    return reponse;
  };
  const int z4 = c.Place(d.Nouveau(Genre::Zone));
  c.Selectionne(z2);
  EXPECT_FALSE(c.DemandeSuppression());  // No: nothing changes, nothing recorded
  EXPECT_EQ(d.zones.size(), 4u);
  EXPECT_EQ(c.historique().Nombre(), 0);
  reponse = core::vbYes;
  const Rect place3 = Geo(E(z3));
  c.Touche(Qt::Key_Delete, false);
  EXPECT_EQ(d.zones.size(), 3u);
  EXPECT_EQ(d.Numero(z3), 2);
  EXPECT_EQ(d.Numero(z4), 3);
  EXPECT_EQ(Geo(E(z3)), place3);
  EXPECT_EQ(c.ElementCourant(), 0);
  // A heading among two: its cell goes with it, the other column stays where it was.
  const Element reste = d.entetes[1], resteCellule = d.donnees[1];
  c.Selectionne(d.entetes[0].id);
  c.Touche(Qt::Key_Delete, false);
  EXPECT_EQ(d.entetes, std::vector<Element>{reste});
  EXPECT_EQ(d.donnees, std::vector<Element>{resteCellule});
  c.Selectionne(img);
  c.Touche(Qt::Key_Delete, false);
  c.Selectionne(logo);
  c.Touche(Qt::Key_Delete, false);
  EXPECT_TRUE(d.images.empty());
  EXPECT_FALSE(d.logo);
  // Neither the table, nor the article picture, nor a data cell is asked about or removed.
  d.imageArticle = d.Nouveau(Genre::ImageArticle);
  for (int id : {1, d.imageArticle->id, d.donnees[0].id}) {
    c.Selectionne(id);
    c.Touche(Qt::Key_Delete, false);
  }
  EXPECT_TRUE(d.imageArticle);
  EXPECT_EQ(d.donnees.size(), 1u);
  EXPECT_EQ(questions, (std::vector<QString>{"Supprimer Bonjour ?", "Supprimer Bonjour ?",
                                             "Supprimer Désignation ?", "Supprimer cette image ?",
                                             "Supprimer le logo ?"}));
}

TEST_F(Concepteur_, AZoneReusedByAnInsertionIsRecordedAsAChange) {
  c.Selectionne(z1);
  c.ChangeGras(true);
  // The company line's insertion finds its zone on the page and places it again.
  d.zones[0].Left = 3000;
  c.EnregistreAction(z1, true, "ajout Ma société");
  EXPECT_EQ(Undo(), (std::vector<QString>{"Gras", "ajout Ma société"}));
  EXPECT_FALSE(c.historique().Actions()[1].Creation);
  c.Annule();
  ASSERT_NE(d.Trouve(z1), nullptr);
  EXPECT_EQ(E(z1).Left, 120);
  // A companion that was already there is not removed with a new element either.
  const int nouveau = c.Place(d.Nouveau(Genre::Zone));
  c.Selectionne(nouveau);
  c.EnregistreAction(nouveau, true, "ajout Total HT", z3, 0);
  c.Annule();
  EXPECT_EQ(d.Trouve(nouveau), nullptr);
  EXPECT_NE(d.Trouve(z3), nullptr);
}

TEST_F(Concepteur_, AnUndoStepNeverRunsInsideAnother) {
  c.Selectionne(z1);
  c.ChangeTaille(12);
  c.ChangeTaille(14);
  c.ChangeTaille(16);
  int imbriques = 0;
  c.SurModification = [&] { imbriques += c.Annule() ? 1 : 0; };  // Ctrl+Z during the step
  EXPECT_TRUE(c.Annule());
  EXPECT_EQ(imbriques, 0);
  EXPECT_EQ(E(z1).FontSize, 14);
  EXPECT_EQ(c.historique().Nombre(), 2);
}

}  // namespace
