// Object filters: conditions on the properties of listed objects (and of their related
// objects), written as the JSON text that the per-call options carry in Filter.
//
//   filter::Build(filter::Path("items.keyName").Eq("X"),
//                 filter::Path("items.itemCategory.categoryCode").Eq("cdn"))
//   ==
//   R"({"items":{"itemCategory":{"categoryCode":{"operation":"cdn"}},"keyName":{"operation":"X"}}})"
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zt::infra_api::filter {

// An operand or option value: a text, an integer, or a list of values.
struct Value {
  std::variant<std::string, std::int64_t, std::vector<Value>> data;
  Value(std::string text) : data(std::move(text)) {}         // NOLINT
  Value(const char* text) : data(std::string(text)) {}       // NOLINT
  Value(std::string_view text) : data(std::string(text)) {}  // NOLINT
  Value(std::int64_t number) : data(number) {}               // NOLINT
  Value(int number) : data(std::int64_t{number}) {}          // NOLINT
  Value(std::vector<Value> list) : data(std::move(list)) {}  // NOLINT
};

struct Filter {
  std::string Path;  // dotted property path; empty: the filter is ignored
  std::string Op;    // written before the value; empty: the value is the operation
  std::optional<std::map<std::string, Value>> Opts;  // written as "options"
  std::optional<Value> Val;

  // Text of the list holding just this filter.
  std::string Build() const;
  // This filter with the option set (replacing one of the same name).
  Filter Opt(std::string name, Value value) const;

  Filter Eq(Value value) const { return With("", std::move(value)); }
  Filter NotEq(Value value) const { return With("!=", std::move(value)); }
  Filter Like(Value value) const { return With("~", std::move(value)); }
  Filter NotLike(Value value) const { return With("!~", std::move(value)); }
  Filter LessThan(Value value) const { return With("<", std::move(value)); }
  Filter LessThanOrEqual(Value value) const { return With("<=", std::move(value)); }
  Filter GreaterThan(Value value) const { return With(">", std::move(value)); }
  Filter GreaterThanOrEqual(Value value) const { return With(">=", std::move(value)); }
  Filter IsNull() const { return With("", Value("is null")); }
  Filter NotNull() const { return With("", Value("not null")); }
  Filter Contains(Value value) const { return With("*=", std::move(value)); }
  Filter NotContains(Value value) const { return With("!*=", std::move(value)); }
  Filter StartsWith(Value value) const { return With("^=", std::move(value)); }
  Filter NotStartsWith(Value value) const { return With("!^=", std::move(value)); }
  Filter EndsWith(Value value) const { return With("$=", std::move(value)); }
  Filter NotEndsWith(Value value) const { return With("!$=", std::move(value)); }
  template <class... Values>
  Filter In(Values... values) const {
    return InList(std::vector<Value>{Value(values)...});
  }
  Filter InList(std::vector<Value> values) const;
  Filter DaysPast(Value days) const { return With(">= currentDate -", std::move(days)); }
  Filter Date(std::string date) const;
  Filter DateBefore(std::string date) const;
  Filter DateAfter(std::string date) const;
  Filter DateBetween(std::string start, std::string end) const;

 private:
  Filter With(std::string op, Value value) const;
  Filter WithDates(std::string op, std::vector<std::pair<std::string, std::string>> options) const;
};

struct Filters : std::vector<Filter> {
  using std::vector<Filter>::vector;
  // The JSON text of all the filters: one nested object per path, keys in order.
  std::string Build() const;
};

// A filter on `path`; with a value, Val is set to it.
Filter Path(std::string path);
Filter Path(std::string path, Value value);

template <class... F>
Filters New(F... filters) {
  return Filters{filters...};
}
template <class... F>
std::string Build(F... filters) {
  return New(filters...).Build();
}

}  // namespace zt::infra_api::filter
