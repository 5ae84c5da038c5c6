// The "Configuration" window: points the start at a data folder chosen by hand (a folder holding
// a Param.ini), when the folder the settings name cannot be found on this computer. The place
// list Drive1 offers the home folder, the mounted media and the root; the folder list Dir1 shows
// the way down to the open folder, then its subfolders.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"

class FrmPath : public ui::Form {
 public:
  FrmPath();

  ui::Label lblAide{this};
  ui::ComboBox Drive1{this};
  ui::ListBox Dir1{this};
  ui::CommandButton cmdOk{this};

  // Shows the window modally; true with the chosen folder (one that holds a Param.ini) in
  // *Dossier, false when the window was closed without a choice (Escape or the close box).
  bool Choisit(QString* Dossier);
  // Caption "Configuration de " & Rep.
  void NouveauRep(const QString& Rep);

  void Form_Load() override;
  void Form_Activate() override;
  void Drive1_Click();
  void Dir1_DblClick();
  void cmdOk_Click();

  // The open folder of Dir1, the folder an entry of Dir1 stands for.
  QString chemin() const { return chemin_; }
  QString dossierDe(int Index) const;
  // Opens Folder in Dir1: the way down to it, then its subfolders; the open folder selected.
  void Ouvre(const QString& Folder);

  // The places of the place list: the home folder, the program's data folder, the mounted media
  // (under /media, /run/media and /mnt) and the root; Racines is read in tests.
  static QStringList Lieux(const QStringList& Racines = {QStringLiteral("/media"),
                                                         QStringLiteral("/run/media"),
                                                         QStringLiteral("/mnt")});

 private:
  void Design();
  QStringList lieux_;
  std::vector<QString> dossiers_;  // the folder of each entry of Dir1
  QString chemin_;
  QString choisi_;
};

// The program-wide instance of the configuration window.
inline ui::FormRef<FrmPath> frmPath;
