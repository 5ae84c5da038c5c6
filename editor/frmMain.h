// The main window: the document being edited (header blocks, the line table, the totals area).
// One class shared by several source files, one per subsystem; each group of members below is
// kept by the code that owns it.
#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Inet.h"
#include "ui/WheelCtl.h"
#include "ui/modHook.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "document/modele_doc.h"
#include "editor/partie.h"
#include "editor/ucNFact.h"
#include "document/ouvert.h"
#include "document/vur.h"
#include "ui/datepicker.h"
#include "ui/flexgrid.h"

// Groups of members that one source file alone uses, held without their types (editor/partie.h).
class ListeArticles;
class OrthographeMain;
class SourisMiseEnPage;
class TriListeClients;

namespace recalcul {
struct Calcul;
struct Valeurs;
}  // namespace recalcul

class FrmMain : public ui::Form, public document::DocumentOuvert {
 public:
  FrmMain();
  ~FrmMain() override;

  // ==== [open document] What the other windows ask of the open document (document/ouvert.h) ====
  document::Chiffres ChiffresFenetre() override;
  // The printed page of the open document, copied from the controls
  // (editor/frmMain_mise_en_page.cpp).
  document::MiseEnPage MiseEnPageImprimee() override;
  QString NumeroDocument() override;
  QString& FichierOuvert() override { return FichierDocument; }
  int NombreLignes() override;
  void ChangeEtat(int Etat) override { cmbEtat.setListIndex(Etat); }
  void SuitFichier(const QString& File, int Etat) override;
  QString LegendeReference(int n) override;
  bool OuvreDocumentRecherche(const QString& File, int Mode,
                              const std::function<void()>& AvantOuverture) override;
  // ==== end [open document] ====

  // ==== [lines] Page containers, line table, columns, pick list, cell editing ====
 public:
  // ---- Page containers (the page frame and the left panel always move together) ----
  ui::Frame Frame1{this};                 // the page: header blocks, column headers, lines
  ui::Frame fraHeader{&Frame1};           // the header blocks (the layout code fills it)
  ui::Frame Frame2{this};                 // the totals area
  ui::PictureBox fraGauche{this};         // left panel: options, per-line buttons, add buttons
  ui::Frame fraOptions{this};             // "Options": VAT, amount in words, remark
  ui::PictureBox fraDroite{this};         // right panel
  ui::PictureBox fraMisePage{this};       // panel of the page-layout mode
  ui::VScrollBar VScroll1{this};          // the page scroll bar
  WheelCtl WheelCtl1{this};               // raises WheelRotate for the wheel over VScroll1
  ui::Frame fraInvisible{this};           // hidden: the lines' stock labels

  // ---- Columns: headers, width sliders, options ----
  ui::ControlArray<ui::TextBox> txtCol{Frame1, 7};
  ui::ControlArray<ui::HScrollBar> scrollGrid{Frame1, 6};
  ui::Frame fraCols{fraGauche};           // "Colonnes"
  ui::CheckBox chkMasqueCol1{fraCols};    // "Masquer 1ère colonne"
  ui::CheckBox chkMasqueR{fraCols};       // "Masquer colonne rabais"
  ui::Frame fraColonnes{fraMisePage};     // "Tableau d'articles" of the page-layout mode
  ui::ControlArray<ui::Label> lblColonnes{fraColonnes, 3};  // "Entêtes", "Autres lignes", hint
  ui::ControlArray<ui::CommandButton> cmdCouleur{fraColonnes, 3};
  ui::CommandButton cmdFondTitre{fraColonnes};
  ui::ControlArray<ui::CommandButton> cmdMiseenPage{fraColonnes, {0, 1, 2, 3}};

  // ---- The lines: element i of each array is document line i ----
  ui::ControlArray<ui::TextBox> txtN{Frame1};     // article number; Tag: sub-total count
  ui::ControlArray<ui::TextBox> txtD{Frame1};     // description; Tag: purchase price
  ui::ControlArray<ui::TextBox> txtU{Frame1};     // unit price
  ui::ControlArray<ui::TextBox> txtR{Frame1};     // discount; Tag: per cent, raw
  ui::ControlArray<ui::TextBox> txtQ{Frame1};     // quantity; Tag: raw quantity
  ui::ControlArray<ui::TextBox> txtM{Frame1};     // amount; Tag: raw amount
  ui::ControlArray<ui::ComboBox> cmbTVA{Frame1};  // VAT code 0..3
  ui::ControlArray<ui::Image> imgArt{Frame1};     // article picture; Tag: its path
  ui::ControlArray<ui::Label> lblD{Frame1};       // hidden: measures the description
  ui::ControlArray<ui::Label> lblStock{fraInvisible};  // hidden: stock of the line's article
  ui::ControlArray<ui::CommandButton> cmdSaveArt{fraGauche};
  ui::ControlArray<ui::CommandButton> cmdKillLine{fraGauche};
  ui::ControlArray<ui::CommandButton> cmdInsert{fraGauche};
  // The add-button row under the last line: "+" (0) and "++" (1), and the full article list.
  ui::ControlArray<ui::CommandButton> cmdAjout{fraGauche, 2};
  ui::CommandButton cmdListeComplete{fraGauche};
  ui::ControlArray<ui::PictureBox> picSautPage{Frame1};  // page-break marks; 0 is the template

  // ---- Article pick list ----
  ui::ListBox lstArticles{Frame1};

  // ---- Sub-total panel and the personalised remark ----
  ui::Frame fraSsTot{this};               // "Calcul d'un sous-total"
  ui::Label lblSsTot{fraSsTot};
  ui::ComboBox cmbSSTot{fraSsTot};        // Tag: the line served
  ui::CommandButton cmdIsnertSsTot{fraSsTot};  // "Insérer"
  ui::ControlArray<ui::OptionButton> optRemarque{fraOptions, 2};
  ui::Frame fraRemarque{this};            // "Remarque personnalisée"
  ui::TextBox txtRemarque{fraRemarque};
  ui::ControlArray<ui::Label> lblUndoFra{fraRemarque, 2};  // the "X" of the two panels

