// The custom document window: its design, its load and unload, the page with its scroll bar and
// the file commands (new, open, save, save under a new name, preview, delete, close).
#include "docs/frmDoc.h"

#include <QWidget>

#include <algorithm>

#include "core/Module1.h"
#include "docprint/modPrintCode_doc.h"
#include "docs/barre_format.h"
#include "docs/menus_champs.h"
#include "docs/page_doc.h"
#include "document/champs_doc.h"
#include "document/docs_ini.h"
#include "document/ouvert.h"
#include "platform/remise.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/keys.h"
#include "ui/units.h"

using modele_doc::Disposition;

namespace {
// No main window to reach, as at a fresh start of the process (platform/remise.h): the main
// window sets both when it loads.
const bool kRemisePrincipale = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  FrmDoc::FenetrePrincipale = nullptr;
  FrmDoc::MenusDocsPerso = nullptr;
});

QString FichierDocs() { return docs_ini::FichierDocs(Module1::DataPath); }

// The open document's page as the main window shows it (an empty page without a main window).
document::MiseEnPage PageOuverte() {
  if (document::DocumentOuvert* o = document::Ouvert()) return o->MiseEnPageImprimee();
  return {};
}

// The captions of the menus' fixed entries.
const char* const kClients[] = {"Nom", "Complément", "Rue et n°", "Code postal et Ville",
                                "n° de TVA", "Pays"};
const char* const kRefs[] = {"Référence 1", "Référence 2", "Référence 3", "N° de client"};
const char* const kAlignements[] = {"Gauche", "Centré", "Droite"};
const char* const kColonnes[] = {"Prix achat", "Stock", "Code TVA", "Prix unit. TTC",
                                 "Montant TTC", "Image"};
struct Entree {
  ui::Menu FrmDoc::*menu;
  const char* nom;
  const char* legende;
};
const Entree kMenus[] = {
    {&FrmDoc::mnuImage, "mnuImage", "Image"},
    {&FrmDoc::mnuLogo, "mnuLogo", "Logo"},
    {&FrmDoc::mnuImg, "mnuImg", "Image..."},
    {&FrmDoc::mnuAddTexte, "mnuAddTexte", "ZoneTexte"},
    {&FrmDoc::mnuEntreprise, "mnuEntreprise", "Entreprise"},
    {&FrmDoc::mnuAutresInfos, "mnuAutresInfos", "Autres infos"},
    {&FrmDoc::mnuClients, "mnuClients", "Client"},
    {&FrmDoc::mnuNFact, "mnuNFact", "N° de facture ou devis"},
    {&FrmDoc::mnuDateF, "mnuDateF", "Date de facture/devis"},
    {&FrmDoc::mnuEcheance, "mnuEcheance", "Date d'échéance"},
    {&FrmDoc::mnuDateJ, "mnuDateJ", "Date du jour"},
    {&FrmDoc::mnuRefs, "mnuRefs", "Références"},
    {&FrmDoc::mnuRemarque, "mnuRemarque", "Remarque"},
    {&FrmDoc::mnuSlogan, "mnuSlogan", "Slogan"},
    {&FrmDoc::mnuNoteBas, "mnuNoteBas", "Note bas de page"},
    {&FrmDoc::mnuTotaux, "mnuTotaux", "Totaux"},
    {&FrmDoc::mnuLibre, "mnuLibre", "Texte libre"},
    {&FrmDoc::mnuTableau, "mnuTableau", "Tableau articles"},
    {&FrmDoc::mnuColonnes, "mnuColonnes", "Colonnes"},
    {&FrmDoc::mnuOptions, "mnuOptions", "Options"},
    {&FrmDoc::mnuPolice, "mnuPolice", "Police..."},
    {&FrmDoc::mnuBack, "mnuBack", "Couleur de fond"},
    {&FrmDoc::mnuBorder, "mnuBorder", "Encadrer"},
    {&FrmDoc::mnuAlign, "mnuAlign", "Aligner"},
    {&FrmDoc::mnuSepOptions, "mnuSepOptions", "-"},
    {&FrmDoc::mnuKill, "mnuKill", "Supprimer"},
    {&FrmDoc::mnuAnnule, "mnuAnnule", "Annuler"},
};

