// The field side of the document window: the entries of its "Totaux" menu, the state the insert
// commands share (entries used, header transfer, logo placed) and the enabled state of every
// insert entry. Each entry runs its command of document/insertion_doc.h on the window's layout
// with the main window's page as it stands at that moment; the window then shows the selection.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "document/insertion_doc.h"
#include "ui/menu.h"

class FrmDoc;

class MenusChamps {
 public:
  // Builds the totals entries under the window's mnuTotaux.
  explicit MenusChamps(FrmDoc& Fenetre);

  insertion::Etat etat;
  // The main window's page at the moment of a command; by default the open document's.
  std::function<document::MiseEnPage()> Page;

  // Runs a command, then sets the entries and lets the window show the selection.
  void Execute(const std::function<void(insertion::Insertion&)>& Commande);
  // Every insert entry's Enabled (and the header transfer button's) from the state.
  void Applique();

  // The picture dialog's answer: the file and the picture's own size in twips.
  struct ImageChoisie {
    QString fichier;
    int largeur = 0, hauteur = 0;
  };
  std::function<std::optional<ImageChoisie>()> ChoisitImage;
  // The default: the file dialog ("Images" filter, from the home folder), the picture read to
  // learn its size; none when cancelled or when the file is no picture.
  static std::optional<ImageChoisie> ImageDuDisque();

  // "Totaux" (under the window's mnuTotaux).
  ui::Menu mnuBrut, mnuTVA;
  ui::Menu mnuTVA1, mnuBaseTVA1, mnuTxTVA1, mnuTotTVA1;
  ui::Menu mnuTVA2, mnuBaseTVA2, mnuTxTVA2, mnuTotTVA2;
  ui::Menu mnuTVA3, mnuBaseTVA3, mnuTxTVA3, mnuTotTVA3;
  ui::Menu mnuTotTVA, mnuAutreT, mnuTotAutreT;
  ui::Menu mnuTotalNet, mnuNet, mnuChl;
  ui::Menu mnuDetailAcomptes, mnuAcompte, mnuSolde;

 private:
  void Relie();

  FrmDoc& f_;
};
