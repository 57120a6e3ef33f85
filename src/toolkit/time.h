// Points in time with the zone offset they are shown in, and their RFC 3339 text
// (trace entries, usage records, API records) and the year-month text of the usage reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {

struct Time {
  std::int64_t unix_seconds = 0;    // the instant: seconds since 1970-01-01T00:00:00Z ...
  std::int32_t nanoseconds = 0;     // ... plus these, always in [0, 999999999]
  std::int32_t offset_seconds = 0;  // east of UTC: the zone the calendar fields are read in
};

// Calendar fields of a time in its own offset.
struct CivilTime {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int32_t nanosecond = 0;
};

// The seconds east of UTC of local time at a given instant; pass
// zt::platform::LocalUtcOffsetSeconds in production, a fixed function in tests.
using LocalOffsetFunction = long (*)(long long unix_seconds);

// Nanoseconds beyond a second (or negative ones) are carried into the seconds.
Time TimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds = 0, std::int32_t offset = 0);
// The instant whose calendar fields at `offset` are `civil` (fields must be in range).
Time TimeFromCivil(const CivilTime& civil, std::int32_t offset = 0);
CivilTime ToCivil(const Time& time);

// Nanoseconds since 1970-01-01 UTC (the usage-record signature signs this number).
std::int64_t UnixNanoseconds(const Time& time);
Time InUtc(Time time);
Time InOffset(Time time, std::int32_t offset_seconds);
Time InLocal(Time time, LocalOffsetFunction local_offset);
// Orders instants, whatever offsets they carry: -1, 0 or 1.
int CompareInstants(const Time& a, const Time& b);

// "2017-11-05T14:03:00-06:00", "2017-11-05T20:03:00.5Z": a fraction of any length (digits
// past the ninth are dropped), then "Z" or an offset "+hh:mm"/"-hh:mm"; "t" and "z" may be
// lower case. Calendar fields are checked (no 31 April, no second 60). Failures are kParse
// errors naming the text.
Result<Time> ParseRFC3339(std::string_view text);
// Whole seconds in the time's own offset, "Z" when that offset is zero.
std::string FormatRFC3339(const Time& time);
// As FormatRFC3339 with the fraction of the second: up to nine digits, trailing zeros
// dropped, none at all when it is zero.
std::string FormatRFC3339Nano(const Time& time);

// "2017-03" (four-digit year, hyphen, two-digit month) -> the first instant of that month in
// UTC. A month outside 01..12 fails with `parsing time "2017-13": month out of range`.
Result<Time> ParseYearMonth(std::string_view text);
// The year and month of the time in its own offset: "2017-03".
std::string FormatYearMonth(const Time& time);
// "January" .. "December" for 1..12; empty otherwise.
std::string_view MonthName(int month);

// The record time of the resource listings, read in the time's own offset and never
// converted to the local zone: "Mon Mar  5 14:07:09 UTC 2018" (English weekday and month,
// the day padded with a blank to two characters). A zero offset shows as "UTC", any other
// as its sign and four digits ("+0100").
std::string FormatRecordTime(const Time& time);

}  // namespace zt::toolkit
