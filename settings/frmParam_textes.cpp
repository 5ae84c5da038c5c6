// The settings window's tab "Textes": the document texts (Language.csv) of the language chosen in
// the page's list, one box per text; "Appliquer" writes the boxes back as that language's column,
// "Langue par défaut" stores the language in Param.ini and "Réparer" downloads the table again.
#include "settings/frmParam_textes.h"

#include <array>
#include <utility>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "settings/page.h"
#include "platform/paths.h"

namespace {

// The section of the interface-language file that holds the settings window's captions.
const QString kFenetre = QStringLiteral("frmParam");

// One control of the page as designed: its place in twips inside its container and its caption
// (labels, buttons, frames) or text (boxes); nullptr keeps it empty.
struct Place {
  ui::Control* controle;
  const char* texte;
  int left, top, width, height;
};

void Pose(const Place& p) {
  p.controle->Move(p.left, p.top, p.width, p.height);
  if (!p.texte) return;
  const QString t = QString::fromUtf8(p.texte);
  if (auto* l = dynamic_cast<ui::Label*>(p.controle))
    l->setCaption(t);
  else if (auto* b = dynamic_cast<ui::CommandButton*>(p.controle))
    b->setCaption(t);
  else if (auto* f = dynamic_cast<ui::Frame*>(p.controle))
    f->setCaption(t);
  else if (auto* x = dynamic_cast<ui::TextBox*>(p.controle))
    x->setText(t);
}

QString CheminTable() {
  return platform::paths::resolve(
      platform::paths::join(Module1::DataPath, QStringLiteral("Language.csv")));
}

}  // namespace

OngletTextes::OngletTextes(ui::Parent page, ui::TextBox& TxtDate)
    : lblLangue(page),
      cmbLangue(page),
      cmdSaveL(page),
      cmdApply(page),
      cmdRepar(page),
      fraLangue(page),
      txtDate_(TxtDate) {
  const std::pair<ui::ControlBase*, const char*> noms[] = {
      {&lblLangue, "lblLangue"},     {&cmbLangue, "cmbLangue"},   {&cmdSaveL, "cmdSaveL"},
      {&cmdApply, "cmdApply"},       {&cmdRepar, "cmdRepar"},     {&fraLangue, "fraLangue"},
      {&lblRef, "lblRef"},           {&lblCol, "lblCol"},         {&fraTotaux, "fraTotaux"},
      {&txtDetail, "txtDetail"},     {&txtTotalHT, "txtTotalHT"}, {&txtTotTVA, "txtTotTVA"},
      {&txtTotalTTC, "txtTotalTTC"}, {&txtTotSansTVA, "txtTotSansTVA"},
      {&txtPaiements, "txtPaiements"}, {&txtSolde, "txtSolde"}};
  for (const auto& [c, nom] : noms) c->setName(QString::fromUtf8(nom));
  txtRefTitre.setName(QStringLiteral("txtRefTitre"));
  txtCol.setName(QStringLiteral("txtCol"));
  lblBas.setName(QStringLiteral("lblBas"));
  txtDetailTVA.setName(QStringLiteral("txtDetailTVA"));
  lblTVA.setName(QStringLiteral("lblTVA"));

  // The page is 10485 x 6615 twips: the language and its commands on top, the frame of the
  // texts below; inside it the reference titles and the column headers across, the three foot
  // remarks on the left and the totals on the right.
  const Place design[] = {
      {&lblLangue, "Langue des documents", 240, 195, 1875, 255},
      {&cmbLangue, nullptr, 2160, 150, 2415, 315},
      {&cmdSaveL, "Langue par défaut", 4740, 120, 1815, 375},
      {&cmdApply, "Appliquer", 6675, 120, 1575, 375},
      {&cmdRepar, "Réparer", 8370, 120, 1575, 375},
      {&fraLangue, nullptr, 120, 600, 10360, 5940},
      {&lblRef, "Intitulé des références", 120, 240, 3255, 255},
      {&txtRefTitre[0], nullptr, 120, 510, 3255, 315},
      {&txtRefTitre[1], nullptr, 3495, 510, 3255, 315},
      {&txtRefTitre[2], nullptr, 6870, 510, 3255, 315},
      {&lblCol, "En-têtes des colonnes", 120, 960, 3135, 255},
      {&txtCol[0], "n° article", 120, 1230, 1380, 315},
      {&txtCol[1], "description", 1560, 1230, 1380, 315},
      {&txtCol[2], "prix unit. HT", 3000, 1230, 1380, 315},
      {&txtCol[3], "rabais", 4440, 1230, 1380, 315},
      {&txtCol[4], "quantité", 5880, 1230, 1380, 315},
      {&txtCol[5], "Montant", 7320, 1230, 1380, 315},
      {&txtCol[6], "TVA", 8760, 1230, 1380, 315},
      {&lblBas[1], "Bas de page Devis", 120, 1680, 5415, 255},
      {&txtRefTitre[3], nullptr, 120, 1935, 5415, 975},
      {&lblBas[0], "Bas de page Facture", 120, 3000, 5415, 255},
      {&txtRefTitre[4], nullptr, 120, 3255, 5415, 975},
      {&lblBas[2], "Bas de page Bulletin de livraison", 120, 4320, 5415, 255},
      {&txtRefTitre[5], nullptr, 120, 4575, 5415, 975},
      {&fraTotaux, "Totaux et TVA", 5760, 1620, 4440, 4260},
      {&txtDetail, "Détail TVA", 120, 300, 4200, 315},
      {&txtDetailTVA[0], "Montant HT", 120, 660, 1350, 315},
      {&txtDetailTVA[1], "Taux", 1545, 660, 1350, 315},
      {&txtDetailTVA[2], "TVA", 2970, 660, 1350, 315},
      {&txtTotalHT, "Montant total HT", 120, 1080, 4200, 315},
      {&txtTotTVA, "TVA", 120, 1440, 4200, 315},
      {&txtTotalTTC, "Montant total TTC", 120, 1800, 4200, 315},
      {&lblTVA[9], "Totaux si sans TVA", 120, 2235, 4200, 255},
      {&txtTotSansTVA, "Montant total net", 120, 2490, 4200, 315},
      {&lblTVA[10], "Paiements enregistrés", 120, 2895, 4200, 255},
      {&txtPaiements, "Paiements enregistrés", 120, 3150, 4200, 315},
      {&lblTVA[11], "Solde restant", 120, 3555, 4200, 255},
      {&txtSolde, "Solde", 120, 3810, 4200, 315},
  };
  for (const Place& p : design) Pose(p);

  cmbLangue.setStyle(ui::vbComboDropdownList);
  cmdSaveL.setToolTipText(QStringLiteral("Définir comme langue par défaut"));
  cmdApply.setToolTipText(QStringLiteral("Enregistrer les modifications de cette langue"));
  cmdApply.setEnabled(false);
  cmdRepar.setToolTipText(QStringLiteral("Télécharger et rétablir les textes"));
  for (int i = 3; i <= 5; ++i) {
    txtRefTitre[i].setMultiLine(true);
    txtRefTitre[i].setScrollBars(2);
  }

  cmbLangue.Click = [this] { cmbLangue_Click(); };
  cmdApply.Click = [this] { cmdApply_Click(); };
  cmdSaveL.Click = [this] { cmdSaveL_Click(); };
  cmdRepar.Click = [this] { cmdRepar_Click(); };
  // Every box of a document text marks the texts changed; the delivery notes' remark is no
  // document text ("OK" stores it in Param.ini), so it leaves "Appliquer" as it is.
  for (const Boite& b : textes()) b.boite->Change = [this] { TexteModifie(); };
}

