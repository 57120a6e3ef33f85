// What the one record codec knows of a record: a constant table of its fields (JSON key,
// kind, where the member sits, the related record's table) and a few plain functions to
// make, drop and list it. The generated source of each record defines its table; reading
// and writing JSON and writing XML-RPC are then plain functions over the tables
// (record_codec.h), so the build does not grow a template per record or per result type.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zt::toolkit {
class JsonMemberMatcher;
}

namespace zt::infra_api::datatypes {

struct RecordInfo;
class UndeclaredMembers;

enum class FieldKind : std::uint8_t {
  kText,              // Optional<String>
  kInt,               // Optional<Int>
  kUint,              // Optional<Uint>
  kBool,              // std::optional<Bool>
  kTime,              // Optional<Time>
  kDecimal,           // Optional<Float64>
  kBytes,             // Optional<Bytes>
  kRecord,            // Ref<R>
  kTextList,          // List<String>
  kIntList,           // List<Int>
  kRecordList,        // List<R>
  kRecordListAlways,  // std::optional<std::vector<R>>: written also when absent or empty
};

struct FieldInfo {
  std::string_view key;  // the JSON and XML-RPC member name
  FieldKind kind;
  // The member's number among its record's own fields, by which its record's FieldStore
  // (members.h) keeps it.
  std::uint16_t number;
  // Of the member in its record; of its record's FieldStore for a member kept there
  // (every kind but kRecordListAlways, a plain member: IsStoredField).
  std::size_t offset;
  const RecordInfo* related;  // the record of a relation or a list of records
};

// Whether a member of this kind is kept in its record's FieldStore, not in a plain member.
constexpr bool IsStoredField(FieldKind kind) { return kind != FieldKind::kRecordListAlways; }

struct RecordInfo {
  std::string_view name;    // "Virtual_Guest"
  const RecordInfo* base;   // nullptr: Entity
  const FieldInfo* fields;  // own fields, in writing order (which is the order of their keys)
  std::size_t field_count;
  // The record's base part within a record (the same address on every ABI we build for,
  // but kept as a function so that the codec never assumes it).
  void* (*to_base)(void* record);
  // The members of a received record that it has no field for (kept by its root record);
  // made when `make`, else nullptr when there are none.
  UndeclaredMembers* (*undeclared)(void* record, bool make);
  void* (*make)();
  void (*destroy)(void* record);
  // A new copy of a record.
  void* (*copy)(const void* record);
  // A std::vector of the record.
  std::size_t (*list_size)(const void* list);
  void* (*list_at)(void* list, std::size_t index);
  void (*list_resize)(void* list, std::size_t size);
  // A List field of the record (types.h), by its address: action 0 gives its items (the
  // std::vector above), or nullptr when it has none; 1 gives them after marking the list
  // present; 2 makes it absent and gives nullptr; 3 gives them as they are (made empty when
  // absent, still absent).
  void* (*list_field)(void* list, int action);
  // Makes the zero List field at `to` a copy of the one at `from`.
  void (*copy_list_field)(void* to, const void* from);
  // A std::optional of such a vector (nullptr when no record lists it so).
  void* (*optional_list)(void* optional, int action);  // action: 0 get, 1 emplace, 2 reset
  // The bytes one record takes as it is held, which a listing counts as its records are made.
  std::size_t size;
  // Which member each field of the record and its bases takes: made by the codec when a
  // record of the type is first read, so that start-up makes none.
  mutable const toolkit::JsonMemberMatcher* member_matcher = nullptr;
};

// Set by the generated record types, so that templates can find a record's table.
template <class R>
concept DescribedRecord = requires {
  { R::kInfo } -> std::same_as<const RecordInfo&>;
};

}  // namespace zt::infra_api::datatypes
