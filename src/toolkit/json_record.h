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
// IsJsonEmpty overloads next to it (ADL), built on JsonReader (json_reader.h) and JsonBuilder
// (json_builder.h). Reading a list as it is parsed goes by its events (json_event_record.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/json_builder.h"
#include "toolkit/json_concepts.h"
#include "toolkit/json_event_record.h"
#include "toolkit/json_member_match.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_reader.h"

namespace zt::toolkit {

// A record's own overloads, beside the other types' (json_reader.h, json_builder.h).
template <JsonRecord T>
bool ReadJsonValue(JsonReader& reader, T* out);
template <JsonRecord T>
void WriteJsonValue(JsonBuilder& builder, const T& value);
template <JsonRecord T>
bool IsJsonEmpty(const T&) {
  return false;
}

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
  // The most the records of all lists may take, counted as each one is made, with what each
  // holds beside itself (its texts, lists and trees, on meter() while it counts the reading)
  // and a list's old room beside its new one while it grows, by the rule of JsonListBound:
  // past it, full() turns true and no further element is read (JsonListStream::stop, given
  // full_flag()).
  void Bound(std::uint64_t bytes) { bound_.Bound(bytes); }
  bool full() const { return bound_.full(); }
  const bool* full_flag() const { return bound_.full_flag(); }
  JsonMemoryMeter& meter() { return bound_.meter(); }
  // What the records read hold, their own bytes and what they keep beside them.
  std::uint64_t held() const { return bound_.held(); }

 private:
  struct List {
    std::unique_ptr<JsonReader> reader = NewStreamedListReader();
    std::vector<T> items;
    std::size_t most = std::numeric_limits<std::size_t>::max();  // that its text can make
  };
  List& At(std::size_t list) {
    if (lists_.size() <= list) lists_.resize(list + 1);
    return lists_[list];
  }
  std::vector<List> lists_;
  std::vector<T> recycled_;
  JsonListBound bound_;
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

// ---- templates ----

template <class T>
void JsonListRecords<T>::Begin(std::size_t list, std::size_t elements, std::size_t bytes) {
  List& into = At(list);
  if (into.items.capacity() == 0 && recycled_.capacity() != 0) into.items = std::move(recycled_);
  // Each record takes "{}" or "null" and a comma at least.
  into.most = bound_.Begin(into.items, elements, bytes, 3);
}

template <class T>
void JsonListRecords<T>::Read(std::size_t list, std::size_t index,
                              const nlohmann::ordered_json& element) {
  List& into = At(list);
  if (full() || !bound_.Charge(into.items, into.most)) return;
  T& item = into.items.emplace_back();
  into.reader->ElementWith(element, index,
                           [&item](JsonReader& reader) { ReadJsonValue(reader, &item); });
}

template <class T>
bool JsonListRecords<T>::ReadEvents(std::size_t list, std::size_t index, JsonEvents& events) {
  if (!kJsonEventReadable<T>) return false;
  List& into = At(list);
  // The list fails with its first failure, whatever the elements after it hold.
  if (into.reader->failed() || full()) return true;
  const std::uint64_t held = bound_.held();
  if (!bound_.Charge(into.items, into.most)) return true;
  T& item = into.items.emplace_back();
  Status read;
  if (!DecodeJsonEvents(events, &item, &read)) {
    // Read again from its tree, and counted again.
    into.items.pop_back();
    bound_.Uncharge(held);
    return false;
  }
  if (!read) into.reader->Fail(JsonFailureAt(read.error(), "[" + std::to_string(index) + "]"));
  return true;
}

template <class T>
Result<std::vector<T>> JsonListRecords<T>::Take(std::size_t list) {
  if (list >= lists_.size()) return std::vector<T>();
  List& from = lists_[list];
  if (Status read = from.reader->Finish(); !read) return std::unexpected(read.error());
  return std::move(from.items);
}

template <JsonRecord T>
bool ReadJsonValue(JsonReader& reader, T* out) {
  if (reader.IsNull()) return true;
  if (reader.kind() != JsonKind::kObject) return reader.WrongType("object");
  JsonFields fields(reader, JsonFieldLayoutOf<T>());
  DescribeJson(fields, *out);
  return true;
}

template <JsonRecord T>
void WriteJsonValue(JsonBuilder& builder, const T& value) {
  builder.Object();
  JsonFields fields(builder);
  // The description takes the record by reference for both directions; writing only reads.
  DescribeJson(fields, const_cast<T&>(value));
}

}  // namespace zt::toolkit
