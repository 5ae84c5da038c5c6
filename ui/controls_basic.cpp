// Labels, buttons, check boxes, option buttons, frames, picture boxes, images, the progress bar,
// timers and the common dialog.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/elision.h"
#include "ui/retour_ligne.h"

namespace ui {

namespace {

// What a caption shows: "&&" is "&", a single "&" marks the access key and is not shown; line
// breaks become "\n".
QString shownCaption(const QString& caption, bool mnemonic) {
  const QString t = toLfText(caption);
  return mnemonic ? stripAccessKeys(t) : t;
}

// Codes other than right and centre fall back to left. Only the horizontal flag is returned, so
// showCaption() adds the vertical one itself.
Qt::Alignment qtAlignment(int a) {
  switch (a) {
    case vbRightJustify: return Qt::AlignRight;
    case vbCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Fore colour only, the background left to the parent (transparent controls).
void setForeOnly(QWidget* w, int fore) {
  // Starting from the widget's own palette keeps the roles not listed here as they were. The fill
  // is turned off explicitly, since a palette change alone would not undo one switched on earlier.
  QPalette pal = w->palette();
  const QColor c = toQColor(fore);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) setTextColor(pal, role, c);
  w->setPalette(pal);
  w->setAutoFillBackground(false);
}

// A frame: background, an etched border with the caption on its top edge.
class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(Frame* f) : f_(f) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    // Without a border the caption is not drawn either.
    if (f_->borderStyle() == 0) return;
    QPainter p(this);
    const QString cap = shownCaption(f_->caption(), true);
    const QFontMetrics fm(font());
    // The top edge runs through the middle of the caption: with a font 16 pixels high it is drawn
    // at y = 8.
    const int top = cap.isEmpty() ? 0 : fm.height() / 2;
    // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height.
    // In a widget 100 pixels wide, the dark rectangle covers columns 0 to 98 and the light one,
    // shifted by a pixel, 1 to 99.
    const QRect r = rect().adjusted(0, top, -1, -1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(r.adjusted(1, 1, 0, 0));
    if (!cap.isEmpty()) {
      const int x = 6;
      const QRect tr(x, 0, fm.horizontalAdvance(cap) + 4, fm.height());
      // Wipes the border behind the caption, so it has to come after both rectangles. The 4 extra
      // pixels leave 2 free on each side of the centred text.
      p.fillRect(tr, palette().color(QPalette::Window));
      p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
      p.drawText(tr, Qt::AlignCenter, cap);
    }
  }

 private:
  Frame* f_;
};

// The inside of a picture box: background and picture.
class PictureSurface : public QWidget {
 public:
  explicit PictureSurface(PictureBox* b, QWidget* parent) : QWidget(parent), b_(b) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), toQColor(b_->backColor()));
    // Drawn at its own size from the top left corner; whatever exceeds the surface is clipped.
    if (!b_->picture().isNull()) p.drawImage(QPoint(0, 0), b_->picture().image());
  }

 private:
  PictureBox* b_;
};

// The outer widget of a picture box: it paints only the sunken border. The two lines at the top
// and left match the 2 pixels of borderPixels(), by which the inner surface is set back.
class PictureFrame : public QWidget {
 public:
  explicit PictureFrame(PictureBox* b) : b_(b) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (b_->borderStyle() == 0) return;
    QPainter p(this);
    const QRect r = rect();
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }

 private:
  PictureBox* b_;
};

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(Image* i) : i_(i) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!i_->picture().isNull()) {
      // Stretched, the picture fills the whole widget and its proportions are not kept.
      if (i_->stretch())
        p.drawImage(rect(), i_->picture().image());
      else
        p.drawImage(QPoint(0, 0), i_->picture().image());
    }
    // Painted after the picture so that the border stays visible over it.
    if (i_->borderStyle() == 1) {
      p.setPen(Qt::black);
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

 private:
  Image* i_;
};

}  // namespace

// ---- Label ------------------------------------------------------------------------------------

Label::Label(Parent parent) : Control(parent, this, vbButtonFace, vbButtonText) {
  // When the widget is put off, the label lives on its fields alone, which is why the methods
  // below test liveWidget() before touching it.
  if (!deferWidget()) createWidget();
}

