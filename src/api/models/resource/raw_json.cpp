#include "api/models/resource/raw_json.h"

#include <nlohmann/json.hpp>

#include "toolkit/json_record.h"

namespace zt::api::models::resource {

RawJson::RawJson(const nlohmann::ordered_json& value) {
  if (!value.is_null()) value_ = std::make_shared<const nlohmann::ordered_json>(value);
}

const nlohmann::ordered_json& RawJson::value() const {
  static const nlohmann::ordered_json kNull;
  return value_ ? *value_ : kNull;
}

JsonObject::JsonObject(const nlohmann::ordered_json& value) {
  if (value.is_object() && !value.empty()) {
    value_ = std::make_shared<const nlohmann::ordered_json>(value);
  }
}

bool ReadJsonValue(toolkit::JsonReader& reader, RawJson* out) {
  *out = RawJson(reader.value());
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const RawJson& value) {
  builder.Raw(value.value());
}

bool ReadJsonValue(toolkit::JsonReader& reader, JsonObject* out) {
  if (reader.IsNull()) {
    *out = JsonObject();
    return true;
  }
  if (reader.kind() != toolkit::JsonKind::kObject) return reader.WrongType("object");
  *out = JsonObject(reader.value());
  return true;
}

void WriteJsonValue(toolkit::JsonBuilder& builder, const JsonObject& value) {
  if (value.empty()) {
    builder.Object();
  } else {
    builder.Raw(value.value());
  }
}

}  // namespace zt::api::models::resource
