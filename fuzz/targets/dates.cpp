// Dates from any text: an RFC 3339 time that parses is written (to the nanosecond) as text
// that parses back to the same instant, and a year-month that parses is written as itself.
#include <string>

#include "fuzz_target.h"
#include "toolkit/time.h"

namespace dates_target {

using namespace zt::toolkit;

ZT_FUZZ_TARGET(dates) {
  if (auto time = ParseRFC3339(data)) {
    std::string written = FormatRFC3339Nano(*time);
    auto again = ParseRFC3339(written);
    ZT_FUZZ_CHECK_MSG(again.has_value(), written);
    if (again) ZT_FUZZ_CHECK_MSG(CompareInstants(*again, *time) == 0, written);
    (void)FormatRFC3339(*time);
    (void)FormatRFC3339(InUtc(*time));
  }
  if (auto month = ParseYearMonth(data)) {
    ZT_FUZZ_CHECK_MSG(FormatYearMonth(*month) == data, FormatYearMonth(*month));
  }
}

}  // namespace dates_target
