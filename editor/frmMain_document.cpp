// The open document as a whole in the main window: clearing it into a new document (NewFD), the
// save question (TestSave), the save command (EnregistrerDoc) with the file-name cleaner
// (TestCar), the "Nouveau" menu, and the open and duplicate commands.
#include <algorithm>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "editor/param_ini.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "core/modOrthographe.h"
#include "editor/enregistrement_document.h"
#include "editor/document_fenetre.h"
#include "document/fichiers_documents.h"
#include "document/montants.h"
#include "document/recalcul.h"
#include "document/document_garde.h"
#include "document/vur.h"
#include "platform/paths.h"
#include "platform/memoire.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"
#include "ui/saisie_differee.h"
#include "ui/units.h"

namespace rg = platform::regional;


bool FrmMain::NewFD(int FD) {
  if (!modFiles::bImpressionLot && !TestSave(0)) return false;
  modFiles::bRemplissage = true;
  UnloadFD = true;
  ui::Screen::setMousePointer(ui::vbHourglass);
  MontrePage(false);

  Module1::bRemarquePerso = false;
  optRemarque[0].setValue(true);
  fraRemarque.setVisible(false);
  txtRemarque.setText(QString());
  modFiles::VideLignes();
  cmbVendeurs.setListIndex(-1);
  for (int n = 0; n < 6; ++n) lblClient[n].setCaption(QString());
  lblClient[0].setTag(QString());
  lblClient[1].setTag(QString());
  txtRef[3].setText(QString());
  ucNFact1.Numero.clear();
  ucNFact1.setText(QString());

  // Every line but line 0 goes, then line 0 is emptied.
  const bool lignes = txtN.UBound() >= 1;
  for (int i = txtN.UBound(); i >= 1; --i) {
    modFiles::bRemplissage = true;
    cmdKillLine_Click(i);
  }
  // The memory of a document's lines goes back to the system once the window is idle.
  if (lignes) platform::RendMemoireAuRepos();
  UnloadFD = false;
  modFiles::bRemplissage = true;
  for (auto* a : {&txtN, &txtD, &txtU, &txtR, &txtQ, &txtM}) (*a)[0].setText(QString());
  txtN[0].setTag(QString());
  txtD[0].setTag(QString());
  txtR[0].setTag(QString());
  txtU[0].setTag(QStringLiteral("0"));
  txtQ[0].setTag(QStringLiteral("0"));
  txtM[0].setTag(QStringLiteral("0"));
  imgArt[0].setPicture(ui::Picture());
  imgArt[0].setTag(QString());
  imgArt[0].setVisible(false);
  txtD[0].setHeight(txtN[0].height());
  HauteursLignes = {txtD[0].height()};
  lstArticles.setVisible(false);
  fraSsTot.setVisible(false);

  for (int n = 0; n < 3; ++n) txtRef[n].setText(QString());
  lblTVA[1].setTag(QString());
  lblAvoir[1].setCaption(QString());
  // The rates in force, read afresh.
  for (int k = 1; k <= 3; ++k) {
    const QString t = modFiles::NormaliseNombre(
        modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k),
                         Module1::FichierParam(Module1::DataPath), QString()));
    ui::Label& l = lblTVA[2 + 4 * k];
    const bool nombre = rg::isNumeric(t);
    l.setTag(nombre ? t : QStringLiteral("0"));
    l.setCaption((nombre ? t : QStringLiteral("0")) + u'%');
  }
  cmdTVADefaut[0].setVisible(false);
  cmbTVA[0].setListIndex(-1);
  lblRemarque.setCaption(QString());
  lblRemarque.setBorderStyle(0);
  ucNFact1.ListIndex = -1;
  ucNFact1.setEnabled(true);
  // Today's date, and the year folders of today.
  Module1::bDateCode = true;
  DTPicker1.setValue(rg::today());
  DTPicker1_Change();
  Module1::bDateCode = false;
  fraEcheance.setVisible(false);
  VScroll1.setValue(0);
  lblStock[0].setCaption(QString());
  // No credit note; the totals on their base rows.
  txtMontantAvoir.setText(QString());
  txtMontantAvoir.setTag(QStringLiteral("0"));
  txtTotalHT.setTop(435);
  txtBrut.setTop(435);
  txtTVA.setTop(720);
  txtTotTVA.setTop(720);
  txtTotalTTC.setTop(1005);
  txtNet.setTop(1005);
  txtMontantAvoir.setVisible(false);
  txtTitreAvoir.setVisible(false);
  cmbEtat.setListIndex(-1);
  modFiles::bCommentaire = false;
  fraComment.setVisible(false);
  imgComment[1].setVisible(true);
  imgComment[0].setVisible(false);
  txtComment.setText(QString());
  FichierDocument.clear();

  modFiles::bRemplissage = false;
  UnloadFD = false;
  ColsWidth();
  Montant(0);
  if (FD > 0) {
    ucNFact1.FD = FD == 2 ? modFiles::TextesDoc[2] : modFiles::TitreDevis;
    ucNFact1.Command(static_cast<float>(FD));
    if (cmbEtat.listCount() > 0) cmbEtat.setListIndex(0);
  }
  Module1::bModifie = false;
  MontrePage(true);
  txtN[0].setVisible(txtCol[0].visible());
  DeplaceFrBas();
  ui::Screen::setMousePointer(ui::vbDefault);
  return true;
}

