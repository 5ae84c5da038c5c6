// The text box: one line on a QLineEdit, several on a QPlainTextEdit. The text is kept with CR LF
// line breaks; the widget holds "\n".
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <functional>

#include "ui/controls.h"
#include "ui/retour_ligne.h"

namespace ui {

namespace {

constexpr int kNoLimit = 1 << 24;

// Runs Action once, before the first input (a key, a text from an input method, a press of a
// mouse button, a drop) reaches Box or its viewport, and lets the input go on: a text held back
// is in the box before anything the user does edits it.
class AvantSaisie : public QObject {
 public:
  static constexpr const char* kNom = "avant-saisie";

  // True while the action runs: the box is under the user's hand and stays in sight.
  static inline bool enCours = false;

  AvantSaisie(QPlainTextEdit* Box, std::function<void()> Action) : QObject(Box), action_(std::move(Action)) {
    setObjectName(QLatin1String(kNom));
    Box->installEventFilter(this);
    Box->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Drop:
        if (action_) {
          const std::function<void()> action = std::move(action_);
          action_ = nullptr;
          enCours = true;
          action();
          enCours = false;
          deleteLater();
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

// Position p of the stored text as a position of the widget's text (a CR LF pair is one
// character there).
int toWidgetPos(const QString& t, int p) {
  int wp = 0;
  for (int i = 0; i < p && i < t.size(); ++i)
    if (!(t[i] == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))) ++wp;
  return wp;
}

int fromWidgetPos(const QString& t, int wp) {
  int i = 0;
  for (int n = 0; n < wp && i < t.size(); ++n) {
    if (t[i] == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) ++i;
    ++i;
  }
  return i;
}

// Says, in a tip at the text cursor of the box e, that it refused typing at its limit of n
// characters (Longueur the length of its text): a tip, not a box, so that the next key typed goes
// on to the box, and the tip stays while it is refused. A text already longer (opened from a file)
// is kept whole: it can only be shortened.
void DitLaLimite(QWidget* e, int n, qsizetype Longueur) {
  if (!e || !e->isVisible()) return;
  const QRect curseur = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  QPoint ou = curseur.isValid() ? curseur.bottomLeft() + QPoint(0, 2) : QPoint(0, e->height());
  // A cursor out of sight (a box taller than the window, scrolled by the page): the tip stays on
  // the part of the box the window shows.
  QRect vu = e->visibleRegion().boundingRect();
  if (vu.isEmpty()) vu = e->rect();
  ou.setX(std::clamp(ou.x(), vu.left(), std::max(vu.left(), vu.right())));
  ou.setY(std::clamp(ou.y(), vu.top(), std::max(vu.top(), vu.bottom())));
  QToolTip::showText(e->mapToGlobal(ou),
                     Longueur > n ? QStringLiteral("Ce texte dépasse la limite de %1 caractères : il ne peut plus "
                                                   "qu'être raccourci.")
                                        .arg(n)
                                  : QStringLiteral("Ce texte est limité à %1 caractères.").arg(n),
                     e);
}

// The layout of a box whose height the program measures (TextBox::setMeasuredWidth): the
// toolkit's plain-text layout, its lines spaced by the font's height, as the measuring label
// counts them. The toolkit spaces them by the ascent, the descent and the leading rounded up
// together: a pixel more a line for most fonts, several for fonts with a large leading, more
// than the room the measure gives.
class LignesMesurees final : public QPlainTextDocumentLayout {
 public:
  using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

  // The toolkit lays a block out again whenever its text or width changes, and asks for its
  // rectangle before it draws it, places the cursor in it or scrolls over it: its lines are
  // placed again here.
  QRectF blockBoundingRect(const QTextBlock& b) const override {
    QRectF r = QPlainTextDocumentLayout::blockBoundingRect(b);
    if (!b.isVisible()) return r;
    QTextLayout* l = b.layout();
    const int pas = Pas();
    const int n = l->lineCount();
    for (int k = 0; k < n; ++k) {
      QTextLine ligne = l->lineAt(k);
      if (ligne.y() != k * pas) ligne.setPosition(QPointF(ligne.x(), k * pas));
    }
    r.setHeight(n * pas + (b.next().isValid() ? 0 : document()->documentMargin()));
    return r;
  }

  // The font's height as the label measures it: the lines' spacing, kept for the font it was
  // measured for.
  int Pas() const {
    const QFont f = document()->defaultFont();
    if (pas_ == 0 || !(f == police_)) {
      police_ = f;
      pas_ = std::max(1, QFontMetrics(f).height());
    }
    return pas_;
  }

 private:
  mutable QFont police_;
  mutable int pas_ = 0;
};

// The widget of a multi-line box. A measured box breaks its lines at the width measured (the
// rest of its inside a blank margin, one pixel of it on the left where other boxes have their
// document's margin), keeps a frame of one pixel whatever the style draws, and never scrolls a
// text that its height holds whole: the toolkit scrolls as soon as a line comes within a pixel
// of the foot, which a measured text reaches.
class BoiteMultiligne final : public QPlainTextEdit {
 public:
  explicit BoiteMultiligne(QWidget* Parent) : QPlainTextEdit(Parent) {
    QScrollBar* v = verticalScrollBar();
    QObject::connect(v, &QScrollBar::rangeChanged, this, [this] { Epingle(); });
    QObject::connect(v, &QScrollBar::valueChanged, this, [this] { Epingle(); });
  }

  // Px: the width the lines break at; 0 for a box that lays its text out on its own.
  void Mesure(int Px) {
    if (Px == largeur_) return;
    largeur_ = Px;
    Cadre();
    Marges();
  }
  void Bord(bool Avec) {
    bord_ = Avec;
    Cadre();
    Marges();
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Marges();
    QPlainTextEdit::resizeEvent(e);
    // Typed past its foot, the box scrolled before the program made it taller.
    Epingle();
  }
  void changeEvent(QEvent* e) override {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::StyleChange) {
      Cadre();
      Marges();
    }
  }

 private:
  void Cadre() {
    if (!bord_) {
      setFrameStyle(QFrame::NoFrame);
      return;
    }
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (largeur_ > 0 && frameWidth() > 1) {
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      setLineWidth(1);
    }
  }
  void Marges() {
    QMargins m;
    if (largeur_ > 0) {
      const int dedans = contentsRect().width();
      const int gauche = std::clamp(dedans - largeur_, 0, 1);
      m = QMargins(gauche, 0, std::max(0, dedans - gauche - largeur_), 0);
    }
    // Set again, the same margins would lay the box out again.
    if (m != viewportMargins()) setViewportMargins(m);
  }
  // A measured box that holds its whole text shows it from its first line and cannot be scrolled.
  // The lines are counted as the toolkit has laid them out, a block not laid out yet for one:
  // before it lets a box scroll, the toolkit lays the text out from its last line up past the
  // box's height, so that a block it left out is one the box cannot hold anyway; laying the
  // rest out for the count would cost a long text its whole layout before it is shown. Hidden,
  // the box is counted again when it is shown.
  void Epingle() {
    QScrollBar* v = verticalScrollBar();
    if (largeur_ <= 0 || v->maximum() <= 0 || !isVisible()) return;
    const auto* l = dynamic_cast<const LignesMesurees*>(document()->documentLayout());
    if (l && document()->lineCount() * static_cast<qint64>(l->Pas()) <= viewport()->height())
      v->setMaximum(0);
  }

  int largeur_ = 0;
  bool bord_ = true;
};

// Gives Box a measured layout (a new document, empty) or the toolkit's own (Px 0).
void ChangeMiseEnPage(BoiteMultiligne* Box, int Px) {
  auto* doc = new QTextDocument(Box);
  doc->setDocumentLayout(Px > 0 ? new LignesMesurees(doc) : new QPlainTextDocumentLayout(doc));
  doc->setDefaultFont(Box->font());
  // A measured text starts at the top: its height holds its lines and nothing more.
  doc->setDocumentMargin(Px > 0 ? 0 : 1);
  // The toolkit deletes the document it made; one made here goes with its replacement.
  QTextDocument* ancien = Box->document();
  const bool faitIci = ancien && ancien->parent() == Box;
  Box->setDocument(doc);
  doc->documentLayout()->setPaintDevice(Box->viewport());
  if (faitIci) delete ancien;
  Box->Mesure(Px);
}

// Lines broken by the program's rule (ui/retour_ligne.h): anywhere for a text that holds a word no
// line can hold, so that the layout takes time in proportion to the text's length. A change of
// mode lays the text out again.
void CoupureLignes(QPlainTextEdit* e, QTextOption::WrapMode mode) {
  if (e->wordWrapMode() != mode) e->setWordWrapMode(mode);
}

}  // namespace

TextBox::TextBox(Parent parent) : Control(parent, this, vbWindowBackground, vbWindowText) {
  // A loaded element takes its prototype's state first: its widget is made once, of the right
  // kind, and set up once.
  if (const auto* o = dynamic_cast<const TextBox*>(prototype())) copyState(*o);
  if (!deferWidget()) makeWidget();
}

void TextBox::createWidget() { makeWidget(); }

void TextBox::makeWidget() {
  if (deferred()) return;  // made of the right kind when it is made
  if (multiLine_) {
    auto* e = new BoiteMultiligne(hostWidget());
    if (measuredWidth_ > 0)
      ChangeMiseEnPage(e, toPixels(measuredWidth_));
    else
      e->document()->setDocumentMargin(1);
    e->setTabChangesFocus(true);
    QObject::connect(e, &QPlainTextEdit::textChanged, bridge(), [this] {
      if (!syncing()) userEdited();
    });
    QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, bridge(), [this, e] {
      if (!syncing()) selStart_ = e->textCursor().position();
    });
    attachWidget(e);
  } else {
    auto* e = new QLineEdit(hostWidget());
    QObject::connect(e, &QLineEdit::textChanged, bridge(), [this] {
      if (!syncing()) userEdited();
    });
    QObject::connect(e, &QLineEdit::inputRejected, bridge(), [this, e] {
      if (maxLength_ > 0 && e->text().size() >= maxLength_) DitLaLimite(e, maxLength_, e->text().size());
    });
    attachWidget(e);
  }
  setLocked(locked_);
  setAlignment(alignment_);
  setBorderStyle(borderStyle_);
  setScrollBars(scrollBars_);
  setPasswordChar(passwordChar_);
  pushText();
}

std::vector<QWidget*> TextBox::inputWidgets() const {
  if (auto* e = qobject_cast<QPlainTextEdit*>(liveWidget())) return {e, e->viewport()};
  return {liveWidget()};
}

void TextBox::copyState(const TextBox& o) {
  multiLine_ = o.multiLine_;
  locked_ = o.locked_;
  maxLength_ = o.maxLength_;
  alignment_ = o.alignment_;
  passwordChar_ = o.passwordChar_;
  borderStyle_ = o.borderStyle_;
  scrollBars_ = o.scrollBars_;
  measuredWidth_ = o.measuredWidth_;
  text_ = o.text_;
}

void TextBox::copyFrom(const TextBox& o) {
  if (prototype() == &o) {
    // Made as a copy of o: the widget shows o's state already.
    copyControl(o);
    return;
  }
  const bool remake = multiLine_ != o.multiLine_;
  const int mesure = measuredWidth_;
  copyState(o);
  copyControl(o);
  if (remake)
    makeWidget();
  else {
    if (measuredWidth_ != mesure) {
      measuredWidth_ = mesure;
      setMeasuredWidth(o.measuredWidth_);
    }
    setLocked(locked_);
    setAlignment(alignment_);
    setBorderStyle(borderStyle_);
    setPasswordChar(passwordChar_);
    pushText();
  }
}

void TextBox::pushText() {
  if (liveWidget() && !liveWidget()->isVisible()) {
    textPending_ = true;
    return;
  }
  if (text_.size() > kLongText && qobject_cast<QPlainTextEdit*>(liveWidget())) {
    // A long text on screen is laid out whole again at each change of its box's width, font or
    // alignment: it goes into the box once, when the commands under way (an opening places,
    // sizes and styles each line after its text) are done.
    // A second call before that pass finds the text in already.
    // An input that comes before that pass finds the text in: it edits the new text.
    textPending_ = true;
    const auto pousse = [this] {
      if (textPending_ && liveWidget() && liveWidget()->isVisible()) pushTextNow();
    };
    QTimer::singleShot(0, bridge(), pousse);
    auto* boite = static_cast<QPlainTextEdit*>(liveWidget());
    if (!boite->findChild<QObject*>(QLatin1String(AvantSaisie::kNom), Qt::FindDirectChildrenOnly))
      new AvantSaisie(boite, pousse);
    return;
  }
  pushTextNow();
}

void TextBox::pushTextNow() {
  textPending_ = false;
  Sync s(this);
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) {
    e->setMaxLength(maxLength_ > 0 ? std::max(maxLength_, static_cast<int>(text_.size())) : kNoLimit);
    e->setText(text_);
    e->setCursorPosition(0);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    // Broken anywhere before a text with a long word comes in, at word boundaries once another
    // has replaced it: the text that is there is never laid out the slow way.
    const QTextOption::WrapMode mode = WrapModeOf(text_);
    const bool partout = mode == QTextOption::WrapAnywhere;
    // A long text goes in out of sight: on screen, each step of the insertion lays the whole
    // text out again; shown back, the box lays it out once. A box the user is in keeps its place.
    const bool masque = text_.size() > kLongText && p->isVisible() && !p->hasFocus() && !AvantSaisie::enCours;
    if (masque) p->hide();
    if (partout) CoupureLignes(p, mode);
    p->setPlainText(toLfText(text_));
    if (!partout) CoupureLignes(p, mode);
    if (masque) p->show();
    selStart_ = 0;
    if (alignment_ != vbLeftJustify) setAlignment(alignment_);
  }
}