std::vector<OngletTextes::Boite> OngletTextes::textes() {
  return {
      {&txtDate_, 4, nullptr},
      {&txtRefTitre[0], 5, nullptr},
      {&txtRefTitre[1], 6, nullptr},
      {&txtRefTitre[2], 7, nullptr},
      {&txtCol[0], 8, nullptr},
      {&txtCol[1], 9, nullptr},
      {&txtCol[2], 10, nullptr},
      {&txtCol[3], 11, nullptr},
      {&txtCol[4], 12, nullptr},
      {&txtCol[5], 13, nullptr},
      {&txtCol[6], 14, nullptr},
      {&txtDetail, 15, nullptr},
      {&txtDetailTVA[0], 16, nullptr},
      {&txtDetailTVA[1], 17, nullptr},
      {&txtDetailTVA[2], 18, nullptr},
      {&txtRefTitre[3], 22, nullptr},
      {&txtRefTitre[4], 23, nullptr},
      {&txtTotalHT, 19, "Montant total HT"},
      {&txtTotTVA, 20, nullptr},
      {&txtTotalTTC, 21, nullptr},
      {&txtTotSansTVA, 24, "Montant total net"},
      {&txtPaiements, 25, "Paiements enregistrés"},
      {&txtSolde, 26, "Solde"},
  };
}

int OngletTextes::CopieListe() {
  QStringList langues;
  int choisie = -1;
  if (settings::PagePrincipale* m = settings::Page()) {
    for (int i = 0; i < m->cmbLangue().listCount(); ++i) langues << m->cmbLangue().list(i);
    choisie = m->cmbLangue().listIndex();
  } else {
    langues = modFiles::textes.ListeLangues;
  }
  cmbLangue.Clear();
  for (const QString& l : langues) cmbLangue.AddItem(l);
  return choisie < cmbLangue.listCount() ? choisie : -1;
}

