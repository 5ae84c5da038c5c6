// The article pick list under a document line: the search of the article table as the user
// types, the pick that fills the line (number, description, price, VAT code, quantity with unit,
// picture), the article menu, the line saved as an article, and the article pictures.
#include <algorithm>
#include <iterator>
#include <vector>

#include <QFileInfo>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QStringListModel>
#include <QLocale>

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "document/pick_search.h"
#include "lists/frmNewArt.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "editor/lines_geometry.h"
#include "editor/frmMain.h"
#include "editor/liste_articles.h"
#include "ui/units.h"

namespace {

// The article picture file of an article number, or "".
QString FichierImageArticle(const QString& Numero) {
  const QString dossier = platform::paths::join(Module1::TablesPath, QStringLiteral("Images"));
  const QString nom = pick::ImageArticle(
      Numero, platform::paths::list(dossier, QStringLiteral("*"), platform::paths::Kind::Files));
  return nom.isEmpty() ? QString() : platform::paths::resolve(platform::paths::join(dossier, nom));
}

// The pick menu's list entry caption follows the list's visibility.
void LegendeListe(FrmMain& f) {
  f.mnuListArt.setCaption(f.lstArticles.visible() ? QStringLiteral("Masquer la liste")
                                                  : QStringLiteral("Afficher la liste"));
}

}  // namespace

void FrmMain::designPickList() {
  lstArticles.setName(QStringLiteral("lstArticles"));
  lstArticles.setVisible(false);
  ui::Font f;
  f.name = QStringLiteral("Courier New");
  f.size = 8.25;
  lstArticles.setFont(f);
  lstArticles.setBackColor(0xC0FFFF);
  lstArticles.Move(0, 6120, 5320, 1920);

  mnuArticles.setName(QStringLiteral("mnuArticles"));
  mnuArticles.setCaption(QStringLiteral("Articles"));
  mnuArticles.setVisible(false);
  mnuSelectArt.setName(QStringLiteral("mnuSelectArt"));
  mnuSelectArt.setCaption(QStringLiteral("Sélectionner"));
  mnuNewArt.setName(QStringLiteral("mnuNewArt"));
  mnuNewArt.setCaption(QStringLiteral("Nouvel article"));
  mnuListArt.setName(QStringLiteral("mnuListArt"));
  mnuListArt.setCaption(QStringLiteral("Afficher liste"));
  mnuModifArt.setName(QStringLiteral("mnuModifArt"));
  mnuModifArt.setCaption(QStringLiteral("Modifier article"));

  lstArticles.DblClick = [this] { lstArticles_DblClick(); };
  lstArticles.MouseDown = [this](int Button, int Shift, double X, double Y) {
    lstArticles_MouseDown(Button, Shift, X, Y);
  };
  lstArticles.Click = [this] { lstArticles_Click(); };
  lstArticles.KeyDown = [this](int& KeyCode, int Shift) { lstArticles_KeyDown(KeyCode, Shift); };
  txtN.KeyDown = [this](int Index, int& KeyCode, int Shift) {
    PickList_KeyDown(txtN[Index], KeyCode, Shift);
    TabLigne(txtN[Index], KeyCode, Shift);
  };
  txtD.KeyDown = [this](int Index, int& KeyCode, int Shift) {
    PickList_KeyDown(txtD[Index], KeyCode, Shift);
    TabLigne(txtD[Index], KeyCode, Shift);
  };
  txtU.KeyDown = [this](int Index, int& KeyCode, int Shift) { TabLigne(txtU[Index], KeyCode, Shift); };
  txtR.KeyDown = [this](int Index, int& KeyCode, int Shift) { TabLigne(txtR[Index], KeyCode, Shift); };
  txtQ.KeyDown = [this](int Index, int& KeyCode, int Shift) { TabLigne(txtQ[Index], KeyCode, Shift); };
  cmbTVA.KeyDown = [this](int Index, int& KeyCode, int Shift) { TabLigne(cmbTVA[Index], KeyCode, Shift); };
  mnuArticles.Click = [this] { mnuArticles_Click(); };
  mnuSelectArt.Click = [this] { mnuSelectArt_Click(); };
  mnuNewArt.Click = [this] { mnuNewArt_Click(); };
  mnuListArt.Click = [this] { mnuListArt_Click(); };
  mnuModifArt.Click = [this] { mnuModifArt_Click(); };
  cmdListeComplete.Click = [this] { cmdListeComplete_Click(); };
  cmdSaveArt.Click = [this](int Index) { cmdSaveArt_Click(Index); };
  chkImages.Click = [this] { chkImages_Click(); };
}