namespace modFiles {

bool DonneesSaisies(FrmMain& f) {
  if (!Module1::bModifie) return false;
  if (!montants::MontantNul(f.txtNet.tag(), montants::Decimales(recalcul::CodeDecimales()))) return true;
  const vur::Document d = f.DocumentFenetre();
  return std::any_of(d.Lignes.begin(), d.Lignes.end(), garde::LigneSaisie);
}

}  // namespace modFiles

bool FrmMain::TestSave(int Force) {
  if (modFiles::bRemplissage) return true;
  if (!modFiles::DonneesSaisies(*this)) Module1::bModifie = false;
  // The question of the window's ways out: Oui saves, Non goes on without, Annuler stops the
  // caller with the document as it was.
  const bool suite = MayLeave();
  if (Force != 0 && suite) Module1::bModifie = false;
  return suite;
}

bool FrmMain::EnregistrerDoc() {
  platform::Avertissements nonDits;
  const bool ok = EnregistrerDoc(nonDits);
  // A save that stopped without a box: its warnings go to the log.
  platform::Consigne(nonDits);
  return ok;
}

bool FrmMain::EnregistrerDoc(platform::Avertissements& AvantLui) {
  if (ucNFact1.ListIndex == -1) {
    ui::MsgBox(modFiles::TexteMessage(17), ui::vbOKOnly | ui::vbInformation);
    bSauveRefusee = true;
    return false;
  }
  if (ucNFact1.ListIndex == 2) {
    ui::MsgBox(modFiles::TexteMessage(18), ui::vbOKOnly);
    return false;
  }
  if (cmbEtat.listIndex() == -1) {
    ui::MsgBox(modFiles::TexteMessage(19), ui::vbOKOnly);
    bSauveRefusee = true;
    cmbEtat.SetFocus();
    return false;
  }
  // A client block typed by hand has its first line as the client key, in the file name too.
  if (lblClient[0].tag().isEmpty()) lblClient[0].setTag(lblClient[0].caption());
  const QString nom = TestCar(lblClient[0].tag()) + u'_' + ucNFact1.Numero + u'_' +
                      rg::formatDate(DTPicker1.value(), QStringLiteral("yyyyMMdd"));
  ui::Screen::setMousePointer(ui::vbHourglass);
  const int genre = ucNFact1.ListIndex;
  const bool ok = modFiles::SauveDocument(*this, nom, genre + 1, cmbEtat.listIndex() + 1, 0, AvantLui);
  // An accepted quote the user made into an invoice after its save leaves the window on that new
  // invoice, which no file holds yet: it counts as changed, so that every way out asks for it.
  if (ok) Module1::bModifie = ucNFact1.ListIndex != genre;
  ui::Screen::setMousePointer(ui::vbDefault);
  return ok;
}

QString FrmMain::TestCar(const QString& n) {
  QString s = n;
  for (QChar c : {u'/', u'\\', u'?', u'!', u':', u'*', u'<', u'>'}) s.replace(c, u'_');
  s.remove(u'"');
  return s;
}

namespace {

// A new quote (FD 1) or invoice (FD 2). A save question answered Annuler, or a save that did not
// happen, leaves the document and its number as they were.
void Nouveau(FrmMain& f, int FD) {
  const QString texte = f.ucNFact1.text();
  const float type = modFiles::TypeDocCharge;
  const long numero = modFiles::NumDocCharge;
  f.ucNFact1.setText(QString());
  modFiles::TypeDocCharge = FD == 1 ? 2 : 1;
  modFiles::NumDocCharge = 0;
  if (f.NewFD(FD)) return;
  f.ucNFact1.setText(texte);
  modFiles::TypeDocCharge = type;
  modFiles::NumDocCharge = numero;
}

}  // namespace

void FrmMain::mnuNewDevis_Click() { Nouveau(*this, 1); }

void FrmMain::mnuNewFacture_Click() { Nouveau(*this, 2); }

