// Reading records from JSON and writing them back, by one description per record:
//
//   struct Account { std::string guid, name, owner; };
//   void DescribeJson(toolkit::JsonFields& f, Account& a) {   // beside the record, found by ADL
//     f.Field("GUID", &a.guid).Field("Name", &a.name).Field("Owner", &a.owner);
//   }
//   Status s = toolkit::DecodeJson(text, &account);            // read
//   Result<std::string> out = toolkit::EncodeJson(account, {.indent = "  "});  // write
//
// Writing puts the members in the order of the description (inherited fields first when the
// description starts with the base's: `DescribeJson(f, static_cast<Base&>(r))`). A field
// may be left out when empty (`JsonEmpty::kOmit`) or written as null when empty
// (`JsonEmpty::kNull`). Reading follows these rules:
//   - a key matches a field by its exact name or else regardless of letter case; when several
//     keys match one field the last one wins; keys that match no field are skipped;
//   - null leaves a string, number, boolean or record unchanged, empties a list or map and
//     makes an optional (std::optional, unique_ptr, shared_ptr) absent;
//   - a value of the wrong type leaves its field unchanged, the other keys are still read,
//     and the read fails at the end with the problem of the first such field in declared
//     order (kParse, detail JsonTypeError);
//   - integer fields refuse fractions and exponents (1.5, 1e3, 1.0) and values out of their
//     range; unsigned fields refuse negatives; numbers keep their exact value;
//   - malformed text fails before anything is changed (see json_parser.h).
// Supported field types: std::string, bool, every integer type, double, float,
// nlohmann::ordered_json and nlohmann::json (raw sub-documents, null included),
// std::vector, std::map<std::string, T>, std::optional, std::unique_ptr, std::shared_ptr,
// records with a DescribeJson, and any type with its own ReadJsonValue / WriteJsonValue /
// IsJsonEmpty overloads next to it (ADL), built on JsonReader and JsonBuilder below.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/json_member_match.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::toolkit {

class JsonReader;
class JsonBuilder;
class JsonFields;

// What a field's empty value (empty text or list, false, 0, absent optional) becomes.
enum class JsonEmpty {
  kWrite,  // written as it is: "", [], false, 0; an absent optional as null
  kOmit,   // the member is left out
  kNull,   // written as null
};

enum class JsonKind { kNull, kBoolean, kNumber, kString, kArray, kObject, kOther };

// Detail of a failed record read: where, what was wanted and what was found.
struct JsonTypeError : ErrorDetail {
  std::string path;  // "Account.GUID", "PluginRepos[1].Name"; empty for the whole value
  std::string want;  // "string", "integer", "unsigned integer", "object", ...
  std::string got;   // "number 1.5", "string", "array", ...
  JsonTypeError(std::string p, std::string w, std::string g)
      : path(std::move(p)), want(std::move(w)), got(std::move(g)) {}
};

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

