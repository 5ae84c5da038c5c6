// The open document and its file: the window's controls as a document's values and back
// (DocumentFenetre, RempliFenetre) and the reader (OuvreDocument, LitDocument). The writer is
// editor/enregistrement_document.cpp.
#include "editor/document_fenetre.h"

#include <QDir>
#include <QElapsedTimer>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "editor/param_ini.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "core/modOrthographe.h"
#include "document/fichiers_documents.h"
#include "document/numerotation.h"
#include "document/vur.h"
#include "platform/cp1252.h"
#include "platform/cp1252_noms.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "editor/rabais_lignes.h"
#include "ui/dialogs.h"
#include "ui/saisie_differee.h"
#include "ui/units.h"
#include "ui/ui.h"

namespace rg = platform::regional;
namespace paths = platform::paths;

namespace {

QString Drapeau(int v) { return v == ui::vbChecked ? QStringLiteral("1") : QStringLiteral("0"); }

// The whole number a text holds, when it holds one.
std::optional<int> Entier(const QString& t) {
  long long n = 0;
  if (!numerotation::EntierDe(t, n)) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace

// ---- The window as values, and back --------------------------------------------------------------

vur::Document FrmMain::DocumentFenetre() {
  vur::Document d;
  for (int n = 0; n < 6; ++n) d.Info[n] = lblClient[n].caption();
  d.Info6 = lblClient[0].tag();
  d.Info7 = lblClient[1].tag();
  d.Num = txtRef[3].text();
  d.Type = QString::number(ucNFact1.ListIndex);
  d.NFacture = ucNFact1.Numero;
  d.Date = rg::dateToText(DTPicker1.value());
  d.Etat = QString::number(cmbEtat.listIndex());
  d.Langue = QString::number(cmbLangue.listIndex());
  d.Net = txtNet.tag();
  d.Vendeur = cmbVendeurs.text();
  d.TVA = Drapeau(chkSansTVA.value());
  for (int k = 1; k <= vur::NbLivraisons; ++k) d.DateLivr[k] = Module1::Livraisons(k, 1);
  d.ColRab = Drapeau(chkMasqueR.value());
  for (int n = 0; n < 3; ++n)
    if (txtRef[n].visible()) d.Ref[n] = txtRef[n].text();
  const int nb = txtN.UBound() + 1;
  d.Lignes.resize(static_cast<size_t>(nb));
  for (int i = 0; i < nb; ++i) {
    vur::LigneDocument& l = d.Lignes[static_cast<size_t>(i)];
    l.Art = txtN[i].text();
    l.Img = imgArt[i].tag();
    l.sTot = txtN[i].tag();
    l.Descr = txtD[i].text();
    l.Unit = txtU[i].text();
    l.Rab = txtR[i].text();
    l.Quant = txtQ[i].text();
    l.Tva = QString::number(cmbTVA[i].listIndex());
    for (int k = 1; k <= vur::NbLivraisons; ++k) l.Livr[k] = Module1::Livraisons(k, i + 2);
    l.Stock = lblStock[i].caption();
    l.Achat = txtD[i].tag();
  }
  d.Echeance = fraEcheance.visible() ? rg::dateToText(DTPicker2.value()) : QString();
  for (int k = 0; k < 3; ++k) {
    QString c = lblTVA[6 + 4 * k].caption();
    c.chop(1);
    d.Taux[k] = c.isEmpty() ? QStringLiteral("0") : c;
  }
  for (int n = 0; n < 5; ++n) d.av[n] = lblAvoir[n].caption();
  d.Commentaire = txtComment.text();
  if (Module1::bRemarquePerso) d.Remarque = txtRemarque.text();
  // A document read from a file is written back in that file's form (UTF-8, UTF-16 ...).
  d.Forme = vur::FormeFichier(FichierDocument);
  return d;
}

namespace {

// The interval between two passes of the waiting events while a document's lines are filled:
// the screen's rate.
constexpr qint64 kImageNs = 16'000'000;

// Client block, number, header values and deliveries' dates (the reader's steps 3 to 9).
void RempliEnTete(FrmMain& f, const vur::Document& d) {
  for (int n = 0; n < 6; ++n) f.lblClient[n].setCaption(d.Info[n]);
  f.lblClient[1].setTag(QString());
  f.lblClient[0].setTag(d.Info6.isEmpty() ? f.lblClient[0].caption() : d.Info6);
  f.lblClient[1].setTag(d.Info7);
  if (d.Info7.isEmpty() && d.Info6Present) {
    if (Module1::NbCivilites == 0 && !Module1::FichierCivilite.isEmpty())
      modCSV::LoadCSV(Module1::FichierCivilite, 8);
    for (int r = 1; r <= Module1::NbCivilites && r < Module1::TabCivilites.size(); ++r)
      if (Module1::TabCivilites.at(r) == f.lblClient[0].caption()) {
        f.lblClient[1].setTag(f.lblClient[0].caption());
        break;
      }
  }
  f.txtRef[3].setText(d.Num.isEmpty() ? modFiles::NumeroClient(f.lblClient[0].tag()) : d.Num);

  // The kind: the state list and a provisional number, with the handlers live.
  modFiles::bRemplissage = false;
  const auto type = rg::isNumeric(d.Type) ? rg::toDouble(d.Type) : std::nullopt;
  modFiles::TypeDocCharge = static_cast<float>(type.value_or(0));
  f.ucNFact1.setText(QString());
  f.ucNFact1.FD = modFiles::TypeDocCharge == 1 ? modFiles::TextesDoc[2] : modFiles::TitreDevis;
  f.ucNFact1.ListIndex = static_cast<int>(rg::toWhole(modFiles::TypeDocCharge));
  f.ucNFact1_Click();
  modFiles::bRemplissage = true;

  const std::optional<int> etat = Entier(d.Etat);
  const int e = etat.value_or(-1);
  if (e >= -1 && e < f.cmbEtat.listCount()) f.cmbEtat.setListIndex(e);
  if (const auto l = Entier(d.Langue); l && *l >= -1 && *l < f.cmbLangue.listCount())
    f.cmbLangue.setListIndex(*l);
  if (const int v = f.cmbVendeurs.findItem(d.Vendeur); v >= 0) f.cmbVendeurs.setListIndex(v);
  f.chkSansTVA.setValue(d.TVA == QStringLiteral("1") ? ui::vbChecked : ui::vbUnchecked);
  for (int n = 0; n < 3; ++n) {
    const QString t = d.Ref[n].value_or(QString());
    f.txtRef[n].setText(t);
    if (!t.isEmpty()) f.txtRef[n].setVisible(true);
  }
  modFiles::VideLignes();
  for (int k = 1; k <= vur::NbLivraisons && !d.DateLivr[k].isEmpty(); ++k)
    Module1::Livraisons.set(k, 1, d.DateLivr[k]);
  const auto rab = Entier(d.ColRab);
  f.chkMasqueR.setValue(rab && *rab == 1 ? ui::vbChecked : ui::vbUnchecked);
}

// The lines (the reader's step 11).
void RempliLignes(FrmMain& f, const vur::Document& d, bool Copie) {
  const int nb = std::max<int>(1, static_cast<int>(d.Lignes.size()));
  f.ProgressBar1.setMax(std::max(nb - 1, 1));
  int livraisons = 0;
  while (livraisons < vur::NbLivraisons && !d.DateLivr[livraisons + 1].isEmpty()) ++livraisons;
  QElapsedTimer image;
  image.start();
  for (int i = 0; i < static_cast<int>(d.Lignes.size()); ++i) {
    const vur::LigneDocument& l = d.Lignes[static_cast<size_t>(i)];
    if (i > 0) f.AjoutLigneVierge();
    // Adding a line clears the filling flag: set again before the article number, so that no
    // article search runs for a number read from the file.
    modFiles::bRemplissage = true;
    f.txtN[i].setText(l.Art);
    f.ProgressBar1.setValue(i);
    // The waiting events (the progress bar's repaint among them) run once a frame, not once
    // every few lines: each pass repaints what the hidden page left bare.
    if (i == 0 || image.nsecsElapsed() >= kImageNs) {
      ui::DoEvents();
      image.start();
    }
    f.txtN[i].setTag(l.sTot);
    f.imgArt[i].setTag(l.Img);
    // A picture named the Windows way is the data folder's file it means; the tag keeps it. One
    // whose path leads out of the data folder is not read, and the user is told once (a batch
    // print says nothing).
    const QString cle = QStringLiteral("Img%1").arg(i);
    if (const QString img = modFiles::bImpressionLot
                                ? chemins::LocaliseDedans(l.Img, Module1::DataPath, cle)
                                : chemins::LocaliseImage(l.Img, Module1::DataPath, cle);
        !img.isEmpty() && paths::fileExists(img))
      f.imgArt[i].setPicture(ui::LoadPicture(img));
    else
      f.imgArt[i].setPicture(ui::Picture());
    f.txtD[i].setText(l.Descr == QStringLiteral("§") ? QString() : l.Descr);
    f.txtD[i].setTag(l.Achat);
    f.txtU[i].setText(l.Unit);
    f.txtR[i].setText(l.Rab);
    if (!l.Rab.isEmpty()) f.txtR[i].setTag(l.Rab.left(l.Rab.size() - 1));
    f.txtQ[i].setText(l.Quant);
    if (const auto c = Entier(l.Tva); c && *c >= -1 && *c < f.cmbTVA[i].listCount())
      f.cmbTVA[i].setListIndex(*c);
    if (!Copie) {
      for (int k = 1; k <= livraisons; ++k) Module1::Livraisons.set(k, i + 2, l.Livr[k]);
      f.lblStock[i].setCaption(l.Stock);
    }
  }
}

// The document's rates against the rates in force (the reader's steps 12 and 13).
void CompareTaux(FrmMain& f, const vur::Document& d) {
  if (modFiles::bImpressionLot) {
    f.lblTVA[1].setTag(QString());
    f.cmdTVADefaut[0].setVisible(false);
    return;
  }
  bool differents = false;
  for (int k = 0; k < 3; ++k) {
    QString t = modFiles::NormaliseNombre(d.Taux[k]);
    if (t.isEmpty()) t = QStringLiteral("0");
    ui::Label& l = f.lblTVA[6 + 4 * k];
    if (t != l.tag()) {
      differents = true;
      l.setCaption(t + u'%');
      l.setTag(t);
    }
  }
  if (differents) {
    ui::MsgBox(modFiles::TexteMessage(5), ui::vbOKOnly | ui::vbInformation);
    f.lblTVA[1].setTag(QStringLiteral("1"));
    f.cmdTVADefaut[0].setVisible(true);
  } else {
    f.lblTVA[1].setTag(QString());
    f.cmdTVADefaut[0].setVisible(false);
  }
}

// Number, date and kind (the reader's step 14).
void RempliNumero(FrmMain& f, const vur::Document& d, bool Copie) {
  const float commande = modFiles::TypeDocCharge == 1 ? 2 : 1;
  if (Copie) {
    f.ucNFact1.Numero.clear();
    f.ucNFact1.Command(commande);
    modFiles::NumDocCharge = 0;
    f.lblStock[0].setCaption(QString());
    // The copy is numbered at once from the counter of its kind: the number shown is the
    // number saved.
    modFiles::bRemplissage = false;
    f.ucNFact1_Click();
    f.ucNFact1.setText(f.ucNFact1.FD + QStringLiteral(" n° ") + f.ucNFact1.Numero);
    modFiles::bRemplissage = true;
    // A copy is a new document: it starts in the first state of its kind, whatever state the
    // document it was made from had reached (a paid invoice's copy is not paid).
    if (f.cmbEtat.listCount() > 0) f.cmbEtat.setListIndex(0);
    return;
  }
  f.ucNFact1.Numero = d.NFacture;
  if (const auto date = rg::toDate(d.Date)) f.DTPicker1.setValue(*date);
  long long n = 0;
  const bool garde = numerotation::SequenceDe(d.NFacture, n);
  if (garde) modFiles::NumDocCharge = static_cast<long>(n);
  f.ucNFact1.Command(commande);
  // The number read is kept by every later choice of the same kind (1 an invoice's, 2 a quote's).
  if (garde) modFiles::TypeDocCharge = f.ucNFact1.ListIndex == 1 ? 1 : 2;
  if (const auto e = rg::toDate(d.Echeance)) {
    f.DTPicker2.setValue(*e);
    f.fraEcheance.setVisible(true);
  } else {
    f.fraEcheance.setVisible(false);
  }
}

}  // namespace

void FrmMain::RempliFenetre(const vur::Document& d, bool Copie) {
  modFiles::bRemplissage = true;
  const bool ortho = modOrthographe::bOrthoActif;
  modOrthographe::bOrthoActif = false;
  EffaceMarques();
  RempliEnTete(*this, d);
  ui::DoEvents();
  MontrePage(false);
  ProgressBar1.setVisible(true);
  RempliLignes(*this, d, Copie);
  CompareTaux(*this, d);
  RempliNumero(*this, d, Copie);
  if (!Copie)
    for (int n = 0; n < 5; ++n) lblAvoir[n].setCaption(d.av[n]);
  txtComment.setText(d.Commentaire);
  MarqueCommentaire();
  if (d.Remarque && !d.Remarque->isEmpty()) {
    Module1::bRemarquePerso = true;
    lblRemarque.setCaption(*d.Remarque);
    optRemarque[1].setValue(true);
    txtRemarque.setText(*d.Remarque);
  } else {
    Module1::bRemarquePerso = false;
    optRemarque[0].setValue(true);
  }
  fraRemarque.setVisible(false);
  chkImages_Click();
  // Lines that carry discounts open with the discount column shown, whatever the file's option:
  // a hidden column would keep them out of sight and the next layout would erase them.
  if (chkMasqueR.value() == ui::vbChecked && lignes::RabaisSaisis(*this)) chkMasqueR.setValue(ui::vbUnchecked);
  modFiles::bRemplissage = false;
  // The columns as the option read says (the handler of the box did not run while filling).
  if (txtCol[3].visible() != (chkMasqueR.value() != ui::vbChecked)) ColsWidth();
  ui::DoEvents();
  ProgressBar1.setVisible(false);
  fraRecalcul.setVisible(true);
  fraRecalcul.ZOrder(0);
  UnloadFD = true;
  Montant(0);
  UnloadFD = false;
  MontrePage(true);
  DeplaceFrBas();
  modOrthographe::bOrthoActif = ortho;
  ui::Screen::setMousePointer(ui::vbDefault);
  fraRecalcul.setVisible(false);
}

void FrmMain::MontrePage(bool v) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&fraGauche, &Frame1, &Frame2, &fraOptions})
    c->setVisible(v);
}

