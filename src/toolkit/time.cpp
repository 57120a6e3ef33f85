/*
 * Converts between instants and calendar fields, and reads and writes them as text. An instant is
 * held as seconds since 1970 in UTC plus nanoseconds; the offset beside it only affects how it is
 * shown. Parsing goes from digits to checked calendar fields and then to an instant, with the
 * offset subtracted. Formatting runs the other way, adding the offset before splitting into days
 * and time of day. Both directions use division that rounds down, so times before 1970 work like
 * later ones.
 */
#include "toolkit/time.h"

#include <array>

#include "toolkit/text.h"

namespace zt::toolkit {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// C++ division truncates toward zero, so the quotient is lowered by one when there is a remainder
// and the signs differ: -1 / 86400 gives -1 here, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last,
  // where it cannot shift the months before it.
  y -= m <= 2;
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  // Day of the year counted from 1 March. The fraction (153 * n + 2) / 5 gives the days before the
  // nth month after March: 31 for April, 61 for May.
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years always have 146097 days, and 719468 moves the zero point from 0000-03-01 to
  // 1970-01-01. That date itself gives era 4 and day 135080 of the era, so the result is 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  std::int64_t era = FloorDiv(z, 146097);
  std::int64_t doe = z - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year within the era, 0 to 399. The
  // last term matters only on the era's final day: 146096 becomes 145999, hence year 399 instead
  // of 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the shift of January and February into the previous year.
  y = yoe + era * 400 + (m <= 2);
}

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `m` must be 1 to 12, since it indexes the table.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
  // Checked before any byte is read, so callers may pass a position near or past the end. On
  // failure `out` may already hold part of a number.
  if (pos + count > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!IsASCIIDigit(s[i])) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

std::unexpected<Error> TimeError(std::string_view text, std::string_view reason) {
  std::string message = "parsing time \"";
  message.append(text);
  message += "\": ";
  message.append(reason);
  return Fail(std::move(message), ErrorKind::kParse);
}

// The minus sign does not count toward `width`: -5 at width 4 gives "-0005". Longer numbers are
// not cut.
void AppendPadded(std::string& out, std::int64_t value, int width) {
  if (value < 0) {
    out += '-';
    value = -value;
  }
  std::string digits = std::to_string(value);
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
  out += digits;
}

std::string FormatWith(const Time& time, bool fraction) {
  CivilTime c = ToCivil(time);
  std::string out;
  out.reserve(35);
  AppendPadded(out, c.year, 4);
  out += '-';
  AppendPadded(out, c.month, 2);
  out += '-';
  AppendPadded(out, c.day, 2);
  out += 'T';
  AppendPadded(out, c.hour, 2);
  out += ':';
  AppendPadded(out, c.minute, 2);
  out += ':';
  AppendPadded(out, c.second, 2);
  if (fraction && c.nanosecond != 0) {
    std::string digits = std::to_string(c.nanosecond);
    // Restores the leading zeros that to_string drops, before trailing ones are removed: 5000000
    // becomes "005000000" and then "005". The nonzero test above guarantees a digit at which the
    // removal stops.
    digits.insert(0, 9 - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  if (time.offset_seconds == 0) {
    out += 'Z';
  } else {
    int minutes = time.offset_seconds / 60;
    out += minutes < 0 ? '-' : '+';
    // The sign is already written, so division and remainder work on a positive number: -19800
    // seconds is -330 minutes and prints as "-05:30".
    if (minutes < 0) minutes = -minutes;
    AppendPadded(out, minutes / 60, 2);
    out += ':';
    AppendPadded(out, minutes % 60, 2);
  }
  return out;
}

}  // namespace

Time TimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds, std::int32_t offset) {
  Time t;
  // Moves whole seconds out of the nanoseconds, leaving 0 to 999999999 even for negative input: 0
  // seconds and -1 nanosecond become -1 second and 999999999.
  t.unix_seconds = seconds + FloorDiv(nanoseconds, kNanosPerSecond);
  t.nanoseconds = static_cast<std::int32_t>(nanoseconds - FloorDiv(nanoseconds, kNanosPerSecond) *
                                                              kNanosPerSecond);
  t.offset_seconds = offset;
  return t;
}

