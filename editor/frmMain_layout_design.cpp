// The main window's header blocks and the controls the page-layout settings keep: their design
// (places, captions, fonts), the pictures of the page (logo and bottom picture), the reference and
// picture check boxes, the due-date caption and the document-language list.
#include <QFileInfo>
#include <QSet>

#include <array>
#include <utility>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/messages.h"
#include "editor/modFiles_param.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "platform/paths.h"
#include "editor/frmMain.h"

namespace {

ui::Font arial(double size, bool bold = false) {
  ui::Font f;
  f.name = QStringLiteral("Arial");
  f.size = size;
  f.bold = bold;
  return f;
}

// The language list of the document texts is the main window's cmbLangue while a main window
// exists; the list the text loader fills and tests are given back when it goes away.
struct LienListeLangues {
  decltype(modFiles::RemplirListeLangues) remplir;
  decltype(modFiles::ListeLanguesVide) vide;
};

}  // namespace

void FrmMain::designLayout() {
  // Names, which the interface texts and messages use.
  const std::pair<ui::ControlBase*, const char*> noms[] = {
      {&fraImg, "fraImg"}, {&imgLogo, "imgLogo"}, {&fraSociete, "fraSociete"},
      {&fraInfos, "fraInfos"}, {&lblSlogan, "lblSlogan"}, {&fraClient, "fraClient"},
      {&ucNFact1, "ucNFact1"}, {&fraDate, "fraDate"}, {&lblDate, "lblDate"},
      {&DTPicker1, "DTPicker1"}, {&fraEcheance, "fraEcheance"}, {&Label9, "Label9"},
      {&DTPicker2, "DTPicker2"}, {&lblChL, "lblChL"}, {&lblRemarque, "lblRemarque"},
      {&lblNoteBas, "lblNoteBas"}, {&imgBas, "imgBas"}, {&cmbLangue, "cmbLangue"},
      {&chkTitres, "chkTitres"}, {&chkCadreTitre, "chkCadreTitre"}, {&chkImages, "chkImages"},
      {&chkSansTVA, "chkSansTVA"}, {&chkDetTVA, "chkDetTVA"}, {&chkChL, "chkChL"},
      {&txtTitre, "txtTitre"}, {&fraFormatDate, "fraFormatDate"}, {&fraMarges, "fraMarges"},
      {&txtMargeG, "txtMargeG"}, {&txtMargeD, "txtMargeD"}, {&txtMargeH, "txtMargeH"},
      {&txtMargeB, "txtMargeB"}, {&txtMargeP, "txtMargeP"}};
  for (const auto& [c, nom] : noms) c->setName(QString::fromUtf8(nom));
  lblSociete.setName(QStringLiteral("lblSociete"));
  lblInfo.setName(QStringLiteral("lblInfo"));
  lblClient.setName(QStringLiteral("lblClient"));
  fraRef.setName(QStringLiteral("fraRef"));
  lblRefTitre.setName(QStringLiteral("lblRefTitre"));
  txtRef.setName(QStringLiteral("txtRef"));
  lblTVA.setName(QStringLiteral("lblTVA"));
  cmdTVADefaut.setName(QStringLiteral("cmdTVADefaut"));
  chkRef.setName(QStringLiteral("chkRef"));
  chkLogo.setName(QStringLiteral("chkLogo"));
  chkProportions.setName(QStringLiteral("chkProportions"));
  optDate.setName(QStringLiteral("optDate"));
  lblMarge.setName(QStringLiteral("lblMarge"));

  // ---- The logo and the address and information blocks ----
  fraImg.setBorderStyle(ui::vbBSNoBorder);
  fraImg.Move(0, 0, 2400, 1200);
  fraImg.setVisible(false);
  imgLogo.setStretch(true);
  imgLogo.Move(0, 0, 2400, 1200);

  // A block of lines 255 twips high in a borderless frame as high as they are, plus 10 twips.
  auto bloc = [](ui::Frame& Cadre, ui::ControlArray<ui::Label>& Lignes, int Nombre, int Left,
                 int Top, double Taille, bool PremiereGrasse) {
    Cadre.setBorderStyle(ui::vbBSNoBorder);
    Cadre.Move(Left, Top, 4200, Nombre * 255 + 10);
    for (int n = 0; n < Nombre; ++n) {
      Lignes[n].setBackStyle(0);
      Lignes[n].setFont(arial(Taille, PremiereGrasse && n == 0));
      Lignes[n].Move(0, 255 * n, 4200, 255);
    }
  };
  bloc(fraSociete, lblSociete, 4, 120, 1320, 10, true);
  bloc(fraInfos, lblInfo, 6, 120, 2400, 8, false);
  lblSlogan.setBackStyle(0);
  lblSlogan.setFont(arial(8));
  lblSlogan.Move(120, 4080, 4200, 255);

  // ---- Number, date and due-date lines, the client ----
  ucNFact1.Move(5280, 240, 4200, 420);
  ucNFact1.setFont(arial(12, true));
  // Its open list hangs over the date and state rows.
  allowStacking(ucNFact1, fraDate);
  allowStacking(ucNFact1, fraEtat);

  fraDate.setBorderStyle(ui::vbBSNoBorder);
  // Number, date, state (on screen only) and due date: four rows, one under the other.
  fraDate.Move(5280, 720, 4200, 330);
  lblDate.setAutoSize(true);
  lblDate.setBackStyle(0);
  lblDate.setFont(arial(10));
  lblDate.setCaption(QStringLiteral("le"));
  lblDate.Move(0, 60, 600, 255);
  DTPicker1.setFont(arial(10));
  DTPicker1.Move(720, 0, 2940, 315);  // wide enough for the long date
  DTPicker1.setFormat(ui::dtpLongDate);

  fraEcheance.setBorderStyle(ui::vbBSNoBorder);
  fraEcheance.Move(5280, 1365, 4200, 315);
  fraEcheance.setVisible(false);
  Label9.setAutoSize(true);
  Label9.setBackStyle(0);
  Label9.setFont(arial(8));
  Label9.Move(0, 60, 1200, 255);
  Label9.Change = [this] { Label9_Change(); };
  DTPicker2.setFont(arial(8));
  DTPicker2.setFormat(ui::dtpShortDate);
  DTPicker2.Move(1240, 0, 1455, 315);

  bloc(fraClient, lblClient, 6, 5280, 1680, 10, false);

  // ---- The four reference boxes: a title and a value in each frame ----
  // The standard layout: the order number and the contact person under the company blocks, the
  // delivery address (several lines) and the client number under the client block.
  static const std::array<const char*, 4> kTitresRef = {"n° de commande", "personne de contact",
                                                       "adresse de livraison", "n° de client"};
  struct PlaceRef {
    int left, top, largeurValeur, hauteurValeur;
  };
  static const std::array<PlaceRef, 4> kPlacesRef = {
      {{0, 4420, 3400, 360}, {0, 4780, 3400, 360}, {5280, 3360, 2400, 900}, {5280, 4420, 2400, 360}}};
  ui::Font titreRef = arial(8.25);
  titreRef.italic = true;
  titreRef.underline = true;
  for (int n = 0; n < 4; ++n) {
    const PlaceRef& p = kPlacesRef[static_cast<size_t>(n)];
    fraRef[n].setBorderStyle(ui::vbBSNoBorder);
    fraRef[n].Move(p.left, p.top, 1800 + p.largeurValeur, p.hauteurValeur);
    lblRefTitre[n].setContainer(fraRef[n]);
    lblRefTitre[n].setBackStyle(0);
    lblRefTitre[n].setFont(titreRef);
    lblRefTitre[n].setForeColor(0x404040);
    lblRefTitre[n].setCaption(QString::fromUtf8(kTitresRef[static_cast<size_t>(n)]));
    lblRefTitre[n].Move(0, 40, 1695, 255);
    txtRef[n].setContainer(fraRef[n]);
    txtRef[n].setBorderStyle(ui::vbBSNoBorder);
    txtRef[n].setFont(arial(8.25));
    txtRef[n].setForeColor(0);
    txtRef[n].Move(1800, 0, p.largeurValeur, p.hauteurValeur);
    fraRef[n].setVisible(true);
  }
  txtRef[2].setMultiLine(true);

  // ---- The foot of the page: VAT table, remark, amount in words, bottom note and picture ----
  // Column 0 holds hidden working labels; columns 1 to 3: base, rate, VAT; titles centred.
  static const std::array<int, 4> kColonneGauche = {0, 120, 1440, 2280};
  static const std::array<int, 4> kColonneLargeur = {120, 1215, 735, 855};
  static const std::array<int, 4> kRangees = {465, 750, 1020, 1290};
  for (int i = 0; i < 16; ++i) {
    const int r = i / 4, c = i % 4;
    ui::Label& l = lblTVA[i];
    l.setBackStyle(0);
    l.setFont(arial(8, r == 0));
    l.setAlignment(c == 0 ? ui::vbLeftJustify : r == 0 ? ui::vbCenter : ui::vbRightJustify);
    l.Move(kColonneGauche[static_cast<size_t>(c)], kRangees[static_cast<size_t>(r)],
           kColonneLargeur[static_cast<size_t>(c)], 255);
    if (c == 0) {
      l.setCaption(QStringLiteral("tva%1").arg(i));
      l.setVisible(false);
    }
  }
  lblTVA[1].setCaption(QStringLiteral("Montant H.T."));
  lblTVA[2].setCaption(QStringLiteral("Taux"));
  lblTVA[3].setCaption(QStringLiteral("TVA"));
  for (int k = 1; k <= 3; ++k) lblTVA[4 * k + 2].setTag(QStringLiteral("0"));

  cmdTVADefaut[0].setCaption(QStringLiteral("TVA par défaut"));
  cmdTVADefaut[0].setToolTipText(QStringLiteral("Rétablir la TVA par défaut"));
  cmdTVADefaut[0].Move(3240, 465, 1500, 375);
  cmdTVADefaut[0].setVisible(false);
  cmdTVADefaut[1].setContainer(fraDroite);
  cmdTVADefaut[1].setCaption(QStringLiteral("TVA unique"));
  cmdTVADefaut[1].setToolTipText(QStringLiteral(
      "Appliquer un taux TVA identique à la première ligne sur toutes les lignes"));
  cmdTVADefaut[1].Move(120, 120, 1695, 375);
  cmdTVADefaut[2].setContainer(fraDroite);
  cmdTVADefaut[2].setCaption(QStringLiteral("Rabais unique"));
  cmdTVADefaut[2].setToolTipText(QStringLiteral(
      "Appliquer un taux de remise identique à la première ligne sur toutes les lignes"));
  cmdTVADefaut[2].Move(120, 600, 1695, 375);

  lblRemarque.setBackStyle(0);
  lblRemarque.setFont(arial(8));
  lblRemarque.setWordWrap(true);
  // The amount in words stands under the totals, the remark under it (on screen and on paper:
  // the printed page takes both places from here).
  lblRemarque.Move(2760, 2280, 6015, 570);
  lblChL.setBackStyle(0);
  lblChL.setFont(arial(8, false));
  lblChL.setWordWrap(true);
  lblChL.Move(120, 1995, 9440, 255);
  lblChL.setVisible(false);
  lblNoteBas.setBackStyle(0);
  lblNoteBas.setFont(arial(7));
  lblNoteBas.setAlignment(ui::vbCenter);
  lblNoteBas.setWordWrap(true);
  lblNoteBas.Move(135, 1560, 3015, 375);
  imgBas.setStretch(true);
  imgBas.Move(0, 1800, 9680, 1050);
  imgBas.setVisible(false);

  // ---- Options ----
  cmbLangue.setStyle(ui::vbComboDropdownList);
  cmbLangue.setToolTipText(QStringLiteral("Langue du document"));
  cmbLangue.Move(120, 240, 2415, 315);
  cmbLangue.Click = [this] { cmbLangue_Click(); };
  chkImages.setCaption(QStringLiteral("Afficher les images"));
  chkTitres.setCaption(QStringLiteral("Sous-titres automatiques"));
  chkTitres.setToolTipText(QStringLiteral("Lorsque seule la désignation est complétée"));
  chkCadreTitre.setCaption(QStringLiteral("Encadrement toute la ligne"));
  chkTitres.setValue(ui::vbChecked);
  chkCadreTitre.setValue(ui::vbChecked);
  ui::CheckBox* const colonnes[] = {&chkImages, &chkTitres, &chkCadreTitre};
  for (int k = 0; k < 3; ++k) colonnes[k]->Move(120, 1920 + 300 * k, 2415, 255);
  chkImages.Click = [this] { chkImages_Click(); };
  static const std::array<const char*, 4> kCochesRef = {"Réf. 1", "Réf. 2", "Réf. 3",
                                                       "N° client"};
  for (int n = 0; n < 4; ++n) {
    chkRef[n].setCaption(QString::fromUtf8(kCochesRef[static_cast<size_t>(n)]));
    chkRef[n].Move(120, 2880 + 300 * n, 2415, 255);
  }
  // Every reference is shown (and printed) until the settings hide it.
  for (int n = 0; n < 4; ++n) chkRef[n].setValue(ui::vbChecked);
  chkRef.Click = [this](int Index) { chkRef_Click(Index); };

  chkSansTVA.setCaption(QStringLiteral("Sans TVA"));
  chkSansTVA.Move(120, 240, 2055, 255);
  chkDetTVA.setCaption(QStringLiteral("Détail TVA"));
  chkDetTVA.Move(120, 540, 2055, 255);
  chkDetTVA.setValue(ui::vbChecked);
  chkChL.setCaption(QStringLiteral("Total en lettres"));
  chkChL.Move(120, 840, 2055, 255);
  chkChL.Click = [this] { chkChL_Click(); };

  // ---- Page-layout panel ----
  txtTitre.setText(QStringLiteral("Mise en forme des titres + sous-totaux"));
  txtTitre.setAlignment(ui::vbCenter);
  txtTitre.setBorderStyle(ui::vbBSNoBorder);
  txtTitre.setFont(arial(8.25, true));
  txtTitre.Move(120, 780, 2775, 375);
  txtTitre.GotFocus = [this] { txtTitre_GotFocus(); };

  chkLogo[0].setCaption(QStringLiteral("Logo"));
  chkLogo[1].setCaption(QStringLiteral("Image bas de page"));
  for (int n = 0; n < 2; ++n) {
    chkLogo[n].Move(120, 9000 + 300 * n, 2055, 255);
    chkProportions[n].setCaption(QStringLiteral("Garder proportions"));
    chkProportions[n].Move(2280, 9000 + 300 * n, 2055, 255);
    chkProportions[n].setVisible(false);
  }
  chkLogo.Click = [this](int Index) { chkLogo_Click(Index); };

  fraFormatDate.setCaption(QStringLiteral("Format de date"));
  fraFormatDate.Move(120, 9720, 4215, 615);
  optDate[0].setCaption(QStringLiteral("Long"));
  optDate[0].Move(120, 240, 1935, 285);
  optDate[1].setCaption(QStringLiteral("Court"));
  optDate[1].Move(2160, 240, 1935, 285);
  for (int k = 0; k < 2; ++k)
    optDate[k].setToolTipText(QStringLiteral("Changer le format de la date"));

  // One row a margin, from top to bottom: its name, its box (right-aligned) and the unit.
  fraMarges.setCaption(QStringLiteral("Marges"));
  fraMarges.Move(120, 10440, 4215, 1800);
  static const std::array<const char*, 5> kMarges = {"Gauche", "Droite", "Haut", "Bas",
                                                     "Pied de page"};
  ui::TextBox* const marges[] = {&txtMargeG, &txtMargeD, &txtMargeH, &txtMargeB, &txtMargeP};
  static const std::array<const char*, 5> kMargesDefaut = {"10", "10", "30", "30", "11"};
  lblMm.setName(QStringLiteral("lblMm"));
  for (int k = 0; k < 5; ++k) {
    const int haut = 240 + 300 * k;
    lblMarge[k].setCaption(QString::fromUtf8(kMarges[static_cast<size_t>(k)]));
    lblMarge[k].Move(120, haut + 30, 1680, 255);
    marges[k]->setAlignment(ui::vbRightJustify);
    marges[k]->setText(QString::fromUtf8(kMargesDefaut[static_cast<size_t>(k)]));
    marges[k]->Move(1860, haut, 900, 285);
    lblMm[k].setCaption(QStringLiteral("mm"));
    lblMm[k].Move(2820, haut + 30, 600, 255);
  }

  // ---- The language list of the document texts is this window's list while it exists ----
  static LienListeLangues precedent;
  static FrmMain* courante = nullptr;
  if (!courante) {
    precedent.remplir = modFiles::RemplirListeLangues;
    precedent.vide = modFiles::ListeLanguesVide;
  }
  courante = this;
  ui::ComboBox* liste = &cmbLangue;
  modFiles::RemplirListeLangues = [liste](const QStringList& Noms) {
    liste->Clear();
    for (const QString& n : Noms) liste->AddItem(n);
  };
  modFiles::ListeLanguesVide = [liste] { return liste->listCount() == 0; };
  lienLangues_.action = [this] {
    if (courante != this) return;
    modFiles::RemplirListeLangues = precedent.remplir;
    modFiles::ListeLanguesVide = precedent.vide;
    courante = nullptr;
  };
}