// Plain text keeps a caption that looks like markup as it was typed. Margin and indent are zero
// because fitToCaption() adds nothing but the border to the measured text. The final showCaption()
// brings over whatever was set before the widget existed.
void Label::createWidget() {
  auto* w = new QLabel(hostWidget());
  w->setTextFormat(Qt::PlainText);
  w->setMargin(0);
  w->setIndent(0);
  w->setFocusPolicy(Qt::NoFocus);
  attachWidget(w);
  showCaption();
}

// The caption goes straight into its field, past setCaption() and its Change event.
void Label::copyFrom(const Label& o) {
  caption_ = o.caption_;
  alignment_ = o.alignment_;
  autoSize_ = o.autoSize_;
  wordWrap_ = o.wordWrap_;
  backStyle_ = o.backStyle_;
  borderStyle_ = o.borderStyle_;
  useMnemonic_ = o.useMnemonic_;
  elidesPath_ = o.elidesPath_;
  elidesEnd_ = o.elidesEnd_;
  copyControl(o);
  showCaption();
}

// The same caption again costs no layout and raises nothing. Change comes last, so a handler
// already finds the new text and, on a label that sizes itself, the new size.
void Label::setCaption(const QString& c) {
  if (c == caption_) return;
  caption_ = c;
  showCaption();
  Change.raise();
}

// Brings the widget in line with the fields; the setters that affect the text or its layout end up
// here. Without a widget only the size is worked out, so that an auto-sized label still reports
// the right one.
void Label::showCaption() {
  auto* w = static_cast<QLabel*>(liveWidget());
  if (!w) {
    fitToCaption();
    return;
  }
  const int frame = borderStyle_ == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame;
  QString texte = shownCaption(caption_, useMnemonic_);
  // A path is cut to the room inside the border; a label that sizes to its text or wraps it
  // never cuts it.
  const int room = toPixels(width()) - (borderStyle_ == 1 ? 2 : 0);
  if (elidesPath_ && !autoSize_ && !wordWrap_) texte = elidePath(texte, QFontMetrics(w->font()), room);
  // With both kinds of shortening on, this one works on the path already shortened above.
  if (elidesEnd_ && !autoSize_ && !wordWrap_) {
    const QString entier = texte;
    texte = QFontMetrics(w->font()).elidedText(entier, Qt::ElideRight, room);
    // Must be known before the tool tip is built below: shownToolTip() adds the full caption only
    // if something was really cut.
    cut_ = texte != entier;
  }
  if (elidesPath_ || elidesEnd_) w->setToolTip(shownToolTip());
  w->setText(texte);
  w->setAlignment(qtAlignment(alignment_) | Qt::AlignTop);
  // Qt lays the label out again at each of these calls, even for the same value: a long
  // document changes many captions in a row.
  if (w->wordWrap() != wordWrap_) w->setWordWrap(wordWrap_);
  if (w->frameStyle() != frame) w->setFrameStyle(frame);
  fitToCaption();
}

// The tool tip is set again here because showCaption() leaves it alone once both kinds of
// shortening are off, and the full path would stay in it.
void Label::setElidesPath(bool v) {
  elidesPath_ = v;
  showCaption();
  if (liveWidget()) liveWidget()->setToolTip(shownToolTip());
}

void Label::setElidesEnd(bool v) {
  elidesEnd_ = v;
  // showCaption() works this out only while the end is being shortened, so an old result has to be
  // cleared first.
  cut_ = false;
  showCaption();
  if (liveWidget()) liveWidget()->setToolTip(shownToolTip());
}

// A path is given in full whether or not it was shortened, while a caption shortened at its end is
// added only if it was cut. The control's own tip comes first: a tip "Client" gives "Client", a
// line break, then the full caption.
QString Label::shownToolTip() const {
  if (elidesEnd_ && !elidesPath_) {
    if (!cut_) return toolTipText();
    const QString entier = shownCaption(caption_, useMnemonic_);
    return toolTipText().isEmpty() ? entier : toolTipText() + QLatin1Char('\n') + entier;
  }
  if (!elidesPath_ || caption_.isEmpty()) return toolTipText();
  const QString chemin = shownCaption(caption_, useMnemonic_);
  return toolTipText().isEmpty() ? chemin : toolTipText() + QLatin1Char('\n') + chemin;
}

