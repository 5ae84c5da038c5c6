// The main window's header blocks and the controls the page-layout settings keep: their design
// (places, captions, fonts), the pictures of the page (logo and bottom picture), the reference and
// picture check boxes, the due-date caption and the document-language list.
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <functional>
#include <tuple>
#include <utility>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/messages.h"
#include "editor/param_ini.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "document/bloc_client.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/remise.h"
#include "editor/frmMain.h"
#include "ui/dessin.h"

namespace {

ui::Font arial(double size, bool bold = false) {
  ui::Font f;
  f.name = QStringLiteral("Arial");
  f.size = size;
  f.bold = bold;
  return f;
}

// The language list of the document texts is the main window's cmbLangue while a main window
// exists: the text loader fills it. The action returned gives the loader back the list it had
// before (the one it fills and tests alone) when that window goes away.
std::function<void()> PrendListeLangues(const FrmMain* Fenetre, ui::ComboBox& Liste) {
  struct Lien {
    decltype(modFiles::RemplirListeLangues) remplir;
    decltype(modFiles::ListeLanguesVide) vide;
  };
  static Lien precedent;
  static const FrmMain* courante = nullptr;
  if (!courante) {
    precedent.remplir = modFiles::RemplirListeLangues;
    precedent.vide = modFiles::ListeLanguesVide;
  }
  courante = Fenetre;
  ui::ComboBox* liste = &Liste;
  modFiles::RemplirListeLangues = [liste](const QStringList& Noms) {
    liste->Clear();
    for (const QString& n : Noms) liste->AddItem(n);
  };
  modFiles::ListeLanguesVide = [liste] { return liste->listCount() == 0; };
  return [Fenetre] {
    if (courante != Fenetre) return;
    modFiles::RemplirListeLangues = precedent.remplir;
    modFiles::ListeLanguesVide = precedent.vide;
    courante = nullptr;
  };
}

}  // namespace

