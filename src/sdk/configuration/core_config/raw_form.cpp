#include "sdk/configuration/core_config/raw_form.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::sdk::configuration::core_config {
namespace {

using Json = nlohmann::json;

// Every number of the file stands in the tree as a string made of a marker and an index
// into the kept texts, and is put back in its original text once the tree is written:
// no number goes through a double ("1.50", 2^53 + 1, 1e400 stay as written). The
// marker holds a random part chosen per file, so no string of the file can hold it; a
// string set later that does is kept the same way, as its written literal.
std::string NewMarker() {
  std::random_device random;
  std::uint64_t nonce = (std::uint64_t{random()} << 32) ^ random();
  char hex[17];
  std::to_chars_result end = std::to_chars(hex, hex + 16, nonce, 16);
  return "\x01zt-number-" + std::string(hex, end.ptr) + ":";
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The text with every number literal outside strings replaced by a marked string
// literal; the literals' texts go to `numbers`. Valid JSON only: strings are skipped by
// their quotes and escapes, and after a number comes a blank, ",", "]" or "}".
std::string MarkNumbers(std::string_view text, const std::string& marker,
                        std::vector<std::string>& numbers) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char c = text[at];
    if (c == '"') {
      size_t end = at + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
      out.append(text.substr(at, end - at));
      at = end;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = at;
      while (end < text.size() && IsNumberChar(text[end])) ++end;
      numbers.emplace_back(text.substr(at, end - at));
      // The marker holds only characters that need no escape but the first (\u0001).
      out += "\"\\u0001" + marker.substr(1) + std::to_string(numbers.size() - 1) + "\"";
      at = end;
    } else {
      out += c;
      ++at;
    }
  }
  return out;
}

}  // namespace

struct RawForm::Object {
  Json tree;
  std::string marker;
  std::vector<std::string> verbatim;  // texts of the marked values, by index
};

RawForm::RawForm() = default;
RawForm::~RawForm() = default;
RawForm::RawForm(const RawForm& other)
    : unread_(other.unread_),
      has_unread_(other.has_unread_),
      object_(other.object_ ? std::make_unique<Object>(*other.object_) : nullptr) {}
RawForm& RawForm::operator=(const RawForm& other) {
  if (this != &other) *this = RawForm(other);
  return *this;
}
RawForm::RawForm(RawForm&&) noexcept = default;
RawForm& RawForm::operator=(RawForm&&) noexcept = default;

void RawForm::FollowRecord() {
  object_.reset();
  unread_.clear();
  has_unread_ = false;
}

void RawForm::Keep(std::string_view file_bytes) {
  FollowRecord();
  unread_.assign(file_bytes);
  has_unread_ = true;
}

void RawForm::Parse() const {
  if (!has_unread_) return;
  std::string bytes = std::move(unread_);
  unread_.clear();
  has_unread_ = false;
  auto object = std::make_unique<Object>();
  object->marker = NewMarker();
  std::string marked =
      MarkNumbers(toolkit::StripUtf8ByteOrderMark(bytes), object->marker, object->verbatim);
  // The toolkit's parser reads what the record reader read: invalid UTF-8 and lone
  // surrogates as U+FFFD, a repeated key as its last value.
  Result<Json> tree = toolkit::ParseJsonSorted(marked);
  if (!tree || !tree->is_object()) return;
  object->tree = std::move(*tree);
  object_ = std::move(object);
}

bool RawForm::FollowsRecord() const {
  Parse();
  return object_ == nullptr;
}

void RawForm::SetString(std::string_view key, const std::string& value) {
  Parse();
  if (!object_) return;
  Json& slot = object_->tree[std::string(key)];
  if (value.find(object_->marker) != std::string::npos) {
    object_->verbatim.push_back(toolkit::QuoteJsonString(value));
    slot = object_->marker + std::to_string(object_->verbatim.size() - 1);
  } else {
    slot = value;
  }
}

Result<std::string> RawForm::Marshal() const {
  Parse();
  if (!object_) return Fail("no raw form is kept", ErrorKind::kGeneric);
  toolkit::JsonWriteOptions options;
  options.indent = "  ";
  options.sort_keys = true;
  auto written = toolkit::WriteJson(object_->tree, options);
  if (!written || object_->verbatim.empty()) return written;
  const std::string written_marker = "\"\\u0001" + object_->marker.substr(1);
  std::string out;
  out.reserve(written->size());
  std::string_view text = *written;
  size_t at = 0;
  while (true) {
    size_t found = text.find(written_marker, at);
    if (found == std::string_view::npos) break;
    size_t digits = found + written_marker.size();
    size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    size_t index = object_->verbatim.size();
    std::from_chars(text.data() + digits, text.data() + end, index);
    bool is_key = end + 1 < text.size() && text[end + 1] == ':';
    if (end >= text.size() || text[end] != '"' || is_key || index >= object_->verbatim.size()) {
      out.append(text.substr(at, digits - at));
      at = digits;
      continue;
    }
    out.append(text.substr(at, found - at));
    out.append(object_->verbatim[index]);
    at = end + 1;
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace zt::sdk::configuration::core_config
