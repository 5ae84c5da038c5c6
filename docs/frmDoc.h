// The custom document window ("Document personnalisé"): the layouts of Docs.ini created, opened,
// edited, saved, previewed and deleted. The layout is a value (document/modele_doc.h) that the
// page paints whole; the designer (document/concepteur.h) answers the page's mouse and keys and
// keeps the undo history; the codec (document/docs_ini.h) reads and writes the file.
//
// Shown from the main window's "Documents personnalisés", or loaded hidden by its print, preview
// and PDF entries to open one layout by its position and print it. Every load minimises the main
// window, which gets its former state back when this window unloads.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "document/concepteur.h"
#include "document/modele_doc.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/menu.h"

class BarreFormat;
class MenusChamps;
class PageDoc;

class FrmDoc : public ui::Form {
 public:
  FrmDoc();
  ~FrmDoc() override;

  // What the window asks of the main window, which sets these when it loads: its window (to
  // minimise it while this one is loaded) and the rebuild of its four layout menus.
  static inline std::function<ui::Form*()> FenetrePrincipale;
  static inline std::function<void()> MenusDocsPerso;

  // ---- Tool bar ----
  ui::Frame Frame1{this};
  ui::ControlArray<ui::Label> lblMenu{Frame1, 3};  // "Documents", "Insérer des éléments", "Mise en forme"
  ui::CommandButton cmdNewDoc{Frame1};
  ui::CommandButton cmdOpen{Frame1};
  ui::CommandButton cmdSaveDoc{Frame1};
  ui::CommandButton cmdSaveAs{Frame1};
  ui::CommandButton cmdPreview{Frame1};
  ui::CommandButton cmdKill{Frame1};
  ui::CommandButton cmdClose{Frame1};
  ui::Label lblDoc{Frame1};  // the name of the layout shown
  // Insert buttons (their actions: docs/frmDoc_champs.cpp).
  ui::CommandButton addTexte{Frame1};
  ui::CommandButton cmdTotaux{Frame1};
  ui::CommandButton cmdAddImg{Frame1};
  ui::CommandButton cmdTableau{Frame1};
  ui::CommandButton cmdTexteLibre{Frame1};
  ui::CommandButton cmdEntete{Frame1};
  ui::CommandButton cmdAnnule{Frame1};  // "Annuler (ctrl + Z)"
  ui::Frame fraFormat{&Frame1};         // holds the format bar

  // ---- The left panel: how to move and size, and the step of the arrow keys ----
  ui::Label Label1{this};     // "Pour déplacer ou redimensionner des éléments, ..."
  ui::Label Label3{this};     // "Réglage du déplacement"
  ui::ComboBox cmbUnite{this};  // "Fin", "Moyen", "Grand": 20, 200 or 2000 twips a key

  // ---- The open panel ----
  ui::Frame fraOpen{this};
  ui::ControlArray<ui::Label> lblFra{fraOpen, 1};
  ui::ListBox lstDoc{fraOpen};
  ui::CommandButton cmdOk{fraOpen};
  ui::CommandButton cmdUndo{fraOpen};

  // ---- Table options ----
  ui::Frame Frame2{this};  // "Encadrement du contenu du tableau"
  ui::ControlArray<ui::OptionButton> optCadre{Frame2, 3};
  ui::CheckBox chkFormatTitre{Frame2};

  // ---- The page and its scroll bar ----
  ui::Frame fraDoc{this};  // 9700 x 15960 twips; painted from the layout
  ui::VScrollBar VScroll1{this};
  ui::ListBox lstUndo{this};  // the undo history's descriptions, hidden

  // ---- Popup menus ----
  ui::Menu mnuImage{this};
  ui::Menu mnuLogo{mnuImage};
  ui::Menu mnuImg{mnuImage};
  ui::Menu mnuAddTexte{this};
  ui::Menu mnuEntreprise{mnuAddTexte};
  ui::ControlArray<ui::Menu> mnuSoc{mnuEntreprise, 1};
  ui::Menu mnuAutresInfos{mnuAddTexte};
  ui::ControlArray<ui::Menu> mnuInfo{mnuAutresInfos, 6};
  ui::Menu mnuClients{mnuAddTexte};
  ui::ControlArray<ui::Menu> mnuClient{mnuClients, 6};
  ui::Menu mnuNFact{mnuAddTexte};
  ui::Menu mnuDateF{mnuAddTexte};
  ui::Menu mnuEcheance{mnuAddTexte};
  ui::Menu mnuDateJ{mnuAddTexte};
  ui::Menu mnuRefs{mnuAddTexte};
  ui::ControlArray<ui::Menu> mnuRef{mnuRefs, 4};
  ui::Menu mnuRemarque{mnuAddTexte};
  ui::Menu mnuSlogan{mnuAddTexte};
  ui::Menu mnuNoteBas{mnuAddTexte};
  ui::Menu mnuTotaux{this};  // its entries: docs/frmDoc_champs.cpp
  ui::Menu mnuLibre{this};
  ui::Menu mnuTableau{this};
  ui::Menu mnuColonnes{mnuTableau};
  ui::ControlArray<ui::Menu> mnuCol{mnuColonnes, 7};
  ui::Menu mnuOptions{this};  // the element menu, opened by a right press on the page
  ui::Menu mnuPolice{mnuOptions};
  ui::Menu mnuBack{mnuOptions};
  ui::Menu mnuBorder{mnuOptions};
  ui::Menu mnuAlign{mnuOptions};
  ui::ControlArray<ui::Menu> mnuAlignment{mnuAlign, 3};
  ui::Menu mnuSepOptions{mnuOptions};
  ui::Menu mnuKill{mnuOptions};
  ui::Menu mnuAnnule{mnuOptions};

