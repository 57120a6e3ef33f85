// What the record codec's readers and writers share (record_codec.h; record_json.cpp,
// record_events.cpp, record_xmlrpc.cpp): where a field keeps its value in its record, and a
// record's levels, it and its bases. For those sources only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "infra_api/datatypes/members.h"
#include "infra_api/datatypes/record_info.h"
#include "infra_api/datatypes/types.h"

namespace zt::toolkit {
class JsonMemberMatcher;
class JsonReader;
}  // namespace zt::toolkit

namespace zt::infra_api::datatypes::codec_internal {

// The store of a record level that keeps `field` (IsStoredField).
inline FieldStore& StoreOf(void* record, const FieldInfo& field) {
  return *reinterpret_cast<FieldStore*>(static_cast<char*>(record) + field.offset);
}
inline const FieldStore& StoreOf(const void* record, const FieldInfo& field) {
  return *reinterpret_cast<const FieldStore*>(static_cast<const char*>(record) + field.offset);
}

// A member's value: its slot in its record's FieldStore (members.h), made when it was not
// stored, or a plain member.
template <class T>
T& At(void* record, const FieldInfo& field) {
  if (IsStoredField(field.kind)) return *static_cast<T*>(StoreOf(record, field).Slot(field.number));
  return *reinterpret_cast<T*>(static_cast<char*>(record) + field.offset);
}
// Read only: a member not stored reads as a zero one (writers ask Absent first).
template <class T>
const T& At(const void* record, const FieldInfo& field) {
  if (IsStoredField(field.kind)) {
    const void* slot = StoreOf(record, field).Find(field.number);
    if (slot == nullptr) {
      if constexpr (std::is_class_v<T>) {
        return AbsentMember<T>();
      } else {
        return *reinterpret_cast<const T*>(&AbsentMember<void*>());
      }
    }
    return *static_cast<const T*>(slot);
  }
  return *reinterpret_cast<const T*>(static_cast<const char*>(record) + field.offset);
}

// A relation's record: Ref<R> holds one untyped pointer and nothing else.
inline void*& Related(void* record, const FieldInfo& field) { return At<void*>(record, field); }
inline void* Related(const void* record, const FieldInfo& field) {
  return At<void*>(record, field);
}

// A member's value read from its tree (JsonReader's rules); absent, it keeps no slot.
void ReadField(toolkit::JsonReader& reader, const FieldInfo& field, void* record);

// Whether a field is left out when written.
bool Absent(const FieldInfo& field, const void* record);

// A record and its bases, root first, each with its part of the record.
struct Level {
  const RecordInfo* info;
  void* record;
  std::size_t first;  // index of its first field among all of them
};

constexpr std::size_t kMaxLevels = 16;

// The levels of the record at `record` (its most derived kMaxLevels), root first, and in
// *total the number of their fields; gives how many levels there are.
inline std::size_t LevelsOf(const RecordInfo& info, void* record, Level (&levels)[kMaxLevels],
                            std::size_t* total) {
  std::size_t depth = 0;
  for (const RecordInfo* at = &info; at != nullptr && depth < kMaxLevels; at = at->base) {
    levels[depth++] = {at, nullptr, 0};
  }
  std::reverse(levels, levels + depth);
  void* part = record;
  for (std::size_t i = depth; i-- > 0;) {
    levels[i].record = part;
    if (i > 0) part = levels[i].info->to_base(part);
  }
  *total = 0;
  for (std::size_t i = 0; i < depth; ++i) {
    levels[i].first = *total;
    *total += levels[i].info->field_count;
  }
  return depth;
}

// The matcher of a record's members to its fields, numbered as LevelsOf numbers them; made
// once, by whichever thread first asks.
const toolkit::JsonMemberMatcher& MatcherOf(const RecordInfo& info);

}  // namespace zt::infra_api::datatypes::codec_internal