void TextBox::widgetShown() {
  if (textPending_) pushText();
}

void TextBox::showPendingText() const {
  // The selection is the widget's: it needs the widget, and the text there, on screen or not.
  const_cast<TextBox*>(this)->realize();
  if (textPending_) const_cast<TextBox*>(this)->pushTextNow();
}

int TextBox::widgetLength() const {
  showPendingText();
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) return static_cast<int>(e->text().size());
  if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget()))
    return p->document()->characterCount() - 1;
  return 0;
}

void TextBox::setText(const QString& t) {
  if (t == text_) return;
  text_ = t;
  pushText();
  Change.raise();
}

void TextBox::userEdited() {
  if (textPending_ && text_.size() > kLongText && liveWidget()->isVisible()) {
    // Typed into the text the box showed before its new long one came in: the new text is
    // shown, and it is the one kept.
    pushTextNow();
    return;
  }
  QString t;
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget()))
    t = e->text();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget()))
    t = toCrLfText(p->document()->toRawText());
  if (t == text_) return;
  if (maxLength_ > 0 && t.size() > std::max<qsizetype>(maxLength_, text_.size())) {
    // Beyond MaxLength: the typing or pasting is refused, the text stays.
    const int cursor = selStart_;
    pushText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
      Sync s(this);
      QTextCursor c = p->textCursor();
      c.setPosition(std::min(cursor, widgetLength()));
      p->setTextCursor(c);
      selStart_ = c.position();
    }
    DitLaLimite(liveWidget(), maxLength_, text_.size());
    return;
  }
  text_ = t;
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) {
    Sync s(this);
    if (maxLength_ > 0) e->setMaxLength(std::max(maxLength_, static_cast<int>(text_.size())));
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    CoupureLignes(p, WrapModeOf(text_));
  }
  Change.raise();
}