void Label::setAlignment(int a) {
  alignment_ = a;
  showCaption();
}
void Label::setAutoSize(bool v) {
  autoSize_ = v;
  fitToCaption();
}
void Label::setWordWrap(bool v) {
  wordWrap_ = v;
  showCaption();
}
void Label::setBackStyle(int v) {
  backStyle_ = v;
  applyColors();
}
void Label::setBorderStyle(int v) {
  borderStyle_ = v;
  showCaption();
}
void Label::setUseMnemonic(bool v) {
  useMnemonic_ = v;
  showCaption();
}

// Back style 0 is the transparent one: only the text colour is applied and the parent shows
// through.
void Label::applyColors() {
  if (!liveWidget()) return;
  if (backStyle_ == 0)
    setForeOnly(liveWidget(), foreColor());
  else
    Control::applyColors();
}

// The base goes first, since showCaption() measures with the widget's font. A new font changes how
// much text fits, so a shortened caption is cut again from the full one.
void Label::applyFont() {
  Control::applyFont();
  if (elidesEnd_) showCaption();
  fitToCaption();
}

// The width decides both where a caption is cut and how many lines a wrapped one takes.
// showCaption() ends with fitToCaption(), so one branch is enough.
void Label::sizeChanged() {
  if (elidesPath_ || elidesEnd_) showCaption();
  else if (wordWrap_) fitToCaption();
}

void Label::fitToCaption() {
  // Measured from the font: the same whether the widget is made or put off.
  if (!autoSize_ || fitting_ || (!liveWidget() && !deferred())) return;
  // The size changes below can come back here through sizeChanged(); the flag stops that second
  // round.
  fitting_ = true;
  const QFontMetrics fm(toQFont(font()));
  const QString text = shownCaption(caption_, useMnemonic_);
  const int border = borderStyle_ == 1 ? 2 : 0;
  const int lineHeight = fm.height();
  if (wordWrap_) {
    // At least one pixel, even when the label is narrower than its border, so that the text is
    // never measured against a zero or negative width.
    const int wpx = std::max(1, toPixels(width()) - border);
    int hpx = lineHeight;
    if (text.size() > kLongText) {
      // A long text (a document's pasted pages) counted without laying it out: the time stays in
      // proportion to its length.
      hpx = LineCount(text, toQFont(font()), wpx) * lineHeight;
    } else if (!text.isEmpty()) {
      // A word longer than the line is broken as the text boxes and the print break it.
      const QRect r = fm.boundingRect(QRect(0, 0, wpx, 1 << 20), Qt::TextWordWrap | qtAlignment(alignment_),
                                      BreakLongWords(text, toQFont(font()), wpx));
      // The wrapped layout spaces its lines by the font's line spacing (leading included, which
      // fonts like Liberation have): the label counts its lines and gives each the height of an
      // unwrapped line, so that one line is as high wrapped or not.
      const int lines = std::max(1, int(std::lround(double(r.height()) / std::max(1, fm.lineSpacing()))));
      // With a font height of 16 and a line spacing of 18, a measured height of 52 gives 2.89,
      // rounded to 3 lines and so 48 pixels.
      hpx = lines * lineHeight;
    }
    // Wrapped, the width stays as it was set and only the height follows the text; unwrapped, both
    // follow it.
    setHeight(toTwips(hpx + border));
  } else {
    // An empty caption splits into one empty line, so the label keeps the height of a line and
    // only the width of its border.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int wpx = 0;
    for (const QString& l : lines) wpx = std::max(wpx, fm.horizontalAdvance(l));
    const int hpx = lineHeight * static_cast<int>(lines.size());
    Move(left(), top(), toTwips(wpx + border), toTwips(hpx + border));
  }
  fitting_ = false;
}

// ---- CommandButton ----------------------------------------------------------------------------

CommandButton::CommandButton(Parent parent) : Control(parent, this, vbButtonFace, vbButtonText) {
  if (!deferWidget()) createWidget();
}

void CommandButton::createWidget() {
  auto* b = new QPushButton(hostWidget());
  b->setAutoDefault(true);
  // Clicks that arrive while the control itself is updating the widget are dropped. Tying the
  // connection to bridge() ends it with that object.
  QObject::connect(b, &QPushButton::clicked, bridge(), [this] {
    if (!syncing()) Click.raise();
  });
  attachWidget(b);
  // The ampersands are kept: QPushButton reads them as access-key marks itself, whereas a label
  // has them stripped.
  if (!caption_.isEmpty()) b->setText(toLfText(caption_));
  if (style_ == 1) setPicture(picture_);
}