// ---- Search ---------------------------------------------------------------------------------

void FrmMain::ChercheArticles(QString Text, int Line, int Field, bool Complete) {
  // A list shown again at its place is not taken off the page meanwhile: a keystroke then
  // repaints the list alone, not the lines under it twice.
  liste_->TabListeArticles.assign(1, 0);
  if ((Text.isEmpty() && !Complete) || !txtN.exists(Line)) {
    lstArticles.setVisible(false);
    lstArticles.Clear();
    return;
  }
  if (Complete) Text.clear();

  const std::vector<int> trouves =
      pick::Cherche(pick::Recherche(Text), Field, Module1::TabArticles, Module1::NbArticles);
  std::vector<int>& tab = liste_->TabListeArticles;
  tab.insert(tab.end(), trouves.begin(), trouves.end());
  // The lines are made when the list shows them, under the first line's column widths and the
  // amount format of this search.
  const int n = static_cast<int>(liste_->TabListeArticles.size()) - 1;
  lstArticles.SetItems(n, [this, largeurs = Module1::LargeursLigneArticle(false),
                           montant = platform::regional::NumberFormat(Module1::FormatMontant)](
                              int i) {
    const size_t k = static_cast<size_t>(i) + 1;
    const int j = k < liste_->TabListeArticles.size() ? liste_->TabListeArticles[k] : 0;
    if (j < 1 || j >= Module1::TabArticles.size()) return QString();
    return Module1::LigneArticle(Module1::TabArticles[j], false, largeurs, montant);
  });
  if (n == 0) {
    lstArticles.setVisible(false);
    return;
  }

  const bool plafond = n * 240 > 1984;
  const int largeur = txtD[0].width() + txtN[0].width() + txtU[0].width() + txtR[0].width() +
                      (plafond ? 360 : 240);
  // Below the line when the list fits there inside the page; else above it, where the header
  // leaves room: under the page lies the totals area, which would cut the list of the last line
  // to a few rows.
  const int hauteur = plafond ? 2000 : n * 240;
  const int dessous = txtN[Line].top() + txtN[Line].height();
  const int dessus = txtN[Line].top() - hauteur;
  const int haut = dessous + hauteur > Frame1.height() && dessus >= 0 ? dessus : dessous;
  lstArticles.Move(lstArticles.left(), haut, largeur, hauteur);
  if (lstArticles.zDepth() != 0) lstArticles.ZOrder(0);
  lstArticles.setVisible(true);
  lstArticles.setTag(QString::number(Line));
  liste_->ChampListe = Field;
}

