// Reading one value of a parsed document (a tree) into C++ values by the rules of
// json_record.h: JsonReader, the ReadJsonValue overloads and DecodeJson.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/json_concepts.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_parser.h"

namespace zt::toolkit {

enum class JsonKind { kNull, kBoolean, kNumber, kString, kArray, kObject, kOther };

// Detail of a failed record read: where, what was wanted and what was found.
struct JsonTypeError : ErrorDetail {
  std::string path;  // "Account.GUID", "PluginRepos[1].Name"; empty for the whole value
  std::string want;  // "string", "integer", "unsigned integer", "object", ...
  std::string got;   // "number 1.5", "string", "array", ...
  JsonTypeError(std::string p, std::string w, std::string g)
      : path(std::move(p)), want(std::move(w)), got(std::move(g)) {}
};

// Reading, one overload per type; each returns false when the value had the wrong type (and
// records the failure), true otherwise. Declared before the templates that call them.
bool ReadJsonValue(JsonReader& reader, std::string* out);
bool ReadJsonValue(JsonReader& reader, bool* out);
bool ReadJsonValue(JsonReader& reader, double* out);
bool ReadJsonValue(JsonReader& reader, float* out);
bool ReadJsonValue(JsonReader& reader, nlohmann::ordered_json* out);
bool ReadJsonValue(JsonReader& reader, nlohmann::json* out);
template <JsonInteger T>
bool ReadJsonValue(JsonReader& reader, T* out);
template <class T>
bool ReadJsonValue(JsonReader& reader, std::vector<T>* out);
template <class T>
bool ReadJsonValue(JsonReader& reader, std::map<std::string, T>* out);
template <class T>
bool ReadJsonValue(JsonReader& reader, std::optional<T>* out);
template <class T>
bool ReadJsonValue(JsonReader& reader, std::unique_ptr<T>* out);
template <class T>
bool ReadJsonValue(JsonReader& reader, std::shared_ptr<T>* out);

// ReadJsonValue of a member of type T.
template <class T>
bool ReadJsonMemberValue(JsonReader& reader, void* member);

// Reads one value of a parsed document, gathering failures: the first one is kept and
// given by Finish. Children (members, elements) share their root's failure.
class JsonReader {
 public:
  explicit JsonReader(const nlohmann::ordered_json& value);
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  const nlohmann::ordered_json& value() const { return *value_; }
  JsonKind kind() const;
  bool IsNull() const { return kind() == JsonKind::kNull; }
  // The text of a string value, or nullopt for any other value.
  std::optional<std::string_view> StringValue() const;
  // Elements of an array, members of an object, 0 otherwise.
  std::size_t size() const;

  // The member of an object for a field: by exact key or else regardless of letter case,
  // the last match when several keys match; nullptr when none does or this is no object.
  const nlohmann::ordered_json* Find(std::string_view field) const;
  bool Has(std::string_view field) const { return Find(field) != nullptr; }

  // Reads the member for `field`, when there is one, into *out.
  template <class T>
  void Field(std::string_view field, T* out) {
    if (const nlohmann::ordered_json* member = Find(field)) {
      JsonReader child(*member, this, field);
      ReadJsonValue(child, out);
    }
  }

  // Calls `read` (a callable taking JsonReader&) with the member for `field`, when there is
  // one: for a one-off reading rule without a type of its own.
  template <class Read>
  void FieldWith(std::string_view field, Read&& read) {
    if (const nlohmann::ordered_json* member = Find(field)) {
      JsonReader child(*member, this, field);
      read(child);
    }
  }

  // Calls `read` with a reader of `member`, a member value of this object, as the value of
  // `field`: for readers that match the members to their fields themselves.
  template <class Read>
  void MemberWith(const nlohmann::ordered_json& member, std::string_view field, Read&& read) {
    JsonReader child(member, this, field);
    read(child);
  }

