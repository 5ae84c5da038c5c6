/*
 * Lays out a window from tables: each entry names a control or menu, and its settings are applied
 * in a fixed order. A control entry without a control makes a new Label, which the caller's vector
 * then owns. The helpers find the control's type by dynamic_cast and pass over types that lack the
 * property. Hiding and disabling come last, after the other settings are in place.
 */
#include "ui/dessin.h"

#include <QString>
#include <QStringList>

#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/richtext.h"

namespace ui {

namespace {

using namespace dessin;

// Check boxes and option buttons are both reached through CaptionedButton.
void Legende(Control* c, const QString& t) {
  if (auto* x = dynamic_cast<Label*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<TextBox*>(c)) x->setText(t);
  else if (auto* x = dynamic_cast<CommandButton*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<CaptionedButton*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<Frame*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<RichTextBox*>(c)) x->setText(t);
  else if (auto* x = dynamic_cast<ComboBox*>(c)) x->setText(t);
}

void Alignement(Control* c, int a) {
  if (auto* x = dynamic_cast<Label*>(c)) x->setAlignment(a);
  else if (auto* x = dynamic_cast<TextBox*>(c)) x->setAlignment(a);
  else if (auto* x = dynamic_cast<CaptionedButton*>(c)) x->setAlignment(a);
}

void Bordure(Control* c, int b) {
  if (auto* x = dynamic_cast<Label*>(c)) x->setBorderStyle(b);
  else if (auto* x = dynamic_cast<TextBox*>(c)) x->setBorderStyle(b);
  else if (auto* x = dynamic_cast<Frame*>(c)) x->setBorderStyle(b);
  else if (auto* x = dynamic_cast<PictureBox*>(c)) x->setBorderStyle(b);
  else if (auto* x = dynamic_cast<Image*>(c)) x->setBorderStyle(b);
}

// A bit that is not set leaves the control's property as it was. Where two bits conflict, right
// wins over centre, and a border over none.
void Options(Control* c, unsigned o) {
  if (o & Gras) c->setFontBold(true);
  if (o & Italique) c->setFontItalic(true);
  if (o & Souligne) c->setFontUnderline(true);
  if (o & (Droite | Centre)) Alignement(c, (o & Droite) ? vbRightJustify : vbCenter);
  if (o & (SansBord | Bord)) Bordure(c, (o & Bord) ? 1 : 0);
  if (auto* x = dynamic_cast<Label*>(c)) {
    if (o & Retour) x->setWordWrap(true);
    if (o & Transparent) x->setBackStyle(0);
    if (o & Taille) x->setAutoSize(true);
    if (o & Chemin) x->setElidesPath(true);
  }
  if (auto* x = dynamic_cast<TextBox*>(c); x && (o & MultiLigne)) x->setMultiLine(true);
  if (auto* x = dynamic_cast<ComboBox*>(c); x && (o & Liste)) x->setStyle(vbComboDropdownList);
  if (auto* x = dynamic_cast<CommandButton*>(c)) {
    if (o & Defaut) x->setDefault(true);
    if (o & Annule) x->setCancel(true);
  }
  if (o & Coche) {
    // setValue() raises Click when the value changes, so a handler already connected runs during
    // the layout.
    if (auto* x = dynamic_cast<CheckBox*>(c)) x->setValue(vbChecked);
    else if (auto* x = dynamic_cast<OptionButton*>(c)) x->setValue(true);
  }
  if (auto* x = dynamic_cast<Image*>(c); x && (o & Etire)) x->setStretch(true);
  if (auto* x = dynamic_cast<PictureBox*>(c); x && (o & Taille)) x->setAutoSize(true);
}

// Each line is one item, and a line break at the end adds an empty one.
void Elements(Control* c, const char* elements) {
  const QStringList items = QString::fromUtf8(elements).split(QLatin1Char('\n'));
  if (auto* x = dynamic_cast<ComboBox*>(c))
    for (const QString& s : items) x->AddItem(s);
  else if (auto* x = dynamic_cast<ListBox*>(c))
    for (const QString& s : items) x->AddItem(s);
}

}  // namespace

void Dessine(std::span<const Place> places, std::vector<std::unique_ptr<Control>>* faits) {
  for (const Place& p : places) {
    Control* c = p.c;
    if (!c) {
      if (!faits) continue;  // a made label needs a window to keep it
      auto made = std::make_unique<Label>(p.dans);
      c = made.get();
      // Moving the pointer does not move the label, so c stays valid, also when the vector grows.
      faits->push_back(std::move(made));
    } else if (p.dans) {
      c->setContainer(*p.dans);
    }
    if (p.nom) c->setName(QString::fromUtf8(p.nom));
    // Placed before the text and options, so that a control sizing itself to its content has the
    // last word on its size.
    c->Move(p.l, p.t, p.w, p.h);
    if (p.texte) Legende(c, QString::fromUtf8(p.texte));
    Options(c, p.options);
    if (p.bulle) c->setToolTipText(QString::fromUtf8(p.bulle));
    if (p.elements) Elements(c, p.elements);
    if (p.options & Cache) c->setVisible(false);
    if (p.options & Inactif) c->setEnabled(false);
  }
}

void Dessine(std::span<const PlaceMenu> menus) {
  for (const PlaceMenu& p : menus) {
    if (p.nom) p.m->setName(QString::fromUtf8(p.nom));
    if (p.texte) p.m->setCaption(QString::fromUtf8(p.texte));
    if (p.options & Cache) p.m->setVisible(false);
    if (p.options & Inactif) p.m->setEnabled(false);
  }
}

}  // namespace ui
