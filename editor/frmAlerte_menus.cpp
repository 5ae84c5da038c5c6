// The popup menus that the reminder alert window hosts for the main window: the add menu of the
// "++" button, the insert menu of each line's insert button, and the menu of the number-and-kind
// control in the page-layout mode.
#include "editor/frmAlerte.h"
#include "editor/frmMain.h"

// Builds three hidden top-level menus and turns each choice in them into a call on the main window
// or its number control. The constructor runs the design step once, which sets the captions and
// binds the click handlers. The handlers keep no state of their own: the position for an insertion
// comes from the Tag of mnuInsertLine, which has to hold the line index before a click arrives.
void FrmAlerte::designMenusLignes() {
  mnuAddLine.setName(QStringLiteral("mnuAddLine"));
  mnuAddLine.setCaption(QStringLiteral("Ajouter"));
  mnuAddLine.setVisible(false);
  mnuAdd.setName(QStringLiteral("mnuAdd"));
  mnuInsertLine.setName(QStringLiteral("mnuInsertLine"));
  mnuInsertLine.setCaption(QStringLiteral("Insérer"));
  mnuInsertLine.setVisible(false);
  mnuInsert.setName(QStringLiteral("mnuInsert"));
  // Both menus take their captions from this one list, so its order must match the cases of
  // mnuAdd_Click and mnuInsert_Click: 0 blank, 1 title, 2 subtotal.
  const QString entrees[] = {QStringLiteral("Ligne vierge"), QStringLiteral("Ligne de titre"),
                             QStringLiteral("Sous-total")};
  for (int i = 0; i < 3; ++i) {
    mnuAdd[i].setCaption(entrees[i]);
    mnuInsert[i].setCaption(entrees[i]);
  }
  mnuGroupeNF.setName(QStringLiteral("mnuGroupeNF"));
  mnuGroupeNF.setCaption(QStringLiteral("Numéro"));
  mnuGroupeNF.setVisible(false);
  mnuCaractNF.setName(QStringLiteral("mnuCaractNF"));
  mnuCaractNF.setCaption(QStringLiteral("Caractères"));
  mnuCouleurD.setName(QStringLiteral("mnuCouleurD"));
  mnuCouleurD.setCaption(QStringLiteral("Couleur si Devis"));
  mnuCouleurF.setName(QStringLiteral("mnuCouleurF"));
  mnuCouleurF.setCaption(QStringLiteral("Couleur si Facture"));
  mnuAlignement.setCaption(QStringLiteral("Alignement"));
  mnuAlign.setName(QStringLiteral("mnuAlign"));
  const QString alignements[] = {QStringLiteral("Gauche"), QStringLiteral("Droite"),
                                 QStringLiteral("Centre")};
  for (int i = 0; i < 3; ++i) mnuAlign[i].setCaption(alignements[i]);

  mnuAdd.Click = [this](int Index) { mnuAdd_Click(Index); };
  mnuInsert.Click = [this](int Index) { mnuInsert_Click(Index); };
  mnuCaractNF.Click = [this] { mnuCaractNF_Click(); };
  mnuCouleurD.Click = [this] { mnuCouleurD_Click(); };
  mnuCouleurF.Click = [this] { mnuCouleurF_Click(); };
  mnuAlign.Click = [this](int Index) { mnuAlign_Click(Index); };
}

void FrmAlerte::mnuAdd_Click(int Index) {
  FrmMain& m = *frmMain;
  switch (Index) {
    case 0:
      m.AjoutLigneVierge();
      break;
    case 1: {
      m.AjoutLigneVierge();
      // The upper bound is read after the append, so it designates the new last line: if the last
      // index was 4, the title goes into 5.
      const int n = m.txtD.UBound();
      m.txtD[n].setText(QStringLiteral("Titre"));
      m.Montant(n);
      break;
    }
    case 2:
      m.Ajout_SsTot();
      break;
    default:
      break;
  }
}

void FrmAlerte::mnuInsert_Click(int Index) {
  bool ok = false;
  const int ligne = mnuInsertLine.tag().toInt(&ok);
  if (ok) {
    FrmMain& m = *frmMain;
    switch (Index) {
      case 0:
        m.Insert_Line(ligne);
        break;
      case 1:
        m.Insert_Line(ligne);
        // The inserted line takes the given index and pushes the former one down: with 3, the
        // title goes into 3.
        m.txtD[ligne].setText(QStringLiteral("Titre"));
        m.Montant(ligne);
        break;
      case 2:
        m.Insert_SsTot(ligne);
        break;
      default:
        break;
    }
  }
  // Unloading the host window gives its menus back their design state.
  Unload();
}

void FrmAlerte::mnuCaractNF_Click() { frmMain->ShowFonts(frmMain->ucNFact1); }

// The colour dialog of the main window; cancelling changes nothing and shows nothing.
void FrmAlerte::mnuCouleurD_Click() {
  ui::CommonDialog& d = frmMain->CommonDialog1;
  // The dialog object is shared by both colour handlers, so each loads its own current colour
  // before showing it.
  d.color = frmMain->ucNFact1.foreColor1();
  if (d.ShowColor()) frmMain->ucNFact1.setForeColor1(d.color);
}

void FrmAlerte::mnuCouleurF_Click() {
  ui::CommonDialog& d = frmMain->CommonDialog1;
  d.color = frmMain->ucNFact1.foreColor2();
  if (d.ShowColor()) frmMain->ucNFact1.setForeColor2(d.color);
}

// The menu index is passed unchanged as the alignment value, so reordering the captions would
// change what each entry does.
void FrmAlerte::mnuAlign_Click(int Index) { frmMain->ucNFact1.setAlign(Index); }
