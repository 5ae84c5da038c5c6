// The settings window's tab "Textes": the document texts of one language, edited, applied to the
// language table and chosen as the default language. The settings window builds this page on its
// second tab and reads the reference titles and the foot remarks from it at "OK".
#pragma once

#include <QString>

#include <vector>

#include "platform/atomicfile.h"
#include "ui/controlarray.h"
#include "ui/controls.h"

class OngletTextes {
 public:
  // Page: the container of the tab. TxtDate: the box of the first tab that edits document text 4;
  // the page takes its Change event.
  OngletTextes(ui::Parent page, ui::TextBox& TxtDate);

  // ---- The language chosen and its commands ----
  ui::Label lblLangue;
  ui::ComboBox cmbLangue;  // position + 1 = language number; entries of the main window's list
  ui::CommandButton cmdSaveL;
  ui::CommandButton cmdApply;
  ui::CommandButton cmdRepar;

  // ---- The boxes of the document texts ----
  ui::Frame fraLangue;
  ui::Label lblRef{&fraLangue};
  // 0 to 2: the reference titles; 3: the foot remark of quotes; 4: of invoices; 5: of delivery notes.
  ui::ControlArray<ui::TextBox> txtRefTitre{&fraLangue, 6};
  ui::Label lblCol{&fraLangue};
  ui::ControlArray<ui::TextBox> txtCol{&fraLangue, 7};
  // Titles of the three foot remarks: 0 invoices, 1 quotes, 2 delivery notes.
  ui::ControlArray<ui::Label> lblBas{&fraLangue, 3};
  ui::Frame fraTotaux{&fraLangue};
  ui::TextBox txtDetail{&fraTotaux};
  ui::ControlArray<ui::TextBox> txtDetailTVA{&fraTotaux, 3};
  ui::TextBox txtTotalHT{&fraTotaux};
  ui::TextBox txtTotTVA{&fraTotaux};
  ui::TextBox txtTotalTTC{&fraTotaux};
  // Titles of the three boxes below: 9 without VAT, 10 payments, 11 balance.
  ui::ControlArray<ui::Label> lblTVA{&fraTotaux, {9, 10, 11}};
  ui::TextBox txtTotSansTVA{&fraTotaux};
  ui::TextBox txtPaiements{&fraTotaux};
  ui::TextBox txtSolde{&fraTotaux};

  // The document texts shown were changed since they were last filled or applied.
  bool bTextesModifies = false;
  // The default document language, from 1; 0 when none is stored.
  int LangueDefaut = 0;

  // Fills the page when the settings window loads, after LangueDefaut is set: the languages of
  // the main window's list, the one the main window shows chosen.
  void Form_Load();
  // Sets the page's captions from the interface-language file.
  void TraduitFeuille();

  // Shows the texts of the chosen language.
  void cmbLangue_Click();
  // Writes the texts shown as the chosen language's column of Language.csv; the other languages
  // keep theirs. A failed write is reported and the edits stay to be applied again; a folder the
  // system did not confirm is told in a box of its own.
  void cmdApply_Click();
  // What cmdApply_Click does, returning the warnings of the table's write (a folder the system did
  // not confirm) to the caller.
  [[nodiscard]] platform::Avertissements Applique();
  // Stores the chosen language as [Defaut] Langue of Param.ini.
  void cmdSaveL_Click();
  // Downloads Language.csv again from the maker's server and shows its texts; a failure says so
  // and leaves the table and the boxes as they were.
  void cmdRepar_Click();
  // A box of a document text changed.
  void TexteModifie();
  // "Appliquer" is enabled exactly while the texts shown are changed.
  void BoutonApply();

 private:
  // A box of a document text: the text's number (1 to 26) and the French text shown when the
  // language's own is empty (nullptr: none).
  struct Boite {
    ui::TextBox* boite;
    int numero;
    const char* defaut;
  };
  std::vector<Boite> textes();
  // Copies the main window's language list (the loader's own list while no main window exists)
  // into cmbLangue; the position the main window shows, or -1.
  int CopieListe();
  // "Langue par défaut" is enabled exactly when a language other than the default one is chosen.
  void BoutonSaveL();

  ui::TextBox& txtDate_;
  bool bReparation_ = false;
};