int TextBox::selStart() const {
  showPendingText();
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget()))
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
  if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget()))
    return fromWidgetPos(text_, p->textCursor().selectionStart());
  return 0;
}

int TextBox::selLength() const {
  showPendingText();
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) return static_cast<int>(e->selectedText().size());
  if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    const QTextCursor c = p->textCursor();
    return fromWidgetPos(text_, c.selectionEnd()) - fromWidgetPos(text_, c.selectionStart());
  }
  return 0;
}

QString TextBox::selText() const { return text_.mid(selStart(), selLength()); }

void TextBox::setSelStart(int v) {
  showPendingText();
  v = std::clamp(v, 0, static_cast<int>(text_.size()));
  Sync s(this);
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) {
    e->deselect();
    e->setCursorPosition(v);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    QTextCursor c = p->textCursor();
    c.setPosition(toWidgetPos(text_, v));
    p->setTextCursor(c);
    selStart_ = c.position();
  }
}

void TextBox::setSelLength(int v) {
  const int start = selStart();
  v = std::clamp(v, 0, static_cast<int>(text_.size()) - start);
  Sync s(this);
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) {
    e->setSelection(start, v);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    QTextCursor c = p->textCursor();
    c.setPosition(toWidgetPos(text_, start));
    c.setPosition(toWidgetPos(text_, start + v), QTextCursor::KeepAnchor);
    p->setTextCursor(c);
  }
}

