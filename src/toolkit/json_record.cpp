#include "toolkit/json_record.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <nlohmann/json.hpp>

#include "toolkit/json_internal.h"

namespace zt::toolkit {
namespace {

using nlohmann::ordered_json;
using value_t = nlohmann::detail::value_t;

// The slots of the objects being read on this thread, innermost last.
std::vector<const ordered_json*>& SlotStack() {
  thread_local std::vector<const ordered_json*> stack;
  return stack;
}

std::string NumberText(const ordered_json& value) {
  switch (value.type()) {
    case value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case value_t::number_float: {
      Result<std::string> text = FormatJsonDouble(value.get<double>());
      return text ? *text : std::string("out of range");
    }
    default:
      return {};
  }
}

template <class Int>
void AppendRecordInteger(std::string& out, Int value) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

}  // namespace

JsonReader::JsonReader(const ordered_json& value) : value_(&value), root_(this) {}

JsonFieldLayout::JsonFieldLayout() = default;
JsonFieldLayout::~JsonFieldLayout() = default;

void JsonFieldLayout::Finish() {
  matcher_ = JsonMemberMatcher(std::move(names_));
  ready_ = true;
}

JsonFields::JsonFields(JsonReader& reader, JsonFieldLayout& layout)
    : reader_(&reader), layout_(&layout) {
  if (layout.ready_) {
    std::vector<const ordered_json*>& stack = SlotStack();
    slots_ = stack.size();
    stack.resize(slots_ + layout.matcher_.size(), nullptr);
    if (reader.value().is_object()) layout.matcher_.Match(reader.value(), stack.data() + slots_);
    mode_ = Mode::kMatched;
  } else if (!layout.seen_) {
    // The first object of its type is read by Find.
    layout.seen_ = true;
  } else if (!layout.recording_) {
    // The second: its description is learnt while it is read. An object of the same type
    // inside it is read by Find.
    layout.recording_ = true;
    mode_ = Mode::kRecording;
  }
}

JsonFields::~JsonFields() {
  if (layout_ == nullptr) return;
  if (mode_ == Mode::kMatched) {
    SlotStack().resize(slots_);
  } else if (mode_ == Mode::kRecording) {
    layout_->recording_ = false;
    layout_->Finish();
  }
}

const ordered_json* JsonFields::Member(std::string_view key) {
  const std::size_t field = next_++;
  if (mode_ == Mode::kMatched) {
    const JsonMemberMatcher& matcher = layout_->matcher_;
    if (field < matcher.size() && matcher.name(field) == key) return SlotStack()[slots_ + field];
  } else if (mode_ == Mode::kRecording) {
    layout_->names_.emplace_back(key);
  }
  return reader_->Find(key);
}

std::unique_ptr<JsonReader> NewStreamedListReader() {
  // Its elements are read one by one beside it; the list itself is never looked at.
  static const ordered_json kList = ordered_json::array();
  return std::make_unique<JsonReader>(kList);
}

JsonReader::JsonReader(const ordered_json& value, JsonReader* parent, std::string_view key)
    : value_(&value), parent_(parent), root_(parent->root_), key_(key) {}

JsonReader::JsonReader(const ordered_json& value, JsonReader* parent, std::size_t index)
    : value_(&value), parent_(parent), root_(parent->root_), index_(index), is_element_(true) {}

JsonKind JsonReader::kind() const {
  switch (value_->type()) {
    case value_t::null:
      return JsonKind::kNull;
    case value_t::boolean:
      return JsonKind::kBoolean;
    case value_t::number_integer:
    case value_t::number_unsigned:
    case value_t::number_float:
      return JsonKind::kNumber;
    case value_t::string:
      return JsonKind::kString;
    case value_t::array:
      return JsonKind::kArray;
    case value_t::object:
      return JsonKind::kObject;
    default:
      return JsonKind::kOther;
  }
}

std::optional<std::string_view> JsonReader::StringValue() const {
  if (!value_->is_string()) return std::nullopt;
  return std::string_view(value_->get_ref<const std::string&>());
}

std::size_t JsonReader::size() const {
  return value_->is_array() || value_->is_object() ? value_->size() : 0;
}

const ordered_json* JsonReader::Find(std::string_view field) const {
  if (!value_->is_object()) return nullptr;
  const ordered_json* found = nullptr;
  for (const auto& member : value_->get_ref<const ordered_json::object_t&>()) {
    if (JsonKeyMatches(member.first, field)) found = &member.second;
  }
  return found;
}

void JsonReader::ForEachElement(const std::function<void(JsonReader& element)>& read) {
  if (!value_->is_array()) return;
  std::size_t index = 0;
  for (const ordered_json& element : value_->get_ref<const ordered_json::array_t&>()) {
    JsonReader child(element, this, index++);
    read(child);
    // The owner gave the value up (DecodeJsonValueSpendingWith), so it may be changed.
    if (spend_elements_) const_cast<ordered_json&>(element) = nullptr;
  }
}

void JsonReader::ElementWith(const ordered_json& element, std::size_t index,
                             const std::function<void(JsonReader& element)>& read) {
  JsonReader child(element, this, index);
  read(child);
}

void JsonReader::ForEachMember(
    const std::function<void(const std::string& key, JsonReader& value)>& read) {
  if (!value_->is_object()) return;
  for (const auto& member : value_->get_ref<const ordered_json::object_t&>()) {
    JsonReader child(member.second, this, std::string_view(member.first));
    read(member.first, child);
  }
}

bool JsonReader::ReadString(std::string* out) {
  if (value_->is_string()) {
    *out = value_->get_ref<const std::string&>();
    return true;
  }
  return IsNull() || WrongType("string");
}

bool JsonReader::ReadBool(bool* out) {
  if (value_->is_boolean()) {
    *out = value_->get<bool>();
    return true;
  }
  return IsNull() || WrongType("boolean");
}

namespace {
std::string IntegerWant(std::int64_t min, std::int64_t max) {
  if (min == std::numeric_limits<std::int64_t>::min() &&
      max == std::numeric_limits<std::int64_t>::max()) {
    return "integer";
  }
  return "integer from " + std::to_string(min) + " to " + std::to_string(max);
}
std::string UnsignedWant(std::uint64_t max) {
  if (max == std::numeric_limits<std::uint64_t>::max()) return "unsigned integer";
  return "unsigned integer up to " + std::to_string(max);
}
}  // namespace

bool JsonReader::ReadSigned(std::int64_t* out, std::int64_t min, std::int64_t max) {
  switch (value_->type()) {
    case value_t::null:
      return true;
    case value_t::number_integer: {
      auto v = value_->get<std::int64_t>();
      if (v < min || v > max) return WrongType(IntegerWant(min, max));
      *out = v;
      return true;
    }
    case value_t::number_unsigned: {
      auto v = value_->get<std::uint64_t>();
      if (max < 0 || v > static_cast<std::uint64_t>(max)) return WrongType(IntegerWant(min, max));
      *out = static_cast<std::int64_t>(v);
      return true;
    }
    default:
      return WrongType(IntegerWant(min, max));
  }
}

bool JsonReader::ReadUnsigned(std::uint64_t* out, std::uint64_t max) {
  switch (value_->type()) {
    case value_t::null:
      return true;
    case value_t::number_integer: {
      auto v = value_->get<std::int64_t>();
      if (v < 0 || static_cast<std::uint64_t>(v) > max) return WrongType(UnsignedWant(max));
      *out = static_cast<std::uint64_t>(v);
      return true;
    }
    case value_t::number_unsigned: {
      auto v = value_->get<std::uint64_t>();
      if (v > max) return WrongType(UnsignedWant(max));
      *out = v;
      return true;
    }
    default:
      return WrongType(UnsignedWant(max));
  }
}

bool JsonReader::ReadDouble(double* out, double max_magnitude) {
  switch (value_->type()) {
    case value_t::null:
      return true;
    case value_t::number_integer:
      *out = static_cast<double>(value_->get<std::int64_t>());
      return true;
    case value_t::number_unsigned:
      *out = static_cast<double>(value_->get<std::uint64_t>());
      return true;
    case value_t::number_float: {
      double v = value_->get<double>();
      // A literal too large for a double was read as an infinity.
      if (!(std::fabs(v) <= max_magnitude)) return WrongType("number");
      *out = v;
      return true;
    }
    default:
      return WrongType("number");
  }
}

std::string JsonReader::Describe(bool integer_wanted) const {
  switch (value_->type()) {
    case value_t::null:
      return "null";
    case value_t::boolean:
      return "boolean";
    case value_t::number_integer:
    case value_t::number_unsigned:
      return "number " + NumberText(*value_);
    case value_t::number_float: {
      if (!std::isfinite(value_->get<double>())) return "number out of range";
      std::string text = NumberText(*value_);
      // 1e3 and 1.0 print as 1000 and 1, which alone would not say what is wrong.
      bool looks_integral = text.find_first_of(".e") == std::string::npos;
      if (integer_wanted && looks_integral) text += " written with a fraction or exponent";
      return "number " + text;
    }
    case value_t::string:
      return "string";
    case value_t::array:
      return "array";
    case value_t::object:
      return "object";
    default:
      return "value";
  }
}

namespace {
Error TypeError(std::string path, std::string want, std::string got) {
  std::string message = "json: cannot read " + got;
  if (!path.empty()) message += " into \"" + path + "\"";
  message += " (want " + want + ")";
  return Error::WithDetail(std::move(message), ErrorKind::kParse,
                           JsonTypeError(std::move(path), std::move(want), std::move(got)));
}
}  // namespace

bool JsonReader::WrongType(std::string_view want) {
  Fail(TypeError(Path(), std::string(want),
                 Describe(want.find("integer") != std::string_view::npos)));
  return false;
}

Error JsonFailureAt(const Error& failure, std::string_view path) {
  const auto* detail = failure.Detail<JsonTypeError>();
  if (detail == nullptr || path.empty()) return failure;
  // Joined as Path() joins: "a" and "b" make "a.b", "a" and "[1].b" make "a[1].b".
  std::string at(path);
  if (!detail->path.empty() && detail->path.front() != '[') at += '.';
  at += detail->path;
  return TypeError(std::move(at), detail->want, detail->got);
}

void JsonReader::Fail(Error error) {
  if (!root_->error_) root_->error_ = std::move(error);
}

bool JsonReader::failed() const { return root_->error_.has_value(); }

Status JsonReader::Finish() const {
  if (root_->error_) return std::unexpected(*root_->error_);
  return {};
}

void JsonReader::AppendPath(std::string& path) const {
  if (parent_ == nullptr) return;
  parent_->AppendPath(path);
  if (is_element_) {
    path += '[';
    path += std::to_string(index_);
    path += ']';
  } else {
    if (!path.empty()) path += '.';
    path.append(key_);
  }
}

std::string JsonReader::Path() const {
  std::string path;
  AppendPath(path);
  return path;
}

bool ReadJsonValue(JsonReader& reader, std::string* out) { return reader.ReadString(out); }
bool ReadJsonValue(JsonReader& reader, bool* out) { return reader.ReadBool(out); }
bool ReadJsonValue(JsonReader& reader, double* out) { return reader.ReadDouble(out); }

bool ReadJsonValue(JsonReader& reader, float* out) {
  double value = *out;
  if (!reader.ReadDouble(&value, std::numeric_limits<float>::max())) return false;
  *out = static_cast<float>(value);
  return true;
}

bool ReadJsonValue(JsonReader& reader, ordered_json* out) {
  *out = reader.value();
  return true;
}

bool ReadJsonValue(JsonReader& reader, nlohmann::json* out) {
  *out = nlohmann::json(reader.value());
  return true;
}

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
  stream_->path.push_back(this);
}

