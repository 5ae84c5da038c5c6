// The header wizard. Its rules without windows (steps, scroll values, handles, palette, logo
// drag) are in document/entete_config.h; this file lays out the window and binds its controls.
#include "settings/frmConfig.h"

#include <QFileInfo>

#include <cmath>

#include "core/Module1.h"
#include "document/entete_config.h"
#include "settings/choix_image.h"
#include "settings/page.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "ui/dessin.h"

namespace {

// The background of a style button or alignment button that is on.
constexpr int kActif = 0xC0E0FF;

// The rectangle is relative to the control's own container. Shape1 and the preview frames all
// stand on the form itself, so their rectangles can be compared with each other directly.
zones::Rect Place(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

}  // namespace

// The handlers are bound last, so that nothing design() sets can run one of them on a half-built
// window.
FrmConfig::FrmConfig() : ui::Form(QStringLiteral("frmConfig")) {
  design();
  lieEvenements();
}

void FrmConfig::design() {
  setCaption(QStringLiteral("Configuration"));
  setBorderStyle(ui::vbFixedSingle);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 10515, 10080);

  using namespace ui::dessin;
  // The four edit frames share one rectangle, because AfficheEtape shows at most one of them at a
  // time. The palette likewise takes exactly the rectangle of the formatting bar and starts
  // hidden.
  const ui::Place places[] = {
      {&lblStep, "lblStep", nullptr, 360, 120, 9675, 315, Gras | Transparent},
      // The edit frames of the steps: the logo, the company, the information lines, the free text
      {&fra[0], "fra", "Logo", 360, 480, 5040, 2760},
      {&cmdLoadImage, "cmdLoadImage", "Sélectionner Image", 240, 360, 2055, 375},
      {&chkProportion, "chkProportion", "Garder proportions", 240, 900, 2400, 255},
      {&lblConseil, "lblConseil", "Redimensionner et déplacer votre logo avec la souris", 240, 1380,
       4560, 495, Transparent},
      {&fra[1], "fra", "Nom et adresse", 360, 480, 5040, 2760},
      {&txtSociete[0], nullptr, nullptr, 240, 300, 4560, 315},
      {&txtSociete[1], nullptr, nullptr, 240, 840, 4560, 315},
      {&txtSociete[2], nullptr, nullptr, 240, 1380, 4560, 315},
      {&txtSociete[3], nullptr, nullptr, 240, 1920, 4560, 315},
      {&fra[2], "fra", "Informations", 360, 480, 5040, 2760},
      {&txtInfo[0], nullptr, nullptr, 240, 300, 4560, 315},
      {&txtInfo[1], nullptr, nullptr, 240, 690, 4560, 315},
      {&txtInfo[2], nullptr, nullptr, 240, 1080, 4560, 315},
      {&txtInfo[3], nullptr, nullptr, 240, 1470, 4560, 315},
      {&txtInfo[4], nullptr, nullptr, 240, 1860, 4560, 315},
      {&txtInfo[5], nullptr, nullptr, 240, 2250, 4560, 315},
      {&fra[3], "fra", "Texte libre (slogan ou autre)", 360, 480, 5040, 2760},
      {&txtSlogan, "txtSlogan", nullptr, 240, 360, 4560, 735, MultiLigne},
      // The formatting bar
      {&fraPolice, "fraPolice", nullptr, 5520, 480, 4515, 2760},
      {&lblPolices, "lblPolices", "Caractères", 120, 180, 2175, 255},
      {&lstPolices, "lstPolices", nullptr, 120, 420, 2175, 2220},
      {&cmbSize, "cmbSize", nullptr, 2400, 420, 1035, 315, Liste, nullptr, nullptr,
       "8\n9\n10\n11\n12\n14\n16\n18\n20\n22\n24"},
      {&cmdBold, "cmdBold", "G", 2400, 840, 375, 315, Gras, nullptr, "Gras"},
      {&cmdItalic, "cmdItalic", "I", 2820, 840, 375, 315, Italique, nullptr, "Italique"},
      {&cmdUnderline, "cmdUnderline", "S", 3240, 840, 375, 315, Souligne, nullptr, "Souligner"},
      {&cmdForePolice, "cmdForePolice", "Couleur", 2400, 1260, 1215, 315, 0, nullptr,
       "Couleur de la police"},
      {&picFore, "picFore", nullptr, 2400, 1620, 1215, 120, SansBord},
      {&optAlign[0], "optAlign", "Aligner à gauche", 2400, 1860, 1995, 255},
      {&optAlign[1], "optAlign", "Centrer", 2400, 2130, 1995, 255},
      {&optAlign[2], "optAlign", "Aligner à droite", 2400, 2400, 1995, 255},
      // The palette over the formatting bar (its swatches are placed below)
      {&fraColors, "fraColors", nullptr, 5520, 480, 4515, 2760, Cache},
      {&cmdAutreCouleur, "cmdAutreCouleur", "Autre couleur", 3120, 240, 1275, 375},
      {&cmdFermer, "cmdFermer", "Fermer", 3120, 720, 1275, 375},
      // The preview area and its scroll bars, the preview frames hidden until their step
      {&HScroll1, "HScroll1", nullptr, 360, 3360, 9675, 240},
      {&VScroll1, "VScroll1", nullptr, 120, 3600, 240, 5175},
      {&Shape1, "Shape1", "Emplacement dans l'entête de page", 360, 3600, 9675, 5175},
      {&fraImg, "fraImg", nullptr, 480, 3840, 2400, 1200, SansBord | Cache},
      {&fraSociete, "fraSociete", nullptr, 5400, 3840, 4200, 1030, SansBord | Cache},
      {&fraInfos, "fraInfos", nullptr, 480, 5400, 4200, 1540, SansBord | Cache},
      {&fraSlogan, "fraSlogan", nullptr, 5400, 7680, 4560, 735, SansBord | Cache},
      // The buttons
      {&cmdUndo, "cmdUndo", "Abandonner", 360, 8940, 1455, 375},
      {&cmdPrevious, "cmdPrevious", "Précédent", 7080, 8940, 1455, 375, Inactif},
      {&cmdNext, "cmdNext", "Suivant", 8580, 8940, 1455, 375},
  };
  // The rows of these text boxes carry no name, so it is given once to the whole array.
  txtSociete.setName(QStringLiteral("txtSociete"));
  txtInfo.setName(QStringLiteral("txtInfo"));
  ui::Dessine(places);
  // These three buttons have no state of their own: their background colour shows whether the
  // style is on, and cmdStyle_Click reads it back from there.
  for (ui::CommandButton* b : {&cmdBold, &cmdItalic, &cmdUnderline}) b->setStyle(1);
  picFore.setBackColor(0);
  lstPolices.setSorted(true);

