// The article dialog.
#include "lists/frmNewArt.h"

#include <QDir>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/fiches_dialogues.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;

namespace {
// Edits one article: the main boxes hold its fields, two side panels work out the sale price
// before tax, and OK hands everything to dialogues::StockeArticle. The article is found in
// Module1::TabArticles by the reference in txtArt[0], so that box has to be filled before the
// window is activated for stored values to appear. Each panel computes into a box of its own, and
// its report button copies the result to txtArt[2]. The picture travels as a file path in the tag
// of imgArt, and stockCharge_ keeps the stock text first shown so that OK can tell whether it was
// edited.
constexpr int kImageL = 1575, kImageH = 1215;
constexpr int kGris = 0xE0E0E0;
constexpr int kPanneauX = 5280, kPanneauY = 120;  // the VAT panel's corner on the window
}  // namespace

FrmNewArt::FrmNewArt() : ui::Form(QStringLiteral("frmNewArt")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Ajout article"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  Move(0, 0, 7365, 5400);
  txtArt.setName(QStringLiteral("txtArt"));
  lblArt.setName(QStringLiteral("lblArt"));
  // Element 0 of each array is already there; the others must be loaded before the table below
  // takes their addresses.
  for (int i = 1; i < 11; ++i) txtArt.Load(i).setVisible(true);
  for (int i = 1; i < 13; ++i) lblArt.Load(i).setVisible(true);
  optMarge.Load(1).setVisible(true);

  // Two origins are in use: controls inside a panel count from the panel's corner, while the array
  // boxes count from the window's. So cmbTVA2 at 720 stands at 5280 + 720 = 6000 on the window,
  // and txtArt[3] is given 5280 + 120 = 5400 directly.
  const ui::Place places[] = {
      // The main boxes, top to bottom
      {&lblArt[0], nullptr, "Référence :", 120, 165, 1980, 255},
      {&txtArt[0], nullptr, nullptr, 2160, 120, 1560, 315},
      {&lblArt[1], nullptr, "Désignation :", 120, 525, 1980, 255},
      {&txtArt[1], nullptr, nullptr, 2160, 480, 4920, 780, MultiLigne},
      {&lblArt[6], nullptr, "Prix d'achat / revient :", 120, 1365, 1980, 255},
      {&txtArt[5], nullptr, nullptr, 2160, 1320, 1560, 315, Droite},
      {&lblArt[2], nullptr, "Prix Vente unitaire HT :", 120, 1725, 1980, 255},
      {&txtArt[2], nullptr, nullptr, 2160, 1680, 1560, 315, Droite},
      {&lblArt[7], nullptr, "Quantité en stock :", 120, 2445, 1980, 255},
      {&txtArt[6], nullptr, nullptr, 2160, 2400, 1560, 315, Droite},
      {&lblArt[12], nullptr, "Unité de vente", 120, 2805, 1980, 255},
      {&txtArt[10], nullptr, nullptr, 2160, 2760, 1560, 315},
      // The buttons beside them, VAT and category
      {&cmdNAuto, nullptr, "Numéro auto", 3840, 120, 1560, 315, 0, nullptr,
       "Attribuer automatiquement un nouveau numéro"},
      {&cmdPV, nullptr, "achat  => PV", 3840, 1320, 1320, 315},
      {&cmdTTC_HT, nullptr, "TTC  => H.T.", 3840, 1680, 1320, 315},
      {&lblArt[3], nullptr, "TVA :", 120, 2085, 1980, 255},
      {&cmbTVA, nullptr, nullptr, 2160, 2040, 1200, 315, Liste},
      {&lblArt[8], nullptr, "Catégorie :", 3480, 2085, 1000, 255},
      {&cmbCategorie, nullptr, nullptr, 4500, 2040, 1560, 315, Liste | Inactif},
      {&Label1, nullptr,
       "Texte après la quantité, par exemple kilo(s), m2,...  ou pour multiplier par une quantité "
       "d'emballage, indiquer par exemple x 24)",
       120, 3120, 3600, 660, Retour},
      // The picture and the dialog's buttons
      {&imgArt, nullptr, nullptr, 5400, 2400, kImageL, kImageH, Bord | Etire},
      {&cmdImg, nullptr, "Image...", 5400, 3720, 1575, 315},
      {&cmdKillImg, nullptr, "Supprimer", 5400, 4080, 1575, 315},
      {&cmdOK, nullptr, "OK", 2160, 4440, 1455, 435},
      {&cmdAnnuler, nullptr, "Annuler", 3720, 4440, 1455, 435},
      // The VAT panel; the boxes of the arrays lie on the window over it
      {&fraTTC, nullptr, nullptr, kPanneauX, kPanneauY, 1920, 2160, Cache},
      {&lblArt[5], nullptr, "Prix TTC :", kPanneauX + 120, kPanneauY + 240, 1680, 255},
      {&txtArt[3], nullptr, nullptr, kPanneauX + 120, kPanneauY + 480, 1680, 315},
      {&lblArt[4], nullptr, "TVA :", kPanneauX + 120, kPanneauY + 885, 600, 255},
      {&cmbTVA2, nullptr, nullptr, 720, 840, 1080, 315, Liste},
      {&cmdCalculHT, nullptr, "Prix H.T.", 120, 1200, 1680, 315},
      {&txtArt[4], nullptr, nullptr, kPanneauX + 120, kPanneauY + 1560, 1680, 315},
      {&cmdMasque, nullptr, "<=  Reporter", 120, 1800, 1680, 315},
      // The margin panel, placed over the VAT panel on loading
      {&lblArt[10], nullptr, "Prix Achat HT :", kPanneauX + 120, kPanneauY + 240, 1680, 255},
      {&txtArt[7], nullptr, nullptr, kPanneauX + 120, kPanneauY + 480, 1680, 315},
      {&lblArt[9], nullptr, "Marge :", kPanneauX + 120, kPanneauY + 885, 660, 255},
      {&txtArt[9], nullptr, nullptr, kPanneauX + 780, kPanneauY + 840, 780, 315},
      {&lblArt[11], nullptr, "%", kPanneauX + 1620, kPanneauY + 885, 200, 255},
      {&optMarge[0], nullptr, "Sur achat", 120, 1200, 900, 255},
      {&optMarge[1], nullptr, "Sur vente", 1000, 1200, 900, 255, Coche},
      {&cmdCalculPV, nullptr, "PV H.T.", 120, 1500, 780, 315},
      {&txtArt[8], nullptr, nullptr, kPanneauX + 960, kPanneauY + 1500, 840, 315},
      {&cmdReportPV, nullptr, "<=  Reporter", 120, 1800, 1680, 315},
  };
  ui::Dessine(places);
  Label1.setForeColor(0x808080);
  fraTTC.setBackColor(kGris);
  fraPV.setBackColor(kGris);
  fraPV.setVisible(false);
  // The array boxes are not hidden by hiding the frames, so this call hides them as well.
  MontrePanneaux(false, false);
  lieEvenements();
  // Escape and Alt+F4 with something typed ask whether to keep it (OK) or drop it (Annuler).
  setWaysOut(cmdOK, &cmdAnnuler);
}

