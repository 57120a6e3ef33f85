/*
 * Writes JSON through nested builders that either fill an ordered_json tree or append text to one
 * shared stream. In text mode the stream's path lists the open builders from the root down; asking
 * a container for its next item first closes whatever is still open below it, which keeps commas
 * and brackets in place. Misuse and unsupported values do not stop a text build: the first error
 * is kept, and EncodeJsonWith returns it once the root builder is gone.
 */
#include "toolkit/json_builder.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "toolkit/json_internal.h"
#include "toolkit/json_parser.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;

template <class Int>
void AppendRecordInteger(std::string& out, Int value) {
  // Twenty-four bytes are enough for the longest 64-bit values, such as -9223372036854775808 with
  // its 20 characters, so to_chars cannot run out of room and ec needs no check.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

}  // namespace

namespace json_internal {

// The text being written by EncodeJson, and the first failure met on the way.
struct JsonStream {
  explicit JsonStream(const JsonWriteOptions& o) : options(o), indented(Indented(o)) {}
  void Fail(Error e) {
    if (!error) error = std::move(e);
  }
  const JsonWriteOptions& options;
  bool indented;
  std::string out;
  std::optional<Error> error;
  ordered_json discarded;  // takes what a misused builder is given
  // The builders from the root to the one written last; a new member or element of one
  // of them first closes those above it.
  std::vector<JsonBuilder*> path;
};

}  // namespace json_internal

JsonBuilder::JsonBuilder(json_internal::JsonStream* stream, int depth)
    : stream_(stream), depth_(depth) {
  // The path stores this object's own address. That holds because BeginItem and Member return the
  // new builder without a move; a later move has to repair the entry.
  stream_->path.push_back(this);
}

JsonBuilder::JsonBuilder(JsonBuilder&& other) noexcept
    : target_(other.target_),
      stream_(other.stream_),
      depth_(other.depth_),
      state_(other.state_),
      has_items_(other.has_items_) {
  // The path still points at the moved-from builder, so its entry is redirected here. Clearing the
  // other's pointers then keeps its destructor from closing the value a second time.
  if (stream_ != nullptr) {
    for (JsonBuilder*& entry : stream_->path) {
      if (entry == &other) entry = this;
    }
  }
  other.target_ = nullptr;
  other.stream_ = nullptr;
}

JsonBuilder::~JsonBuilder() { Close(); }

bool JsonBuilder::Begin() {
  if (state_ == State::kEmpty) return true;
  stream_->Fail(Error(state_ == State::kClosed
                          ? "json: a value was written after its place was closed"
                          : "json: a second value was written where one was due"));
  return false;
}

void JsonBuilder::Close() {
  if (stream_ == nullptr || state_ == State::kClosed) return;
  std::vector<JsonBuilder*>& path = stream_->path;
  // Members and elements still open below this one end first.
  while (!path.empty() && path.back() != this) path.back()->Close();
  if (!path.empty()) path.pop_back();
  std::string& out = stream_->out;
  switch (state_) {
    case State::kEmpty:
      // Nothing was written, but a key or comma may already be in the text, so null completes it:
      // an unused Member("a") gives "a":null.
      out += "null";
      break;
    case State::kObject:
    case State::kArray:
      if (has_items_ && stream_->indented) {
        json_internal::AppendNewLine(out, stream_->options, depth_);
      }
      out += state_ == State::kObject ? '}' : ']';
      break;
    case State::kWritten:
    case State::kClosed:
      break;
  }
  state_ = State::kClosed;
}

void JsonBuilder::Null() {
  if (target_ != nullptr) {
    *target_ = nullptr;
  } else if (stream_ != nullptr && Begin()) {
    stream_->out += "null";
    state_ = State::kWritten;
  }
}

void JsonBuilder::Bool(bool value) {
  if (target_ != nullptr) {
    *target_ = value;
  } else if (stream_ != nullptr && Begin()) {
    stream_->out += value ? "true" : "false";
    state_ = State::kWritten;
  }
}

void JsonBuilder::Signed(std::int64_t value) {
  if (target_ != nullptr) {
    *target_ = value;
  } else if (stream_ != nullptr && Begin()) {
    AppendRecordInteger(stream_->out, value);
    state_ = State::kWritten;
  }
}

void JsonBuilder::Unsigned(std::uint64_t value) {
  if (target_ != nullptr) {
    *target_ = value;
  } else if (stream_ != nullptr && Begin()) {
    AppendRecordInteger(stream_->out, value);
    state_ = State::kWritten;
  }
}

void JsonBuilder::Double(double value) {
  if (target_ != nullptr) {
    *target_ = value;
  } else if (stream_ != nullptr && Begin()) {
    if (!json_internal::AppendDouble(stream_->out, value)) {
      // The null stands in for the value while the build goes on; the recorded error makes
      // EncodeJsonWith return no text.
      stream_->Fail(json_internal::UnsupportedDouble(value));
      stream_->out += "null";
    }
    state_ = State::kWritten;
  }
}

void JsonBuilder::String(std::string_view value) {
  if (target_ != nullptr) {
    *target_ = std::string(value);
  } else if (stream_ != nullptr && Begin()) {
    AppendJsonString(stream_->out, value, stream_->options.escape_html);
    state_ = State::kWritten;
  }
}

void JsonBuilder::Raw(const ordered_json& value) {
  if (target_ != nullptr) {
    *target_ = value;
  } else if (stream_ != nullptr && Begin()) {
    Status status = json_internal::WriteJsonAt(value, stream_->options, depth_, stream_->out);
    if (!status) stream_->Fail(status.error());
    state_ = State::kWritten;
  }
}

