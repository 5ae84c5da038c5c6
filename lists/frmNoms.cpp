// The name-list dialogs.
#include "lists/frmNoms.h"

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/listes_noms.h"
#include "lists/liste_recherche.h"
#include "ui/dialogs.h"

namespace {

// FrmNoms keeps a reference to its Genre, so these three objects live at namespace scope and
// outlast the dialogs. Kind selects the table, the count, the file and the sizes.
const FrmNoms::Genre kVendeurs{"frmVendeurs", "Vendeurs", "lstVendeurs", 5, "Ajout vendeur",
                               "Sélectionnez le vendeur à modifier",
                               "Sélectionnez d'abord le vendeur"};
const FrmNoms::Genre kModesP{"frmModeP", "Modes de paiement", "lstModeP", 7,
                             "Ajout mode de paiement",
                             "Sélectionnez le mode de paiement à modifier",
                             "Sélectionnez d'abord le mode de paiement"};
const FrmNoms::Genre kCivilites{"frmCivilite", "Civilités", "lstCivilite", 8, "Ajout civilité",
                                "Sélectionnez la civilité à modifier",
                                "Sélectionnez d'abord la civilité"};

QString U(const char* t) { return QString::fromUtf8(t); }

template <class F>
void Ouvre(ui::FormRef<F>& Ref, ui::ComboBox& Combo) {
  // Cible must be set before the modal Show, since a pick or a save inside the dialog writes to
  // it.
  F& f = Ref.get();
  f.Cible = &Combo;
  f.Show(ui::vbModal);
}

}  // namespace