void FrmMain::designLayout() {
  using namespace ui::dessin;
  // The arrays' names, which the interface texts and messages use.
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
  lblMm.setName(QStringLiteral("lblMm"));

  // The page's fonts, all Arial. The date captions size to their text: their font and caption
  // come before the place the rows give them, which then holds.
  const std::pair<ui::Control*, ui::Font> polices[] = {
      {&lblSlogan, arial(8)},       {&ucNFact1, arial(8.25, true)}, {&lblDate, arial(10)},
      {&DTPicker1, arial(10)},      {&Label9, arial(8)},          {&DTPicker2, arial(8)},
      {&lblRemarque, arial(8)},     {&lblChL, arial(8)},          {&lblNoteBas, arial(7)},
      {&txtTitre, arial(8.25, true)}};
  for (const auto& [c, police] : polices) c->setFont(police);
  for (ui::Label* l : {&lblDate, &Label9}) l->setAutoSize(true);
  lblDate.setCaption(QStringLiteral("le"));
  // The lines of the company, information and client blocks, 255 twips each. The company block
  // has one font, its first line's, in bold: the settings keep it and the print gives it to all
  // four lines, so the screen does too from the first start.
  const std::tuple<ui::ControlArray<ui::Label>*, int, double> lignes[] = {
      {&lblSociete, 4, 10}, {&lblInfo, 6, 8}, {&lblClient, 6, 10}};
  for (const auto& [bloc, nombre, taille] : lignes)
    for (int n = 0; n < nombre; ++n) {
      (*bloc)[n].setBackStyle(0);
      (*bloc)[n].setFont(arial(taille, bloc == &lblSociete));
      (*bloc)[n].Move(0, 255 * n, 4200, 255);
    }
  // A client line longer than the block is cut with a mark, the whole line in its tooltip.
  for (int n = 0; n < 6; ++n) lblClient[n].setElidesEnd(true);
  // The client block's lines one under the other, in their order, whenever a text changes; a
  // line that takes no line (no complement) goes last, so that no empty line stands in the block.
  for (int n = 0; n < 6; ++n)
    lblClient[n].Change = [this] {
      int rang = 0;
      for (bool montree : {true, false})
        for (int k = 0; k < 6; ++k)
          if (bloc_client::LigneMontree(k, lblClient[k].caption()) == montree)
            lblClient[k].setTop(255 * rang++);
    };
  // The reference titles in grey (italics, underlined: see their rows); their values in black.
  for (int n = 0; n < 4; ++n) {
    lblRefTitre[n].setFont(arial(8.25));
    lblRefTitre[n].setForeColor(0x404040);
    txtRef[n].setFont(arial(8.25));
    txtRef[n].setForeColor(0);
  }
  // The VAT table's titles in bold.
  for (int i = 0; i < 16; ++i) lblTVA[i].setFont(arial(8, i < 4));

  const ui::Place places[] = {
      // The logo above the company block, where a first logo covers no other block; then the
      // company and information blocks (borderless frames as high as their lines, plus 10
      // twips) and the slogan
      {&fraImg, "fraImg", nullptr, 120, 60, 4095, 1215, SansBord | Cache},
      {&imgLogo, "imgLogo", nullptr, 0, 0, 1000, 600, Etire},
      {&fraSociete, "fraSociete", nullptr, 120, 1320, 4200, 4 * 255 + 10, SansBord},
      {&fraInfos, "fraInfos", nullptr, 120, 2400, 4200, 6 * 255 + 10, SansBord},
      {&lblSlogan, "lblSlogan", nullptr, 120, 4080, 4200, 255, Transparent},
      // Number, date and due date, one under the other; the client block
      {&ucNFact1, "ucNFact1", nullptr, 5280, 240, 4200, 420},
      {&fraDate, "fraDate", nullptr, 5280, 720, 4200, 330, SansBord},
      {&lblDate, "lblDate", nullptr, 0, 60, 600, 255, Transparent},
      {&DTPicker1, "DTPicker1", nullptr, 720, 0, 2940, 315},  // wide enough for the long date
      {&fraEcheance, "fraEcheance", nullptr, 5280, 1365, 4200, 315, SansBord | Cache},
      {&Label9, "Label9", nullptr, 0, 60, 1200, 255, Transparent},
      {&DTPicker2, "DTPicker2", nullptr, 1240, 0, 1455, 315},
      {&fraClient, "fraClient", nullptr, 5280, 1680, 4200, 6 * 255 + 10, SansBord},
      // The four reference boxes, a title and a value in each: the order number and the contact
      // person under the company blocks, the delivery address (several lines) and the client
      // number under the client block
      {&fraRef[0], nullptr, nullptr, 0, 4420, 1800 + 3400, 360, SansBord},
      {&lblRefTitre[0], nullptr, "n° de commande", 0, 40, 1695, 255,
       Transparent | Italique | Souligne, &fraRef[0]},
      {&txtRef[0], nullptr, nullptr, 1800, 0, 3400, 360, SansBord, &fraRef[0]},
      {&fraRef[1], nullptr, nullptr, 0, 4780, 1800 + 3400, 360, SansBord},
      {&lblRefTitre[1], nullptr, "personne de contact", 0, 40, 1695, 255,
       Transparent | Italique | Souligne, &fraRef[1]},
      {&txtRef[1], nullptr, nullptr, 1800, 0, 3400, 360, SansBord, &fraRef[1]},
      {&fraRef[2], nullptr, nullptr, 5280, 3360, 1800 + 2400, 900, SansBord},
      {&lblRefTitre[2], nullptr, "adresse de livraison", 0, 40, 1695, 255,
       Transparent | Italique | Souligne, &fraRef[2]},
      {&txtRef[2], nullptr, nullptr, 1800, 0, 2400, 900, SansBord | MultiLigne, &fraRef[2]},
      {&fraRef[3], nullptr, nullptr, 5280, 4420, 1800 + 2400, 360, SansBord},
      {&lblRefTitre[3], nullptr, "n° de client", 0, 40, 1695, 255,
       Transparent | Italique | Souligne, &fraRef[3]},
      {&txtRef[3], nullptr, nullptr, 1800, 0, 2400, 360, SansBord, &fraRef[3]},
      // The VAT table: column 0 holds hidden working labels; columns 1 to 3 base, rate and VAT,
      // their titles centred
      {&lblTVA[0], nullptr, "tva0", 0, 465, 120, 255, Transparent | Cache},
      {&lblTVA[1], nullptr, "Montant H.T.", 120, 465, 1215, 255, Transparent | Centre},
      {&lblTVA[2], nullptr, "Taux", 1440, 465, 735, 255, Transparent | Centre},
      {&lblTVA[3], nullptr, "TVA", 2280, 465, 855, 255, Transparent | Centre},
      {&lblTVA[4], nullptr, "tva4", 0, 750, 120, 255, Transparent | Cache},
      {&lblTVA[5], nullptr, nullptr, 120, 750, 1215, 255, Transparent | Droite},
      {&lblTVA[6], nullptr, nullptr, 1440, 750, 735, 255, Transparent | Droite},
      {&lblTVA[7], nullptr, nullptr, 2280, 750, 855, 255, Transparent | Droite},
      {&lblTVA[8], nullptr, "tva8", 0, 1020, 120, 255, Transparent | Cache},
      {&lblTVA[9], nullptr, nullptr, 120, 1020, 1215, 255, Transparent | Droite},
      {&lblTVA[10], nullptr, nullptr, 1440, 1020, 735, 255, Transparent | Droite},
      {&lblTVA[11], nullptr, nullptr, 2280, 1020, 855, 255, Transparent | Droite},
      {&lblTVA[12], nullptr, "tva12", 0, 1290, 120, 255, Transparent | Cache},
      {&lblTVA[13], nullptr, nullptr, 120, 1290, 1215, 255, Transparent | Droite},
      {&lblTVA[14], nullptr, nullptr, 1440, 1290, 735, 255, Transparent | Droite},
      {&lblTVA[15], nullptr, nullptr, 2280, 1290, 855, 255, Transparent | Droite},
      // The VAT buttons: the default rates beside the table, the single rate and discount in
      // the right panel
      {&cmdTVADefaut[0], nullptr, "TVA par défaut", 3240, 465, 1500, 375, Cache, nullptr,
       "Rétablir la TVA par défaut"},
      {&cmdTVADefaut[1], nullptr, "TVA unique", 120, 120, 1695, 375, 0, &fraDroite,
       "Appliquer un taux TVA identique à la première ligne sur toutes les lignes"},
      {&cmdTVADefaut[2], nullptr, "Rabais unique", 120, 600, 1695, 375, 0, &fraDroite,
       "Appliquer un taux de remise identique à la première ligne sur toutes les lignes"},
      // The foot of the page: the amount in words stands under the totals, the remark under it
      // (on screen and on paper: the printed page takes both places from here); the bottom note
      // and picture
      {&lblRemarque, "lblRemarque", nullptr, 2760, 2280, 6015, 570, Transparent | Retour},
      {&lblChL, "lblChL", nullptr, 120, 1995, 9440, 255, Transparent | Retour | Cache},
      {&lblNoteBas, "lblNoteBas", nullptr, 135, 1560, 3015, 375,
       Transparent | Centre | Retour},
      {&imgBas, "imgBas", nullptr, 0, 1800, 9680, 1050, Etire | Cache},
      // The options panel: language, the line options, the references shown (each until the
      // settings hide it), VAT and the amount in words
      {&cmbLangue, "cmbLangue", nullptr, 120, 240, 2415, 315, Liste, nullptr,
       "Langue du document"},
      {&chkImages, "chkImages", "Afficher les images", 120, 1920, 2415, 255},
      {&chkTitres, "chkTitres", "Sous-titres automatiques", 120, 2220, 2415, 255, Coche, nullptr,
       "Lorsque seule la désignation est complétée"},
      {&chkCadreTitre, "chkCadreTitre", "Encadrement toute la ligne", 120, 2520, 2415, 255,
       Coche},
      {&chkRef[0], nullptr, "Réf. 1", 120, 2880, 2415, 255, Coche},
      {&chkRef[1], nullptr, "Réf. 2", 120, 3180, 2415, 255, Coche},
      {&chkRef[2], nullptr, "Réf. 3", 120, 3480, 2415, 255, Coche},
      {&chkRef[3], nullptr, "N° client", 120, 3780, 2415, 255, Coche},
      {&chkSansTVA, "chkSansTVA", "Sans TVA", 120, 240, 2055, 255},
      {&chkDetTVA, "chkDetTVA", "Détail TVA", 120, 540, 2055, 255, Coche},
      {&chkChL, "chkChL", "Total en lettres", 120, 840, 2055, 255},
      // The page-layout panel: the titles' sample, the pictures, the date format
      // The sample wraps its text on two lines: on one, the title fonts cut it at the buttons.
      {&txtTitre, "txtTitre", "Mise en forme des titres + sous-totaux", 120, 780, 2775, 600,
       Centre | SansBord | MultiLigne},
      {&chkLogo[0], nullptr, "Logo", 120, 9000, 2055, 255},
      {&chkProportions[0], nullptr, "Garder proportions", 2280, 9000, 2055, 255, Cache},
      {&chkLogo[1], nullptr, "Image bas de page", 120, 9300, 2055, 255},
      {&chkProportions[1], nullptr, "Garder proportions", 2280, 9300, 2055, 255, Cache},
      {&fraFormatDate, "fraFormatDate", "Format de date", 120, 9720, 4215, 615},
      {&optDate[0], nullptr, "Long", 120, 240, 1935, 285, 0, nullptr,
       "Changer le format de la date"},
      {&optDate[1], nullptr, "Court", 2160, 240, 1935, 285, 0, nullptr,
       "Changer le format de la date"},
      // The margins, one a row from top to bottom: its name, its box and the unit
      {&fraMarges, "fraMarges", "Marges", 120, 10440, 4215, 1800},
      {&lblMarge[0], nullptr, "Gauche", 120, 270, 1680, 255},
      {&txtMargeG, "txtMargeG", "10", 1860, 240, 900, 285, Droite},
      {&lblMm[0], nullptr, "mm", 2820, 270, 600, 255},
      {&lblMarge[1], nullptr, "Droite", 120, 570, 1680, 255},
      {&txtMargeD, "txtMargeD", "10", 1860, 540, 900, 285, Droite},
      {&lblMm[1], nullptr, "mm", 2820, 570, 600, 255},
      {&lblMarge[2], nullptr, "Haut", 120, 870, 1680, 255},
      {&txtMargeH, "txtMargeH", "30", 1860, 840, 900, 285, Droite},
      {&lblMm[2], nullptr, "mm", 2820, 870, 600, 255},
      {&lblMarge[3], nullptr, "Bas", 120, 1170, 1680, 255},
      {&txtMargeB, "txtMargeB", "30", 1860, 1140, 900, 285, Droite},
      {&lblMm[3], nullptr, "mm", 2820, 1170, 600, 255},
      {&lblMarge[4], nullptr, "Pied de page", 120, 1470, 1680, 255},
      {&txtMargeP, "txtMargeP", "11", 1860, 1440, 900, 285, Droite},
      {&lblMm[4], nullptr, "mm", 2820, 1470, 600, 255},
  };
  ui::Dessine(places);
  DTPicker1.setFormat(ui::dtpLongDate);
  DTPicker2.setFormat(ui::dtpShortDate);
  // The number's open list hangs over the date and state rows.
  allowStacking(ucNFact1, fraDate);
  allowStacking(ucNFact1, fraEtat);
  // Working values of the VAT rows' rates.
  for (int k = 1; k <= 3; ++k) lblTVA[4 * k + 2].setTag(QStringLiteral("0"));

  Label9.Change = [this] { Label9_Change(); };
  cmbLangue.Click = [this] { cmbLangue_Click(); };
  chkImages.Click = [this] { chkImages_Click(); };
  chkRef.Click = [this](int Index) { chkRef_Click(Index); };
  chkChL.Click = [this] { chkChL_Click(); };
  txtTitre.GotFocus = [this] { txtTitre_GotFocus(); };
  chkLogo.Click = [this](int Index) { chkLogo_Click(Index); };

  lienLangues_.action = PrendListeLangues(this, cmbLangue);
}

