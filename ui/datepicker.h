// The date picker control: a date (Value) shown in the short, long or a custom format, with a
// drop-down calendar. Setting Value from code or choosing a date raises Change, once, and only
// when the date really changes.
#pragma once

#include <QDate>
#include <QString>

#include "ui/control.h"
#include "ui/event.h"

namespace ui {

// Format of the shown date.
enum DTPickerFormat { dtpLongDate = 0, dtpShortDate = 1, dtpTime = 2, dtpCustom = 3 };

class DTPicker : public ChangeEvents, public Control {
 public:
  using Events = ChangeEvents;
  explicit DTPicker(Parent parent);
  void copyFrom(const DTPicker& o);

  const QDate& value() const { return value_; }
  // An invalid date is refused (nothing changes), as the original raises an error.
  void setValue(const QDate& d);

  int format() const { return format_; }
  void setFormat(int f);
  // Pattern of dtpCustom: d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy; text between single quotes
  // and every other character are shown as they stand.
  const QString& customFormat() const { return customFormat_; }
  void setCustomFormat(const QString& f);

  // The date as shown, in the current format, with the names of the regional settings.
  QString text() const;
  // Text of a date under a picker pattern (see customFormat).
  static QString formatPattern(const QDate& d, const QString& pattern);

 protected:
  void applyColors() override;

 private:
  QString pattern() const;
  void showFormat();
  void showValue();
  void userChose(const QDate& d);
  QDate value_;
  int format_ = dtpShortDate;
  QString customFormat_;
};

}  // namespace ui