JsonBuilder::JsonBuilder(JsonBuilder&& other) noexcept
    : target_(other.target_),
      stream_(other.stream_),
      depth_(other.depth_),
      state_(other.state_),
      has_items_(other.has_items_) {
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
    return JsonBuilder(&stream_->discarded);
  }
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
void WriteJsonValue(JsonBuilder& builder, const char* value) { builder.String(value); }
void WriteJsonValue(JsonBuilder& builder, bool value) { builder.Bool(value); }
void WriteJsonValue(JsonBuilder& builder, double value) { builder.Double(value); }
void WriteJsonValue(JsonBuilder& builder, float value) { builder.Double(value); }
void WriteJsonValue(JsonBuilder& builder, const ordered_json& value) { builder.Raw(value); }
void WriteJsonValue(JsonBuilder& builder, const nlohmann::json& value) { builder.Raw(value); }

bool IsJsonEmpty(const ordered_json& value) { return value.is_null() || value.is_discarded(); }
bool IsJsonEmpty(const nlohmann::json& value) { return value.is_null() || value.is_discarded(); }

Status DecodeJsonWith(std::string_view text, const JsonParseOptions& options,
                      const std::function<void(JsonReader&)>& read) {
  Result<ordered_json> tree = ParseJson(text, options);
  if (!tree) return std::unexpected(tree.error());
  return DecodeJsonValueWith(*tree, read);
}

