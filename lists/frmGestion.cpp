// The table editor's window: its design, loading, captions, activation, resizing and closing.
#include "lists/frmGestion.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "platform/regional.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/modHook.h"

namespace {

// A text of the interface-language file, or Defaut when the file lacks it.
QString Texte(const QString& Section, const QString& Cle, const QString& Defaut) {
  const QString t = modFiles::TexteControle(Section, Cle);
  return t.isEmpty() ? Defaut : t;
}

}  // namespace

FrmGestion::FrmGestion() : ui::Form(QStringLiteral("frmGestion")) {
  design();
  designPrix();
  lieEvenements();
  // Every way out (Escape, the close box, Alt+F4, the program's close, the commands that close the
  // editor before printing) asks about a changed table at one step of the window's closing, after
  // the cell being typed is written back: Oui saves it (a refused or failed save keeps the window
  // and its changes), Non drops the changes, Annuler goes back to the grid.
  ui::Form::WaysOut sorties;
  sorties.changed = [this] { return bTableModifiee; };
  sorties.save = [this] {
    bSauveRefusee = false;
    const bool ecrit = cmdUpdate_Click();
    return ecrit && !bSauveRefusee;
  };
  sorties.question = [this] {
    return modFiles::TexteMessage(6) + QLatin1Char(' ') + NomTable(TableCourante) + QStringLiteral(" ?");
  };
  sorties.askedByWindow = true;
  setWaysOut(std::move(sorties));
}

// The wheel hook never outlives the grid it scrolls.
FrmGestion::~FrmGestion() {
  if (modHook::GrilleDefil == &MSFlexGrid1) modHook::UnhookGrid();
}

void FrmGestion::design() {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Gestion"));
  setBorderStyle(ui::vbSizable);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 14400, 8400);

  constexpr int x = 12400, w = 1800, h = 375;  // the column of buttons right of the grid
  const ui::Place places[] = {
      // The table chosen, its file and the grid
      {&cmbFiles, nullptr, nullptr, 120, 120, 2400, 315, Liste},
      {&lblFile, nullptr, nullptr, 2640, 150, 8400, 255, Cache},
      {&cmdAffecteF, nullptr, "...", 11100, 120, 375, 315, Cache},
      {&lblInfo, nullptr, nullptr, 12400, 5400, 1800, 315, Bord | Cache},
      {&MSFlexGrid1, nullptr, nullptr, 120, 540, 12190, 7200, Cache},
      // The buttons; the two long captions take two lines, as the buttons are narrow
      {&cmdNew, nullptr, "Nouveau", x, 540, w, h, Inactif},
      {&cmdDelete, nullptr, "Supprimer", x, 960, w, h, Inactif},
      {&cmdUpdate, nullptr, "Enregistrer", x, 1380, w, h, Inactif},
      {&cmdCharge, nullptr, "Recharger", x, 1800, w, h, Inactif},
      {&cmdPrint, nullptr, "Imprimer", x, 2220, w, h},
      {&cmdExcel, nullptr, "Éditer avec Excel", x, 2640, w, h, Inactif},
      {&cmdSaveCols, nullptr, "Enregistrer les largeurs\r\nde colonnes", x, 3060, w, 555},
      {&cmdPrixVentes, nullptr, "Calcul des prix\r\nde vente", x, 3660, w, 555, Inactif},
      // The article picture
      {&fraImg, nullptr, "", x - 40, 4260, 1900, 3000, SansBord | Cache},
      {&imgArt, nullptr, nullptr, 40, 0, 1695, 1215, Bord | Etire},
      {&cmdImg, nullptr, "Image...", 40, 1415, 860, 315},
      {&cmdKillImg, nullptr, "Supprimer", 940, 1415, 860, 315},
  };
  // The grid's shape, before its place.
  MSFlexGrid1.setCols(gestion::NbColonnes);
  MSFlexGrid1.setRows(2);
  MSFlexGrid1.setFixedRows(1);
  MSFlexGrid1.setFixedCols(0);
  ui::Dessine(places);
  lblFile.setBackColor(0xC0FFFF);  // light yellow

  // The cell editors, placed over the cell they edit.
  txtSaisie.setBorderStyle(0);
  txtSaisie.setVisible(false);
  cmbTVA.setStyle(ui::vbComboDropdownList);
  cmbTVA.setVisible(false);
  chkCivilite.setCaption(QString());
  chkCivilite.setToolTipText(QStringLiteral("Utiliser Complément comme Civilité"));
  chkCivilite.setVisible(false);

  mnuPrintClients.setCaption(QStringLiteral("Imprimer"));
  mnuPrintClients.setVisible(false);
  mnuListSimple.setCaption(QStringLiteral("Données de base"));
  mnuListEtend.setCaption(QStringLiteral("Clients avec références"));
}

