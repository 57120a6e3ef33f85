#include "toolkit/time.h"

#include <gtest/gtest.h>

#include "toolkit/clock_time.h"

namespace zt::toolkit {
namespace {

constexpr std::int32_t kCentral = -6 * 3600;

TEST(FormatRFC3339, WritesWholeSecondsInTheTimesOwnOffset) {
  // 2017-11-05T20:03:00Z
  Time utc = TimeFromUnix(1509912180);
  EXPECT_EQ(FormatRFC3339(utc), "2017-11-05T20:03:00Z");
  EXPECT_EQ(FormatRFC3339(InOffset(utc, kCentral)), "2017-11-05T14:03:00-06:00");
  EXPECT_EQ(FormatRFC3339(InOffset(utc, 5 * 3600 + 45 * 60)), "2017-11-06T01:48:00+05:45");
  EXPECT_EQ(FormatRFC3339(TimeFromUnix(1509912180, 999'999'999)), "2017-11-05T20:03:00Z");
  EXPECT_EQ(FormatRFC3339(TimeFromUnix(0)), "1970-01-01T00:00:00Z");
  EXPECT_EQ(FormatRFC3339(TimeFromUnix(-1)), "1969-12-31T23:59:59Z");
  EXPECT_EQ(FormatRFC3339(TimeFromUnix(951782400)), "2000-02-29T00:00:00Z");
}

TEST(FormatRFC3339Nano, DropsTrailingZerosOfTheFraction) {
  struct Case {
    std::int64_t nanos;
    const char* want;
  } cases[] = {
      {0, "2017-11-05T20:03:00Z"},
      {500'000'000, "2017-11-05T20:03:00.5Z"},
      {123'456'789, "2017-11-05T20:03:00.123456789Z"},
      {1, "2017-11-05T20:03:00.000000001Z"},
      {120'000, "2017-11-05T20:03:00.00012Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRFC3339Nano(TimeFromUnix(1509912180, c.nanos)), c.want);
  }
  EXPECT_EQ(FormatRFC3339Nano(TimeFromUnix(1509912180, 250'000'000, 3600)),
            "2017-11-05T21:03:00.25+01:00");
}

TEST(ParseRFC3339, ReadsFractionAndOffset) {
  struct Case {
    const char* text;
    std::int64_t seconds;
    std::int32_t nanos;
    std::int32_t offset;
  } cases[] = {
      {"2017-11-05T14:03:00-06:00", 1509912180, 0, kCentral},
      {"2017-11-05T20:03:00Z", 1509912180, 0, 0},
      {"2017-11-05T20:03:00.5Z", 1509912180, 500'000'000, 0},
      {"2017-11-05T20:03:00.1234567891234Z", 1509912180, 123'456'789, 0},
      {"2017-11-05T20:03:00+00:00", 1509912180, 0, 0},
      {"2016-02-29T23:59:59.000000001+23:59", 1456790399 - 86340, 1, 86340},
      {"1969-12-31T23:59:59Z", -1, 0, 0},
      {"2017-11-05t20:03:00z", 1509912180, 0, 0},
  };
  for (const Case& c : cases) {
    Result<Time> t = ParseRFC3339(c.text);
    ASSERT_TRUE(t) << c.text << ": " << t.error().message();
    EXPECT_EQ(t->unix_seconds, c.seconds) << c.text;
    EXPECT_EQ(t->nanoseconds, c.nanos) << c.text;
    EXPECT_EQ(t->offset_seconds, c.offset) << c.text;
  }
}

TEST(ParseRFC3339, RefusesMalformedTextAndOutOfRangeFields) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "not an RFC 3339 date-time"},
      {"2017-11-05", "not an RFC 3339 date-time"},
      {"2017-11-05 20:03:00Z", "not an RFC 3339 date-time"},
      {"2017-11-05T20:03:00", "not an RFC 3339 date-time"},
      {"2017-11-05T20:03:00.Z", "not an RFC 3339 date-time"},
      {"2017-11-05T20:03:00+0600", "not an RFC 3339 date-time"},
      {"2017-11-05T20:03:00Z ", "not an RFC 3339 date-time"},
      {" 2017-11-05T20:03:00Z", "not an RFC 3339 date-time"},
      {"17-11-05T20:03:00Z", "not an RFC 3339 date-time"},
      {"2017-13-05T20:03:00Z", "month out of range"},
      {"2017-04-31T20:03:00Z", "day out of range"},
      {"2017-02-29T20:03:00Z", "day out of range"},
      {"2017-11-00T20:03:00Z", "day out of range"},
      {"2017-11-05T24:00:00Z", "hour out of range"},
      {"2017-11-05T20:60:00Z", "minute out of range"},
      {"2017-11-05T20:03:60Z", "second out of range"},
      {"2017-11-05T20:03:00+24:00", "time zone offset out of range"},
  };
  for (const Case& c : cases) {
    Result<Time> t = ParseRFC3339(c.text);
    ASSERT_FALSE(t) << c.text;
    EXPECT_EQ(t.error().message(), std::string("parsing time \"") + c.text + "\": " + c.reason);
    EXPECT_TRUE(t.error().Is(ErrorKind::kParse));
  }
}

