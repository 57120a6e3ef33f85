// JSON values that records keep as trees rather than reading into fields of their own: a
// catalog entry's metadata (decoded later by its kind), an instance's parameters and a
// binding's credentials. Copies share the one immutable tree.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {
class JsonReader;
class JsonBuilder;
class JsonEventReading;
struct JsonEvent;
enum class JsonEventRead : unsigned char;
}  // namespace zt::toolkit

namespace zt::api::models::resource {

// Any JSON value; a missing key or null holds nothing.
class RawJson {
 public:
  // Read from a listing's events, a value is kept as its text, which the parser checked
  // already, and made a tree only when it is looked at: most listings never look.
  static constexpr bool kReadsJsonEvents = true;

  RawJson() = default;
  explicit RawJson(const nlohmann::ordered_json& value);
  // An object or array as a document's parser checked it.
  static RawJson FromCheckedText(std::string_view text);

  // True when there is no value (JSON null included).
  bool empty() const { return state_ == nullptr; }
  // The value; null when empty.
  const nlohmann::ordered_json& value() const;

 protected:
  struct State;
  std::shared_ptr<const State> state_;
};

// A JSON object; a value of another kind fails the read of the enclosing record. An empty
// object counts as empty, as a missing one does.
class JsonObject : public RawJson {
 public:
  JsonObject() = default;
  // `value` must be an object (null makes an empty one).
  explicit JsonObject(const nlohmann::ordered_json& value);
  // An object as a document's parser checked it.
  static JsonObject FromCheckedText(std::string_view text);
};

bool ReadJsonValue(toolkit::JsonReader& reader, RawJson* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const RawJson& value);
inline bool IsJsonEmpty(const RawJson& value) { return value.empty(); }

bool ReadJsonValue(toolkit::JsonReader& reader, JsonObject* out);
// An empty object is written as {}.
void WriteJsonValue(toolkit::JsonBuilder& builder, const JsonObject& value);
inline bool IsJsonEmpty(const JsonObject& value) { return value.empty(); }

// The value that `first` begins, by the rules of ReadJsonValue.
toolkit::JsonEventRead ReadJsonEvent(toolkit::JsonEventReading& reading,
                                     const toolkit::JsonEvent& first, RawJson* out,
                                     std::optional<Error>* failure);
toolkit::JsonEventRead ReadJsonEvent(toolkit::JsonEventReading& reading,
                                     const toolkit::JsonEvent& first, JsonObject* out,
                                     std::optional<Error>* failure);

}  // namespace zt::api::models::resource