void FrmNewArt::lieEvenements() {
  cmbTVA.Click = [this] { cmbTVA_Click(); };
  cmdTTC_HT.Click = [this] { cmdTTC_HT_Click(); };
  cmdCalculHT.Click = [this] { cmdCalculHT_Click(); };
  cmdMasque.Click = [this] { cmdMasque_Click(); };
  cmdPV.Click = [this] { cmdPV_Click(); };
  cmdCalculPV.Click = [this] { cmdCalculPV_Click(); };
  cmdReportPV.Click = [this] { cmdReportPV_Click(); };
  cmdNAuto.Click = [this] { cmdNAuto_Click(); };
  cmdImg.Click = [this] { cmdImg_Click(); };
  cmdKillImg.Click = [this] { cmdKillImg_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdAnnuler.Click = [this] { Unload(); };
}

// Fills both VAT lists in the same order: entry 0 is the zero rate and entry n is Taux n of
// Param.ini. OK stores the entry's index as the VAT code and cmbTVA_Click copies it from one list
// to the other, so the order must not change.
void FrmNewArt::Form_Load() {
  cmbTVA.AddItem(QStringLiteral("0.00%"));
  cmbTVA2.AddItem(QStringLiteral("0.00%"));
  const QString param = platform::paths::join(Module1::DataPath, QStringLiteral("Param.ini"));
  for (int n = 1; n <= 3; ++n) {
    const QString t = modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(n),
                                       param, QString());
    const auto v = rg::toDouble(t);
    // A readable rate is shown with two decimals and a percent sign; other text, even empty, still
    // takes its entry so that the later rates keep their index.
    const QString entree = v ? rg::format(*v, QStringLiteral("0.00")) + QLatin1Char('%') : t;
    cmbTVA.AddItem(entree);
    cmbTVA2.AddItem(entree);
  }
  cmbTVA.setListIndex(0);
  fraPV.Move(fraTTC.left(), fraTTC.top(), fraTTC.width(), fraTTC.height());
  TraduitFeuille();
}

