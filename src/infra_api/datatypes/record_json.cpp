/*
 * Reads records from JSON and writes them back by walking their RecordInfo tables, so one set of
 * functions serves each record type. A read matches the object's members to the fields of the
 * record and its bases, then reads each matched one into the place its table gives; related
 * records and lists of them come back through ReadRecord and ReadRecordList. Members no field
 * takes are kept while a KeepUndeclaredMembers is alive. Writing goes base first, leaves absent
 * fields out and ends with the kept members. Threads share the matchers and the count of keepers,
 * so both are atomic.
 */
#include <atomic>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "infra_api/datatypes/members.h"
#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/record_codec_internal.h"
#include "infra_api/datatypes/types.h"
#include "infra_api/datatypes/undeclared.h"
#include "toolkit/json_member_match.h"

namespace zt::infra_api::datatypes {
namespace {

using codec_internal::Absent;
using codec_internal::At;
using codec_internal::kMaxLevels;
using codec_internal::Level;
using codec_internal::LevelsOf;
using codec_internal::MatcherOf;
using codec_internal::ReadField;
using codec_internal::Related;
using codec_internal::StoreOf;

// The KeepUndeclaredMembers alive; a counter, as a read may run on another thread.
std::atomic<int> keeping_undeclared{0};

using toolkit::JsonBuilder;
using toolkit::JsonReader;

// A list of texts or integers: null makes it absent, an array (even an empty one) present.
template <class T>
void ReadList(JsonReader& reader, List<T>& list) {
  // The mark is set only after a successful read. An empty array leaves no items to show that the
  // list was there, so the mark alone tells it from null.
  if (reader.IsNull()) {
    list.reset();
  } else if (toolkit::ReadJsonValue(reader, &list.items())) {
    list.set_present();
  }
}

// The kind alone decides which C++ type the field's memory is taken for, so a table entry must
// name the kind its member really has.
void ReadFieldValue(JsonReader& reader, const FieldInfo& field, void* record) {
  using toolkit::ReadJsonValue;
  switch (field.kind) {
    case FieldKind::kText:
      ReadJsonValue(reader, &At<Optional<String>>(record, field));
      break;
    case FieldKind::kInt:
      ReadJsonValue(reader, &At<Optional<Int>>(record, field));
      break;
    case FieldKind::kUint:
      ReadJsonValue(reader, &At<Optional<Uint>>(record, field));
      break;
    case FieldKind::kBool:
      ReadJsonValue(reader, &At<std::optional<Bool>>(record, field));
      break;
    case FieldKind::kTime:
      ReadJsonValue(reader, &At<Optional<Time>>(record, field));
      break;
    case FieldKind::kDecimal:
      ReadJsonValue(reader, &At<Optional<Float64>>(record, field));
      break;
    case FieldKind::kBytes:
      ReadJsonValue(reader, &At<Optional<Bytes>>(record, field));
      break;
    case FieldKind::kTextList:
      ReadList(reader, At<List<String>>(record, field));
      break;
    case FieldKind::kIntList:
      ReadList(reader, At<List<Int>>(record, field));
      break;
    case FieldKind::kRecord: {
      // A reference to the record's own pointer, so it has to be cleared after a destroy, or the
      // record would keep pointing at the destroyed one.
      void*& related = Related(record, field);
      if (reader.IsNull()) {
        if (related != nullptr) field.related->destroy(related);
        related = nullptr;
        break;
      }
      // A related record already there is read into, not replaced, so fields the object does not
      // name keep their values. One made just for this read is destroyed again when the value is
      // no object, and the relation stays absent.
      bool had = related != nullptr;
      if (!had) related = field.related->make();
      if (!ReadRecord(reader, *field.related, related) && !had) {
        field.related->destroy(related);
        related = nullptr;
      }
      break;
    }
    case FieldKind::kRecordList: {
      // Action 3 lends the items without making the list present; action 1 follows only once an
      // array was read. A value of the wrong type thus leaves an absent list absent.
      auto list = field.related->list_field;
      void* at = &At<char>(record, field);
      if (reader.IsNull()) {
        list(at, 2);
      } else if (ReadRecordList(reader, *field.related, list(at, 3))) {
        list(at, 1);
      }
      break;
    }
    case FieldKind::kRecordListAlways: {
      void* optional = &At<char>(record, field);
      auto list = field.related->optional_list;
      if (reader.IsNull()) {
        list(optional, 2);
        break;
      }
      // An optional that was empty is reset when the value is no array. Left emplaced, it would
      // later be written as [] where null is due.
      bool had = list(optional, 0) != nullptr;
      if (!ReadRecordList(reader, *field.related, list(optional, 1)) && !had) list(optional, 2);
      break;
    }
  }
}

// Opens the object even when no member follows, so a record with nothing to write becomes {}.
void WriteRecordValue(JsonBuilder& builder, const RecordInfo& info, const void* record) {
  builder.Object();
  WriteRecordFields(builder, info, record);
}

// Takes the optionals' values without a test, so the caller must have ruled out Absent, as
// WriteDeclaredFields does. Only kRecordListAlways has its own branch for a missing value.
void WriteField(JsonBuilder& builder, const FieldInfo& field, const void* record) {
  switch (field.kind) {
    case FieldKind::kText:
      builder.String(*At<Optional<String>>(record, field));
      break;
    case FieldKind::kInt:
      builder.Signed(*At<Optional<Int>>(record, field));
      break;
    case FieldKind::kUint:
      builder.Unsigned(*At<Optional<Uint>>(record, field));
      break;
    case FieldKind::kBool:
      builder.Bool(*At<std::optional<Bool>>(record, field));
      break;
    case FieldKind::kTime:
      WriteJsonValue(builder, *At<Optional<Time>>(record, field));
      break;
    case FieldKind::kDecimal:
      WriteJsonValue(builder, *At<Optional<Float64>>(record, field));
      break;
    case FieldKind::kBytes:
      WriteJsonValue(builder, *At<Optional<Bytes>>(record, field));
      break;
    case FieldKind::kTextList:
      builder.Array();
      for (const String& item : At<List<String>>(record, field)) {
        builder.Element().String(item);
      }
      break;
    case FieldKind::kIntList:
      builder.Array();
      for (Int item : At<List<Int>>(record, field)) builder.Element().Signed(item);
      break;
    case FieldKind::kRecord:
      WriteRecordValue(builder, *field.related, Related(record, field));
      break;
    case FieldKind::kRecordList: {
      // The cast is needed because list_field also serves reads, which change the list; action 0
      // just gives the items. They are not nullptr here, as Absent has ruled that out.
      void* list = const_cast<char*>(&At<char>(record, field));
      WriteRecordList(builder, *field.related, field.related->list_field(list, 0));
      break;
    }
    case FieldKind::kRecordListAlways: {
      void* optional = const_cast<char*>(&At<char>(record, field));
      if (void* list = field.related->optional_list(optional, 0)) {
        WriteRecordList(builder, *field.related, list);
      } else {
        builder.Null();
      }
      break;
    }
  }
}

// Recurses to the topmost base before writing anything: with C based on B, the fields of B come
// out before those of C. to_base gives the address of each base part, because a field's offset
// counts from the record type that declares it.
void WriteDeclaredFields(JsonBuilder& builder, const RecordInfo& info, const void* record) {
  if (info.base != nullptr) {
    WriteDeclaredFields(builder, *info.base, info.to_base(const_cast<void*>(record)));
  }
  for (std::size_t i = 0; i < info.field_count; ++i) {
    const FieldInfo& field = info.fields[i];
    if (Absent(field, record)) continue;
    JsonBuilder member = builder.Member(field.key);
    WriteField(member, field, record);
  }
}

}  // namespace

namespace codec_internal {

// A member read as absent (null, or a failure) keeps no slot: a reply's nulls cost nothing.
void ReadField(JsonReader& reader, const FieldInfo& field, void* record) {
  ReadFieldValue(reader, field, record);
  // Has to follow the read, whose result decides whether the slot stays. A kRecordListAlways field
  // is a plain member and has no slot to drop.
  if (IsStoredField(field.kind)) StoreOf(record, field).EraseIfZero(field.number);
}

// Whether a field is left out when written.
bool Absent(const FieldInfo& field, const void* record) {
  // Find comes first so that a stored field without a slot is settled here, before At or Related
  // is asked for it.
  if (IsStoredField(field.kind) && StoreOf(record, field).Find(field.number) == nullptr)
    return true;
  switch (field.kind) {
    case FieldKind::kText:
      return !At<Optional<String>>(record, field);
    case FieldKind::kInt:
      return !At<Optional<Int>>(record, field);
    case FieldKind::kUint:
      return !At<Optional<Uint>>(record, field);
    case FieldKind::kBool:
      return !At<std::optional<Bool>>(record, field);
    case FieldKind::kTime:
      return !At<Optional<Time>>(record, field);
    case FieldKind::kDecimal:
      return !At<Optional<Float64>>(record, field);
    case FieldKind::kBytes:
      return !At<Optional<Bytes>>(record, field);
    // Present but empty counts as absent for the plain list kinds, kRecordList included: a field
    // read from [] is not written back.
    case FieldKind::kTextList:
      return At<List<String>>(record, field).empty();
    case FieldKind::kIntList:
      return At<List<Int>>(record, field).empty();
    case FieldKind::kRecord:
      return Related(record, field) == nullptr;
    case FieldKind::kRecordList: {
      void* list = const_cast<char*>(&At<char>(record, field));
      const void* items = field.related->list_field(list, 0);
      return items == nullptr || field.related->list_size(items) == 0;
    }
    // Not left out even when empty: WriteField turns an empty optional into null.
    case FieldKind::kRecordListAlways:
      return false;
  }
  // Reached only by a kind outside the enum, which is then not written.
  return true;
}

const toolkit::JsonMemberMatcher& MatcherOf(const RecordInfo& info) {
  // The table holds a plain pointer, so its shared use goes through atomic_ref. The acquire pairs
  // with the release in the exchange below: a thread that sees the pointer also sees the finished
  // matcher.
  std::atomic_ref<const toolkit::JsonMemberMatcher*> made(info.member_matcher);
  if (const toolkit::JsonMemberMatcher* matcher = made.load(std::memory_order_acquire)) {
    return *matcher;
  }
  const RecordInfo* chain[kMaxLevels];
  std::size_t depth = 0;
  for (const RecordInfo* at = &info; at != nullptr && depth < kMaxLevels; at = at->base) {
    chain[depth++] = at;
  }
  std::vector<std::string> names;
  // The chain was gathered from the record upwards and is walked backwards, so names run from the
  // root record down. A name's position is its field number, and it must agree with the `first`
  // that LevelsOf gives each level. With 3 fields in the base, the second own field of the record
  // has number 3 + 1 = 4.
  for (std::size_t i = depth; i-- > 0;) {
    for (std::size_t f = 0; f < chain[i]->field_count; ++f) {
      names.emplace_back(chain[i]->fields[f].key);
    }
  }
  // Two threads may make one each; the first kept serves every later read.
  auto* mine = new toolkit::JsonMemberMatcher(std::move(names));
  const toolkit::JsonMemberMatcher* kept = nullptr;
  // A failed exchange puts the other thread's matcher into `kept`. Ours was then seen by no one
  // and can be deleted.
  if (made.compare_exchange_strong(kept, mine, std::memory_order_acq_rel)) return *mine;
  delete mine;
  return *kept;
}

}  // namespace codec_internal

// As a counter it also lets keepers overlap: keeping ends when the last of them is destroyed. It
// holds for the whole process, so reads on other threads keep their undeclared members meanwhile.
KeepUndeclaredMembers::KeepUndeclaredMembers() { ++keeping_undeclared; }
KeepUndeclaredMembers::~KeepUndeclaredMembers() { --keeping_undeclared; }
bool KeepingUndeclaredMembers() { return keeping_undeclared.load() > 0; }

void ReadRecordFields(JsonReader& reader, const RecordInfo& info, void* record) {
  const nlohmann::ordered_json& object = reader.value();
  // Returns without reporting a failure; ReadRecord has reported a wrong type before it calls
  // this.
  if (!object.is_object()) return;
  Level levels[kMaxLevels];
  std::size_t total = 0;
  const std::size_t depth = LevelsOf(info, record, levels, &total);
  constexpr std::size_t kInline = 128;
  // One entry for each field of the record and its bases. Up to 128 fit on the stack, more go to
  // the heap. Both start as nullptr, so a field Match finds no member for counts as not received.
  const nlohmann::ordered_json* inline_chosen[kInline] = {};
  std::vector<const nlohmann::ordered_json*> heap_chosen;
  const nlohmann::ordered_json** chosen = inline_chosen;
  if (total > kInline) {
    heap_chosen.assign(total, nullptr);
    chosen = heap_chosen.data();
  }
  const toolkit::JsonMemberMatcher& matcher = MatcherOf(info);
  // The object is walked a second time only when Match returns more than zero and a keeper is
  // alive; otherwise no store is made for the record.
  if (matcher.Match(object, chosen) > 0 && KeepingUndeclaredMembers()) {
    UndeclaredMembers& kept = *info.undeclared(record, true);
    for (const auto& member : *object.get_ptr<const nlohmann::ordered_json::object_t*>()) {
      // FieldOf answers size(), one past the last field number, for a name that no field takes.
      if (matcher.FieldOf(member.first) == matcher.size())
        kept.SetTree(member.first, member.second);
    }
  }
  for (std::size_t i = 0; i < depth; ++i) {
    const RecordInfo& level = *levels[i].info;
    for (std::size_t f = 0; f < level.field_count; ++f) {
      const nlohmann::ordered_json* member = chosen[levels[i].first + f];
      // A field the object does not name is not touched, so reading into a filled record changes
      // only what was received.
      if (member == nullptr) continue;
      const FieldInfo& field = level.fields[f];
      // This level's part of the record, from which its field offsets count.
      void* at = levels[i].record;
      reader.MemberWith(*member, field.key,
                        [&](JsonReader& child) { ReadField(child, field, at); });
    }
  }
}

void WriteRecordFields(JsonBuilder& builder, const RecordInfo& info, const void* record) {
  WriteDeclaredFields(builder, info, record);
  // Then the members received without a field, as received: no key of theirs is a field's.
  const UndeclaredMembers* kept = info.undeclared(const_cast<void*>(record), false);
  // The store was asked for with `false`, so writing does not make one; without it the loop runs
  // zero times.
  for (std::size_t i = 0, n = kept != nullptr ? kept->size() : 0; i < n; ++i) {
    JsonBuilder member = builder.Member(kept->key(i));
    // The form has to be tested first, as tree() gives nullptr for JSON text.
    if (kept->form(i) == UndeclaredMembers::Form::kJsonText) {
      member.RawText(kept->text(i));
    } else {
      member.Raw(*kept->tree(i));
    }
  }
}

// Null counts as read and leaves the record as it is; dropping a relation on null is done in
// ReadFieldValue. True says that the value was null or an object, not that each member in it could
// be read.
bool ReadRecord(JsonReader& reader, const RecordInfo& info, void* record) {
  if (reader.IsNull()) return true;
  if (reader.kind() != toolkit::JsonKind::kObject) return reader.WrongType("object");
  ReadRecordFields(reader, info, record);
  return true;
}

bool ReadRecordList(JsonReader& reader, const RecordInfo& info, void* list) {
  if (reader.IsNull()) {
    info.list_resize(list, 0);
    return true;
  }
  if (reader.kind() != toolkit::JsonKind::kArray) return reader.WrongType("array");
  // Emptied first so that each element starts as a new record. Going straight from 3 records to 5
  // would keep the first three, and fields missing from the new array would show old values.
  info.list_resize(list, 0);
  info.list_resize(list, reader.size());
  // Moves on with each element whatever its read gives, so a null element leaves a new record in
  // its place and later ones keep their positions.
  std::size_t index = 0;
  reader.ForEachElement(
      [&](JsonReader& element) { ReadRecord(element, info, info.list_at(list, index++)); });
  return true;
}

// The list must not be nullptr, as list_size reads it; an empty one gives [].
void WriteRecordList(JsonBuilder& builder, const RecordInfo& info, const void* list) {
  builder.Array();
  void* items = const_cast<void*>(list);
  for (std::size_t i = 0, n = info.list_size(list); i < n; ++i) {
    JsonBuilder element = builder.Element();
    WriteRecordValue(element, info, info.list_at(items, i));
  }
}

}  // namespace zt::infra_api::datatypes
