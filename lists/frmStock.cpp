// The stock window. The list's lines are made when shown, from the article table in memory; a
// save writes the whole article table and changes the table in memory only once it is written.
#include "lists/frmStock.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "document/stock.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace {

// The list's fixed-pitch characters are 99 twips wide: its columns start at 0, 11 and 54
// characters.
constexpr int kCar = 99;

}  // namespace

FrmStock::FrmStock() : ui::Form(QStringLiteral("frmStock")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Gestion de stock"));
  setBorderStyle(ui::vbFixedSingle);
  setControlBox(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 9600, 7815);
  optChoix.setName(QStringLiteral("optChoix"));
  txtN.setName(QStringLiteral("txtN"));
  txtD.setName(QStringLiteral("txtD"));
  txtU.setName(QStringLiteral("txtU"));
  txtCol.setName(QStringLiteral("txtCol"));

  constexpr int y = 1200;
  const ui::Place places[] = {
      // The search: by number or by description, its boxes in the frame
      {&fraChercher, nullptr, "Chercher", 120, 60, 5880, 1000},
      {&optChoix[0], nullptr, nullptr, 120, 260, 2700, 255},
      {&optChoix[1], nullptr, nullptr, 2940, 260, 2700, 255},
      {&txtN[1], nullptr, nullptr, 120, 580, 5640, 315, 0, &fraChercher},
      {&txtD[1], nullptr, nullptr, 120, 580, 5640, 315, Cache, &fraChercher},
      // The selected article and its stock
      {&txtN[0], nullptr, nullptr, 120, y, 11 * kCar, 315, Inactif | Gras},
      {&txtD[0], nullptr, nullptr, 120 + 11 * kCar, y, 43 * kCar, 315, Inactif | Gras},
      {&txtU[0], nullptr, nullptr, 120 + 54 * kCar, y, 13 * kCar, 315, Gras | Droite},
      {&lblPlus, nullptr, "Incrémenter le stock", 7680, y - 280, 1800, 255},
      {&cmdPlus, nullptr, "+", 7680, y, 420, 315},
      {&cmdMoins, nullptr, "-", 8160, y, 420, 315},
      // The list and its column titles
      {&txtCol[0], nullptr, nullptr, 120, 1680, 11 * kCar, 285},
      {&txtCol[1], nullptr, nullptr, 120 + 11 * kCar, 1680, 43 * kCar, 285},
      {&txtCol[2], nullptr, "Stock", 120 + 54 * kCar, 1680, 13 * kCar, 285},
      {&lstArticles, "lstArticles", nullptr, 120, 1965, 67 * kCar + 300, 4620},
      // The buttons and the note
      {&cmdSave, nullptr, "Enregistrer", 7680, 1965, 1680, 375},
      {&cmdExport, nullptr, "Exporter", 7680, 2460, 1680, 375, 0, nullptr,
       "Enregistrer en fichier CSV"},
      {&cmdClose, nullptr, "Fermer", 7680, 6210, 1680, 375},
      {&lblNote, nullptr,
       "Les sorties de stocks d'une facture sont enregistrées automatiquement lors de la "
       "création du bulletin de livraison.",
       120, 6660, 9240, 600, Retour},
  };
  ui::Dessine(places);
  txtN[1].setMaxLength(25);
  txtD[1].setMaxLength(255);
  for (ui::TextBox* t : {&txtN[0], &txtD[0]}) t->setBackColor(0x80FFFF);  // yellow
  for (int c = 0; c < 3; ++c) {
    txtCol[c].setBackColor(0xC0C0C0);
    txtCol[c].setLocked(true);
  }
  lstArticles.setFontName(QStringLiteral("Courier New"));
  lstArticles.setFontSize(8.25);
  lblNote.setForeColor(0x0000FF);  // red
  lblNote.setFontSize(12);
  lieEvenements();
}

void FrmStock::lieEvenements() {
  optChoix[0].Click = [this] {
    txtD[1].setVisible(false);
    txtN[1].setVisible(true);
    txtN[1].SetFocus();
  };
  optChoix[1].Click = [this] {
    txtN[1].setVisible(false);
    txtD[1].setVisible(true);
    txtD[1].SetFocus();
  };
  txtN[1].Change = [this] { ChercheArticle(txtN[1].text(), 1, false); };
  txtD[1].Change = [this] { ChercheArticle(txtD[1].text(), 2, false); };
  lstArticles.Click = [this] { lstArticles_Click(); };
  cmdPlus.Click = [this] { cmdPlusMoins(1); };
  cmdMoins.Click = [this] { cmdPlusMoins(-1); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdExport.Click = [this] { cmdExport_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  // Every way out (Escape wherever the focus is, Alt+F4, "Fermer") asks about a stock typed and
  // not saved: Oui saves it, Non drops it, Annuler goes back to the window with the figure.
  ui::Form::WaysOut sorties;
  sorties.changed = [this] { return StockEnAttente(); };
  sorties.save = [this] {
    cmdSave_Click();
    return !StockEnAttente();  // refused or not written: the window stays as it was
  };
  sorties.question = [this] {
    return QStringLiteral("Le stock saisi pour l'article %1 n'est pas enregistré.\r\nL'enregistrer ?")
        .arg(txtN[0].text());
  };
  setWaysOut(std::move(sorties));
}

void FrmStock::Form_Load() {
  for (int c = 0; c < 2; ++c) {
    txtCol[c].setText(Titres[c]);
    optChoix[c].setCaption(Titres[c]);
  }
  optChoix[0].setValue(true);
  ChercheArticle(QString(), 1, true);
}

void FrmStock::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraChercher, &optChoix[0], &optChoix[1]})
    c->setBackColor(Module1::CouleurFond);
}