  // ---- Menus shown as popups ----
  ui::Menu mnuColors{this};
  ui::Menu mnuFontTitres{mnuColors};
  ui::Menu mnuAlignEnTetes{mnuColors};
  ui::ControlArray<ui::Menu> mnuAlignEnTete{mnuAlignEnTetes, 3};
  ui::Menu mnuPolice{mnuColors};
  ui::Menu mnuFond{mnuColors};
  ui::Menu mnuAnnulerColors{mnuColors};
  ui::Menu mnuArticles{this};
  ui::Menu mnuSelectArt{mnuArticles};
  ui::Menu mnuNewArt{mnuArticles};
  ui::Menu mnuListArt{mnuArticles};
  ui::Menu mnuModifArt{mnuArticles};

  ui::CommonDialog CommonDialog1{this};

  // ---- Form-level state ----
  std::vector<int> HauteursLignes;        // per line: the description height last stacked for
  bool bDefilActif = false;               // the page scroll bar has the focus
  int EnTeteChoisi = -1;                  // header the alignment menu sets; -1 all seven
  bool bReafficheListe = false;           // show the list again at the next article menu
  // The pick list's articles, served box, last button and menu article (editor/liste_articles.h,
  // used by editor/frmMain_picklist.cpp alone).
  Partie<ListeArticles> liste_{*this};

  // ---- Lines: appending, placing, scrolling ----
  void AjoutLigneVierge();
  void Deplacement(int& Depuis);
  void DeplaceFrBas();
  void PosGrid();
  void MarqueSautsPage();
  void FocusVScroll(int Unused = 0);
  // ---- Inserting and deleting lines, sub-totals ----
  void Insert_Line(int Index);
  void Ajout_SsTot();
  void Insert_SsTot(int Index);
  void MasqueSousTotal();
  void SupprimeLigne(int Depuis);
  bool ExisteSousTotal();
  void SupprimeSousTotaux();
  // ---- Columns ----
  // EffaceRabais: hiding the discount column erases the lines' discounts (the user's choice).
  void ColsWidth(bool EffaceRabais = false);
  void LargeursDefaut();
  void InfoBullesLignes();
  // ---- Pick list ----
  void ChercheArticles(QString Text, int Line, int Field, bool Complete);
  // Pays once, while the program waits for the user, what the pick list's first showing costs
  // (its style, its font and the glyphs of its text): drawn off the screen, nothing changed.
  void PrepareListeArticles();
  void AjusteImgArt(int Line);

  // ---- Event handlers ----
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void cmdAjout_Click(int Index);
  void txtD_Change(int Index);
  void VScroll1_Change();
  void VScroll1_GotFocus();
  void VScroll1_LostFocus();
  void WheelCtl1_WheelRotate(int& Delta, int& Shift, int& X, int& Y);
  void cmdInsert_Click(int Index);
  void cmdIsnertSsTot_Click();
  void cmdKillLine_Click(int Index);
  void chkMasqueCol1_Click();
  void chkMasqueR_Click();
  void scrollGrid_Change(int Index);
  void cmdCouleur_Click(int Index);
  void cmdFondTitre_Click();
  void mnuAlignEnTete_Click(int Index);
  void mnuFontTitres_Click();
  void mnuPolice_Click();
  void mnuFond_Click();
  void txtCol_GotFocus(int Index);
  void txtTitre_GotFocus();
  void lstArticles_DblClick();
  void lstArticles_MouseDown(int Button, int Shift, double X, double Y);
  void lstArticles_Click();
  // The keys of the pick list: Down in the box the list serves enters the list, Up and Down move
  // in it, Return picks, Escape closes it and gives the box back its focus.
  void PickList_KeyDown(ui::TextBox& Boite, int& KeyCode, int Shift);
  void lstArticles_KeyDown(int& KeyCode, int Shift);
  // Tab and Shift+Tab in a box of the lines: the next (previous) box a user types in, in the
  // order of the columns and the lines; the key goes no further (a multi-line description lets
  // it go to whatever Qt holds next, and the next keys were lost there).
  void TabLigne(ui::Control& Boite, int& KeyCode, int Shift);
  void mnuArticles_Click();
  void mnuSelectArt_Click();
  void mnuNewArt_Click();
  void mnuListArt_Click();
  void mnuModifArt_Click();
  void cmdListeComplete_Click();
  void cmdSaveArt_Click(int Index);
  void chkImages_Click();
  void txtN_Change(int Index);
  void txtN_LostFocus(int Index);
  void txtD_DblClick(int Index);
  // Aspect false leaves the line's look as it is (the user went on to another box of the line).
  void txtD_LostFocus(int Index, bool Aspect = true);
  void txtD_Quitte(int Index);  // the LostFocus event of txtD
  void txtU_Change(int Index);
  void txtU_DblClick(int Index);
  void txtU_GotFocus(int Index);
  void txtM_GotFocus(int Index);
  void cmbTVA_GotFocus(int Index);
  void txtU_LostFocus(int Index);
  void txtQ_LostFocus(int Index);
  void txtR_Change(int Index);
  void txtR_GotFocus(int Index);
  void txtQ_GotFocus(int Index);
  void optRemarque_Click(int Index);
  void optRemarque_MouseDown(int Index, int Button, int Shift, double X, double Y);
  void lblUndoFra_Click(int Index);

