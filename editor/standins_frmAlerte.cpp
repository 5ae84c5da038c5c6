// The least the line editor needs of the reminder window: its add and insert popup menus.
#include "editor/standins_frmAlerte.h"

#include "shell/frmMain.h"

// Builds two popup menus with the same three entries and carries out the chosen one on the main
// window's lines. The add menu works at the end of the document, while the insert menu reads its
// target line from the tag of mnuInsertLine, which must be set before a click.
FrmAlerte::FrmAlerte() : ui::Form(QStringLiteral("frmAlerte")) {
  mnuAddLine.setName(QStringLiteral("mnuAddLine"));
  mnuAddLine.setCaption(QStringLiteral("Ajouter"));
  mnuAddLine.setVisible(false);
  mnuAdd.setName(QStringLiteral("mnuAdd"));
  mnuInsertLine.setName(QStringLiteral("mnuInsertLine"));
  mnuInsertLine.setCaption(QStringLiteral("Insérer"));
  mnuInsertLine.setVisible(false);
  mnuInsert.setName(QStringLiteral("mnuInsert"));
  const QString entrees[] = {QStringLiteral("Ligne vierge"), QStringLiteral("Ligne de titre"),
                             QStringLiteral("Sous-total")};
  // The position in this list is the Index that both click handlers switch on, so the order must
  // match their cases.
  for (int i = 0; i < 3; ++i) {
    mnuAdd[i].setCaption(entrees[i]);
    mnuInsert[i].setCaption(entrees[i]);
  }
  mnuAdd.Click = [this](int Index) { mnuAdd_Click(Index); };
  mnuInsert.Click = [this](int Index) { mnuInsert_Click(Index); };
}

void FrmAlerte::mnuAdd_Click(int Index) {
  FrmMain& m = *frmMain;
  switch (Index) {
    case 0:
      m.AjoutLigneVierge();
      break;
    case 1: {
      m.AjoutLigneVierge();
      // Read after the addition, when the highest index is that of the new line.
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
  // A tag that is not a number inserts nothing, but the window is still unloaded.
  if (ok) {
    FrmMain& m = *frmMain;
    switch (Index) {
      case 0:
        m.Insert_Line(ligne);
        break;
      case 1:
        m.Insert_Line(ligne);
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
  // Unloading the host window restores its entries.
  Unload();
}
