#include "api/models/resource/raw_json.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "toolkit/json_builder.h"
#include "toolkit/json_event_record.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_reader.h"

namespace zt::api::models::resource {

// A tree, or the text it is made of on first use.
struct RawJson::State {
  explicit State(const nlohmann::ordered_json& value) : tree(value), parsed(true) {}
  explicit State(std::string_view checked) : text(checked) {}

  const nlohmann::ordered_json& Tree() const {
    if (!parsed) {
      std::call_once(once, [this] {
        // The parser of the whole document checked this text: its tree is the document's.
        auto value = toolkit::ParseJson(text);
        if (value) tree = std::move(*value);
        text = std::string();
      });
    }
    return tree;
  }

  mutable std::string text;
  mutable std::once_flag once;
  mutable nlohmann::ordered_json tree;
  const bool parsed = false;
};

namespace {
// A state's block (its text, tree and once flag, with the counts of its shared pointers),
// counted on the meter of a reading (toolkit/json_memory.h) beside what it keeps.
constexpr std::uint64_t kStateBytes = toolkit::JsonBlockBytes(16 + 64);

void HoldTree(const nlohmann::ordered_json& value) {
  if (toolkit::CurrentJsonMeter() != nullptr) {
    toolkit::JsonHold(kStateBytes + toolkit::JsonTreeBytes(value));
  }
}
}  // namespace

RawJson::RawJson(const nlohmann::ordered_json& value) {
  if (value.is_null()) return;
  HoldTree(value);
  state_ = std::make_shared<const State>(value);
}

RawJson RawJson::FromCheckedText(std::string_view text) {
  RawJson raw;
  toolkit::JsonHold(kStateBytes + toolkit::JsonTextBytes(text.size()));
  raw.state_ = std::make_shared<const State>(text);
  return raw;
}

const nlohmann::ordered_json& RawJson::value() const {
  static const nlohmann::ordered_json kNull;
  return state_ ? state_->Tree() : kNull;
}

JsonObject::JsonObject(const nlohmann::ordered_json& value) {
  if (!value.is_object() || value.empty()) return;
  HoldTree(value);
  state_ = std::make_shared<const State>(value);
}

JsonObject JsonObject::FromCheckedText(std::string_view text) {
  JsonObject object;
  // "{", blanks and "}" is the empty object, which counts as none.
  std::size_t after = text.find_first_not_of(" \t\n\r", 1);
  if (after != std::string_view::npos && text[after] != '}') {
    toolkit::JsonHold(kStateBytes + toolkit::JsonTextBytes(text.size()));
    object.state_ = std::make_shared<const State>(text);
  }
  return object;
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

namespace {

// An object or array as its checked text where the events give it, else as its tree.
template <class T>
toolkit::JsonEventRead ReadWhole(toolkit::JsonEventReading& reading, T* out) {
  toolkit::JsonEvents& events = reading.events();
  if (events.GivesText()) {
    auto text = events.RestOfValueText();
    if (!text) return toolkit::JsonEventRead::kByTree;
    *out = T::FromCheckedText(*text);
  } else {
    auto value = events.RestOfValue();
    if (!value) return toolkit::JsonEventRead::kByTree;
    *out = T(*value);
  }
  return toolkit::JsonEventRead::kRead;
}

}  // namespace

toolkit::JsonEventRead ReadJsonEvent(toolkit::JsonEventReading& reading,
                                     const toolkit::JsonEvent& first, RawJson* out,
                                     std::optional<Error>* failure) {
  if (first.kind == toolkit::JsonEventKind::kBeginObject ||
      first.kind == toolkit::JsonEventKind::kBeginArray) {
    return ReadWhole(reading, out);
  }
  return reading.ByTreeFrom(first, &toolkit::ReadJsonMemberValue<RawJson>, out, failure);
}

toolkit::JsonEventRead ReadJsonEvent(toolkit::JsonEventReading& reading,
                                     const toolkit::JsonEvent& first, JsonObject* out,
                                     std::optional<Error>* failure) {
  if (first.kind == toolkit::JsonEventKind::kBeginObject) return ReadWhole(reading, out);
  // Null, or a kind the object refuses by itself.
  return reading.ByTreeFrom(first, &toolkit::ReadJsonMemberValue<JsonObject>, out, failure);
}

}  // namespace zt::api::models::resource