  // Calls `read` with a reader of each element of an array, in order (nothing otherwise).
  void ForEachElement(const std::function<void(JsonReader& element)>& read);
  // For a value that is the reader's to spend (see DecodeJsonValueSpending): ForEachElement
  // then destroys each element of this array as soon as it has been read.
  void SpendElements() { spend_elements_ = true; }
  // Calls `read` with a reader of `element` as the element `index` of this array, for a list
  // whose elements arrive one at a time while it is parsed (ParseJsonStreamingLists): the
  // paths and the failure kept are those ForEachElement gives.
  void ElementWith(const nlohmann::ordered_json& element, std::size_t index,
                   const std::function<void(JsonReader& element)>& read);
  // Calls `read` with each member of an object, in document order (nothing otherwise).
  void ForEachMember(const std::function<void(const std::string& key, JsonReader& value)>& read);

  // Typed reads of this value: null leaves *out as it is and returns true; a value of
  // another type, or a number out of [min, max], records a failure and returns false.
  bool ReadString(std::string* out);
  bool ReadBool(bool* out);
  bool ReadSigned(std::int64_t* out, std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                  std::int64_t max = std::numeric_limits<std::int64_t>::max());
  bool ReadUnsigned(std::uint64_t* out,
                    std::uint64_t max = std::numeric_limits<std::uint64_t>::max());
  bool ReadDouble(double* out, double max_magnitude = std::numeric_limits<double>::max());

  // Records "json: cannot read <this value> into "<path>" (want <want>)" and returns false.
  bool WrongType(std::string_view want);
  // Records a failure of a reader of its own (a text that does not parse, say).
  void Fail(Error error);
  bool failed() const;
  // The first failure recorded under this reader's root, or success.
  Status Finish() const;
  // Where this value sits: "Account.GUID", "PluginRepos[1]"; empty for the root.
  std::string Path() const;

 private:
  JsonReader(const nlohmann::ordered_json& value, JsonReader* parent, std::string_view key);
  JsonReader(const nlohmann::ordered_json& value, JsonReader* parent, std::size_t index);
  void AppendPath(std::string& path) const;
  std::string Describe(bool integer_wanted) const;

