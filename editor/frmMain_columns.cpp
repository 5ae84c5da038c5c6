// The seven columns of the line table: headers and their default geometry, the options that hide
// the first column and the discount column, the width sliders of the page-layout mode, the
// return to the default widths, the tooltips of the line controls, the header menu, and the
// horizontal placement of every line control under its header.
#include <algorithm>

#include "core/Module1.h"
#include "editor/param_ini.h"
#include "core/modFiles_etat.h"
#include "platform/regional.h"
#include "editor/lines_geometry.h"
#include "editor/frmMain.h"
#include "editor/rabais_lignes.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace {

// One header's design place: titre is UTF-8 text, left and width are in the form's units, and
// align is passed to setAlignment as it stands.
struct Colonne {
  const char* titre;
  int left, width, align;
};
// Design places of the headers; the defaults differ only by the VAT column's width (640).
constexpr Colonne kColonnes[7] = {
    {"n° article", 0, 1100, ui::vbLeftJustify},    {"description", 1100, 3100, ui::vbLeftJustify},
    {"prix unit. HT", 4200, 1120, ui::vbCenter},   {"rabais", 5325, 1100, ui::vbCenter},
    {"quantité", 6420, 1100, ui::vbCenter},        {"Montant", 7520, 1480, ui::vbCenter},
    {"TVA", 9000, 645, ui::vbCenter},
};
// LargeursDefaut uses this width for column 6 instead of the table's 645, so after a reset the
// headers end at 9000 + 640 = 9640.
constexpr int kLargeurTVADefaut = 640;

}  // namespace

