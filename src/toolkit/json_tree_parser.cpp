#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/json_event_reader.h"
#include "toolkit/json_lexer.h"
#include "toolkit/json_memory.h"
#include "toolkit/json_parser.h"

namespace zt::toolkit {
namespace {

using json_internal::EventReader;
using json_internal::IsDigit;
using json_internal::Lexer;

// Objects up to this size look for a repeated key on every insertion; larger ones check
// once when they close, so that big maps stay linear.
constexpr std::size_t kLinearKeyCheck = 32;

// What the parser counts for each value it makes.
using Counts = JsonTreeCounts<>;

// kCounted: the values are counted on the thread's meter as they are made (json_memory.h).
// A document read while nothing counts (the configuration, at every start) takes the parser
// without the counting, as fast as before there was any.
template <class Json, bool kCounted = false>
class Parser : Lexer {
 public:
  Parser(std::string_view text, const JsonParseOptions& options,
         const JsonListStream* stream = nullptr)
      : Lexer(text), options_(options), stream_(stream) {}

  Result<Json> Run() {
    Json root;
    if (Status s = ParseDocument(root); !s) return std::unexpected(s.error());
    return root;
  }

 private:
  struct Frame {
    Json* container;
    bool object;
    bool check_keys_at_end;
    std::size_t depth;      // its place on the stack, which names its member list
    bool streamed = false;  // a list of stream_, whose elements are handed over
    std::size_t list = 0;
    std::size_t index = 0;  // of its element being read
  };
  // The members of an ordered object gather here, one list per depth reused by every object
  // at that depth, and move into the object at its end with its exact size: growing the
  // object itself would copy every member read so far (its pairs' const keys make the
  // vector copy, not move, them) and leave up to half of its room unused.
  using Members = std::vector<std::pair<std::string, Json>>;
  static_assert(sizeof(typename Members::value_type) * 3 <= Counts::kMember,
                "a member gathered is counted as the object's members are");
  static constexpr bool kOrdered = !std::is_same_v<Json, nlohmann::json>;

  Status ParseDocument(Json& root) {
    std::vector<Frame> stack;
    Json* target = &root;
    SkipSpace();
    for (;;) {
      // A value is due at p_, to be stored in *target.
      if (p_ == end_) return EndOfInput();
      char c = *p_;
      bool opened = false;
      if (element_by_events_) {
        element_by_events_ = false;
        if (Status s = ReadElementEvents(stack.back()); !s) return s;
      } else if (c == '{' || c == '[') {
        if (stack.size() >= kMaxJsonDepth) {
          return SyntaxError("exceeded max depth", Offset());
        }
        bool object = c == '{';
        if (!Count(Counts::kContainer)) return Stopped();
        *target = object ? Json::object() : Json::array();
        // The value of a member of the top-level object whose key was accepted.
        bool streamed = !object && streams_next_array_ && stack.size() == 1;
        std::size_t list = streamed ? lists_++ : 0;
        if (streamed && stream_->begin) {
          stream_->begin(list, stream_->expected_elements, static_cast<std::size_t>(end_ - p_));
        }
        ++p_;
        SkipSpace();
        if (p_ == end_) return EndOfInput();
        if (*p_ == (object ? '}' : ']')) {
          ++p_;
          if (streamed) *target = ListMarker(list);
        } else {
          stack.push_back({target, object, false, stack.size(), streamed, list});
          if constexpr (kOrdered) {
            if (object) {
              if (members_.size() <= stack.back().depth) members_.resize(stack.back().depth + 1);
              members_[stack.back().depth].clear();
            }
          }
          if (object) {
            if (Status s = BeginMember(stack.back(), &target); !s) return s;
          } else {
            if (!Count(Counts::kElement)) return Stopped();
            target = &target->template get_ref<typename Json::array_t&>().emplace_back();
            element_by_events_ = streamed && stream_->element_events;
          }
          opened = true;
        }
      } else if (Status s = ParseScalar(*target); !s) {
        return s;
      }
      if (opened) continue;

      // The value is complete: close containers until one takes a further member.
      bool next_value = false;
      while (!stack.empty() && !next_value) {
        SkipSpace();
        if (p_ == end_) return EndOfInput();
        Frame& frame = stack.back();
        if (frame.streamed) {
          HandOverElement(frame);
          if (stream_->stop != nullptr && *stream_->stop) return Stopped();
        }
        if (*p_ == ',') {
          ++p_;
          SkipSpace();
          if (frame.object) {
            if (Status s = BeginMember(frame, &target); !s) return s;
          } else {
            if (!Count(Counts::kElement)) return Stopped();
            target = &frame.container->template get_ref<typename Json::array_t&>().emplace_back();
            element_by_events_ = frame.streamed && stream_->element_events;
          }
          next_value = true;
        } else if (*p_ == (frame.object ? '}' : ']')) {
          ++p_;
          if constexpr (kOrdered) {
            if (frame.object) TakeMembers(frame);
          }
          if (frame.check_keys_at_end) MergeRepeatedKeys(*frame.container);
          if (frame.streamed) *frame.container = ListMarker(frame.list);
          stack.pop_back();
        } else {
          return Invalid(frame.object ? "after object key:value pair" : "after array element");
        }
      }
      if (next_value) continue;

      if (!options_.first_value_only) {
        SkipSpace();
        if (p_ != end_) return Invalid("after top-level value");
      }
      return {};
    }
  }