void FrmStock::ChercheArticle(const QString& Text, int Field, bool Fill) {
  if (Fill) {
    // Hidden while filled: a table of thousands of articles shows in one paint.
    lstArticles.setVisible(false);
    const int nb = std::min<int>(Module1::NbArticles, static_cast<int>(Module1::TabArticles.size()) - 1);
    lstArticles.SetItems(std::max(nb, 0),
                         [](int i) { return stock::LigneStock(Module1::TabArticles.value(i + 1)); });
    lstArticles.setVisible(true);
    return;
  }
  const int k = stock::Cherche(Module1::TabArticles, Module1::NbArticles, Text, Field);
  if (k > 0 && k - 1 < lstArticles.listCount()) lstArticles.setListIndex(k - 1);
}

void FrmStock::lstArticles_Click() {
  ui::DoEvents();
  if (bRetour_) return;
  const int k = lstArticles.listIndex();
  if (k < 0 || k + 1 >= Module1::TabArticles.size()) return;
  // A stock typed for the article shown is not dropped by a click in the list: the same article
  // keeps the figure; another one asks first. While the question is open the list stays on the
  // article it is about; it moves to the one clicked once the figure is saved (Oui) or dropped
  // (Non), and Annuler leaves the article and its figure.
  if (StockEnAttente()) {
    if (k == Affiche) return;
    const auto place = [this](int Index) {
      bRetour_ = true;
      lstArticles.setListIndex(Index);
      bRetour_ = false;
    };
    place(Affiche);
    if (!MayLeave()) return;
    place(k);
  }
  Affiche = k;
  const QString& a = Module1::TabArticles[k + 1];
  txtN[0].setText(Module1::ChampArt(1, a));
  txtD[0].setText(Module1::ChampArt(2, a));
  txtU[0].setText(stock::StockAffiche(Module1::ChampArt(7, a)));
}

void FrmStock::cmdPlusMoins(int Pas) {
  if (const auto v = stock::Incremente(txtU[0].text(), Pas)) txtU[0].setText(*v);
}

void FrmStock::cmdSave_Click() {
  const int k = Affiche;
  if (k < 0 || k + 1 >= Module1::TabArticles.size()) return;
  const QString saisi = txtU[0].text().trimmed();
  if (const QString refus = stock::RefusStock(saisi); !refus.isEmpty()) {
    ui::MsgBox(refus, ui::vbOKOnly | ui::vbExclamation);
    txtU[0].SetFocus();
    return;
  }
  QStringList table = Module1::TabArticles;
  table[k + 1] = stock::AvecStock(table[k + 1], saisi);
  // The table in memory changes only once its file is written (the failure has been shown).
  if (!modCSV::SaveCSV(table, Module1::FichierArticles, 1)) return;
  Module1::TabArticles = table;
  const int choisi = lstArticles.listIndex();
  ChercheArticle(QString(), 1, true);
  Affiche = -1;
  // The list made again: the saved article is shown, unless another one was chosen meanwhile.
  lstArticles.setListIndex(choisi >= 0 && choisi != k ? choisi : k);
}

bool FrmStock::StockEnAttente() const {
  const int k = Affiche;
  if (k < 0 || k + 1 >= Module1::TabArticles.size()) return false;
  return txtU[0].text().trimmed() !=
         stock::StockAffiche(Module1::ChampArt(7, Module1::TabArticles[k + 1])).trimmed();
}

void FrmStock::cmdClose_Click() { Unload(ui::vbFormControlMenu); }

void FrmStock::cmdExport_Click() {
  if (!Dialogue) return;
  ui::CommonDialog& d = *Dialogue;
  d.setCancelError(false);
  d.dialogTitle = QStringLiteral("Exporter et ouvrir en fichier CSV");
  d.initDir = Module1::DataPath;
  d.filter = QStringLiteral("CSV (séparateur \";\") | *.csv");
  d.fileName = QStringLiteral("Stock.csv");
  if (!d.ShowSave() || d.fileName.isEmpty()) return;
  const QString fichier = d.fileName;
  ui::Screen::setMousePointer(ui::vbHourglass);
  const bool ecrit = modCSV::EcritFichier(
      stock::LignesExport(Module1::TabArticles, Module1::NbArticles, Titres[0], Titres[1]), fichier);
  ui::Screen::setMousePointer(ui::vbDefault);
  if (ecrit) modCSV::OuvreCSV(fichier);
}
