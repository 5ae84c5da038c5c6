// The main window's command bar, as far as the document commands need it today: "Nouveau"
// (popup "Devis", "Facture"), "Ouvrir", "Dupliquer" (hidden in the design), "Enregistrer", and
// the invoice commands "Livraisons", "Avoir client" and "Paiement", whose visibility the state
// selection sets. Each command is a picture cmdMenu(n) with its caption lblMenu(m); a click on
// either runs the command. The other commands come with the rest of the shell.
#include <utility>

#include "shell/frmMain.h"

namespace {

// (picture index, caption index, caption)
struct Commande {
  int cmd;
  int lbl;
  const char16_t* texte;
};
constexpr Commande kCommandes[] = {
    {0, 0, u"Nouveau"},      {1, 1, u"Ouvrir"},       {2, 2, u"Dupliquer"},
    {3, 3, u"Enregistrer"},  {15, 17, u"Livraisons"}, {16, 18, u"Avoir client"},
    {17, 19, u"Paiement"}};

}  // namespace

void FrmMain::designCommandes() {
  cmdMenu.setName(QStringLiteral("cmdMenu"));
  lblMenu.setName(QStringLiteral("lblMenu"));
  int rang = 0;
  for (const Commande& c : kCommandes) {
    const int top = 240 + 420 * rang++;
    cmdMenu[c.cmd].Move(120, top, 300, 300);
    cmdMenu[c.cmd].setBackColor(0x808080);
    lblMenu[c.lbl].Move(480, top + 30, 1680, 255);
    lblMenu[c.lbl].setCaption(QString::fromUtf16(c.texte));
    lblMenu[c.lbl].setBackStyle(0);
    lblMenu[c.lbl].setTag(QString::number(c.cmd));
    // The invoice commands show only for an invoice with a state; "Dupliquer" is hidden.
    const bool visible = c.cmd <= 3 && c.cmd != 2;
    cmdMenu[c.cmd].setVisible(visible);
    lblMenu[c.lbl].setVisible(visible);
  }
  cmdMenu.Click = [this](int Index) { cmdMenu_Click(Index); };
  lblMenu.Click = [this](int Index) { cmdMenu_Click(lblMenu[Index].tag().toInt()); };
}

void FrmMain::cmdMenu_Click(int Index) {
  switch (Index) {
    case 0:
      PopupMenu(mnuNew);
      break;
    case 1:
      OuvrirDoc();
      break;
    case 2:
      DupliquerDoc();
      break;
    case 3:
      EnregistrerDoc();
      break;
    default:
      break;
  }
}
