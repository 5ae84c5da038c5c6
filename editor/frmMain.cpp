// The main window's construction, where each subsystem sets up its own controls at design time.
#include "editor/frmMain.h"

#include "core/Module1.h"
#include "core/modOrthographe.h"
#include "editor/frmMain_portes.h"
#include "editor/document_fenetre.h"
#include "lists/facture_ouverte.h"
#include "settings/page.h"
#include "shell/principale.h"
#include "ui/saisie_differee.h"

FrmMain::FrmMain() : ui::Form(QStringLiteral("frmMain")) {
  designLines();
  designLayout();
  designTotals();
  designClients();

  designDocument();
  designImpression();
  designPDF();
  designCommandes();
  designCouleurs();
  designModeEdition();
  designSouris();
  designPolices();
  // The document's one question, asked by the close of the window at its own step (after the
  // other windows, whose answers may change the document) and by every command that replaces the
  // document (TestSave): Oui saves, Non drops the changes, Annuler keeps the window and the
  // document as they were. Escape only closes what is open in the window.
  ui::Form::WaysOut sorties;
  sorties.changed = [] { return Module1::bModifie; };
  // A save that left the window on a new document (an accepted quote made into an invoice) keeps
  // the window, so that the new document is not left without a question.
  sorties.save = [this] { return EnregistrerDoc() && !Module1::bModifie; };
  sorties.askedByWindow = true;
  sorties.escapeLeaves = false;
  setWaysOut(std::move(sorties));
  setMainForm(this);
}

FrmMain::~FrmMain() = default;

// ---- The open document as the other windows reach it -----------------------------------------

namespace {
// The other windows find the open document through the main window, loaded on demand.
const bool acces = (document::setAcces([](bool Charge) -> document::DocumentOuvert* {
                      return Charge ? &frmMain.get() : frmMain.loaded();
                    }),
                    true);
// The windows of the folders below find the main window through their own doors.
const bool portes = (shell::setAccesPrincipale(&editor::FenetrePrincipale),
                     settings::setAccesPage(&editor::PagePrincipale),
                     lists::setAccesFacture(&editor::FactureOuverte), true);
}  // namespace

document::Chiffres FrmMain::ChiffresFenetre() {
  document::Chiffres c;
  c.brut = txtBrut.tag();
  for (int k = 0; k < 3; ++k) c.tva[static_cast<size_t>(k)] = lblTVA[7 + 4 * k].tag();
  c.totalTVA = txtTotTVA.tag();
  c.net = txtNet.tag();
  return c;
}

QString FrmMain::NumeroDocument() { return ucNFact1.numero(); }

int FrmMain::NombreLignes() { return txtN.Count(); }

QString FrmMain::LegendeReference(int n) { return chkRef[n].caption(); }

bool FrmMain::OuvreDocumentRecherche(const QString& File, int Mode,
                                     const std::function<void()>& AvantOuverture) {
  if (!TestSave(1)) return false;
  // A file that is not a document leaves the open document as it was.
  const std::optional<vur::Document> doc = modFiles::LitDocument(File);
  if (!doc) return false;
  // From the search window's closing on, what the user types waits for the document, shown whole.
  ui::SaisieDifferee attente;
  modOrthographe::bOrthoActif = false;
  for (int i : picErreur.indices())
    if (i > 0) picErreur.Unload(i);
  if (AvantOuverture) AvantOuverture();
  NewFD(0);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&Frame1, &fraGauche, &Frame2, &fraOptions})
    c->setVisible(false);
  modFiles::OuvreDocument(File, Mode, *doc);
  lstArticles.setVisible(false);
  if (Mode == 0) ucNFact1.setEnabled(false);
  VScroll1.setValue(0);
  Frame1.setVisible(true);
  ColsWidth();
  // The year folders of the document's date, without marking it changed or renumbering it.
  Module1::bDateCode = true;
  DTPicker1_Change();
  Module1::bModifie = false;
  Module1::bDateCode = false;
  ucNFact1.setEnabled(true);
  modOrthographe::bOrthoActif = true;
  return true;
}