  // ---- The layout and its designer ----
  modele_doc::Disposition& Doc() { return doc_; }
  modele_doc::Concepteur& Concepteur() { return *concepteur_; }
  // The name of the layout shown ("" when none).
  QString NomDoc() const { return lblDoc.caption(); }
  bool Enregistre() const { return bEnregistre; }

  // ---- Events ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void VScroll1_Change();
  void cmbUnite_Click();
  void cmdNewDoc_Click();
  void cmdOpen_Click();
  void lblDoc_DblClick();
  void cmdOk_Click();
  void cmdUndo_Click();
  void lstDoc_DblClick();
  void cmdSaveDoc_Click();
  void cmdSaveAs_Click();
  void cmdPreview_Click();
  void cmdKill_Click();
  void cmdClose_Click();
  void cmdAnnule_Click();
  void mnuAnnule_Click();
  void mnuKill_Click();
  // The element menu's format entries, run by the format bar; the bar then shows the result.
  void mnuPolice_Click();
  void mnuBack_Click();
  void mnuBorder_Click();
  void mnuAlignment_Click(int Index);
  void optCadre_Click(int Index);
  void chkFormatTitre_Click();

  // Writes the layout shown into section Name of Docs.ini; asks the name when Name is empty
  // (and puts it back into Name). True when written.
  bool EnregistreDoc(QString& Name);
  // Opens the layout at position Index of the list (as the main window's entries do).
  void OuvreDoc(int Index);
  // Sets the designer's format bar and the page to the current element.
  void AfficheSelection();
  // Paints the page again from the layout.
  void RafraichitPage();

  // ---- Field insertion (docs/frmDoc_champs.cpp) ----
  void addTexte_Click();
  void cmdTotaux_Click();
  void cmdAddImg_Click();
  void cmdTableau_Click();
  void cmdTexteLibre_Click();
  void cmdEntete_Click();
  void mnuLogo_Click();
  void mnuImg_Click();
  void mnuSoc_Click(int Index);
  void mnuInfo_Click(int Index);
  void mnuClient_Click(int Index);
  void mnuNFact_Click();
  void mnuDateF_Click();
  void mnuEcheance_Click();
  void mnuDateJ_Click();
  void mnuRef_Click(int Index);
  void mnuRemarque_Click();
  void mnuSlogan_Click();
  void mnuNoteBas_Click();
  void mnuLibre_Click();
  void mnuCol_Click(int Index);
  // The insert entries' state from the tags on the page.
  void ChekMenus();
  // What the field insertion adds to the window's design (menus of the totals and the like).
  void DessinChamps();
  // The totals entries and the state the insert commands share.
  MenusChamps& Champs() { return *champs_; }

 private:
  // The page cleared as for a new layout (the templates kept, the table and logo hidden).
  void VidePage();
  // The layout d shown (the designer's history emptied when NouvelleHistoire).
  void Affiche(modele_doc::Disposition d, bool NouvelleHistoire);
  // A name asked at a prompt, checked, and confirmed when it names a listed layout; "" abandons.
  QString DemandeNom(const QString& Titre);
  // "Enregistrer ce document ?" while the layout has unsaved changes; Oui saves it. On a close
  // (Fermeture) the question also has Annuler, and the answer is false when the window must stay
  // (Annuler, or a save that did not happen).
  bool ProposeEnregistrement(bool Fermeture = false);
  void RemplitListe();
  void NouveauConcepteur();
  void lieEvenements();
  void ApresModification();
  void ActiveAnnule();
  // The focus is in a box or list that keeps the arrows and Delete for itself.
  bool SaisieEnCours() const;

  modele_doc::Disposition doc_;
  std::optional<modele_doc::Concepteur> concepteur_;
  std::unique_ptr<BarreFormat> barre_;
  std::unique_ptr<MenusChamps> champs_;
  PageDoc* page_ = nullptr;
  bool bOccupe = false;
  bool bEnregistre = true;
  bool bAnnulation = false;  // an undo step runs: Ctrl+Z is not taken again meanwhile
  int selectionMontree_ = 0;  // the element the page was last brought to
  int EtatMain = ui::vbNormal;
};

inline ui::FormRef<FrmDoc> frmDoc;
