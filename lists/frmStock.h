// The stock window `frmStock` ("Gestion de stock"): every article with its stock in one list, the
// search of an article by the start of its number or description as the user types, the stock of
// the selected article set by typing or with plus and minus and saved into the article table, and
// the export of all stocks into a ";" file opened in the desktop's program for CSV files. Leaving
// with a stock typed and not saved asks whether to save it.
#pragma once

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmStock : public ui::Form {
 public:
  FrmStock();
  void Form_Load() override;
  void Form_Activate() override;

  // Given by the main window before it shows the window: its first two column titles and its
  // common dialog.
  QString Titres[2] = {QStringLiteral("n° article"), QStringLiteral("description")};
  ui::CommonDialog* Dialogue = nullptr;

  ui::Frame fraChercher{this};                              // "Chercher"
  ui::ControlArray<ui::OptionButton> optChoix{fraChercher, 2};  // by number, by description
  ui::ControlArray<ui::TextBox> txtN{this, 2};   // 0 the selected number, 1 the number search
  ui::ControlArray<ui::TextBox> txtD{this, 2};   // 0 the selected description, 1 its search
  ui::ControlArray<ui::TextBox> txtU{this, 1};   // the stock of the selected article
  ui::CommandButton cmdPlus{this};
  ui::CommandButton cmdMoins{this};
  ui::Label lblPlus{this};                       // "Incrémenter le stock"
  ui::ControlArray<ui::TextBox> txtCol{this, 3};  // the list's column titles
  ui::ListBox lstArticles{this};
  ui::CommandButton cmdSave{this};               // "Enregistrer"
  ui::CommandButton cmdExport{this};             // "Exporter"
  ui::CommandButton cmdClose{this};              // "Fermer"
  ui::Label lblNote{this};                       // where the stock-outs of invoices come from

  // Fill: the list made again from the article table; otherwise the first article whose field
  // Field (1 number, 2 description) begins with Text is selected (nothing when none).
  void ChercheArticle(const QString& Text, int Field, bool Fill);
  void lstArticles_Click();
  void cmdPlusMoins(int Pas);
  void cmdSave_Click();
  void cmdExport_Click();
  // "Fermer" (and Escape, Alt+F4): asks first about a stock typed and not saved.
  void cmdClose_Click();
  // The stock box holds a value other than the stored stock of the article it shows.
  bool StockEnAttente() const;
  // The article (its place in the list) whose number, description and stock the boxes show; -1
  // none.
  int Affiche = -1;

 private:
  void lieEvenements();
  bool bRetour_ = false;  // the list is set back to the article shown
};

inline ui::FormRef<FrmStock> frmStock;
