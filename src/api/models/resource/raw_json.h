// JSON values that records keep as trees rather than reading into fields of their own: a
// catalog entry's metadata (decoded later by its kind), an instance's parameters and a
// binding's credentials. Copies share the one immutable tree.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace zt::toolkit {
class JsonReader;
class JsonBuilder;
}  // namespace zt::toolkit

namespace zt::api::models::resource {

// Any JSON value; a missing key or null holds nothing.
class RawJson {
 public:
  RawJson() = default;
  explicit RawJson(const nlohmann::ordered_json& value);

  // True when there is no value (JSON null included).
  bool empty() const { return value_ == nullptr; }
  // The value; null when empty.
  const nlohmann::ordered_json& value() const;

 protected:
  std::shared_ptr<const nlohmann::ordered_json> value_;
};

// A JSON object; a value of another kind fails the read of the enclosing record. An empty
// object counts as empty, as a missing one does.
class JsonObject : public RawJson {
 public:
  JsonObject() = default;
  // `value` must be an object (null makes an empty one).
  explicit JsonObject(const nlohmann::ordered_json& value);
};

bool ReadJsonValue(toolkit::JsonReader& reader, RawJson* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const RawJson& value);
inline bool IsJsonEmpty(const RawJson& value) { return value.empty(); }

bool ReadJsonValue(toolkit::JsonReader& reader, JsonObject* out);
// An empty object is written as {}.
void WriteJsonValue(toolkit::JsonBuilder& builder, const JsonObject& value);
inline bool IsJsonEmpty(const JsonObject& value) { return value.empty(); }

}  // namespace zt::api::models::resource
