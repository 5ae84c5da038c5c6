// The main window's line table: the page containers and line 0 as designed, appending lines,
// the height of a description, stacking the lines, the page height and its scroll range,
// scrolling with the bar and the mouse wheel, the page-break marks, the window's minimum width
// and the closing of the window.

#include <algorithm>

#include "core/Module1.h"
#include "editor/param_ini.h"
#include "core/modFiles_etat.h"
#include "editor/lines_geometry.h"
#include "editor/frmAlerte.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dessin.h"

namespace {

constexpr int kBlanc = 0xFFFFFF;

}  // namespace

void FrmMain::designLines() {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Brix Facturation"));
  Move(0, 0, 22620, 12375);
  txtN.setName(QStringLiteral("txtN"));
  txtD.setName(QStringLiteral("txtD"));
  txtU.setName(QStringLiteral("txtU"));
  txtR.setName(QStringLiteral("txtR"));
  txtQ.setName(QStringLiteral("txtQ"));
  txtM.setName(QStringLiteral("txtM"));
  cmbTVA.setName(QStringLiteral("cmbTVA"));
  imgArt.setName(QStringLiteral("imgArt"));
  lblD.setName(QStringLiteral("lblD"));
  lblStock.setName(QStringLiteral("lblStock"));
  cmdSaveArt.setName(QStringLiteral("cmdSaveArt"));
  cmdKillLine.setName(QStringLiteral("cmdKillLine"));
  cmdInsert.setName(QStringLiteral("cmdInsert"));
  cmdAjout.setName(QStringLiteral("cmdAjout"));
  picSautPage.setName(QStringLiteral("picSautPage"));

  constexpr int top0 = 5760, haut = 360, topBoutons = 5709, topAjout = 6191;
  const ui::Place places[] = {
      // The page containers
      {&Frame1, nullptr, nullptr, 5160, 240, 9680, 9500, SansBord},
      {&fraHeader, nullptr, nullptr, 0, 0, 9680, 5175, SansBord},
      {&Frame2, nullptr, nullptr, 5160, 9720, 9680, 2850, SansBord},
      {&fraGauche, nullptr, nullptr, 2280, 240, 2655, 7500, SansBord},
      {&fraOptions, nullptr, "Options", 2460, 7800, 2295, 2895},
      {&fraDroite, nullptr, nullptr, 19650, 720, 1935, 8535, SansBord},
      {&fraMisePage, nullptr, nullptr, 15210, 240, 4455, 10080, SansBord | Cache},
      {&VScroll1, nullptr, nullptr, 19275, 0, 240, 9600},
      {&fraInvisible, nullptr, nullptr, 0, 0, 1215, 375, Cache},
      // Line 0
      {&txtN[0], nullptr, nullptr, 0, top0, 1100, haut},
      {&txtD[0], nullptr, nullptr, 1100, top0, 3100, haut, MultiLigne},
      {&txtU[0], nullptr, nullptr, 4200, top0, 1120, haut, Droite},
      {&txtR[0], nullptr, nullptr, 5325, top0, 1100, haut, Droite},
      {&txtQ[0], nullptr, nullptr, 6420, top0, 1100, haut, Droite},
      {&txtM[0], nullptr, nullptr, 7520, top0, 1480, haut, Droite},
      {&cmbTVA[0], nullptr, nullptr, 9000, top0, 645, haut, Liste, nullptr, nullptr,
       "0\n1\n2\n3"},
      {&imgArt[0], nullptr, nullptr, 0, top0 + haut, 1100, 1100, Etire | Bord | Cache},
      {&lblD[0], nullptr, nullptr, 1100, top0, lines::Arrondi(3100 * 0.98), haut,
       Retour | Taille | Cache},
      // The buttons of line 0, in the left panel
      {&cmdSaveArt[0], nullptr, "Enr.", 240, topBoutons, 720, 480, 0, nullptr,
       "Enregistrer cet article"},
      {&cmdKillLine[0], nullptr, "Suppr.", 960, topBoutons, 720, 480, Inactif, nullptr,
       "Supprimer la ligne"},
      {&cmdInsert[0], nullptr, "Ins.", 1680, topBoutons, 720, 480, 0, nullptr,
       "Insérer une nouvelle ligne"},
      // The add buttons under the last line
      {&cmdListeComplete, nullptr, "Art.", 240, topAjout, 720, 480, 0, nullptr,
       "Liste des articles"},
      {&cmdAjout[1], nullptr, "++", 960, topAjout, 720, 480, 0, nullptr, "Choix de lignes"},
      {&cmdAjout[0], nullptr, "+", 1680, topAjout, 720, 480, 0, nullptr,
       "Ajouter une nouvelle ligne"},
      // The page-break mark that the marks are loaded from
      {&picSautPage[0], nullptr, nullptr, 0, 0, 1335, 30, SansBord | Cache, nullptr,
       "Saut de page"},
  };
  ui::Dessine(places);

  for (ui::Control* c : {&Frame1, &fraHeader, &Frame2}) c->setBackColor(kBlanc);
  // The left panel keeps its least height under a short page: its empty foot then lies behind
  // the options frame, which stands under the page.
  allowStacking(fraOptions, fraGauche);
  VScroll1.setMin(0);
  VScroll1.setMax(5000);
  VScroll1.setSmallChange(60);
  VScroll1.setLargeChange(240);

  txtN[0].setMaxLength(25);
  txtD[0].setMaxLength(1020);
  txtM[0].setLocked(true);
  lblStock[0].setVisible(false);
  for (auto* a : {&txtN, &txtD, &txtU, &txtR, &txtQ, &txtM}) {
    (*a)[0].setBackColor(kBlanc);
    (*a)[0].setTag(QString());
  }
  for (auto* a : {&txtU, &txtQ, &txtM}) (*a)[0].setTag(QStringLiteral("0"));
  picSautPage[0].setBackColor(0x0000FF);

  // The description box shows its text as its measuring label lays it out.
  txtD[0].setMeasuredWidth(lblD[0].width());
  HauteursLignes = {txtD[0].height()};

  designColumns();
  designPickList();
  designCells();

  // ---- Handlers ----
  cmdAjout.Click = [this](int Index) { cmdAjout_Click(Index); };
  txtD.Change = [this](int Index) { txtD_Change(Index); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { VScroll1_GotFocus(); };
  VScroll1.LostFocus = [this] { VScroll1_LostFocus(); };
  WheelCtl1.WheelRotate = [this](int& Delta, int& Shift, int& X, int& Y) {
    WheelCtl1_WheelRotate(Delta, Shift, X, Y);
  };
  cmdInsert.Click = [this](int Index) { cmdInsert_Click(Index); };
  cmdKillLine.Click = [this](int Index) { cmdKillLine_Click(Index); };
  cmdIsnertSsTot.Click = [this] { cmdIsnertSsTot_Click(); };
}

// ---- Appending a line ---------------------------------------------------------------------

void FrmMain::AjoutLigneVierge() {
  lstArticles.setVisible(false);
  if (!modFiles::bRemplissage) Module1::bModifie = true;
  modFiles::bRemplissage = true;

  const int n = txtN.UBound() + 1;
  if (n == 1) cmdKillLine[0].setEnabled(true);

  for (auto* a : {&txtN, &txtD, &txtU, &txtR, &txtQ, &txtM}) a->Load(n);
  cmbTVA.Load(n);
  lblD.Load(n);
  txtM[n].setTag(QStringLiteral("0"));
  txtQ[n].setTag(QStringLiteral("0"));
  txtU[n].setTag(QStringLiteral("0"));
  txtD[n].setTag(QString());
  txtR[n].setTag(QString());
  txtN[n].setTag(QString());

  const int top = txtD[n - 1].top() + txtD[n - 1].height() + 140;

  lblStock.Load(n).setCaption(QString());
  ui::Image& img = imgArt.Load(n);
  img.setTag(QString());
  img.setPicture(ui::Picture());
  img.Move(img.left(), top, txtCol[0].width(), txtCol[0].width());
  img.setVisible(false);

  ui::TextBox& n_ = txtN[n];
  n_.Move(n_.left(), top, txtCol[0].width());
  n_.setText(QString());
  n_.setBackColor(kBlanc);
  n_.setVisible(txtCol[0].visible());

  ui::TextBox& d = txtD[n];
  d.Move(txtCol[1].left(), top, txtCol[1].width(), n_.height());
  d.setBackColor(kBlanc);
  d.setText(QString());
  d.setFontBold(n_.fontBold());
  d.setFontUnderline(false);
  d.setVisible(true);
  HauteursLignes.resize(static_cast<size_t>(n) + 1);
  HauteursLignes[static_cast<size_t>(n)] = d.height();

  ui::TextBox& u = txtU[n];
  u.Move(u.left(), top, txtCol[2].width());
  u.setBackColor(kBlanc);
  u.setText(QString());
  u.setVisible(true);
  ui::TextBox& r = txtR[n];
  r.setTop(top);
  r.setBackColor(kBlanc);
  r.setText(QString());
  r.setTag(QString());
  r.setVisible(txtCol[3].visible());
  for (ui::TextBox* b : {&txtQ[n], &txtM[n]}) {
    b->setTop(top);
    b->setBackColor(kBlanc);
    b->setText(QString());
    b->setVisible(true);
  }

  ui::ComboBox& tva = cmbTVA[n];
  tva.setTop(top);
  ui::ComboBox& tva0 = cmbTVA[0];
  for (int k = 0; k < tva0.listCount(); ++k) tva.AddItem(tva0.list(k));
  tva.setVisible(chkSansTVA.value() == ui::vbUnchecked);

  lblD[n].setWidth(lines::Arrondi(d.width() * 0.98));
  d.setMeasuredWidth(lblD[n].width());

  for (auto* a : {&cmdKillLine, &cmdSaveArt, &cmdInsert}) {
    ui::CommandButton& b = a->Load(n);
    b.setTop(top - 15);
    b.setEnabled(true);
    b.setVisible(true);
  }

  cmdAjout[0].setTop(top + 485);
  cmdAjout[1].setTop(cmdAjout[0].top());
  cmdListeComplete.setTop(cmdAjout[0].top());

  const bool ajoutPossible = n <= lines::kDerniereLigneAjout;
  cmdAjout[0].setEnabled(ajoutPossible);
  cmdAjout[1].setEnabled(ajoutPossible);
  for (ui::CommandButton& b : cmdInsert) b.setEnabled(ajoutPossible);

  VScroll1.SetFocus();
  modFiles::bRemplissage = false;
  DeplaceFrBas();
}

void FrmMain::cmdAjout_Click(int Index) {
  if (Index == 0) {
    AjoutLigneVierge();
  } else if (Index == 1) {
    ui::Menu& menu = frmAlerte->mnuAddLine;
    PopupMenu(menu);
  }
}

// ---- Height of a description --------------------------------------------------------------

int FrmMain::HauteurDescription(int i) {
  int minimum = txtN[i].height();
  if (imgArt[i].visible()) minimum += imgArt[i].height();
  ui::Label& l = lblD[i];
  l.setCaption(txtD[i].text());
  l.setWidth(lines::Arrondi(txtD[i].width() * 0.98));
  txtD[i].setMeasuredWidth(l.width());
  return std::max(lines::Arrondi(l.height() * 1.1), minimum);
}

void FrmMain::txtD_Change(int Index) {
  const int i = Index;
  if (!modFiles::bRemplissage) txtD[i].setTag(QString());
  txtD[i].setHeight(HauteurDescription(i));
  if (i < txtD.UBound() && static_cast<size_t>(i) < HauteursLignes.size() &&
      txtD[i].height() != HauteursLignes[static_cast<size_t>(i)]) {
    HauteursLignes[static_cast<size_t>(i)] = txtD[i].height();
    int depuis = i + 1;
    Deplacement(depuis);
  }
  DeplaceFrBas();
  if (modFiles::bRemplissage) return;
  ChercheArticles(txtD[i].text(), i, 2, false);
  Module1::bModifie = true;
}

// ---- Stacking -----------------------------------------------------------------------------

void FrmMain::Deplacement(int& Depuis) {
  if (Depuis <= 0) Depuis = 1;
  const int last = txtD.UBound();
  for (int i = Depuis; i <= last; ++i) {
    const int top = txtD[i - 1].top() + txtD[i - 1].height() + 140;
    txtN[i].setTop(top);
    txtD[i].setTop(top);
    txtU[i].setTop(top);
    txtR[i].setTop(top);
    txtQ[i].setTop(top);
    txtM[i].setTop(top);
    cmbTVA[i].setTop(top);
    cmdKillLine[i].setTop(top - 15);
    cmdSaveArt[i].setTop(top - 15);
    cmdInsert[i].setTop(top - 15);
    imgArt[i].setTop(txtN[i].top() + txtN[i].height());
  }
  Depuis = last;
  const int top = txtD[last].top() + txtD[last].height() + 500 - txtN[last].height();
  cmdAjout[0].setTop(top);
  cmdAjout[1].setTop(top);
  cmdListeComplete.setTop(top);
}

// ---- Page height, totals and scroll range ---------------------------------------------------

void FrmMain::DeplaceFrBas() {
  if (UnloadFD || !Frame1.visible()) return;
  int a = 480;
  for (const ui::TextBox& d : txtD) a += d.height() + 140;
  const int page = a + 5800;
  Frame1.setHeight(page);
  fraGauche.setHeight(std::max(page < 245480 ? Frame1.height() : page, 6945));
  Frame2.setTop(Frame1.top() + Frame1.height());
  fraOptions.setTop(Frame2.top() + 120);

  const int H = Frame1.height();
  const lines::Defilement d = lines::PlageDefilement(H, height());
  VScroll1.setMax(d.Max);
  VScroll1.setLargeChange(d.LargeChange);
  MarqueSautsPage();
}

void FrmMain::VScroll1_Change() {
  const int top = 240 - lines::EchelleDefilement(Frame1.height()) * VScroll1.value();
  Frame1.setTop(top);
  fraGauche.setTop(top);
  fraMisePage.setTop(top);
  DeplaceFrBas();
}

// ---- Wheel ----------------------------------------------------------------------------------

void FrmMain::FocusVScroll(int Unused) {
  (void)Unused;
  VScroll1.SetFocus();
}

void FrmMain::VScroll1_GotFocus() {
  modHook::HookMain(VScroll1, WheelCtl1);
  bDefilActif = true;
}

void FrmMain::VScroll1_LostFocus() {
  bDefilActif = false;
  modHook::UnhookMain();
}

void FrmMain::WheelCtl1_WheelRotate(int& Delta, int& Shift, int& X, int& Y) {
  (void)Shift, (void)X, (void)Y;
  if (!bDefilActif) return;
  try {
    int v = Delta > 0 ? VScroll1.value() - VScroll1.smallChange()
                      : VScroll1.value() + VScroll1.smallChange();
    v = std::clamp(v, std::min(VScroll1.min(), VScroll1.max()),
                   std::max(VScroll1.min(), VScroll1.max()));
    VScroll1.setValue(v);
  } catch (...) {
    modHook::UnhookMain();
  }
}

// ---- Page-break marks -----------------------------------------------------------------------

void FrmMain::MarqueSautsPage() {
  if (modFiles::bRemplissage) return;
  std::vector<int> hauteurs;
  hauteurs.reserve(static_cast<size_t>(txtD.Count()));
  for (const ui::TextBox& d : txtD) hauteurs.push_back(d.height());
  const std::vector<int> sauts = lines::SautsDePage(hauteurs);
  // Marks 1 .. k are the page breaks; the marks already made are placed again rather than made
  // anew at every change of the page.
  for (int k = picSautPage.UBound(); k > static_cast<int>(sauts.size()); --k) picSautPage.Unload(k);
  // The marks stand in front of the lines, mark 1 behind mark 2 and so on; they are brought to
  // the front again only when something came in front of them (bringing a control forward
  // searches the whole page).
  const int nb = static_cast<int>(sauts.size());
  bool devant = true;
  for (int k = 1; k <= nb && devant; ++k)
    devant = picSautPage.exists(k) && picSautPage[k].zDepth() == nb - k;
  int k = 0;
  for (int ligne : sauts) {
    ui::PictureBox& mark = picSautPage.Load(++k);
    if (!devant) mark.ZOrder(0);
    // The mark for the totals stands under the last line, where the totals begin.
    const int top = ligne < txtD.Count()
                        ? txtD[ligne].top() - 55
                        : txtD[txtD.UBound()].top() + txtD[txtD.UBound()].height() + 85;
    mark.Move(0, top, fraHeader.width());
    mark.setVisible(true);
  }
}

// ---- Window size ----------------------------------------------------------------------------

void FrmMain::Form_Resize() {
  if (windowState() != ui::vbMinimized) {
    if (windowState() != ui::vbMaximized && width() < 18000) setWidth(18000);
    const int sw = std::min(scaleWidth(), 32767), sh = std::min(scaleHeight(), 32767);
    VScroll1.Move(lines::Arrondi(sw - 238.5), 26, 238, lines::Arrondi(sh - 31.5));
  }
  fraMisePage.setLeft(100);
  fraDroite.setLeft(Frame1.left() + Frame1.width() + 300);
}

// ---- Closing --------------------------------------------------------------------------------

void FrmMain::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)UnloadMode;
  // The program ends with this window. Each other window is asked first, through its own
  // closing; one that refuses keeps the program open, before any question about the document.
  const auto oublie = [this] {
    for (ui::Form* f : ui::Form::loadedForms())
      if (f != this) f->ForgetAgreement();
  };
  for (ui::Form* f : ui::Form::loadedForms()) {
    if (f == this || !f->isLoaded()) continue;
    if (!f->QueryUnload(ui::vbFormOwner)) {
      oublie();
      Cancel = 1;
      return;
    }
  }
  bSauveRefusee = false;
  // A save that was asked for and did not happen keeps the program open, every window as it was.
  if (!TestSave(0) || bSauveRefusee) {
    oublie();
    Cancel = 1;
    return;
  }
  // Then they close, without being asked again.
  for (ui::Form* f : ui::Form::loadedForms()) {
    if (f == this || !f->isLoaded()) continue;
    if (!f->Unload(ui::vbFormOwner)) {
      oublie();
      Cancel = 1;
      return;
    }
  }
  Hide();
  modHook::UnhookMain();
  if (modHook::bColsHook) modHook::UnhookTitres();
  modFiles::SauveParam();
}

void FrmMain::Form_Unload(int& Cancel) {
  (void)Cancel;
  // The program lives in the main window: it ends with it. Every other window goes with it
  // (a window still waiting as a modal one included), the running-program socket is let go and
  // the event loop ends; closed before the event loop runs (during start-up), the loop is not
  // started at all.
  Module1::FinProgramme();
}
