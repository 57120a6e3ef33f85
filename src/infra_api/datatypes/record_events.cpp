#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "infra_api/datatypes/members.h"
#include "infra_api/datatypes/record_codec.h"
#include "infra_api/datatypes/record_codec_internal.h"
#include "infra_api/datatypes/types.h"
#include "infra_api/datatypes/undeclared.h"
#include "sdk/rest/listing_bound.h"
#include "toolkit/json_member_match.h"
#include "toolkit/json_parser.h"

namespace zt::infra_api::datatypes {
namespace {

using codec_internal::At;
using codec_internal::kMaxLevels;
using codec_internal::Level;
using codec_internal::LevelsOf;
using codec_internal::MatcherOf;
using codec_internal::Related;
using codec_internal::StoreOf;
using toolkit::JsonReader;

using toolkit::JsonEvent;
using toolkit::JsonEventKind;
using toolkit::JsonEvents;
using toolkit::JsonEventValue;
using toolkit::JsonNotation;
using Failure = std::optional<Error>;

// A field as a fresh record has it, before a later member for it is read.
void ResetField(const FieldInfo& field, void* record) {
  if (IsStoredField(field.kind)) {
    StoreOf(record, field).Forget(field);
  } else {  // a list written always, a plain member
    field.related->optional_list(&At<char>(record, field), 2);
  }
}

// Reads one document's events into records by their tables. Members come in document order
// while a read fails on the first field in declared order: each object keeps its fields'
// failures and gives the first of them. The tree a member's failure would name, its path, is
// kept as a stack and spelt only for a failure.
class EventRecordReader {
 public:
  explicit EventRecordReader(JsonEvents& events, sdk::rest::ListingTally* tally = nullptr)
      : events_(events), keep_undeclared_(KeepingUndeclaredMembers()), tally_(tally) {}

  // After a record's kBeginObject.
  Failure ReadObject(const RecordInfo& info, void* record);
  // After a list's kBeginArray, into a std::vector of the record. The list grows as it is
  // read: a record is a store or two, so moving the ones read so far costs less than
  // counting the elements ahead in the text.
  Failure ReadList(const RecordInfo& info, void* list);
  // The element `index` of a list, from its first event.
  Failure ReadElement(const JsonEvent& first, const RecordInfo& info, void* list,
                      std::size_t index);
  // A value that is no `want` (an object or array), at the current path.
  Failure WrongKind(const JsonEvent& first, std::string_view want);
  // The outcome once the value is read: the document's own error, else the failure.
  Status Finish(const Failure& failure) {
    if (full_) return std::unexpected(sdk::rest::ListingTooLargeError(tally_->bound()));
    if (!broken_ && events_.Next().kind != JsonEventKind::kError) {
      if (failure) return std::unexpected(*failure);
      return {};
    }
    return std::unexpected(events_.error());
  }

 private:
  struct Frame {
    toolkit::JsonMemberChoices choices;                   // by field, over the record and its bases
    std::vector<std::pair<std::size_t, Error>> failures;  // by field
    std::vector<std::size_t> matches;
  };
  struct Segment {
    std::string_view key;
    std::size_t index;
    bool element;
  };

  void Member(Frame& frame, const toolkit::JsonMemberMatcher& matcher, const Level* levels,
              std::size_t depth, std::string_view key, void* record, const RecordInfo& info);
  // The value due, kept under `key` as its own text where the events give one.
  void KeepMember(const std::string& key, UndeclaredMembers& kept);
  Failure ReadField(const JsonEvent& first, const FieldInfo& field, void* record);
  Failure ReadByTree(const nlohmann::ordered_json& value, const FieldInfo& field, void* record);
  template <class T>
  Failure ReadScalarList(List<T>& list);
  std::string Path() const;
  void Skip(const JsonEvent& first) {
    if (!events_.SkipValue(first)) broken_ = true;
  }
  // Counts a record or list item of `bytes` bytes about to be made; past the listing's bound
  // the reading stops there.
  bool Charge(std::size_t bytes) {
    if (tally_ == nullptr || tally_->Add(0, 1, bytes)) return true;
    full_ = broken_ = true;
    return false;
  }

  // How many members the last record of a level held, by its table (placed by the table's
  // address; a clash only loses a hint): a listing's records are alike, so the next one's
  // store is made that size at once, not grown member by member and left with room unused.
  struct SizeHint {
    const RecordInfo* info = nullptr;
    std::uint16_t members = 0;
  };
  static constexpr std::size_t kSizeHints = 64;
  SizeHint& HintFor(const RecordInfo& info) {
    auto at = reinterpret_cast<std::uintptr_t>(&info);
    return size_hints_[(at >> 4 ^ at >> 10) % kSizeHints];
  }
  void ReserveStores(const Level* levels, std::size_t depth);
  void LearnStores(const Level* levels, std::size_t depth);

