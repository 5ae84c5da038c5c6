// The number-and-kind control of the main window: the shown text (kind word, " n° ", number), a
// drop-down arrow and a two-entry list (entry 1 the quote word, entry 2 the invoice word). The
// control computes nothing: a choice records ListIndex and FD and raises Click; the host works out
// the number and writes Numero and the text. Numero, ListIndex and FD are read and written
// directly by the document code (file, printing, payments).
#pragma once

#include <QString>

#include "ui/controls.h"

class ucNFact : public ui::Frame {
 public:
  explicit ucNFact(ui::Parent parent);

  // ---- Public variables: plain values, setting them raises nothing ----
  QString Numero;     // the document number
  int ListIndex = -1; // -1 none, 0 quote (entry 1), 1 invoice (entry 2)
  QString FD;         // the kind word shown before " n° "

  // Accessors kept for the callers that read the control like the other controls.
  int listIndex() const { return ListIndex; }
  void setListIndex(int i) { ListIndex = i; }
  const QString& numero() const { return Numero; }
  void setNumero(const QString& n) { Numero = n; }

  // ---- Properties ----
  QString text() const { return lblCombo.caption(); }
  void setText(const QString& t) { lblCombo.setCaption(t); }
  QString caption() const { return text(); }
  // Alignment of the text: 0 left, 1 right, 2 centre. The text takes the value rounded to a whole
  // number and the control keeps the value as set (the stored layout writes it back as it came); a
  // value that rounds to anything else is refused and leaves both as they were.
  double align() const { return align_; }
  void setAlign(double a);
  int foreColor1() const { return List1.foreColor(); }
  int foreColor2() const { return List2.foreColor(); }
  void setForeColor1(int c) { List1.setForeColor(c); }
  void setForeColor2(int c) { List2.setForeColor(c); }
  int textColor() const { return lblCombo.foreColor(); }
  // The properties below belong to the shown text, not to the face: its back colour (also the
  // colour an entry returns to when the other is highlighted), its text colour (the colour of the
  // chosen entry, read only), tooltip, auto-size and mouse pointer. The font is the text's too
  // (applyFont).
  int backColor() const { return lblCombo.backColor(); }
  void setBackColor(int c) { lblCombo.setBackColor(c); }
  int foreColor() const { return lblCombo.foreColor(); }
  const QString& toolTipText() const { return lblCombo.toolTipText(); }
  void setToolTipText(const QString& t) { lblCombo.setToolTipText(t); }
  bool autoSize() const { return lblCombo.autoSize(); }
  void setAutoSize(bool v) { lblCombo.setAutoSize(v); }
  int mousePointer() const { return lblCombo.mousePointer(); }
  void setMousePointer(int p) { lblCombo.setMousePointer(p); }
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  // Captions of the two entries (0 = entry 1); list(i) for the callers of a two-item list.
  QString list(int i) const { return i == 0 ? List1.caption() : i == 1 ? List2.caption() : QString(); }
  void setList(int i, const QString& t);
  bool listeOuverte() const { return fraList.visible(); }
  bool surligne(int Entree) const;  // entry 1 or 2 painted with the highlight colour

  // ---- Methods ----
  // Opens the list when closed, closes it when open; Ferme non-zero always closes it. Raises Click
  // and refreshes the shown text.
  void OuvreCombo(int& Ferme);
  void Additem(const QString& Item1, const QString& Item2);
  void Clear();
  // 1 chooses entry 1, 2 entry 2, as a click on the entry; any other value does nothing.
  void Command(float AExecuter);
  // A key typed while the arrow has the focus: the first letter of an entry chooses it; then
  // KeyPress is raised. Up, Down and Enter move in and choose from the open list.
  void TapeTouche(int KeyAscii);
  void ToucheListe(int KeyCode);

  // ---- Parts ----
  ui::PictureBox cmdColSup{*this};
  ui::Label lblCombo{*this};
  ui::Frame fraList{static_cast<ui::Frame*>(this)};
  ui::Label List1{fraList};
  ui::Label List2{fraList};
  ui::Timer TimerKeys{*this};
  // The lines that frame the text, drawn on the face behind the other parts: the top edge (dark
  // grey, two pixels), the lower edge of the text and the left edge (grey, one pixel). They take
  // no click: the face under them gets it.
  ui::Label Line1{*this};
  ui::Label Line2{*this};
  ui::Label Line3{*this};

 protected:
  void applyFont() override;

 private:
  void lieEvenements();
  void Choisit(int Entree);
  // The key poll runs while the list is open or the arrow has the focus, and stops otherwise.
  void ArmeTimer();
  // Shows the list (the control grown to hold it, in front of its neighbours) or hides it (the
  // control back to its height).
  void MontreListe(bool Ouverte);
  void Surligne(ui::Label& l, bool oui);
  bool enabled_ = true;
  double align_ = 0;
  int toucheEnAttente_ = 0;  // Up, Down or Enter pressed since the last poll
  int hauteurFermee_ = -1;   // the height before the list opened (-1: the list is closed)
};
