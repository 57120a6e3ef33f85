/*
 * Implements the value type behind formatting, a variant whose index determines its kind. Callers
 * ask for kind() first and then use the matching accessor; a mismatched std::get throws
 * std::bad_variant_access. Lists and maps sit behind shared pointers to const data, so references
 * to their contents last while some value still shares them.
 */
#include "toolkit/format_arg.h"

namespace zt::toolkit {

FormatArg::FormatArg(List items) : value_(std::make_shared<const List>(std::move(items))) {}

FormatArg::FormatArg(Map fields)
    : value_(std::make_shared<const MapValue>(MapValue{std::move(fields), std::nullopt})) {}

FormatArg FormatArg::Record(Map fields, std::string text) {
  FormatArg arg;
  arg.value_ = std::make_shared<const MapValue>(MapValue{std::move(fields), std::move(text)});
  return arg;
}

// The case numbers follow the order of the alternatives in value_, so reordering or inserting one
// there means changing this switch too.
FormatArg::Kind FormatArg::kind() const {
  switch (value_.index()) {
    case 0:
      return Kind::kNothing;
    case 1:
      return Kind::kNull;
    case 2:
      return Kind::kBool;
    case 3:
      return Kind::kInt;
    case 4:
      return Kind::kUint;
    case 5:
      return Kind::kDouble;
    case 6:
      return Kind::kString;
    case 7:
      return Kind::kList;
    default:
      return Kind::kMap;
  }
}

bool FormatArg::is_record() const {
  const auto* map = std::get_if<std::shared_ptr<const MapValue>>(&value_);
  return map != nullptr && (*map)->text.has_value();
}

bool FormatArg::is_number() const {
  const Kind k = kind();
  return k == Kind::kInt || k == Kind::kUint || k == Kind::kDouble;
}

// A record's text is tried first, since its variant holds a map and std::get<std::string> would
// throw.
const std::string& FormatArg::string_value() const {
  if (const auto* map = std::get_if<std::shared_ptr<const MapValue>>(&value_);
      map != nullptr && (*map)->text) {
    return *(*map)->text;
  }
  return std::get<std::string>(value_);
}

const FormatArg::List& FormatArg::list() const {
  return *std::get<std::shared_ptr<const List>>(value_);
}

const FormatArg::Map& FormatArg::map() const {
  return std::get<std::shared_ptr<const MapValue>>(value_)->fields;
}

const FormatArg* FormatArg::Find(std::string_view name) const {
  const auto* map = std::get_if<std::shared_ptr<const MapValue>>(&value_);
  if (map == nullptr) return nullptr;
  // The map's std::less<> comparator allows a lookup by string_view without building a
  // std::string.
  const auto it = (*map)->fields.find(name);
  return it == (*map)->fields.end() ? nullptr : &it->second;
}

bool FormatArg::IsTrue() const {
  switch (kind()) {
    case Kind::kNothing:
    case Kind::kNull:
      return false;
    case Kind::kBool:
      return bool_value();
    case Kind::kInt:
      return int_value() != 0;
    case Kind::kUint:
      return uint_value() != 0;
    case Kind::kDouble:
      return double_value() != 0;
    case Kind::kString:
      return !string_value().empty();
    case Kind::kList:
      return !list().empty();
    case Kind::kMap:
      // A record is true even when its fields and its text are empty.
      return is_record() || !map().empty();
  }
  return false;
}

// The views point to string literals, so they outlive the value. A record reports the plain map
// type.
std::string_view FormatArg::TypeName() const {
  switch (kind()) {
    case Kind::kNothing:
    case Kind::kNull:
      return "<nil>";
    case Kind::kBool:
      return "bool";
    case Kind::kInt:
      return "int";
    case Kind::kUint:
      return "uint";
    case Kind::kDouble:
      return "float64";
    case Kind::kString:
      return "string";
    case Kind::kList:
      return "[]interface {}";
    case Kind::kMap:
      return "map[string]interface {}";
  }
  return "<nil>";
}

// Lists and maps are compared by content, because comparing the variants would only compare their
// pointers. Kinds must match first, so a signed 1 and an unsigned 1 are unequal.
bool operator==(const FormatArg& a, const FormatArg& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case FormatArg::Kind::kList:
      return a.list() == b.list();
    case FormatArg::Kind::kMap:
      return a.map() == b.map() && a.is_record() == b.is_record() &&
             (!a.is_record() || a.string_value() == b.string_value());
    default:
      return a.value_ == b.value_;
  }
}

}  // namespace zt::toolkit