Time TimeFromCivil(const CivilTime& c, std::int32_t offset) {
  // Fields are not range-checked here; callers that read text do that first. Subtracting the
  // offset gives UTC, so 12:00 at +02:00 is stored as 10:00.
  std::int64_t local = DaysFromCivil(c.year, c.month, c.day) * kSecondsPerDay + c.hour * 3600 +
                       c.minute * 60 + c.second;
  return TimeFromUnix(local - offset, c.nanosecond, offset);
}

CivilTime ToCivil(const Time& time) {
  std::int64_t local = time.unix_seconds + time.offset_seconds;
  std::int64_t days = FloorDiv(local, kSecondsPerDay);
  // Never negative, because the days were rounded down: local second -1 is day -1 with 86399 left,
  // which is 1969-12-31 23:59:59.
  std::int64_t rest = local - days * kSecondsPerDay;
  CivilTime c;
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest % 3600 / 60);
  c.second = static_cast<int>(rest % 60);
  c.nanosecond = time.nanoseconds;
  return c;
}

std::int64_t UnixNanoseconds(const Time& time) {
  // The result must fit in 64 bits, which limits it to about 292 years either side of 1970.
  return time.unix_seconds * kNanosPerSecond + time.nanoseconds;
}

Time InUtc(Time time) { return InOffset(time, 0); }

// Changes only the displayed offset; the instant stays the same.
Time InOffset(Time time, std::int32_t offset_seconds) {
  time.offset_seconds = offset_seconds;
  return time;
}

Time InLocal(Time time, LocalOffsetFunction local_offset) {
  return InOffset(time, static_cast<std::int32_t>(local_offset(time.unix_seconds)));
}

// Offsets are ignored, so 12:00+02:00 equals 10:00Z. Comparing seconds first is correct as long as
// nanoseconds stay below one second, as TimeFromUnix ensures.
int CompareInstants(const Time& a, const Time& b) {
  if (a.unix_seconds != b.unix_seconds) return a.unix_seconds < b.unix_seconds ? -1 : 1;
  if (a.nanoseconds != b.nanoseconds) return a.nanoseconds < b.nanoseconds ? -1 : 1;
  return 0;
}

Result<Time> ParseRFC3339(std::string_view text) {
  const std::string_view shape = "not an RFC 3339 date-time";
  CivilTime c;
  int year = 0;
  // The order matters: the length test precedes the first direct index, and short-circuiting keeps
  // the separator checks within the 19 bytes.
  if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
      !ReadDigits(text, 5, 2, c.month) || text[7] != '-' || !ReadDigits(text, 8, 2, c.day) ||
      (text[10] != 'T' && text[10] != 't') || !ReadDigits(text, 11, 2, c.hour) || text[13] != ':' ||
      !ReadDigits(text, 14, 2, c.minute) || text[16] != ':' || !ReadDigits(text, 17, 2, c.second)) {
    return TimeError(text, shape);
  }
  c.year = year;
  std::size_t pos = 19;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::size_t start = pos;
    std::int32_t nanos = 0;
    while (pos < text.size() && IsASCIIDigit(text[pos])) {
      // Digits beyond the ninth are read but dropped without rounding, which also keeps the value
      // within 32 bits.
      if (pos - start < 9) nanos = nanos * 10 + (text[pos] - '0');
      ++pos;
    }
    if (pos == start) return TimeError(text, shape);
    // Scales a short fraction up to nanoseconds: ".5" reads as 5 and becomes 500000000.
    for (std::size_t n = pos - start; n < 9; ++n) nanos *= 10;
    c.nanosecond = nanos;
  }
  std::int32_t offset = 0;
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    int hours = 0;
    int minutes = 0;
    // The bound is tested before the colon is indexed, since ReadDigits only vouches for the two
    // hour digits.
    if (!ReadDigits(text, pos + 1, 2, hours) || pos + 3 >= text.size() || text[pos + 3] != ':' ||
        !ReadDigits(text, pos + 4, 2, minutes)) {
      return TimeError(text, shape);
    }
    if (hours > 23 || minutes > 59) return TimeError(text, "time zone offset out of range");
    offset = (hours * 60 + minutes) * 60 * (text[pos] == '-' ? -1 : 1);
    // Skips the sign, two digits, the colon and two digits.
    pos += 6;
  } else {
    return TimeError(text, shape);
  }
  if (pos != text.size()) return TimeError(text, shape);
  // Must come before the day check, where DaysInMonth uses the month as an index.
  if (c.month < 1 || c.month > 12) return TimeError(text, "month out of range");
  if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) return TimeError(text, "day out of range");
  if (c.hour > 23) return TimeError(text, "hour out of range");
  if (c.minute > 59) return TimeError(text, "minute out of range");
  // A leap second written as 60 is refused as well.
  if (c.second > 59) return TimeError(text, "second out of range");
  return TimeFromCivil(c, offset);
}

