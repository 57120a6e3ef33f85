/*
 * Walks a parsed tree with short-lived readers, each pointing at one value and at the reader above
 * it, and turns values into C++ types with kind and range checks. A failed read reports to the
 * root reader, which keeps the first error while reading goes on, so one bad member does not stop
 * its siblings from being read. A failure's path is built by climbing the parent links. The decode
 * functions at the end make the root reader, run the caller's callback on it and return what
 * Finish gives. Readers hold pointers and views, so the tree and the parent readers must outlive
 * them.
 */
#include "toolkit/json_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "toolkit/json_member_match.h"
#include "toolkit/json_writer.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;
using value_t = nlohmann::detail::value_t;

// Gives an empty text for anything but a number. The "out of range" fallback covers doubles that
// FormatJsonDouble refuses.
std::string NumberText(const ordered_json& value) {
  switch (value.type()) {
    case value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case value_t::number_float: {
      Result<std::string> text = FormatJsonDouble(value.get<double>());
      return text ? *text : std::string("out of range");
    }
    default:
      return {};
  }
}

}  // namespace

// A root is its own root_, and children copy that pointer, so a reader has to stay at its address
// while children exist.
JsonReader::JsonReader(const ordered_json& value) : value_(&value), root_(this) {}

std::unique_ptr<JsonReader> NewStreamedListReader() {
  // Its elements are read one by one beside it; the list itself is never looked at.
  static const ordered_json kList = ordered_json::array();
  // The reader stores only the address of the list, so the list is static to outlive this call.
  return std::make_unique<JsonReader>(kList);
}

// key_ is a view, not a copy: the key's characters must live as long as this child.
JsonReader::JsonReader(const ordered_json& value, JsonReader* parent, std::string_view key)
    : value_(&value), parent_(parent), root_(parent->root_), key_(key) {}

JsonReader::JsonReader(const ordered_json& value, JsonReader* parent, std::size_t index)
    : value_(&value), parent_(parent), root_(parent->root_), index_(index), is_element_(true) {}

JsonKind JsonReader::kind() const {
  switch (value_->type()) {
    case value_t::null:
      return JsonKind::kNull;
    case value_t::boolean:
      return JsonKind::kBoolean;
    case value_t::number_integer:
    case value_t::number_unsigned:
    case value_t::number_float:
      return JsonKind::kNumber;
    case value_t::string:
      return JsonKind::kString;
    case value_t::array:
      return JsonKind::kArray;
    case value_t::object:
      return JsonKind::kObject;
    default:
      return JsonKind::kOther;
  }
}

std::optional<std::string_view> JsonReader::StringValue() const {
  if (!value_->is_string()) return std::nullopt;
  return std::string_view(value_->get_ref<const std::string&>());
}

std::size_t JsonReader::size() const {
  // The library's own size() gives 1 for a string, number or boolean, hence the test of the kind
  // first.
  return value_->is_array() || value_->is_object() ? value_->size() : 0;
}

// The scan does not stop at the first match, so a later matching member replaces an earlier one.
// Each lookup passes over the whole object.
const ordered_json* JsonReader::Find(std::string_view field) const {
  if (!value_->is_object()) return nullptr;
  const ordered_json* found = nullptr;
  for (const auto& member : value_->get_ref<const ordered_json::object_t&>()) {
    if (JsonKeyMatches(member.first, field)) found = &member.second;
  }
  return found;
}

// Each child lives for one call of `read`, which must not keep it. With spend_elements_ set, an
// element turns null once its call returns, so views into it end there; the array keeps its length
// and the indexes stay right.
void JsonReader::ForEachElement(const std::function<void(JsonReader& element)>& read) {
  if (!value_->is_array()) return;
  std::size_t index = 0;
  for (const ordered_json& element : value_->get_ref<const ordered_json::array_t&>()) {
    JsonReader child(element, this, index++);
    read(child);
    // The owner gave the value up (DecodeJsonValueSpendingWith), so it may be changed.
    if (spend_elements_) const_cast<ordered_json&>(element) = nullptr;
  }
}

// The index comes from the caller and this value is not looked at, so it works on the empty list
// of NewStreamedListReader.
void JsonReader::ElementWith(const ordered_json& element, std::size_t index,
                             const std::function<void(JsonReader& element)>& read) {
  JsonReader child(element, this, index);
  read(child);
}

void JsonReader::ForEachMember(
    const std::function<void(const std::string& key, JsonReader& value)>& read) {
  if (!value_->is_object()) return;
  for (const auto& member : value_->get_ref<const ordered_json::object_t&>()) {
    JsonReader child(member.second, this, std::string_view(member.first));
    read(member.first, child);
  }
}

