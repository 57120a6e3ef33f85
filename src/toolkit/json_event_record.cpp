/*
 * Fills C++ records straight from a stream of JSON events, by a table of byte offsets learnt for
 * each record type. Learn runs a type's description once over a fresh record, and the field,
 * object and part calls it makes build the table that Index then makes searchable by key.
 * ReadObject walks an object's members, writes each through its offset and afterwards has
 * Describes compare the filled record with the table. A kByTree result at any level passes up
 * through the readers, with the record perhaps half filled, so the caller has to read the whole
 * value again from a tree. The path and the per-object choices live in one state per thread, where
 * nested readings stack on top of each other.
 */
#include "toolkit/json_event_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <nlohmann/json.hpp>

#include "toolkit/json_record.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

// Either a member key or, when `element` is set, a list index; the other one is unused. `key` only
// views the name held by the layout's field, so the layout must outlive the segment.
struct PathSegment {
  std::string_view key;
  std::size_t index;
  bool element;
};

// The state of the readings from events on this thread: the path of the value being read and,
// for each object open, the fields it has given a member.
struct EventReadingState {
  std::vector<PathSegment> path;
  std::deque<JsonMemberChoices> choices;  // by depth; a deque, as an open object holds its own
  std::size_t depth = 0;
};

EventReadingState& ReadingState() {
  thread_local EventReadingState state;
  return state;
}

// A debug build, and the test build, check a description declared fixed (kFixedJsonFields)
// for each record read, as any other, instead of trusting it.
#if !defined(NDEBUG) || defined(ZT_CHECK_FIXED_JSON_FIELDS)
constexpr bool kCheckFixedFields = true;
#else
// With false, Describes accepts a record of a fixed type without running its description; records
// of other types are still checked.
constexpr bool kCheckFixedFields = false;
#endif

}  // namespace

JsonEventLayout::JsonEventLayout() = default;
JsonEventLayout::~JsonEventLayout() = default;

void JsonEventLayout::Learn(void* record, std::size_t size, void (*describe)(JsonFields&, void*),
                            bool fixed) {
  // A description that reads a record of its own type inside itself finds it by its tree
  // while it is being learnt.
  state_ = State::kTree;
  // The base address from which the field calls below work out offsets. It is cleared after the
  // description has run, as the layout outlives this record.
  record_ = static_cast<const char*>(record);
  size_ = size;
  describe_ = describe;
  {
    JsonFields fields(*this);
    describe(fields, record);
  }
  record_ = nullptr;
  Index();
  state_ = tree_ ? State::kTree : State::kEvents;
  fixed_ = fixed;
}

// Names go to the matcher in declared order, so FieldOf's answer is directly an index into
// fields_, and fields_.size() means no field matched. Any member object that needs a tree makes
// the whole record need one.
void JsonEventLayout::Index() {
  std::vector<std::string> names;
  names.reserve(fields_.size());
  for (const Field& field : fields_) names.push_back(field.name);
  matcher_ = JsonMemberMatcher(std::move(names));
  // Two fields one key could match: which one reads it is the tree's to say.
  tree_ = tree_ || !matcher_.folds_apart();
  for (const auto& object : objects_) tree_ = tree_ || object->tree_;
  if (tree_) {
    fields_.clear();
    matcher_ = JsonMemberMatcher();
    objects_.clear();
  }
}

