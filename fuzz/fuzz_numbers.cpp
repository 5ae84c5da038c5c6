// Number and date conversions of the regional settings: any text converts or is refused without
// harm; a number written as text reads back as the same number to 15 significant digits; the
// format patterns and the pattern match take any text.
#include <QDate>

#include <cmath>
#include <cstdio>

#include "fuzz/harness.h"
#include "platform/regional.h"

BRIX_FUZZ_TARGET(numbers) {
  namespace rg = platform::regional;
  static const bool profile = (rg::setProfile(rg::french()), true);
  (void)profile;
  const QByteArray in = brixfuzz::bytes(data, size);
  const qsizetype cut = in.indexOf('\0');
  const QString text = QString::fromUtf8(cut < 0 ? in : in.left(cut));
  const QString pattern = cut < 0 ? QString() : QString::fromUtf8(in.mid(cut + 1));

  if (const auto d = rg::toDouble(text)) {
    BRIX_FUZZ_CHECK(rg::isNumeric(text));
    if (std::isfinite(*d) && std::fabs(*d) < 1e300 && (*d == 0 || std::fabs(*d) > 1e-290)) {
      const QString t = rg::numberToText(*d);
      const auto back = rg::toDouble(t);
      BRIX_FUZZ_CHECK(back.has_value());
      BRIX_FUZZ_CHECK(*back == *d || std::fabs(*back - *d) <= std::fabs(*d) * 1e-14);
      (void)rg::format(*d, pattern.left(64));
      (void)rg::roundHalfEven(*d, 2);
      (void)rg::roundHalfAway(*d, 2);
      if (std::fabs(*d) < 9e18) (void)rg::toWhole(*d);
    }
  }
  if (const auto date = rg::toDate(text)) {
    BRIX_FUZZ_CHECK(date->isValid());
    if (date->year() >= 1900 && date->year() <= 9999)
      BRIX_FUZZ_CHECK(rg::toDate(rg::dateToText(*date)) == *date);
    (void)rg::formatDate(*date, pattern.left(64));
  }
  (void)rg::like(text.left(256), pattern.left(64), true);
  return 0;
}