void FrmMain::PrepareListeArticles() {
  QWidget* w = lstArticles.widget();
  if (!w || w->isVisible()) return;
  w->ensurePolished();
  // A stand-in of the list, never shown, drawn once with a scroll bar and the first articles as a
  // search shows them: the style's pictures of a scroll bar, the layout of article lines and the
  // glyphs of the list's font are made now, not at the first keystroke. The list itself is not
  // touched: a scroll bar shown and hidden again in it, even while it is hidden, would have the
  // window repaint that place once the user already sees it.
  QStringList lignes;
  const auto largeurs = Module1::LargeursLigneArticle(false);
  const auto montant = platform::regional::NumberFormat(Module1::FormatMontant);
  for (int i = 1; i <= std::min(Module1::NbArticles, 12) && i < Module1::TabArticles.size(); ++i)
    lignes << Module1::LigneArticle(Module1::TabArticles[i], false, largeurs, montant);
  QStringListModel articles(lignes);  // made before the view, which it outlives
  QListView modele;
  modele.setAttribute(Qt::WA_DontShowOnScreen);
  modele.setFont(w->font());
  modele.setPalette(w->palette());
  modele.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  modele.setUniformItemSizes(true);
  modele.setModel(&articles);
  const int largeur = txtD[0].width() + txtN[0].width() + txtU[0].width() + txtR[0].width() + 360;
  modele.resize(std::max(1, ui::toPixels(largeur)), std::max(1, ui::toPixels(2000)));
  QPixmap image(modele.size());
  modele.render(&image);
  // The glyphs of an article line, in the list's font.
  QPainter p(&image);
  p.setFont(w->font());
  p.drawText(QPointF(2, 12), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz "
                                            "0123456789 ,.;:-+*/()€%àâçéèêëîïôûù"));
}

// ---- Keys -----------------------------------------------------------------------------------

void FrmMain::PickList_KeyDown(ui::TextBox& Boite, int& KeyCode, int Shift) {
  if (Shift != 0 || !lstArticles.visible() || lstArticles.tag() != QString::number(Boite.index()))
    return;
  if (KeyCode == ui::vbKeyDown && lstArticles.listCount() > 0) {
    KeyCode = 0;
    lstArticles.SetFocus();
    if (lstArticles.listIndex() < 0) lstArticles.setListIndex(0);
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    lstArticles.setVisible(false);
  }
}

void FrmMain::TabLigne(ui::Control& Boite, int& KeyCode, int Shift) {
  if (KeyCode != ui::vbKeyTab || (Shift != 0 && Shift != ui::vbShiftMask)) return;
  // The boxes a user types in, line after line, in the order of the columns.
  std::vector<ui::Control*> ordre;
  for (int i : txtD.indices())
    for (ui::Control* c : std::initializer_list<ui::Control*>{&txtN[i], &txtD[i], &txtU[i], &txtR[i],
                                                               &txtQ[i], &cmbTVA[i]})
      ordre.push_back(c);
  const auto ici = std::find(ordre.begin(), ordre.end(), &Boite);
  if (ici == ordre.end()) return;
  KeyCode = 0;
  const auto suivante = [](auto debut, auto fin) {
    for (auto it = debut; it != fin; ++it)
      if ((*it)->canTakeFocus() && (*it)->SetFocus()) return true;
    return false;
  };
  if (Shift == 0)
    suivante(std::next(ici), ordre.end());
  else
    suivante(std::make_reverse_iterator(ici), ordre.rend());
}

void FrmMain::lstArticles_KeyDown(int& KeyCode, int Shift) {
  if (Shift != 0) return;
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    lstArticles_DblClick();
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    bool ok = false;
    const int Line = lstArticles.tag().toInt(&ok);
    lstArticles.setVisible(false);
    if (ok && txtD.exists(Line))
      (liste_->ChampListe == 1 ? txtN[Line] : txtD[Line]).SetFocus();
  }
}

// ---- Pick -----------------------------------------------------------------------------------