std::string FormatRFC3339(const Time& time) { return FormatWith(time, false); }

std::string FormatRFC3339Nano(const Time& time) { return FormatWith(time, true); }

Result<Time> ParseYearMonth(std::string_view text) {
  CivilTime c;
  int year = 0;
  // The exact length rules out trailing text and makes the index of the dash valid.
  if (text.size() != 7 || !ReadDigits(text, 0, 4, year) || text[4] != '-' ||
      !ReadDigits(text, 5, 2, c.month)) {
    return TimeError(text, "expected a year and month as YYYY-MM");
  }
  if (c.month < 1 || c.month > 12) return TimeError(text, "month out of range");
  c.year = year;
  return TimeFromCivil(c, 0);
}

std::string FormatYearMonth(const Time& time) {
  CivilTime c = ToCivil(time);
  std::string out;
  AppendPadded(out, c.year, 4);
  out += '-';
  AppendPadded(out, c.month, 2);
  return out;
}

// A month outside 1 to 12 gives an empty view.
std::string_view MonthName(int month) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : std::string_view();
}

// Builds a fixed order of weekday, month, day, time, zone and year: the epoch at offset 0 gives
// "Thu Jan  1 00:00:00 UTC 1970".
std::string FormatRecordTime(const Time& time) {
  static constexpr std::array<std::string_view, 7> kWeekdays = {"Thu", "Fri", "Sat", "Sun",
                                                                "Mon", "Tue", "Wed"};
  static constexpr std::array<std::string_view, 12> kMonths = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  CivilTime c = ToCivil(time);
  // 1970-01-01 was a Thursday.
  std::int64_t days = FloorDiv(time.unix_seconds + time.offset_seconds, kSecondsPerDay);
  std::int64_t weekday = days % 7;
  // The remainder of a negative day count is negative, so it is moved into 0 to 6: day -1 becomes
  // 6, "Wed".
  if (weekday < 0) weekday += 7;
  std::string out;
  out.reserve(32);
  out += kWeekdays[static_cast<std::size_t>(weekday)];
  out += ' ';
  out += kMonths[static_cast<std::size_t>(c.month - 1)];
  // A second blank stands in for the missing digit, keeping the columns aligned.
  out += c.day < 10 ? "  " : " ";
  out += std::to_string(c.day);
  out += ' ';
  AppendPadded(out, c.hour, 2);
  out += ':';
  AppendPadded(out, c.minute, 2);
  out += ':';
  AppendPadded(out, c.second, 2);
  out += ' ';
  if (time.offset_seconds == 0) {
    out += "UTC";
  } else {
    int minutes = time.offset_seconds / 60;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    AppendPadded(out, minutes / 60, 2);
    // No colon here, unlike the RFC 3339 form: 19800 seconds gives "+0530".
    AppendPadded(out, minutes % 60, 2);
  }
  out += ' ';
  AppendPadded(out, c.year, 4);
  return out;
}

}  // namespace zt::toolkit