// Takes the window's and the cancel button's captions from the text source; an empty answer keeps
// the built-in caption. The button is looked up as cmdUndo, although the control is cmdAnnuler.
void FrmNewArt::TraduitFeuille() {
  const QString f = modFiles::TexteControle(QStringLiteral("frmNewArt"), QStringLiteral("Form"));
  if (!f.isEmpty()) setCaption(f);
  const QString u = modFiles::TexteControle(QStringLiteral("frmNewArt"), QStringLiteral("cmdUndo"));
  if (!u.isEmpty()) cmdAnnuler.setCaption(u);
}

void FrmNewArt::Form_Activate() {
  // Taken on the first activation only. A later one, for example on return from another window,
  // would otherwise record a typed stock as the original and hide the change from OK.
  if (!stockPris_) {
    stockCharge_ = txtArt[6].text();
    stockPris_ = true;
  }
  ChargeArticle();
  setBackColor(Module1::CouleurFond);
}

// Completes the dialog from the stored article: purchase price, stock, unit and picture.
// Designation, sale price and VAT are not touched here.
void FrmNewArt::ChargeArticle() {
  // Activation can happen again, so a filled purchase price or stock box stops the reload and
  // keeps what was typed.
  if (!txtArt[5].text().isEmpty() || !txtArt[6].text().isEmpty()) return;
  const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles,
                                           txtArt[0].text());
  if (p.Genre != dialogues::PlaceArticle::Trouve) return;
  const auto fiche = fiches::FicheArticle::Lit(Module1::TabArticles.at(p.Rang));
  txtArt[5].setText(fiche.PrixAchat);
  txtArt[6].setText(fiche.Stock);
  // The loaded stock becomes the reference value, so that filling the box does not count as an
  // edit.
  stockCharge_ = fiche.Stock;
  txtArt[10].setText(fiche.Unite);
  MontreImage(fiches::ImageArticle(dialogues::DossierImages(), fiche.Reference));
}

// Refreshes the unit and picture only and, unlike ChargeArticle, does so even when the price and
// stock boxes are filled. An unknown reference changes nothing.
void FrmNewArt::MontreUniteEtImage() {
  const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles,
                                           txtArt[0].text());
  if (p.Genre != dialogues::PlaceArticle::Trouve) return;
  const auto fiche = fiches::FicheArticle::Lit(Module1::TabArticles.at(p.Rang));
  txtArt[10].setText(fiche.Unite);
  MontreImage(fiches::ImageArticle(dialogues::DossierImages(), fiche.Reference));
}

// Shows the picture and keeps its path in the tag, which OK reads later. An empty path or an
// unreadable file leaves the present picture and tag as they are.
void FrmNewArt::MontreImage(const QString& Fichier) {
  if (Fichier.isEmpty()) return;
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(Fichier, &ok);
  if (!ok) return;
  imgArt.setStretch(false);
  // AjusteImage may have changed the height for an earlier picture, so the frame first returns to
  // its full size.
  imgArt.Move(imgArt.left(), imgArt.top(), kImageL, kImageH);
  imgArt.setStretch(true);
  imgArt.setPicture(image);
  imgArt.setTag(Fichier);
  AjusteImage();
}

