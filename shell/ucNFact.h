// The number-and-kind control of the main window: the document kind (quote or invoice) chosen in
// a drop-down list and the document number beside it, in a borderless frame. It carries what the
// page-layout settings keep: place, size, font, alignment and the colours of its two entries.
#pragma once

#include <QString>

#include "ui/controls.h"

class ucNFact : public ui::Frame {
 public:
  explicit ucNFact(ui::Parent parent);

  // Document kind: -1 none chosen, 0 quote, 1 invoice. Setting it raises Click on a change.
  int listIndex() const { return cmbType.listIndex(); }
  void setListIndex(int i) { cmbType.setListIndex(i); }
  // Texts of the two entries (the quote word and the invoice word of the document language).
  QString list(int i) const { return cmbType.list(i); }
  void setList(int i, const QString& t);

  // The document number as shown.
  const QString& numero() const { return txtNumero.text(); }
  void setNumero(const QString& n) { txtNumero.setText(n); }

  // The caption: kind, " n° ", number ("" when no kind is chosen).
  QString caption() const;

  // Text colours of the quote entry (1) and of the invoice entry (2); the chosen entry's colour is
  // the colour of the caption.
  int foreColor1() const { return foreColor1_; }
  int foreColor2() const { return foreColor2_; }
  void setForeColor1(int c);
  void setForeColor2(int c);

  // Alignment of the caption: 0 left, 1 right, 2 centred, read and written as a real.
  double align() const { return align_; }
  void setAlign(double a);

  // Shows the drop-down list of the kinds when Ouvrir is true; then raises Click.
  void OuvreCombo(int& Ouvrir);

  ui::ComboBox cmbType{*this};
  ui::TextBox txtNumero{*this};

 protected:
  void applyFont() override;
  void sizeChanged() override;

 private:
  void placeParts();
  void showColours();
  int foreColor1_ = ui::vbBlack;
  int foreColor2_ = ui::vbBlack;
  double align_ = ui::vbLeftJustify;
};