namespace modFiles {

void OuvreDocument(const QString& File, int Mode) {
  OuvreDocument(File, Mode, vur::LitFichier(File));
}

void OuvreDocument(const QString& File, int Mode, const vur::Document& Doc) {
  // The window lets events run while it fills: what the user types waits for the document.
  ui::SaisieDifferee attente;
  ui::Screen::setMousePointer(ui::vbHourglass);
  frmMain->RempliFenetre(Doc, Mode != 0);
  frmMain->FichierDocument = Mode == 0 ? paths::resolve(File) : QString();
}

std::optional<vur::Document> LitDocument(const QString& File) {
  vur::Lecture l = vur::Charge(File);
  if (l.lu()) {
    // Characters another program left in the file that no document keeps (a NUL, a control):
    // named now; the save asks before leaving them out.
    if (const QString perdus = vur::CaracteresPerdus(l.doc); !perdus.isEmpty())
      ui::MsgBox(QStringLiteral("Le fichier « %1 » contient des caractères qu'un document ne peut pas "
                                "garder : %2\r\nLe document est ouvert tel quel ; son enregistrement "
                                "vous demandera de les retirer.")
                     .arg(QDir::toNativeSeparators(File), platform::cp1252::nomsDesCaracteres(perdus)),
                 ui::vbOKOnly | ui::vbExclamation);
    return std::move(l.doc);
  }
  ui::MsgBox(vur::MessageRefus(File, l), ui::vbOKOnly | ui::vbExclamation);
  return std::nullopt;
}

}  // namespace modFiles