// ---- Open and duplicate ----------------------------------------------------------------------

namespace {

// The ".vur" file the user picks, starting in this year's folder; "" when cancelled.
QString ChoisitFichier(FrmMain& f, const QString& Titre) {
  f.CommonDialog1.dialogTitle = Titre;
  f.CommonDialog1.initDir = platform::paths::join(
      Module1::DataPath, rg::formatDate(rg::today(), QStringLiteral("yyyy")));
  f.CommonDialog1.filter = QStringLiteral("Fichiers VUR | *.vur");
  f.CommonDialog1.fileName.clear();
  if (!f.CommonDialog1.ShowOpen()) return {};
  return f.CommonDialog1.fileName;
}

}  // namespace

// The save question is answered once: the document then counts as unchanged, so that clearing
// the window asks nothing more. A Cancel in the file dialog gives the document its flag back: it
// stays as it was, changes and all.
bool FrmMain::OuvrirDoc() {
  if (!TestSave(0)) return false;
  const bool modifie = Module1::bModifie;
  Module1::bModifie = false;
  const QString fichier = ChoisitFichier(*this, QStringLiteral("Ouvrir Facture ou Devis"));
  if (fichier.isEmpty()) {
    Module1::bModifie = modifie;
    return false;
  }
  return OuvreFichier(fichier, false);
}

bool FrmMain::DupliquerDoc() {
  if (!TestSave(0)) return false;
  const bool modifie = Module1::bModifie;
  Module1::bModifie = false;
  const QString fichier =
      ChoisitFichier(*this, QStringLiteral("Créer à partir d'une facture ou d'un devis existant"));
  if (fichier.isEmpty()) {
    Module1::bModifie = modifie;
    return false;
  }
  return OuvreFichier(fichier, true);
}

bool FrmMain::OuvreFichier(const QString& File, bool Copie) {
  // A file that is not a document leaves the open document as it was.
  const std::optional<vur::Document> doc = modFiles::LitDocument(File);
  if (!doc) return false;
  // What the user types meanwhile waits for the document, shown whole.
  ui::SaisieDifferee attente;
  // The page is painted once, when the old lines are gone and the new ones read and placed.
  ui::PaintPause pause(Frame1);
  modOrthographe::bOrthoActif = false;
  for (int k : picErreur.indices())
    if (k > 0) picErreur.Unload(k);
  if (!NewFD(0)) {
    modOrthographe::bOrthoActif = true;
    return false;
  }
  if (!Copie) Frame1.setVisible(false);
  modFiles::OuvreDocument(File, Copie ? -1 : 0, *doc);
  lstArticles.setVisible(false);
  if (!Copie) {
    VScroll1.setValue(0);
    Frame1.setVisible(true);
    ColsWidth();
    // The year folders of the document's year; the date itself and the number stay as read.
    Module1::bDateCode = true;
    DTPicker1_Change();
    Module1::bDateCode = false;
  }
  Module1::bModifie = false;
  modOrthographe::bOrthoActif = true;
  return true;
}

// ---- Comment panel -------------------------------------------------------------------------------

void FrmMain::MarqueCommentaire() {
  modFiles::bCommentaire = !txtComment.text().isEmpty();
  imgComment[0].setVisible(modFiles::bCommentaire);
  imgComment[1].setVisible(!modFiles::bCommentaire);
}

void FrmMain::ArreteOrthographe() {
  timerOrtho.setEnabled(false);
  EffaceMarques();
}

void FrmMain::AfficheCommentaire() {
  fraComment.Move(7560, 3480);
  fraComment.setVisible(!fraComment.visible());
  MarqueCommentaire();
  if (fraComment.visible()) {
    fraComment.ZOrder(0);
    txtComment.SetFocus();
  } else {
    ArreteOrthographe();
  }
  // Opening and closing the panel counts as a change, typed or not.
  Module1::bModifie = true;
}

void FrmMain::AfficheCommentaire(const QString& Texte) {
  const bool modifie = Module1::bModifie;
  txtComment.setText(Texte);
  MarqueCommentaire();
  Module1::bModifie = modifie;
}

void FrmMain::SuitFichier(const QString& File, int Etat) {
  FichierDocument = platform::paths::resolve(File);
  if (Etat < 0 || Etat >= cmbEtat.listCount() || cmbEtat.listIndex() == Etat) return;
  // The state list's click shows or hides the payment and delivery commands of the state; what
  // the file now holds is no change of the user's.
  const bool modifie = Module1::bModifie;
  cmbEtat.setListIndex(Etat);
  Module1::bModifie = modifie;
}

void FrmMain::lblUndoComment_Click() { AfficheCommentaire(); }