TEST(ParseRFC3339, RoundTripsWhatFormatWrites) {
  for (const char* text : {"2017-11-05T14:03:00-06:00", "0001-01-01T00:00:00Z",
                           "9999-12-31T23:59:59.999999999+14:00", "2020-06-01T12:00:00.25Z"}) {
    EXPECT_EQ(FormatRFC3339Nano(*ParseRFC3339(text)), text);
  }
}

TEST(InLocal, TakesTheOffsetOfTheInstant) {
  LocalOffsetFunction half_hour_east = [](long long) -> long { return 1800; };
  Time t = InLocal(TimeFromUnix(1509912180), half_hour_east);
  EXPECT_EQ(FormatRFC3339(t), "2017-11-05T20:33:00+00:30");
  EXPECT_EQ(FormatRFC3339(InUtc(t)), "2017-11-05T20:03:00Z");
}

TEST(CompareInstants, IgnoresTheOffset) {
  Time a = *ParseRFC3339("2017-06-01T10:04:05-06:00");
  Time b = *ParseRFC3339("2017-06-01T16:04:05Z");
  Time c = *ParseRFC3339("2017-06-01T16:04:05.1Z");
  EXPECT_EQ(CompareInstants(a, b), 0);
  EXPECT_EQ(CompareInstants(b, c), -1);
  EXPECT_EQ(CompareInstants(c, a), 1);
  EXPECT_EQ(FormatRFC3339(InUtc(a)), "2017-06-01T16:04:05Z");
}

TEST(UnixNanoseconds, CountsFromTheEpoch) {
  EXPECT_EQ(UnixNanoseconds(TimeFromUnix(1, 5)), 1'000'000'005);
  EXPECT_EQ(UnixNanoseconds(TimeFromUnix(0, -1)), -1);
  Time t = TimeFromUnix(0, -1);
  EXPECT_EQ(t.unix_seconds, -1);
  EXPECT_EQ(t.nanoseconds, 999'999'999);
}

TEST(TimeFromSystemClock, KeepsNanoseconds) {
  std::chrono::system_clock::time_point point{std::chrono::seconds(1509912180) +
                                              std::chrono::microseconds(250)};
  EXPECT_EQ(FormatRFC3339Nano(TimeFromSystemClock(point)), "2017-11-05T20:03:00.00025Z");
}

TEST(ParseYearMonth, GivesTheFirstInstantOfTheMonthInUtc) {
  Result<Time> t = ParseYearMonth("2017-03");
  ASSERT_TRUE(t);
  EXPECT_EQ(FormatRFC3339(*t), "2017-03-01T00:00:00Z");
  EXPECT_EQ(FormatYearMonth(*t), "2017-03");
  EXPECT_EQ(ParseYearMonth("2017-13").error().message(),
            "parsing time \"2017-13\": month out of range");
  EXPECT_EQ(ParseYearMonth("2017-00").error().message(),
            "parsing time \"2017-00\": month out of range");
  for (const char* bad : {"2017-3", "2017/03", "17-03", " 2017-03", "2017-03-01"}) {
    EXPECT_FALSE(ParseYearMonth(bad)) << bad;
  }
}

TEST(FormatYearMonth, ReadsTheMonthInTheTimesOwnOffset) {
  Time new_year = *ParseRFC3339("2018-01-01T02:00:00Z");
  EXPECT_EQ(FormatYearMonth(new_year), "2018-01");
  EXPECT_EQ(FormatYearMonth(InOffset(new_year, kCentral)), "2017-12");
  EXPECT_EQ(MonthName(ToCivil(new_year).month), "January");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(13), "");
}

TEST(FormatRecordTime, ShowsTheTimeInItsOwnOffset) {
  // 2018-03-05T14:07:09Z, a Monday.
  constexpr std::int64_t kMonday = 1520258829;
  struct Case {
    const char* name;
    Time time;
    const char* want;
  } cases[] = {
      {"utc, day padded with a blank", TimeFromUnix(kMonday), "Mon Mar  5 14:07:09 UTC 2018"},
      {"positive offset", InOffset(TimeFromUnix(kMonday), 3600), "Mon Mar  5 15:07:09 +0100 2018"},
      {"negative offset crossing midnight", InOffset(TimeFromUnix(kMonday), -(14 * 3600 + 30 * 60)),
       "Sun Mar  4 23:37:09 -1430 2018"},
      {"two-digit day", TimeFromUnix(kMonday + 7 * 86400), "Mon Mar 12 14:07:09 UTC 2018"},
      {"before the epoch", TimeFromUnix(-1), "Wed Dec 31 23:59:59 UTC 1969"},
      {"fraction dropped", TimeFromUnix(kMonday, 999'999'999), "Mon Mar  5 14:07:09 UTC 2018"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatRecordTime(c.time), c.want);
  }
}

}  // namespace
}  // namespace zt::toolkit
