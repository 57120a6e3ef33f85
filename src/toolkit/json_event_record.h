// Reading C++ values from a document's events (json_parser.h) by the rules of json_record.h,
// falling back on a tree of the value (json_reader.h) where events cannot say enough.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/json_concepts.h"
#include "toolkit/json_member_match.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_reader.h"

namespace zt::toolkit {

// Reading from a document's events (json_parser.h) instead of its tree, by the same rules and
// with the same failures, for the elements of a list read while it is parsed: a value whose
// reader needs it whole (a raw sub-document, a map, a type with a reader of its own) is
// read from a small tree of its own, and a record whose description looks at its object as a
// whole (JsonFields::reader()), or names two fields that one key could match, is read from
// its tree altogether.
class JsonEventReading;
// How a value read from events came out: read (a failure below it is given beside), of the
// wrong type itself (ReadJsonValue's false), or given up: an object repeated a key that
// matches a field (whose winner the tree decides) or the document is malformed, and the
// whole element is to be read from its tree instead.
enum class JsonEventRead : unsigned char { kRead, kWrongType, kByTree };
using JsonEventFailure = std::optional<Error>;
// Reads the value due into the member `member` of type T; sets *failure unless set already.
using JsonMemberRead = JsonEventRead (*)(JsonEventReading& reading, void* member,
                                         JsonEventFailure* failure);
template <class T>
JsonEventRead ReadJsonMemberEvents(JsonEventReading& reading, void* member,
                                   JsonEventFailure* failure);

// Whether a T may be read from events at all: a record then still needs a description that
// allows it (JsonReadsByEvents).
template <class T>
inline constexpr bool kJsonEventReadable = false;
template <>
inline constexpr bool kJsonEventReadable<std::string> = true;
template <>
inline constexpr bool kJsonEventReadable<bool> = true;
template <>
inline constexpr bool kJsonEventReadable<double> = true;
template <>
inline constexpr bool kJsonEventReadable<float> = true;
template <JsonInteger T>
inline constexpr bool kJsonEventReadable<T> = true;
template <class T>
inline constexpr bool kJsonEventReadable<std::vector<T>> = kJsonEventReadable<T>;
template <class T>
inline constexpr bool kJsonEventReadable<std::optional<T>> = kJsonEventReadable<T>;
template <JsonRecord T>
inline constexpr bool kJsonEventReadable<T> = true;
// Said here, not beside its reader (json_time.h), so that every unit agrees.
struct Time;
template <>
inline constexpr bool kJsonEventReadable<Time> = true;
// A type with an event reader of its own (a ReadJsonEvent beside it) says so by a
// `static constexpr bool kReadsJsonEvents = true;`.
template <class T>
requires(T::kReadsJsonEvents) inline constexpr bool kJsonEventReadable<T> = true;

// A record whose description names the same fields in the same places whatever the record
// holds (no field named or left out by what was read) says so by a
// `static constexpr bool kFixedJsonFields = true;`: a listing of it is then not described
// again for every record read, but in a debug or test build, which ends the program when the
// description names other fields.
template <class T>
inline constexpr bool kFixedJsonFields = false;
template <class T>
requires(T::kFixedJsonFields) inline constexpr bool kFixedJsonFields<T> = true;

namespace json_internal {
template <class T>
struct EventElement {
  using type = void;
};
template <class T>
struct EventElement<std::vector<T>> {
  using type = T;
};
template <class T>
struct EventElement<std::optional<T>> {
  using type = T;
};
}  // namespace json_internal

// Whether a T is read from events (else from a tree of its value).
template <class T>
bool JsonReadsByEvents(T*);

// The value that `first` begins into *out, for a T that JsonReadsByEvents.
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, std::string* out,
                            JsonEventFailure* failure);
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, bool* out,
                            JsonEventFailure* failure);
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, double* out,
                            JsonEventFailure* failure);
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, float* out,
                            JsonEventFailure* failure);
template <JsonInteger T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, T* out,
                            JsonEventFailure* failure);
template <class T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, std::vector<T>* out,
                            JsonEventFailure* failure);
template <class T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first,
                            std::optional<T>* out, JsonEventFailure* failure);
template <JsonRecord T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, T* out,
                            JsonEventFailure* failure);

// The fields of one record type for reading it from events: where each sits in the record and
// how it is read, learnt once from the description of a fresh record, and which field each
// key matches (by a hash of the folded key).
class JsonEventLayout {
 public:
  JsonEventLayout();
  ~JsonEventLayout();
  JsonEventLayout(const JsonEventLayout&) = delete;
  JsonEventLayout& operator=(const JsonEventLayout&) = delete;