void CommandButton::copyFrom(const CommandButton& o) {
  style_ = o.style_;
  picture_ = o.picture_;
  copyControl(o);
  setCaption(o.caption_);
  setPicture(o.picture_);
}

void CommandButton::setCaption(const QString& c) {
  caption_ = c;
  if (auto* b = static_cast<QPushButton*>(liveWidget())) b->setText(toLfText(c));
}

// Keeps at most one default button on a form by clearing the flag of the others directly. Passing
// false clears only this one and names no successor; outside a form only the own flag changes.
void CommandButton::setDefault(bool v) {
  if (v && form()) {
    for (ControlBase* cb : form()->controls())
      if (auto* b = dynamic_cast<CommandButton*>(cb); b && b != this) b->default_ = false;
  }
  default_ = v;
}

// The same rule as for the default button, kept separately: one button may be both.
void CommandButton::setCancel(bool v) {
  if (v && form()) {
    for (ControlBase* cb : form()->controls())
      if (auto* b = dynamic_cast<CommandButton*>(cb); b && b != this) b->cancel_ = false;
  }
  cancel_ = v;
}

// The picture is passed again because its display depends on the style: any style but 1 removes
// the icon, yet picture_ is kept for a later return to 1.
void CommandButton::setStyle(int v) {
  style_ = v;
  applyColors();
  setPicture(picture_);
}

void CommandButton::setPicture(const Picture& p) {
  picture_ = p;
  auto* b = static_cast<QPushButton*>(liveWidget());
  if (!b) return;
  if (style_ == 1 && !p.isNull()) {
    b->setIcon(QIcon(QPixmap::fromImage(p.image())));
    // Without this Qt would fit the picture to its default icon size.
    b->setIconSize(p.image().size());
  } else {
    b->setIcon(QIcon());
  }
}

// The button holds no value: true acts as a click and false does nothing.
void CommandButton::setValue(bool v) {
  if (v) click();
}

// Raised directly, not through the widget, so it also works while the widget is put off.
void CommandButton::click() { Click.raise(); }

// Only style 1 takes the control's colours; a button in another style keeps the toolkit's look.
void CommandButton::applyColors() {
  if (style_ == 1) Control::applyColors();
}

// ---- Check boxes and option buttons ----------------------------------------------------------

CaptionedButton::CaptionedButton(Parent parent, CommonEvents* events)
    : Control(parent, events, vbButtonFace, vbButtonText) {}

void CaptionedButton::copyCaption(const CaptionedButton& o) {
  copyControl(o);
  setCaption(o.caption_);
  setAlignment(o.alignment_);
}

// No test for a missing widget: the check box and the option button create theirs in their
// constructors, so it is there before a caption can be set.
void CaptionedButton::setCaption(const QString& c) {
  caption_ = c;
  static_cast<QAbstractButton*>(widget())->setText(c);
}