void JsonBuilder::Raw(const nlohmann::json& value) {
  if (target_ != nullptr) {
    *target_ = ordered_json(value);
  } else if (stream_ != nullptr && Begin()) {
    Status status = json_internal::WriteJsonAt(value, stream_->options, depth_, stream_->out);
    if (!status) stream_->Fail(status.error());
    state_ = State::kWritten;
  }
}

void JsonBuilder::RawText(std::string_view json) {
  // Only compact text can be copied as it stands, with no parse. Indented output needs line breaks
  // for this depth and a tree needs nodes, so both go through ParseJson and Raw.
  if (stream_ != nullptr && !stream_->indented) {
    if (Begin()) {
      stream_->out += json;
      state_ = State::kWritten;
    }
    return;
  }
  Result<ordered_json> tree = ParseJson(json);
  if (!tree) {
    if (stream_ != nullptr) stream_->Fail(tree.error());
    return;
  }
  Raw(*tree);
}

void JsonBuilder::Object() {
  if (target_ != nullptr) {
    *target_ = ordered_json::object();
  } else if (stream_ != nullptr && Begin()) {
    stream_->out += '{';
    state_ = State::kObject;
  }
}

void JsonBuilder::Array() {
  if (target_ != nullptr) {
    *target_ = ordered_json::array();
  } else if (stream_ != nullptr && Begin()) {
    stream_->out += '[';
    state_ = State::kArray;
  }
}

// Text-mode step shared by Member (key given) and Element (key null). In compact output, adding
// "a" and then "b" to an empty builder writes {"a": first, then closes the builder of "a" and
// writes ,"b": after its value.
JsonBuilder JsonBuilder::BeginItem(const std::string_view* key) {
  State want = key != nullptr ? State::kObject : State::kArray;
  if (state_ == State::kEmpty) {
    if (key != nullptr) {
      Object();
    } else {
      Array();
    }
  }
  if (state_ != want) {
    stream_->Fail(Error(key != nullptr ? "json: a member was added to a value that is no object"
                                       : "json: an element was added to a value that is no array"));
    // The caller gets a builder on a throwaway node, so it can go on writing without touching the
    // text.
    return JsonBuilder(&stream_->discarded);
  }
  // An earlier item still open must end before the comma is written, or the comma would land
  // inside it.
  std::vector<JsonBuilder*>& path = stream_->path;
  while (!path.empty() && path.back() != this) path.back()->Close();
  std::string& out = stream_->out;
  if (has_items_) out += ',';
  has_items_ = true;
  if (stream_->indented) json_internal::AppendNewLine(out, stream_->options, depth_ + 1);
  if (key != nullptr) {
    AppendJsonString(out, *key, stream_->options.escape_html);
    out += stream_->indented ? ": " : ":";
  }
  return JsonBuilder(stream_, depth_ + 1);
}

JsonBuilder JsonBuilder::Member(std::string_view key) {
  if (stream_ != nullptr) return BeginItem(&key);
  if (!target_->is_object()) *target_ = ordered_json::object();
  auto& object = target_->get_ref<ordered_json::object_t&>();
  // Appends to the underlying vector with no search for an equal key, which is why keys must be
  // unique. The returned builder points into that vector, so finish with it before adding the next
  // member, which may move the elements.
  object.emplace_back(std::string(key), nullptr);
  return JsonBuilder(&object.back().second);
}

JsonBuilder JsonBuilder::Element() {
  if (stream_ != nullptr) return BeginItem(nullptr);
  if (!target_->is_array()) *target_ = ordered_json::array();
  return JsonBuilder(&target_->get_ref<ordered_json::array_t&>().emplace_back());
}

void WriteJsonValue(JsonBuilder& builder, std::string_view value) { builder.String(value); }
void WriteJsonValue(JsonBuilder& builder, const std::string& value) { builder.String(value); }
// Without this overload a const char* would convert to bool in preference to std::string_view and
// be written as true or false.
void WriteJsonValue(JsonBuilder& builder, const char* value) { builder.String(value); }
void WriteJsonValue(JsonBuilder& builder, bool value) { builder.Bool(value); }
void WriteJsonValue(JsonBuilder& builder, double value) { builder.Double(value); }
void WriteJsonValue(JsonBuilder& builder, float value) { builder.Double(value); }
void WriteJsonValue(JsonBuilder& builder, const ordered_json& value) { builder.Raw(value); }
void WriteJsonValue(JsonBuilder& builder, const nlohmann::json& value) { builder.Raw(value); }

// Only null and discarded count as empty; a tree holding "", [], 0 or false does not.
bool IsJsonEmpty(const ordered_json& value) { return value.is_null() || value.is_discarded(); }
bool IsJsonEmpty(const nlohmann::json& value) { return value.is_null() || value.is_discarded(); }

Result<std::string> EncodeJsonWith(const std::function<void(JsonBuilder&)>& build,
                                   const JsonWriteOptions& options) {
  if (options.sort_keys) {
    // Sorting needs every member at hand: build the tree first.
    ordered_json tree;
    {
      JsonBuilder builder(&tree);
      build(builder);
    }
    return WriteJson(tree, options);
  }
  json_internal::JsonStream stream(options);
  {
    // The inner scope matters: the builder's destructor writes the closing brackets still due, so
    // stream.error and stream.out are read only after it has run.
    JsonBuilder builder(&stream, 0);
    build(builder);
  }
  if (stream.error) return std::unexpected(std::move(*stream.error));
  if (options.final_newline) stream.out += '\n';
  return std::move(stream.out);
}

}  // namespace zt::toolkit
