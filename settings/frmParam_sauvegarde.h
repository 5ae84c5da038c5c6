// The settings window's backup frame "Sauvegarde et restauration" and the button that erases the
// quotes and invoices of the year. The settings window places the frame on its tab "Options
// générales" and the button in the frame below it.
#pragma once

#include <QString>

#include "ui/controls.h"

class CadreSauvegarde {
 public:
  // Onglet: the tab that holds the frame; CadreBas: the frame below it, which holds the button.
  CadreSauvegarde(ui::Parent Onglet, ui::Parent CadreBas);

  // The frame, 5055 x 2895 twips; the settings window sets its place.
  ui::Frame fraBackup;
  // "Effacer tous les Devis et Factures"; the settings window sets its place.
  ui::CommandButton cmdReinitialise;

  // Inside fraBackup: what is backed up ("Données à sauvegarder", the data folder, the client and
  // article tables when they lie outside it), where ("Emplacement de sauvegarde": the folder box
  // Dir1 with its "..." button cmdDir1, which stand for the drive and folder lists), the dated
  // folder a backup makes today, the two commands, and the progress of a copy with its stop button.
  ui::Label lblPath, lblPathFiles, lblArticles, lblClients, lblBackup, lblRep;
  ui::TextBox Dir1;
  ui::CommandButton cmdDir1, cmdBackup, cmdRestore, cmdStop;
  ui::ProgressBar prgCopie;

  // Fills the frame when the settings window loads.
  void Form_Load();
  // Sets the frame's captions from the interface-language file.
  void TraduitFeuille();

  void cmdDir1_Click();
  // The backup: the saves still noted as unfinished are completed first (a restore never takes
  // that record), then the data folder is copied into today's dated folder.
  void cmdBackup_Click();
  void cmdRestore_Click();
  void cmdReinitialise_Click();
  void cmdStop_Click();

 private:
  void lieEvenements();
  friend class CopieEnCours;
  // A copy is running; bArret: its stop was asked for.
  bool bCopie_ = false;
  bool bArret_ = false;
};