// Right to left puts the box on the right of its caption.
void CaptionedButton::setAlignment(int a) {
  alignment_ = a;
  widget()->setLayoutDirection(a == vbRightJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void CaptionedButton::applyColors() {
  // Covers a call that comes before the subclass has attached its widget.
  if (!widget()) return;
  QPalette pal = widget()->palette();
  pal.setColor(QPalette::Window, toQColor(backColor()));
  setTextColor(pal, QPalette::WindowText, toQColor(foreColor()));
  setTextColor(pal, QPalette::ButtonText, toQColor(foreColor()));
  widget()->setPalette(pal);
  // A button fills its background with its Button role: the box and its caption stand on the
  // back colour instead.
  widget()->setBackgroundRole(QPalette::Window);
  widget()->setAutoFillBackground(true);
}

CheckBox::CheckBox(Parent parent) : CaptionedButton(parent, this) {
  auto* b = new QCheckBox(hostWidget());
  QObject::connect(b, &QCheckBox::clicked, bridge(), [this] {
    if (syncing()) return;
    // Qt has already toggled the box by now, but value_ decides: unchecked becomes checked, while
    // checked and grayed both become unchecked. showValue() then corrects whatever Qt showed.
    value_ = value_ == vbUnchecked ? vbChecked : vbUnchecked;
    showValue();
    Click.raise();
  });
  attachWidget(b);
}

// The value is copied past setValue(), so copying raises no Click for it.
void CheckBox::copyFrom(const CheckBox& o) {
  value_ = o.value_;
  copyCaption(o);
  showValue();
}

void CheckBox::setValue(int v) {
  // Out-of-range values are brought to the nearest end: 5 becomes 2, -1 becomes 0. After that, a
  // real change raises Click even when it comes from code.
  v = std::clamp(v, 0, 2);
  if (v == value_) return;
  value_ = v;
  showValue();
  Click.raise();
}

void CheckBox::showValue() {
  Sync s(this);
  auto* b = static_cast<QCheckBox*>(widget());
  // The third state is allowed only while it is shown; otherwise Qt would offer it in turn at the
  // user's clicks.
  b->setTristate(value_ == vbGrayed);
  b->setCheckState(value_ == vbChecked   ? Qt::Checked
                   : value_ == vbGrayed ? Qt::PartiallyChecked
                                        : Qt::Unchecked);
}

OptionButton::OptionButton(Parent parent) : CaptionedButton(parent, this) {
  auto* b = new QRadioButton(hostWidget());
  // Exclusion is done in setValue(). Qt's own would uncheck the neighbours without their value_
  // following.
  b->setAutoExclusive(false);
  QObject::connect(b, &QRadioButton::clicked, bridge(), [this] {
    if (syncing()) return;
    // Without Qt's exclusion, a click on the chosen button unchecks it on screen; showValue()
    // checks it again.
    if (value_)
      showValue();  // choosing the chosen one changes nothing
    else
      setValue(true);
  });
  attachWidget(b);
}

// A copy starts unchosen even if its model is chosen, so that it does not become a second choice
// in the same group.
void OptionButton::copyFrom(const OptionButton& o) {
  copyCaption(o);
  value_ = false;
  showValue();
}

// A group is the option buttons directly in one container; those in a nested frame form their own.
// The others are cleared without a Click, and Click is raised only for the chosen one, last, when
// the whole group is already consistent.
void OptionButton::setValue(bool v) {
  if (v == value_) return;
  value_ = v;
  if (v) {
    for (Control* c : container()->children()) {
      auto* o = dynamic_cast<OptionButton*>(c);
      if (o && o != this && o->value_) {
        o->value_ = false;
        o->showValue();
      }
    }
  }
  showValue();
  if (v) Click.raise();
}

void OptionButton::showValue() {
  Sync s(this);
  static_cast<QRadioButton*>(widget())->setChecked(value_);
}

// ---- Frame ------------------------------------------------------------------------------------

Frame::Frame(Parent parent) : Control(parent, this, vbButtonFace, vbButtonText) {
  allowStrips();
  auto* w = new FrameWidget(this);
  w->setFocusPolicy(Qt::NoFocus);
  detail::gatherLayoutRequests(w);
  attachWidget(w);
}

void Frame::copyFrom(const Frame& o) {
  caption_ = o.caption_;
  borderStyle_ = o.borderStyle_;
  copyControl(o);
}

// FrameWidget reads the caption when it paints, so a repaint is all that is needed.
void Frame::setCaption(const QString& c) {
  caption_ = c;
  widget()->update();
}

void Frame::setBorderStyle(int v) {
  borderStyle_ = v;
  widget()->update();
}

void Frame::applyColors() { Control::applyColors(); }

// ---- PictureBox -------------------------------------------------------------------------------

PictureBox::PictureBox(Parent parent) : Control(parent, this, vbButtonFace, vbButtonText) {
  allowStrips();
  auto* w = new PictureFrame(this);
  inner_ = new PictureSurface(this, w);
  detail::gatherLayoutRequests(inner_);
  w->setFocusPolicy(Qt::StrongFocus);  // a picture box takes the focus, as the original's
  attachWidget(w);
}

void PictureBox::copyFrom(const PictureBox& o) {
  picture_ = o.picture_;
  autoSize_ = o.autoSize_;
  borderStyle_ = o.borderStyle_;
  autoRedraw_ = o.autoRedraw_;
  copyControl(o);
  applyGeometry();
}

// Returning the inner surface makes positions inside the box count from within the border.
QWidget* PictureBox::clientWidget() const { return inner_; }

int PictureBox::borderPixels() const { return borderStyle_ == 1 ? 2 : 0; }

// The border is taken off on both sides: a bordered box 100 pixels wide has 96 inside. A box
// smaller than its border gives 0, not a negative size.
int PictureBox::scaleWidth() const { return std::max(0, width() - 2 * toTwips(borderPixels())); }
int PictureBox::scaleHeight() const { return std::max(0, height() - 2 * toTwips(borderPixels())); }

void PictureBox::setPicture(const Picture& p) {
  picture_ = p;
  // The control takes the picture's size plus the border, so that the picture fits the inside
  // exactly. Removing the picture leaves the size as it is.
  if (autoSize_ && !p.isNull()) {
    const int b = 2 * toTwips(borderPixels());
    Move(left(), top(), p.width() + b, p.height() + b);
  }
  inner_->update();
}

void PictureBox::setAutoSize(bool v) {
  autoSize_ = v;
  // Going through setPicture() sizes the box to the present picture at once; turning the property
  // off keeps the current size.
  if (v) setPicture(picture_);
}

void PictureBox::setBorderStyle(int v) {
  borderStyle_ = v;
  applyGeometry();
  widget()->update();
}

// Can run before the inner surface exists, hence the test. With a border, a box of 100 by 60
// pixels gets its surface at (2, 2), 96 by 56.
void PictureBox::applyGeometry() {
  Control::applyGeometry();
  if (!widget() || !inner_) return;
  // From the control's size: in strips the widget takes its place only at the settling.
  const int b = borderPixels();
  const QSize size = pixelRect().size();
  inner_->setGeometry(b, b, std::max(0, size.width() - 2 * b), std::max(0, size.height() - 2 * b));
}

void PictureBox::applyColors() {
  Control::applyColors();
  // The surface reads the back colour when it paints, not from a palette, so it has to be told to
  // repaint.
  if (inner_) inner_->update();
}

void PictureBox::sizeChanged() { Resize.raise(); }

// ---- Image ------------------------------------------------------------------------------------

Image::Image(Parent parent) : Control(parent, this, vbButtonFace, vbButtonText) {
  if (!deferWidget()) createWidget();
}

void Image::createWidget() {
  auto* w = new ImageWidget(this);
  w->setFocusPolicy(Qt::NoFocus);
  attachWidget(w);
}

void Image::copyFrom(const Image& o) {
  picture_ = o.picture_;
  stretch_ = o.stretch_;
  borderStyle_ = o.borderStyle_;
  copyControl(o);
}

void Image::setPicture(const Picture& p) {
  picture_ = p;
  fit();
  if (QWidget* w = liveWidget()) w->update();
}

void Image::setStretch(bool v) {
  stretch_ = v;
  fit();
  if (QWidget* w = liveWidget()) w->update();
}

void Image::setBorderStyle(int v) {
  borderStyle_ = v;
  if (QWidget* w = liveWidget()) w->update();
}

// Unstretched, the control follows the picture; stretched, the picture follows the control.
// Turning stretch off therefore brings the control back to the picture's own size.
void Image::fit() {
  if (stretch_ || picture_.isNull()) return;
  Move(left(), top(), picture_.width(), picture_.height());
}

// ---- ProgressBar ------------------------------------------------------------------------------

namespace {
// QProgressBar counts in integers, while the range here is in doubles: the filled share is shown
// in this many steps, so a range of 0 to 0.5 moves as smoothly as one of 0 to 1000.
constexpr int kProgressSteps = 10000;
}

ProgressBar::ProgressBar(Parent parent) : Control(parent, this, vbButtonFace, vbButtonText) {
  auto* b = new QProgressBar(hostWidget());
  b->setRange(0, kProgressSteps);
  b->setTextVisible(false);
  b->setFocusPolicy(Qt::NoFocus);
  attachWidget(b);
  push();
}

void ProgressBar::copyFrom(const ProgressBar& o) {
  min_ = o.min_;
  max_ = o.max_;
  value_ = o.value_;
  copyControl(o);
  push();
}

// The value is pulled along to stay in range: with a value of 5, a minimum of 10 makes it 10.
// setMax() does the same from above.
void ProgressBar::setMin(double v) {
  min_ = v;
  value_ = std::max(value_, v);
  push();
}

void ProgressBar::setMax(double v) {
  max_ = v;
  value_ = std::min(value_, v);
  push();
}

// A value outside the range is ignored and the bar keeps its old one. The bounds are accepted in
// either order.
void ProgressBar::setValue(double v) {
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) return;
  value_ = v;
  push();
}

void ProgressBar::push() {
  const double span = max_ - min_;
  // An empty range shows an empty bar rather than dividing by zero. From 0 to 200, a value of 50
  // gives 0.25, so 2500 steps; a range running from 100 down to 0 also gives 0.25 for 75.
  const double f = span == 0 ? 0 : (value_ - min_) / span;
  // The toolkit's bar repaints at once whenever it grows by a pixel: a long task that advances it
  // row by row would spend its time painting it. The new value is painted at the next event pass.
  // Only the bar's own hold is set and lifted: a hold of its container (a page that holds back
  // its painting) stays the container's, and the bar paints again with it.
  auto* b = static_cast<QProgressBar*>(widget());
  const bool retenue = b->testAttribute(Qt::WA_ForceUpdatesDisabled);
  if (!retenue) b->setUpdatesEnabled(false);
  b->setValue(static_cast<int>(std::lround(std::clamp(f, 0.0, 1.0) * kProgressSteps)));
  if (!retenue) b->setUpdatesEnabled(true);
}

// ---- Timer ------------------------------------------------------------------------------------

Timer::Timer(Parent parent) : ControlBase(parent.container->containerForm()), timer_(new QTimer()) {
  // A tick that falls while the form is not loaded is dropped, but the timer keeps running.
  // Deleting timer_ in the destructor also ends this connection, so the lambda cannot outlive the
  // control.
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (form_ && form_->isLoaded()) Tick.raise();
  });
}