// Sizes follow from the kind, and the positions are worked out from them. For kind 5 the window is
// 3720 wide and a button 1095, so the list gets 3720 - 1095 - 480 = 2145 and the buttons start at
// 120 + 2145 + 120 = 2385.
FrmNoms::FrmNoms(const Genre& G) : ui::Form(QString::fromLatin1(G.Fenetre)), g_(G) {
  setCaption(U(G.Titre));
  setBorderStyle(ui::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  lstNoms.setName(QString::fromLatin1(G.Liste));
  txtSearch.setName(QStringLiteral("txtSearch"));
  lstResult.setName(QStringLiteral("lstResult"));
  const bool grand = G.Kind == 7;
  const int bw = grand ? 1335 : 1095, bh = grand ? 435 : 315;
  const int largeur = grand ? 4620 : G.Kind == 8 ? 3855 : 3720;
  const int hauteur = grand ? 4140 : G.Kind == 8 ? 2475 + 600 : 3735;
  Move(10125, 1920, largeur, hauteur);
  if (G.Kind == 8) {
    setStartUpPosition(ui::vbStartUpOwner);
    setShowInTaskbar(false);
  }
  const int listeL = largeur - bw - 480;
  Label1.setCaption(QStringLiteral("Chercher"));
  Label1.Move(120, 165, 900, 255);
  txtSearch.Move(1020, 120, listeL - 900, 315);
  const int listeH = hauteur - 1200;
  lstNoms.Move(120, 540, listeL, listeH);
  // The results list lies exactly over the full list and starts hidden; whether it is visible
  // tells the other methods which list the user is working in.
  lstResult.Move(120, 540, listeL, listeH);
  lstResult.setVisible(false);
  if (grand)
    for (ui::Control* c : {static_cast<ui::Control*>(&Label1), static_cast<ui::Control*>(&txtSearch),
                           static_cast<ui::Control*>(&lstNoms),
                           static_cast<ui::Control*>(&lstResult)}) {
      c->setFontName(QStringLiteral("MS Sans Serif"));
      c->setFontSize(9.75);
    }
  const int bx = 120 + listeL + 120;
  cmdAdd.setCaption(QStringLiteral("Nouveau"));
  cmdAdd.Move(bx, 540, bw, bh);
  cmdModify.setCaption(QStringLiteral("Modifier"));
  cmdModify.Move(bx, 540 + bh + 120, bw, bh);
  cmdOk.setCaption(QStringLiteral("Sélectionner"));
  // The button's lower edge lines up with the list's: for kind 5, 540 + 2535 - 315 = 2760, and
  // both end at 3075.
  cmdOk.Move(bx, 540 + listeH - bh, bw, bh);

  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdModify.Click = [this] { cmdModify_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  txtSearch.Change = [this] { txtSearch_Change(); };
  lstNoms.DblClick = [this] { lstNoms_DblClick(); };
  lstResult.DblClick = [this] { lstResult_DblClick(); };
  // Names added or changed and not written yet: every way out (Escape, the close box, Alt+F4)
  // asks; Oui writes the list (a failed write keeps the dialog, the table layer said why), Non
  // drops the changes, Annuler goes back to the list.
  ui::Form::WaysOut sorties;
  // bModifie is also set when an input box was left empty, so the names are compared as well
  // before a question is asked.
  sorties.changed = [this] { return bModifie && ListeModifiee(); };
  sorties.save = [this] { return Enregistre(); };
  setWaysOut(std::move(sorties));
}

// List entry i matches table row i + 1. The counts are compared first, with a negative count taken
// as 0; the size test then keeps at() within a table shorter than its count.
bool FrmNoms::ListeModifiee() const {
  const QStringList& tab = Table();
  if (lstNoms.listCount() != std::max(Nb(), 0)) return true;
  for (int i = 0; i < lstNoms.listCount(); ++i)
    if (i + 1 >= tab.size() || lstNoms.list(i) != tab.at(i + 1)) return true;
  return false;
}

FrmVendeurs::FrmVendeurs() : FrmNoms(kVendeurs) {}
FrmModeP::FrmModeP() : FrmNoms(kModesP) {}
FrmCivilite::FrmCivilite() : FrmNoms(kCivilites) {}

// Table, Nb and Fichier choose by the same kinds, 5 and 7, with the titles for any other. They
// return references to the shared Module1 variables, so Enregistre changes those directly.
QStringList& FrmNoms::Table() const {
  return g_.Kind == 5 ? Module1::TabVendeurs : g_.Kind == 7 ? Module1::TabModesP
                                                            : Module1::TabCivilites;
}

int& FrmNoms::Nb() const {
  return g_.Kind == 5 ? Module1::NbVendeurs : g_.Kind == 7 ? Module1::NbModesP
                                                           : Module1::NbCivilites;
}

const QString& FrmNoms::Fichier() const {
  return g_.Kind == 5 ? Module1::FichierVendeurs : g_.Kind == 7 ? Module1::FichierModesP
                                                                : Module1::FichierCivilite;
}

void FrmNoms::Form_Load() {
  const QStringList& tab = Table();
  for (int i = 1; i <= Nb() && i < tab.size(); ++i) lstNoms.AddItem(tab.at(i));
  // With no names there is nothing to search, so the search box and its label are hidden.
  const bool vide = Nb() <= 0;
  Label1.setVisible(!vide);
  txtSearch.setVisible(!vide);
  bModifie = false;
}

void FrmNoms::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmNoms::cmdAdd_Click() {
  const QString nom = ui::InputBox(QStringLiteral("Nom"), U(g_.TitreSaisie));
  if (!nom.isEmpty()) {
    lstNoms.AddItem(nom);
    lstNoms.setListIndex(lstNoms.listCount() - 1);
    // The search is run again so that the results shown take account of the new name.
    if (lstResult.visible()) txtSearch_Change();
  }
  bModifie = true;
}

void FrmNoms::cmdModify_Click() {
  // While the results are shown, the entry is the one of the selected result row.
  if (lstResult.visible() ? !SelectionneResultat() : lstNoms.listIndex() < 0) {
    ui::MsgBox(U(g_.SansChoixModif), ui::vbOKOnly);
    return;
  }
  // The index is read after the test above, because SelectionneResultat moves the selection of the
  // full list to the entry behind the result row.
  const int i = lstNoms.listIndex();
  const QString nom = ui::InputBox(QStringLiteral("Nom"), U(g_.TitreSaisie), lstNoms.list(i));
  if (!nom.isEmpty()) {
    lstNoms.setList(i, nom);
    if (lstResult.visible()) txtSearch_Change();
  }
  bModifie = true;
}

void FrmNoms::txtSearch_Change() { listes::ChercheDansListe(txtSearch.text(), lstNoms, lstResult); }

bool FrmNoms::SelectionneResultat() { return listes::ChoisitResultat(lstResult, lstNoms); }

void FrmNoms::lstNoms_DblClick() { cmdOk_Click(); }

void FrmNoms::lstResult_DblClick() {
  // A double click without a selected row does nothing.
  if (lstResult.listIndex() >= 0) cmdOk_Click();
}

// Writes the file before replacing the table in memory, so on failure both the table and its count
// still match each other and bModifie stays set.
bool FrmNoms::Enregistre() {
  QStringList noms;
  for (int i = 0; i < lstNoms.listCount(); ++i) noms << lstNoms.list(i);
  const QStringList table = listes::TableDeListe(noms);
  if (!modCSV::SaveCSV(table, Fichier(), g_.Kind)) return false;
  Table() = table;
  // The count leaves out the free row 0: three names give a count of 3, in rows 1 to 3.
  Nb() = static_cast<int>(noms.size());
  if (Cible) {
    // Clearing also loses the caller's selection; cmdOk_Click sets it again by name afterwards.
    Cible->Clear();
    // A payment mode without a name is no mode to choose.
    for (const QString& n : noms)
      if (g_.Kind != 7 || !n.isEmpty()) Cible->AddItem(n);
  }
  bModifie = false;
  return true;
}

// Picks the name: carries a result row over to the full list, takes its text, writes a touched
// list, then selects the name in the caller's list and closes.
void FrmNoms::cmdOk_Click() {
  if (lstResult.visible() && !SelectionneResultat()) return;
  const QString nom = lstNoms.text();
  if (nom.isEmpty()) {
    ui::MsgBox(U(g_.SansChoix), ui::vbInformation);
    return;
  }
  // A failed write keeps the dialog open with its list (the table layer said why).
  if (bModifie && !Enregistre()) return;
  if (Cible) {
    // The search comes after Enregistre, which may have refilled the list and moved its entries. A
    // name not found there leaves the selection alone.
    const int k = Cible->findItem(nom);
    if (k >= 0) Cible->setListIndex(k);
  }
  Unload();
}

namespace modesp {
void ChoisitModeP(ui::Form& Appelant, ui::ComboBox& Combo) {
  (void)Appelant;
  Ouvre(frmModeP, Combo);
}
}  // namespace modesp

namespace listes {
void ChoisitVendeur(ui::ComboBox& Combo) { Ouvre(frmVendeurs, Combo); }
void ChoisitCivilite(ui::ComboBox& Combo) { Ouvre(frmCivilite, Combo); }
}  // namespace listes