  JsonEvents& events_;
  bool keep_undeclared_;
  sdk::rest::ListingTally* tally_;  // nullptr: the records are not counted
  bool broken_ = false;
  bool full_ = false;  // the records passed the listing's bound
  SizeHint size_hints_[kSizeHints];
  std::size_t depth_ = 0;
  std::deque<Frame> frames_;  // by depth, reused
  std::vector<Segment> path_;
};

std::string EventRecordReader::Path() const {
  std::string path;
  for (const Segment& segment : path_) {
    if (segment.element) {
      path += '[';
      path += std::to_string(segment.index);
      path += ']';
    } else {
      if (!path.empty()) path += '.';
      path.append(segment.key);
    }
  }
  return path;
}

Failure EventRecordReader::WrongKind(const JsonEvent& first, std::string_view want) {
  nlohmann::ordered_json value = JsonEventValue(first);
  Skip(first);
  JsonReader reader(value);
  reader.WrongType(want);
  return toolkit::JsonFailureAt(reader.Finish().error(), Path());
}

Failure EventRecordReader::ReadByTree(const nlohmann::ordered_json& value, const FieldInfo& field,
                                      void* record) {
  JsonReader reader(value);
  codec_internal::ReadField(reader, field, record);
  if (Status read = reader.Finish(); !read) return toolkit::JsonFailureAt(read.error(), Path());
  return std::nullopt;
}

template <class T>
Failure EventRecordReader::ReadScalarList(List<T>& list) {
  list.clear();
  Failure failure;
  for (std::size_t index = 0;; ++index) {
    const JsonEvent& event = events_.Next();
    if (event.kind == JsonEventKind::kEndArray) break;
    if (event.kind == JsonEventKind::kError) {
      broken_ = true;
      return std::nullopt;
    }
    if (!Charge(sizeof(T))) return std::nullopt;
    T& item = list.emplace_back();
    if constexpr (std::is_same_v<T, String>) {
      if (event.kind == JsonEventKind::kString) {
        item.assign(event.text);
        continue;
      }
    } else {
      if (event.kind == JsonEventKind::kSigned) {
        item = event.signed_value;
        continue;
      }
      if (event.kind == JsonEventKind::kUnsigned &&
          event.unsigned_value <= static_cast<Uint>(std::numeric_limits<Int>::max())) {
        item = static_cast<Int>(event.unsigned_value);
        continue;
      }
    }
    nlohmann::ordered_json value = JsonEventValue(event);
    Skip(event);
    if (broken_) return std::nullopt;
    JsonReader reader(value);
    toolkit::ReadJsonValue(reader, &item);
    if (Status read = reader.Finish(); !read && !failure) {
      path_.push_back({{}, index, true});
      failure = toolkit::JsonFailureAt(read.error(), Path());
      path_.pop_back();
    }
  }
  list.set_present();
  return failure;
}

Failure EventRecordReader::ReadField(const JsonEvent& first, const FieldInfo& field, void* record) {
  switch (field.kind) {
    case FieldKind::kText:
      if (first.kind == JsonEventKind::kString) {
        At<Optional<String>>(record, field).emplace(first.text);
        return std::nullopt;
      }
      break;
    case FieldKind::kInt:
      if (first.kind == JsonEventKind::kSigned) {
        At<Optional<Int>>(record, field) = first.signed_value;
        return std::nullopt;
      }
      if (first.kind == JsonEventKind::kUnsigned &&
          first.unsigned_value <= static_cast<Uint>(std::numeric_limits<Int>::max())) {
        At<Optional<Int>>(record, field) = static_cast<Int>(first.unsigned_value);
        return std::nullopt;
      }
      break;
    case FieldKind::kUint:
      if (first.kind == JsonEventKind::kUnsigned) {
        At<Optional<Uint>>(record, field) = first.unsigned_value;
        return std::nullopt;
      }
      break;
    case FieldKind::kBool:
      if (first.kind == JsonEventKind::kBool) {
        At<std::optional<Bool>>(record, field) = first.boolean;
        return std::nullopt;
      }
      break;
    case FieldKind::kTextList:
      if (first.kind == JsonEventKind::kBeginArray) {
        return ReadScalarList(At<List<String>>(record, field));
      }
      break;
    case FieldKind::kIntList:
      if (first.kind == JsonEventKind::kBeginArray) {
        return ReadScalarList(At<List<Int>>(record, field));
      }
      break;
    case FieldKind::kRecord:
      if (first.kind == JsonEventKind::kBeginObject) {
        void*& related = Related(record, field);
        if (related == nullptr) {
          if (!Charge(field.related->size)) return std::nullopt;
          related = field.related->make();
        }
        return ReadObject(*field.related, related);
      }
      break;
    case FieldKind::kRecordList:
      if (first.kind == JsonEventKind::kBeginArray) {
        return ReadList(*field.related, field.related->list_field(&At<char>(record, field), 1));
      }
      break;
    case FieldKind::kRecordListAlways:
      if (first.kind == JsonEventKind::kBeginArray) {
        return ReadList(*field.related, field.related->optional_list(&At<char>(record, field), 1));
      }
      break;
    default:
      break;
  }
  // Every other value, null and the wrong kinds among them, by the rules as they stand.
  nlohmann::ordered_json value = JsonEventValue(first);
  Skip(first);
  return ReadByTree(value, field, record);
}

void EventRecordReader::KeepMember(const std::string& key, UndeclaredMembers& kept) {
  switch (events_.notation()) {
    case JsonNotation::kJson: {
      Result<toolkit::JsonValueText> value = events_.NextValueText();
      if (!value) break;
      kept.SetText(key, UndeclaredMembers::Form::kJsonText, value->text);
      return;
    }
    case JsonNotation::kXmlRpc: {
      // With the tree it reads as, for a record written as JSON after all.
      nlohmann::ordered_json tree;
      Result<toolkit::JsonValueText> value = events_.NextValueText(&tree);
      if (!value) break;
      kept.SetText(key, UndeclaredMembers::Form::kXmlRpcText, value->text, &tree);
      return;
    }
    case JsonNotation::kNone: {
      Result<nlohmann::ordered_json> value = events_.NextValue();
      if (!value) break;
      kept.SetTree(key, *value);
      return;
    }
  }
  broken_ = true;
}

void EventRecordReader::Member(Frame& frame, const toolkit::JsonMemberMatcher& matcher,
                               const Level* levels, std::size_t depth, std::string_view key,
                               void* record, const RecordInfo& info) {
  auto field_of = [&](std::size_t field) -> std::pair<const FieldInfo*, void*> {
    std::size_t level = 0;
    while (level + 1 < depth && levels[level + 1].first <= field) ++level;
    return {&levels[level].info->fields[field - levels[level].first], levels[level].record};
  };
  // The fields this member is now the value of.
  std::vector<std::size_t>& matches = frame.matches;
  matches.clear();
  bool matched = false;
  auto choose = [&](std::size_t field) {
    matched = true;
    switch (frame.choices.Choose(field, key)) {
      case toolkit::JsonMemberChoice::kLoses:
        return;
      case toolkit::JsonMemberChoice::kAgain: {
        auto [info_of, part] = field_of(field);
        ResetField(*info_of, part);
        std::erase_if(frame.failures,
                      [field](const auto& failure) { return failure.first == field; });
        break;
      }
      case toolkit::JsonMemberChoice::kFirst:
        break;
    }
    matches.push_back(field);
  };
  matcher.ForEachField(key, choose);
  if (!matched) {
    if (!keep_undeclared_) {
      Skip(events_.Next());
      return;
    }
    KeepMember(std::string(key), *info.undeclared(record, true));
    return;
  }
  if (matches.empty()) {
    Skip(events_.Next());
    return;
  }
  if (matches.size() == 1) {
    auto [field, part] = field_of(matches[0]);
    path_.push_back({field->key, 0, false});
    Failure failure = ReadField(events_.Next(), *field, part);
    path_.pop_back();
    if (failure) frame.failures.emplace_back(matches[0], std::move(*failure));
    return;
  }
  // One member for several fields whose keys differ only in letter case: read it for each.
  Result<nlohmann::ordered_json> value = events_.NextValue();
  if (!value) {
    broken_ = true;
    return;
  }
  for (std::size_t index : matches) {
    auto [field, part] = field_of(index);
    path_.push_back({field->key, 0, false});
    Failure failure = ReadByTree(*value, *field, part);
    path_.pop_back();
    if (failure) frame.failures.emplace_back(index, std::move(*failure));
  }
}

// The store of a record level, or nullptr when the level has no field kept there.
FieldStore* LevelStore(const Level& level) {
  for (std::size_t i = 0; i < level.info->field_count; ++i) {
    const FieldInfo& field = level.info->fields[i];
    if (IsStoredField(field.kind)) return &StoreOf(level.record, field);
  }
  return nullptr;
}

void EventRecordReader::ReserveStores(const Level* levels, std::size_t depth) {
  for (std::size_t i = 0; i < depth; ++i) {
    const SizeHint& hint = HintFor(*levels[i].info);
    if (hint.info != levels[i].info || hint.members == 0) continue;
    if (FieldStore* store = LevelStore(levels[i])) store->Reserve(hint.members);
  }
}

void EventRecordReader::LearnStores(const Level* levels, std::size_t depth) {
  for (std::size_t i = 0; i < depth; ++i) {
    if (FieldStore* store = LevelStore(levels[i])) {
      HintFor(*levels[i].info) = {levels[i].info, static_cast<std::uint16_t>(store->size())};
    }
  }
}

Failure EventRecordReader::ReadObject(const RecordInfo& info, void* record) {
  Level levels[kMaxLevels];
  std::size_t total = 0;
  const std::size_t depth = LevelsOf(info, record, levels, &total);
  ReserveStores(levels, depth);
  if (frames_.size() <= depth_) frames_.emplace_back();
  Frame& frame = frames_[depth_++];
  const toolkit::JsonMemberMatcher& matcher = MatcherOf(info);
  frame.choices.Begin(matcher);
  frame.failures.clear();
  for (;;) {
    const JsonEvent& event = events_.Next();
    if (event.kind == JsonEventKind::kEndObject) break;
    if (event.kind != JsonEventKind::kKey) {
      broken_ = true;
      break;
    }
    Member(frame, matcher, levels, depth, event.text, record, info);
    if (broken_) break;
  }
  LearnStores(levels, depth);
  --depth_;
  Failure failure;
  std::size_t first = 0;
  for (auto& [field, error] : frame.failures) {
    if (!failure || field < first) {
      first = field;
      failure = std::move(error);
    }
  }
  return failure;
}

Failure EventRecordReader::ReadElement(const JsonEvent& first, const RecordInfo& info, void* list,
                                       std::size_t index) {
  if (info.list_size(list) <= index) {
    if (!Charge(info.size)) return std::nullopt;
    info.list_resize(list, index + 1);
  }
  path_.push_back({{}, index, true});
  Failure failure;
  if (first.kind == JsonEventKind::kBeginObject) {
    failure = ReadObject(info, info.list_at(list, index));
  } else if (first.kind != JsonEventKind::kNull) {
    failure = WrongKind(first, "object");
  }
  path_.pop_back();
  return failure;
}

Failure EventRecordReader::ReadList(const RecordInfo& info, void* list) {
  info.list_resize(list, 0);
  Failure failure;
  std::size_t index = 0;
  for (;; ++index) {
    const JsonEvent& event = events_.Next();
    if (event.kind == JsonEventKind::kEndArray) break;
    if (event.kind == JsonEventKind::kError) {
      broken_ = true;
      break;
    }
    Failure element = ReadElement(event, info, list, index);
    if (element && !failure) failure = std::move(element);
    if (broken_) break;
  }
  if (info.list_size(list) > index) info.list_resize(list, index);
  return failure;
}

}  // namespace

Status ReadRecordEvents(JsonEvents& events, const RecordInfo& info, void* record) {
  EventRecordReader reader(events);
  const JsonEvent& first = events.Next();
  Failure failure;
  if (first.kind == JsonEventKind::kBeginObject) {
    failure = reader.ReadObject(info, record);
  } else if (first.kind != JsonEventKind::kNull && first.kind != JsonEventKind::kError) {
    failure = reader.WrongKind(first, "object");
  }
  return reader.Finish(failure);
}

Status ReadRecordListEvents(JsonEvents& events, const RecordInfo& info, void* list,
                            bool lone_is_list, sdk::rest::ListingTally* tally) {
  EventRecordReader reader(events, tally);
  const JsonEvent& first = events.Next();
  Failure failure;
  if (first.kind == JsonEventKind::kBeginArray) {
    failure = reader.ReadList(info, list);
  } else if (first.kind == JsonEventKind::kNull) {
    info.list_resize(list, 0);
  } else if (first.kind != JsonEventKind::kError) {
    failure =
        lone_is_list ? reader.ReadElement(first, info, list, 0) : reader.WrongKind(first, "array");
  }
  return reader.Finish(failure);
}

}  // namespace zt::infra_api::datatypes
