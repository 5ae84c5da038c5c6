// Field insertion in the custom document window: the insert buttons, their popup menus and the
// menu check from the tags on the page. The commands themselves are window-free
// (document/insertion_doc.h); docs/menus_champs.h holds the totals entries and the shared state.
#include "docs/frmDoc.h"
#include "docs/menus_champs.h"

using insertion::Insertion;

void FrmDoc::DessinChamps() { champs_ = std::make_unique<MenusChamps>(*this); }

void FrmDoc::ChekMenus() {
  if (!champs_) return;  // before the window's design is complete
  champs_->etat.menus = champs::ChekMenus(doc_, champs_->etat.menus);
  champs_->Applique();
}

void FrmDoc::addTexte_Click() { PopupMenu(mnuAddTexte); }
void FrmDoc::cmdTotaux_Click() { PopupMenu(mnuTotaux); }
void FrmDoc::cmdAddImg_Click() { PopupMenu(mnuImage); }
void FrmDoc::cmdTableau_Click() { PopupMenu(mnuTableau); }
void FrmDoc::cmdTexteLibre_Click() { mnuLibre_Click(); }

void FrmDoc::cmdEntete_Click() {
  champs_->Execute([](Insertion& i) { i.cmdEntete_Click(); });
}

void FrmDoc::mnuLogo_Click() {
  champs_->Execute([](Insertion& i) { i.mnuLogo_Click(); });
}

void FrmDoc::mnuImg_Click() {
  // Cancelled, or a file that is no picture: nothing changes and nothing is recorded.
  const auto image = champs_->ChoisitImage ? champs_->ChoisitImage() : std::nullopt;
  if (!image) return;
  champs_->Execute(
      [&image](Insertion& i) { i.mnuImg_Click(image->fichier, image->largeur, image->hauteur); });
}

void FrmDoc::mnuSoc_Click(int Index) {
  champs_->Execute([Index](Insertion& i) { i.mnuSoc_Click(Index); });
}
void FrmDoc::mnuInfo_Click(int Index) {
  champs_->Execute([Index](Insertion& i) { i.mnuInfo_Click(Index); });
}
void FrmDoc::mnuClient_Click(int Index) {
  champs_->Execute([Index](Insertion& i) { i.mnuClient_Click(Index); });
}
void FrmDoc::mnuRef_Click(int Index) {
  champs_->Execute([Index](Insertion& i) { i.mnuRef_Click(Index); });
}
void FrmDoc::mnuCol_Click(int Index) {
  champs_->Execute([Index](Insertion& i) { i.mnuCol_Click(Index); });
}

void FrmDoc::mnuNFact_Click() {
  champs_->Execute([](Insertion& i) { i.mnuNFact_Click(); });
}
void FrmDoc::mnuDateF_Click() {
  champs_->Execute([](Insertion& i) { i.mnuDateF_Click(); });
}
void FrmDoc::mnuEcheance_Click() {
  champs_->Execute([](Insertion& i) { i.mnuEcheance_Click(); });
}
void FrmDoc::mnuDateJ_Click() {
  champs_->Execute([](Insertion& i) { i.mnuDateJ_Click(); });
}
void FrmDoc::mnuRemarque_Click() {
  champs_->Execute([](Insertion& i) { i.mnuRemarque_Click(); });
}
void FrmDoc::mnuSlogan_Click() {
  champs_->Execute([](Insertion& i) { i.mnuSlogan_Click(); });
}
void FrmDoc::mnuNoteBas_Click() {
  champs_->Execute([](Insertion& i) { i.mnuNoteBas_Click(); });
}
void FrmDoc::mnuLibre_Click() {
  champs_->Execute([](Insertion& i) { i.mnuLibre_Click(); });
}
