// Batch printing ("Impression multiple"): saved quotes and invoices of a folder, chosen in a list,
// each read once and laid out on the main window's page without showing it there
// (docprint/ouverture_lot.h), printed on the application's printer or made into PDF files (one
// per document, or "1 seul PDF": one file collecting them all). The main window's open document
// stays as it was. Modeless; the window closes at the end of every run.
#pragma once

#include <QString>

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmPrintMult : public ui::Form {
 public:
  FrmPrintMult();

  ui::Label lblFiles{this};
  ui::Label lblDossier{this};   // the folder shown in Dir1
  ui::ListBox Dir1{this};       // the folder's parent ("..") and sub-folders: double click enters
  ui::ListBox File1{this};      // the ".vur" files of the folder, several selectable
  ui::ControlArray<ui::CommandButton> cmdPrint{this, 2};  // "Imprimer", "Créer des PDF"
  ui::CheckBox chkFusion{this};  // "1 seul PDF"
  ui::CommandButton cmdUndo{this};

  // The folder whose documents File1 lists.
  const QString& Dossier() const { return dossier_; }
  void setDossier(const QString& Chemin);
  // The file made by the last "1 seul PDF" run ("" when none).
  QString FichierRecueil;

  void Form_Load() override;
  void Form_Activate() override;
  void Dir1_Change();
  void Dir1_DblClick();
  void chkFusion_Click();
  void cmdPrint_Click(int Index);
  void cmdUndo_Click();

 private:
  // Offers once to save the document open and changed in the main window; false stops the run.
  bool SauveDocumentOuvert();
  // One run; false when the user cancelled it at the question about existing PDF files.
  bool Lot(bool PDF, bool Fusion);
  QString dossier_;
};

inline ui::FormRef<FrmPrintMult> frmPrintMult;
