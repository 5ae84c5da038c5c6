// The client dialog `frmNewClient`: adds a client to the client table ("Nouveau" of the client
// panel, "Créer nouveau" of the client menu) or rewrites the one chosen in the panel ("Détails",
// detail mode, OuvreDetail). It keeps the client's three default document references in the
// references table, gives the client a title from the titles list ("Avec civilité"), starts an
// e-mail to the client and, after adding one, can copy it into the open document.
#pragma once

#include <functional>

#include "document/fiches.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmNewClient : public ui::Form {
 public:
  FrmNewClient();

  // Boxes 0 name, 1 complement (the title with "Avec civilité"), 2 street, 3 postcode and town,
  // 4 number, 5 VAT number, 6 telephone, 7 e-mail, 8 country; labels 9 to 11 title the three
  // references.
  ui::ControlArray<ui::Label> lblClient{this, 12};
  ui::ControlArray<ui::TextBox> txtClient{this, 9};
  ui::CheckBox chkCivilite{this};       // "Avec civilité": the complement is a title
  ui::ComboBox cmbCivilite{this};       // the titles of Civilite.csv, sorted
  ui::CommandButton cmdCivilite{this};  // "...": the titles dialog
  ui::CommandButton cmdNAuto{this};     // "Numéro auto"
  ui::CommandButton cmdMail{this};      // a new e-mail to the address
  ui::Label Label1{this};               // "Références par défaut :"
  ui::ControlArray<ui::TextBox> txtRef{this, 3};  // the default references 1 to 3
  ui::CommandButton cmdOk{this};        // "OK" / "Enregistrer"
  ui::CommandButton cmdUndo{this};      // "Annuler" / "Fermer"
  ui::Label lblIdClient{this};          // hidden: "" in add mode, else the client's row

  // What the main window gives the dialog when it opens it: the titles of the document's three
  // references, the refill of its client panel, and the copy of a client into the document.
  struct Document {
    QStringList TitresRef;
    std::function<void()> RefreshListeClients;
    // The client (its title flag "X" in Civilite) and its three references.
    std::function<void(const fiches::FicheClient&, const QStringList& Refs)> Reporte;
  };
  // Opens the dialog modally in add mode.
  static void OuvreAjout(const Document& Doc);
  // Opens the dialog modally on client row Rang of Module1::TabClients (detail mode).
  static void OuvreDetail(const Document& Doc, int Rang);

  void Form_Load() override;
  void Form_Activate() override;
  void chkCivilite_Click();
  void cmbCivilite_Click();
  void cmdCivilite_Click();
  void cmdNAuto_Click();
  void cmdMail_Click();
  void cmdOk_Click();
  void cmdUndo_Click();
  void txtClient_Change(int Index);
  // Copies the dialog's client into the open document.
  void ReporteClient();
  // The client and its references as the boxes hold them; false after a message when a box
  // holds ";".
  bool Fiche(fiches::FicheClient& Client, fiches::LigneReference& Refs);

 private:
  void lieEvenements();
  void TraduitFeuille();
  void PlaceLignes(bool Civilite);
  Document doc_;
};

inline ui::FormRef<FrmNewClient> frmNewClient;