bool JsonReader::ReadString(std::string* out) {
  if (value_->is_string()) {
    *out = value_->get_ref<const std::string&>();
    JsonHoldText(out->size());
    return true;
  }
  // WrongType runs only for a value that is not null, and its result is false.
  return IsNull() || WrongType("string");
}

bool JsonReader::ReadBool(bool* out) {
  if (value_->is_boolean()) {
    *out = value_->get<bool>();
    return true;
  }
  return IsNull() || WrongType("boolean");
}

namespace {
// The full 64-bit range reads as plain "integer"; an 8-bit one as "integer from -128 to 127".
// WrongType searches for the word "integer", so both forms must contain it.
std::string IntegerWant(std::int64_t min, std::int64_t max) {
  if (min == std::numeric_limits<std::int64_t>::min() &&
      max == std::numeric_limits<std::int64_t>::max()) {
    return "integer";
  }
  return "integer from " + std::to_string(min) + " to " + std::to_string(max);
}
std::string UnsignedWant(std::uint64_t max) {
  if (max == std::numeric_limits<std::uint64_t>::max()) return "unsigned integer";
  return "unsigned integer up to " + std::to_string(max);
}
}  // namespace

bool JsonReader::ReadSigned(std::int64_t* out, std::int64_t min, std::int64_t max) {
  switch (value_->type()) {
    case value_t::null:
      return true;
    case value_t::number_integer: {
      auto v = value_->get<std::int64_t>();
      if (v < min || v > max) return WrongType(IntegerWant(min, max));
      *out = v;
      return true;
    }
    case value_t::number_unsigned: {
      auto v = value_->get<std::uint64_t>();
      // A negative max is tested first, because cast to unsigned it would become a huge limit and
      // let large values through.
      if (max < 0 || v > static_cast<std::uint64_t>(max)) return WrongType(IntegerWant(min, max));
      *out = static_cast<std::int64_t>(v);
      return true;
    }
    default:
      return WrongType(IntegerWant(min, max));
  }
}

bool JsonReader::ReadUnsigned(std::uint64_t* out, std::uint64_t max) {
  switch (value_->type()) {
    case value_t::null:
      return true;
    case value_t::number_integer: {
      auto v = value_->get<std::int64_t>();
      // The sign is tested before the cast: -1 would turn into the largest 64-bit value and pass
      // an unrestricted max.
      if (v < 0 || static_cast<std::uint64_t>(v) > max) return WrongType(UnsignedWant(max));
      *out = static_cast<std::uint64_t>(v);
      return true;
    }
    case value_t::number_unsigned: {
      auto v = value_->get<std::uint64_t>();
      if (v > max) return WrongType(UnsignedWant(max));
      *out = v;
      return true;
    }
    default:
      return WrongType(UnsignedWant(max));
  }
}

bool JsonReader::ReadDouble(double* out, double max_magnitude) {
  switch (value_->type()) {
    case value_t::null:
      return true;
    case value_t::number_integer:
      *out = static_cast<double>(value_->get<std::int64_t>());
      return true;
    case value_t::number_unsigned:
      *out = static_cast<double>(value_->get<std::uint64_t>());
      return true;
    case value_t::number_float: {
      // The negated comparison below also refuses a NaN, which compares false with everything.
      // Integers skip the limit: the largest, about 1.8e19, is far below even the float limit used
      // in this file.
      double v = value_->get<double>();
      // A literal too large for a double was read as an infinity.
      if (!(std::fabs(v) <= max_magnitude)) return WrongType("number");
      *out = v;
      return true;
    }
    default:
      return WrongType("number");
  }
}

std::string JsonReader::Describe(bool integer_wanted) const {
  switch (value_->type()) {
    case value_t::null:
      return "null";
    case value_t::boolean:
      return "boolean";
    case value_t::number_integer:
    case value_t::number_unsigned:
      return "number " + NumberText(*value_);
    case value_t::number_float: {
      // An infinity or NaN is caught before NumberText, so that the text below is that of a finite
      // number.
      if (!std::isfinite(value_->get<double>())) return "number out of range";
      std::string text = NumberText(*value_);
      // 1e3 and 1.0 print as 1000 and 1, which alone would not say what is wrong.
      bool looks_integral = text.find_first_of(".e") == std::string::npos;
      // Where an integer is wanted, 1e3 gives "number 1000 written with a fraction or exponent",
      // while 1.5 gives just "number 1.5".
      if (integer_wanted && looks_integral) text += " written with a fraction or exponent";
      return "number " + text;
    }
    case value_t::string:
      return "string";
    case value_t::array:
      return "array";
    case value_t::object:
      return "object";
    default:
      return "value";
  }
}

