// The print, preview, credit-note and delivery popups of the main window and their handlers:
// the open quote or invoice printed or previewed (with or without prices including VAT), batch
// printing, the credit-note dialog and print, the delivery notes, the reminder letter of an
// invoice and the custom layouts of Docs.ini.
#include "core/Module1.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_livraison.h"
#include "docprint/modPrintCode_doc.h"
#include "docprint/modPrintCode_rappel.h"
#include "document/champs_doc.h"
#include "document/docs_ini.h"
#include "ui/dialogs.h"
#include "docprint/frmPrintMult.h"
#include "editor/frmMain.h"

void FrmMain::designImpression() {
  // The reminder entries of the document group stand in the "Autre Doc" submenus here.
  mnuPrintRappel.setVisible(false);
  mnuPreviewRappel.setVisible(false);
  mnuPrintDoc.setName(QStringLiteral("mnuPrintDoc"));
  mnuPrintDoc.setCaption(QStringLiteral("Impression"));
  mnuPreviewDoc.setCaption(QStringLiteral("Aperçu"));
  mnuPrintThis.setName(QStringLiteral("mnuPrintThis"));
  mnuPreviewThis.setName(QStringLiteral("mnuPreviewThis"));
  mnuPrintThis[0].setCaption(QStringLiteral("Ce Devis / Facture"));
  mnuPrintThis[1].setCaption(QStringLiteral("Ce Devis / Facture en TTC"));
  mnuPrintMult.setCaption(QStringLiteral("Impression multiple"));
  mnuPreviewThis[0].setCaption(QStringLiteral("Ce Devis / Facture"));
  mnuPreviewThis[1].setCaption(QStringLiteral("Ce Devis / Facture en TTC"));
  for (ui::Menu* m : {&mnuPrintChoix, &mnuPreviewChoix}) m->setCaption(QStringLiteral("Autre Doc"));
  for (ui::Menu* m : {&mnuPrintChoixRappel, &mnuPreviewChoixRappel}) {
    m->setCaption(QStringLiteral("Rappel"));
    m->setEnabled(false);
  }
  for (auto* a : {&mnuPrintId, &mnuPreviewId})
    (*a)[0].setCaption(QStringLiteral("Documents personnalisés"));

  mnuAvoir.setCaption(QStringLiteral("Avoir"));
  mnuAvoir.setVisible(false);
  mnuEditAvoir.setCaption(QStringLiteral("Édition"));
  mnuPrintAvoir.setCaption(QStringLiteral("Imprimer"));
  mnuAnnulerAvoir.setCaption(QStringLiteral("Annuler"));
  mnuLivraison.setName(QStringLiteral("mnuLivraison"));
  mnuLivraison.setCaption(QStringLiteral("Livraison"));
  mnuLivraison.setVisible(false);
  mnuEditLivr.setCaption(QStringLiteral("Éditer"));
  mnuPrint.setCaption(QStringLiteral("Imprimer"));
  mnuPrintBon.setName(QStringLiteral("mnuPrintBon"));
  for (int k = 0; k < 3; ++k) mnuPrintBon[k].setCaption(QStringLiteral("Bon de livraison %1").arg(k + 1));
  mnuAnnulerLivr.setCaption(QStringLiteral("Annuler"));

  mnuPrintDoc.Click = [this] { mnuPrintDoc_Click(); };
  mnuPreviewDoc.Click = [this] { mnuPreviewDoc_Click(); };
  mnuPrintThis.Click = [this](int Index) { mnuPrintThis_Click(Index); };
  mnuPreviewThis.Click = [this](int Index) { mnuPreviewThis_Click(Index); };
  mnuPrintMult.Click = [this] { mnuPrintMult_Click(); };
  mnuPrintChoixRappel.Click = [this] { mnuPrintChoixRappel_Click(); };
  mnuPreviewChoixRappel.Click = [this] { mnuPreviewChoixRappel_Click(); };
  mnuPrintId.Click = [this](int Index) { mnuPrintId_Click(Index); };
  mnuPreviewId.Click = [this](int Index) { mnuPreviewId_Click(Index); };
  mnuEditAvoir.Click = [this] { mnuEditAvoir_Click(); };
  mnuPrintAvoir.Click = [this] { mnuPrintAvoir_Click(); };
  mnuEditLivr.Click = [this] { mnuEditLivr_Click(); };
  mnuPrintBon.Click = [this](int Index) { mnuPrintBon_Click(Index); };
}

void FrmMain::AfficheMenuImpression() { PopupMenu(mnuPrintDoc); }
void FrmMain::AfficheMenuApercu() { PopupMenu(mnuPreviewDoc); }
void FrmMain::AfficheMenuAvoir() { PopupMenu(mnuAvoir); }

