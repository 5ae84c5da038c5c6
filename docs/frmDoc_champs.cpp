// Field insertion in the custom document window: the insert buttons, their popup menus and the
// menu check from the tags on the page.
#include "docs/frmDoc.h"

void FrmDoc::DessinChamps() {}
void FrmDoc::ChekMenus() {}

void FrmDoc::addTexte_Click() {}
void FrmDoc::cmdTotaux_Click() {}
void FrmDoc::cmdAddImg_Click() {}
void FrmDoc::cmdTableau_Click() {}
void FrmDoc::cmdTexteLibre_Click() {}
void FrmDoc::cmdEntete_Click() {}
void FrmDoc::mnuLogo_Click() {}
void FrmDoc::mnuImg_Click() {}
void FrmDoc::mnuSoc_Click(int) {}
void FrmDoc::mnuInfo_Click(int) {}
void FrmDoc::mnuClient_Click(int) {}
void FrmDoc::mnuNFact_Click() {}
void FrmDoc::mnuDateF_Click() {}
void FrmDoc::mnuEcheance_Click() {}
void FrmDoc::mnuDateJ_Click() {}
void FrmDoc::mnuRef_Click(int) {}
void FrmDoc::mnuRemarque_Click() {}
void FrmDoc::mnuSlogan_Click() {}
void FrmDoc::mnuNoteBas_Click() {}
void FrmDoc::mnuLibre_Click() {}
void FrmDoc::mnuCol_Click(int) {}