namespace {
// The message is put together before the three strings are moved into the detail. A string at
// Items[2].Count gives: json: cannot read string into "Items[2].Count" (want integer).
Error TypeError(std::string path, std::string want, std::string got) {
  std::string message = "json: cannot read " + got;
  if (!path.empty()) message += " into \"" + path + "\"";
  message += " (want " + want + ")";
  return Error::WithDetail(std::move(message), ErrorKind::kParse,
                           JsonTypeError(std::move(path), std::move(want), std::move(got)));
}
}  // namespace

// The search also finds "unsigned integer", so both integer readers get the longer description of
// a float.
bool JsonReader::WrongType(std::string_view want) {
  Fail(TypeError(Path(), std::string(want),
                 Describe(want.find("integer") != std::string_view::npos)));
  return false;
}

// The message is built anew from the detail's parts, since the path stands in the middle of it.
Error JsonFailureAt(const Error& failure, std::string_view path) {
  const auto* detail = failure.Detail<JsonTypeError>();
  if (detail == nullptr || path.empty()) return failure;
  // Joined as Path() joins: "a" and "b" make "a.b", "a" and "[1].b" make "a[1].b".
  std::string at(path);
  if (!detail->path.empty() && detail->path.front() != '[') at += '.';
  at += detail->path;
  return TypeError(std::move(at), detail->want, detail->got);
}

// Later failures are dropped, so the error reported is the first one met in reading order.
void JsonReader::Fail(Error error) {
  if (!root_->error_) root_->error_ = std::move(error);
}

bool JsonReader::failed() const { return root_->error_.has_value(); }

// The error is copied out, so this can be asked repeatedly, and of a child as well as of the root.
Status JsonReader::Finish() const {
  if (root_->error_) return std::unexpected(*root_->error_);
  return {};
}

// Ancestors append first, so the path grows from the outside in: "Items", "Items[2]",
// "Items[2].Name". The root adds nothing, and a first key gets no dot.
void JsonReader::AppendPath(std::string& path) const {
  if (parent_ == nullptr) return;
  parent_->AppendPath(path);
  if (is_element_) {
    path += '[';
    path += std::to_string(index_);
    path += ']';
  } else {
    if (!path.empty()) path += '.';
    path.append(key_);
  }
}

std::string JsonReader::Path() const {
  std::string path;
  AppendPath(path);
  return path;
}

bool ReadJsonValue(JsonReader& reader, std::string* out) { return reader.ReadString(out); }
bool ReadJsonValue(JsonReader& reader, bool* out) { return reader.ReadBool(out); }
bool ReadJsonValue(JsonReader& reader, double* out) { return reader.ReadDouble(out); }

bool ReadJsonValue(JsonReader& reader, float* out) {
  // Starting from *out lets a null, which ReadDouble leaves alone, write the old value back. The
  // float limit refuses 1e39 before the narrowing cast.
  double value = *out;
  if (!reader.ReadDouble(&value, std::numeric_limits<float>::max())) return false;
  *out = static_cast<float>(value);
  return true;
}

bool ReadJsonValue(JsonReader& reader, ordered_json* out) {
  // The tree is measured only when a meter is active. If JsonHold refuses, *out keeps its value
  // and the read still returns true, as the type was not wrong.
  if (CurrentJsonMeter() != nullptr && !JsonHold(JsonTreeBytes(reader.value()))) return true;
  *out = reader.value();
  return true;
}

bool ReadJsonValue(JsonReader& reader, nlohmann::json* out) {
  // Its objects are trees of nodes, each some twice the size of an ordered object's member.
  if (CurrentJsonMeter() != nullptr && !JsonHold(2 * JsonTreeBytes(reader.value()))) return true;
  *out = nlohmann::json(reader.value());
  return true;
}

Status DecodeJsonWith(std::string_view text, const JsonParseOptions& options,
                      const std::function<void(JsonReader&)>& read) {
  // The tree lives only until this function returns, so `read` must copy what it wants to keep. It
  // is not called at all when parsing fails.
  Result<ordered_json> tree = ParseJson(text, options);
  if (!tree) return std::unexpected(tree.error());
  return DecodeJsonValueWith(*tree, read);
}

Status DecodeJsonValueWith(const ordered_json& value,
                           const std::function<void(JsonReader&)>& read) {
  JsonReader reader(value);
  read(reader);
  // A failure undoes nothing: what `read` stored before or after it stays stored.
  return reader.Finish();
}

Status DecodeJsonValueSpendingWith(ordered_json& value,
                                   const std::function<void(JsonReader&)>& read) {
  // The status is taken inside the block so that the reader is gone before the value it points at
  // is cleared. The value ends up null after a failed read too.
  Status status;
  {
    JsonReader reader(value);
    // The flag is set on the root reader alone; children start without it, so arrays nested in an
    // element are freed along with that element.
    reader.SpendElements();
    read(reader);
    status = reader.Finish();
  }
  value = nullptr;
  return status;
}

}  // namespace zt::toolkit