QString T(const char* s) { return QString::fromUtf8(s); }

}  // namespace

FrmDoc::FrmDoc() : ui::Form(QStringLiteral("frmDoc")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Document personnalisé"));
  setBorderStyle(ui::vbFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setKeyPreview(true);
  Move(0, 0, 15270, 10815);

  constexpr int kHaut1 = 440, kHaut2 = 820, kHaut3 = 1200, kH = 340;
  const ui::Place places[] = {
      // The tool band, drawn from above the window's top so that its border does not show: the
      // titles of its three groups, the file commands, the insert commands and the format bar's
      // frame. The buttons show captions, not pictures.
      {&Frame1, "Frame1", nullptr, 0, -100, 15180, 1540, SansBord},
      {&lblMenu[0], nullptr, "Documents", 120, 160, 3120, 255, Gras},
      {&lblMenu[1], nullptr, "Insérer des éléments", 3480, 160, 4220, 255, Gras},
      {&lblMenu[2], nullptr, "Mise en forme", 7820, 160, 7000, 255, Gras},
      {&cmdNewDoc, "cmdNewDoc", "Nouveau", 120, kHaut1, 1000, kH, 0, nullptr,
       "Créer un nouveau document"},
      {&cmdOpen, "cmdOpen", "Ouvrir", 1140, kHaut1, 1000, kH, 0, nullptr, "Ouvrir un document"},
      {&cmdSaveDoc, "cmdSaveDoc", "Enregistrer", 2160, kHaut1, 1080, kH, 0, nullptr,
       "Enregistrer le document"},
      {&cmdSaveAs, "cmdSaveAs", "Enreg. sous", 120, kHaut2, 1000, kH, 0, nullptr,
       "Enregistrer sous..."},
      {&cmdPreview, "cmdPreview", "Aperçu", 1140, kHaut2, 1000, kH, 0, nullptr,
       "Aperçu avant impression"},
      {&cmdKill, "cmdKill", "Supprimer", 2160, kHaut2, 1080, kH, 0, nullptr, "Supprimer"},
      {&cmdClose, "cmdClose", "Fermer", 2160, kHaut3, 1080, kH, 0, nullptr, "Fermer"},
      {&lblDoc, "lblDoc", nullptr, 120, kHaut3 + 40, 1980, 285, Bord},
      {&addTexte, "addTexte", "Texte auto", 3480, kHaut1, 1380, kH, 0, nullptr,
       "Insérer Texte auto"},
      {&cmdTotaux, "cmdTotaux", "Totaux", 4900, kHaut1, 1380, kH, 0, nullptr, "Insérer Totaux"},
      {&cmdAddImg, "cmdAddImg", "Image", 6320, kHaut1, 1380, kH, 0, nullptr, "Insérer une image"},
      {&cmdTableau, "cmdTableau", "Tableau", 3480, kHaut2, 1380, kH, 0, nullptr,
       "Insérer donnée tableau"},
      {&cmdTexteLibre, "cmdTexteLibre", "Texte libre", 4900, kHaut2, 1380, kH, 0, nullptr,
       "Insérer Texte libre"},
      {&cmdEntete, "cmdEntete", "Reporter l'entête", 6320, kHaut2, 1380, kH},
      {&cmdAnnule, "cmdAnnule", "Annuler", 3480, kHaut3, 1380, kH, Inactif, nullptr,
       "Annuler (ctrl + Z)"},
      {&fraFormat, "fraFormat", nullptr, 7820, 420, 7300, 1100, SansBord},
      // The left panel: how to move and size, and the step of the arrow keys.
      {&Label1, "Label1",
       "Pour déplacer ou redimensionner des éléments, utilisez la souris ou les flèches de "
       "direction en combinaison avec la touche [Ctrl] pour déplacer ou avec la touche [Maj] pour "
       "redimensionner.",
       120, 4320, 3120, 1500, Retour | Transparent},
      {&Label3, "Label3", "Réglage du déplacement", 120, 5970, 1560, 420, Retour | Transparent},
      {&cmbUnite, "cmbUnite", nullptr, 1740, 5940, 1500, 315, Liste, nullptr,
       "Pas des déplacements au clavier"},
      // The open panel, over the left panel. From the keyboard: Enter opens the selected layout,
      // Escape closes the panel (only while it is shown: hidden buttons take no key).
      {&fraOpen, "fraOpen", nullptr, 0, 0, 3255, 4200, Cache},
      {&lblFra[0], nullptr, "Documents", 120, 120, 3000, 255, Gras},
      {&lstDoc, "lstDoc", nullptr, 120, 420, 3000, 3060},
      {&cmdOk, "cmdOk", "Ouvrir", 120, 3600, 1440, 420, Defaut},
      {&cmdUndo, "cmdUndo", "Annuler", 1680, 3600, 1440, 420, Annule},
      // The table options.
      {&Frame2, "Frame2", "Encadrement du contenu du tableau", 120, 1560, 3120, 1800, Cache},
      {&optCadre[0], nullptr, "Standard (colonnes) - voir aperçu", 120, 300, 2900, 285, Coche},
      {&optCadre[1], nullptr, "Lignes + colonnes", 120, 630, 2900, 285},
      {&optCadre[2], nullptr, "Pas d'encadrement", 120, 960, 2900, 285},
      {&chkFormatTitre, "chkFormatTitre", "Reprendre format des lignes de titre", 120, 1290,
       2900, 420},
      // The page, its scroll bar and the hidden undo history.
      {&fraDoc, "fraDoc", nullptr, 3360, 1440, modele_doc::LargeurPage, modele_doc::HauteurPage,
       SansBord},
      {&VScroll1, "VScroll1", nullptr, 15000, 1440, 239, 8900},
      {&lstUndo, "lstUndo", nullptr, 120, 3600, 3000, 600, Cache | Inactif},
  };
  lblMenu.setName(QStringLiteral("lblMenu"));
  lblFra.setName(QStringLiteral("lblFra"));
  optCadre.setName(QStringLiteral("optCadre"));
  ui::Dessine(places);
  lblDoc.setBackColor(ui::vbWindowBackground);
  fraDoc.setBackColor(0xFFFFFF);
  VScroll1.setMin(-1440);
  VScroll1.setMax(5000);
  VScroll1.setSmallChange(60);
  VScroll1.setLargeChange(240);
  VScroll1.setValue(-1440);

  // The page runs under the tool bar when scrolled, and reaches below the window.
  allowOutside(fraDoc);
  allowOutside(Frame1);  // drawn from above the window's top, so that its border does not show
  allowStacking(Frame1, fraDoc);
  allowStacking(fraOpen, Frame1);
  allowStacking(fraOpen, Frame2);
  allowStacking(fraOpen, lblDoc);
  Frame1.ZOrder(0);

  for (const Entree& e : kMenus) {
    (this->*e.menu).setName(T(e.nom));
    (this->*e.menu).setCaption(T(e.legende));
  }
  mnuSoc.setName(QStringLiteral("mnuSoc"));
  mnuInfo.setName(QStringLiteral("mnuInfo"));
  mnuClient.setName(QStringLiteral("mnuClient"));
  for (int i = 0; i < 6; ++i) mnuClient[i].setCaption(T(kClients[i]));
  mnuRef.setName(QStringLiteral("mnuRef"));
  for (int i = 0; i < 4; ++i) mnuRef[i].setCaption(T(kRefs[i]));
  mnuCol.setName(QStringLiteral("mnuCol"));
  mnuAlignment.setName(QStringLiteral("mnuAlignment"));
  for (int i = 0; i < 3; ++i) mnuAlignment[i].setCaption(T(kAlignements[i]));

  NouveauConcepteur();
  page_ = new PageDoc(fraDoc.clientWidget(), *concepteur_);
  page_->setGeometry(0, 0, ui::toPixels(modele_doc::LargeurPage),
                     ui::toPixels(modele_doc::HauteurPage));
  barre_ = std::make_unique<BarreFormat>(fraFormat, *concepteur_);
  lieEvenements();
  DessinChamps();
}

// The handlers of the page and of the window's controls.
void FrmDoc::lieEvenements() {
  page_->SurChangement = [this](bool) { AfficheSelection(); };
  page_->SurMenu = [this] {
    mnuBorder.setChecked(concepteur_->ChekBordure());
    PopupMenu(mnuOptions);
  };
  // The wheel scrolls the page by the scroll bar's large change a notch, within its range.
  page_->SurMolette = [this](int Crans) {
    VScroll1.setValue(std::clamp(VScroll1.value() - Crans * VScroll1.largeChange(), VScroll1.min(),
                                 VScroll1.max()));
  };

  VScroll1.Change = [this] { VScroll1_Change(); };
  cmbUnite.Click = [this] { cmbUnite_Click(); };
  cmdNewDoc.Click = [this] { cmdNewDoc_Click(); };
  cmdOpen.Click = [this] { cmdOpen_Click(); };
  lblDoc.DblClick = [this] { lblDoc_DblClick(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
  lstDoc.DblClick = [this] { lstDoc_DblClick(); };
  cmdSaveDoc.Click = [this] { cmdSaveDoc_Click(); };
  cmdSaveAs.Click = [this] { cmdSaveAs_Click(); };
  cmdPreview.Click = [this] { cmdPreview_Click(); };
  cmdKill.Click = [this] { cmdKill_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  // Escape and Alt+F4 close as "Fermer" does, with its question.
  setWaysOut(cmdClose);
  cmdAnnule.Click = [this] { cmdAnnule_Click(); };
  mnuAnnule.Click = [this] { mnuAnnule_Click(); };
  mnuKill.Click = [this] { mnuKill_Click(); };
  mnuPolice.Click = [this] { mnuPolice_Click(); };
  mnuBack.Click = [this] { mnuBack_Click(); };
  mnuBorder.Click = [this] { mnuBorder_Click(); };
  mnuAlignment.Click = [this](int Index) { mnuAlignment_Click(Index); };
  optCadre.Click = [this](int Index) { optCadre_Click(Index); };
  chkFormatTitre.Click = [this] { chkFormatTitre_Click(); };

  addTexte.Click = [this] { addTexte_Click(); };
  cmdTotaux.Click = [this] { cmdTotaux_Click(); };
  cmdAddImg.Click = [this] { cmdAddImg_Click(); };
  cmdTableau.Click = [this] { cmdTableau_Click(); };
  cmdTexteLibre.Click = [this] { cmdTexteLibre_Click(); };
  cmdEntete.Click = [this] { cmdEntete_Click(); };
  mnuLogo.Click = [this] { mnuLogo_Click(); };
  mnuImg.Click = [this] { mnuImg_Click(); };
  mnuSoc.Click = [this](int Index) { mnuSoc_Click(Index); };
  mnuInfo.Click = [this](int Index) { mnuInfo_Click(Index); };
  mnuClient.Click = [this](int Index) { mnuClient_Click(Index); };
  mnuNFact.Click = [this] { mnuNFact_Click(); };
  mnuDateF.Click = [this] { mnuDateF_Click(); };
  mnuEcheance.Click = [this] { mnuEcheance_Click(); };
  mnuDateJ.Click = [this] { mnuDateJ_Click(); };
  mnuRef.Click = [this](int Index) { mnuRef_Click(Index); };
  mnuRemarque.Click = [this] { mnuRemarque_Click(); };
  mnuSlogan.Click = [this] { mnuSlogan_Click(); };
  mnuNoteBas.Click = [this] { mnuNoteBas_Click(); };
  mnuLibre.Click = [this] { mnuLibre_Click(); };
  mnuCol.Click = [this](int Index) { mnuCol_Click(Index); };
}

FrmDoc::~FrmDoc() = default;

// ---- Load, activation, size, unload ---------------------------------------------------------

void FrmDoc::Form_Load() {
  fraOpen.Move(0, 0);
  Frame1.setTop(-100);
  for (ui::Menu* m : {&mnuImage, &mnuAddTexte, &mnuTotaux, &mnuLibre, &mnuTableau, &mnuOptions})
    m->setVisible(false);
  cmbUnite.Clear();
  for (const char* u : {"Fin", "Moyen", "Grand"}) cmbUnite.AddItem(T(u));
  cmbUnite.setListIndex(1);
  RemplitListe();

  // The insert entries take the main window's texts as they stand now.
  const document::MiseEnPage page = PageOuverte();
  for (int i = 0; i < 4; ++i)
    mnuSoc.Load(i).setCaption(QStringLiteral("Ligne %1 : %2").arg(i + 1).arg(page.lblSociete[size_t(i)].texte));
  for (int i = 0; i < 6; ++i)
    mnuInfo[i].setCaption(QStringLiteral("Ligne %1 : %2").arg(i + 1).arg(page.lblInfo[size_t(i)].texte));
  for (int i = 0; i < 7; ++i) mnuCol[i].setCaption(page.txtCol[size_t(i)].texte);
  for (int i = 0; i < 6; ++i) mnuCol.Load(7 + i).setCaption(T(kColonnes[i]));
  page_->setLogo(page.fraImg.texte);

  if (FenetrePrincipale)
    if (ui::Form* m = FenetrePrincipale()) {
      EtatMain = m->windowState();
      m->setWindowState(ui::vbMinimized);
    }
  bEnregistre = true;
}

void FrmDoc::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmDoc::Form_Resize() {
  if (windowState() == ui::vbMinimized) return;
  VScroll1.Move(scaleWidth() - 239, 1440, 239, scaleHeight() - 1445);
}

// A window manager may offer a close box all the same: closing there does what "Fermer" does.
void FrmDoc::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return;
  if (!ProposeEnregistrement(true)) {
    Cancel = 1;
    return;
  }
  if (MenusDocsPerso) MenusDocsPerso();
}

void FrmDoc::Form_Unload(int&) {
  if (FenetrePrincipale)
    if (ui::Form* m = FenetrePrincipale()) m->setWindowState(EtatMain);
}

// The window sees every key before the control that has the focus: the arrows move the
// selection by the chosen step (Shift alone sizes it; Ctrl, Alt and their combinations with
// Shift move it) and Delete deletes it, whichever control has the focus, except a box or list
// being typed in. A key used here goes no further.
void FrmDoc::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == ui::vbKeyZ && (Shift & 2)) {
    cmdAnnule_Click();
    KeyCode = 0;
    return;
  }
  if (cmbUnite.listIndex() >= 0) concepteur_->Unite = cmbUnite.listIndex();
  if (concepteur_->ElementCourant() == 0 || SaisieEnCours()) return;
  int touche = 0;
  switch (KeyCode) {
    case ui::vbKeyLeft: touche = Qt::Key_Left; break;
    case ui::vbKeyRight: touche = Qt::Key_Right; break;
    case ui::vbKeyUp: touche = Qt::Key_Up; break;
    case ui::vbKeyDown: touche = Qt::Key_Down; break;
    case ui::vbKeyDelete:
      mnuKill_Click();
      KeyCode = 0;
      return;
    default:
      return;
  }
  concepteur_->Touche(touche, Shift == 1);
  AfficheSelection();
  KeyCode = 0;
}

bool FrmDoc::SaisieEnCours() const {
  // The window's own focus child: the control the keys go to while the window is active.
  const QWidget* fenetre = widget();
  const ui::Control* c = ui::Control::fromWidget(fenetre ? fenetre->focusWidget() : nullptr);
  return c && (c == &barre_->txtSaisie || c == &barre_->lstPolices || c == &barre_->cmbSize ||
               c == &lstDoc);
}

// A step chosen: the arrow keys go back to the page's selection, not to the list.
void FrmDoc::cmbUnite_Click() {
  if (cmbUnite.listIndex() >= 0) concepteur_->Unite = cmbUnite.listIndex();
  addTexte.SetFocus();
}

void FrmDoc::VScroll1_Change() { fraDoc.setTop(-VScroll1.value()); }

// ---- The layout shown ---------------------------------------------------------------------------

void FrmDoc::NouveauConcepteur() {
  concepteur_.emplace(doc_);
  concepteur_->SurModification = [this] { ApresModification(); };
  if (page_) page_->setConcepteur(*concepteur_);
  cmdAnnule.setEnabled(false);
  mnuAnnule.setEnabled(false);
  lstUndo.Clear();
}

void FrmDoc::ApresModification() {
  bEnregistre = false;
  ActiveAnnule();
  bOccupe = true;
  Frame2.setVisible(doc_.TableauVisible());
  bOccupe = false;
  RafraichitPage();
}

// The undo entries are offered while the history holds a record to replay: also during an undo
// step, which changes the layout before it has ended.
void FrmDoc::ActiveAnnule() {
  cmdAnnule.setEnabled(concepteur_->historique().Nombre() >= 2);
  mnuAnnule.setEnabled(cmdAnnule.enabled());
}

void FrmDoc::RafraichitPage() {
  if (page_) page_->ToutRepeindre();
}

void FrmDoc::AfficheSelection() {
  bOccupe = true;
  barre_->AfficheSelection();
  bOccupe = false;
  // A newly selected element out of sight brings the page to it (never the table frame).
  const int id = concepteur_->ElementCourant();
  if (id != selectionMontree_) {
    selectionMontree_ = id;
    if (const auto v = concepteur_->DefilementSelection(VScroll1.value(), height()))
      VScroll1.setValue(*v);
  }
  if (page_) page_->MiseAJourSelection();
}

void FrmDoc::Affiche(Disposition d, bool NouvelleHistoire) {
  bOccupe = true;
  doc_ = std::move(d);
  // The records of another layout's elements never act on this one.
  if (NouvelleHistoire) NouveauConcepteur();
  concepteur_->Selectionne(0);
  Frame2.setVisible(doc_.TableauVisible());
  optCadre[doc_.Tabl_Cadre].setValue(true);
  chkFormatTitre.setValue(doc_.Tabl_Titre != 0 ? ui::vbChecked : ui::vbUnchecked);
  page_->oublieImages();
  bOccupe = false;
  ChekMenus();
  AfficheSelection();
  RafraichitPage();
}

void FrmDoc::VidePage() {
  Disposition vide;
  vide.Nom = doc_.Nom;
  Affiche(std::move(vide), true);
}

void FrmDoc::RemplitListe() {
  lstDoc.Clear();
  for (const QString& nom : docs_ini::NomsDocs(FichierDocs())) lstDoc.AddItem(nom);
}

// ---- Names and saving ---------------------------------------------------------------------------

QString FrmDoc::DemandeNom(const QString& Titre) {
  const QString saisie = ui::InputBox(QStringLiteral("Nom du document"), Titre);
  if (saisie.isEmpty()) return {};
  const docs_ini::NomVerifie v = docs_ini::VerifieNom(saisie);
  if (!v.accepte()) {
    ui::MsgBox(v.message, ui::vbOKOnly | ui::vbExclamation, Titre);
    return {};
  }
  QStringList noms;
  for (int i = 0; i < lstDoc.listCount(); ++i) noms << lstDoc.list(i);
  const int i = docs_ini::PositionNom(noms, v.nom);
  if (i < 0) return v.nom;
  if (ui::MsgBox(QStringLiteral("%1 existe déjà, remplacer ?").arg(noms.at(i)),
                 ui::vbYesNo | ui::vbQuestion, Titre) != ui::vbYes)
    return {};
  return noms.at(i);
}

// The name becomes the layout shown: its list entry (added once) selected, and the name label.
static void Montre(FrmDoc& f, const QString& Nom) {
  int i = 0;
  while (i < f.lstDoc.listCount() && f.lstDoc.list(i).compare(Nom, Qt::CaseInsensitive) != 0) ++i;
  if (i == f.lstDoc.listCount()) f.lstDoc.AddItem(Nom);
  f.lstDoc.setListIndex(i);
  f.lblDoc.setCaption(Nom);
}

bool FrmDoc::EnregistreDoc(QString& Name) {
  if (Name.isEmpty()) {
    const QString nom = DemandeNom(QStringLiteral("Enregistrer sous"));
    if (nom.isEmpty()) return false;
    Name = nom;
    bOccupe = true;
    Montre(*this, Name);
    bOccupe = false;
  }
  doc_.Nom = Name;
  QString erreur;
  if (!docs_ini::EnregistreDoc(FichierDocs(), doc_, Name, &erreur)) {
    ui::MsgBox(QStringLiteral("Le document « %1 » n'a pas été enregistré.\r\n%2").arg(Name, erreur),
               ui::vbOKOnly | ui::vbExclamation);
    return false;
  }
  bEnregistre = true;
  return true;
}

bool FrmDoc::ProposeEnregistrement(bool Fermeture) {
  if (bEnregistre) return true;
  const int r = ui::MsgBox(QStringLiteral("Enregistrer ce document ?"),
                           (Fermeture ? ui::vbYesNoCancel : ui::vbYesNo) | ui::vbQuestion);
  if (r == ui::vbCancel) return false;
  if (r != ui::vbYes) return true;
  QString nom = lblDoc.caption();
  // A close whose save did not happen (no name given, a failed write) keeps the layout on screen.
  return EnregistreDoc(nom) || !Fermeture;
}

// ---- Commands -----------------------------------------------------------------------------------

void FrmDoc::cmdNewDoc_Click() {
  QString nom;
  if (!bOccupe) {
    ProposeEnregistrement();
    nom = DemandeNom(QStringLiteral("Nouveau document personnalisé"));
    if (nom.isEmpty()) return;
  }
  VidePage();
  ChekMenus();
  for (auto* a : {&mnuSoc, &mnuInfo, &mnuClient, &mnuCol})
    for (int i : a->indices()) (*a)[i].setEnabled(true);
  for (ui::Menu* m : {&mnuLogo, &mnuNFact, &mnuDateF}) m->setEnabled(true);
  if (!nom.isEmpty()) {
    Montre(*this, nom);
    doc_.Nom = nom;
  }
}

void FrmDoc::cmdOpen_Click() {
  ProposeEnregistrement();
  bOccupe = false;
  fraOpen.setVisible(true);
  fraOpen.ZOrder(0);
  // The list takes the keys, on the layout shown (or the first one) so that Enter opens it.
  if (lstDoc.listIndex() < 0 && lstDoc.listCount() > 0) lstDoc.setListIndex(0);
  lstDoc.SetFocus();
}

void FrmDoc::lblDoc_DblClick() {
  bOccupe = false;
  cmdOpen_Click();
}

void FrmDoc::cmdOk_Click() {
  if (lstDoc.listIndex() < 0) return;
  lstDoc_DblClick();
}

void FrmDoc::cmdUndo_Click() { fraOpen.setVisible(false); }

void FrmDoc::lstDoc_DblClick() {
  if (bOccupe || lstDoc.listIndex() < 0) return;
  OuvreDoc(lstDoc.listIndex());
}

void FrmDoc::OuvreDoc(int Index) {
  if (Index < 0 || Index >= lstDoc.listCount()) return;
  if (lstDoc.listIndex() != Index) lstDoc.setListIndex(Index);
  const QString nom = lstDoc.list(Index);
  lblDoc.setCaption(nom);
  fraOpen.setVisible(false);
  const document::MiseEnPage page = PageOuverte();
  page_->setLogo(page.fraImg.texte);
  Affiche(docs_ini::OuvreDoc(FichierDocs(), nom,
                             [&page](const QString& b) { return champs::LibelleBalise(b, page); }),
          true);
  bEnregistre = true;
}

void FrmDoc::cmdSaveDoc_Click() {
  // The layout shown is saved under its own name, whatever entry the open panel left selected.
  QString nom = lblDoc.caption();
  EnregistreDoc(nom);
}

void FrmDoc::cmdSaveAs_Click() {
  QString nom;
  EnregistreDoc(nom);
}

void FrmDoc::cmdPreview_Click() {
  modPrintCode::ImprimeDocument(doc_, PageOuverte(), true, false, this);
}

void FrmDoc::cmdKill_Click() {
  const QString nom = lblDoc.caption();
  if (nom.isEmpty()) return;
  if (ui::MsgBox(QStringLiteral("Supprimer le document '%1' ?").arg(nom),
                 ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  QString erreur;
  if (!docs_ini::EffaceDoc(FichierDocs(), nom, &erreur)) {
    ui::MsgBox(QStringLiteral("Le document « %1 » n'a pas été supprimé.\r\n%2").arg(nom, erreur),
               ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  bOccupe = true;
  cmdNewDoc_Click();
  lblDoc.setCaption(QString());
  doc_.Nom.clear();
  bOccupe = false;
  RemplitListe();
}

void FrmDoc::cmdClose_Click() {
  if (visible()) {
    if (!ProposeEnregistrement(true)) return;
    if (MenusDocsPerso) MenusDocsPerso();
  }
  Unload();
}

void FrmDoc::cmdAnnule_Click() {
  // A message box opened on the way lets the key come again: one undo step at a time.
  if (bAnnulation || !concepteur_->PeutAnnuler()) return;
  bAnnulation = true;
  concepteur_->Annule();
  bAnnulation = false;
  ChekMenus();
  bEnregistre = false;
  AfficheSelection();
}

void FrmDoc::mnuAnnule_Click() { cmdAnnule_Click(); }

void FrmDoc::mnuKill_Click() {
  // The question that fits the kind of the selection; the table frame, a data cell and the
  // article picture are not deleted, and nothing is asked for them.
  if (concepteur_->DemandeSuppression()) {
    ChekMenus();
    AfficheSelection();
  }
}

void FrmDoc::mnuPolice_Click() {
  barre_->mnuPolice_Click();
  AfficheSelection();
}
void FrmDoc::mnuBack_Click() {
  barre_->mnuBack_Click();
  AfficheSelection();
}
void FrmDoc::mnuBorder_Click() {
  barre_->mnuBorder_Click();
  AfficheSelection();
}
void FrmDoc::mnuAlignment_Click(int Index) {
  barre_->mnuAlignment_Click(Index);
  AfficheSelection();
}

void FrmDoc::optCadre_Click(int Index) {
  (void)Index;
  int choix = 0;
  for (int i = 0; i < 3; ++i)
    if (optCadre[i].value()) choix = i;
  doc_.Tabl_Cadre = choix;
  for (modele_doc::Element& c : doc_.donnees) c.BorderStyle = choix == 1 ? 1 : 0;
  if (!bOccupe) bEnregistre = false;
  RafraichitPage();
}

void FrmDoc::chkFormatTitre_Click() {
  doc_.Tabl_Titre = chkFormatTitre.value() == ui::vbChecked ? 1 : 0;
  if (!bOccupe) bEnregistre = false;
}
