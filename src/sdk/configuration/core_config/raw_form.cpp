#include "sdk/configuration/core_config/raw_form.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"
#include "toolkit/text.h"

namespace zt::sdk::configuration::core_config {
namespace {

using Json = nlohmann::json;

// A number that would change on its way through a double ("1.50", integers beyond 64
// bits) stands in the tree as a string made of this marker and an index into the kept
// number texts, and is put back in its original text once the tree is written.
constexpr std::string_view kMarker{"\0\1zt-number:", 12};
// The marker as the writer escapes it inside a string literal.
constexpr std::string_view kWrittenMarker = "\"\\u0000\\u0001zt-number:";

bool HoldsMarker(std::string_view text) { return text.find(kMarker) != std::string_view::npos; }

// Each byte that starts no valid UTF-8 character becomes U+FFFD, as the record reader
// reads it, so such a file keeps its other keys.
std::string ReplaceInvalidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    toolkit::DecodedRune rune = toolkit::DecodeRune(text, at);
    if (rune.valid) {
      out.append(text.substr(at, rune.size));
    } else {
      toolkit::AppendRune(out, toolkit::kReplacementCharacter);
    }
    at += rune.size == 0 ? 1 : rune.size;
  }
  return out;
}

// Builds the tree from parser events, keeping the text of every floating-point number.
class RawBuilder {
 public:
  explicit RawBuilder(std::vector<std::string>& numbers) : numbers_(numbers) {}

  Json& root() { return root_; }
  // True when some string of the file holds the marker; the marker cannot be used then.
  bool marker_clash() const { return marker_clash_; }

  bool null() { return Add(nullptr) != nullptr; }
  bool boolean(bool value) { return Add(value) != nullptr; }
  bool number_integer(Json::number_integer_t value) { return Add(value) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value) != nullptr; }
  bool number_float(Json::number_float_t, const std::string& text) {
    numbers_.push_back(text);
    return Add(std::string(kMarker) + std::to_string(numbers_.size() - 1)) != nullptr;
  }
  bool string(std::string& value) {
    if (HoldsMarker(value)) marker_clash_ = true;
    return Add(std::move(value)) != nullptr;
  }
  bool binary(Json::binary_t&) { return false; }
  bool start_object(std::size_t) {
    open_.push_back(Add(Json::object()));
    return true;
  }
  bool key(std::string& name) {
    if (HoldsMarker(name)) marker_clash_ = true;
    key_ = std::move(name);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back(Add(Json::array()));
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

 private:
  // Places a value in the innermost open container; a repeated key keeps the last value.
  Json* Add(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    Json& slot = container[key_];
    slot = std::move(value);
    return &slot;
  }

  std::vector<std::string>& numbers_;
  Json root_;
  std::vector<Json*> open_;
  std::string key_;
  bool marker_clash_ = false;
};

}  // namespace

struct RawForm::Object {
  Json tree;
  std::vector<std::string> numbers;  // texts of the marked numbers, by index
};

RawForm::RawForm() = default;
RawForm::~RawForm() = default;
RawForm::RawForm(const RawForm& other)
    : object_(other.object_ ? std::make_unique<Object>(*other.object_) : nullptr) {}
RawForm& RawForm::operator=(const RawForm& other) {
  if (this != &other) object_ = other.object_ ? std::make_unique<Object>(*other.object_) : nullptr;
  return *this;
}
RawForm::RawForm(RawForm&&) noexcept = default;
RawForm& RawForm::operator=(RawForm&&) noexcept = default;

void RawForm::FollowRecord() { object_.reset(); }

void RawForm::Keep(std::string_view file_bytes) {
  object_.reset();
  auto object = std::make_unique<Object>();
  RawBuilder builder(object->numbers);
  std::string text = ReplaceInvalidUtf8(toolkit::StripUtf8ByteOrderMark(file_bytes));
  if (Json::sax_parse(text, &builder, Json::input_format_t::json, true) &&
      !builder.marker_clash()) {
    if (!builder.root().is_object()) return;
    object->tree = std::move(builder.root());
  } else {
    // What the strict parser refuses but the record reader took (a lone surrogate escape,
    // a file holding the marker itself) keeps its keys, with numbers read as doubles.
    object->numbers.clear();
    Result<Json> plain = toolkit::ParseJsonSorted(file_bytes);
    if (!plain || !plain->is_object()) return;
    object->tree = std::move(*plain);
  }
  object_ = std::move(object);
}

void RawForm::SetString(std::string_view key, const std::string& value) {
  if (!object_) return;
  if (HoldsMarker(value) && !object_->numbers.empty()) {
    // The value could be taken for a marked number: give the numbers up as doubles.
    auto written = Marshal();
    auto plain = toolkit::ParseJsonSorted(written ? *written : std::string_view("null"));
    if (plain && plain->is_object()) {
      object_->tree = std::move(*plain);
      object_->numbers.clear();
    }
  }
  object_->tree[std::string(key)] = value;
}

Result<std::string> RawForm::Marshal() const {
  if (!object_) return Fail("no raw form is kept", ErrorKind::kGeneric);
  toolkit::JsonWriteOptions options;
  options.indent = "  ";
  options.sort_keys = true;
  auto written = toolkit::WriteJson(object_->tree, options);
  if (!written || object_->numbers.empty()) return written;
  std::string out;
  out.reserve(written->size());
  std::string_view text = *written;
  size_t at = 0;
  while (true) {
    size_t found = text.find(kWrittenMarker, at);
    if (found == std::string_view::npos) break;
    size_t digits = found + kWrittenMarker.size();
    size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == digits || end >= text.size() || text[end] != '"') {
      out.append(text.substr(at, digits - at));
      at = digits;
      continue;
    }
    size_t index = std::stoul(std::string(text.substr(digits, end - digits)));
    out.append(text.substr(at, found - at));
    out.append(index < object_->numbers.size() ? object_->numbers[index] : "null");
    at = end + 1;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace zt::sdk::configuration::core_config
