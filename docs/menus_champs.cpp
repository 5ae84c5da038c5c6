/*
 * Fills the "Totaux" menu of a document window and runs the insert commands on its layout. A click
 * goes through Execute, which takes the current page, runs one Insertion command on the designer,
 * then sets the entries from etat and has the window show the selection. The window's own insert
 * handlers call Execute too, so they end with the same refresh. The click handlers hold this
 * object's address, so it must stay in place as long as its entries can be clicked.
 */
#include "docs/menus_champs.h"

#include <QDir>

#include <tuple>
#include <utility>

#include "docs/frmDoc.h"
#include "document/ouvert.h"
#include "ui/dialogs.h"
#include "ui/picture.h"

namespace {

using insertion::Insertion;

}  // namespace

// Each submenu takes its parent as argument, so mnuTVA must be built before mnuTVA1, and mnuTVA1
// before mnuBaseTVA1. C++ builds members in the order the class declares them, whatever the order
// written here, so a new entry must be declared after its parent. f_ is declared last and is not
// yet bound while the menus are built, hence the use of Fenetre.
MenusChamps::MenusChamps(FrmDoc& Fenetre)
    : mnuBrut(Fenetre.mnuTotaux), mnuTVA(Fenetre.mnuTotaux),
      mnuTVA1(mnuTVA), mnuBaseTVA1(mnuTVA1), mnuTxTVA1(mnuTVA1), mnuTotTVA1(mnuTVA1),
      mnuTVA2(mnuTVA), mnuBaseTVA2(mnuTVA2), mnuTxTVA2(mnuTVA2), mnuTotTVA2(mnuTVA2),
      mnuTVA3(mnuTVA), mnuBaseTVA3(mnuTVA3), mnuTxTVA3(mnuTVA3), mnuTotTVA3(mnuTVA3),
      mnuTotTVA(mnuTVA), mnuAutreT(mnuTVA), mnuTotAutreT(mnuAutreT),
      mnuTotalNet(Fenetre.mnuTotaux), mnuNet(mnuTotalNet), mnuChl(mnuTotalNet),
      mnuDetailAcomptes(Fenetre.mnuTotaux), mnuAcompte(Fenetre.mnuTotaux),
      mnuSolde(Fenetre.mnuTotaux), f_(Fenetre) {
  const std::pair<ui::Menu*, const char*> legendes[] = {
      {&mnuBrut, "Total HT"}, {&mnuTVA, "TVA / Taxes"},
      {&mnuTVA1, "TVA 1"}, {&mnuBaseTVA1, "Montant soumis"}, {&mnuTxTVA1, "Taux"},
      {&mnuTotTVA1, "Total TVA 1"}, {&mnuTVA2, "TVA 2"}, {&mnuBaseTVA2, "Montant soumis"},
      {&mnuTxTVA2, "Taux"}, {&mnuTotTVA2, "Total TVA 2"}, {&mnuTVA3, "TVA 3"},
      {&mnuBaseTVA3, "Montant soumis"}, {&mnuTxTVA3, "Taux"}, {&mnuTotTVA3, "Total TVA 3"},
      {&mnuTotTVA, "Total TVA"}, {&mnuAutreT, "Autre taxe"}, {&mnuTotAutreT, "Total Autre Taxe"},
      {&mnuTotalNet, "Total TTC"}, {&mnuNet, "Total en chiffre"}, {&mnuChl, "Total en lettre"},
      {&mnuDetailAcomptes, "Détail acomptes"}, {&mnuAcompte, "Montant payé"},
      {&mnuSolde, "Solde dû"}};
  for (const auto& [m, t] : legendes) m->setCaption(QString::fromUtf8(t));
  // The open document is looked up at each call, not now, so a command gets the page of the
  // document open when it runs, or a default MiseEnPage when there is none.
  Page = [] {
    if (document::DocumentOuvert* o = document::Ouvert()) return o->MiseEnPageImprimee();
    return document::MiseEnPage{};
  };
  ChoisitImage = ImageDuDisque;
  Relie();
}

std::optional<MenusChamps::ImageChoisie> MenusChamps::ImageDuDisque() {
  ui::FileRequest r;
  r.initDir = QDir::homePath();
  r.filter = QStringLiteral("Images  |*.bmp;*.jpg;*.jpeg;*.gif;*.png");
  if (!ui::dialogs().fileDialog(r) || r.fileName.isEmpty()) return std::nullopt;
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(r.fileName, &ok);
  if (!ok || image.isNull()) return std::nullopt;  // not a picture: nothing placed, no message
  return ImageChoisie{r.fileName, image.width(), image.height()};
}

