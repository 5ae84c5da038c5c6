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
#include "ui/dialogs.h"
#include "ui/keys.h"
#include "ui/units.h"

using modele_doc::Disposition;

namespace {

QString FichierDocs() { return docs_ini::FichierDocs(Module1::DataPath); }

// The open document's page as the main window shows it (an empty page without a main window).
document::MiseEnPage PageOuverte() {
  if (document::DocumentOuvert* o = document::Ouvert()) return o->MiseEnPageImprimee();
  return {};
}

// The window's design: every control of the tool bar and the open panel with its place, caption
// and tip. The pictures of the original's buttons are captions here.
struct Bouton {
  ui::CommandButton FrmDoc::*bouton;
  const char* nom;
  const char* legende;
  const char* bulle;
  int left, top, width, height;
};
constexpr int kHaut1 = 440, kHaut2 = 820, kHaut3 = 1200, kH = 340;
const Bouton kBoutons[] = {
    {&FrmDoc::cmdNewDoc, "cmdNewDoc", "Nouveau", "Créer un nouveau document", 120, kHaut1, 1000, kH},
    {&FrmDoc::cmdOpen, "cmdOpen", "Ouvrir", "Ouvrir un document", 1140, kHaut1, 1000, kH},
    {&FrmDoc::cmdSaveDoc, "cmdSaveDoc", "Enregistrer", "Enregistrer le document", 2160, kHaut1, 1080, kH},
    {&FrmDoc::cmdSaveAs, "cmdSaveAs", "Enreg. sous", "Enregistrer sous...", 120, kHaut2, 1000, kH},
    {&FrmDoc::cmdPreview, "cmdPreview", "Aperçu", "Aperçu avant impression", 1140, kHaut2, 1000, kH},
    {&FrmDoc::cmdKill, "cmdKill", "Supprimer", "Supprimer", 2160, kHaut2, 1080, kH},
    {&FrmDoc::cmdClose, "cmdClose", "Fermer", "Fermer", 2160, kHaut3, 1080, kH},
    {&FrmDoc::addTexte, "addTexte", "Texte auto", "Insérer Texte auto", 3480, kHaut1, 1380, kH},
    {&FrmDoc::cmdTotaux, "cmdTotaux", "Totaux", "Insérer Totaux", 4900, kHaut1, 1380, kH},
    {&FrmDoc::cmdAddImg, "cmdAddImg", "Image", "Insérer une image", 6320, kHaut1, 1380, kH},
    {&FrmDoc::cmdTableau, "cmdTableau", "Tableau", "Insérer donnée tableau", 3480, kHaut2, 1380, kH},
    {&FrmDoc::cmdTexteLibre, "cmdTexteLibre", "Texte libre", "Insérer Texte libre", 4900, kHaut2, 1380, kH},
    {&FrmDoc::cmdEntete, "cmdEntete", "Reporter l'entête", "", 6320, kHaut2, 1380, kH},
    {&FrmDoc::cmdAnnule, "cmdAnnule", "Annuler", "Annuler (ctrl + Z)", 3480, kHaut3, 1380, kH},
    {&FrmDoc::cmdOk, "cmdOk", "Ouvrir", "", 120, 3600, 1440, 420},
    {&FrmDoc::cmdUndo, "cmdUndo", "Annuler", "", 1680, 3600, 1440, 420},
};

struct Libelle {
  int index;
  const char* texte;
  int left, top, width;
};
const Libelle kGroupes[] = {{0, "Documents", 120, 160, 3120},
                            {1, "Insérer des éléments", 3480, 160, 4220},
                            {2, "Mise en forme", 7820, 160, 7000}};
const char* const kCadres[] = {"Standard (colonnes) - voir aperçu", "Lignes + colonnes",
                               "Pas d'encadrement"};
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
  setCaption(QStringLiteral("Document personnalisé"));
  setBorderStyle(ui::vbFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setKeyPreview(true);
  Move(0, 0, 15270, 10815);

  Frame1.setName(QStringLiteral("Frame1"));
  Frame1.setBorderStyle(0);
  Frame1.Move(0, -100, 15180, 1540);
  lblMenu.setName(QStringLiteral("lblMenu"));
  for (const Libelle& l : kGroupes) {
    ui::Label& g = lblMenu.Load(l.index);
    g.setCaption(T(l.texte));
    g.setFontBold(true);
    g.Move(l.left, l.top, l.width, 255);
    g.setVisible(true);
  }
  for (const Bouton& b : kBoutons) {
    ui::CommandButton& c = this->*b.bouton;
    c.setName(T(b.nom));
    c.setCaption(T(b.legende));
    c.setToolTipText(T(b.bulle));
    c.Move(b.left, b.top, b.width, b.height);
  }
  lblDoc.setName(QStringLiteral("lblDoc"));
  lblDoc.setBorderStyle(1);
  lblDoc.setBackColor(ui::vbWindowBackground);
  lblDoc.Move(120, kHaut3 + 40, 1980, 285);
  cmdAnnule.setEnabled(false);
  Label1.setName(QStringLiteral("Label1"));
  Label1.setCaption(QStringLiteral(
      "Pour déplacer ou redimensionner des éléments, utilisez la souris ou les flèches de "
      "direction en combinaison avec la touche [Ctrl] pour déplacer ou avecla touche [Maj] pour "
      "redimensionner."));
  Label1.setWordWrap(true);
  Label1.setBackStyle(0);  // on the window's background colour
  Label1.Move(120, 4320, 3120, 1500);
  Label3.setName(QStringLiteral("Label3"));
  Label3.setCaption(QStringLiteral("Réglage du déplacement"));
  Label3.setWordWrap(true);
  Label3.setBackStyle(0);
  Label3.Move(120, 5970, 1560, 420);
  cmbUnite.setName(QStringLiteral("cmbUnite"));
  cmbUnite.setStyle(ui::vbComboDropdownList);
  cmbUnite.setToolTipText(QStringLiteral("Pas des déplacements au clavier"));
  cmbUnite.Move(1740, 5940, 1500, 315);
  fraFormat.setName(QStringLiteral("fraFormat"));
  fraFormat.setBorderStyle(0);
  fraFormat.Move(7820, 420, 7300, 1100);

  fraOpen.setName(QStringLiteral("fraOpen"));
  fraOpen.Move(0, 0, 3255, 4200);
  fraOpen.setVisible(false);
  lblFra.setName(QStringLiteral("lblFra"));
  lblFra[0].setCaption(QStringLiteral("Documents"));
  lblFra[0].setFontBold(true);
  lblFra[0].Move(120, 120, 3000, 255);
  lstDoc.setName(QStringLiteral("lstDoc"));
  lstDoc.Move(120, 420, 3000, 3060);
  // From the keyboard: Enter opens the selected layout, Escape closes the panel (only while it
  // is shown: hidden buttons take no key).
  cmdOk.setDefault(true);
  cmdUndo.setCancel(true);

  Frame2.setName(QStringLiteral("Frame2"));
  Frame2.setCaption(QStringLiteral("Encadrement du contenu du tableau"));
  Frame2.Move(120, 1560, 3120, 1800);
  Frame2.setVisible(false);
  optCadre.setName(QStringLiteral("optCadre"));
  for (int i = 0; i < 3; ++i) {
    optCadre.Load(i).setCaption(T(kCadres[i]));
    optCadre[i].Move(120, 300 + 330 * i, 2900, 285);
    optCadre[i].setVisible(true);
  }
  optCadre[0].setValue(true);
  chkFormatTitre.setName(QStringLiteral("chkFormatTitre"));
  chkFormatTitre.setCaption(QStringLiteral("Reprendre format des lignes de titre"));
  chkFormatTitre.Move(120, 1290, 2900, 420);

  fraDoc.setName(QStringLiteral("fraDoc"));
  fraDoc.setBorderStyle(0);
  fraDoc.setBackColor(0xFFFFFF);
  fraDoc.Move(3360, 1440, modele_doc::LargeurPage, modele_doc::HauteurPage);
  VScroll1.setName(QStringLiteral("VScroll1"));
  VScroll1.setMin(-1440);
  VScroll1.setMax(5000);
  VScroll1.setSmallChange(60);
  VScroll1.setLargeChange(240);
  VScroll1.setValue(-1440);
  VScroll1.Move(15000, 1440, 239, 8900);
  lstUndo.setName(QStringLiteral("lstUndo"));
  lstUndo.setVisible(false);
  lstUndo.setEnabled(false);
  lstUndo.Move(120, 3600, 3000, 600);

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
  barre_ = std::make_unique<BarreFormat>(fraFormat, *concepteur_);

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
  DessinChamps();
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
void FrmDoc::Form_QueryUnload(int&, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return;
  ProposeEnregistrement();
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

void FrmDoc::ProposeEnregistrement() {
  if (bEnregistre) return;
  if (ui::MsgBox(QStringLiteral("Enregistrer ce document ?"), ui::vbYesNo | ui::vbQuestion) !=
      ui::vbYes)
    return;
  QString nom = lblDoc.caption();
  EnregistreDoc(nom);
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
    ProposeEnregistrement();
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