  // Reads `"key":` and points *target at the member's slot.
  Status BeginMember(Frame& frame, Json** target) {
    std::string key;
    if (Status s = ParseMemberKey(key); !s) return s;
    if (!Count(Counts::kMember + JsonTextBytes(key.size()))) return Stopped();
    if (stream_ != nullptr && frame.depth == 0) streams_next_array_ = stream_->streams(key);
    if constexpr (!kOrdered) {
      auto& object = frame.container->template get_ref<typename Json::object_t&>();
      auto [it, inserted] = object.try_emplace(std::move(key));
      if (!inserted) it->second = nullptr;
      *target = &it->second;
    } else {
      Members& members = members_[frame.depth];
      if (members.size() < kLinearKeyCheck) {
        for (auto& member : members) {
          if (member.first == key) {
            member.second = nullptr;
            *target = &member.second;
            return {};
          }
        }
      } else {
        frame.check_keys_at_end = true;
      }
      members.emplace_back(std::move(key), nullptr);
      *target = &members.back().second;
    }
    return {};
  }

  // The element just completed goes to the stream and out of the tree (one read from its
  // events went already).
  void HandOverElement(Frame& frame) {
    auto& elements = frame.container->template get_ref<typename Json::array_t&>();
    if constexpr (kOrdered) {
      if (!stream_->element_events) stream_->element(frame.list, frame.index, elements.back());
    }
    ++frame.index;
    elements.clear();
  }

  // The element due at p_, handed over as events; the parse goes on after it.
  Status ReadElementEvents(Frame& frame);

  static Json ListMarker(std::size_t list) { return Json::binary({}, list); }

  // Counts a value's blocks on the thread's meter, if any (json_memory.h): false once the
  // values read take more than it has room for. A document whose lists are streamed counts
  // none of its own tree, which holds its links and counts beside the lists, but the trees
  // of its elements read as trees are counted.
  bool Count(std::uint64_t bytes) {
    if constexpr (kCounted) {
      return meter_ == nullptr || meter_->HoldTree(bytes);
    } else {
      return true;
    }
  }
  static Status Stopped() {
    return Fail("json: the reading of the lists was stopped", kJsonListsStopped);
  }

  void TakeMembers(const Frame& frame) {
    Members& members = members_[frame.depth];
    auto& object = frame.container->template get_ref<typename Json::object_t&>();
    object.reserve(members.size());
    for (auto& [key, value] : members) object.emplace_back(std::move(key), std::move(value));
    members.clear();
  }

  // A repeated key keeps its first position and takes its last value.
  static void MergeRepeatedKeys(Json& value) {
    if constexpr (!std::is_same_v<Json, nlohmann::json>) MergeRepeatedOrderedKeys(value);
  }

