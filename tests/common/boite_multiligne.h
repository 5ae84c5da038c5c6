// What a multi-line text box shows of its text: whether every line of it stands inside the box's
// view, and how many lines the box breaks the text into.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/controls.h"

namespace boitetest {

// Whether box d shows every line of its text: the text is in its widget, the widget is not
// scrolled, and each line (the font's height from its top) is wholly inside the widget's view.
inline ::testing::AssertionResult ToutVisible(ui::TextBox& d) {
  auto* e = qobject_cast<QPlainTextEdit*>(d.widget());
  if (!e) return ::testing::AssertionFailure() << "no multi-line widget";
  if (e->toPlainText() != QString(d.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
    return ::testing::AssertionFailure() << "the box does not show its text yet";
  if (const int v = e->verticalScrollBar()->value(); v != 0)
    return ::testing::AssertionFailure() << "scrolled down by " << v << " lines";
  const int hauteur = QFontMetrics(e->font()).height();
  const int vue = e->viewport()->height();
  int n = 0;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
    e->document()->documentLayout()->blockBoundingRect(b);  // lays the block out
    for (int k = 0; k < b.layout()->lineCount(); ++k) {
      ++n;
      QTextCursor c(b);
      c.setPosition(b.position() + b.layout()->lineAt(k).textStart());
      const int haut = e->cursorRect(c).top();
      if (haut < 0 || haut + hauteur > vue)
        return ::testing::AssertionFailure() << "line " << n << " is shown from " << haut << " to "
                                             << haut + hauteur << " px, the box shows 0 to " << vue;
    }
  }
  return ::testing::AssertionSuccess() << n << " lines shown";
}

// The number of lines box d breaks its text into.
inline int LignesMontrees(ui::TextBox& d) {
  auto* e = qobject_cast<QPlainTextEdit*>(d.widget());
  if (!e) return 0;
  int n = 0;
  for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
    e->document()->documentLayout()->blockBoundingRect(b);
    n += b.layout()->lineCount();
  }
  return n;
}

}  // namespace boitetest
