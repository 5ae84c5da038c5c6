// Shared pieces of the toolkit tests: a window to put controls on and an event recorder.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>

#include <functional>
#include <ostream>

#include "ui/ui.h"

// QString values in GoogleTest messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace uitest {

// A bare window: controls are added by each test as members of a derived struct or through
// make<T>().
struct Window : ui::Form {
  Window() : ui::Form(QStringLiteral("frmTest")) {}
};

// Records events as "Name" or "Name(args)", in order.
struct Recorder {
  QStringList events;
  std::function<void()> on(const QString& name) {
    return [this, name] { events << name; };
  }
  std::function<void(int)> onIndexed(const QString& name) {
    return [this, name](int i) { events << QStringLiteral("%1(%2)").arg(name).arg(i); };
  }
  int count(const QString& name) const { return static_cast<int>(events.count(name)); }
  void clear() { events.clear(); }
};

// Types text into a widget as key presses carrying each character (any character, unlike
// QTest::keyClicks, which takes ASCII only).
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int key =
        c.isLetterOrNumber() && c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// A double click as the window system delivers it: press, release, double-click, release.
// With lastRelease false, the last release never reaches w, as when the double click opened a
// modal window that took the release.
inline void doubleClick(QWidget* w, bool lastRelease = true) {
  const QPointF p(w->width() / 2.0, w->height() / 2.0);
  const QPointF g = w->mapToGlobal(p);
  QList<QEvent::Type> types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick};
  if (lastRelease) types << QEvent::MouseButtonRelease;
  for (QEvent::Type t : types) {
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(t, p, g, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

// Shows a window and lets the platform lay it out.
inline void showAndSettle(ui::Form& f) {
  f.Show();
  QApplication::processEvents();
}

}  // namespace uitest