  bool learnt() const { return state_ != State::kUnknown; }
  bool by_events() const { return state_ == State::kEvents; }
  // Runs `describe` over `record`, a fresh record of `size` bytes, to learn the fields. A
  // `fixed` description names the same fields whatever the record holds: it is not run
  // again to check each record read, but in a debug or test build (see kFixedJsonFields).
  void Learn(void* record, std::size_t size, void (*describe)(JsonFields&, void*),
             bool fixed = false);
  // Whether the description of `record`, once read, still names the fields learnt: one
  // that names its fields by what the record holds is read from its tree instead.
  bool Describes(const void* record);

 private:
  friend class JsonFields;
  friend class JsonEventReading;
  enum class State : unsigned char { kUnknown, kEvents, kTree };
  struct Field {
    std::string name;
    std::size_t offset;
    JsonMemberRead read;  // null: read by `tree_read` from a tree of the member
    bool (*tree_read)(JsonReader&, void*);
    std::uint32_t part;
    std::uint32_t object;  // a member object whose fields sit in the record (objects_)
  };
  // A part kept in an optional (JsonFields::OptionalPart), at `optional`.
  struct Part {
    std::size_t offset;
    void (*engage)(void* optional);
    std::size_t fields;
  };
  static constexpr std::uint32_t kNoPart = ~std::uint32_t{0};
  // Checks the field against the one learnt in its place while a description is checked (in
  // line: it runs for every field of every record read), else learns it.
  void Add(std::string_view name, const void* member, JsonMemberRead read,
           bool (*tree_read)(JsonReader&, void*)) {
    if (!checking_) {
      LearnField(name, member, read, tree_read);
      return;
    }
    const std::size_t k = next_++;
    if (differs_ || k >= fields_.size()) {
      differs_ = true;
      return;
    }
    const Field& field = fields_[k];
    differs_ =
        field.read != read || field.tree_read != tree_read || field.object != kNoPart ||
        field.offset != static_cast<std::size_t>(static_cast<const char*>(member) - record_) ||
        field.name.size() != name.size() ||
        std::memcmp(field.name.data(), name.data(), name.size()) != 0;
  }
  void LearnField(std::string_view name, const void* member, JsonMemberRead read,
                  bool (*tree_read)(JsonReader&, void*));
  // A member object (JsonFields::Object) described by `describe` over `context`.
  void AddObject(std::string_view name, void* context, void (*describe)(JsonFields&, void*));
  void Index();
  // Around the fields of a part; false when its fields are not to be described now (the
  // part of a record being checked, which need not be present).
  bool BeginPart(const void* optional, void (*engage)(void*));
  void EndPart(std::span<const std::string_view> keys);
  void NeedsTree() { tree_ = true; }

  State state_ = State::kUnknown;
  bool tree_ = false;
  bool checking_ = false;
  bool differs_ = false;
  bool fixed_ = false;    // declared to name the same fields whatever the record holds
  std::size_t next_ = 0;  // the field a description being checked names next
  std::size_t next_part_ = 0;
  std::uint32_t part_ = kNoPart;  // the part whose fields are being learnt
  std::vector<Part> parts_;
  std::vector<std::unique_ptr<JsonEventLayout>> objects_;
  void (*describe_)(JsonFields&, void*) = nullptr;
  const char* record_ = nullptr;
  std::size_t size_ = 0;
  std::vector<Field> fields_;
  JsonMemberMatcher matcher_;
};

template <class T>
JsonEventLayout& JsonEventLayoutOf() {
  thread_local JsonEventLayout layout;
  return layout;
}

// The reading of one value from events: the path to the value being read, for failures, and
// the fields each open object has given a member.
class JsonEventReading {
 public:
  explicit JsonEventReading(JsonEvents& events);
  ~JsonEventReading();
  JsonEventReading(const JsonEventReading&) = delete;
  JsonEventReading& operator=(const JsonEventReading&) = delete;

  const JsonEvent& Next() { return events_->Next(); }
  JsonEvents& events() { return *events_; }
  // The value due, read by `read` (ReadJsonValue of its type) from a tree of it.
  JsonEventRead ByTree(bool (*read)(JsonReader&, void*), void* out, JsonEventFailure* failure);
  // The same for the value `first` begins, when it is a scalar, or an object or array its
  // reader refuses by its kind alone.
  JsonEventRead ByTreeFrom(const JsonEvent& first, bool (*read)(JsonReader&, void*), void* out,
                           JsonEventFailure* failure);
  // The members of an object (after its kBeginObject) into `record`, by its layout.
  JsonEventRead ReadObject(JsonEventLayout& layout, void* record, JsonEventFailure* failure);
  void EnterElement(std::size_t index);
  void Leave();

 private:
  // A member object whose fields sit in `record` (JsonFields::Object).
  JsonEventRead ReadMemberObject(JsonEventLayout& layout, void* record, JsonEventFailure* failure);
  JsonEventRead ByTreeOf(const nlohmann::ordered_json& value, bool (*read)(JsonReader&, void*),
                         void* out, JsonEventFailure* failure);
  std::string Path() const;

