/*
 * Holds a text and one format for each of its characters, and mirrors both in a QTextEdit. Calls
 * from code change chars_, formats_ and the selection first, then pushAll or pushSelection writes
 * them to the widget; the user's edits travel the other way, through the widget's signals to
 * userEdited, which rebuilds both from the document. formats_ must stay as long as chars_, since
 * runs() indexes it unchecked. Line breaks are held as one "\n" and given out as "\r\n", so
 * positions count one per break.
 */
#include "ui/richtext.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

#include "ui/colors.h"

namespace ui {

namespace {

// The original's font name and colour ride on each character of the widget, so that what the
// user types keeps them exactly (the screen shows an installed family instead of the name).
constexpr int kProprieteNom = QTextFormat::UserProperty + 1;
constexpr int kProprieteCouleur = QTextFormat::UserProperty + 2;

// The colour is also stored as its int, because userEdited reads it back from the property and not
// from the brush.
QTextCharFormat FormatQt(const Font& f, int color) {
  QTextCharFormat fmt;
  fmt.setFont(toQFont(f));
  fmt.setForeground(toQColor(color));
  fmt.setProperty(kProprieteNom, f.name);
  fmt.setProperty(kProprieteCouleur, color);
  return fmt;
}

}  // namespace

RichTextBox::RichTextBox(Parent parent) : Control(parent, this, vbWindowBackground, vbWindowText) {
  auto* e = new QTextEdit(hostWidget());
  // Pasted text comes in plain and takes the format at the cursor, so it carries the two
  // properties too.
  e->setAcceptRichText(false);
  e->setTabChangesFocus(false);
  QObject::connect(e, &QTextEdit::textChanged, bridge(), [this] {
    if (!syncing()) userEdited();
  });
  QObject::connect(e, &QTextEdit::cursorPositionChanged, bridge(), [this] {
    if (!syncing()) userSelected();
  });
  QObject::connect(e, &QTextEdit::selectionChanged, bridge(), [this] {
    if (!syncing()) userSelected();
  });
  attachWidget(e);
}

void RichTextBox::copyFrom(const RichTextBox& o) {
  chars_ = o.chars_;
  formats_ = o.formats_;
  locked_ = o.locked_;
  copyControl(o);
  pushAll();
}

// Past the end, or in an empty text, the control's font and colour 0 stand in.
RichTextBox::Format RichTextBox::formatAt(int i) const {
  if (i >= 0 && i < static_cast<int>(formats_.size())) return formats_[static_cast<size_t>(i)];
  return {font(), 0};
}

// Neighbours of equal font and colour are merged: "abc" with only the "c" in another colour gives
// "ab" and "c".
std::vector<RichTextBox::Run> RichTextBox::runs() const {
  std::vector<Run> out;
  for (int i = 0; i < chars_.size(); ++i) {
    const Format& f = formats_[static_cast<size_t>(i)];
    if (!out.empty() && out.back().font == f.font && out.back().color == f.color) {
      out.back().text += chars_.at(i);
    } else {
      out.push_back({QString(chars_.at(i)), f.font, f.color});
    }
  }
  return out;
}

void RichTextBox::setRuns(const std::vector<Run>& runs) {
  chars_.clear();
  formats_.clear();
  for (const Run& r : runs) {
    QString t = r.text;
    // Pairs go first, or "\r\n" would become two breaks. The formats are counted after this:
    // "a\r\nb" takes three, not four.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    chars_ += t;
    formats_.insert(formats_.end(), static_cast<size_t>(t.size()), Format{r.font, r.color});
  }
  selStart_ = std::min(selStart_, static_cast<int>(chars_.size()));
  selLength_ = 0;
  pushAll();
  Change.raise();
}

QString RichTextBox::text() const {
  QString t = chars_;
  return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void RichTextBox::setText(const QString& t) { setRuns({Run{t, font(), 0}}); }

void RichTextBox::setSelStart(int v) {
  selStart_ = std::clamp(v, 0, static_cast<int>(chars_.size()));
  selLength_ = 0;
  pushSelection();
}

void RichTextBox::setSelLength(int v) {
  // Cut to what follows the start: with 10 characters and a start of 7, a length of 5 becomes 3.
  selLength_ = std::clamp(v, 0, static_cast<int>(chars_.size()) - selStart_);
  pushSelection();
}

QString RichTextBox::selText() const {
  QString t = chars_.mid(selStart_, selLength_);
  return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void RichTextBox::setSelText(const QString& t) {
  QString lf = t;
  lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Read before the removal: new text takes the format of the character before it or, at position
  // 0, of the first character, which may itself be replaced.
  const Format f = selStart_ > 0 ? formatAt(selStart_ - 1) : formatAt(selStart_);
  chars_.remove(selStart_, selLength_);
  formats_.erase(formats_.begin() + selStart_, formats_.begin() + selStart_ + selLength_);
  chars_.insert(selStart_, lf);
  formats_.insert(formats_.begin() + selStart_, static_cast<size_t>(lf.size()), f);
  selStart_ += static_cast<int>(lf.size());
  selLength_ = 0;
  pushAll();
  Change.raise();
}

int RichTextBox::selColor() const { return formatAt(selStart_).color; }

void RichTextBox::setSelColor(int c) {
  for (int i = selStart_; i < selStart_ + selLength_; ++i) formats_[static_cast<size_t>(i)].color = c;
  pushAll();
}

int RichTextBox::Find(const QString& what, int start) {
  if (what.isEmpty() || start < 0) return -1;
  const int i = static_cast<int>(chars_.indexOf(what, start, Qt::CaseInsensitive));
  if (i < 0) return -1;
  selStart_ = i;
  selLength_ = static_cast<int>(what.size());
  pushSelection();
  return i;
}

void RichTextBox::setLocked(bool v) {
  locked_ = v;
  static_cast<QTextEdit*>(widget())->setReadOnly(v);
}

void RichTextBox::applyColors() {
  Control::applyColors();
}

std::vector<QWidget*> RichTextBox::inputWidgets() const {
  auto* e = static_cast<QTextEdit*>(widget());
  // A QTextEdit gets its keys itself but its mouse events on the viewport.
  return {e, e->viewport()};
}

void RichTextBox::pushAll() {
  Sync s(this);
  auto* e = static_cast<QTextEdit*>(widget());
  // Clearing the document and setting the cursor both move the view, so the scroll position is put
  // back last.
  const int defile = e->verticalScrollBar()->value();
  QTextDocument* d = e->document();
  d->clear();
  QTextCursor c(d);
  int i = 0;
  for (const Run& r : runs()) {
    c.insertText(r.text, FormatQt(r.font, r.color));
    i += static_cast<int>(r.text.size());
  }
  (void)i;
  pushSelection();
  e->verticalScrollBar()->setValue(defile);
}

void RichTextBox::pushSelection() {
  Sync s(this);
  auto* e = static_cast<QTextEdit*>(widget());
  QTextCursor c(e->document());
  c.setPosition(selStart_);
  c.setPosition(selStart_ + selLength_, QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}

void RichTextBox::userEdited() {
  auto* e = static_cast<QTextEdit*>(widget());
  QString chars;
  std::vector<Format> formats;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
    if (b != e->document()->begin()) {
      chars += QLatin1Char('\n');
      // When the first block is empty, formatAt(0) still reads the old formats_, which is replaced
      // only after the loop.
      formats.push_back(formats.empty() ? formatAt(0) : formats.back());
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid()) continue;
      const QTextCharFormat q = fr.charFormat();
      Format f{font(), 0};
      if (q.hasProperty(kProprieteNom)) {
        f.font = fromQFont(q.font());
        f.font.name = q.property(kProprieteNom).toString();
        f.font.size = q.fontPointSize() > 0 ? q.fontPointSize() : f.font.size;
      }
      if (q.hasProperty(kProprieteCouleur)) f.color = q.property(kProprieteCouleur).toInt();
      chars += fr.text();
      formats.insert(formats.end(), static_cast<size_t>(fr.text().size()), f);
    }
  }
  // One character for one, so the formats stay aligned; Shift+Enter leaves a line separator inside
  // a block.
  chars.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
  chars_ = chars;
  formats_ = formats;
  // The selection is updated before Change, so that handlers see positions that match the new
  // text.
  userSelected();
  Change.raise();
}

void RichTextBox::userSelected() {
  const QTextCursor c = static_cast<QTextEdit*>(widget())->textCursor();
  // A selection made backwards has its position before its anchor: position 2 and anchor 6 give
  // start 2, length 4.
  selStart_ = std::min(c.position(), c.anchor());
  selLength_ = std::abs(c.position() - c.anchor());
}

}  // namespace ui
