// Inserting and deleting document lines, and sub-total lines: the contents of the lines below
// move with everything that belongs to a line (picture, stock figure, delivered quantities), and
// the counts of the sub-totals that cover the moved lines follow.
#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "editor/frmAlerte.h"
#include "platform/regional.h"
#include "editor/lines_geometry.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace {

const QString kInfoSousTotal =
    QStringLiteral("Double-clic pour définir le nombre de lignes à additionner");

// The count of a sub-total mark, or nothing when the tag is no number (an ordinary line).
std::optional<int> compte(const QString& tag) {
  // The tag of txtN is what makes a line a sub-total: a number c there means the line adds up the
  // c lines just above it. "0" is a number too, so a sub-total whose count is not chosen yet is
  // already told apart from an ordinary line.
  const auto v = platform::regional::toDouble(tag);
  if (!v) return std::nullopt;
  return static_cast<int>(platform::regional::toWhole(*v));
}

}  // namespace

// ---- Moving a line's contents ---------------------------------------------------------------

void FrmMain::CopieLigne(int From, int To, bool Suppression) {
  ui::Image& src = imgArt[From];
  ui::Image& dst = imgArt[To];
  if (!src.tag().isEmpty()) {
    dst.setTag(src.tag());
    dst.setPicture(src.picture());
    dst.Move(txtCol[0].left(), txtN[To].top() + txtN[To].height(), txtCol[0].width());
    AjusteImgArt(To);
    dst.setVisible(src.visible());
    txtD[To].setHeight(txtD[From].height());
  } else {
    dst.setPicture(ui::Picture());
    dst.setTag(QString());
    dst.setVisible(false);
    // Without a picture, a line moved up by a deletion falls back to the height of its txtN box;
    // one moved down by an insertion keeps the height it had.
    txtD[To].setHeight(Suppression ? txtN[To].height() : txtD[From].height());
  }
  txtN[To].setText(txtN[From].text());
  txtN[To].setTag(txtN[From].tag());
  txtD[To].setToolTipText(txtD[From].toolTipText());
  txtR[To].setEnabled(txtR[From].enabled());
  txtQ[To].setEnabled(txtQ[From].enabled());
  txtU[To].setEnabled(txtU[From].enabled());
  if (Suppression) txtM[To].setFontBold(txtM[From].fontBold());
  txtU[To].setText(txtU[From].text());
  txtR[To].setText(txtR[From].text());
  txtQ[To].setText(txtQ[From].text());
  txtM[To].setText(txtM[From].text());
  cmbTVA[To].setListIndex(cmbTVA[From].listIndex());
  txtD[To].setText(txtD[From].text());
  txtD[To].setTag(txtD[From].tag());
  txtR[To].setTag(txtR[From].tag());
  txtM[To].setTag(txtM[From].tag());
  txtQ[To].setTag(txtQ[From].tag());
  txtU[To].setTag(txtU[From].tag());
  // Line n has its delivered quantities at position n + 2 of the table, for each delivery d.
  for (int d = 1; d <= Module1::TableLivraisons::NbLivraisons; ++d)
    Module1::Livraisons.set(d, To + 2, Module1::Livraisons(d, From + 2));
  // An insertion empties the source's quantities here, since Insert_Line blanks only the controls
  // of the freed line. A deletion needs no such step: the next copy overwrites the source, and
  // SupprimeLigne clears the last position.
  if (!Suppression) {
    for (int d = 1; d <= Module1::TableLivraisons::NbLivraisons; ++d)
      Module1::Livraisons.set(d, From + 2, QString());
  }
  lblStock[To].setCaption(lblStock[From].caption());
}

// ---- Inserting ------------------------------------------------------------------------------