void OngletTextes::Form_Load() {
  // The main window's language chosen, which shows its texts.
  const int choisie = CopieListe();
  if (choisie >= 0) cmbLangue.setListIndex(choisie);
  BoutonSaveL();
  // What the settings window put in the boxes while it loaded is no edit.
  bTextesModifies = false;
  BoutonApply();
}

void OngletTextes::TraduitFeuille() {
  const std::pair<ui::Label*, QString> cles[] = {
      {&lblLangue, QStringLiteral("lblLangue")}, {&lblCol, QStringLiteral("lblCol")},
      {&lblBas[0], QStringLiteral("lblBas(0)")}, {&lblBas[1], QStringLiteral("lblBas(1)")},
      {&lblBas[2], QStringLiteral("lblBas(2)")}, {&lblRef, QStringLiteral("lblRef")}};
  for (const auto& [l, cle] : cles) l->setCaption(modFiles::TexteControle(kFenetre, cle));
}

void OngletTextes::cmbLangue_Click() {
  const int L = cmbLangue.listIndex();
  if (L >= 0) {
    modFiles::RempliLangue(L + 1);
    // The boxes show the language's column of the table in memory, which "Appliquer" writes
    // back: the texts just loaded, or, when the table could not be read again, those of its
    // last read rather than another language's texts left in TextesDoc.
    const auto t = modFiles::LangueColonne(Module1::TabLangues, L + 1);
    for (const Boite& b : textes()) {
      const QString& texte = t[static_cast<size_t>(b.numero)];
      b.boite->setText(texte.isEmpty() && b.defaut ? QString::fromUtf8(b.defaut) : texte);
    }
  }
  BoutonSaveL();
  // Filling the boxes raised their Change: what is shown now is the language as stored.
  bTextesModifies = false;
  BoutonApply();
}

void OngletTextes::cmdApply_Click() {
  // The click wrote the table alone: a folder the system did not confirm is told by it.
  if (const QString nonConfirme = Applique().Texte(); !nonConfirme.isEmpty())
    core::MsgBox(nonConfirme, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

platform::Avertissements OngletTextes::Applique() {
  const int L = cmbLangue.listIndex();
  if (L < 0) return {};
  // Rows 1 to 26 exactly (rows after them are no text), each with the chosen language's field
  // replaced; the table in memory changes only once the file is written.
  QStringList table = Module1::TabLangues;
  table.resize(27);
  for (const Boite& b : textes())
    table[b.numero] = modFiles::ModifChamp(table.at(b.numero), L, b.boite->text());
  const QString chemin = CheminTable();
  // The writer replaces the file through a temporary one and reports its own failure; the edits
  // then stay in the boxes, to be applied again.
  platform::ResultatEcriture ecrit = modCSV::EnregistreCSV(table, chemin, 3);
  if (!ecrit.fait) return {};
  modCSV::LoadCSV(chemin, 3, L + 1);
  bTextesModifies = false;
  BoutonApply();
  return std::move(ecrit.avertissements);
}

void OngletTextes::cmdSaveL_Click() {
  const int L = cmbLangue.listIndex();
  if (L < 0) return;
  const QString fichier = Module1::FichierParam(Module1::DataPath);
  if (!modFiles::EcritIni(QStringLiteral("Defaut"), QStringLiteral("Langue"), QString::number(L + 1),
                          fichier)) {
    core::MsgBox(QStringLiteral("La langue par défaut n'a pas pu être enregistrée dans le fichier ") +
                     fichier + QStringLiteral("."),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  LangueDefaut = L + 1;
  cmdSaveL.setEnabled(false);
}

void OngletTextes::cmdRepar_Click() {
  // A second click while the download waits does not start another one.
  if (bReparation_) return;
  bReparation_ = true;
  Module1::bTelechargement = true;
  Module1::bReponseRecue = true;
  // The file in place is replaced only by a complete table, and the table in memory only once
  // the new file is loaded: a failure (reported by the download) loses nothing.
  const bool ok = modFiles::ReparerLangue(LangueDefaut);
  Module1::bTelechargement = false;
  Module1::bReponseRecue = false;
  bReparation_ = false;
  if (!ok) return;
  // A data folder that had no table had no languages either: the main window's list has them
  // now, and the default language is shown.
  if (cmbLangue.listCount() == 0) {
    CopieListe();
    const int L = LangueDefaut >= 1 && LangueDefaut <= cmbLangue.listCount() ? LangueDefaut - 1 : 0;
    if (cmbLangue.listCount() > 0) {
      cmbLangue.setListIndex(L);
      return;
    }
  }
  cmbLangue_Click();
}

void OngletTextes::TexteModifie() {
  bTextesModifies = true;
  BoutonApply();
}

void OngletTextes::BoutonApply() { cmdApply.setEnabled(bTextesModifies); }

void OngletTextes::BoutonSaveL() {
  const int L = cmbLangue.listIndex();
  cmdSaveL.setEnabled(L >= 0 && LangueDefaut != L + 1);
}
