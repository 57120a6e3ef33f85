// The special types of the infrastructure API records: the empty root record, times,
// decimals, byte lists, the marker of methods that return nothing, and the owning pointer
// that holds a record's relations. Only what a record's members need: the records' JSON and
// XML-RPC codec is record_codec.h, for the sources that read or write records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/time.h"

namespace zt::toolkit {
class JsonReader;
class JsonBuilder;
}  // namespace zt::toolkit

namespace zt::infra_api::datatypes {

// The members of a received record that it has no field for, in received order, when it
// was read under KeepUndeclaredMembers (undeclared.h): a record read and sent back (an edit)
// carries them as the API sent them. Holds nothing (one null
// pointer) when every member had its field.
class UndeclaredMembers {
 public:
  UndeclaredMembers() = default;
  UndeclaredMembers(const UndeclaredMembers& other);
  UndeclaredMembers(UndeclaredMembers&& other) noexcept : members_(other.members_) {
    other.members_ = nullptr;
  }
  UndeclaredMembers& operator=(const UndeclaredMembers& other);
  UndeclaredMembers& operator=(UndeclaredMembers&& other) noexcept;
  ~UndeclaredMembers();

  // An object of the members; nullptr when there are none.
  const nlohmann::ordered_json* members() const { return members_; }
  // Keeps `value` under `key`: a key received again keeps its place and takes the new value.
  void Set(const std::string& key, const nlohmann::ordered_json& value);

 private:
  nlohmann::ordered_json* members_ = nullptr;
};

// The first member of every root record; it has no fields, only what a reply held beyond them.
struct Entity {
  static constexpr std::string_view kRecordName = "Entity";
  UndeclaredMembers undeclared_members;
};

// A point in time with its zone offset. Its text is RFC 3339 with whole seconds and "Z"
// for UTC ("2017-11-05T14:03:00-06:00"); reading takes fractional seconds too.
struct Time : toolkit::Time {
  Time() = default;
  Time(const toolkit::Time& time) : toolkit::Time(time) {}  // NOLINT: a Time is one
  std::string String() const;
  friend bool operator==(const Time& a, const Time& b) {
    return a.unix_seconds == b.unix_seconds && a.nanoseconds == b.nanoseconds &&
           a.offset_seconds == b.offset_seconds;
  }
};
// The JSON rules of Time, Float64 and Bytes are declared with the types, not with the codec:
// where they were not seen, a Time would be read and written by toolkit::Time's rules (its
// base) and a Float64 written as its double, without a word from the compiler.
bool ReadJsonValue(toolkit::JsonReader& reader, Time* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const Time& value);
inline bool IsJsonEmpty(const Time&) { return false; }

// A decimal written as a plain JSON number; reading also takes a number in quotes.
struct Float64 {
  double value = 0;
  Float64() = default;
  Float64(double v) : value(v) {}  // NOLINT: a Float64 is a double
  operator double() const { return value; }
};
bool ReadJsonValue(toolkit::JsonReader& reader, Float64* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const Float64& value);
inline bool IsJsonEmpty(const Float64&) { return false; }

// A byte list (graph images, file contents); base64 text in JSON.
struct Bytes {
  std::string bytes;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};
bool ReadJsonValue(toolkit::JsonReader& reader, Bytes* out);
void WriteJsonValue(toolkit::JsonBuilder& builder, const Bytes& value);
inline bool IsJsonEmpty(const Bytes&) { return false; }
// Standard base64 with padding, and its reverse (fails on anything else).
std::string EncodeBase64(std::string_view bytes);
Result<std::string> DecodeBase64(std::string_view text);

// The result of API methods that return nothing; nothing is decoded into it.
using Void = int;

// A relation: an optional nested record, owned and copied with its owner. A bare pointer
// inside, not std::unique_ptr: a record header holds over a thousand relations, and each
// unique_ptr type costs the compiler far more than this small class.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T value) : value_(new T(std::move(value))) {}  // NOLINT: wraps a record
  Ref(const Ref& other) : value_(other.value_ ? new T(*other.get()) : nullptr) {}
  Ref(Ref&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      T* copy = other.value_ ? new T(*other.get()) : nullptr;
      delete get();
      value_ = copy;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      delete get();
      value_ = other.value_;
      other.value_ = nullptr;
    }
    return *this;
  }
  ~Ref() { delete get(); }

  explicit operator bool() const { return value_ != nullptr; }
  bool has_value() const { return value_ != nullptr; }
  T* get() const { return static_cast<T*>(value_); }
  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  // The record, made empty first when absent.
  T& emplace() {
    if (value_ == nullptr) value_ = new T();
    return *get();
  }
  void reset() {
    delete get();
    value_ = nullptr;
  }

 private:
  // Untyped, and the only member: the record codec reaches it as a void* through the
  // record's table (record_info.h) without knowing T.
  void* value_ = nullptr;
};

// A list field: its items, and whether the list was received or set at all. A list the API
// sent empty is present; one it left out, or sent as null, is absent. Setting items, or
// assigning a list, makes it present; it reads and writes as its std::vector otherwise.
template <class T>
class List : public std::vector<T> {
 public:
  List() = default;
  List(std::vector<T> items) : std::vector<T>(std::move(items)), present_(true) {}  // NOLINT
  List(std::initializer_list<T> items) : std::vector<T>(items), present_(true) {}

  bool has_value() const { return present_ || !this->empty(); }
  // Present and empty (as a reply's empty list).
  void set_present() { present_ = true; }
  // Absent: no items, and not received.
  void reset() {
    this->clear();
    present_ = false;
  }

 private:
  bool present_ = false;
};

}  // namespace zt::infra_api::datatypes

namespace zt::infra_api::datatypes {
// Scalar field types under names of their own, so that generated members can spell every
// type qualified.
using String = std::string;
using Int = std::int64_t;
using Uint = std::uint64_t;
using Bool = bool;
}  // namespace zt::infra_api::datatypes