// Opening a popup recomputes the document before any entry prints it; the reminder letter is
// offered for an invoice only.
void FrmMain::mnuPrintDoc_Click() {
  Montant(0);
  mnuPrintChoixRappel.setEnabled(ucNFact1.ListIndex == 1);
}
void FrmMain::mnuPreviewDoc_Click() {
  Montant(0);
  mnuPreviewChoixRappel.setEnabled(ucNFact1.ListIndex == 1);
}

namespace {

// What the reminder letter reads of the window beyond the printed page.
modPrintCode::ValeursRappel ValeursFenetre(FrmMain& f) {
  modPrintCode::ValeursRappel v;
  v.net = f.txtNet.tag();
  for (int k : f.lblPaiement.indices()) v.paiements << f.lblPaiement[k].tag();
  v.titreClient = f.lblClient[1].tag();
  return v;
}

}  // namespace

void FrmMain::mnuPrintChoixRappel_Click() {
  modPrintCode::ImprimeRappel(MiseEnPageImprimee(), ValeursFenetre(*this), false, this);
}

void FrmMain::mnuPreviewChoixRappel_Click() {
  modPrintCode::ImprimeRappel(MiseEnPageImprimee(), ValeursFenetre(*this), true, this);
}

void FrmMain::mnuPrintThis_Click(int Index) {
  modPrintCode::ImprimeDevisFacture(MiseEnPageImprimee(), false, false, Index == 1, this);
}

void FrmMain::mnuPreviewThis_Click(int Index) {
  modPrintCode::ImprimeDevisFacture(MiseEnPageImprimee(), true, false, Index == 1, this);
}

std::optional<modele_doc::Disposition> FrmMain::DispositionImprimee(int Position) {
  const QString fichier = docs_ini::FichierDocs(Module1::DataPath);
  const QStringList noms = docs_ini::NomsDocs(fichier);
  if (Position < 1 || Position > noms.size()) {
    ui::MsgBox(QStringLiteral("Ce document personnalisé n'existe plus dans Docs.ini."),
               ui::vbOKOnly | ui::vbExclamation);
    MenusDocsPerso();
    return std::nullopt;
  }
  const document::MiseEnPage page = MiseEnPageImprimee();
  return docs_ini::OuvreDoc(fichier, noms.at(Position - 1), [&page](const QString& Balise) {
    return champs::LibelleBalise(Balise, page);
  });
}

// Entry Index names the layout at position Index + 1 of Docs.ini.
void FrmMain::mnuPrintId_Click(int Index) {
  if (const auto d = DispositionImprimee(Index + 1))
    modPrintCode::ImprimeDocument(*d, MiseEnPageImprimee(), false, false, this);
}

void FrmMain::mnuPreviewId_Click(int Index) {
  if (const auto d = DispositionImprimee(Index + 1))
    modPrintCode::ImprimeDocument(*d, MiseEnPageImprimee(), true, false, this);
}

void FrmMain::mnuPrintMult_Click() { frmPrintMult->Show(); }

void FrmMain::mnuEditAvoir_Click() { EditeAvoir(); }

void FrmMain::mnuPrintAvoir_Click() {
  QStringList captions{QString()};
  for (int k = 0; k < 5; ++k) captions << lblAvoir[k].caption();
  modPrintCode::ImprimeAvoir(MiseEnPageImprimee(), true, false, captions, this);
}

void FrmMain::AfficheMenuLivraison() {
  try {
    for (int k : mnuPrintBon.indices())
      if (k >= 3) mnuPrintBon.Unload(k);
    for (int k = 1; k < 3; ++k) mnuPrintBon[k].setVisible(false);
    mnuPrintBon[0].setVisible(true);
    mnuPrintBon[0].setEnabled(!Module1::Livraisons(1, 1).isEmpty());
    for (int d = 1; d <= 31 && !Module1::Livraisons(d, 1).isEmpty(); ++d) {
      if (!mnuPrintBon.exists(d - 1)) mnuPrintBon.Load(d - 1);
      mnuPrintBon[d - 1].setCaption(QStringLiteral("Bon de livraison %1").arg(d));
      mnuPrintBon[d - 1].setVisible(true);
    }
  } catch (const std::exception&) {
    // A failing entry does not keep the popup from showing.
  }
  PopupMenu(mnuLivraison);
}

// The note is composed without the discount column on its own copy of the page: the window's
// option, its columns and the lines' discounts stay as they are.
void FrmMain::mnuPrintBon_Click(int Index) {
  const bool logo = fraImg.visible();
  modPrintCode::ImprimeBonLivraison(MiseEnPageImprimee(), Module1::Livraisons, true, false, Index + 1,
                                   logo, this);
  Frame1.setVisible(true);
}