void FrmNewArt::AjusteImage() {
  const ui::Picture& p = imgArt.picture();
  if (p.isNull() || p.width() <= 0) return;
  const int largeur = imgArt.width();
  // Keeps the width and fits the height to the picture's proportions: an 800 x 600 picture in a
  // width of 1575 gets 1575 * 600 / 800, about 1181. The test above rules out a division by zero.
  imgArt.setHeight(largeur * p.height() / p.width());
}

void FrmNewArt::VideImage() {
  imgArt.setPicture(ui::Picture());
  imgArt.setTag(QString());
  imgArt.Move(imgArt.left(), imgArt.top(), kImageL, kImageH);
}

void FrmNewArt::cmbTVA_Click() { cmbTVA2.setListIndex(cmbTVA.listIndex()); }

// Sets both panels at once, together with the array boxes that belong to them. The callers ask for
// one panel at most, since both occupy the same place; ttc_ and pv_ hold the state that the
// buttons toggle.
void FrmNewArt::MontrePanneaux(bool TTC, bool PV) {
  ttc_ = TTC;
  pv_ = PV;
  fraTTC.setVisible(TTC);
  for (int i : {3, 4}) txtArt[i].setVisible(TTC);
  for (int i : {4, 5}) lblArt[i].setVisible(TTC);
  fraPV.setVisible(PV);
  for (int i : {7, 8, 9}) txtArt[i].setVisible(PV);
  for (int i : {9, 10, 11}) lblArt[i].setVisible(PV);
}

void FrmNewArt::cmdTTC_HT_Click() { MontrePanneaux(!ttc_, false); }

void FrmNewArt::cmdCalculHT_Click() {
  txtArt[3].setText(modFiles::NormaliseNombre(txtArt[3].text()));
  const double prix = rg::toDouble(txtArt[3].text()).value_or(0);
  QString taux = cmbTVA2.text();
  // Without a chosen rate nothing is computed and the result box keeps its text.
  if (taux.isEmpty()) return;
  if (taux.endsWith(QLatin1Char('%'))) taux.chop(1);
  const double r = rg::toDouble(modFiles::VerifNombre(taux.trimmed())).value_or(0) / 100;
  txtArt[4].setText(rg::numberToText(prix / (1 + r)));
}

// Copies the result as it stands, so the calculation has to come first. The button lies in the
// open panel, so the toggle closes it.
void FrmNewArt::cmdMasque_Click() {
  txtArt[2].setText(txtArt[4].text());
  cmdTTC_HT_Click();
}

void FrmNewArt::cmdPV_Click() {
  if (pv_) {
    MontrePanneaux(false, false);
    return;
  }
  // The main purchase price is copied at each opening, replacing what the panel held before.
  txtArt[7].setText(txtArt[5].text());
  MontrePanneaux(false, true);
}

// The margin is a share of the purchase price or of the sale price, as optMarge says. With a cost
// of 80 and 20%, the first gives 80 + 16 = 96, the second 80 / 0.8 = 100.
void FrmNewArt::cmdCalculPV_Click() {
  const bool surAchat = optMarge[0].value();
  txtArt[7].setText(modFiles::NormaliseNombre(txtArt[7].text()));
  txtArt[9].setText(modFiles::NormaliseNombre(QString(txtArt[9].text()).remove(QLatin1Char('%'))));
  const double c = rg::toDouble(txtArt[7].text()).value_or(0);
  const double m = rg::toDouble(txtArt[9].text()).value_or(0) / 100;
  // A margin of 100 % or more on the sale price leaves no price: the box stays empty.
  if (!surAchat && m >= 1) {
    txtArt[8].setText(QString());
  } else {
    txtArt[8].setText(rg::numberToText(surAchat ? c + c * m : c / (1 - m)));
  }
  // The cost used here also goes back to the main purchase price, even when no sale price came
  // out; an empty cost is written as 0.
  txtArt[5].setText(rg::numberToText(c));
}

void FrmNewArt::cmdReportPV_Click() {
  txtArt[2].setText(txtArt[8].text());
  cmdPV_Click();
}

void FrmNewArt::cmdNAuto_Click() {
  txtArt[0].setText(dialogues::NumeroAuto(Module1::TabArticles, Module1::NbArticles));
}