// ---- Pictures of the page ----------------------------------------------------------------------

namespace {
QString CleImage(int Index) { return Index == 0 ? QStringLiteral("Logo") : QStringLiteral("ImgBas"); }

// Takes the picture file File into img when the file exists, keeping File in the tag; false when
// there is no such file. A file that is not a picture leaves the picture as it was, its path kept
// all the same. A path written on another computer (a Windows path, or one relative to the data
// folder) is the file of this data folder it means; the tag keeps it as written. A path that
// leads out of the data folder is never read: false, with *Refuse set (the user has been told).
bool PrendImage(ui::Image& img, const QString& File, int Index, bool* Refuse) {
  *Refuse = false;
  if (File.trimmed().isEmpty()) return false;
  const QString chemin = chemins::LocaliseImage(File, Module1::DataPath, CleImage(Index));
  *Refuse = chemin.isEmpty();
  if (!platform::isRegularFile(chemin)) return false;
  img.setTag(File);
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(chemin, &ok);
  if (ok) img.setPicture(image);
  return true;
}

// The picture files already named missing in this run.
QSet<QString> g_imagesSignalees;
const bool kRemiseSignalees = platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_imagesSignalees.clear(); });

// True the first time a run asks about the picture file File: the user is told once a run that
// a picture file is missing, whichever way the picture met it.
bool PremiereFois(const QString& File) {
  if (g_imagesSignalees.contains(File)) return false;
  g_imagesSignalees.insert(File);
  return true;
}

