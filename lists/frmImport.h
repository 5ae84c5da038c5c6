// The CSV import preview `frmImport` ("Importer des données de facturation"): shows a
// ";"-separated file in a grid and, above every column, a list of the document line's column
// titles to assign the column to. Nothing reads the assignments: the window only previews.
#pragma once

#include <QStringList>

#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/flexgrid.h"
#include "ui/form.h"

class FrmImport : public ui::Form {
 public:
  FrmImport();

  ui::CommandButton cmdAffecteF{this};  // "Fichier CSV à importer"
  ui::CheckBox chkTitres{this};         // the first line holds the column titles
  ui::FlexGrid MSFlexGrid1{this};
  ui::ControlArray<ui::ComboBox> cmbCol{this, 1};  // one selector per column, made as needed
  ui::CommonDialog CommonDialog1{this};

  // Offers the titles of the document line's columns in the selectors.
  void TitresColonnes(const QStringList& Titres);

  void Form_Load() override;
  void chkTitres_Click();
  void cmdAffecteF_Click();
  // Shows the lines of Module1::TabImport (row 1 the file's first line).
  void MontreFichier();
};

inline ui::FormRef<FrmImport> frmImport;
