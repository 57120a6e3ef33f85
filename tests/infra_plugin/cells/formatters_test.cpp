/*
 * Checks the text that table cells show for optional values, times and tags. The formatters share
 * one rule, that an absent value becomes a dash, while a present one is shown even when it is
 * empty or false.
 */
#include "infra_plugin/cells/formatters.h"

#include <gtest/gtest.h>

#include "infra_api/datatypes/records/Tag.h"
#include "infra_api/datatypes/records/Tag_Reference.h"
#include "toolkit/time.h"

namespace zt::infra_plugin::cells {
namespace {

using infra_api::datatypes::Float64;
using infra_api::datatypes::Tag_Reference;
using infra_api::datatypes::Time;

TEST(FormattersTest, AbsentValuesAreADash) {
  EXPECT_EQ(FormatBoolPointer(std::nullopt), "-");
  EXPECT_EQ(FormatStringPointer(std::nullopt), "-");
  EXPECT_EQ(FormatIntPointer(std::nullopt), "-");
  EXPECT_EQ(FormatUIntPointer(std::nullopt), "-");
  EXPECT_EQ(FormatSKFloatPointerToInt(std::nullopt), "-");
  EXPECT_EQ(FormatSKFloatPointerToFloat(std::nullopt), "-");
  EXPECT_EQ(FormatSKTimePointer(std::nullopt), "-");
}

TEST(FormattersTest, PresentValuesInTheirForms) {
  EXPECT_EQ(FormatBoolPointer(true), "true");
  EXPECT_EQ(FormatBoolPointer(false), "false");
  // An empty string is still a value, so the cell stays blank and gets no dash.
  EXPECT_EQ(FormatStringPointer(std::string()), "");
  EXPECT_EQ(FormatStringPointer(std::string("web")), "web");
  EXPECT_EQ(FormatIntPointer(std::int64_t{-42}), "-42");
  EXPECT_EQ(FormatUIntPointer(std::uint64_t{18446744073709551615ULL}), "18446744073709551615");
  // The fraction is cut off towards zero, not rounded: 2.9 gives 2 and -2.9 gives -2. A value
  // beyond the signed 64-bit range, such as 1e30, stops at the largest integer.
  EXPECT_EQ(FormatSKFloatPointerToInt(Float64(2.9)), "2");
  EXPECT_EQ(FormatSKFloatPointerToInt(Float64(-2.9)), "-2");
  EXPECT_EQ(FormatSKFloatPointerToInt(Float64(1e30)), "9223372036854775807");
  EXPECT_EQ(FormatSKFloatPointerToFloat(Float64(12.5)), "12.50");
}

TEST(FormattersTest, TimesInUtcToWholeSeconds) {
  struct Case {
    std::string stored, shown;
  };
  // The offset is taken out, so 10:04:05 at -06:00 shows as 16:04:05Z. Fractions are dropped and
  // not rounded: .987 stays at second 05.
  const Case cases[] = {
      {"2017-06-01T10:04:05-06:00", "2017-06-01T16:04:05Z"},
      {"2017-06-01T10:04:05.987+02:00", "2017-06-01T08:04:05Z"},
      {"2017-06-01T10:04:05Z", "2017-06-01T10:04:05Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(FormatSKTimePointer(Time(*toolkit::ParseRFC3339(c.stored))), c.shown);
  }
}

TEST(FormattersTest, TagNamesJoinedSkippingIncompleteReferences) {
  std::vector<Tag_Reference> references(4);
  references[0].Tag.emplace().Name = "prod";
  references[1].Tag.emplace();  // no name
  // references[2] has no tag
  references[3].Tag.emplace().Name = "web tier";
  // A blank inside a name also turns into a comma, so "web tier" looks like two tags. References
  // without a tag or a name leave no empty place between commas.
  EXPECT_EQ(TagRefsToString(references), "prod,web,tier");
  EXPECT_EQ(TagRefsToString({references[1], references[2]}), "");
}

}  // namespace
}  // namespace zt::infra_plugin::cells
