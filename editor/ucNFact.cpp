// The number-and-kind control: shown text, arrow, the two-entry list and its keys.
#include "editor/ucNFact.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include "ui/colors.h"
#include "ui/dessin.h"
#include "ui/keys.h"
#include "ui/picture.h"
#include "ui/units.h"

namespace {
ui::Font arial975() {
  ui::Font f;
  f.name = QStringLiteral("Arial");
  f.size = 9.75;
  f.bold = true;
  return f;
}

// The drop-down arrow of the arrow box: a black triangle pointing down, centred on a transparent
// picture of the box's size (Largeur x Hauteur twips), so that the box's grey shows around it.
ui::Picture Fleche(int Largeur, int Hauteur) {
  QImage img(std::max(1, ui::toPixels(Largeur)), std::max(1, ui::toPixels(Hauteur)),
             QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const double cx = img.width() / 2.0, cy = img.height() / 2.0;
  const double demi = std::max(2.0, img.width() / 4.0), haut = demi;
  p.drawPolygon(QPolygonF({{cx - demi, cy - haut / 2}, {cx + demi, cy - haut / 2}, {cx, cy + haut / 2}}));
  p.end();
  return ui::Picture(img);
}
}  // namespace

ucNFact::ucNFact(ui::Parent parent) : ui::Frame(parent) {
  setBorderStyle(ui::vbBSNoBorder);
  Move(left(), top(), 3330, 950);
  using namespace ui::dessin;
  const ui::Place places[] = {
      // The arrow, the shown text, and the two-entry list that opens below the text
      {&cmdColSup, nullptr, nullptr, 10, 10, 290, 280, SansBord},
      {&lblCombo, nullptr, nullptr, 300, 0, 3020, 330, Bord},
      {&fraList, nullptr, nullptr, 360, 240, 1845, 660, Cache},
      {&List1, nullptr, nullptr, 60, 120, 1695, 255},
      {&List2, nullptr, nullptr, 60, 375, 1695, 255},
  };
  ui::Dessine(places);
  cmdColSup.setBackColor(0x808080);
  cmdColSup.setPicture(Fleche(cmdColSup.width(), cmdColSup.height()));
  lblCombo.setBackColor(0xFFFFFF);
  lblCombo.setFont(arial975());
  form()->allowStacking(fraList, lblCombo);  // the open list hangs over the text
  for (ui::Label* l : {&List1, &List2}) {
    l->setBackColor(0xFFFFFF);
    l->setFont(arial975());
    l->setForeColor(static_cast<int>(0x80000012u));
  }
  // A line from (x1, y1) to (x2, y2) a given number of pixels thick, as a band of its colour.
  const int px = 15;
  struct Trait {
    ui::Label& l;
    int x1, y1, x2, y2, couleur, epaisseur;
  };
  for (const Trait& t : {Trait{Line1, 10, 0, 3290, 0, 0x404040, 2}, Trait{Line2, 10, 300, 3290, 300, 0x808080, 1},
                         Trait{Line3, 10, 0, 10, 300, 0x808080, 1}}) {
    t.l.Move(t.x1, t.y1, std::max(t.x2 - t.x1, t.epaisseur * px), std::max(t.y2 - t.y1, t.epaisseur * px));
    t.l.setBackColor(t.couleur);
    t.l.widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    t.l.ZOrder(1);
    // The lines frame the parts from behind: the text, the arrow and the open list stand over them.
    const ui::Control* dessus[] = {&lblCombo, &cmdColSup, &fraList};
    for (const ui::Control* d : dessus) form()->allowStacking(*d, t.l);
  }
  TimerKeys.setInterval(200);
  // Idle means idle: the key poll counts only while the list is open or the arrow has the focus.
  TimerKeys.setEnabled(false);
  lieEvenements();
}

void ucNFact::lieEvenements() {
  cmdColSup.GotFocus = [this] { TimerKeys.setEnabled(true); };
  cmdColSup.LostFocus = [this] { TimerKeys.setEnabled(fraList.visible()); };

  List1.Click = [this] { Choisit(1); };
  List2.Click = [this] { Choisit(2); };
  List1.MouseMove = [this](int, int, double, double) {
    Surligne(List1, true);
    Surligne(List2, false);
  };
  List2.MouseMove = [this](int, int, double, double) {
    Surligne(List2, true);
    Surligne(List1, false);
  };
  lblCombo.Click = [this] {
    if (!enabled_) return;
    int f = 0;
    OuvreCombo(f);
    Click.raise();
  };
  lblCombo.DblClick = [this] { DblClick.raise(); };
  cmdColSup.Click = [this] {
    int f = 0;
    OuvreCombo(f);
    Click.raise();
  };
  cmdColSup.KeyPress = [this](int& k) { TapeTouche(k); };
  cmdColSup.KeyDown = [this](int& k, int) {
    if (k == ui::vbKeyUp || k == ui::vbKeyDown || k == ui::vbKeyReturn) toucheEnAttente_ = k;
  };
  // The keys pressed while the list is open act at the next poll, one every 200 ms.
  TimerKeys.Tick = [this] {
    const int k = toucheEnAttente_;
    toucheEnAttente_ = 0;
    if (k != 0) ToucheListe(k);
  };
  for (ui::Label* l : {&lblCombo}) {
    l->MouseDown = [this](int b, int s, double x, double y) { MouseDown.raise(b, s, x, y); };
    l->MouseMove = [this](int b, int s, double x, double y) { MouseMove.raise(b, s, x, y); };
    l->MouseUp = [this](int b, int s, double x, double y) { MouseUp.raise(b, s, x, y); };
  }
}

void ucNFact::ArmeTimer() { TimerKeys.setEnabled(fraList.visible() || cmdColSup.hasFocus()); }

void ucNFact::setAlign(double a) {
  const long r = std::lround(a);
  if (r < 0 || r > 2) return;
  align_ = a;
  lblCombo.setAlignment(static_cast<int>(r));
}

void ucNFact::setEnabled(bool v) {
  enabled_ = v;
  cmdColSup.setEnabled(v);
  if (v) {
    lblCombo.setBackColor(0xFFFFFF);
  } else {
    MontreListe(false);
    lblCombo.setBackColor(ui::vbButtonFace);
  }
  ArmeTimer();
}

void ucNFact::setList(int i, const QString& t) {
  if (i == 0) List1.setCaption(t);
  if (i == 1) List2.setCaption(t);
}

bool ucNFact::surligne(int Entree) const {
  const ui::Label& l = Entree == 1 ? List1 : List2;
  return l.backColor() == ui::vbHighlight;
}

void ucNFact::Surligne(ui::Label& l, bool oui) {
  const int c = oui ? ui::vbHighlight : lblCombo.backColor();
  if (l.backColor() != c) l.setBackColor(c);
}

void ucNFact::MontreListe(bool Ouverte) {
  if (!Ouverte) {
    fraList.setVisible(false);
    if (hauteurFermee_ >= 0) setHeight(hauteurFermee_);
    hauteurFermee_ = -1;
    return;
  }
  // The open list hangs below the text, over the rows under the control (the date row): the
  // control grows to hold it and comes to the front of its container for as long as it is open.
  const int bas = fraList.top() + fraList.height();
  if (hauteurFermee_ < 0 && height() < bas) {
    hauteurFermee_ = height();
    setHeight(bas);
  }
  fraList.setVisible(true);
  fraList.ZOrder(0);
  ZOrder(0);
}

void ucNFact::OuvreCombo(int& Ferme) {
  if (Ferme) fraList.setVisible(true);
  if (fraList.visible()) {
    List1.setBackColor(0xFFFFFF);
    List2.setBackColor(0xFFFFFF);
    MontreListe(false);
  } else {
    MontreListe(true);
    List1.setBackColor(0xFFFFFF);
    List2.setBackColor(0xFFFFFF);
    const QString t = lblCombo.caption();
    if (t.left(List1.caption().size()) == List1.caption()) List1.setBackColor(ui::vbHighlight);
    if (t.left(List2.caption().size()) == List2.caption()) List2.setBackColor(ui::vbHighlight);
  }
  ArmeTimer();
  Click.raise();
  const QString texte = FD + QStringLiteral(" n° ") + Numero;
  if (lblCombo.caption() == texte) return;
  lblCombo.setCaption(FD.isEmpty() && Numero.isEmpty() ? QString() : texte);
}

void ucNFact::Additem(const QString& Item1, const QString& Item2) {
  List1.setCaption(Item1);
  List2.setCaption(Item2);
}

void ucNFact::Clear() {
  List1.setCaption(QString());
  List2.setCaption(QString());
}

void ucNFact::Command(float AExecuter) {
  if (AExecuter == 1) Choisit(1);
  else if (AExecuter == 2) Choisit(2);
}

void ucNFact::Choisit(int Entree) {
  ui::Label& l = Entree == 1 ? List1 : List2;
  ListIndex = Entree - 1;
  FD = l.caption();
  lblCombo.setForeColor(l.foreColor());
  int ferme = 1;
  OuvreCombo(ferme);
  Click.raise();
}

void ucNFact::TapeTouche(int KeyAscii) {
  const QString c = QString(QChar(KeyAscii));
  auto commence = [&](const ui::Label& l) {
    const QString cap = l.caption();
    return !cap.isEmpty() && (cap.left(1) == c.toUpper() || cap.left(1) == c.toLower());
  };
  if (commence(List1)) Choisit(1);
  else if (commence(List2)) Choisit(2);
  int k = KeyAscii;
  KeyPress.raise(k);
}

void ucNFact::ToucheListe(int KeyCode) {
  if (!fraList.visible()) return;
  if (KeyCode == ui::vbKeyUp) {
    Surligne(List1, true);
    Surligne(List2, false);
  } else if (KeyCode == ui::vbKeyDown) {
    const bool depuis1 = surligne(1);
    Surligne(depuis1 ? List2 : List1, true);
    Surligne(depuis1 ? List1 : List2, false);
  } else if (KeyCode == ui::vbKeyReturn) {
    if (surligne(1)) Choisit(1);
    else if (surligne(2)) Choisit(2);
    else {
      int f = 0;
      OuvreCombo(f);
    }
  }
}

void ucNFact::applyFont() {
  ui::Frame::applyFont();
  lblCombo.setFont(font());
}
