/*
 * Turns conditions on object properties into JSON text. The filter methods return changed copies,
 * so a partly built filter can be reused as a base for several others. Building walks each dotted
 * path into one shared tree, creating parents on demand, and stores the condition at the last
 * segment.
 */
#include "infra_api/filter/filter.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_writer.h"

namespace zt::infra_api::filter {
namespace {

// A list recurses item by item; starting from an explicit array makes an empty list come out as []
// and not null.
nlohmann::json ToJson(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value.data)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value.data)) return *number;
  nlohmann::json list = nlohmann::json::array();
  for (const Value& item : std::get<std::vector<Value>>(value.data)) list.push_back(ToJson(item));
  return list;
}

// Text goes in without quotes, since the result is joined to an operator inside a larger string:
// ">" with 5 becomes "> 5", and "!=" with the list 1, 2 becomes "!= [1,2]".
std::string AsText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value.data)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value.data)) return std::to_string(*number);
  return ToJson(value).dump();
}

}  // namespace

Filter Path(std::string path) {
  Filter filter;
  filter.Path = std::move(path);
  return filter;
}

// Op stays empty, so the value itself is written as the operation and an integer remains a JSON
// number.
Filter Path(std::string path, Value value) {
  Filter filter = Path(std::move(path));
  filter.Val = std::move(value);
  return filter;
}

Filter Filter::With(std::string op, Value value) const {
  Filter copy = *this;
  copy.Op = std::move(op);
  copy.Val = std::move(value);
  return copy;
}

Filter Filter::Opt(std::string name, Value value) const {
  Filter copy = *this;
  if (!copy.Opts) copy.Opts.emplace();
  copy.Opts->insert_or_assign(std::move(name), std::move(value));
  return copy;
}

// The values travel as the option "data"; a Val set earlier stays in the copy but is not written,
// because options take precedence in Build.
Filter Filter::InList(std::vector<Value> values) const {
  Filter copy = Opt("data", Value(std::move(values)));
  copy.Op = "in";
  return copy;
}

Filter Filter::WithDates(std::string op,
                         std::vector<std::pair<std::string, std::string>> options) const {
  Filter copy = *this;
  copy.Op = std::move(op);
  // Each date is wrapped in a one-item list. Options set before are kept unless a name matches.
  copy.Val.reset();
  for (auto& [name, date] : options) {
    copy = copy.Opt(name, Value(std::vector<Value>{Value(date)}));
  }
  return copy;
}

Filter Filter::Date(std::string date) const { return WithDates("isDate", {{"date", date}}); }
Filter Filter::DateBefore(std::string date) const {
  return WithDates("lessThanDate", {{"date", date}});
}
Filter Filter::DateAfter(std::string date) const {
  return WithDates("greaterThanDate", {{"date", date}});
}
Filter Filter::DateBetween(std::string start, std::string end) const {
  return WithDates("betweenDate", {{"startDate", start}, {"endDate", end}});
}

std::string Filter::Build() const { return Filters{*this}.Build(); }

std::string Filters::Build() const {
  nlohmann::json root = nlohmann::json::object();
  for (const Filter& filter : *this) {
    // Filters sharing a path write to the same leaf, so the later one wins.
    if (filter.Path.empty()) continue;
    nlohmann::json* current = &root;
    std::string leaf;
    std::size_t start = 0;
    for (;;) {
      std::size_t dot = filter.Path.find('.', start);
      if (dot == std::string::npos) {
        leaf = filter.Path.substr(start);
        break;
      }
      nlohmann::json& next = (*current)[filter.Path.substr(start, dot - start)];
      // A new key starts as null and becomes an object here; an existing object is kept, so
      // "items.keyName" and "items.id" share one "items".
      if (!next.is_object()) next = nlohmann::json::object();
      current = &next;
      start = dot + 1;
    }
    if (filter.Opts) {
      nlohmann::json options = nlohmann::json::array();
      // The map yields names in sorted order, so a betweenDate filter lists endDate before
      // startDate.
      for (const auto& [name, value] : *filter.Opts) {
        options.push_back({{"name", name}, {"value", ToJson(value)}});
      }
      (*current)[leaf] = {{"operation", filter.Op}, {"options", std::move(options)}};
    } else if (filter.Val) {
      (*current)[leaf] = {
          {"operation", filter.Op.empty() ? ToJson(*filter.Val)
                                          : nlohmann::json(filter.Op + " " + AsText(*filter.Val))}};
    }
  }
  // A tree of std::map objects writes its keys in order; "<", ">" and "&" are escaped.
  return toolkit::WriteJson(root).value_or("{}");
}

}  // namespace zt::infra_api::filter
