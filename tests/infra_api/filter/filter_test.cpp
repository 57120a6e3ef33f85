/*
 * Checks the JSON text that object filters build. A Path names a dotted property, an operation
 * such as Eq or In returns a filter with its operator, value or options set, and Build turns one
 * or several filters into nested objects that end in an "operation" member. Most cases compare
 * whole texts, while the operator table looks at the filter's own fields before anything is
 * written.
 */
#include "infra_api/filter/filter.h"

#include <gtest/gtest.h>

namespace zt::infra_api::filter {
namespace {

// Filters that share a prefix are merged into one object, and the members come out sorted:
// itemCategory stands before keyName although the keyName filter was given first. A path with no
// operation, value or options still makes its parent objects but no leaf, so "a.b" gives {"a":{}}.
TEST(ObjectFilter, BuildsTheExamples) {
  struct Case {
    const char* name;
    std::string built;
    std::string json;
  } cases[] = {
      {"integer", Path("id").Eq(5).Build(), R"({"id":{"operation":5}})"},
      {"shared prefix",
       Build(Path("items.keyName").Eq("X"), Path("items.itemCategory.categoryCode").Eq("cdn")),
       R"({"items":{"itemCategory":{"categoryCode":{"operation":"cdn"}},"keyName":{"operation":"X"}}})"},
      {"operator", Path("hostname").NotEq("db1").Build(), R"({"hostname":{"operation":"!= db1"}})"},
      {"escaped", Path("createDate").DaysPast(30).Build(),
       R"({"createDate":{"operation":"\u003e= currentDate - 30"}})"},
      {"in", Path("id").In(1, 2).Build(),
       R"({"id":{"operation":"in","options":[{"name":"data","value":[1,2]}]}})"},
      {"is null", Path("billingItem").IsNull().Build(),
       R"({"billingItem":{"operation":"is null"}})"},
      {"not null", Path("a").NotNull().Build(), R"({"a":{"operation":"not null"}})"},
      {"value from Path", Path("name", "web").Build(), R"({"name":{"operation":"web"}})"},
      {"date", Path("createDate").Date("05/11/2017").Build(),
       R"({"createDate":{"operation":"isDate","options":[{"name":"date","value":["05/11/2017"]}]}})"},
      {"empty list", Filters{}.Build(), "{}"},
      {"empty paths", Build(Path("").Eq(1), Filter{}), "{}"},
      {"path alone", Path("a.b").Build(), R"({"a":{}})"},
      {"siblings", Build(Path("a.b").Eq(1), Path("a.c").Eq(2)),
       R"({"a":{"b":{"operation":1},"c":{"operation":2}}})"},
      {"later leaf wins", Build(Path("a").Eq(1), Path("a").Eq(2)), R"({"a":{"operation":2}})"},
      {"options win over the value", Path("a").Eq(1).Opt("x", "y").Build(),
       R"({"a":{"operation":"","options":[{"name":"x","value":"y"}]}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.built, c.json);
  }
}

TEST(ObjectFilter, OperatorsWriteTheirText) {
  struct Case {
    Filter filter;
    const char* operation;
  } cases[] = {
      {Path("p").Like("v"), "~ v"},        {Path("p").NotLike("v"), "!~ v"},
      {Path("p").LessThan(1), "< 1"},      {Path("p").LessThanOrEqual(1), "<= 1"},
      {Path("p").GreaterThan(1), "> 1"},   {Path("p").GreaterThanOrEqual(1), ">= 1"},
      {Path("p").Contains("v"), "*= v"},   {Path("p").NotContains("v"), "!*= v"},
      {Path("p").StartsWith("v"), "^= v"}, {Path("p").NotStartsWith("v"), "!^= v"},
      {Path("p").EndsWith("v"), "$= v"},   {Path("p").NotEndsWith("v"), "!$= v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    std::string op = c.filter.Op;
    // The value is a variant, and the cases above put either text or an integer in it. A case of
    // another kind would make the second std::get throw.
    std::string text = op + " " +
                       (std::holds_alternative<std::string>(c.filter.Val->data)
                            ? std::get<std::string>(c.filter.Val->data)
                            : std::to_string(std::get<std::int64_t>(c.filter.Val->data)));
    EXPECT_EQ(text, c.operation);
  }
  // The escapes of "<", ">" and "&" in the written text.
  EXPECT_EQ(Path("p").LessThan(1).Build(), R"({"p":{"operation":"\u003c 1"}})");
  // Eq adds no operator text, so the value stands alone in the operation and is escaped like the
  // rest.
  EXPECT_EQ(Path("p").Eq("a&b").Build(), R"({"p":{"operation":"a\u0026b"}})");
}

TEST(ObjectFilter, DateBetweenHoldsBothDates) {
  std::string built = Path("createDate").DateBetween("01/01/2020", "02/01/2020").Build();
  std::string start = R"({"name":"startDate","value":["01/01/2020"]})";
  std::string end = R"({"name":"endDate","value":["02/01/2020"]})";
  // The order of the two options is left open, so either one may come first.
  EXPECT_TRUE(built == R"({"createDate":{"operation":"betweenDate","options":[)" + start + "," +
                           end + "]}}" ||
              built == R"({"createDate":{"operation":"betweenDate","options":[)" + end + "," +
                           start + "]}}")
      << built;
}

TEST(ObjectFilter, OperationsLeaveTheReceiverAlone) {
  Filter base = Path("id", 1);
  // Each call returns a new filter, so base must still have no operator, the value 1 and no
  // options after this chain.
  Filter changed = base.NotEq(2).Opt("x", 3);
  EXPECT_EQ(base.Op, "");
  EXPECT_EQ(std::get<std::int64_t>(base.Val->data), 1);
  EXPECT_FALSE(base.Opts.has_value());
  EXPECT_EQ(changed.Op, "!=");
  Filter replaced = changed.Opt("x", 4);
  // An option set again under the same name replaces the earlier one: x goes from 3 to 4 and the
  // count stays 1.
  EXPECT_EQ(replaced.Opts->size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(replaced.Opts->at("x").data), 4);
}

}  // namespace
}  // namespace zt::infra_api::filter