  JsonEvents* events_;
  std::size_t path_base_;  // where this reading's path starts in the thread's path
};

// Reads the value due in `events` into *out as DecodeJsonValue reads its tree, with *status
// the same outcome; false when the value is to be read from its tree instead (*out may then
// hold part of it).
template <class T>
bool DecodeJsonEvents(JsonEvents& events, T* out, Status* status) {
  if constexpr (kJsonEventReadable<T>) {
    if (!JsonReadsByEvents(out)) return false;
    JsonEventReading reading(events);
    JsonEventFailure failure;
    if (ReadJsonEvent(reading, reading.Next(), out, &failure) == JsonEventRead::kByTree) {
      return false;
    }
    *status = failure ? Status(std::unexpected(std::move(*failure))) : Status();
    return true;
  } else {
    return false;
  }
}

// ---- templates ----

template <class T>
JsonEventRead ReadJsonMemberEvents(JsonEventReading& reading, void* member,
                                   JsonEventFailure* failure) {
  T* out = static_cast<T*>(member);
  if constexpr (kJsonEventReadable<T>) {
    if (JsonReadsByEvents(out)) return ReadJsonEvent(reading, reading.Next(), out, failure);
  }
  return reading.ByTree(&ReadJsonMemberValue<T>, out, failure);
}

template <class T>
bool JsonReadsByEvents(T*) {
  using Element = typename json_internal::EventElement<T>::type;
  if constexpr (!kJsonEventReadable<T>) {
    return false;
  } else if constexpr (!std::is_void_v<Element>) {
    return JsonReadsByEvents(static_cast<Element*>(nullptr));
  } else if constexpr (JsonRecord<T>) {
    JsonEventLayout& layout = JsonEventLayoutOf<T>();
    if (!layout.learnt()) {
      T fresh{};
      layout.Learn(
          &fresh, sizeof(T),
          [](JsonFields& fields, void* record) { DescribeJson(fields, *static_cast<T*>(record)); },
          kFixedJsonFields<T>);
    }
    return layout.by_events();
  } else {
    return true;
  }
}

template <JsonInteger T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, T* out,
                            JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kUnsigned &&
      first.unsigned_value <= static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max())) {
    *out = static_cast<T>(first.unsigned_value);
    return JsonEventRead::kRead;
  }
  if constexpr (std::is_signed_v<T>) {
    if (first.kind == JsonEventKind::kSigned &&
        first.signed_value >= std::numeric_limits<T>::min()) {
      *out = static_cast<T>(first.signed_value);
      return JsonEventRead::kRead;
    }
  }
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<T>, out, failure);
}

template <class T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, std::vector<T>* out,
                            JsonEventFailure* failure) {
  if (first.kind != JsonEventKind::kBeginArray) {
    return reading.ByTreeFrom(first, &ReadJsonMemberValue<std::vector<T>>, out, failure);
  }
  std::vector<T> items;
  for (std::size_t index = 0;; ++index) {
    const JsonEvent& event = reading.Next();
    if (event.kind == JsonEventKind::kEndArray) break;
    if (event.kind == JsonEventKind::kError) return JsonEventRead::kByTree;
    // Lists of one or two small values are the common ones: room for two comes at once.
    std::size_t room = 0;
    if (!JsonGrowList(items.size(), items.capacity(), sizeof(T), sizeof(T) <= 32 ? 2 : 1, &room)) {
      // The values read take more than their meter allows: the rest is only read past.
      if (!reading.events().SkipValue(event)) return JsonEventRead::kByTree;
      continue;
    }
    if (room != items.capacity()) items.reserve(room);
    T& item = items.emplace_back();
    reading.EnterElement(index);
    JsonEventRead read = ReadJsonEvent(reading, event, &item, failure);
    reading.Leave();
    if (read == JsonEventRead::kByTree) return read;
  }
  *out = std::move(items);
  return JsonEventRead::kRead;
}

template <class T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first,
                            std::optional<T>* out, JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kNull) {
    out->reset();
    return JsonEventRead::kRead;
  }
  bool had = out->has_value();
  if (!had) out->emplace();
  JsonEventRead read = ReadJsonEvent(reading, first, &**out, failure);
  if (read == JsonEventRead::kWrongType && !had) out->reset();
  return read;
}

template <JsonRecord T>
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, T* out,
                            JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kNull) return JsonEventRead::kRead;
  if (first.kind != JsonEventKind::kBeginObject) {
    return reading.ByTreeFrom(first, &ReadJsonMemberValue<T>, out, failure);
  }
  return reading.ReadObject(JsonEventLayoutOf<T>(), out, failure);
}

}  // namespace zt::toolkit