// The headers in txtCol carry the layout. ColsWidth, scrollGrid_Change and LargeursDefaut change
// the left and width of the headers, then call PosGrid, which copies them to the controls of the
// lines. A header moved without a call to PosGrid afterwards leaves the controls under it where
// they were.
void FrmMain::designColumns() {
  using namespace ui::dessin;
  txtCol.setName(QStringLiteral("txtCol"));
  scrollGrid.setName(QStringLiteral("scrollGrid"));
  lblColonnes.setName(QStringLiteral("lblColonnes"));
  cmdCouleur.setName(QStringLiteral("cmdCouleur"));
  cmdMiseenPage.setName(QStringLiteral("cmdMiseenPage"));
  for (int k = 0; k < 7; ++k) {
    ui::TextBox& t = txtCol[k];
    t.Move(kColonnes[k].left, 5280, kColonnes[k].width, 360);
    // The titles hold accented letters and the degree sign, so they must be read as UTF-8.
    t.setText(QString::fromUtf8(kColonnes[k].titre));
    t.setBackColor(0x404040);
    t.setForeColor(0xFFFFFF);
    ui::Font f;
    f.name = QStringLiteral("Arial");
    f.size = 8.25;
    t.setFont(f);
    t.setAlignment(kColonnes[k].align);
    t.setMousePointer(ui::vbArrow);
  }
  // Six sliders serve seven columns: the last one has none and takes up the change when column 5
  // is resized. A slider's value is its column's width, so the maximum of 15000 is also the widest
  // column a slider can show.
  for (int k = 0; k < 6; ++k) {
    ui::HScrollBar& s = scrollGrid[k];
    s.Move(0, 5040, 495, 255);
    s.setMax(15000);
    s.setSmallChange(10);
    s.setLargeChange(20);
    s.setVisible(false);
    // In the page-layout mode each grip stands over the foot of the page head, above the title
    // of its column.
    allowStacking(s, fraHeader);
  }

  const ui::Place places[] = {
      // The options of the columns, in the options frame
      {&fraCols, nullptr, "Colonnes", 120, 960, 2415, 855},
      {&chkMasqueCol1, nullptr, "Masquer 1ère colonne", 120, 240, 2175, 255},
      {&chkMasqueR, nullptr, "Masquer colonne rabais", 120, 540, 2175, 255, 0, nullptr,
       "Masquer colonne Rabais"},
      // "Tableau d'articles" of the page-layout panel
      {&fraColonnes, nullptr, "Tableau d'articles", 120, 6240, 4215, 2655},
      {&lblColonnes[0], nullptr, "Entêtes", 120, 300, 1335, 255},
      {&cmdCouleur[0], nullptr, "...", 1560, 240, 495, 375, 0, nullptr,
       "Mise en forme des titres de colonnes"},
      {&lblColonnes[1], nullptr, "Autres lignes", 2160, 300, 1335, 255},
      {&cmdCouleur[1], nullptr, "...", 3600, 240, 495, 375, 0, nullptr, "Polices des articles"},
      {&cmdCouleur[2], nullptr, "...", 3000, 780, 495, 375, 0, nullptr,
       "Polices des titres et sous-totaux"},
      {&cmdFondTitre, nullptr, "...", 3600, 780, 495, 375, 0, nullptr, "Couleur de fond"},
      {&cmdMiseenPage[2], nullptr, "Rétablir les largeurs par défaut", 120, 1500, 3975, 375},
      {&lblColonnes[2], nullptr, "Modifier les largeurs de colonnes à l'aide des curseurs.", 120,
       1980, 3975, 555, Retour},
  };
  ui::Dessine(places);

  // The header menu.
  mnuAlignEnTete.setName(QStringLiteral("mnuAlignEnTete"));
  const ui::PlaceMenu menus[] = {
      {&mnuColors, "mnuColors", "Entêtes", Cache},
      {&mnuFontTitres, "mnuFontTitres", "Police"},
      {&mnuAlignEnTetes, "mnuAlignEnTetes", "Alignement"},
      {&mnuAlignEnTete[0], nullptr, "Gauche"},
      {&mnuAlignEnTete[1], nullptr, "Droite"},
      {&mnuAlignEnTete[2], nullptr, "Centre"},
      {&mnuPolice, "mnuPolice", "Couleur des caractères"},
      {&mnuFond, "mnuFond", "Couleur de fond"},
      {&mnuAnnulerColors, "mnuAnnulerColors", "Annuler"},
  };
  ui::Dessine(menus);

  chkMasqueCol1.Click = [this] { chkMasqueCol1_Click(); };
  chkMasqueR.Click = [this] { chkMasqueR_Click(); };
  scrollGrid.Change = [this](int Index) { scrollGrid_Change(Index); };
  cmdCouleur.Click = [this](int Index) { cmdCouleur_Click(Index); };
  cmdFondTitre.Click = [this] { cmdFondTitre_Click(); };
  cmdMiseenPage.Click = [this](int Index) {
    if (Index == 2) LargeursDefaut();
  };
  mnuAlignEnTete.Click = [this](int Index) { mnuAlignEnTete_Click(Index); };
  mnuFontTitres.Click = [this] { mnuFontTitres_Click(); };
  mnuPolice.Click = [this] { mnuPolice_Click(); };
  mnuFond.Click = [this] { mnuFond_Click(); };
  txtCol.GotFocus = [this](int Index) { txtCol_GotFocus(Index); };
  txtCol.MouseUp = [this](int Index, int Button, int, double, double) {
    // In the page-layout mode a left click on a header opens its menu.
    if (Button == ui::vbLeftButton && fraMisePage.visible()) {
      // The choice must be stored before the menu opens, because mnuAlignEnTete_Click reads it.
      // The caption is set again since cmdCouleur_Click(0) leaves "Alignement (toutes)" there.
      EnTeteChoisi = Index;
      mnuAlignEnTetes.setCaption(QStringLiteral("Alignement"));
      PopupMenu(mnuColors);
    }
  };
}

// ---- Hiding options -------------------------------------------------------------------------

