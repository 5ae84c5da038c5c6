// The date picker: Change is raised once per real change of the date, whether code sets Value or
// the user picks a date, before the setter returns; formats show the date with the regional names.
#include <gtest/gtest.h>

#include <QDateEdit>

#include "platform/regional.h"
#include "tests/ui/uitest.h"
#include "ui/datepicker.h"

namespace {

struct PickerWindow : uitest::Window {
  ui::DTPicker dtp{this};
  uitest::Recorder rec;
  QDate seenInHandler;
  PickerWindow() {
    dtp.Change = [this] {
      rec.events << QStringLiteral("Change");
      seenInHandler = dtp.value();
    };
  }
};

TEST(DTPicker, ChangeOnlyOnRealChangeFromCodeAndUser) {
  PickerWindow w;
  const QDate start = w.dtp.value();
  EXPECT_EQ(start, platform::regional::today());

  w.dtp.setValue(start);  // same date: nothing
  w.dtp.setValue(QDate());  // invalid: refused
  EXPECT_EQ(w.rec.count("Change"), 0);
  EXPECT_EQ(w.dtp.value(), start);

  w.dtp.setValue(QDate(2024, 12, 31));
  EXPECT_EQ(w.rec.count("Change"), 1);
  EXPECT_EQ(w.seenInHandler, QDate(2024, 12, 31));  // the handler sees the new date

  // The user's choice comes back through the widget, once; the code's own pushes raise nothing.
  auto* edit = static_cast<QDateEdit*>(w.dtp.widget());
  EXPECT_EQ(edit->date(), QDate(2024, 12, 31));
  edit->setDate(QDate(2025, 1, 2));
  EXPECT_EQ(w.dtp.value(), QDate(2025, 1, 2));
  EXPECT_EQ(w.rec.count("Change"), 2);
  edit->setDate(QDate(2025, 1, 2));
  EXPECT_EQ(w.rec.count("Change"), 2);

  // Format changes show the date differently but do not change it.
  w.dtp.setFormat(ui::dtpLongDate);
  w.dtp.setCustomFormat(QStringLiteral("dd MMM yyyy"));
  EXPECT_EQ(w.rec.count("Change"), 2);
}

TEST(DTPicker, FormatsUseTheRegionalNames) {
  PickerWindow w;
  w.dtp.setValue(QDate(2024, 3, 15));
  struct Case {
    int format;
    const char* custom;
    const char* text;
  };
  const Case cases[] = {
      {ui::dtpShortDate, "", "15/03/2024"},
      {ui::dtpLongDate, "", "vendredi 15 mars 2024"},
      {ui::dtpCustom, "d MMMM yyyy", "15 mars 2024"},
      {ui::dtpCustom, "'le' dd/MM/yy", "le 15/03/24"},
      {ui::dtpCustom, "", "15/03/2024"},
  };
  for (const Case& c : cases) {
    w.dtp.setFormat(c.format);
    w.dtp.setCustomFormat(QString::fromUtf8(c.custom));
    EXPECT_EQ(w.dtp.text(), QString::fromUtf8(c.text)) << c.custom;
  }
}

}  // namespace