template <class T>
concept JsonRecord = requires(JsonFields& fields, T& record) {
  DescribeJson(fields, record);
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
template <JsonRecord T>
bool ReadJsonValue(JsonReader& reader, T* out);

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
// ReadJsonValue of a member of type T.
template <class T>
bool ReadJsonMemberValue(JsonReader& reader, void* member);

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
template <JsonRecord T>
void WriteJsonValue(JsonBuilder& builder, const T& value);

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
template <JsonRecord T>
bool IsJsonEmpty(const T&) {
  return false;
}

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

// The records of the lists that ParseJsonStreamingLists hands over, one std::vector<T> for
// each list, read as DecodeJsonValue reads a whole list into a std::vector<T>: every element
// is read, paths are "[3].name", and the first failure is kept.
template <class T>
class JsonListRecords {
 public:
  // Room for the records of a list of `elements` elements in `bytes` of text (JsonListStream's
  // begin), so that they are never moved, nor held twice while their vector grows. A text
  // that only looks long holds no more room than four times its size.
  void Begin(std::size_t list, std::size_t elements, std::size_t bytes);
  void Read(std::size_t list, std::size_t index, const nlohmann::ordered_json& element);
  // The same from the element's events (JsonListStream's element_events): false when the
  // element is to be read by Read from its tree instead.
  bool ReadEvents(std::size_t list, std::size_t index, JsonEvents& events);
  // The records of list `list` (none when it had no element), or its first failure.
  Result<std::vector<T>> Take(std::size_t list);
  // The room of a vector spent (its records are dropped) for the first list to begin: a
  // walk of pages then makes no large block for each page.
  void Recycle(std::vector<T> room) {
    recycled_ = std::move(room);
    recycled_.clear();
  }
  // The most the records of all lists may take, counted as each one is made: past it, full()
  // turns true and no further element is read (JsonListStream::stop, given full_flag()).
  void Bound(std::uint64_t bytes) { room_ = bytes; }
  bool full() const { return full_; }
  const bool* full_flag() const { return &full_; }

 private:
  // Counts the record just made; false once the records take more than the bound.
  bool Charge() {
    if (room_ < sizeof(T)) {
      full_ = true;
      return false;
    }
    room_ -= sizeof(T);
    return true;
  }
  struct List {
    std::unique_ptr<JsonReader> reader = NewStreamedListReader();
    std::vector<T> items;
  };
  List& At(std::size_t list) {
    if (lists_.size() <= list) lists_.resize(list + 1);
    return lists_[list];
  }
  std::vector<List> lists_;
  std::vector<T> recycled_;
  std::uint64_t room_ = ~std::uint64_t{0};
  bool full_ = false;
};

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

// The fields of one record type in the order its description names them, learnt from the
// second object read (a type read once, as most of a run's are, pays nothing for a table it
// would not use again), and which of them each document key matches: an object's members are
// then matched to all the fields in one pass, instead of every field scanning all the
// members. Matching follows Find exactly (the last member that matches wins); a description
// that names other fields than it did the first time is read by Find from there on.
class JsonFieldLayout {
 public:
  JsonFieldLayout();
  ~JsonFieldLayout();
  JsonFieldLayout(const JsonFieldLayout&) = delete;
  JsonFieldLayout& operator=(const JsonFieldLayout&) = delete;

 private:
  friend class JsonFields;
  void Finish();

  bool ready_ = false;
  bool recording_ = false;
  bool seen_ = false;               // an object of the type has been read by Find
  std::vector<std::string> names_;  // while they are learnt
  JsonMemberMatcher matcher_;
};

// The layout of record type T, one per thread.
template <class T>
JsonFieldLayout& JsonFieldLayoutOf() {
  thread_local JsonFieldLayout layout;
  return layout;
}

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

// The one description of a record's JSON form, run for reading (over a JsonReader of an
// object) or for writing (into a JsonBuilder, members in the order of the calls).
class JsonFields {
 public:
  explicit JsonFields(JsonReader& reader) : reader_(&reader) {}
  explicit JsonFields(JsonBuilder& builder) : builder_(&builder) {}
  // Reading an object of the type whose layout this is.
  JsonFields(JsonReader& reader, JsonFieldLayout& layout);
  // Learning the fields of a record for reading from events (JsonEventLayout::Learn).
  explicit JsonFields(JsonEventLayout& learning);
  ~JsonFields();
  JsonFields(const JsonFields&) = delete;
  JsonFields& operator=(const JsonFields&) = delete;

  bool reading() const { return reader_ != nullptr; }
  // A description that reads its object itself is not read from events.
  JsonReader* reader() const {
    if (learning_ != nullptr) learning_->NeedsTree();
    return reader_;
  }
  JsonBuilder* builder() const {
    if (learning_ != nullptr) learning_->NeedsTree();
    return builder_;
  }

  // A part of the record kept in an optional whose fields stand among the record's own (a
  // head, say): read, the part is made present when the object has a member for any of
  // `keys`, the keys of the fields `describe` names; written, it is written when present.
  template <class T>
  JsonFields& OptionalPart(std::optional<T>* part, std::span<const std::string_view> keys,
                           void (*describe)(JsonFields&, T&)) {
    if (learning_ != nullptr) {
      if (learning_->BeginPart(part, [](void* optional) {
            auto* at = static_cast<std::optional<T>*>(optional);
            if (!at->has_value()) at->emplace();
          })) {
        if (!part->has_value()) part->emplace();
        describe(*this, **part);
        learning_->EndPart(keys);
      }
      return *this;
    }
    if (reader_ != nullptr) {
      bool any = false;
      for (std::string_view key : keys) any = any || reader_->Has(key);
      if (!any) return *this;
      if (!part->has_value()) part->emplace();
    } else if (!part->has_value()) {
      return *this;
    }
    describe(*this, **part);
    return *this;
  }

  // Reading a member object whose fields `describe` names over `context`, fields that sit in
  // the record itself (a table's, say): null leaves them as they are, anything but an object
  // fails the read.
  JsonFields& Object(std::string_view key, void* context, void (*describe)(JsonFields&, void*));
  // Reading a field by a reader of its own (a table's codec); `events` reads it from events,
  // null when it is read from a tree of its value.
  JsonFields& FieldBy(std::string_view key, void* member, bool (*read)(JsonReader&, void*),
                      JsonMemberRead events);

  // `empty` applies to writing only.
  template <class T>
  JsonFields& Field(std::string_view key, T* value, JsonEmpty empty = JsonEmpty::kWrite) {
    if (learning_ != nullptr) {
      learning_->Add(key, value, &ReadJsonMemberEvents<T>, &ReadJsonMemberValue<T>);
      return *this;
    }
    if (reader_ != nullptr) {
      if (layout_ == nullptr) {
        reader_->Field(key, value);
      } else if (const nlohmann::ordered_json* member = Member(key)) {
        reader_->MemberWith(*member, key,
                            [value](JsonReader& child) { ReadJsonValue(child, value); });
      }
      return *this;
    }
    if (empty != JsonEmpty::kWrite && IsJsonEmpty(*value)) {
      if (empty == JsonEmpty::kNull) builder_->Member(key).Null();
      return *this;
    }
    JsonBuilder member = builder_->Member(key);
    WriteJsonValue(member, *value);
    return *this;
  }

 private:
  enum class Mode : unsigned char { kMatched, kRecording, kFind };
  // The member for the next field of the description, named `key`.
  const nlohmann::ordered_json* Member(std::string_view key);

  JsonReader* reader_ = nullptr;
  JsonBuilder* builder_ = nullptr;
  JsonFieldLayout* layout_ = nullptr;
  JsonEventLayout* learning_ = nullptr;
  Mode mode_ = Mode::kFind;
  std::size_t slots_ = 0;  // where this object's slots start in the thread's slot stack
  std::size_t next_ = 0;   // the number of the next field
};

// Type-erased steps behind the templates below, so that they need no JSON header.
Status DecodeJsonWith(std::string_view text, const JsonParseOptions& options,
                      const std::function<void(JsonReader&)>& read);
Status DecodeJsonValueWith(const nlohmann::ordered_json& value,
                           const std::function<void(JsonReader&)>& read);
Status DecodeJsonValueSpendingWith(nlohmann::ordered_json& value,
                                   const std::function<void(JsonReader&)>& read);
Result<std::string> EncodeJsonWith(const std::function<void(JsonBuilder&)>& build,
                                   const JsonWriteOptions& options);

// Parses `text` and reads it into *out by the rules above. A syntax error changes nothing.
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

template <class T>
void JsonListRecords<T>::Begin(std::size_t list, std::size_t elements, std::size_t bytes) {
  List& into = At(list);
  if (into.items.capacity() == 0 && recycled_.capacity() != 0) into.items = std::move(recycled_);
  // Nor more than the bound leaves room for.
  const auto fits = static_cast<std::size_t>(
      std::min<std::uint64_t>(room_ / sizeof(T) + 1, std::numeric_limits<std::size_t>::max()));
  into.items.reserve(std::min({elements, 4 * bytes / sizeof(T) + 1, fits}));
}

template <class T>
void JsonListRecords<T>::Read(std::size_t list, std::size_t index,
                              const nlohmann::ordered_json& element) {
  List& into = At(list);
  if (full_) return;
  T& item = into.items.emplace_back();
  if (!Charge()) return;
  into.reader->ElementWith(element, index,
                           [&item](JsonReader& reader) { ReadJsonValue(reader, &item); });
}

template <class T>
bool JsonListRecords<T>::ReadEvents(std::size_t list, std::size_t index, JsonEvents& events) {
  if (!kJsonEventReadable<T>) return false;
  List& into = At(list);
  // The list fails with its first failure, whatever the elements after it hold.
  if (into.reader->failed() || full_) return true;
  T& item = into.items.emplace_back();
  if (!Charge()) return true;
  Status read;
  if (!DecodeJsonEvents(events, &item, &read)) {
    into.items.pop_back();
    return false;
  }
  if (!read) into.reader->Fail(JsonFailureAt(read.error(), "[" + std::to_string(index) + "]"));
  return true;
}

template <class T>
bool ReadJsonMemberValue(JsonReader& reader, void* member) {
  return ReadJsonValue(reader, static_cast<T*>(member));
}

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
    if (index == 0 && sizeof(T) <= 32) items.reserve(2);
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

template <class T>
Result<std::vector<T>> JsonListRecords<T>::Take(std::size_t list) {
  if (list >= lists_.size()) return std::vector<T>();
  List& from = lists_[list];
  if (Status read = from.reader->Finish(); !read) return std::unexpected(read.error());
  return std::move(from.items);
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
  std::vector<T> items;
  items.reserve(reader.size());
  reader.ForEachElement([&items](JsonReader& element) {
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
  if (!had) *out = std::make_unique<T>();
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
  if (!had) *out = std::make_shared<T>();
  bool ok = ReadJsonValue(reader, out->get());
  if (!ok && !had) out->reset();
  return ok;
}

template <JsonRecord T>
bool ReadJsonValue(JsonReader& reader, T* out) {
  if (reader.IsNull()) return true;
  if (reader.kind() != JsonKind::kObject) return reader.WrongType("object");
  JsonFields fields(reader, JsonFieldLayoutOf<T>());
  DescribeJson(fields, *out);
  return true;
}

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

template <JsonRecord T>
void WriteJsonValue(JsonBuilder& builder, const T& value) {
  builder.Object();
  JsonFields fields(builder);
  // The description takes the record by reference for both directions; writing only reads.
  DescribeJson(fields, const_cast<T&>(value));
}

}  // namespace zt::toolkit