void FrmMain::lstArticles_DblClick() {
  bool ok = false;
  const int Line = lstArticles.tag().toInt(&ok);
  if (!ok || !txtN.exists(Line)) return;
  lstArticles.setVisible(false);
  ui::DoEvents();
  const int item = lstArticles.listIndex() + 1;
  if (item < 1 || static_cast<size_t>(item) >= liste_->TabListeArticles.size()) return;
  const int row = liste_->TabListeArticles[static_cast<size_t>(item)];
  if (row < 1 || row >= Module1::TabArticles.size()) return;
  const QString rang = Module1::TabArticles[row];
  auto champ = [&rang](int n) { return Module1::ChampArt(n, rang); };

  txtN[Line].setText(champ(1));
  txtN[Line].setTag(QString());
  txtD[Line].setText(champ(2));
  txtD[Line].setTag(champ(6));

  if (const auto prix = pick::NombreArticle(champ(3)))
    txtU[Line].setText(platform::regional::numberToText(*prix));

  const auto code = pick::NombreArticle(champ(4));
  if (code) {
    const long long c = platform::regional::toWhole(*code);
    if (c < 0 || c >= cmbTVA[Line].listCount()) {
      // A VAT code outside the list ends the pick; what is written stays.
      modFiles::bRemplissage = false;
      lstArticles.setVisible(false);
      return;
    }
    modFiles::bRemplissage = true;
    cmbTVA[Line].setListIndex(static_cast<int>(c));
    modFiles::bRemplissage = false;
  }

  if (!txtQ[Line].text().isEmpty()) {
    Montant(Line);
  } else {
    const QString unite = champ(8);
    txtQ[Line].setText(unite.isEmpty() ? QStringLiteral("1") : QStringLiteral("1 ") + unite);
  }
  txtQ[Line].SetFocus();

  ui::Image& img = imgArt[Line];
  img.setVisible(false);
  const QString fichier = FichierImageArticle(txtN[Line].text());
  bool charge = false;
  const ui::Picture image = fichier.isEmpty() ? ui::Picture() : ui::LoadPicture(fichier, &charge);
  if (fichier.isEmpty() || !charge) {
    img.setPicture(ui::Picture());
    img.setTag(QString());
    if (!fichier.isEmpty()) lstArticles.setVisible(false);
    return;
  }
  img.Move(img.left(), txtN[Line].top() + txtN[Line].height(), txtCol[0].width());
  img.setPicture(image);
  img.setTag(fichier);
  AjusteImgArt(Line);
  if (chkImages.value() == ui::vbChecked) {
    img.setVisible(true);
    txtD_Change(Line);
    int depuis = Line + 1;
    Deplacement(depuis);
    DeplaceFrBas();
  }
}

void FrmMain::AjusteImgArt(int Line) {
  if (!imgArt.exists(Line)) return;
  ui::Image& img = imgArt[Line];
  const ui::Picture& p = img.picture();
  if (p.isNull() || p.width() <= 0) return;
  const int largeur = img.width();
  img.setStretch(true);
  img.Move(img.left(), img.top(), largeur,
           lines::Arrondi(static_cast<double>(largeur) * p.height() / p.width()));
}

// ---- Right click and the article menu -------------------------------------------------------

void FrmMain::lstArticles_MouseDown(int Button, int Shift, double X, double Y) {
  (void)Shift;
  liste_->BoutonListe = static_cast<float>(Button);
  if (Button != ui::vbRightButton) return;
  // The item under the mouse.
  auto* w = qobject_cast<QListView*>(lstArticles.widget());
  if (!w) return;
  const QPoint px(ui::toPixels(static_cast<int>(X)), ui::toPixels(static_cast<int>(Y)));
  const QPoint vp = w->viewport()->mapFrom(w, px);
  const QModelIndex it = w->indexAt(vp);
  if (!it.isValid()) return;
  const int item = it.row();
  if (item == lstArticles.listIndex())
    lstArticles_Click();
  else
    lstArticles.setListIndex(item);
}

void FrmMain::lstArticles_Click() {
  if (liste_->BoutonListe != static_cast<float>(ui::vbRightButton)) return;
  LegendeListe(*this);
  mnuSelectArt.setVisible(true);
  mnuSelectArt.setEnabled(lstArticles.listIndex() >= 0);
  mnuModifArt.setVisible(true);
  mnuListArt.setVisible(true);
  mnuNewArt.setVisible(true);
  const size_t item = static_cast<size_t>(lstArticles.listIndex() + 1);
  const std::vector<int>& tab = liste_->TabListeArticles;
  liste_->ArticleMenu = item < tab.size() ? tab[item] : 0;
  PopupMenu(mnuArticles);
}

void FrmMain::mnuArticles_Click() {
  if (bReafficheListe) lstArticles.setVisible(true);
  bReafficheListe = false;
}