  // The palette: six rows of eight swatches.
  picColor.setName(QStringLiteral("picColor"));
  // Swatches are 300 wide on a pitch of 360, which leaves gaps of 60. Swatch 13, for instance,
  // falls in column 5 of row 1, at left 1920 and top 600.
  for (int i = 0; i < 48; ++i) {
    picColor[i].Move(120 + 360 * (i % 8), 240 + 360 * (i / 8), 300, 300);
    picColor[i].setBackColor(entete::CouleurPalette(i));
  }
  allowStacking(fraColors, fraPolice);

  // The preview: the logo, the company (bold Arial), the information lines and the free text.
  imgLogo.setName(QStringLiteral("imgLogo"));
  // The picture is stretched to the control, so resizing imgLogo with its frame is enough to scale
  // the logo.
  imgLogo.setStretch(true);
  imgLogo.setMousePointer(ui::vbSizeAll);
  lblSociete.setName(QStringLiteral("lblSociete"));
  lblInfo.setName(QStringLiteral("lblInfo"));
  lblSlogan.setName(QStringLiteral("lblSlogan"));
  // Lines are 255 high and follow each other without a gap: four take 1020 of the 1030 of
  // fraSociete, six take 1530 of the 1540 of fraInfos. Another line height needs other frame
  // heights.
  const ui::Place apercu[] = {
      {&lblSociete[0], nullptr, "Société", 0, 0, 4200, 255},
      {&lblSociete[1], nullptr, "Rue et n°", 0, 255, 4200, 255},
      {&lblSociete[2], nullptr, "case postale", 0, 510, 4200, 255},
      {&lblSociete[3], nullptr, "Localité", 0, 765, 4200, 255},
      {&lblInfo[0], nullptr, "Info", 0, 0, 4200, 255},
      {&lblInfo[1], nullptr, "Info", 0, 255, 4200, 255},
      {&lblInfo[2], nullptr, "Info", 0, 510, 4200, 255},
      {&lblInfo[3], nullptr, "Info", 0, 765, 4200, 255},
      {&lblInfo[4], nullptr, "Info", 0, 1020, 4200, 255},
      {&lblInfo[5], nullptr, "Info", 0, 1275, 4200, 255},
  };
  ui::Font arial{QStringLiteral("Arial"), 10, true};
  for (ui::Label& l : lblSociete) l.setFont(arial);
  arial.bold = false;
  for (ui::Label& l : lblInfo) l.setFont(arial);
  lblSlogan[0].setFont(arial);
  ui::Dessine(apercu);
  lblSlogan[0].setCaption(QStringLiteral("Slogan"));
  shSelect.setName(QStringLiteral("shSelect"));
  // The handles stay hidden at the corner of the window until PlacePoignees gives them a frame to
  // surround.
  for (int i = 0; i < 8; ++i) {
    shSelect[i].setBackStyle(1);
    shSelect[i].setBackColor(0);
    shSelect[i].Move(0, 0, 105, 105);
    shSelect[i].setVisible(false);
  }
  // The preview frames, the handles and the preview area may stand over each other.
  ui::Frame* cadres[] = {&fraImg, &fraSociete, &fraInfos, &fraSlogan};
  for (ui::Frame* a : cadres) {
    allowStacking(*a, Shape1);
    for (ui::Frame* b : cadres)
      if (a != b) allowStacking(*a, *b);
    for (int i = 0; i < 8; ++i) allowStacking(shSelect[i], *a);
  }
  for (int i = 0; i < 8; ++i) allowStacking(shSelect[i], Shape1);
  // A scroll value is added as it is to the corner of Shape1, so these steps are distances in the
  // units of the layout: an arrow moves the frame by 10.
  VScroll1.setSmallChange(10);
  VScroll1.setLargeChange(20);
  HScroll1.setSmallChange(10);
  HScroll1.setLargeChange(20);
}