void TextBox::setSelText(const QString& t) {
  const int start = selStart();
  const int len = selLength();
  setText(text_.left(start) + t + text_.mid(start + len));
  setSelStart(start + static_cast<int>(t.size()));
}

void TextBox::setMultiLine(bool v) {
  if (v == multiLine_) return;
  multiLine_ = v;
  makeWidget();
}

void TextBox::setLocked(bool v) {
  locked_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) e->setReadOnly(v);
  if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) p->setReadOnly(v);
}

void TextBox::setMaxLength(int v) {
  maxLength_ = std::max(0, v);
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) {
    Sync s(this);
    e->setMaxLength(maxLength_ > 0 ? std::max(maxLength_, static_cast<int>(text_.size())) : kNoLimit);
  }
}

void TextBox::setAlignment(int a) {
  alignment_ = a;
  const Qt::Alignment al = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) e->setAlignment(al | Qt::AlignVCenter);
  if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    QTextOption opt = p->document()->defaultTextOption();
    opt.setAlignment(al);
    p->document()->setDefaultTextOption(opt);
    for (QTextBlock b = p->document()->begin(); b.isValid(); b = b.next()) {
      QTextCursor c(b);
      QTextBlockFormat f = b.blockFormat();
      f.setAlignment(al);
      Sync s(this);
      c.setBlockFormat(f);
    }
  }
}