void FrmMain::Insert_Line(int Index) {
  const int k = Index;
  if (k < 0 || k > txtN.UBound()) return;
  if (!modFiles::bRemplissage) Module1::bModifie = true;
  AjoutLigneVierge();
  modFiles::bRemplissage = true;
  // The blank line just added at the end is the room into which the others shift.
  const int m = txtN.UBound();

  // The sub-total that will cover the new line counts one more line.
  if (const auto c = compte(txtN[k].tag())) {
    txtN[k].setTag(QString::number(*c + 1));
  } else {
    for (int j = k + 1; j < m; ++j) {
      const auto cj = compte(txtN[j].tag());
      if (cj && *cj >= j - k) {
        txtN[j].setTag(QString::number(*cj + 1));
        break;
      }
    }
  }

  // From the bottom up, so that each line is read before it is overwritten: with k = 2 and m = 5,
  // 4 goes to 5, 3 to 4, then 2 to 3.
  for (int j = m; j >= k + 1; --j) CopieLigne(j - 1, j, false);

  for (auto* a : {&txtN, &txtD, &txtU, &txtR, &txtQ, &txtM}) (*a)[k].setText(QString());
  cmbTVA[k].setListIndex(-1);
  txtN[k].setTag(QString());
  txtD[k].setTag(QString());
  txtR[k].setTag(QString());
  txtM[k].setTag(QStringLiteral("0"));
  txtQ[k].setTag(QStringLiteral("0"));
  txtU[k].setTag(QStringLiteral("0"));
  txtD[k].setHeight(txtN[k].height());
  imgArt[k].setPicture(ui::Picture());
  imgArt[k].setTag(QString());
  imgArt[k].setVisible(false);
  lblStock[k].setCaption(QString());

  lstArticles.setVisible(false);
  modFiles::bRemplissage = false;
  Montant(0);
  int depuis = k;
  Deplacement(depuis);
  DeplaceFrBas();
}

void FrmMain::cmdInsert_Click(int Index) {
  FrmAlerte& hote = *frmAlerte;
  hote.mnuInsertLine.setTag(QString::number(Index));
  hote.mnuInsert[2].setEnabled(Index != 0);
  PopupMenu(hote.mnuInsertLine);
}

// ---- Sub-total lines ------------------------------------------------------------------------

void FrmMain::Ajout_SsTot() {
  AjoutLigneVierge();
  const int k = txtN.UBound();
  // The "0" marks the line at once, so cmdIsnertSsTot_Click finds a sub-total here and only sets
  // its count instead of inserting a second line.
  txtN[k].setTag(QStringLiteral("0"));
  txtD[k].setText(QStringLiteral("Sous-total"));
  Montant(k);
  OuvrePanneauSsTot(k, -2);
}

void FrmMain::Insert_SsTot(int Index) {
  if (Index < 0 || Index > txtN.UBound()) return;
  // Nothing is inserted yet: the line comes when the count is confirmed in the panel.
  OuvrePanneauSsTot(Index, -2);
}

// Selection: -2 the last item, otherwise the index of the item to select (none when it does
// not exist).
void FrmMain::OuvrePanneauSsTot(int k, int Selection) {
  int n = 0;
  for (int j = 0; j < k; ++j) n = txtN[j].tag().isEmpty() ? n + 1 : 0;
  cmbSSTot.Clear();
  cmbSSTot.setTag(QString::number(k));
  for (int i = 1; i <= n; ++i) cmbSSTot.AddItem(QString::number(i));
  // Item i stands for i + 1 lines, so the last item, n - 1, takes the whole run. With n = 0 this
  // gives -1, no selection.
  const int choix = Selection == -2 ? n - 1 : Selection;
  cmbSSTot.setListIndex(choix >= 0 && choix < n ? choix : -1);
  fraSsTot.Move(fraGauche.left() + fraGauche.width(), fraGauche.top() + cmdInsert[k].top());
  fraSsTot.ZOrder(0);
  fraSsTot.setVisible(true);
}

void FrmMain::MasqueSousTotal() { fraSsTot.setVisible(false); }

void FrmMain::cmdIsnertSsTot_Click() {
  const auto n = compte(cmbSSTot.text());
  if (!n) return;
  const auto k = compte(cmbSSTot.tag());
  // The line number was stored when the panel opened; it is checked again against the lines there
  // are now.
  if (!k || *k < 0 || *k > txtN.UBound()) return;
  if (!compte(txtN[*k].tag())) {
    // Insertion comes before the mark, because Insert_Line blanks the tag of line k. The lines
    // above k do not move, so the chosen count still fits.
    Insert_Line(*k);
    txtD[*k].setText(QStringLiteral("Sous-total"));
  }
  txtN[*k].setTag(QString::number(*n));
  txtD[*k].setToolTipText(kInfoSousTotal);
  txtR[*k].setText(QString());
  txtQ[*k].setText(QString());
  txtU[*k].setText(QString());
  fraSsTot.setVisible(false);
  Montant(*k);
  txtD[*k].SetFocus();
}