void MenusChamps::Applique() {
  const champs::EtatMenus& e = etat.menus;
  // The window's arrays of entries, as far as they are loaded.
  const auto tableau = [](ui::ControlArray<ui::Menu>& Entrees, const auto& Etats) {
    // An index with no matching state is passed over: with 7 states, index 6 is set and index 7 is
    // left as it is.
    for (int i : Entrees.indices())
      if (i >= 0 && static_cast<size_t>(i) < Etats.size())
        Entrees[i].setEnabled(Etats[static_cast<size_t>(i)]);
  };
  tableau(f_.mnuSoc, e.mnuSoc);
  tableau(f_.mnuInfo, e.mnuInfo);
  tableau(f_.mnuClient, e.mnuClient);
  tableau(f_.mnuRef, e.mnuRef);
  tableau(f_.mnuCol, e.mnuCol);
  // This flag lies beside etat.menus, so FrmDoc::ChekMenus, which replaces only etat.menus, does
  // not recompute it.
  f_.cmdEntete.setEnabled(etat.cmdEntete);
  const std::pair<ui::Menu*, champs::Entree> simples[] = {
      {&f_.mnuNFact, champs::mnuNFact},       {&f_.mnuDateF, champs::mnuDateF},
      {&f_.mnuEcheance, champs::mnuEcheance}, {&f_.mnuDateJ, champs::mnuDateJ},
      {&f_.mnuRemarque, champs::mnuRemarque}, {&f_.mnuSlogan, champs::mnuSlogan},
      {&f_.mnuNoteBas, champs::mnuNoteBas},   {&mnuBrut, champs::mnuBrut},
      {&mnuTotTVA, champs::mnuTotTVA},     {&mnuNet, champs::mnuNet},
      {&mnuChl, champs::mnuChl},           {&mnuAcompte, champs::mnuAcompte},
      {&mnuSolde, champs::mnuSolde},       {&mnuTotAutreT, champs::mnuTotAutreT},
      {&mnuBaseTVA1, champs::mnuBaseTVA1}, {&mnuBaseTVA2, champs::mnuBaseTVA2},
      {&mnuBaseTVA3, champs::mnuBaseTVA3}, {&mnuTxTVA1, champs::mnuTxTVA1},
      {&mnuTxTVA2, champs::mnuTxTVA2},     {&mnuTxTVA3, champs::mnuTxTVA3},
      {&mnuTotTVA1, champs::mnuTotTVA1},   {&mnuTotTVA2, champs::mnuTotTVA2},
      {&mnuTotTVA3, champs::mnuTotTVA3},   {&mnuDetailAcomptes, champs::mnuDetailAcomptes},
      {&f_.mnuLogo, champs::mnuLogo}};
  for (const auto& [m, entree] : simples) m->setEnabled(e[entree]);
}

// The window must already have its designer, since Concepteur() dereferences an optional. It is
// asked for at each run and not kept, so a designer the window has replaced is not used again.
void MenusChamps::Execute(const std::function<void(Insertion&)>& Commande) {
  // Calling an empty std::function throws, hence the default page when Page is not set.
  const document::MiseEnPage page = Page ? Page() : document::MiseEnPage{};
  Insertion ins(f_.Concepteur(), etat, page);
  Commande(ins);
  Applique();
  f_.AfficheSelection();
}

void MenusChamps::Relie() {
  const std::pair<ui::Menu*, insertion::Pas (Insertion::*)()> simples[] = {
      {&mnuBrut, &Insertion::mnuBrut_Click},         {&mnuNet, &Insertion::mnuNet_Click},
      {&mnuTotTVA, &Insertion::mnuTotTVA_Click},     {&mnuTotAutreT, &Insertion::mnuTotAutreT_Click},
      {&mnuChl, &Insertion::mnuChl_Click},           {&mnuAcompte, &Insertion::mnuAcompte_Click},
      {&mnuSolde, &Insertion::mnuSolde_Click},
      {&mnuDetailAcomptes, &Insertion::mnuDetailAcomptes_Click}};
  // The handler copies the member pointer, because the table is gone by the time of a click.
  // Entries that only open a submenu, such as mnuTVA, get no handler.
  for (const auto& [m, commande] : simples)
    m->Click = [this, c = commande] { Execute([c](Insertion& i) { (i.*c)(); }); };
  // The three entries of each VAT rate: amount subject, rate, VAT.
  using ParTaux = insertion::Pas (Insertion::*)(int);
  const std::tuple<ui::Menu*, ParTaux, int> taux[] = {
      {&mnuBaseTVA1, &Insertion::mnuBaseTVA_Click, 1}, {&mnuBaseTVA2, &Insertion::mnuBaseTVA_Click, 2},
      {&mnuBaseTVA3, &Insertion::mnuBaseTVA_Click, 3}, {&mnuTxTVA1, &Insertion::mnuTxTVA_Click, 1},
      {&mnuTxTVA2, &Insertion::mnuTxTVA_Click, 2},     {&mnuTxTVA3, &Insertion::mnuTxTVA_Click, 3},
      {&mnuTotTVA1, &Insertion::mnuTotTVAn_Click, 1},  {&mnuTotTVA2, &Insertion::mnuTotTVAn_Click, 2},
      {&mnuTotTVA3, &Insertion::mnuTotTVAn_Click, 3}};
  // The rate number is bound here: a click on mnuTxTVA2 runs mnuTxTVA_Click(2).
  for (const auto& [m, commande, n] : taux)
    m->Click = [this, c = commande, n = n] { Execute([c, n](Insertion& i) { (i.*c)(n); }); };
}
