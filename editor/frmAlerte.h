// The reminder alert window `frmAlerte`. It also hosts three hidden top-level menus that the main
// window shows as popups: adding a line at the end of the document, inserting a line before a
// given line, and formatting the number-and-kind control in the page-layout mode.
#pragma once

#include <QDate>

#include "document/rappels.h"
#include "ui/controls.h"

class FrmAlerte : public ui::Form {
 public:
  FrmAlerte();

  // ==== [reminder] One due reminder (editor/frmAlerte_rappel.cpp) ====
  ui::Label Label3{this}, lblDate{this};    // "Date"
  ui::Label Label4{this}, lblClient{this};  // "Client"
  ui::Label Label5{this}, lblTexte{this};   // "Texte"
  ui::CommandButton cmdQuittance{this};     // "Quittancer (Supprimer)"
  ui::CommandButton cmdReport{this};        // "Reporter au prochain démarrage du programme"
  bool bQuittance = false;                  // the answer: acknowledged (else postponed)
  bool bFin = false;                        // the alert was closed: the series ends
  // Reste: the due reminders that follow this one, told in the caption.
  void sAlerte(const QDate& Date, const QString& Client, const QString& Texte, int Reste = 0);
  void cmdQuittance_Click();
  void cmdReport_Click();
  void Form_Activate() override;
  // Escape and the close box end the series; the window stays loaded for the caller.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // Shows one reminder modally: acknowledged, postponed, or the series ended by closing it.
  static rappels::Reponse Alerte(const QDate& Date, const QString& Client, const QString& Texte,
                                 int Reste = 0);
  // ==== end [reminder] ====

  // ==== [line menus] The main window's line and number-control popups (shell/frmAlerte_menus.cpp) ====
  // "Ajouter": "Ligne vierge", "Ligne de titre", "Sous-total" appended at the end.
  ui::Menu mnuAddLine{this};
  ui::ControlArray<ui::Menu> mnuAdd{mnuAddLine, 3};
  // "Insérer": the same before the line whose index the menu's Tag holds.
  ui::Menu mnuInsertLine{this};
  ui::ControlArray<ui::Menu> mnuInsert{mnuInsertLine, 3};
  // The number-and-kind control: font, text colour of the quote and of the invoice entry,
  // alignment.
  ui::Menu mnuGroupeNF{this};
  ui::Menu mnuCaractNF{mnuGroupeNF};          // "Caractères"
  ui::Menu mnuCouleurD{mnuGroupeNF};          // "Couleur si " and the quote word
  ui::Menu mnuCouleurF{mnuGroupeNF};          // "Couleur si " and the invoice word
  ui::Menu mnuAlignement{mnuGroupeNF};        // "Alignement"
  ui::ControlArray<ui::Menu> mnuAlign{mnuAlignement, 3};  // "Gauche", "Droite", "Centre"

  void mnuAdd_Click(int Index);
  void mnuInsert_Click(int Index);
  void mnuCaractNF_Click();
  void mnuCouleurD_Click();
  void mnuCouleurF_Click();
  void mnuAlign_Click(int Index);

 private:
  void designMenusLignes();
  void designRappel();
  // ==== end [line menus] ====
};

inline ui::FormRef<FrmAlerte> frmAlerte;