// Picture Index of the page (0 the logo, 1 the bottom picture) and its "Garder proportions" box
// shown or hidden as its tick stands.
void MontreSelonCoche(FrmMain& f, int Index) {
  const bool coche = f.chkLogo[Index].value() == ui::vbChecked;
  if (Index == 0 && f.fraImg.visible() != coche) {
    f.fraImg.setVisible(coche);
    // The blocks of the page head make room for the logo shown, or take back its room.
    Module1::AjusteBlocs(f);
  } else if (Index == 1) {
    f.imgBas.setVisible(coche);
  }
  if (f.chkProportions.exists(Index)) f.chkProportions[Index].setVisible(coche);
}

QString QuoiImage(int Index) {
  return Index == 0 ? QStringLiteral("du logo") : QStringLiteral("du bas de page");
}

// A stored picture whose file cannot be found here: nothing is shown, but its path, place, size
// and show tick stay as the settings hold them, so that the next save writes them back unchanged.
// A picture the settings show is named to the user once a run for each path (when Refuse, the
// refusal of its path told it); one they do not show (its tick cleared, its path only the usual
// name kept from a tick) is not looked for.
void GardeImageAbsente(ui::Image& Img, ui::Control& Cadre, ui::CheckBox& Montre,
                       const QString& File, int Left, int Top, int Width, int Height, int Show,
                       int Index, bool Refuse) {
  if (File.trimmed().isEmpty()) return;
  Img.setTag(File);
  Img.setPicture(ui::Picture());
  if (Left + Top + Width + Height > 0) Cadre.Move(Left, Top, Width, Height);
  // Told before the tick is set, so that the tick's own notice is not shown as well.
  // The message names the file and the folder where it is looked for first: the place its path
  // has in this data folder.
  if (Show == ui::vbChecked && !Refuse && PremiereFois(File)) {
    const QFileInfo cherche(chemins::LocaliseImage(File, Module1::DataPath, CleImage(Index)));
    core::MsgBox(QStringLiteral("L'image %1 « %2 » est introuvable : elle n'est pas affichée.\r\n"
                                "Son réglage est gardé ; placez le fichier « %3 » dans le dossier "
                                "« %4 » pour la voir.")
                     .arg(QuoiImage(Index), File, cherche.fileName(),
                          QDir::toNativeSeparators(cherche.path())),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
  }
  Montre.setValue(Show);
  Cadre.setVisible(false);
}

// True when the picture File of the page (Index 0 the logo, 1 the bottom picture) names a file
// that is not there. One whose path leads out of the data folder is not looked for (its refusal
// has been told).
bool FichierAbsent(const QString& File, int Index) {
  const QString chemin = chemins::LocaliseImage(File, Module1::DataPath, CleImage(Index));
  return !chemin.isEmpty() && !platform::isRegularFile(chemin);
}
}  // namespace