// While learning, this builds a nested layout for the member object; while checking, it runs the
// description against the nested layout learnt in the same place.
void JsonEventLayout::AddObject(std::string_view name, void* context,
                                void (*describe)(JsonFields&, void*)) {
  if (checking_) {
    const std::size_t k = next_++;
    if (k >= fields_.size() || fields_[k].object == kNoPart || fields_[k].name != name) {
      differs_ = true;
      return;
    }
    JsonEventLayout& object = *objects_[fields_[k].object];
    object.record_ = record_;
    object.checking_ = true;
    object.differs_ = false;
    object.next_ = 0;
    {
      JsonFields fields(object);
      describe(fields, context);
    }
    object.checking_ = false;
    object.record_ = nullptr;
    // The count is compared too, since a description that stops early meets no differing field:
    // with 4 fields learnt and 3 named, only next_ shows it.
    differs_ = differs_ || object.differs_ || object.tree_ || object.next_ != object.fields_.size();
    return;
  }
  if (part_ != kNoPart) {
    tree_ = true;
    return;
  }
  auto object = std::make_unique<JsonEventLayout>();
  // The nested layout keeps the outer record's base and size, so its offsets count from the outer
  // record and ReadMemberObject can be given that same pointer.
  object->record_ = record_;
  object->size_ = size_;
  {
    JsonFields fields(*object);
    describe(fields, context);
  }
  object->record_ = nullptr;
  object->Index();
  object->state_ = object->tree_ ? State::kTree : State::kEvents;
  if (object->tree_ || !object->parts_.empty()) tree_ = true;
  // The offset and both readers stay empty because ReadObject looks at `object` first and goes
  // through the nested layout.
  fields_.push_back(Field{std::string(name), 0, nullptr, nullptr, kNoPart,
                          static_cast<std::uint32_t>(objects_.size())});
  objects_.push_back(std::move(object));
}

// Replays the description over a filled record, with Add, AddObject and BeginPart comparing
// instead of learning. It has to run after the members are read, as what they hold may change
// which fields are named.
bool JsonEventLayout::Describes(const void* record) {
  // A member object's layout is checked with the record's.
  if (describe_ == nullptr || (fixed_ && !kCheckFixedFields)) return true;
  record_ = static_cast<const char*>(record);
  checking_ = true;
  differs_ = false;
  next_ = 0;
  next_part_ = 0;
  {
    JsonFields fields(*this);
    describe_(fields, const_cast<void*>(record));
  }
  checking_ = false;
  record_ = nullptr;
  const bool same = !differs_ && !tree_ && next_ == fields_.size() && next_part_ == parts_.size();
  if (fixed_ && !same) {
    // Its type's fault, which the tree would have hidden: no record of it reads right.
    std::fputs("json: a record type declared kFixedJsonFields named other fields than it did\n",
               stderr);
    std::abort();
  }
  return same;
}

// Returns true only while learning a part that can be placed in the record. While checking, it
// steps over the part's fields unseen: with next_ at 2 and a part of 3 fields, next_ becomes 5.
bool JsonEventLayout::BeginPart(const void* optional, void (*engage)(void*)) {
  const char* at = static_cast<const char*>(optional);
  if (checking_) {
    const std::size_t p = next_part_++;
    if (p >= parts_.size() || parts_[p].offset != static_cast<std::size_t>(at - record_)) {
      differs_ = true;
    } else {
      next_ += parts_[p].fields;
    }
    return false;
  }
  if (record_ == nullptr || at < record_ || at >= record_ + size_ || part_ != kNoPart) {
    tree_ = true;
    return false;
  }
  part_ = static_cast<std::uint32_t>(parts_.size());
  // `fields` holds the index of the part's first field for now; EndPart turns it into a count.
  parts_.push_back(Part{static_cast<std::size_t>(at - record_), engage, fields_.size()});
  return true;
}

// Call it only after BeginPart has returned true, as it uses part_. If 2 fields were known before
// the part and 5 are now, first is 2 and the count becomes 3. The keys must be those fields' names
// in the same order, or the record is read from its tree.
void JsonEventLayout::EndPart(std::span<const std::string_view> keys) {
  Part& part = parts_[part_];
  const std::size_t first = part.fields;
  part.fields = fields_.size() - first;
  // The part is there as soon as one of its own fields has a member.
  if (keys.size() != part.fields) tree_ = true;
  for (std::size_t k = 0; k < keys.size() && !tree_; ++k) {
    if (fields_[first + k].name != keys[k]) tree_ = true;
  }
  part_ = kNoPart;
}

void JsonEventLayout::LearnField(std::string_view name, const void* member, JsonMemberRead read,
                                 bool (*tree_read)(JsonReader&, void*)) {
  // For a record at address 1000 with size 64, a member at 1016 gets offset 16, while one at 1064
  // is already outside.
  const char* at = static_cast<const char*>(member);
  // A field outside the record has no place in a table of offsets.
  if (record_ == nullptr || at < record_ || at >= record_ + size_) {
    tree_ = true;
    return;
  }
  fields_.push_back(Field{std::string(name), static_cast<std::size_t>(at - record_), read,
                          tree_read, part_, kNoPart});
}

