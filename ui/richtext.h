// RichTextBox: a text box whose characters carry their own font and colour. The control keeps the
// text and each character's format; the widget shows them. SelStart and SelLength count
// characters with one character per line break; Text gives the lines with CR LF. Setting the
// contents or the selected text from code raises Change, as the user's typing does; colouring
// the selection (SelColor) does not.
#pragma once

#include <QString>

#include <vector>

#include "ui/controls.h"

namespace ui {

class RichTextBox : public ChangeEvents, public Control {
 public:
  using Events = ChangeEvents;
  explicit RichTextBox(Parent parent);
  void copyFrom(const RichTextBox& o);

  // A run of characters of one format; line breaks as "\n".
  struct Run {
    QString text;
    Font font;
    int color = 0;
    bool operator==(const Run&) const = default;
  };
  // The contents as runs, two neighbours never of the same format.
  std::vector<Run> runs() const;
  void setRuns(const std::vector<Run>& runs);
  // The text alone, line breaks as CR LF; setting it gives every character the control's font.
  QString text() const;
  void setText(const QString& t);

  int selStart() const { return selStart_; }
  void setSelStart(int v);  // also empties the selection, as the original's
  int selLength() const { return selLength_; }
  void setSelLength(int v);
  QString selText() const;
  // Replaces the selection with t, in the format of the character before it; the caret follows t.
  void setSelText(const QString& t);
  // The colour of the selection's first character; colouring the selection.
  int selColor() const;
  void setSelColor(int c);
  // Finds what from character start on (case-blind); selects it and gives its place, or -1.
  int Find(const QString& what, int start = 0);

  bool locked() const { return locked_; }
  void setLocked(bool v);

 protected:
  void applyColors() override;
  std::vector<QWidget*> inputWidgets() const override;
  bool clickOnRelease() const override { return true; }

 private:
  struct Format {
    Font font;
    int color = 0;
    bool operator==(const Format&) const = default;
  };
  void pushAll();
  void pushSelection();
  void userEdited();
  void userSelected();
  Format formatAt(int i) const;
  QString chars_;                // the text, line breaks as "\n"
  std::vector<Format> formats_;  // one per character
  int selStart_ = 0;
  int selLength_ = 0;
  bool locked_ = false;
};

}  // namespace ui