void TextBox::setPasswordChar(const QString& c) {
  passwordChar_ = c.left(1);
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget()))
    e->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setBorderStyle(int v) {
  borderStyle_ = v;
  if (auto* e = qobject_cast<QLineEdit*>(liveWidget())) e->setFrame(v == 1);
  if (auto* p = dynamic_cast<BoiteMultiligne*>(liveWidget())) p->Bord(v == 1);
}

void TextBox::setMeasuredWidth(int Twips) {
  Twips = std::max(0, Twips);
  if (Twips == measuredWidth_) return;
  const bool change = (Twips > 0) != (measuredWidth_ > 0);
  measuredWidth_ = Twips;
  auto* p = dynamic_cast<BoiteMultiligne*>(liveWidget());
  if (!p) return;
  if (!change) {
    p->Mesure(toPixels(Twips));
    return;
  }
  // Another layout is another document: the text goes into it as set (the new document's
  // emptiness is no edit of the user's).
  {
    Sync s(this);
    ChangeMiseEnPage(p, Twips > 0 ? toPixels(Twips) : 0);
  }
  CoupureLignes(p, WrapModeOf(text_));
  pushText();
}

void TextBox::setScrollBars(int v) {
  scrollBars_ = v;
  auto* p = qobject_cast<QPlainTextEdit*>(liveWidget());
  if (!p) return;
  p->setVerticalScrollBarPolicy((v & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  p->setHorizontalScrollBarPolicy((v & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  p->setLineWrapMode((v & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::applyColors() {
  Control::applyColors();
  if (auto* p = qobject_cast<QPlainTextEdit*>(liveWidget())) {
    p->viewport()->setPalette(p->palette());
    p->viewport()->setAutoFillBackground(true);
  }
}

}  // namespace ui
