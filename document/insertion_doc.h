// Placing fields on a custom layout: every command of the document window's insert menus and tool
// buttons, without the window. A field starts where the same information stands on the main
// window's page (document/mise_en_page.h), carries its tag (document/champs_doc.h) and goes
// through the designer's controller, so that each command is one undo step; the command then
// disables its own menu entry. The deposit detail keeps its eight zones in the designer's
// ZonesAcomptes (the date zones of rows 1 to 4, then their amount zones), which undo removes.
#pragma once

#include <QString>

#include <array>
#include <vector>

#include "document/champs_doc.h"
#include "document/concepteur.h"
#include "document/mise_en_page.h"

namespace insertion {

// The state of the document window that the commands read and change besides the layout.
struct Etat {
  champs::EtatMenus menus;
  bool cmdEntete = true;     // "Reporter l'entête" still available
  bool bLogoPlace = false;   // the logo was placed in this window
  bool panneauCadre = false; // the table's border panel is shown
};

// One recorded step of a command: the element made current, and the undo record (no record when
// the description is empty). A re-used zone is recorded as a change (creation false), so that
// undoing it gives the zone its former place and text instead of removing it.
struct Pas {
  int courant = 0;
  QString description;
  bool creation = true;
  int second = 0;
  int groupe = 0;
  bool operator==(const Pas&) const = default;
};

class Insertion {
 public:
  Insertion(modele_doc::Concepteur& c, Etat& e, const document::MiseEnPage& page)
      : c_(c), e_(e), p_(page) {}

  // ---- Text zones of the head and the page ("ZoneTexte") ----
  Pas mnuSoc_Click(int Index);      // company line Index, 0 to 3
  Pas mnuInfo_Click(int Index);     // line of other information, 0 to 5
  Pas mnuClient_Click(int Index);   // client line, 0 to 5
  Pas mnuNFact_Click();
  Pas mnuDateF_Click();
  Pas mnuEcheance_Click();
  Pas mnuDateJ_Click();
  Pas mnuRef_Click(int Index);      // reference 0 to 2, 3 the client number: title and value
  Pas mnuRemarque_Click();
  Pas mnuSlogan_Click();
  Pas mnuNoteBas_Click();
  Pas mnuLibre_Click();             // also the free-text tool button
  // ---- Table, pictures, logo ----
  Pas mnuCol_Click(int Index);      // 0 to 11 a column with its data cell, 12 the article picture
  // A picture from Fichier, LargeurTw x HauteurTw twips as loaded; an empty name adds nothing.
  Pas mnuImg_Click(const QString& Fichier, int LargeurTw, int HauteurTw);
  Pas mnuLogo_Click();              // nothing while the main page shows no logo
  // The logo, every company, information and client line, then the slogan.
  std::vector<Pas> cmdEntete_Click();
  // ---- Totals ----
  Pas mnuBrut_Click();
  Pas mnuNet_Click();
  Pas mnuTotTVA_Click();
  Pas mnuTotAutreT_Click();
  Pas mnuBaseTVA_Click(int Taux);   // 1 to 3
  Pas mnuTxTVA_Click(int Taux);
  Pas mnuTotTVAn_Click(int Taux);
  Pas mnuChl_Click();
  Pas mnuAcompte_Click();
  Pas mnuSolde_Click();
  Pas mnuDetailAcomptes_Click();

  // The bottom edge of the layout's table frame, under which the totals land.
  int BasTableau() const;

 private:
  using Element = modele_doc::Element;
  // A text zone at Source's place (Dx, Dy added) with Tag and Caption.
  Element ZoneA(const document::Cadre& Source, const QString& Tag, const QString& Caption,
                int Dx = 0, int Dy = 0) const;
  // Adds Elements (the first the current one), records the creation and selects the first.
  Pas Place(std::vector<Element> Elements, const QString& Description, int Groupe = 0);
  // A head field with look-up: re-places the last zone bearing the tag, or adds one; with its
  // source's font and colour.
  Pas PlaceUnique(Element Zone, const document::Cadre& Source, const QString& Description);
  // A zone without look-up or font at Source's place (Dy added), disabling Entree.
  Pas Simple(champs::Entree Entree, const document::Cadre& Source, const QString& Tag,
             const QString& Caption, const QString& Description, int Dy = 0);
  // A line of a head block (company, information, client): its caption is the line's text
  // unless Caption is given.
  Pas LigneBloc(const document::Cadre& Ligne, const document::Cadre& Bloc, const QString& Tag,
                const QString* Caption = nullptr);
  // A totals amount: its value zone, and a caption zone when Legende is given.
  Pas Montant(const document::Cadre& S, const QString& Tag, const QString& Caption,
              const document::Cadre* Legende, const QString& Description);

  modele_doc::Concepteur& c_;
  Etat& e_;
  const document::MiseEnPage& p_;
};

}  // namespace insertion