JsonEventReading::JsonEventReading(JsonEvents& events)
    : events_(&events), path_base_(ReadingState().path.size()) {}

// Cuts the path back to its length at the start, so an outer reading on this thread finds its own
// segments unchanged, even if an exception skipped some pops.
JsonEventReading::~JsonEventReading() { ReadingState().path.resize(path_base_); }

void JsonEventReading::EnterElement(std::size_t index) {
  ReadingState().path.push_back({{}, index, true});
}

void JsonEventReading::Leave() { ReadingState().path.pop_back(); }

// Starts at path_base_, leaving out the segments of outer readings. Key "items", element 3 and key
// "name" give "items[3].name"; a leading element gets no dot before it.
std::string JsonEventReading::Path() const {
  const std::vector<PathSegment>& path = ReadingState().path;
  std::string text;
  for (std::size_t i = path_base_; i < path.size(); ++i) {
    if (path[i].element) {
      text += '[';
      text += std::to_string(path[i].index);
      text += ']';
    } else {
      if (!text.empty()) text += '.';
      text.append(path[i].key);
    }
  }
  return text;
}

// The result and the failure are separate: a value can count as read while something below it
// failed. A failure set earlier is kept.
JsonEventRead JsonEventReading::ByTreeOf(const ordered_json& value,
                                         bool (*read)(JsonReader&, void*), void* out,
                                         JsonEventFailure* failure) {
  JsonReader reader(value);
  bool ok = read(reader, out);
  if (Status status = reader.Finish(); !status && !*failure) {
    *failure = JsonFailureAt(status.error(), Path());
  }
  return ok ? JsonEventRead::kRead : JsonEventRead::kWrongType;
}

JsonEventRead JsonEventReading::ByTree(bool (*read)(JsonReader&, void*), void* out,
                                       JsonEventFailure* failure) {
  const JsonEvent& first = events_->Next();
  if (first.kind == JsonEventKind::kError) return JsonEventRead::kByTree;
  // A scalar's tree is the event's value; only an object or array is parsed whole.
  if (first.kind != JsonEventKind::kBeginObject && first.kind != JsonEventKind::kBeginArray) {
    return ByTreeOf(JsonEventValue(first), read, out, failure);
  }
  // The value's tree is counted while it lives.
  JsonTreesScope counted;
  // The opening event is already taken, so only the remainder of the value is parsed here.
  Result<ordered_json> value = events_->RestOfValue();
  if (!value) return JsonEventRead::kByTree;
  return ByTreeOf(*value, read, out, failure);
}

JsonEventRead JsonEventReading::ByTreeFrom(const JsonEvent& first, bool (*read)(JsonReader&, void*),
                                           void* out, JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kError) return JsonEventRead::kByTree;
  // For an object or array the contents are skipped and not loaded, so `read` can judge it only by
  // its kind.
  ordered_json value = JsonEventValue(first);
  if (!events_->SkipValue(first)) return JsonEventRead::kByTree;
  return ByTreeOf(value, read, out, failure);
}