void FrmGestion::lieEvenements() {
  cmbFiles.Click = [this] { cmbFiles_Click(); };
  cmdAffecteF.Click = [this] { cmdAffecteF_Click(); };
  // A click on the title row sorts (on its mouse up) and opens no editor.
  MSFlexGrid1.Click = [this] {
    if (MSFlexGrid1.mouseRow() != 0) OuvreSaisie(0);
  };
  MSFlexGrid1.DblClick = [this] {
    if (MSFlexGrid1.mouseRow() != 0) OuvreSaisie(0);
  };
  MSFlexGrid1.KeyDown = [this](int& k, int s) { MSFlexGrid1_KeyDown(k, s); };
  MSFlexGrid1.KeyPress = [this](int& k) {
    // Escape on a cell is the window's: it closes it, asking first about unsaved rows.
    if (k == 27) return;
    OuvreSaisie(k);
    k = 0;
  };
  MSFlexGrid1.MouseUp = [this](int Button, int, double, double) {
    if (Button == 1 && MSFlexGrid1.mouseRow() == 0 && MSFlexGrid1.mouseCol() >= 0)
      TriColonne(MSFlexGrid1.mouseCol());
  };
  // Each editor writes back only while it is the one open; while a message about the edit is
  // shown, the editor keeps its edit.
  txtSaisie.LostFocus = [this] {
    if (txtSaisie.visible() && !bMessageSaisie) FermeSaisie();
  };
  txtSaisie.KeyDown = [this](int& k, int s) { txtSaisie_KeyDown(k, s); };
  txtSaisie.KeyPress = [this](int& k) { txtSaisie_KeyPress(k); };
  cmbTVA.KeyDown = [this](int& k, int s) { ToucheSaisie(k, s); };
  chkCivilite.KeyDown = [this](int& k, int s) { ToucheSaisie(k, s); };
  cmbTVA.LostFocus = [this] {
    if (cmbTVA.visible() && !bMessageSaisie) FermeSaisie();
  };
  chkCivilite.LostFocus = [this] {
    if (chkCivilite.visible() && !bMessageSaisie) FermeSaisie();
  };
  cmdNew.Click = [this] { cmdNew_Click(); };
  cmdDelete.Click = [this] { cmdDelete_Click(); };
  cmdUpdate.Click = [this] { cmdUpdate_Click(); };
  cmdCharge.Click = [this] { cmdCharge_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdExcel.Click = [this] { cmdExcel_Click(); };
  cmdSaveCols.Click = [this] { SauveColsWidth(); };
  cmdPrixVentes.Click = [this] { cmdPrixVentes_Click(); };
  cmdImg.Click = [this] { cmdImg_Click(); };
  cmdKillImg.Click = [this] { cmdKillImg_Click(); };
  mnuListSimple.Click = [this] { ImprimeListe(); };
  mnuListEtend.Click = [this] { mnuListEtend_Click(); };
  // The sale-price calculator
  lblUndoClient.Click = [this] { fraPrixVentes.setVisible(false); };
  txtPrix.Change = [this](int i) { txtPrix_Change(i); };
  cmdCalcul.Click = [this] { cmdCalcul_Click(); };
}

void FrmGestion::Form_Load() {
  MSFlexGrid1.setColWidth(gestion::ColMarque, 0);
  // Scrolling the grid ends an edit in progress: the editor would no longer lie over its cell.
  if (auto* vue = qobject_cast<QAbstractScrollArea*>(MSFlexGrid1.widget())) {
    for (QScrollBar* barre : {vue->verticalScrollBar(), vue->horizontalScrollBar()})
      QObject::connect(barre, &QScrollBar::valueChanged, vue, [this] {
        if (saisieOuverte()) FermeSaisie();
      });
  }
  modHook::HookGrid(*this, MSFlexGrid1);
  ComboTVA();
  ChargeMarges();
  TraduitFeuille();
}

void FrmGestion::TraduitFeuille() {
  const QString s = QStringLiteral("frmGestion");
  setCaption(Texte(s, QStringLiteral("Form"), QStringLiteral("Gestion")));
  cmdExcel.setCaption(Texte(s, QStringLiteral("cmdExcel"), QStringLiteral("Éditer avec Excel")));
  cmdNew.setCaption(Texte(s, QStringLiteral("cmdNew"), QStringLiteral("Nouveau")));
  cmdUpdate.setCaption(Texte(s, QStringLiteral("cmdUpdate"), QStringLiteral("Enregistrer")));
  cmdCharge.setCaption(Texte(s, QStringLiteral("cmdCharge"), QStringLiteral("Recharger")));
  cmbFiles.Clear();
  cmbFiles.AddItem(modFiles::TexteLangue(QStringLiteral("XlCol"), QStringLiteral("FClient")));
  cmbFiles.AddItem(modFiles::TexteLangue(QStringLiteral("XlCol"), QStringLiteral("FArt")));
}

void FrmGestion::ComboTVA() {
  namespace rg = platform::regional;
  const QString deux = QStringLiteral("0.00");
  cmbTVA.Clear();
  cmbTVA.AddItem(QStringLiteral("0 : ") + rg::format(0, deux) + QStringLiteral(" %"));
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int i = 1; i <= 3; ++i) {
    const QString taux = modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(i),
                                          param, QString()).trimmed();
    QString item = QStringLiteral("%1 :").arg(i);
    if (const auto v = rg::toDouble(taux)) item += QLatin1Char(' ') + rg::format(*v, deux) + QStringLiteral(" %");
    else if (!taux.isEmpty()) item += QLatin1Char(' ') + taux + QStringLiteral(" %");
    cmbTVA.AddItem(item);
  }
}

void FrmGestion::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  fraImg.setBackColor(Module1::CouleurFond);
}

void FrmGestion::Form_Resize() {
  if (windowState() == ui::vbMinimized) return;
  const int w = width();
  if (w - 2105 > 0) MSFlexGrid1.setWidth(w - 2105);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdNew, &cmdDelete, &cmdUpdate, &cmdCharge, &cmdPrint, &lblInfo, &cmdPrixVentes,
           &cmdSaveCols, &cmdExcel})
    c->setLeft(w - 2000);
  fraImg.setLeft(w - 2040);
}

void FrmGestion::Form_QueryUnload(int& Cancel, int UnloadMode) {
  (void)UnloadMode;
  // An edit in progress is written back first; a refused one keeps the window open.
  if (saisieOuverte() && !FermeSaisie()) {
    Cancel = 1;
    return;
  }
  if (!MayLeave()) {
    Cancel = 1;
    return;
  }
  modHook::UnhookGrid();
  bTableModifiee = false;
}