  // ---- Fonts of the page (editor/frmMain_mode_polices.cpp) ----
  // The font dialog for one control or a whole array (member 0 is the model, the others copy
  // it); the free texts, the reference titles and the title sample also take underline and
  // colour. The date captions carry their font to their date pickers.
  void ShowFonts(ui::ControlArray<ui::TextBox>& Obj);
  void ShowFonts(ui::ControlArray<ui::Label>& Obj);
  void ShowFonts(ui::Control& Obj);  // a text box, a label, the number-and-kind control …
  // Every cell of every line takes the font of Base's member 0.
  void ChangeFontTableau(ui::ControlArray<ui::TextBox>& Base);
  // Spelling (frmMain_orthographe.cpp): the timer, the red marks (under the line descriptions
  // in the page, under the comment and remark boxes on the window, in front of their panels),
  // the box checked last, the suggestion menu and the option "Orthographe".
  ui::Timer timerOrtho{this};
  ui::ControlArray<ui::PictureBox> picErreur{Frame1};
  ui::ControlArray<ui::PictureBox> picErreurPanneau{this};
  ui::CheckBox chkOrtho{fraGauche};
  ui::Menu mnuSugg{this};
  ui::Menu mnuCopy{mnuSugg};
  ui::Menu mnuPaste{mnuSugg};
  ui::ControlArray<ui::Menu> mnuSpace{mnuSugg, 3};
  ui::ControlArray<ui::Menu> mnuMot{mnuSugg};
  // The check itself, shared with the settings window: the box served last, its word and mark
  // (editor/orthographe_main.h, used by editor/frmMain_orthographe.cpp alone).
  Partie<OrthographeMain> Ortho{*this};
  void designOrthographe();
  // Zone becomes the box checked, and the check waits for the timer's interval again.
  void DemarreOrthographe(ui::TextBox& Zone);
  void VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit);
  void MenuSuggestions(const QString& mot);
  void EffaceMarques();
  void chkOrtho_Click();

 private:
  void designLines();
  void designColumns();
  void designPickList();
  void designCells();
  // Line To takes the contents of line From (texts, tags, picture, stock, deliveries); Suppression:
  // the lines move up (a delete), otherwise down (an insert, which empties From's deliveries).
  void CopieLigne(int From, int To, bool Suppression);
  // Opens the sub-total panel for line k with item Selection preselected (-2 the last one; none
  // when the item does not exist).
  void OuvrePanneauSsTot(int k, int Selection);
  // The height of line i's description for its text (with the minimum of the line).
  int HauteurDescription(int i);
 public:
  // ==== end [lines] ====

  // ==== [startup] Load, activation, interface language, version check ====
  // (shell/frmMain_load.cpp, shell/frmMain_activate.cpp, shell/frmMain_langue.cpp,
  // shell/frmMain_version.cpp)
 public:
  // Applies the data folder's settings, loads the document texts and the tables under the splash
  // window, fills the custom-document menus, puts the interface texts on, closes the splash and
  // starts an empty document. Runs again after a company switch.
  void Form_Load() override;
  // Every activation lays the columns out again, gives the line controls their tooltips and puts
  // the colour theme and the background colour back; the first one gives the page's scroll bar
  // the focus.
  void Form_Activate() override;
  // Fetches the interface-language file "LangueF.ini" from the maker's server into the data
  // folder; a failed fetch leaves any file there as it was and says so.
  void Repar_LangueIni();
  // Puts the texts of the interface-language file on the window's captions, tooltips and menus.
  void LangueMain();
  // The placeholder the interface-language file gives line n of the company block (lblSociete,
  // or lblInfo when Info), shown while the company has no name; "" when the file has none.
  static QString TexteIndicatif(bool Info, int n);

  // ---- Update check ----
  Inet Inet1;  // the transfer control: the version request
  // Sends the version request; its first use of the window loads it. The reply comes later
  // through Inet1's StateChanged.
  void VersionDispo();
  void Inet1_StateChanged(int State);
  // The version text of the running program (version 2.2.8 gives "2.28").
  static QString Version();
  // "Mise à jour disponible": opens the download page; the program goes on running.
  void LanceMiseAJour();
  // Opens Url (empty: the program's download page) in the browser; nothing is downloaded or run.
  // Unless ResteOuvert, the main window then closes through its normal closing.
  void TelechargeInstalle(QString& Url, bool& ResteOuvert);

 private:
  bool bDejaActive = false;  // the window has been activated once in this run
  // The custom layouts' entries of the print, preview and PDF menus (the Load handler's other
  // steps are editor/frmMain_load.cpp's own).
  void MenusDocsPerso();
 public:
  // ==== end [startup] ====

  // ==== [layout] Header blocks and the controls the layout settings load and save ====
 public:
  // ---- Header blocks, in fraHeader ----
  ui::Frame fraImg{&fraHeader};                       // the logo's frame
  ui::Image imgLogo{fraImg};                         // the logo; Tag: path of the picture shown
  ui::Frame fraSociete{&fraHeader};                   // address; Tag: "0" in front, "1" behind
  ui::ControlArray<ui::Label> lblSociete{fraSociete, 4};  // line 0: the company name
  ui::Frame fraInfos{&fraHeader};                     // information block; Tag as fraSociete
  ui::ControlArray<ui::Label> lblInfo{fraInfos, 6};
  ui::Label lblSlogan{fraHeader};
  ui::Frame fraClient{&fraHeader};                    // the client's address
  ui::ControlArray<ui::Label> lblClient{fraClient, 6};  // Tag of line 0: the client key
  ucNFact ucNFact1{fraHeader};                       // document kind and number
  ui::Frame fraDate{&fraHeader};                      // date line
  ui::Label lblDate{fraDate};                        // the date prefix
  ui::DTPicker DTPicker1{fraDate};                   // the document date
  ui::Frame fraEcheance{&fraHeader};                  // due-date (or validity) line
  ui::Label Label9{fraEcheance};                     // its caption
  ui::DTPicker DTPicker2{fraEcheance};               // the due date
  ui::ControlArray<ui::Frame> fraRef{fraHeader, 4};  // references; 3: the client number
  ui::ControlArray<ui::Label> lblRefTitre{fraHeader, 4};  // title of fraRef(n), inside it
  ui::ControlArray<ui::TextBox> txtRef{fraHeader, 4};     // text of fraRef(n), inside it
  // The header blocks that Module1::AjusteBlocs shows elsewhere than where the user put them, to
  // keep every block clear of the others: the place the user gave (the one Param.ini keeps) and
  // the place shown. A block moved since (by a drag, the settings, a load) is where it was moved.
  struct PlaceMontree {
    QPoint voulue, montree;
  };
  std::vector<std::pair<const ui::Control*, PlaceMontree>> placesMontrees;
  // The place the user gave the header block c: where it shows, unless AjusteBlocs moved it.
  QPoint PlaceVoulue(const ui::Control& c) const;

  // ---- Foot of the page, in Frame2 ----
  // The VAT table: element 4r + c is row r, column c; column 0 is never shown (lblTVA(0)
  // carries the table's font); rates in 6, 10, 14 (caption with "%", tag the bare number); the
  // tag of lblTVA(1) is "1" while the document carries VAT rates of its own.
  ui::ControlArray<ui::Label> lblTVA{Frame2, 16};
  // 0 "TVA par défaut" (shown while the document carries its own rates), 1 "TVA unique",
  // 2 "Rabais unique" (these two in the right panel).
  ui::ControlArray<ui::CommandButton> cmdTVADefaut{Frame2, 3};
  ui::Label lblChL{Frame2};                          // total to pay in words
  ui::Label lblRemarque{Frame2};                     // the foot remark
  ui::Label lblNoteBas{Frame2};                      // the bottom note
  ui::Image imgBas{Frame2};                          // bottom picture; Tag: its path

  // ---- Options of the left panel and of the options frame ----
  ui::ComboBox cmbLangue{fraGauche};                 // document language; position + 1 = number
  ui::ControlArray<ui::CheckBox> chkRef{fraGauche, 4};  // show reference frame n
  ui::CheckBox chkTitres{fraGauche};                 // "Sous-titres automatiques"
  ui::CheckBox chkCadreTitre{fraGauche};             // "Encadrement toute la ligne"
  ui::CheckBox chkImages{fraGauche};                 // "Afficher les images"
  ui::CheckBox chkSansTVA{fraOptions};               // "Sans TVA"
  ui::CheckBox chkDetTVA{fraOptions};                // "Détail TVA"
  ui::CheckBox chkChL{fraOptions};                   // "Total en lettres"

  // ---- Page-layout panel, in fraMisePage ----
  ui::TextBox txtTitre{fraColonnes};                 // style sample of titles and sub-totals
  ui::ControlArray<ui::CheckBox> chkLogo{fraMisePage, 2};         // 0 logo, 1 bottom picture
  ui::ControlArray<ui::CheckBox> chkProportions{fraMisePage, 2};  // "Garder proportions"
  ui::Frame fraFormatDate{fraMisePage};              // "Format de date"
  ui::ControlArray<ui::OptionButton> optDate{fraFormatDate, 2};   // 0 "Long", 1 "Court"
  ui::Frame fraMarges{fraMisePage};                  // "Marges (mm)"
  ui::ControlArray<ui::Label> lblMarge{fraMarges, 5};
  ui::ControlArray<ui::Label> lblMm{fraMarges, 5};     // the unit "mm" right of each box
  ui::TextBox txtMargeG{fraMarges};
  ui::TextBox txtMargeD{fraMarges};
  ui::TextBox txtMargeH{fraMarges};
  ui::TextBox txtMargeB{fraMarges};
  ui::TextBox txtMargeP{fraMarges};                  // height of the page foot

  // ---- Pictures of the page ----
  // Loads the logo (or the bottom picture) from File when it exists: path kept in the picture's
  // tag, place and size applied when their sum is above 0, check box set to Show. Errors are
  // ignored.
  void ChargeLogo(const QString& File, int Left, int Top, int Width, int Height, int Show);
  void ChargeImgBas(const QString& File, int Left, int Top, int Width, int Height, int Show);

  // ---- Event handlers ----
  void chkLogo_Click(int Index);
  void chkRef_Click(int Index);
  void chkChL_Click();
  void cmbLangue_Click();
  void Label9_Change();

 private:
  void designLayout();
  // Runs its action when the window goes: gives the document-text loader its own language list
  // back (while the window exists, the loader fills cmbLangue).
  struct QuandDetruit {
    std::function<void()> action;
    ~QuandDetruit() {
      if (action) action();
    }
  } lienLangues_;
 public:
  // ==== end [layout] ====

  // ==== [document] Kind, number, date, state, language; new document, save, open ====
 public:
  // ---- Header controls of the document (kind and number: ucNFact1 in the layout group) ----
  ui::Frame fraEtat{&fraHeader};          // the state line
  ui::Label lblEtat{fraEtat};             // "État"
  ui::ComboBox cmbEtat{fraEtat};          // the three states of the kind
  ui::ComboBox cmbVendeurs{fraGauche};    // salesperson
  // ---- Comment panel and the command bar's comment marks (0: a comment, 1: none) ----
  ui::Frame fraComment{this};
  ui::TextBox txtComment{fraComment};
  ui::Label lblUndoComment{fraComment};
  ui::ControlArray<ui::Image> imgComment{this, 2};
  // ---- "Recalcul et mise en forme en cours", shown while an opened document is recomputed ----
  ui::Frame fraRecalcul{this};
  ui::Label lblRecalcul{fraRecalcul};
  // ---- Menus: "Nouveau" ("Devis", "Facture"); the reminder entries of the print menus ----
  ui::Menu mnuNew{this};
  ui::Menu mnuNewDevis{mnuNew};
  ui::Menu mnuNewFacture{mnuNew};
  ui::Menu mnuPrintDoc{this};
  ui::Menu mnuPrintRappel{mnuPrintDoc};
  ui::Menu mnuPreviewDoc{this};
  ui::Menu mnuPreviewRappel{mnuPreviewDoc};

  // ---- State ----
  bool UnloadFD = false;        // lines are being removed or the opened document recomputed
  bool bSauveRefusee = false;   // the last save was refused for want of a kind or a state
  QString FDEtats;              // the kind word cmbEtat was last filled for
  // The file the open document was read from or last saved to ("" for a new document): an
  // earlier file of the same number elsewhere belongs to another document.
  QString FichierDocument;

  // ---- New document, save question, save ----
  // Clears the window into a new document: FD 0 no kind, 1 quote, 2 invoice. False when the
  // save question was answered Annuler, or Oui and the save did not happen: the window is then
  // unchanged.
  bool NewFD(int FD);
  // Offers to save a changed document ("Enregistrer les modifications ?" with Oui / Non /
  // Annuler). True when the caller may go on (no change, Non, or a save that succeeded); false on
  // Annuler or a save that did not happen. With Force non-zero the document counts as unchanged
  // afterwards when the caller goes on.
  bool TestSave(int Force);
  // The command "Enregistrer": checks kind, state and number, then saves. True when saved.
  bool EnregistrerDoc() override;
  bool EnregistrerDoc(platform::Avertissements& AvantLui) override;
  // The text with / \ ? ! : * < > turned into "_" and double quotes removed.
  static QString TestCar(const QString& n);
  void mnuNewDevis_Click();
  void mnuNewFacture_Click();
  // ---- Open and duplicate commands ----
  // Ask to save, let the user pick a ".vur" file, read it (open mode, or copy mode). False when
  // nothing was read.
  bool OuvrirDoc();
  bool DupliquerDoc();
  // Reads File into the cleared window as the document itself (Copie false) or as a new document
  // made from it, numbered at once from the counter of its kind (Copie true).
  bool OuvreFichier(const QString& File, bool Copie);
  // ---- Comment panel ----
  // The command "Commentaire": shows or hides the comment panel; the command bar's comment mark
  // follows the comment text, and the document counts as changed.
  void AfficheCommentaire();
  // The comment of the open document given from outside (the journal's search, which found it in
  // the document's own file): the text and the comment mark, the changed flag left as it was.
  void AfficheCommentaire(const QString& Texte) override;
  void lblUndoComment_Click();

  // ---- Kind, number, date, state ----
  void ucNFact1_Click();
  void cmbType_Click();         // renumbers after a date change, keeping the sequence number
  void DTPicker1_Change();
  void cmbEtat_Click();
  void cmbVendeurs_Click();
  void lblDate_Change();
  void AfficheLivraison();
  // ---- The document as values (editor/vur.h) ----
  // Every value the document file holds, taken from the controls.
  vur::Document DocumentFenetre() override;
  // Fills the cleared window from a document file's values (the reader's steps); Copie: a new
  // document made from it.
  void RempliFenetre(const vur::Document& d, bool Copie);
  // ---- The document kept when the system ends the program (editor/frmMain_garde.cpp) ----
  // Keeps the open document's unsaved changes in the data folder (document/document_garde.h).
  // True when there was nothing to keep or it was kept; false, Erreur saying why, otherwise.
  bool GardeDocument(QString* Erreur = nullptr);
  // At the first activation: offers to reopen the document kept at the last end by the system
  // (Oui / Non), and removes the kept copy once answered.
  void ProposeDocumentGarde();

 private:
  void designDocument();
  void MontrePage(bool Visible);  // the page frames and the left panel
  // modFiles::bCommentaire and the comment mark (imgComment 0: a comment, 1: none) from
  // txtComment.
  void MarqueCommentaire();
  // The spelling timer stopped and the spelling marks above the template removed.
  void ArreteOrthographe();
 public:
  // ==== end [document] ====

  // ==== [totals] Totals area, VAT detail, other tax, payments, credit note ====
 public:
  // ---- The totals column, in Frame2: a caption box and an amount box per row; Tag = raw ----
  ui::TextBox txtTotalHT{Frame2};       // "Montant total HT" (without VAT "Montant total net")
  ui::TextBox txtBrut{Frame2};          // gross total excl. VAT
  ui::TextBox txtTVA{Frame2};           // "TVA"
  ui::TextBox txtTotTVA{Frame2};        // total VAT
  ui::TextBox txtAutreT{Frame2};        // caption of the other tax
  ui::TextBox txtAutre{Frame2};         // the other tax; Tag "0" while it is off
  ui::TextBox txtTitreAvoir{Frame2};    // "- Avoir client TTC"
  ui::TextBox txtMontantAvoir{Frame2};  // the credit note, negative; Tag "0" without one
  ui::TextBox txtTotalTTC{Frame2};      // "Montant total TTC"
  ui::TextBox txtNet{Frame2};           // total to pay
  ui::Label Label3{Frame2};             // "Détail TVA :", over the VAT table
  // ---- Payments of an invoice: heading, then rows of date and mode / amount, then the balance ----
  ui::TextBox txtTPaiement{Frame2};
  ui::ControlArray<ui::Label> lblTPaiement{Frame2};
  ui::ControlArray<ui::Label> lblPaiement{Frame2};  // Tag: the raw amount
  // ---- The credit note (hidden): VAT, total incl. VAT, date, amount excl. VAT, description ----
  ui::ControlArray<ui::Label> lblAvoir{fraInvisible, 5};
  // ---- Marks of the lines without VAT code (0 is the hidden template), purchase total ----
  ui::ControlArray<ui::PictureBox> picAttention{Frame1};
  ui::Frame fraAchat{fraDroite};        // "Prix achat HT"
  ui::Label lblAchat{fraAchat};         // purchase total excl. VAT, plain number
  ui::ProgressBar ProgressBar1{this};   // shown by callers that recompute a long document
  // Whether the side menu shows the delivery and credit-note entries (an invoice with a state):
  // the other tax's placement starts higher then. Set by the side menu once it exists.
  bool bMenuLivraison = false;

  // ---- Recomputation ----
  // Recomputes line Index and then the whole document (line amounts, sub-totals, VAT detail,
  // totals, other tax, payments, credit note, amount in words). -1 or an index past the last line
  // only refreshes the marks of the lines without VAT code. Writes no file, never marks the
  // document changed. The totals are document/recalcul's (recalcul::Totalise) on ValeursTotaux.
  void Montant(int Index) override;
  // The values the totals are made from, copied from the controls in this one place: what each
  // line keeps of its recomputation (the tags of its amount, quantity, number and description,
  // its VAT code) and the document's rates, VAT option, kind, credit note and side menu.
  recalcul::Valeurs ValeursTotaux();
  // Montant's work on line Index alone (its price, quantity and amount), without the marks and
  // the totals of the whole document: for a walk over every line that ends with one Montant.
  void MontantLigne(int Index);
  // Rate text of a VAT code: 1 to 3 the rate cells' captions, -1 "", any other "0,00 %".
  QString TauxTVA(int Code);
  // The quantity a quantity text stands for ("3 x 4" is 12, "2 pièces" 2).
  double ExtraitNum(const QString& Text);
  // Sum of the raw amounts of lines First to Last, in the grouped amount format.
  QString sousTot(int Last, int First);
  // The other tax, the payments and credit note, the placing of the totals column, as a
  // recomputation c made them. Paiements() alone recomputes the payments and the credit note
  // from the total to pay shown and shows them.
  void AutreTaxe(const recalcul::Calcul& c);
  void Paiements() override;
  void Paiements(const recalcul::Calcul& c);
  void EmplacementAutreTaxe(const recalcul::Calcul& c);
  // ---- Formats and dates ----
  // The amount text under the current decimals setting: unchanged when not a number; the format
  // itself when Format is not 0; grouped, or plain when Plain is not 0.
  QString FormatDecimal(const QString& Amount, int Format, int Plain);
  // A total with the currency symbol, before or after it as the settings say.
  QString FormateMonnaie(const QString& Amount);
  // Shows the due date of an invoice or the validity date of a quote under the document date.
  void DateEcheance();
  // ---- Whole-document shortcuts ----
  void TVADefaut();     // the rates of the settings back on the document
  // Puts rate k (1 to 3) on its VAT cell: caption with "%", tag the bare number; a text that
  // holds no number empties the caption and makes the tag "0".
  void AppliqueTauxTVA(int k, const QString& Taux);
  void TVAUnique();     // every line takes the VAT code of line 0
  void RabaisUnique();  // every line takes the discount of line 0
  // Fills the credit-note dialog from the document and shows it (the "Edition" entry of the
  // credit-note menu).
  void EditeAvoir();

  // ---- Event handlers ----
  void cmbTVA_Click(int Index);
  void chkSansTVA_Click();
  void chkDetTVA_Click();
  void cmdTVADefaut_Click(int Index);

 private:
  void designTotals();
  // The decimals code of the settings ([Monnaie] NbDec), read at each call.
  int CodeDecimales();
  // The total to pay in words of c on lblChL.
  void TotalEnLettres(const recalcul::Calcul& c);
 public:
  // ==== end [totals] ====

  // ==== [clients] The lists loaded from their tables, the client panel and the client menu ====
 public:
  // ---- List loaders: each makes sure its table file exists (an old workbook is converted
  // once), loads it into its in-memory table and refills what shows it. Id: every caller
  // passes 0 (the whole table). ----
  void RempliArticles(int Id = 0);
  void RempliClients(int Id = 0);   // ... then refills the client grid
  void RempliVendeurs();            // ... and the salesperson list cmbVendeurs
  void RempliModeP();
  // Converts a journal workbook, or creates a missing journal file (the journal itself is
  // loaded by its readers).
  void JournalXlsCsv();

  // ---- The client panel (hidden until "Liste" of the client menu) ----
  ui::Frame fraListClients{this};                        // "Clients"
  ui::Label lblSearch{fraListClients};                   // "Chercher (n°, Nom ou Complément)"
  ui::TextBox txtSearchClient{fraListClients};
  // 0 "Sélectionner", 1 "Détails", 2 "Nouveau", 3 "Chercher"
  ui::ControlArray<ui::CommandButton> cmd_Client{fraListClients, 4};
  ui::CommandButton cmdPintListCliens{fraListClients};   // "Imprimer"
  // Columns: 0 number, 1 name, 2 complement, 3 street, 4 town, 5-7 references, 8 telephone,
  // 9 empty (hidden), 10 the client's row in Module1::TabClients.
  ui::FlexGrid grdClients{fraListClients};
  // The client menu, shown as a popup: "Liste", "Créer nouveau", "Annuler".
  ui::Menu mnuClient{this};
  ui::Menu mnuSelectClient{mnuClient};
  ui::Menu mnuNewClient{mnuClient};
  ui::Menu mnuUndo4{mnuClient};
  // "Imprimer" of the panel: previews the visible rows of the client grid as one table
  // ("Liste des clients"), every column but the number, with the print command of the preview.
  void ImprimeListeClients();

  void RefreshListeClients();
  void FiltreClients();
  // Sorts the client rows by column Col: ascending, or descending when the same column was last
  // sorted ascending.
  void TriClients(int Col);
  void ChoisitClient();
  void DetailClient();
  void NouveauClient();
  void MasqueListeClients();
  // Shows the client menu at the mouse (the client block's click and the command bar's
  // "Clients").
  void AfficheMenuClient();

  // ---- Event handlers ----
  void cmd_Client_Click(int Index);
  void cmdPintListCliens_Click();
  void grdClients_DblClick();
  void grdClients_MouseUp(int Button, int Shift, double X, double Y);
  void mnuSelectClient_Click();
  void mnuNewClient_Click();
  void mnuUndo4_Click();

 private:
  void designClients();
  // The column and order of the last sort (editor/tri_clients.h, used by
  // editor/frmMain_clients.cpp alone).
  Partie<TriListeClients> tri_{*this};
 public:
  // ==== end [clients] ====

  // ==== [commands] Command bar, popup openers and window commands (shell/frmMain_commands.cpp) ====
 public:
  // ---- The bar: picture cmdMenu(n) with its caption lblMenu(m) over it; both run one command ----
  ui::Frame fraMenus{this};                                // the left column of the bar
  ui::ControlArray<ui::PictureBox> cmdMenu{fraMenus,
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21}};
  ui::ControlArray<ui::Label> lblMenu{fraMenus,
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}};
  ui::ControlArray<ui::PictureBox> cmdInfo{this, 2};        // 0 about box, 1 manual page
  ui::CommandButton cmdSwitch{fraMenus};                    // "Changer de société"
  ui::CommandButton cmdVendeurs{fraGauche};                 // "...", the salesperson list
  // ---- Popup menus of the bar ----
  ui::Menu mnuOpen{this};
  ui::Menu mnuPayOpen{mnuOpen};                             // "Recherche"
  ui::Menu mnuOpenFichier{mnuOpen};                         // "Fichiers..."
  ui::Menu mnuPage{this};
  ui::Menu mnuMiseEnPage{mnuPage};                          // "Mode mise en page"
  ui::Menu mnuDocPerso{mnuPage};                            // "Documents personnalisés"

  // ---- Popup openers and window openers ----
  void AfficheMenuOuvrir();
  void AfficheMenuPage();
  void OuvreDonnees();
  void AffichePaiements();
  void AfficheStock();
  void AfficheStat();
  void AfficheParam();
  // Shows the header wizard, not modal; no command of the program calls it.
  void AfficheConfig();
  void AfficheRappels();
  // ---- Handlers ----
  void lblMenu_Click(int Index);
  void cmdMenu_Click(int Index);
  void cmdInfo_Click(int Index);
  void lblMenu_MouseMove(int Index);
  void Form_MouseMove(int Button, int Shift, double X, double Y) override;
  // The window sees every key first (key preview): Ctrl+S, Ctrl+P and Ctrl+N run the bar's
  // "Enregistrer", "Imprimer" and "Nouveau", F1 opens the help page, whatever has the focus.
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void cmdSwitch_Click();
  void mnuPayOpen_Click();
  // Every caption of the bar back to the normal caption colour (grey for a disabled command),
  // on the theme's band when it has one.
  void CouleurMenus();
  // The bar's pictures in Couleur (grey for a disabled command). Bandeau: the band of colour the
  // captions of enabled commands sit on, so that a light caption colour reads on a light window;
  // -1 none, the captions lie on the window's background.
  void CouleurImages(qint32 Couleur, qint32 Bandeau = -1);
  qint32 BandeauMenus = -1;

 private:
  void designCommandes();
  // Runs command Commande of the bar (its picture's index).
  void Commande(int Commande);
 public:
  // ==== end [commands] ====

  // ==== [settings] Colour theme, background colour, page-layout mode flag ====
  // (settings/frmMain_couleurs.cpp)
 public:
  // "Couleur de l'interface": the popup "Layout" with the colour themes of the command bar
  // (0 to 4) and the background colours (mnuVirer: 0 to 7 fixed, 6 and 7 hidden, 8 "Autre
  // couleur...").
  ui::CommandButton cmdBackColor{this};
  ui::Menu mnuLayout{this};
  ui::Menu mnuTheme{mnuLayout};
  ui::ControlArray<ui::Menu> mnuButton{mnuTheme, 5};
  ui::Menu mnuFondEcran{mnuLayout};
  ui::ControlArray<ui::Menu> mnuVirer{mnuFondEcran, 9};
  // The theme entries lose their check mark but the current theme's, then the popup opens.
  void cmdBackColor_Click();
  // Background entry Index: its colour (0 for "Autre couleur...", which asks) into
  // Module1::CouleurFond, applied.
  void mnuVirer_Click(int Index);
  // Theme Index: the bar's pictures, Module1::CouleurMenu for its captions, and the theme's
  // background colour into Module1::CouleurFond, applied; Module1::StyleBouton becomes Index.
  void mnuButton_Click(int Index);
  // Colour as the background of the window, its panels, frames and check boxes (not the page);
  // 0 first asks for a colour (a cancelled dialog changes nothing).
  void AppliqueCouleurFond(qint32& Colour);
  bool bMiseEnPage = false;  // the page-layout mode is on

 private:
  void designCouleurs();
 public:
  // ==== end [settings] ====

  // ==== [mode] The page-layout mode: blocks moved and sized with the mouse, pictures, margins,
  // date format (editor/frmMain_mode_edition.cpp, editor/frmMain_mode_souris.cpp) ====
 public:
  ui::Frame fraLogo{fraMisePage};                     // "Logo et image de bas"
  ui::Frame fraAutres{fraMisePage};                   // "Zones déplaçables"
  ui::ControlArray<ui::Label> Label15{fraMisePage, {3, 4, 5}};  // the panel's hints
  ui::CommandButton cmdCloseMP{this};                 // "Fermer le mode Mise en Page"
  // The picture popup: "Ajouter une image", "Supprimer l'image", "Annuler".
  ui::Menu mnuImage{this};
  ui::Menu mnuLogo{mnuImage};
  ui::Menu mnuKillImage{mnuImage};
  ui::Menu mnuUndo0{mnuImage};

  // Enters (true) or leaves (false) the page-layout mode: locks or unlocks the document's
  // editing controls, swaps the command bar and side panels for the layout panel and marks the
  // movable zones. Only the screen changes; the layout is saved when the window closes.
  void ModeEdition(bool Activer);
  void QuitterMiseEnPage();
  // Every movable zone back to its default place; the remark to its default size.
  void PositionsDefaut();
  void cmdMiseenPage_Click(int Index);
  void mnuLogo_Click();
  void mnuKillImage_Click();
  void chkProportions_Click(int Index);
  void optDate_Click(int Index);
  // The checks of the margin boxes when they lose the focus (messages and corrections).
  void txtMargeG_LostFocus();
  void txtMargeD_LostFocus();
  void txtMargeH_LostFocus();
  void txtMargeB_LostFocus();
  void txtMargeP_LostFocus();
  // The check of the left and right (Largeur) or top and bottom pair when its first (Premiere)
  // or second box is left; both boxes then stored into their margins.
  void MargesQuittees(bool Largeur, bool Premiere);

  // The popups of the header zones in the mode: font, alignment, order of the company and info
  // blocks, "Annuler".
  struct MenuZone {
    explicit MenuZone(ui::Form* f) : popup(f), font(popup), aligns(popup), align(aligns, 3),
                                     ordre(popup, 2), annuler(popup) {}
    ui::Menu popup;
    ui::Menu font;
    ui::Menu aligns;
    ui::ControlArray<ui::Menu> align;
    ui::ControlArray<ui::Menu> ordre;  // shown for the company and info blocks only
    ui::Menu annuler;
  };
  MenuZone mnuMeFSociete{this}, mnuMeFInfo{this}, mnuMeFClient{this}, mnuMeFSlogan{this},
      mnuMeFnotebas{this}, mnuChl{this};
  // Block order: 0 brings the company block (mnuSocOrdre) or the info block (mnuInfoOrdre) in
  // front, 1 sends it behind; the tags of both frames record it.
  void mnuSocOrdre_Click(int Index);
  void mnuInfoOrdre_Click(int Index);
  // The company block's popup "Societe" and the texts' popup "Textes": "Editer" opens the
  // settings window on its company tab (0) or its texts tab (1); "Annuler" only closes the menu.
  ui::Menu mnuSociete{this};
  ui::Menu mnuEditSociete{mnuSociete};
  ui::Menu mnuUndo2{mnuSociete};
  ui::Menu mnuTextes{this};
  ui::Menu mnuEditText{mnuTextes};
  ui::Menu mnuUndo3{mnuTextes};
  // Opens the settings window on the tab Onglet.
  void EditeParam(int Onglet);

  bool bImageLogo = false;   // the picture the picture menu acts on: true the logo

 private:
  void designModeEdition();
  void designSouris();
  void designPolices();
  // The drags of the movable zones and the pictures' keep-proportions flags
  // (editor/souris_mise_en_page.h, used by editor/frmMain_mode_souris.cpp alone).
  Partie<SourisMiseEnPage> souris_{*this};
  // The picture choice for the logo (bImageLogo) or the bottom picture.
  void ChoixImage();
 public:
  // ==== end [mode] ====

  // ==== [payments] The payment command (payments/frmNewPaiement.cpp) ====
 public:
  // Books a payment on the open invoice through the payment dialog.
  void NouveauPaiement();
  // ==== end [payments] ====
  // ==== [printing] Print, preview, PDF, credit-note and delivery menus; PDF commands ====
  // (shell/frmMain_impression.cpp, shell/frmMain_pdf.cpp; the composers are in docprint/)
 public:
  // ---- "Impression" and "Aperçu" popups (mnuPrintDoc, mnuPreviewDoc of the document group) ----
  ui::ControlArray<ui::Menu> mnuPrintThis{mnuPrintDoc, 2};    // "Ce Devis / Facture", "… en TTC"
  ui::Menu mnuPrintMult{mnuPrintDoc};                         // "Impression multiple"
  ui::Menu mnuPrintChoix{mnuPrintDoc};                        // "Autre Doc"
  ui::Menu mnuPrintChoixRappel{mnuPrintChoix};                // "Rappel": the reminder letter
  ui::ControlArray<ui::Menu> mnuPrintId{mnuPrintChoix};       // one entry per custom layout
  ui::ControlArray<ui::Menu> mnuPreviewThis{mnuPreviewDoc, 2};
  ui::Menu mnuPreviewChoix{mnuPreviewDoc};                    // "Autre Doc"
  ui::Menu mnuPreviewChoixRappel{mnuPreviewChoix};
  ui::ControlArray<ui::Menu> mnuPreviewId{mnuPreviewChoix};
  // ---- Credit note and deliveries ----
  ui::Menu mnuAvoir{this};
  ui::Menu mnuEditAvoir{mnuAvoir};                            // "Édition"
  ui::Menu mnuPrintAvoir{mnuAvoir};                           // "Imprimer"
  ui::Menu mnuAnnulerAvoir{mnuAvoir};                         // "Annuler"
  ui::Menu mnuLivraison{this};
  ui::Menu mnuEditLivr{mnuLivraison};                         // "Éditer"
  ui::Menu mnuPrint{mnuLivraison};                            // "Imprimer"
  ui::ControlArray<ui::Menu> mnuPrintBon{mnuPrint, 3};        // "Bon de livraison n"
  ui::Menu mnuAnnulerLivr{mnuLivraison};                      // "Annuler"
  // ---- "Fichiers PDF" popup ----
  ui::Menu mnuPDF{this};
  ui::Menu mnuPDFCreate{mnuPDF};                              // "Créer un PDF"
  ui::ControlArray<ui::Menu> mnuPDFsave{mnuPDFCreate, 2};
  ui::Menu mnuPDFSend{mnuPDF};                                // "Création et Envoi du PDF par mail"
  ui::ControlArray<ui::Menu> mnuPDFmail{mnuPDFSend, 2};
  ui::Menu mnuOpenPDF{mnuPDF};                                // "Ouvrir un PDF..."
  ui::Menu mnuPDFInstall{mnuPDF};                             // "Installer une imprimante PDF"
  // The program that opens PDF files, once found ("" until then).
  QString ExeLecteurPDF;

  // ---- Entry points of the command bar ----
  void AfficheMenuImpression();   // "Imprimer": the print popup
  void AfficheMenuApercu();       // "Aperçu": the preview popup
  void AfficheMenuPDF();          // "Fichiers PDF": the PDF popup
  void AfficheMenuAvoir();        // "Avoir client"
  void AfficheMenuLivraison();    // "Livraisons"
  // The PDF of the open document (Doc 0, or 1 with prices including VAT) in the year's PDF
  // folder, then opened (unless NoOpen) or handed to the e-mail program (Mail). File non-zero:
  // the page goes into the PDF document a batch run collects. Returns the file made ("" when
  // none was made).
  // Remplacement: a PDF that exists under the name is replaced only on the user's "Oui".
  QString CreatePDFFile(int Mail, int Doc, const QString& info, int File, int NoOpen,
                        bool Remplacement = false);
  // Opens a PDF file in the PDF viewer.
  void OpenPDF(const QString& PDFFile);
  // The custom layout at Position (from 1) of Docs.ini, read afresh for printing: a model of its
  // own, whatever the document window shows. None, with a message, when the file no longer
  // holds it.
  std::optional<modele_doc::Disposition> DispositionImprimee(int Position);
  // The PDF name of the open document: kind word, "_", number (cleaned as a file name), or the
  // document date as yyyymmdd when both are empty.
  QString NomPDF();

  // ---- Handlers ----
  void mnuPrintDoc_Click();
  void mnuPreviewDoc_Click();
  void mnuPDF_Click();
  void mnuPrintThis_Click(int Index);
  void mnuPreviewThis_Click(int Index);
  void mnuPrintMult_Click();
  void mnuEditAvoir_Click();
  void mnuPrintAvoir_Click();
  void mnuEditLivr_Click();
  void mnuPrintBon_Click(int Index);
  void mnuPrintChoixRappel_Click();
  void mnuPreviewChoixRappel_Click();
  void mnuPrintId_Click(int Index);
  void mnuPreviewId_Click(int Index);
  void mnuPDFsave_Click(int Index);
  void mnuPDFmail_Click(int Index);
  void mnuOpenPDF_Click();

 private:
  void designImpression();
  void designPDF();
 public:
  // ==== end [printing] ====
};

// The program-wide instance of the main window.
inline ui::FormRef<FrmMain> frmMain;