  static void MergeRepeatedOrderedKeys(Json& value) {
    auto& object = value.template get_ref<typename Json::object_t&>();
    std::vector<std::size_t> order(object.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto* members = object.data();
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return members[a].first < members[b].first;
    });
    std::vector<bool> dropped(object.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < order.size();) {
      std::size_t j = i + 1;
      while (j < order.size() && members[order[j]].first == members[order[i]].first) ++j;
      if (j - i > 1) {
        any = true;
        members[order[i]].second = std::move(members[order[j - 1]].second);
        for (std::size_t k = i + 1; k < j; ++k) dropped[order[k]] = true;
      }
      i = j;
    }
    if (!any) return;
    typename Json::object_t kept;
    for (std::size_t i = 0; i < object.size(); ++i) {
      if (!dropped[i]) kept.emplace_back(members[i].first, std::move(members[i].second));
    }
    object = std::move(kept);
  }

  Status ParseScalar(Json& target) {
    char c = *p_;
    switch (c) {
      case '"': {
        std::string text;
        if (Status s = ParseString(text); !s) return s;
        if (!Count(Counts::kString + JsonTextBytes(text.size()))) return Stopped();
        target = std::move(text);
        return {};
      }
      case 't':
        target = true;
        return ParseLiteral("true");
      case 'f':
        target = false;
        return ParseLiteral("false");
      case 'n':
        target = nullptr;
        return ParseLiteral("null");
      default:
        if (c == '-' || IsDigit(c)) return ParseNumber(target);
        return Invalid("looking for beginning of value");
    }
  }

  Status ParseNumber(Json& target) {
    return Lexer::ParseNumber([&target](auto value) { target = value; });
  }

  const JsonParseOptions& options_;
  std::vector<Members> members_;  // by depth; ordered objects only
  const JsonListStream* stream_;
  JsonMemoryMeter* meter_ = kCounted && stream_ == nullptr ? CurrentJsonMeter() : nullptr;
  bool streams_next_array_ = false;  // the last key of the top-level object was accepted
  bool element_by_events_ = false;   // the value due is an element for element_events
  std::size_t lists_ = 0;
};

// Parses `text` with the counting parser when the thread's meter counts the reading.
template <class Json>
Result<Json> ParseTree(std::string_view text, const JsonParseOptions& options) {
  if (CurrentJsonMeter() != nullptr) return Parser<Json, true>(text, options).Run();
  return Parser<Json>(text, options).Run();
}

template <class Json, bool kCounted>
Status Parser<Json, kCounted>::ReadElementEvents(Frame& frame) {
  if constexpr (kOrdered) {
    // The array and the object around it are open.
    EventReader events(begin_, p_, end_, 2);
    const char* start = p_;
    bool read = stream_->element_events(frame.list, frame.index, events);
    if (!events.Drain()) return Fail(events.error());
    p_ = events.position();
    if (!read) {
      // The element's tree is counted while it lives; checked already, so its own tree is
      // the document's tree of it.
      JsonTreesScope counted;
      Result<Json> element =
          ParseTree<Json>(std::string_view(start, static_cast<std::size_t>(p_ - start)), {});
      if (!element) return Fail(element.error());
      stream_->element(frame.list, frame.index, *element);
    }
  }
  return {};
}

}  // namespace

Result<nlohmann::ordered_json> ParseJson(std::string_view text, const JsonParseOptions& options) {
  return ParseTree<nlohmann::ordered_json>(text, options);
}

Result<nlohmann::ordered_json> ParseJsonStreamingLists(std::string_view text,
                                                       const JsonParseOptions& options,
                                                       const JsonListStream& stream) {
  return Parser<nlohmann::ordered_json>(text, options, &stream).Run();
}

std::optional<std::size_t> StreamedListNumber(const nlohmann::ordered_json& value) {
  if (!value.is_binary() || !value.get_binary().has_subtype()) return std::nullopt;
  return static_cast<std::size_t>(value.get_binary().subtype());
}

Result<nlohmann::json> ParseJsonSorted(std::string_view text, const JsonParseOptions& options) {
  return ParseTree<nlohmann::json>(text, options);
}

}  // namespace zt::toolkit