bool FrmMain::ExisteSousTotal() {
  for (const ui::TextBox& t : txtN)
    if (compte(t.tag())) return true;
  return false;
}

void FrmMain::SupprimeSousTotaux() {
  int i = 0;
  while (i <= txtN.UBound()) {
    if (compte(txtN[i].tag())) {
      const int avant = txtN.Count();
      cmdKillLine_Click(i);
      // The next line has moved into place i. When the deletion is refused, as for the only line
      // left, the count is unchanged and i advances, so the loop ends.
      if (txtN.Count() < avant) continue;  // look at the same place again
    }
    ++i;
  }
}

// ---- Deleting -------------------------------------------------------------------------------

void FrmMain::cmdKillLine_Click(int Index) {
  const int i = Index;
  if (i < 0 || i > txtN.UBound()) return;
  if (!modFiles::bRemplissage && ExisteSousTotal()) {
    for (int j = i + 1; j <= txtN.UBound(); ++j) {
      const auto c = compte(txtN[j].tag());
      if (c && *c >= j - i) {
        // A count of 1 covered only the line being deleted, so its sub-total goes too. It stands
        // below i, so removing it first leaves i valid.
        if (*c < 2)
          SupprimeLigne(j);
        else
          txtN[j].setTag(QString::number(*c - 1));
        break;
      }
    }
  }
  SupprimeLigne(i);
}

void FrmMain::SupprimeLigne(int Depuis) {
  const int p = Depuis;
  if (!modFiles::bRemplissage) Module1::bModifie = true;
  modFiles::bRemplissage = true;
  const int m = txtN.UBound();
  // Only one line will remain, and the last line cannot be deleted.
  if (m == 1) cmdKillLine[0].setEnabled(false);
  if (m == 0) {
    ui::MsgBox(modFiles::TexteMessage(14), ui::vbCritical | ui::vbOKOnly);
    modFiles::bRemplissage = false;
    return;
  }
  if (p < 0 || p > m) {
    modFiles::bRemplissage = false;
    return;
  }

  // From the top down, the reverse of an insertion: with p = 2 and m = 4, 3 goes to 2, then 4 to
  // 3.
  for (int j = p; j < m; ++j) CopieLigne(j + 1, j, true);
  if (p > 0) {
    int depuis = p;
    Deplacement(depuis);
  }

  // The controls unloaded are those of the last line, not of p, so the arrays keep running from 0
  // without a gap.
  for (auto* a : {&txtN, &txtD, &txtU, &txtR, &txtQ, &txtM}) a->Unload(m);
  cmbTVA.Unload(m);
  cmdKillLine.Unload(m);
  cmdSaveArt.Unload(m);
  cmdInsert.Unload(m);
  lblD.Unload(m);
  imgArt.Unload(m);
  lblStock.Unload(m);
  for (int d = 1; d <= Module1::TableLivraisons::NbLivraisons; ++d)
    Module1::Livraisons.set(d, m + 2, QString());
  if (HauteursLignes.size() > static_cast<size_t>(m)) HauteursLignes.resize(static_cast<size_t>(m));

  const int last = txtD.UBound();
  // The buttons stand 500 below the last line's top when it has the plain height, and lower by
  // whatever its description adds: top 1000, height 900 and a plain height of 300 give 2100.
  const int top = txtD[last].top() + txtD[last].height() + 500 - txtN[last].height();
  cmdAjout[0].setTop(top);
  cmdAjout[1].setTop(top);
  cmdListeComplete.setTop(top);

  for (ui::CommandButton& b : cmdInsert) b.setEnabled(last <= lines::kDerniereLigneAjout);
  cmdAjout[0].setEnabled(true);
  cmdAjout[1].setEnabled(true);

  modFiles::bRemplissage = false;
  int depuis = p;
  Deplacement(depuis);
  DeplaceFrBas();
  // While a new document empties the table, its totals are computed once, when the last line
  // is gone: one pass over the remaining lines per line removed would cost the square of them.
  if (!UnloadFD) Montant(p > 0 ? p - 1 : 0);
}
