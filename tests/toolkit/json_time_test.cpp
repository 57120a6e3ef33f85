/*
 * Checks times as JSON fields: RFC 3339 text is read into seconds since the Unix epoch plus an
 * offset, and written back in that offset. Null or a missing member leaves the optional absent
 * without an error.
 */
#include "toolkit/json_time.h"

#include <gtest/gtest.h>

#include <optional>

#include "toolkit/json_record.h"

namespace zt::toolkit {
namespace {

struct Stamped {
  std::optional<Time> At;
};
void DescribeJson(JsonFields& fields, Stamped& record) { fields.Field("at", &record.At); }

TEST(JsonTime, ReadsRfc3339TextAndRefusesAnythingElse) {
  // With offset +01:00, 14:07:09 is 13:07:09 in UTC, so unix_seconds is 3600 less than in the Z
  // row; the quarter second is not part of it.
  struct Case {
    const char* json;
    bool ok;
    std::optional<std::int64_t> unix_seconds;
    std::int32_t offset;
  } cases[] = {
      {R"({"at":"2018-03-05T14:07:09.25+01:00"})", true, 1520255229, 3600},
      {R"({"at":"2018-03-05T14:07:09Z"})", true, 1520258829, 0},
      {R"({"at":null})", true, std::nullopt, 0},
      {R"({})", true, std::nullopt, 0},
      {R"({"at":"2018-03-05 14:07:09"})", false, std::nullopt, 0},
      {R"({"at":"yesterday"})", false, std::nullopt, 0},
      {R"({"at":1520258829})", false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Stamped record;
    Status status = DecodeJson(c.json, &record);
    ASSERT_EQ(status.has_value(), c.ok);
    // A refused text has no time to compare, so the status is the whole check.
    if (!c.ok) continue;
    ASSERT_EQ(record.At.has_value(), c.unix_seconds.has_value());
    if (!record.At) continue;
    EXPECT_EQ(record.At->unix_seconds, *c.unix_seconds);
    EXPECT_EQ(record.At->offset_seconds, c.offset);
  }
}

TEST(JsonTime, WritesTheTimeBackInItsOwnOffset) {
  Stamped record;
  ASSERT_TRUE(DecodeJson(R"({"at":"2018-03-05T14:07:09.25+01:00"})", &record));
  EXPECT_EQ(*EncodeJson(record), R"({"at":"2018-03-05T14:07:09.25+01:00"})");
  // The field names no mode for empty values, so an absent time is written as null.
  EXPECT_EQ(*EncodeJson(Stamped{}), R"({"at":null})");
}

}  // namespace
}  // namespace zt::toolkit
