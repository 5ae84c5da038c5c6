// Search mode of the journal window: the content search over the document files of the visible
// rows, the switch between content search and reference filters, the opening or duplication of
// a document in the editor; and the comment of the selected document, read and written in its
// file.
#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modOrthographe.h"
#include "document/fichiers_documents.h"
#include "document/documents_etat.h"
#include "payments/frmPay.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "document/ouvert.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace rg = platform::regional;

void FrmPay::optSearch_Click(int Index) {
  fraSearch.setVisible(Index == 0);
  fraRef.setVisible(Index == 1);
}

QString FrmPay::FichierLigne(int Ligne) {
  if (Ligne < 1 || Ligne >= gridFact.rows()) return {};
  const QString lettre = gridFact.textMatrix(Ligne, 0);
  const QString numero = gridFact.textMatrix(Ligne, 2);
  const QString f = etatdoc::ChercheDocument(numero, lettre == QStringLiteral("D"), lettre == QStringLiteral("C"));
  if (!f.isEmpty()) return f;
  // Not in the folders of its stored state (a file moved by hand between the state folders): the
  // file the row was read from, while it is still there.
  const QString lu = FichiersLus.value(lettre + u' ' + numero);
  return !lu.isEmpty() && platform::paths::fileExists(lu) ? lu : QString();
}

void FrmPay::cmdSearch_Click() {
  ui::Screen::setMousePointer(ui::vbHourglass);
  const QString texte = txtSearch.text();
  bDatesModifiees = false;
  FiltreGrille();
  if (!texte.isEmpty()) {
    gridFact.setVisible(false);
    gridFact.setRedraw(false);
    bOccupe = true;
    txtSearch.setText(texte);
    bOccupe = false;
    const QString motif = QStringLiteral("*") + texte.toUpper() + QStringLiteral("*");
    etatdoc::Index::Portee listes;
    for (int r = 1; r < gridFact.rows(); ++r) {
      if (gridFact.rowHeight(r) <= 0) continue;
      const QString f = FichierLigne(r);
      QString erreur;
      const QString contenu = f.isEmpty() ? QString() : etatdoc::LitTexte(f, &erreur);
      const bool trouve = !f.isEmpty() && erreur.isEmpty() && rg::like(contenu.toUpper(), motif);
      gridFact.setRowHeight(r, trouve ? 240 : 0);
    }
    gridFact.setRedraw(true);
    gridFact.setVisible(true);
  }
  ui::Screen::setMousePointer(ui::vbDefault);
}

void FrmPay::cmdOpen_Click(int Index) {
  if (cmbNFacture.listIndex() < 0) {
    ui::MsgBox(QStringLiteral("Sélectionnez d'abord la facture à ouvrir"), ui::vbInformation);
    return;
  }
  const QString fichier = FichierLigne(cmbNFacture.listIndex() + 1);
  if (fichier.isEmpty()) {
    ui::MsgBox(QStringLiteral("Erreur - Le fichier n'a pas été trouvé"), ui::vbCritical);
    return;
  }
  // The editor's changed document is saved first; a save that did not complete (refused,
  // cancelled or failed) stops the opening with the editor and this window untouched.
  if (!document::Ouvert(true)->OuvreDocumentRecherche(fichier, Index == 0 ? 0 : -1, [this] { Hide(); }))
    return;
  Unload();
}

void FrmPay::gridFact_DblClick() {
  if (!bRecherche || gridFact.mouseRow() < 1) return;
  cmdOpen_Click(0);
  if (document::DocumentOuvert* o = document::Ouvert())
    for (int k = 1; k < o->NombreLignes(); ++k) o->Montant(k);
}

// ---- Comments -------------------------------------------------------------------------------------

QString FrmPay::commentaire() {
  if (cmbNFacture.listIndex() < 0) return {};
  const QString f = FichierLigne(cmbNFacture.listIndex() + 1);
  if (f.isEmpty()) return {};
  return modFiles::LitIni(QStringLiteral("Comment"), QStringLiteral("Texte"), f, QString());
}

void FrmPay::cmdModifyComment_Click() {
  txtComment.setEnabled(true);
  cmdModifyComment.setEnabled(false);
  cmdSaveComment.setEnabled(true);
  cmdUndoComment.setEnabled(true);
}

void FrmPay::cmdUndoComment_Click() {
  txtComment.setText(commentaire());
  txtComment.setEnabled(false);
  cmdModifyComment.setEnabled(true);
  cmdSaveComment.setEnabled(false);
  cmdUndoComment.setEnabled(false);
}

void FrmPay::cmdSaveComment_Click() {
  const QString f = FichierLigne(cmbNFacture.listIndex() + 1);
  QString texte = txtComment.text();
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  if (f.isEmpty() || modFiles::EcritIni(QStringLiteral("Comment"), QStringLiteral("Texte"), texte, f) == 0) {
    ui::MsgBox(f.isEmpty() ? QStringLiteral("Le document de cette ligne n'a pas été trouvé : le commentaire "
                                            "n'est pas enregistré.")
                           : QStringLiteral("Le commentaire n'a pas pu être écrit dans ") + f,
               ui::vbExclamation);
    return;
  }
  txtComment.setEnabled(false);
  cmdModifyComment.setEnabled(true);
  cmdSaveComment.setEnabled(false);
  cmdUndoComment.setEnabled(false);
  if (document::DocumentOuvert* o = document::Ouvert(); o && o->NumeroDocument() == cmbNFacture.text())
    o->AfficheCommentaire(texte);
}