JsonEventRead JsonEventReading::ReadObject(JsonEventLayout& layout, void* record,
                                           JsonEventFailure* failure) {
  EventReadingState& state = ReadingState();
  // Depth is at most one past the last slot in use, so adding one is enough. Growing a deque at
  // its end leaves the references held by the outer objects valid.
  if (state.choices.size() <= state.depth) state.choices.emplace_back();
  JsonMemberChoices& choices = state.choices[state.depth++];
  choices.Begin(layout.matcher_);
  auto* base = static_cast<char*>(record);
  // Members come in document order, failures count in declared order.
  std::size_t failed_field = layout.fields_.size();
  JsonEventFailure first;
  JsonEventRead outcome = JsonEventRead::kRead;
  for (;;) {
    const JsonEvent& event = events_->Next();
    if (event.kind == JsonEventKind::kEndObject) break;
    // Anything but a key here, such as a parse error, ends the attempt. The loop is left by break
    // and not by return, so that the depth is still lowered below.
    if (event.kind != JsonEventKind::kKey) {
      outcome = JsonEventRead::kByTree;
      break;
    }
    const std::size_t field = layout.matcher_.FieldOf(event.text);
    if (field == layout.fields_.size()) {
      if (events_->SkipValue(events_->Next())) continue;
      outcome = JsonEventRead::kByTree;
      break;
    }
    // A second member for a field: what a field read twice holds is the tree's to say.
    if (!choices.First(field)) {
      outcome = JsonEventRead::kByTree;
      break;
    }
    const JsonEventLayout::Field& info = layout.fields_[field];
    if (info.part != JsonEventLayout::kNoPart) {
      // The optional must hold a value before a field inside it is written. This runs for each
      // member of the part, so `engage` has to keep a value that is already there.
      layout.parts_[info.part].engage(base + layout.parts_[info.part].offset);
    }
    state.path.push_back({info.name, 0, false});
    JsonEventFailure member;
    JsonEventRead read;
    if (info.object != JsonEventLayout::kNoPart) {
      // Passes the record itself, not a field address, because the nested offsets count from the
      // record's start.
      read = ReadMemberObject(*layout.objects_[info.object], record, &member);
    } else if (info.read != nullptr) {
      read = info.read(*this, base + info.offset, &member);
    } else {
      read = ByTree(info.tree_read, base + info.offset, &member);
    }
    // Popped before the result is looked at, so the path is balanced on the way out too. A member
    // of the wrong type does not stop the loop; only kByTree does.
    state.path.pop_back();
    if (read == JsonEventRead::kByTree) {
      outcome = read;
      break;
    }
    if (member && field < failed_field) {
      failed_field = field;
      first = std::move(member);
    }
  }
  --state.depth;
  if (outcome != JsonEventRead::kRead) return outcome;
  if (!layout.Describes(record)) return JsonEventRead::kByTree;
  if (first && !*failure) *failure = std::move(first);
  return outcome;
}

namespace {
// Never touches its target, so ReadMemberObject can pass null. It is there to have the reader
// record the usual wrong type failure.
bool RefuseAllButObject(JsonReader& reader, void*) {
  return reader.IsNull() || reader.kind() == JsonKind::kObject || reader.WrongType("object");
}
}  // namespace

// A null leaves the fields as they were, since they sit directly in the record and there is no
// separate object to reset.
JsonEventRead JsonEventReading::ReadMemberObject(JsonEventLayout& layout, void* record,
                                                 JsonEventFailure* failure) {
  const JsonEvent& first = events_->Next();
  if (first.kind == JsonEventKind::kNull) return JsonEventRead::kRead;
  if (first.kind == JsonEventKind::kBeginObject) return ReadObject(layout, record, failure);
  return ByTreeFrom(first, &RefuseAllButObject, nullptr, failure);
}

// Only a string event is handled here; any other kind goes to the tree reader, which decides on it
// and words the failure.
JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, std::string* out,
                            JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kString) {
    // A fresh record's text is empty: appending to it skips the general replacement.
    if (out->empty()) {
      out->append(first.text);
    } else {
      out->assign(first.text);
    }
    JsonHoldText(first.text.size());
    return JsonEventRead::kRead;
  }
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<std::string>, out, failure);
}

JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, bool* out,
                            JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kBool) {
    *out = first.boolean;
    return JsonEventRead::kRead;
  }
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<bool>, out, failure);
}

JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, double* out,
                            JsonEventFailure* failure) {
  switch (first.kind) {
    // Integers are taken as doubles and rounded where they do not fit exactly: 9007199254740993
    // becomes 9007199254740992.
    case JsonEventKind::kSigned:
      *out = static_cast<double>(first.signed_value);
      return JsonEventRead::kRead;
    case JsonEventKind::kUnsigned:
      *out = static_cast<double>(first.unsigned_value);
      return JsonEventRead::kRead;
    case JsonEventKind::kDouble:
      // An infinity or NaN is not stored here but left to the tree reader after the switch.
      if (std::isfinite(first.double_value)) {
        *out = first.double_value;
        return JsonEventRead::kRead;
      }
      break;
    default:
      break;
  }
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<double>, out, failure);
}

JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, float* out,
                            JsonEventFailure* failure) {
  // There is no direct path for float: even a plain number goes through the tree reader, so
  // narrowing follows its rules alone.
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<float>, out, failure);
}

}  // namespace zt::toolkit
