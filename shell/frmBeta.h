// The about box: the product and its version in the title, thanks, where to get support, and
// links to the notes of the latest updates, the questions-and-suggestions page, the contact page
// and the maker's home page. Shown modally by the main window's "I" command; closed through its
// button and its links only.
#pragma once

#include "ui/controls.h"

class FrmBeta : public ui::Form {
 public:
  FrmBeta();
  void Form_Load() override;
  void Form_Activate() override;
  // The title with the version, and the texts of the interface language when a file is in use.
  void AfficheVersion();

  ui::ControlArray<ui::Label> lblInfo{this, {0, 4, 6}};
  ui::Frame fraMaJ{this};
  ui::PictureBox cmdVersion{fraMaJ};   // "Infos versions"
  ui::Label Label17{fraMaJ};           // "Détails dernières mises à jour"
  ui::Frame fraForum{this};
  ui::Label lblVote{fraForum};         // "Votre avis"
  ui::CommandButton cmdOk{this};       // "Fermer"
  ui::Label Label9{this};              // "Halvern"
  ui::Label lblMaJ{this};              // why the update check could not run (shown only then)

  void cmdOk_Click();
  void cmdVersion_Click();
  void lblInfo_Click(int Index);
  void lblVote_Click();
  void Label9_Click();
};

inline ui::FormRef<FrmBeta> frmBeta;