void FrmConfig::lieEvenements() {
  cmdNext.Click = [this] { cmdNext_Click(); };
  cmdPrevious.Click = [this] { cmdPrevious_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
  cmdLoadImage.Click = [this] { cmdLoadImage_Click(); };
  lstPolices.Click = [this] { lstPolices_Click(); };
  cmbSize.Click = [this] { cmbSize_Click(); };
  cmdBold.Click = [this] { cmdStyle_Click(cmdBold); };
  cmdItalic.Click = [this] { cmdStyle_Click(cmdItalic); };
  cmdUnderline.Click = [this] { cmdStyle_Click(cmdUnderline); };
  cmdForePolice.Click = [this] { cmdForePolice_Click(); };
  cmdFermer.Click = [this] { fraColors.setVisible(false); };
  picColor.Click = [this](int Index) { picColor_Click(Index); };
  optAlign.Click = [this](int Index) { optAlign_Click(Index); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  HScroll1.Change = [this] { HScroll1_Change(); };
  // Edit boxes and preview labels are paired by index alone, so the two arrays of each pair must
  // keep the same size.
  txtSociete.Change = [this](int i) { lblSociete[i].setCaption(txtSociete[i].text()); };
  txtInfo.Change = [this](int i) { lblInfo[i].setCaption(txtInfo[i].text()); };
  txtSlogan.Change = [this] { lblSlogan[0].setCaption(txtSlogan.text()); };
  imgLogo.MouseDown = [this](int Button, int, double X, double Y) {
    imgLogo_MouseDown(Button, X, Y);
  };
  imgLogo.MouseMove = [this](int, int, double X, double Y) { imgLogo_MouseMove(X, Y); };
  // Releasing whichever button ends the drag, although only the left one starts it.
  imgLogo.MouseUp = [this](int, int, double, double) { bDragLogo = false; };
}

void FrmConfig::Form_Load() {
  // On Windows, a font name that begins with "@" is the variant for vertical text, which is left
  // out of the list.
  for (const QString& f : ui::screenFonts())
    if (!f.startsWith(QLatin1Char('@'))) lstPolices.AddItem(f);
  // Frames, label and logo get their sizes before AfficheEtape, which derives the scroll range and
  // the handles from the size of the current frame.
  fraSlogan.Move(fraSlogan.left(), fraSlogan.top(), txtSlogan.width(), txtSlogan.height());
  lblSlogan[0].Move(0, 0, fraSlogan.width(), fraSlogan.height());
  imgLogo.Move(0, 0, fraImg.width(), fraImg.height());
  Etape = 1;
  AfficheEtape();
}

void FrmConfig::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  fraPolice.setBackColor(Module1::CouleurFond);
  for (int i = 0; i < 4; ++i) fra[i].setBackColor(Module1::CouleurFond);
}

// Makes the window match Etape: picks the element the step works on, selects it, then shows the
// step's edit frame. Preview frames are made visible here but not hidden again, so the header
// builds up from step to step, and going back leaves the later elements in view.
void FrmConfig::AfficheEtape() {
  const entete::Etape& e = entete::EtapeConfig(Etape);
  switch (e.element) {
    case entete::Element::Logo: Element = nullptr; CadreElement = &fraImg; break;
    case entete::Element::Societe: Element = &lblSociete; CadreElement = &fraSociete; break;
    case entete::Element::Infos: Element = &lblInfo; CadreElement = &fraInfos; break;
    case entete::Element::Slogan: Element = &lblSlogan; CadreElement = &fraSlogan; break;
    // Such a step keeps the element and the frame of the step shown before it, with their scroll
    // values and formatting state untouched.
    case entete::Element::Inchange: break;
  }
  if (e.element != entete::Element::Inchange) {
    SelectionElement();
    CadreElement->setVisible(true);
  }
  lblStep.setCaption(QString::fromUtf16(e.titre));
  for (int i = 0; i < 4; ++i) fra[i].setVisible(false);
  // A negative cadre means that the step has no edit frame; all four then stay hidden.
  if (e.cadre >= 0) fra[e.cadre].setVisible(true);
  cmdNext.setCaption(entete::LegendeSuivant(Etape));
  cmdPrevious.setEnabled(Etape > 1);
}

// Makes CadreElement the frame under the scroll bars and handles, and loads the formatting bar
// from its labels. AfficheEtape must have set Element and CadreElement first.
void FrmConfig::SelectionElement() {
  if (!CadreElement) return;
  // A frame placed out of the preview area is brought back within the scroll bars' range.
  const entete::Defilement d = entete::DefilementCadre(Place(Shape1), Place(*CadreElement));
  // Setting a maximum or a value may fire Change. The flag keeps the handlers from moving the
  // frame while only some of the four values are set; it is moved once below, with both offsets
  // known.
  bSelection = true;
  VScroll1.setMax(d.vMax);
  VScroll1.setValue(d.vValeur);
  HScroll1.setMax(d.hMax);
  HScroll1.setValue(d.hValeur);
  bSelection = false;
  // The scroll values are offsets from the corner of the preview area: with Shape1 at top 3600, a
  // vertical value of 240 puts the frame at 3840.
  CadreElement->Move(Shape1.left() + d.hValeur, Shape1.top() + d.vValeur);
  // Brought to the front in this order, the current frame ends on top and the logo just under it,
  // above the other elements.
  fraImg.ZOrder(0);
  CadreElement->ZOrder(0);

  // Without labels there is no format to read, so the bar's controls keep what they showed. The
  // bar itself is hidden at step 1 only.
  if (Etape == 1 || !Element) {
    fraPolice.setVisible(Etape != 1);
    PlacePoignees();
    return;
  }
  // The first label speaks for the whole element, since the formatting bar applies each change to
  // all its labels together.
  const ui::Label& l = (*Element)[0];
  // The name must match exactly. A font missing from the list gives -1, and the list then keeps
  // its previous selection.
  const int police = [&] {
    for (int i = 0; i < lstPolices.listCount(); ++i)
      if (lstPolices.list(i) == l.fontName()) return i;
    return -1;
  }();
  if (police >= 0) lstPolices.setListIndex(police);
  // The list holds whole sizes, so the size is rounded first: 9.75 looks for "10". A size that is
  // not offered, such as 13, leaves the selection as it was.
  const int taille = cmbSize.findItem(QString::number(std::lround(l.fontSize())));
  if (taille >= 0) cmbSize.setListIndex(taille);
  const std::pair<ui::CommandButton*, bool> styles[] = {
      {&cmdBold, l.fontBold()}, {&cmdItalic, l.fontItalic()}, {&cmdUnderline, l.fontUnderline()}};
  for (const auto& [b, actif] : styles) b->setBackColor(actif ? kActif : ui::vbButtonFace);
  const int align = l.alignment() == ui::vbCenter ? 1 : l.alignment() == ui::vbRightJustify ? 2 : 0;
  // An option that is already on may not report a click when set again, so its handler is called
  // directly; otherwise switching it on runs the handler through Click. Either way the button
  // colours are brought up to date.
  if (optAlign[align].value()) optAlign_Click(align);
  else optAlign[align].setValue(true);
  picFore.setBackColor(l.foreColor());
  fraPolice.setVisible(true);
  PlacePoignees();
}

// Places the eight handles around the current frame. SelectionElement calls it after its own
// ZOrder calls, because the handles must come to the front last or the frame would cover them.
void FrmConfig::PlacePoignees() {
  if (!CadreElement) return;
  const auto p = entete::Poignees(Place(*CadreElement));
  for (int i = 0; i < 8; ++i) {
    shSelect[i].Move(p[i].x, p[i].y);
    shSelect[i].setVisible(true);
    shSelect[i].ZOrder(0);
  }
}

// Runs Action on each label of the current element. While the logo is current Element is null and
// nothing happens, so the formatting handlers need no check of their own.
void FrmConfig::pourChaqueLabel(const std::function<void(ui::Label&)>& Action) {
  if (!Element) return;
  for (int i : Element->indices()) Action((*Element)[i]);
}

void FrmConfig::lstPolices_Click() {
  const QString nom = lstPolices.text();
  if (!nom.isEmpty()) pourChaqueLabel([&](ui::Label& l) { l.setFontName(nom); });
}

// Text that is not a number converts to 0, which is ignored rather than set as a font size.
void FrmConfig::cmbSize_Click() {
  const int taille = cmbSize.text().toInt();
  if (taille > 0) pourChaqueLabel([&](ui::Label& l) { l.setFontSize(taille); });
}

// Flips the style according to the button's colour, then gives all labels the same new state, even
// if they differed before. A button other than bold or italic counts as underline.
void FrmConfig::cmdStyle_Click(ui::CommandButton& Bouton) {
  const bool actif = Bouton.backColor() != kActif;
  Bouton.setBackColor(actif ? kActif : ui::vbButtonFace);
  pourChaqueLabel([&](ui::Label& l) {
    if (&Bouton == &cmdBold) l.setFontBold(actif);
    else if (&Bouton == &cmdItalic) l.setFontItalic(actif);
    else l.setFontUnderline(actif);
  });
}

// The palette covers the formatting bar until a swatch is picked or "Fermer" is clicked.
void FrmConfig::cmdForePolice_Click() {
  fraColors.setVisible(true);
  fraColors.ZOrder(0);
}

// The colour comes from the same call that painted the swatch in design(), so the text gets
// exactly the colour that was clicked.
void FrmConfig::picColor_Click(int Index) {
  const int c = entete::CouleurPalette(Index);
  pourChaqueLabel([&](ui::Label& l) { l.setForeColor(c); });
  picFore.setBackColor(c);
  fraColors.setVisible(false);
}

// Also reached from SelectionElement, where it gives every label the alignment of the first one.
void FrmConfig::optAlign_Click(int Index) {
  for (int i = 0; i < 3; ++i) optAlign[i].setBackColor(i == Index ? kActif : ui::vbButtonFace);
  // In the order of the option buttons. SelectionElement holds the reverse mapping, so both must
  // change together.
  static constexpr int kAlignement[3] = {ui::vbLeftJustify, ui::vbCenter, ui::vbRightJustify};
  pourChaqueLabel([&](ui::Label& l) { l.setAlignment(kAlignement[Index]); });
}

// Moves the current frame to the scrolled offset, unless SelectionElement is setting the bars or
// no frame has been chosen yet.
void FrmConfig::VScroll1_Change() {
  if (!bSelection && CadreElement) CadreElement->setTop(Shape1.top() + VScroll1.value());
}

void FrmConfig::HScroll1_Change() {
  if (!bSelection && CadreElement) CadreElement->setLeft(Shape1.left() + HScroll1.value());
}

// The dialog is borrowed from the settings page, so it is set up anew before each use. Cancelling,
// or an empty name, leaves the present logo in place.
void FrmConfig::cmdLoadImage_Click() {
  ui::CommonDialog& d = settings::Page(true)->CommonDialog1();
  PrepareChoixImage(d, true);
  if (!d.ShowOpen() || d.fileName.isEmpty()) return;
  // Four zeros tell AfficheLogo to keep the frame where it is and at its size.
  int l = 0, t = 0, w = 0, h = 0;
  AfficheLogo(d.fileName, l, t, w, h);
}

// Shows the picture in the logo frame. Nothing changes until the file has been found and loaded,
// so a missing or unreadable picture leaves the previous logo, its tag and its frame as they were.
void FrmConfig::AfficheLogo(const QString& File, int& Left, int& Top, int& Width, int& Height) {
  const QString chemin = platform::paths::resolve(File);
  if (!platform::isRegularFile(chemin)) return;
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(chemin, &ok);
  if (!ok) return;
  // The tag keeps the name as it was given, not the resolved path that was loaded.
  imgLogo.setTag(File);
  imgLogo.setPicture(image);
  // The frame moves only when the sum of the four values is positive; otherwise the new picture is
  // fitted into the present frame.
  if (Left + Top + Width + Height > 0) fraImg.Move(Left, Top, Width, Height);
  imgLogo.Move(0, 0, fraImg.width(), fraImg.height());
}

void FrmConfig::cmdNext_Click() {
  if (Etape >= entete::kEtapes) return;
  // The order of the steps belongs to entete_config.h; the test above keeps the last step from
  // asking for a following one.
  Etape = entete::EtapeSuivante(Etape);
  cmdPrevious.setEnabled(true);
  AfficheEtape();
}

void FrmConfig::cmdPrevious_Click() {
  if (Etape <= 1) return;
  Etape = entete::EtapePrecedente(Etape);
  AfficheEtape();
}

void FrmConfig::cmdUndo_Click() { Unload(); }

// Pressing any button on the logo makes it current: the scroll bars then move its frame and the
// formatting bar acts on no label. Only the left button records the grab point and starts a drag.
void FrmConfig::imgLogo_MouseDown(int Button, double X, double Y) {
  CadreElement = &fraImg;
  Element = nullptr;
  if (Button != ui::vbLeftButton) return;
  XLogo = zones::Twips(X);
  YLogo = zones::Twips(Y);
  bDragLogo = true;
}

// Without a drag, the pointer's place over the image decides the zone and the cursor shape. During
// a drag that zone stays frozen, so a resize begun at an edge does not turn into a move when the
// pointer leaves it.
void FrmConfig::imgLogo_MouseMove(double X, double Y) {
  if (!bDragLogo) {
    const zones::Saisie s = zones::ZoneSaisie(X, Y, imgLogo.width(), imgLogo.height());
    imgLogo.setMousePointer(s.pointeur);
    ZoneLogo = s.zone;
    return;
  }
  // Computed from the frame as the previous move left it, not as it was when the drag began.
  const zones::Rect r =
      entete::GlisseLogo(static_cast<int>(ZoneLogo), Place(fraImg), X, Y, XLogo, YLogo);
  fraImg.Move(r.left, r.top, r.width, r.height);
  // The image must keep filling its frame, as the zones of the next move are measured on the
  // image's size.
  imgLogo.Move(0, 0, r.width, r.height);
}