Status DecodeJsonValueWith(const ordered_json& value,
                           const std::function<void(JsonReader&)>& read) {
  JsonReader reader(value);
  read(reader);
  return reader.Finish();
}

Status DecodeJsonValueSpendingWith(ordered_json& value,
                                   const std::function<void(JsonReader&)>& read) {
  Status status;
  {
    JsonReader reader(value);
    reader.SpendElements();
    read(reader);
    status = reader.Finish();
  }
  value = nullptr;
  return status;
}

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
    JsonBuilder builder(&stream, 0);
    build(builder);
  }
  if (stream.error) return std::unexpected(std::move(*stream.error));
  if (options.final_newline) stream.out += '\n';
  return std::move(stream.out);
}

// ---- reading from events ----

namespace {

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
constexpr bool kCheckFixedFields = false;
#endif

// The reader over an empty object that a description being learnt is run with.
JsonReader& LearningReader() {
  static const ordered_json kObject = ordered_json::object();
  thread_local JsonReader reader(kObject);
  return reader;
}

}  // namespace

JsonEventLayout::JsonEventLayout() = default;
JsonEventLayout::~JsonEventLayout() = default;

void JsonEventLayout::Learn(void* record, std::size_t size, void (*describe)(JsonFields&, void*),
                            bool fixed) {
  // A description that reads a record of its own type inside itself finds it by its tree
  // while it is being learnt.
  state_ = State::kTree;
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
    differs_ = differs_ || object.differs_ || object.tree_ || object.next_ != object.fields_.size();
    return;
  }
  if (part_ != kNoPart) {
    tree_ = true;
    return;
  }
  auto object = std::make_unique<JsonEventLayout>();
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
  fields_.push_back(Field{std::string(name), 0, nullptr, nullptr, kNoPart,
                          static_cast<std::uint32_t>(objects_.size())});
  objects_.push_back(std::move(object));
}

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
  parts_.push_back(Part{static_cast<std::size_t>(at - record_), engage, fields_.size()});
  return true;
}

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
  const char* at = static_cast<const char*>(member);
  // A field outside the record has no place in a table of offsets.
  if (record_ == nullptr || at < record_ || at >= record_ + size_) {
    tree_ = true;
    return;
  }
  fields_.push_back(Field{std::string(name), static_cast<std::size_t>(at - record_), read,
                          tree_read, part_, kNoPart});
}

