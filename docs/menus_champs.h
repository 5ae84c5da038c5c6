// The document window's insert menus: "ZoneTexte" (head and page fields), "Totaux" (amounts),
// "Image" (logo and pictures) and "Tableau articles" (the columns), built under a hidden menu of
// the window and popped up by its tool buttons. Each entry runs its command of
// document/insertion_doc.h on the window's layout, then the window shows the selection; the
// entries' enabled state follows the insertion state and the menu check.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "document/insertion_doc.h"
#include "ui/controlarray.h"
#include "ui/menu.h"

class MenusChamps {
 public:
  // Racine: a hidden menu of the window; Page gives the main window's page at the moment of a
  // command (the fields start where the main window shows the same information).
  MenusChamps(ui::Menu& Racine, modele_doc::Concepteur& Concepteur, insertion::Etat& Etat,
              std::function<document::MiseEnPage()> Page);

  // The captions built from the main page: "Ligne n : " and the line for the company and other
  // information lines, the main window's titles for the columns 0 to 6.
  void Legendes(const document::MiseEnPage& Page);
  // Every entry's Enabled from the insertion state (after a command, the menu check or an undo).
  void Applique();

  // The tool buttons without a menu.
  void cmdTexteLibre_Click();
  void cmdEntete_Click();

  // The window's part: after a command that placed something, the selection display and the
  // page's repaint.
  std::function<void()> ApresInsertion;
  // The picture dialog: the file chosen and the picture's size in twips; none when cancelled or
  // when the file is no picture.
  struct ImageChoisie {
    QString fichier;
    int largeur = 0, hauteur = 0;
  };
  std::function<std::optional<ImageChoisie>()> ChoisitImage;
  // The default: the file dialog ("Images" filter, from the home folder), the picture read to
  // learn its own size.
  static std::optional<ImageChoisie> ImageDuDisque();

  ui::Menu mnuAddTexte;  // "ZoneTexte"
  ui::Menu mnuEntreprise;
  ui::ControlArray<ui::Menu> mnuSoc{mnuEntreprise, 4};
  ui::Menu mnuAutres;
  ui::ControlArray<ui::Menu> mnuInfo{mnuAutres, 6};
  ui::Menu mnuClients;
  ui::ControlArray<ui::Menu> mnuClient{mnuClients, 6};
  ui::Menu mnuNFact, mnuDateF, mnuEcheance, mnuDateJ;
  ui::Menu mnuRefs;
  ui::ControlArray<ui::Menu> mnuRef{mnuRefs, 4};
  ui::Menu mnuRemarque, mnuSlogan, mnuNoteBas, mnuLibre;

  ui::Menu mnuTotaux;  // "Totaux"
  ui::Menu mnuBrut, mnuTVA;
  ui::Menu mnuTVA1, mnuBaseTVA1, mnuTxTVA1, mnuTotTVA1;
  ui::Menu mnuTVA2, mnuBaseTVA2, mnuTxTVA2, mnuTotTVA2;
  ui::Menu mnuTVA3, mnuBaseTVA3, mnuTxTVA3, mnuTotTVA3;
  ui::Menu mnuTotTVA, mnuAutreT, mnuTotAutreT;
  ui::Menu mnuTotalNet, mnuNet, mnuChl;
  ui::Menu mnuDetailAcomptes, mnuAcompte, mnuSolde;

  ui::Menu mnuImage;  // "Image"
  ui::Menu mnuLogo, mnuImg;

  ui::Menu mnuTableau;  // "Tableau articles"
  ui::Menu mnuColonnes;
  ui::ControlArray<ui::Menu> mnuCol{mnuColonnes, 13};

 private:
  // Runs a command, then refreshes the entries and lets the window show the selection.
  void Execute(const std::function<void(insertion::Insertion&)>& Commande);
  void Relie();

  modele_doc::Concepteur& concepteur_;
  insertion::Etat& etat_;
  std::function<document::MiseEnPage()> page_;
};