Timer::~Timer() { delete timer_; }

void Timer::copyFrom(const Timer& o) {
  interval_ = o.interval_;
  enabled_ = o.enabled_;
  tag_ = o.tag_;
  restart();
}

void Timer::setInterval(int ms) {
  // A negative interval becomes 0, which restart() treats as off; a QTimer started with 0 would
  // fire at every pass of the event loop.
  interval_ = std::max(0, ms);
  restart();
}

void Timer::setEnabled(bool v) {
  enabled_ = v;
  restart();
}

bool Timer::running() const { return timer_->isActive(); }

// Starting a running timer begins its interval afresh, so setting a property, even to the same
// value, puts off the next tick.
void Timer::restart() {
  if (enabled_ && interval_ > 0)
    timer_->start(interval_);
  else
    timer_->stop();
}

// ---- CommonDialog -----------------------------------------------------------------------------

CommonDialog::CommonDialog(Parent parent) : ControlBase(parent.container->containerForm()) {}

// The request carries the fields in and the choice out. If the dialog is refused, the method
// leaves before writing any field.
bool CommonDialog::showFile(bool save) {
  FileRequest r;
  r.save = save;
  r.title = dialogTitle;
  r.initDir = initDir;
  r.filter = filter;
  r.filterIndex = filterIndex;
  r.fileName = fileName;
  r.defaultExt = defaultExt;
  r.flags = flags;
  if (!dialogs().fileDialog(r)) return false;
  fileName = r.fileName;
  filterIndex = r.filterIndex;
  // Either separator may come last: "a/b\c.txt" gives "c.txt". With no separator both searches
  // return -1 and the whole name is the title.
  const int slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
  fileTitle = fileName.mid(slash + 1);
  return true;
}

bool CommonDialog::ShowOpen() { return showFile(false); }
bool CommonDialog::ShowSave() { return showFile(true); }

bool CommonDialog::ShowColor() {
  // The dialog works on a copy, so refusing it leaves the colour as it was. ShowFont() does the
  // same for font and colour together.
  int c = color;
  if (!dialogs().colorDialog(c)) return false;
  color = c;
  return true;
}

bool CommonDialog::ShowFont() {
  Font f = font;
  int c = fontColor;
  if (!dialogs().fontDialog(f, c)) return false;
  font = f;
  fontColor = c;
  return true;
}

}  // namespace ui
