/*
 * Reads JSON text as a stream of events, one for each call of Next. Next runs Step, which picks
 * its move by state_: a value, a key, the close of an empty container, or whatever follows a
 * finished value; open_ holds the brackets around the current position. The whole-value calls note
 * a start position, skip events to the value's end and return or parse the text between. After the
 * end or an error the reader stays on its last event. An event's text may lie in a scratch buffer
 * shared by keys and strings, so use it before the next call.
 */
#include "toolkit/json_event_reader.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace zt::toolkit {
namespace json_internal {
namespace {

// A string's text as the event reader takes it: a view of the document while the string
// needs no change, a copy in `buffer` from its first escape or replaced byte on.
class TextSink {
 public:
  explicit TextSink(std::string& buffer) : buffer_(buffer) {}
  void append(const char* begin, const char* end) {
    // The first run is kept as a view. With the runs ab, a newline character and c, the newline
    // forces ab into the buffer, and c is then appended there.
    if (!copied_ && view_ == nullptr) {
      view_ = begin;
      view_size_ = static_cast<std::size_t>(end - begin);
      return;
    }
    Copy();
    buffer_.append(begin, end);
  }
  TextSink& operator+=(char c) {
    Copy();
    buffer_ += c;
    return *this;
  }
  TextSink& operator+=(const char* text) {
    Copy();
    buffer_ += text;
    return *this;
  }
  std::string_view text() const {
    return copied_ ? std::string_view(buffer_) : std::string_view(view_, view_size_);
  }

 private:
  void Copy() {
    if (copied_) return;
    buffer_.assign(view_ == nullptr ? "" : view_, view_size_);
    copied_ = true;
  }
  std::string& buffer_;
  const char* view_ = nullptr;
  std::size_t view_size_ = 0;
  bool copied_ = false;
};

}  // namespace

bool EventReader::Drain() {
  for (;;) {
    JsonEventKind kind = Next().kind;
    if (kind == JsonEventKind::kEnd) return true;
    if (kind == JsonEventKind::kError) return false;
  }
}

const JsonEvent& EventReader::Next() {
  if (done_) return event_;
  if (Status s = Step(); !s) {
    error_ = s.error();
    // A failed step may have set part of the event already, such as kBool before a misspelt true,
    // so the event is reset before it is marked as an error.
    event_ = JsonEvent();
    event_.kind = JsonEventKind::kError;
    done_ = true;
  }
  return event_;
}

Result<nlohmann::ordered_json> EventReader::NextValue() {
  // A value is due at the start, after a key, or just after the opening bracket of a non-empty
  // array; p_ then stands on its first byte.
  if (done_ || state_ != State::kValue) {
    return Fail("json: no value is due here");
  }
  const char* start = p_;
  if (!SkipValue(Next())) return std::unexpected(*error_);
  // Checked already, so its own tree is the document's tree of it.
  return ParseJson(std::string_view(start, static_cast<std::size_t>(p_ - start)));
}

Result<nlohmann::ordered_json> EventReader::RestOfValue() {
  auto text = RestOfValueText();
  if (!text) return std::unexpected(text.error());
  // Checked already, so its own tree is the document's tree of it.
  return ParseJson(*text);
}

Result<JsonValueText> EventReader::NextValueText(nlohmann::ordered_json* tree) {
  if (done_ || state_ != State::kValue) return Fail("json: no value is due here");
  const char* start = p_;
  if (!SkipValue(Next())) return std::unexpected(*error_);
  std::string_view text(start, static_cast<std::size_t>(p_ - start));
  if (tree != nullptr) {
    // Checked already, so its own tree is the document's tree of it.
    Result<nlohmann::ordered_json> value = ParseJson(text);
    if (!value) return std::unexpected(value.error());
    *tree = std::move(*value);
  }
  return JsonValueText{JsonNotation::kJson, text};
}

Result<std::string_view> EventReader::RestOfValueText() {
  if (done_ ||
      (event_.kind != JsonEventKind::kBeginObject && event_.kind != JsonEventKind::kBeginArray)) {
    return Fail("json: no object or array begins here");
  }
  // Taken before skipping, because each nested container overwrites array_begin_.
  const char* start = array_begin_;
  if (!SkipValue(event_)) return std::unexpected(*error_);
  return std::string_view(start, static_cast<std::size_t>(p_ - start));
}

Status EventReader::Step() {
  switch (state_) {
    case State::kValue:
      return Value();
    case State::kKey:
      return Key();
    case State::kCloseEmpty:
      // The closing bracket was seen when the container opened. An empty container never enters
      // open_, so close_object_ tells which end event to give.
      ++p_;
      event_.kind = close_object_ ? JsonEventKind::kEndObject : JsonEventKind::kEndArray;
      state_ = State::kAfterValue;
      return {};
    case State::kAfterValue:
      return AfterValue();
  }
  return {};
}

Status EventReader::Key() {
  TextSink key(scratch_);
  if (Status s = ParseMemberKey(key); !s) return s;
  event_.kind = JsonEventKind::kKey;
  event_.text = key.text();
  state_ = State::kValue;
  return {};
}

Status EventReader::Value() {
  if (p_ == end_) return EndOfInput();
  char c = *p_;
  if (c == '{' || c == '[') {
    // base_depth_ counts the containers outside a nested reader's value, so the limit covers the
    // whole document: with a base of 3 and 2 open here, a new container is tested as 5 against
    // kMaxJsonDepth.
    if (base_depth_ + open_.size() >= kMaxJsonDepth) {
      return SyntaxError("exceeded max depth", Offset());
    }
    bool object = c == '{';
    array_begin_ = p_;
    ++p_;
    SkipSpace();
    if (p_ == end_) return EndOfInput();
    event_.kind = object ? JsonEventKind::kBeginObject : JsonEventKind::kBeginArray;
    // Looks ahead for the close so that [] still gives a begin and an end event, while a bracket
    // after a comma, as in [1,], reaches Value and is an error.
    if (*p_ == (object ? '}' : ']')) {
      close_object_ = object;
      state_ = State::kCloseEmpty;
    } else {
      open_.push_back(object ? '{' : '[');
      state_ = object ? State::kKey : State::kValue;
    }
    return {};
  }
  state_ = State::kAfterValue;
  switch (c) {
    case '"': {
      TextSink text(scratch_);
      if (Status s = ParseString(text); !s) return s;
      event_.kind = JsonEventKind::kString;
      event_.text = text.text();
      return {};
    }
    case 't':
      event_.kind = JsonEventKind::kBool;
      event_.boolean = true;
      return ParseLiteral("true");
    case 'f':
      event_.kind = JsonEventKind::kBool;
      event_.boolean = false;
      return ParseLiteral("false");
    case 'n':
      event_.kind = JsonEventKind::kNull;
      return ParseLiteral("null");
    default:
      if (c == '-' || IsDigit(c)) {
        return ParseNumber([this](auto value) {
          using Value = decltype(value);
          if constexpr (std::is_same_v<Value, std::int64_t>) {
            event_.kind = JsonEventKind::kSigned;
            event_.signed_value = value;
          } else if constexpr (std::is_same_v<Value, std::uint64_t>) {
            event_.kind = JsonEventKind::kUnsigned;
            event_.unsigned_value = value;
          } else {
            event_.kind = JsonEventKind::kDouble;
            event_.double_value = value;
          }
        });
      }
      return Invalid("looking for beginning of value");
  }
}

Status EventReader::AfterValue() {
  if (open_.empty()) {
    // With first_value_only_ the rest is neither skipped nor checked: for the text 1 2 the reader
    // ends after 1 with p_ right behind it, where otherwise the 2 is an error.
    if (!first_value_only_) {
      SkipSpace();
      if (p_ != end_) return Invalid("after top-level value");
    }
    event_ = JsonEvent();
    event_.kind = JsonEventKind::kEnd;
    done_ = true;
    return {};
  }
  SkipSpace();
  if (p_ == end_) return EndOfInput();
  bool object = open_.back() == '{';
  if (*p_ == ',') {
    ++p_;
    SkipSpace();
    // A comma gives no event of its own, so the same step goes on to the next key or value, which
    // sets the state that follows.
    return object ? Key() : Value();
  }
  if (*p_ == (object ? '}' : ']')) {
    ++p_;
    // state_ stays kAfterValue, so the next step looks at what follows in the container outside.
    open_.pop_back();
    event_.kind = object ? JsonEventKind::kEndObject : JsonEventKind::kEndArray;
    return {};
  }
  return Invalid(object ? "after object key:value pair" : "after array element");
}

}  // namespace json_internal

