// The date picker control on a QDateEdit with a calendar popup. The control keeps the date and the
// format; the widget only shows them and reports the user's choice.
#include "ui/datepicker.h"

#include <QDateEdit>
#include <QLocale>

#include <algorithm>

#include "platform/regional.h"
#include "ui/colors.h"

namespace ui {

DTPicker::DTPicker(Parent parent)
    : Control(parent, this, vbWindowBackground, vbWindowText), value_(platform::regional::today()) {
  auto* e = new QDateEdit();
  e->setCalendarPopup(true);
  e->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
  e->setLocale(QLocale(QLocale::French, QLocale::France));
  // dateChanged() fires for setDate() as well as for the user. showValue() and showFormat() hold a
  // Sync, so only the user's choice goes on to userChose().
  QObject::connect(e, &QDateEdit::dateChanged, bridge(), [this](const QDate& d) {
    if (!syncing()) userChose(d);
  });
  attachWidget(e);
  setWidth(1815);
  setHeight(315);
  showFormat();
  showValue();
}

// The date is copied past setValue(), so it raises no Change there.
void DTPicker::copyFrom(const DTPicker& o) {
  format_ = o.format_;
  customFormat_ = o.customFormat_;
  value_ = o.value_;
  copyControl(o);
  showFormat();
  showValue();
}

void DTPicker::setValue(const QDate& d) {
  if (!d.isValid() || d == value_) return;
  value_ = d;
  showValue();
  Change.raise();
}

// The widget already shows this date, so only the field follows before Change is raised; there is
// no showValue() as in setValue().
void DTPicker::userChose(const QDate& d) {
  if (!d.isValid() || d == value_) return;
  value_ = d;
  Change.raise();
}

void DTPicker::setFormat(int f) {
  if (f == format_) return;
  format_ = f;
  showFormat();
}

void DTPicker::setCustomFormat(const QString& f) {
  if (f == customFormat_) return;
  customFormat_ = f;
  showFormat();
}

QString DTPicker::pattern() const {
  const auto& p = platform::regional::current();
  switch (format_) {
    case dtpLongDate: return p.longDate;
    case dtpTime: return QStringLiteral("HH:mm:ss");
    case dtpCustom:
      if (!customFormat_.isEmpty()) return customFormat_;
      return p.shortDate;
    default: return p.shortDate;
  }
}

QString DTPicker::text() const {
  // The control keeps a date without a time, so the time format always reads midnight.
  if (format_ == dtpTime) return QStringLiteral("00:00:00");
  return formatPattern(value_, pattern());
}

QString DTPicker::formatPattern(const QDate& d, const QString& pattern) {
  // The picker's letters become the runtime's date letters (M for the month becomes m); every
  // other character is escaped so that it is shown as it stands.
  QString runtime;
  const qsizetype n = pattern.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = pattern[i];
    if (c == u'\'') {
      const qsizetype end = pattern.indexOf(u'\'', i + 1);
      // A quote that is never closed takes the rest of the pattern as plain text.
      const qsizetype stop = end < 0 ? n : end;
      if (stop == i + 1) runtime += QStringLiteral("\\'");  // '' is one quote
      for (qsizetype k = i + 1; k < stop; ++k) runtime += u'\\' + QString(pattern[k]);
      i = stop + 1;
      continue;
    }
    if (c == u'd' || c == u'M' || c == u'y') {
      qsizetype run = 1;
      while (i + run < n && pattern[i + run] == c) ++run;
      i += run;
      if (c == u'd') {
        // Longer runs are cut to four letters: "ddddd" reads as "dddd".
        runtime += QString(std::min<qsizetype>(run, 4), u'd');
      } else if (c == u'M') {
        runtime += QString(std::min<qsizetype>(run, 4), u'm');
      } else {
        // The year has only two forms: y and yy give two digits, three or more give four.
        runtime += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
      }
      continue;
    }
    runtime += u'\\' + QString(c);
    ++i;
  }
  return platform::regional::formatDate(d, runtime);
}

void DTPicker::showFormat() {
  // The Sync keeps a date change caused by the new format from passing for the user's choice.
  Sync s(this);
  static_cast<QDateEdit*>(widget())->setDisplayFormat(pattern());
}

void DTPicker::showValue() {
  Sync s(this);
  static_cast<QDateEdit*>(widget())->setDate(value_);
}

void DTPicker::applyColors() { Control::applyColors(); }

}  // namespace ui
