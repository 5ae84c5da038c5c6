// The settings window's backup frame "Sauvegarde et restauration" and the button that erases the
// quotes and invoices of the year. The settings window places the frame on its tab "Options
// générales" and the button in the frame below it.
#pragma once

#include "ui/controls.h"

class CadreSauvegarde {
 public:
  // Onglet: the tab that holds the frame; CadreBas: the frame below it, which holds the button.
  CadreSauvegarde(ui::Parent Onglet, ui::Parent CadreBas);

  // The frame, 5055 x 2895 twips; the settings window sets its place.
  ui::Frame fraBackup;
  // "Effacer tous les Devis et Factures"; the settings window sets its place.
  ui::CommandButton cmdReinitialise;

  // Fills the frame when the settings window loads.
  void Form_Load();
  // Sets the frame's captions from the interface-language file.
  void TraduitFeuille();
};
