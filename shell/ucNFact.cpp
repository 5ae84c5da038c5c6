// The number-and-kind control: a borderless frame holding the kind list and the number box, which
// share the control's font; a choice in the list raises the control's Click.
#include "shell/ucNFact.h"

#include <algorithm>
#include <cmath>

ucNFact::ucNFact(ui::Parent parent) : ui::Frame(parent) {
  setBorderStyle(ui::vbBSNoBorder);
  cmbType.setStyle(ui::vbComboDropdownList);
  cmbType.AddItem(QStringLiteral("Devis"));
  cmbType.AddItem(QStringLiteral("Facture"));
  txtNumero.setBorderStyle(ui::vbBSNoBorder);
  cmbType.Click = [this] {
    showColours();
    Click.raise();
  };
  Move(left(), top(), 4200, 420);
  placeParts();
  applyFont();
}

void ucNFact::setList(int i, const QString& t) { cmbType.setList(i, t); }

QString ucNFact::caption() const {
  if (listIndex() < 0) return QString();
  return cmbType.list(listIndex()) + QStringLiteral(" n° ") + numero();
}

void ucNFact::setForeColor1(int c) {
  foreColor1_ = c;
  showColours();
}

void ucNFact::setForeColor2(int c) {
  foreColor2_ = c;
  showColours();
}

void ucNFact::setAlign(double a) {
  align_ = a;
  txtNumero.setAlignment(static_cast<int>(std::lround(a)));
}

void ucNFact::OuvreCombo(int& Ouvrir) {
  if (Ouvrir) cmbType.setVisible(true);
  Click.raise();
}

void ucNFact::applyFont() {
  ui::Frame::applyFont();
  cmbType.setFont(font());
  txtNumero.setFont(font());
}

void ucNFact::sizeChanged() { placeParts(); }

void ucNFact::placeParts() {
  // The kind list takes two fifths of the width, the number the rest.
  const int w = std::max(width(), 0);
  const int wType = w * 2 / 5;
  cmbType.Move(0, 0, wType, height());
  txtNumero.Move(wType, 0, w - wType, height());
}

void ucNFact::showColours() {
  const int c = listIndex() == 0 ? foreColor1_ : listIndex() >= 1 ? foreColor2_ : ui::vbBlack;
  cmbType.setForeColor(c);
  txtNumero.setForeColor(c);
}