void FrmMain::chkMasqueCol1_Click() {
  // bRemplissage is set while code, not the user, changes the controls. Returning here keeps such
  // a change from laying out the columns again and from marking the document as modified.
  if (modFiles::bRemplissage) return;
  if (chkMasqueCol1.value() == ui::vbChecked) {
    // The pictures of the lines stand in column 0 (PosGrid), so hiding that column also unticks
    // and locks their option. Showing the column again unlocks the box but does not tick it.
    chkImages.setValue(ui::vbUnchecked);
    chkImages.setEnabled(false);
  } else {
    chkImages.setEnabled(true);
  }
  ColsWidth();
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

void FrmMain::chkMasqueR_Click() {
  if (modFiles::bRemplissage) return;
  // Only the user's choice to hide the column erases the discounts of the lines, and only once
  // the user has agreed to lose them; "Non" leaves the box unticked and the document as it was.
  const bool masque = chkMasqueR.value() == ui::vbChecked;
  // The tests run in this order so that the question is asked only when the column is being hidden
  // and RabaisSaisis reports discounts to lose.
  if (masque && lignes::RabaisSaisis(*this) &&
      ui::MsgBox(QStringLiteral("Les remises des lignes seront effacées. Continuer ?"),
                 ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
    // The flag makes the Click handler return at once if unticking the box from code calls it
    // again; otherwise the refusal would itself lay out the columns and mark the document as
    // modified.
    modFiles::bRemplissage = true;
    chkMasqueR.setValue(ui::vbUnchecked);
    modFiles::bRemplissage = false;
    return;
  }
  // Hiding passes true and erases the discounts; showing passes false and leaves texts and tags
  // alone.
  ColsWidth(masque);
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

// ---- Column layout --------------------------------------------------------------------------

void FrmMain::ColsWidth(bool EffaceRabais) {
  // R means the discount column is shown, F that the first column is shown.
  const bool R = chkMasqueR.value() == ui::vbUnchecked;
  const bool F = chkMasqueCol1.value() == ui::vbUnchecked;
  ui::TextBox &c0 = txtCol[0], &c1 = txtCol[1], &c2 = txtCol[2], &c3 = txtCol[3], &c4 = txtCol[4];

  // Discount column: column 2 ends where column 3 begins, or where the hidden column 3 ended.
  c3.setVisible(R);
  // From the design places, with column 3 shown, column 2 starts at 5325 - 1120 = 4205. Hidden, it
  // starts at 5325 + 1100 - 1120 = 5305 and gets the width 6420 - 5305 = 1115, up to column 4.
  c2.setLeft(R ? c3.left() - c2.width() : c3.left() + c3.width() - c2.width());
  const int w2 = (R ? c3.left() : c4.left()) - c2.left();
  if (w2 >= 0) c2.setWidth(w2);
  // The hidden column 3 is kept with its right edge on that of column 2: 5305 + 1115 - 1100 =
  // 5320. A second call while hidden therefore changes nothing, and showing the column again finds
  // its place free.
  if (!R) c3.setLeft(c2.left() + c2.width() - c3.width());

  // Each line's amount, then the totals and the look of the whole document once, with the last
  // line (recomputing the whole document for every line made a long document quadratic).
  const std::vector<int> lignes = txtR.indices();
  // When the column is hidden without EffaceRabais, a line keeps its text and tag, so its discount
  // is there again once the column is shown. An empty tag becomes "0" when the column is shown.
  for (int i : lignes) {
    ui::TextBox& r = txtR[i];
    r.setVisible(R);
    if (R) {
      if (r.tag().isEmpty()) r.setTag(QStringLiteral("0"));
    } else if (EffaceRabais) {
      r.setText(QString());
      r.setTag(QStringLiteral("0"));
    }
    if (i == lignes.back())
      Montant(i);
    else
      MontantLigne(i);
  }

  // First column: the description fills the space up to column 2.
  c0.setVisible(F);
  // Column 0 keeps its own left and width while hidden, so it can come back. With column 2 at
  // 4205, the description is 4205 - 1100 = 3105 wide beside column 0, and 4205 wide without it.
  c1.setLeft(F ? c0.left() + c0.width() : 0);
  const int w1 = c2.left() - c1.left();
  if (w1 >= 0) c1.setWidth(w1);
  // A line whose amount box is hidden shows no article number, even when the column is shown.
  for (int i : txtN.indices()) txtN[i].setVisible(F && txtM[i].visible());

  // The sliders are set under the flag, or scrollGrid_Change would take each new value for a move
  // by the user and resize the neighbouring column.
  modFiles::bRemplissage = true;
  for (int k = 0; k < 6; ++k)
    if (txtCol[k].width() <= scrollGrid[k].max()) scrollGrid[k].setValue(txtCol[k].width());
  PosGrid();
  modFiles::bRemplissage = false;

  modFiles::MasqueRabais = chkMasqueR.value();
  modFiles::MasqueCol1 = chkMasqueCol1.value();
}

// ---- Horizontal placement -------------------------------------------------------------------

void FrmMain::PosGrid() {
  for (int k = 0; k < 6; ++k) {
    ui::HScrollBar& s = scrollGrid[k];
    // Centres the slider on its column: for column 0 at its design place, 0 + 550 - 247.5 = 302.5,
    // then rounded.
    s.setLeft(lines::Arrondi(txtCol[k].left() + txtCol[k].width() / 2.0 - s.width() / 2.0));
    // With the right panel visible, the sliders' visibility is left as it is. Otherwise a slider
    // follows its header, so a hidden column has none.
    if (!fraDroite.visible()) s.setVisible(txtCol[k].visible());
  }
  const ui::TextBox &c0 = txtCol[0], &c1 = txtCol[1], &c5 = txtCol[5];
  // Each index of txtD must also exist in the other arrays of line controls. Tops are passed back
  // unchanged.
  for (int i : txtD.indices()) {
    txtN[i].Move(c0.left(), txtN[i].top(), c0.width());
    imgArt[i].Move(c0.left(), imgArt[i].top(), c0.width());
    ui::TextBox& d = txtD[i];
    // The description's width depends on which boxes of the line are visible, so visibility must
    // be settled before this runs. At the design places, a line with a quantity keeps 3100; one
    // with only an amount runs from 1100 to 7520, so 6420; one with neither covers columns 0 to 5,
    // so 9000.
    if (txtQ[i].visible())
      d.Move(c1.left(), d.top(), c1.width());
    else if (txtM[i].visible())
      d.Move(c1.left(), d.top(), std::max(0, c5.left() - c1.left()));
    else
      d.Move(c0.left(), d.top(), std::max(0, c5.left() + c5.width() - c0.left()));
    txtU[i].Move(txtCol[2].left(), txtU[i].top(), txtCol[2].width());
    txtR[i].Move(txtCol[3].left(), txtR[i].top(), txtCol[3].width());
    txtQ[i].Move(txtCol[4].left(), txtQ[i].top(), txtCol[4].width());
    txtM[i].Move(txtCol[5].left(), txtM[i].top(), txtCol[5].width());
    cmbTVA[i].Move(txtCol[6].left(), cmbTVA[i].top(), txtCol[6].width());
  }
  lstArticles.setWidth(txtD[0].width() + txtN[0].width() + txtU[0].width());
}

// ---- Width sliders --------------------------------------------------------------------------

void FrmMain::scrollGrid_Change(int Index) {
  // The value changes made below, in ColsWidth and for the neighbour's slider come back here; the
  // flag stops them.
  if (modFiles::bRemplissage) return;
  const int k = Index;
  ui::HScrollBar& s = scrollGrid[k];
  ui::TextBox& ck = txtCol[k];
  // A width of 10 or less is refused, and the slider returns to the column's present width.
  if (s.value() <= 10) {
    s.setValue(ck.width());
    return;
  }
  // d is what the column gives up and its right neighbour gains. From the design places, column 2
  // pulled from 1120 to 1000 gives d = 120: column 3 widens to 1220 and starts at 5205, so its
  // right edge stays at 6425. A negative d widens the column at the neighbour's expense.
  const int d = ck.width() - s.value();
  modFiles::bRemplissage = true;
  // With the discount column hidden, the visible neighbour of column 2 is column 4.
  const int j = (chkMasqueR.value() == ui::vbChecked && k == 2) ? 4 : k + 1;
  ui::TextBox& cj = txtCol[j];
  ck.setWidth(ck.width() - d);
  if (cj.width() + d < 0) {
    // The slider was pulled past the neighbour's right edge: keep what is done.
    PosGrid();
    // The flag must be cleared on this exit too, or later slider moves and clicks on the two
    // hiding boxes would be ignored.
    modFiles::bRemplissage = false;
    return;
  }
  cj.setWidth(cj.width() + d);
  if (k == 5) {
    // Column 6 has no slider to update. With column 5 cut from 1480 to 1400, it starts at 8920 and
    // is 725 wide, still ending at 9645.
    txtCol[6].setLeft(txtCol[5].left() + txtCol[5].width());
  } else {
    cj.setLeft(cj.left() - d);
    scrollGrid[j].setValue(cj.width());
  }
  s.setValue(ck.width());
  PosGrid();
  modFiles::bRemplissage = false;
}

// ---- Default columns ------------------------------------------------------------------------

void FrmMain::LargeursDefaut() {
  // The boxes are unticked before the columns are placed, so that any layout their handlers make
  // is overwritten by the defaults below.
  chkMasqueR.setValue(ui::vbUnchecked);
  chkMasqueCol1.setValue(ui::vbUnchecked);
  txtCol[0].setVisible(true);
  txtCol[3].setVisible(true);
  for (int k = 0; k < 7; ++k) {
    const int left = k == 0 ? txtCol[0].left() : kColonnes[k].left;
    txtCol[k].Move(left, txtCol[k].top(), k == 6 ? kLargeurTVADefaut : kColonnes[k].width);
  }
  // This loop must stay apart from the one above: once all headers have their final width, a
  // Change event fired here finds d = 0 and moves nothing.
  for (int k = 0; k < 6; ++k) {
    scrollGrid[k].setVisible(true);
    scrollGrid[k].setValue(txtCol[k].width());
  }
  PosGrid();
}

// ---- Tooltips -------------------------------------------------------------------------------

void FrmMain::InfoBullesLignes() {
  // The tips copy the header texts as they are now, so a line added or a title changed later needs
  // another call. The carriage return puts the double-click hint on a second line.
  const QString prix = txtCol[2].text() + QStringLiteral(" HT") + QChar(13) +
                       QStringLiteral("(TTC=>HT double-clic)");
  for (int i : txtN.indices()) {
    txtN[i].setToolTipText(txtCol[0].text());
    txtD[i].setToolTipText(txtCol[1].text());
    txtU[i].setToolTipText(prix);
    txtR[i].setToolTipText(txtCol[3].text());
    txtQ[i].setToolTipText(txtCol[4].text());
    txtM[i].setToolTipText(txtCol[5].text());
    cmbTVA[i].setToolTipText(txtCol[6].text());
  }
}

// ---- Header and style formatting ------------------------------------------------------------

void FrmMain::cmdCouleur_Click(int Index) {
  switch (Index) {
    case 0:
      // -1 stands for all headers in mnuAlignEnTete_Click.
      EnTeteChoisi = -1;
      mnuAlignEnTetes.setCaption(QStringLiteral("Alignement (toutes)"));
      PopupMenu(mnuColors);
      break;
    case 1:
      ShowFonts(txtN);
      ChangeFontTableau(txtN);
      break;
    case 2:
      ShowFonts(txtTitre);
      for (int i : txtD.indices()) txtD_LostFocus(i);
      break;
    default:
      break;
  }
}

void FrmMain::cmdFondTitre_Click() {
  CommonDialog1.color = txtTitre.backColor();
  // A cancelled dialog leaves the colour as it was.
  if (!CommonDialog1.ShowColor()) return;
  txtTitre.setBackColor(CommonDialog1.color);
}

void FrmMain::mnuAlignEnTete_Click(int Index) {
  if (EnTeteChoisi < 0) {
    // Index goes straight to setAlignment, so the order of the menu entries (left, right, centre)
    // must match the values 0, 1 and 2 of the alignment constants.
    for (ui::TextBox& t : txtCol) t.setAlignment(Index);
  } else if (txtCol.exists(EnTeteChoisi)) {
    txtCol[EnTeteChoisi].setAlignment(Index);
  }
}

void FrmMain::mnuFontTitres_Click() { ShowFonts(txtCol); }

void FrmMain::mnuPolice_Click() {
  // Column 0 gives the dialog its starting colour, and the choice goes to all headers, even when
  // the menu was opened from a single one; mnuFond_Click works the same way.
  CommonDialog1.color = txtCol[0].foreColor();
  if (!CommonDialog1.ShowColor()) return;
  for (ui::TextBox& t : txtCol) t.setForeColor(CommonDialog1.color);
}

void FrmMain::mnuFond_Click() {
  CommonDialog1.color = txtCol[0].backColor();
  if (!CommonDialog1.ShowColor()) return;
  for (ui::TextBox& t : txtCol) t.setBackColor(CommonDialog1.color);
}

void FrmMain::txtCol_GotFocus(int Index) {
  (void)Index;
  // Passes the focus on at once, so that a header does not keep the keyboard.
  VScroll1.SetFocus();
}

void FrmMain::txtTitre_GotFocus() { cmdCouleur[2].SetFocus(); }

// ---- Fonts of the page layout ---------------------------------------------------------------

void FrmMain::ChangeFontTableau(ui::ControlArray<ui::TextBox>& Base) {
  // Only the first box of Base serves as the model; the fonts of its other boxes are not read.
  const ui::Font& b = Base[Base.LBound()].font();
  auto applique = [&b](ui::Control& c) {
    // Starts from the control's own font so that attributes other than name, size, bold and italic
    // are kept.
    ui::Font f = c.font();
    f.name = b.name;
    f.size = b.size;
    f.bold = b.bold;
    f.italic = b.italic;
    c.setFont(f);
  };
  for (int i : txtN.indices()) {
    for (auto* a : {&txtN, &txtU, &txtR, &txtQ, &txtM}) applique((*a)[i]);
    applique(cmbTVA[i]);
    applique(lblD[i]);
  }
  // The description boxes are not given the font above; their LostFocus handler is run for each
  // line instead.
  for (int i : txtD.indices()) txtD_LostFocus(i);
}