void FrmMain::cmdListeComplete_Click() {
  LegendeListe(*this);
  mnuSelectArt.setVisible(false);
  mnuModifArt.setVisible(false);
  mnuListArt.setVisible(true);
  mnuNewArt.setVisible(true);
  liste_->ArticleMenu = 0;
  bReafficheListe = false;
  PopupMenu(mnuArticles);
}

void FrmMain::mnuSelectArt_Click() { lstArticles_DblClick(); }

void FrmMain::mnuListArt_Click() {
  if (mnuListArt.caption() != QLatin1String("Masquer la liste")) {
    const int last = txtD.UBound();
    ChercheArticles(txtD[last].text(), last, 2, true);
  } else {
    lstArticles.setVisible(false);
  }
}

// ---- The article window ---------------------------------------------------------------------

namespace {
// Reloads the article table under the hourglass when the article window stored an article.
void RechargeArticles(FrmMain& m) {
  if (!Module1::bRecharger) return;
  ui::Screen::setMousePointer(ui::vbHourglass);
  m.RempliArticles(0);
  ui::Screen::setMousePointer(ui::vbDefault);
}
}  // namespace

void FrmMain::mnuModifArt_Click() {
  lstArticles.setVisible(false);
  ui::DoEvents();
  if (liste_->ArticleMenu == 0 || liste_->ArticleMenu >= Module1::TabArticles.size()) return;
  const QString rang = Module1::TabArticles[liste_->ArticleMenu];
  auto champ = [&rang](int n) { return Module1::ChampArt(n, rang); };
  Module1::bRecharger = false;
  FrmNewArt& f = *frmNewArt;
  f.txtArt[0].setText(champ(1));
  f.txtArt[1].setText(champ(2));
  if (const auto prix = pick::NombreArticle(champ(3)))
    f.txtArt[2].setText(platform::regional::numberToText(*prix));
  if (const auto code = pick::NombreArticle(champ(4)))
    f.cmbTVA.setListIndex(static_cast<int>(platform::regional::toWhole(*code)));
  if (const auto achat = pick::NombreArticle(champ(6)))
    f.txtArt[5].setText(platform::regional::numberToText(*achat));
  if (const auto stock = pick::NombreArticle(champ(7)))
    f.txtArt[6].setText(QString::number(platform::regional::toWhole(*stock)));
  f.cmdNAuto.setVisible(false);
  f.MontreUniteEtImage();
  f.Show(ui::vbModal);
  RechargeArticles(*this);
}

void FrmMain::mnuNewArt_Click() {
  Module1::bRecharger = false;
  lstArticles.setVisible(false);
  frmNewArt->Show(ui::vbModeless);
  RechargeArticles(*this);
}

void FrmMain::cmdSaveArt_Click(int Index) {
  Module1::bRecharger = false;
  FrmNewArt& f = *frmNewArt;
  f.txtArt[0].setText(txtN[Index].text());
  f.txtArt[1].setText(txtD[Index].text());
  f.txtArt[2].setText(txtU[Index].text());
  f.cmbTVA.setListIndex(cmbTVA[Index].listIndex());
  f.Show(ui::vbModal);
  RechargeArticles(*this);
}

// ---- Pictures on or off ---------------------------------------------------------------------

void FrmMain::chkImages_Click() {
  const bool avant = modFiles::bRemplissage;
  modFiles::bRemplissage = true;
  const bool montre = chkImages.value() == ui::vbChecked;
  for (int i : imgArt.indices()) {
    ui::Image& img = imgArt[i];
    if (montre) {
      if (img.tag().isEmpty()) continue;
      img.Move(img.left(), txtN[i].top() + txtN[i].height(), txtCol[0].width());
      AjusteImgArt(i);
      img.setVisible(true);
    } else {
      img.setVisible(false);
    }
    txtD_Change(i);
  }
  int depuis = 0;
  Deplacement(depuis);
  DeplaceFrBas();
  modFiles::bRemplissage = avant;
  if (!avant) Module1::bModifie = true;
}