JsonFields::JsonFields(JsonEventLayout& learning)
    : reader_(&LearningReader()), learning_(&learning) {}

JsonFields& JsonFields::Object(std::string_view key, void* context,
                               void (*describe)(JsonFields&, void*)) {
  if (learning_ != nullptr) {
    learning_->AddObject(key, context, describe);
    return *this;
  }
  if (reader_ == nullptr) return *this;
  reader_->FieldWith(key, [&](JsonReader& object) {
    if (object.IsNull()) return;
    if (object.kind() != JsonKind::kObject) {
      object.WrongType("object");
      return;
    }
    JsonFields fields(object);
    describe(fields, context);
  });
  return *this;
}

JsonFields& JsonFields::FieldBy(std::string_view key, void* member,
                                bool (*read)(JsonReader&, void*), JsonMemberRead events) {
  if (learning_ != nullptr) {
    learning_->Add(key, member, events, read);
    return *this;
  }
  if (reader_ != nullptr) {
    reader_->FieldWith(key, [&](JsonReader& value) { read(value, member); });
  }
  return *this;
}

JsonEventReading::JsonEventReading(JsonEvents& events)
    : events_(&events), path_base_(ReadingState().path.size()) {}

JsonEventReading::~JsonEventReading() { ReadingState().path.resize(path_base_); }