void FrmMain::ChargeLogo(const QString& File, int Left, int Top, int Width, int Height,
                         int Show) {
  bool refuse = false;
  if (!PrendImage(imgLogo, File, 0, &refuse)) {
    GardeImageAbsente(imgLogo, fraImg, chkLogo[0], File, Left, Top, Width, Height, Show, 0, refuse);
    if (Left + Top + Width + Height > 0) imgLogo.Move(0, 0, fraImg.width(), fraImg.height());
    return;
  }
  if (Left + Top + Width + Height > 0) fraImg.Move(Left, Top, Width, Height);
  imgLogo.Move(0, 0, fraImg.width(), fraImg.height());
  // The tick may already stand where Show puts it (a stored logo whose file was missing keeps
  // its tick, its frame hidden): the picture taken shows as the tick says all the same.
  chkLogo[0].setValue(Show);
  MontreSelonCoche(*this, 0);
}

void FrmMain::ChargeImgBas(const QString& File, int Left, int Top, int Width, int Height,
                           int Show) {
  bool refuse = false;
  if (!PrendImage(imgBas, File, 1, &refuse)) {
    GardeImageAbsente(imgBas, imgBas, chkLogo[1], File, Left, Top, Width, Height, Show, 1, refuse);
    return;
  }
  if (Left + Top + Width + Height > 0) imgBas.Move(Left, Top, Width, Height);
  chkLogo[1].setValue(Show);
  MontreSelonCoche(*this, 1);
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
  MontreSelonCoche(*this, Index);
  // A picture shown without its file: its place shows on the page, but nothing is printed there
  // until the file exists. The user is told at once, not at the next start.
  if (coche && !image.tag().trimmed().isEmpty() &&
      FichierAbsent(image.tag(), Index) &&
      PremiereFois(image.tag()))
    core::MsgBox(QStringLiteral("L'image %1 « %2 » est introuvable : sa place est montrée sur la "
                                "page, mais rien n'y est imprimé tant que ce fichier manque.\r\n"
                                "Choisissez une image avec %3.")
                     .arg(QuoiImage(Index), image.tag(),
                          Index == 0 ? QStringLiteral("« Image Logo » ou par un double-clic sur son cadre")
                                     : QStringLiteral("« Image bas de page »")),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

void FrmMain::chkRef_Click(int Index) {
  fraRef[Index].setVisible(chkRef[Index].value() == ui::vbChecked);
  if (!modFiles::bRemplissage) Module1::bModifie = true;
}

void FrmMain::chkChL_Click() { lblChL.setVisible(chkChL.value() == ui::vbChecked); }

void FrmMain::Label9_Change() { DTPicker2.setLeft(Label9.left() + Label9.width() + 40); }