void FrmNewArt::cmdImg_Click() {
  CommonDialog1.setCancelError(true);
  CommonDialog1.initDir = QDir::homePath();
  CommonDialog1.filter = QStringLiteral("Images  |*.bmp;*.jpg;*.jpeg;*.gif;*.ico");
  CommonDialog1.fileName.clear();
  if (!CommonDialog1.ShowOpen() || CommonDialog1.fileName.isEmpty()) return;
  bool ok = false;
  // Loaded here first to report an unreadable file, because MontreImage gives up without a
  // message.
  const ui::Picture image = ui::LoadPicture(CommonDialog1.fileName, &ok);
  if (!ok) {
    ui::MsgBox(QStringLiteral("Le fichier %1 n'est pas une image lisible.")
                   .arg(QFileInfo(CommonDialog1.fileName).fileName()),
               ui::vbExclamation);
    return;
  }
  MontreImage(CommonDialog1.fileName);
}

void FrmNewArt::cmdKillImg_Click() {
  VideImage();
  // Nothing here resets this flag: when another picture is chosen afterwards, OK passes both the
  // new path and the deletion mark.
  imageSupprimee_ = true;
}

void FrmNewArt::cmdOK_Click() {
  QStringList textes;
  // Only the boxes that are stored are checked, before their text is cleaned; the panels' working
  // boxes are left out.
  for (int i : {0, 1, 2, 5, 6, 10}) textes << txtArt[i].text();
  for (const QString& t : textes)
    if (fiches::ContientSeparateur(t)) {
      ui::MsgBox(fiches::MessageSeparateur(), ui::vbExclamation);
      return;
    }
  // Pictures are looked up by the article's reference, so an article with a picture cannot go
  // without one.
  if (!imgArt.tag().isEmpty() && txtArt[0].text().isEmpty()) {
    ui::MsgBox(QStringLiteral("Le numéro de référence va être ajouté automatiquement"),
               ui::vbOKOnly);
    cmdNAuto_Click();
  }
  ui::Screen::setMousePointer(ui::vbHourglass);
  // The destructor restores the pointer on each way out of the method, including the early returns
  // below.
  struct Sablier {
    ~Sablier() { ui::Screen::setMousePointer(ui::vbDefault); }
  } sablier;
  dialogues::SaisieArticle s;
  s.Fiche.Reference = fiches::NettoieChamp(txtArt[0].text(), false);
  s.Fiche.Designation = fiches::NettoieChamp(txtArt[1].text(), true);
  s.Fiche.PrixVente = fiches::NettoieChamp(txtArt[2].text(), false);
  // With nothing selected the index is -1, which is stored as code 0.
  s.Fiche.CodeTVA = QString::number(std::max(cmbTVA.listIndex(), 0));
  s.Fiche.PrixAchat = fiches::NettoieChamp(txtArt[5].text(), false);
  s.Fiche.Stock = fiches::NettoieChamp(txtArt[6].text(), false);
  s.Fiche.Unite = fiches::NettoieChamp(txtArt[10].text(), false);
  // Compares text, not numbers: "5" retyped as "5.0" counts as a change.
  s.StockModifie = txtArt[6].text() != stockCharge_;
  s.Image = imgArt.tag();
  s.ImageSupprimee = imageSupprimee_;
  // The search uses the cleaned reference, the same text that will be stored.
  const auto place =
      dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, s.Fiche.Reference);
  // Replacing an existing article needs a Yes; any other answer stores nothing and leaves the
  // dialog open with its entries.
  if (place.Genre == dialogues::PlaceArticle::Trouve &&
      ui::MsgBox(modFiles::TexteMessage(8), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  QString erreur;
  // The limit and a table failure return with the window open so that the entries are not lost; a
  // picture failure still closes it.
  switch (dialogues::StockeArticle(place, s, &erreur)) {
    case dialogues::Conclusion::Limite:
      ui::MsgBox(QStringLiteral("Limite de 10000 articles atteinte\renregistrement impossible"),
                 ui::vbCritical, QStringLiteral("limite atteinte"));
      return;
    case dialogues::Conclusion::EchecTable: return;  // the table layer said why
    case dialogues::Conclusion::EchecImage:
      ui::MsgBox(erreur, ui::vbExclamation);
      break;  // the article is stored
    default: break;
  }
  Unload();
}