// ---- Pictures of the page ----------------------------------------------------------------------

namespace {
// Takes the picture file File into img when the file exists, keeping File in the tag; false when
// there is no such file. A file that is not a picture leaves the picture as it was, its path kept
// all the same. A path written on another computer (a Windows path, or one relative to the data
// folder) is the file of this data folder it means; the tag keeps it as written.
bool PrendImage(ui::Image& img, const QString& File) {
  if (File.trimmed().isEmpty()) return false;
  const QString chemin = chemins::Localise(File, Module1::DataPath);
  if (!QFileInfo(chemin).isFile()) return false;
  img.setTag(File);
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(chemin, &ok);
  if (ok) img.setPicture(image);
  return true;
}

// A stored picture whose file cannot be found here: nothing is shown, but its path, place, size
// and show tick stay as the settings hold them, so that the next save writes them back unchanged.
// The user is told once a run for each path.
void GardeImageAbsente(ui::Image& Img, ui::Control& Cadre, ui::CheckBox& Montre,
                       const QString& File, int Left, int Top, int Width, int Height, int Show,
                       const QString& Quoi) {
  if (File.trimmed().isEmpty()) return;
  Img.setTag(File);
  Img.setPicture(ui::Picture());
  if (Left + Top + Width + Height > 0) Cadre.Move(Left, Top, Width, Height);
  Montre.setValue(Show);
  Cadre.setVisible(false);
  static QSet<QString> signalees;
  if (signalees.contains(File)) return;
  signalees.insert(File);
  core::MsgBox(QStringLiteral("L'image %1 « %2 » est introuvable : elle n'est pas affichée.\r\n"
                              "Son réglage est gardé ; placez le fichier dans le dossier Data "
                              "du dossier de données pour la voir.")
                   .arg(Quoi, File),
               core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}
}  // namespace

void FrmMain::ChargeLogo(const QString& File, int Left, int Top, int Width, int Height,
                         int Show) {
  if (!PrendImage(imgLogo, File)) {
    GardeImageAbsente(imgLogo, fraImg, chkLogo[0], File, Left, Top, Width, Height, Show,
                      QStringLiteral("du logo"));
    if (Left + Top + Width + Height > 0) imgLogo.Move(0, 0, fraImg.width(), fraImg.height());
    return;
  }
  if (Left + Top + Width + Height > 0) fraImg.Move(Left, Top, Width, Height);
  imgLogo.Move(0, 0, fraImg.width(), fraImg.height());
  chkLogo[0].setValue(Show);
}

void FrmMain::ChargeImgBas(const QString& File, int Left, int Top, int Width, int Height,
                           int Show) {
  if (!PrendImage(imgBas, File)) {
    GardeImageAbsente(imgBas, imgBas, chkLogo[1], File, Left, Top, Width, Height, Show,
                      QStringLiteral("du bas de page"));
    return;
  }
  if (Left + Top + Width + Height > 0) imgBas.Move(Left, Top, Width, Height);
  chkLogo[1].setValue(Show);
}

// ---- Event handlers ------------------------------------------------------------------------------

void FrmMain::chkLogo_Click(int Index) {
  // A picture shown without a file of its own takes the usual file of the tables folder (only
  // its name: the prints take it when it exists).
  const bool coche = chkLogo[Index].value() == ui::vbChecked;
  ui::Image& image = Index == 0 ? imgLogo : imgBas;
  if (coche && image.tag().isEmpty())
    image.setTag(platform::paths::join(
        Module1::TablesPath, Index == 0 ? QStringLiteral("logo.jpg") : QStringLiteral("imgbas.jpg")));
  if (Index == 0)
    fraImg.setVisible(coche);
  else
    imgBas.setVisible(coche);
  if (chkProportions.exists(Index)) chkProportions[Index].setVisible(coche);
}

void FrmMain::chkRef_Click(int Index) {
  fraRef[Index].setVisible(chkRef[Index].value() == ui::vbChecked);
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

void FrmMain::chkChL_Click() { lblChL.setVisible(chkChL.value() == ui::vbChecked); }

void FrmMain::Label9_Change() { DTPicker2.setLeft(Label9.left() + Label9.width() + 40); }

