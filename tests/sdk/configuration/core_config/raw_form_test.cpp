/*
 * Checks RawForm, which keeps a JSON object so that single string members can be changed while the
 * others stay. Keep takes the text, SetString adds or replaces a member, and Marshal writes
 * sorted, indented JSON.
 */
#include "sdk/configuration/core_config/raw_form.h"

#include <gtest/gtest.h>

namespace zt::sdk::configuration::core_config {
namespace {

TEST(RawForm, KeepsOnlyObjects) {
  for (const char* content : {"null", "[1]", "5", "\"x\"", "not json", ""}) {
    RawForm raw;
    raw.Keep(content);
    // Here true means that nothing was kept, since the content is not an object.
    EXPECT_TRUE(raw.FollowsRecord()) << content;
  }
}

TEST(RawForm, NumbersKeepTheirTextAndKeysComeInByteOrder) {
  struct Case {
    std::string file;
    std::string written;
  };
  // Numbers must come back as written: 9007199254740993 would lose its last digit as a double, and
  // 1E400 would overflow one.
  const Case cases[] = {
      {R"({"n": [1.0, -0.50e+2, 1E400, -0, 18446744073709551616], "a": {"z": 9007199254740993}})",
       "{\n  \"a\": {\n    \"z\": 9007199254740993\n  },\n  \"n\": [\n    1.0,\n    -0.50e+2,\n"
       "    1E400,\n    -0,\n    18446744073709551616\n  ],\n  \"t\": \"v\"\n}"},
      // Text the strict reading refuses but the record reader takes, and strings that
      // look like numbers or hold digits and escapes.
      {R"({"lone": "\ud800", "s": "1.50 \"2\" \\", "k1.5": 1.50})",
       "{\n  \"k1.5\": 1.50,\n  \"lone\": \"\xEF\xBF\xBD\",\n  \"s\": \"1.50 \\\"2\\\" \\\\\",\n"
       "  \"t\": \"v\"\n}"},
      {"\xEF\xBB\xBF{\"b\": \"\xFF\", \"t\": 1}",
       "{\n  \"b\": \"\xEF\xBF\xBD\",\n  \"t\": \"v\"\n}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    RawForm raw;
    raw.Keep(c.file);
    ASSERT_FALSE(raw.FollowsRecord());
    // Adds t in the first two cases but replaces the number 1 in the last.
    raw.SetString("t", "v");
    EXPECT_EQ(raw.Marshal().value_or("failed"), c.written);
  }
}

TEST(RawForm, CopiesAreIndependent) {
  RawForm raw;
  raw.Keep(R"({"a": 1.50})");
  // The copy must not share members with raw, or the next line would change both.
  RawForm copy = raw;
  copy.SetString("a", "x");
  EXPECT_EQ(raw.Marshal().value(), "{\n  \"a\": 1.50\n}");
  EXPECT_EQ(copy.Marshal().value(), "{\n  \"a\": \"x\"\n}");
}

}  // namespace
}  // namespace zt::sdk::configuration::core_config