Result<nlohmann::ordered_json> JsonEvents::RestOfValue() {
  return Fail("json: these events give no value whole");
}

Result<std::string_view> JsonEvents::RestOfValueText() {
  return Fail("json: these events give no text");
}

Result<JsonValueText> JsonEvents::NextValueText(nlohmann::ordered_json*) {
  return Fail("json: these events give no text");
}

// Counts open containers from the one that first begins until it is closed: for [[1],2] the depth
// goes 1, 2, 1, 0. The argument may refer to the reader's own event, which Next overwrites, so it
// is read only before the loop.
bool JsonEvents::SkipValue(const JsonEvent& first) {
  if (first.kind == JsonEventKind::kError) return false;
  if (first.kind != JsonEventKind::kBeginObject && first.kind != JsonEventKind::kBeginArray) {
    return true;
  }
  std::size_t depth = 1;
  while (depth > 0) {
    switch (Next().kind) {
      case JsonEventKind::kBeginObject:
      case JsonEventKind::kBeginArray:
        ++depth;
        break;
      case JsonEventKind::kEndObject:
      case JsonEventKind::kEndArray:
        --depth;
        break;
      case JsonEventKind::kError:
      case JsonEventKind::kEnd:
        return false;
      default:
        break;
    }
  }
  return true;
}

// A begin event gives an empty container, without its contents. Null gives null, and so do the
// kinds that carry no value, such as ends and errors, and keys.
nlohmann::ordered_json JsonEventValue(const JsonEvent& event) {
  switch (event.kind) {
    case JsonEventKind::kString:
      return std::string(event.text);
    case JsonEventKind::kSigned:
      return event.signed_value;
    case JsonEventKind::kUnsigned:
      return event.unsigned_value;
    case JsonEventKind::kDouble:
      return event.double_value;
    case JsonEventKind::kBool:
      return event.boolean;
    case JsonEventKind::kBeginObject:
      return nlohmann::ordered_json::object();
    case JsonEventKind::kBeginArray:
      return nlohmann::ordered_json::array();
    default:
      return nullptr;
  }
}

std::unique_ptr<JsonEvents> NewJsonEventReader(std::string_view text,
                                               const JsonParseOptions& options) {
  return std::make_unique<json_internal::EventReader>(text, options);
}

}  // namespace zt::toolkit
