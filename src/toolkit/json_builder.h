// Writing C++ values as JSON, into a tree or straight into text: JsonBuilder, the
// WriteJsonValue and IsJsonEmpty overloads and EncodeJson.
#pragma once

#include <cstdint>
#include <functional>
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
#include "toolkit/json_writer.h"

namespace zt::toolkit {

// What a field's empty value (empty text or list, false, 0, absent optional) becomes.
enum class JsonEmpty {
  kWrite,  // written as it is: "", [], false, 0; an absent optional as null
  kOmit,   // the member is left out
  kNull,   // written as null
};

// Writing, one overload per type.
void WriteJsonValue(JsonBuilder& builder, std::string_view value);
void WriteJsonValue(JsonBuilder& builder, const std::string& value);
void WriteJsonValue(JsonBuilder& builder, const char* value);
void WriteJsonValue(JsonBuilder& builder, bool value);
void WriteJsonValue(JsonBuilder& builder, double value);
void WriteJsonValue(JsonBuilder& builder, float value);
void WriteJsonValue(JsonBuilder& builder, const nlohmann::ordered_json& value);
void WriteJsonValue(JsonBuilder& builder, const nlohmann::json& value);
template <JsonInteger T>
void WriteJsonValue(JsonBuilder& builder, T value);
template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::vector<T>& value);
template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::map<std::string, T>& value);
template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::optional<T>& value);
template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::unique_ptr<T>& value);
template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::shared_ptr<T>& value);

// Emptiness for JsonEmpty::kOmit and kNull. Records are never empty.
inline bool IsJsonEmpty(std::string_view value) { return value.empty(); }
inline bool IsJsonEmpty(const std::string& value) { return value.empty(); }
inline bool IsJsonEmpty(bool value) { return !value; }
inline bool IsJsonEmpty(double value) { return value == 0; }
inline bool IsJsonEmpty(float value) { return value == 0; }
bool IsJsonEmpty(const nlohmann::ordered_json& value);  // null
bool IsJsonEmpty(const nlohmann::json& value);          // null
template <JsonInteger T>
bool IsJsonEmpty(T value) {
  return value == 0;
}
template <class T>
bool IsJsonEmpty(const std::vector<T>& value) {
  return value.empty();
}
template <class T>
bool IsJsonEmpty(const std::map<std::string, T>& value) {
  return value.empty();
}
template <class T>
bool IsJsonEmpty(const std::optional<T>& value) {
  return !value.has_value();
}
template <class T>
bool IsJsonEmpty(const std::unique_ptr<T>& value) {
  return value == nullptr;
}
template <class T>
bool IsJsonEmpty(const std::shared_ptr<T>& value) {
  return value == nullptr;
}

namespace json_internal {
struct JsonStream;
}

// Writes one value: into a tree node, or (inside EncodeJson) straight into the text. Write
// one value per builder; a builder given no value stands for null. The object or array a
// builder opened is closed when the builder is destroyed, or as soon as a member or
// element is added to a container above it, after which the builder takes nothing more.
class JsonBuilder {
 public:
  explicit JsonBuilder(nlohmann::ordered_json* target) : target_(target) {}
  JsonBuilder(JsonBuilder&& other) noexcept;
  JsonBuilder(const JsonBuilder&) = delete;
  JsonBuilder& operator=(const JsonBuilder&) = delete;
  JsonBuilder& operator=(JsonBuilder&&) = delete;
  ~JsonBuilder();

  void Null();
  void Bool(bool value);
  void Signed(std::int64_t value);
  void Unsigned(std::uint64_t value);
  // A non-finite double makes the final write fail.
  void Double(double value);
  void String(std::string_view value);
  void Raw(const nlohmann::ordered_json& value);
  void Raw(const nlohmann::json& value);
  // A value's JSON text, checked already (a member kept as it came): written as it stands,
  // or, indented or into a tree, as the tree it reads as.
  void RawText(std::string_view json);
  // Make the value an empty object or array; members and elements may follow.
  void Object();
  void Array();
  // Appends a member (keys must be unique) and returns its builder; makes the value an
  // object first when nothing was written to it yet.
  JsonBuilder Member(std::string_view key);
  // Appends an element; makes the value an array first when nothing was written yet.
  JsonBuilder Element();

 private:
  enum class State : unsigned char { kEmpty, kWritten, kObject, kArray, kClosed };
  friend Result<std::string> EncodeJsonWith(const std::function<void(JsonBuilder&)>& build,
                                            const JsonWriteOptions& options);
  JsonBuilder(json_internal::JsonStream* stream, int depth);
  // Stream mode: whether this builder may take a value; records a misuse otherwise.
  bool Begin();
  JsonBuilder BeginItem(const std::string_view* key);
  void Close();

  nlohmann::ordered_json* target_ = nullptr;
  json_internal::JsonStream* stream_ = nullptr;
  int depth_ = 0;
  State state_ = State::kEmpty;
  bool has_items_ = false;
};

// The type-erased step behind EncodeJson, so that it needs no JSON header.
Result<std::string> EncodeJsonWith(const std::function<void(JsonBuilder&)>& build,
                                   const JsonWriteOptions& options);

// Writes `value` as JSON text (see json_writer.h for the layouts).
template <class T>
Result<std::string> EncodeJson(const T& value, const JsonWriteOptions& options = {}) {
  return EncodeJsonWith([&value](JsonBuilder& builder) { WriteJsonValue(builder, value); },
                        options);
}

// Writes `value` into a tree, for documents that mix records with other values.
template <class T>
void EncodeJsonValue(const T& value, nlohmann::ordered_json* out) {
  JsonBuilder builder(out);
  WriteJsonValue(builder, value);
}

// ---- templates ----

template <JsonInteger T>
void WriteJsonValue(JsonBuilder& builder, T value) {
  if constexpr (std::is_signed_v<T>) {
    builder.Signed(value);
  } else {
    builder.Unsigned(value);
  }
}

template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::vector<T>& value) {
  builder.Array();
  for (const T& item : value) {
    JsonBuilder element = builder.Element();
    WriteJsonValue(element, item);
  }
}

template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::map<std::string, T>& value) {
  builder.Object();
  for (const auto& [key, item] : value) {
    JsonBuilder member = builder.Member(key);
    WriteJsonValue(member, item);
  }
}

template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::optional<T>& value) {
  if (value.has_value()) {
    WriteJsonValue(builder, *value);
  } else {
    builder.Null();
  }
}

template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::unique_ptr<T>& value) {
  if (value != nullptr) {
    WriteJsonValue(builder, *value);
  } else {
    builder.Null();
  }
}

template <class T>
void WriteJsonValue(JsonBuilder& builder, const std::shared_ptr<T>& value) {
  if (value != nullptr) {
    WriteJsonValue(builder, *value);
  } else {
    builder.Null();
  }
}

}  // namespace zt::toolkit