  const nlohmann::ordered_json* value_;
  JsonReader* parent_ = nullptr;
  JsonReader* root_;
  std::string_view key_;
  std::size_t index_ = 0;
  bool is_element_ = false;
  bool spend_elements_ = false;
  std::optional<Error> error_;  // kept by the root only
};

// The failure of a value read on its own (by a reader of that value alone), as it reads where
// the value stands in a larger document: a JsonTypeError is placed under `path` ("Account",
// "Items[2]"), any other failure stays as it is.
Error JsonFailureAt(const Error& failure, std::string_view path);

// The reader of a list parsed one element at a time, standing for the whole list.
std::unique_ptr<JsonReader> NewStreamedListReader();

// Type-erased steps behind the templates below, so that they need no JSON header.
Status DecodeJsonWith(std::string_view text, const JsonParseOptions& options,
                      const std::function<void(JsonReader&)>& read);
Status DecodeJsonValueWith(const nlohmann::ordered_json& value,
                           const std::function<void(JsonReader&)>& read);
Status DecodeJsonValueSpendingWith(nlohmann::ordered_json& value,
                                   const std::function<void(JsonReader&)>& read);

// Parses `text` and reads it into *out by the rules of json_record.h. A syntax error changes
// nothing.
template <class T>
Status DecodeJson(std::string_view text, T* out, const JsonParseOptions& options = {}) {
  return DecodeJsonWith(text, options, [out](JsonReader& reader) { ReadJsonValue(reader, out); });
}

// Reads an already parsed value into *out.
template <class T>
Status DecodeJsonValue(const nlohmann::ordered_json& value, T* out) {
  return DecodeJsonValueWith(value, [out](JsonReader& reader) { ReadJsonValue(reader, out); });
}

// The same for a value needed no more: when it is a list, each element is freed as soon as
// it has been read, so that a long list and its records are not held whole side by side.
// *value is null afterwards.
template <class T>
Status DecodeJsonValueSpending(nlohmann::ordered_json& value, T* out) {
  return DecodeJsonValueSpendingWith(value,
                                     [out](JsonReader& reader) { ReadJsonValue(reader, out); });
}

// ---- templates ----

template <class T>
bool ReadJsonMemberValue(JsonReader& reader, void* member) {
  return ReadJsonValue(reader, static_cast<T*>(member));
}

template <JsonInteger T>
bool ReadJsonValue(JsonReader& reader, T* out) {
  if constexpr (std::is_signed_v<T>) {
    std::int64_t value = *out;
    if (!reader.ReadSigned(&value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) {
      return false;
    }
    *out = static_cast<T>(value);
  } else {
    std::uint64_t value = *out;
    if (!reader.ReadUnsigned(&value, std::numeric_limits<T>::max())) return false;
    *out = static_cast<T>(value);
  }
  return true;
}

template <class T>
bool ReadJsonValue(JsonReader& reader, std::vector<T>* out) {
  if (reader.IsNull()) {
    out->clear();
    return true;
  }
  if (reader.kind() != JsonKind::kArray) return reader.WrongType("array");
  // Past the room of the reading's meter (json_memory.h), nothing more is made.
  if (!JsonHold(JsonBlockBytes(std::uint64_t{reader.size()} * sizeof(T)))) return true;
  std::vector<T> items;
  items.reserve(reader.size());
  reader.ForEachElement([&items](JsonReader& element) {
    if (JsonMeterOver()) return;
    T item{};
    ReadJsonValue(element, &item);
    items.push_back(std::move(item));
  });
  *out = std::move(items);
  return true;
}

// Members are added to what the map already holds; a member of the wrong type is skipped.
template <class T>
bool ReadJsonValue(JsonReader& reader, std::map<std::string, T>* out) {
  if (reader.IsNull()) {
    out->clear();
    return true;
  }
  if (reader.kind() != JsonKind::kObject) return reader.WrongType("object");
  reader.ForEachMember([out](const std::string& key, JsonReader& member) {
    // A node of the map: its links and colour, the key and the value.
    if (!JsonHold(JsonBlockBytes(32 + sizeof(typename std::map<std::string, T>::value_type)) +
                  JsonTextBytes(key.size()))) {
      return;
    }
    T item{};
    if (ReadJsonValue(member, &item)) (*out)[key] = std::move(item);
  });
  return true;
}

template <class T>
bool ReadJsonValue(JsonReader& reader, std::optional<T>* out) {
  if (reader.IsNull()) {
    out->reset();
    return true;
  }
  bool had = out->has_value();
  if (!had) out->emplace();
  bool ok = ReadJsonValue(reader, &**out);
  if (!ok && !had) out->reset();
  return ok;
}

template <class T>
bool ReadJsonValue(JsonReader& reader, std::unique_ptr<T>* out) {
  if (reader.IsNull()) {
    out->reset();
    return true;
  }
  bool had = *out != nullptr;
  if (!had) {
    JsonHold(JsonBlockBytes(sizeof(T)));
    *out = std::make_unique<T>();
  }
  bool ok = ReadJsonValue(reader, out->get());
  if (!ok && !had) out->reset();
  return ok;
}

template <class T>
bool ReadJsonValue(JsonReader& reader, std::shared_ptr<T>* out) {
  if (reader.IsNull()) {
    out->reset();
    return true;
  }
  bool had = *out != nullptr;
  if (!had) {
    // The value and its counts in one block.
    JsonHold(JsonBlockBytes(sizeof(T) + 16));
    *out = std::make_shared<T>();
  }
  bool ok = ReadJsonValue(reader, out->get());
  if (!ok && !had) out->reset();
  return ok;
}

}  // namespace zt::toolkit