void JsonEventReading::EnterElement(std::size_t index) {
  ReadingState().path.push_back({{}, index, true});
}

void JsonEventReading::Leave() { ReadingState().path.pop_back(); }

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
  Result<ordered_json> value = events_->RestOfValue();
  if (!value) return JsonEventRead::kByTree;
  return ByTreeOf(*value, read, out, failure);
}

JsonEventRead JsonEventReading::ByTreeFrom(const JsonEvent& first, bool (*read)(JsonReader&, void*),
                                           void* out, JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kError) return JsonEventRead::kByTree;
  ordered_json value = JsonEventValue(first);
  if (!events_->SkipValue(first)) return JsonEventRead::kByTree;
  return ByTreeOf(value, read, out, failure);
}

JsonEventRead JsonEventReading::ReadObject(JsonEventLayout& layout, void* record,
                                           JsonEventFailure* failure) {
  EventReadingState& state = ReadingState();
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
    if (choices.Choose(field, event.text) != JsonMemberChoice::kFirst) {
      outcome = JsonEventRead::kByTree;
      break;
    }
    const JsonEventLayout::Field& info = layout.fields_[field];
    if (info.part != JsonEventLayout::kNoPart) {
      layout.parts_[info.part].engage(base + layout.parts_[info.part].offset);
    }
    state.path.push_back({info.name, 0, false});
    JsonEventFailure member;
    JsonEventRead read;
    if (info.object != JsonEventLayout::kNoPart) {
      read = ReadMemberObject(*layout.objects_[info.object], record, &member);
    } else if (info.read != nullptr) {
      read = info.read(*this, base + info.offset, &member);
    } else {
      read = ByTree(info.tree_read, base + info.offset, &member);
    }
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
bool RefuseAllButObject(JsonReader& reader, void*) {
  return reader.IsNull() || reader.kind() == JsonKind::kObject || reader.WrongType("object");
}
}  // namespace

JsonEventRead JsonEventReading::ReadMemberObject(JsonEventLayout& layout, void* record,
                                                 JsonEventFailure* failure) {
  const JsonEvent& first = events_->Next();
  if (first.kind == JsonEventKind::kNull) return JsonEventRead::kRead;
  if (first.kind == JsonEventKind::kBeginObject) return ReadObject(layout, record, failure);
  return ByTreeFrom(first, &RefuseAllButObject, nullptr, failure);
}

JsonEventRead ReadJsonEvent(JsonEventReading& reading, const JsonEvent& first, std::string* out,
                            JsonEventFailure* failure) {
  if (first.kind == JsonEventKind::kString) {
    // A fresh record's text is empty: appending to it skips the general replacement.
    if (out->empty()) {
      out->append(first.text);
    } else {
      out->assign(first.text);
    }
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
    case JsonEventKind::kSigned:
      *out = static_cast<double>(first.signed_value);
      return JsonEventRead::kRead;
    case JsonEventKind::kUnsigned:
      *out = static_cast<double>(first.unsigned_value);
      return JsonEventRead::kRead;
    case JsonEventKind::kDouble:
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
  return reading.ByTreeFrom(first, &ReadJsonMemberValue<float>, out, failure);
}

}  // namespace zt::toolkit
