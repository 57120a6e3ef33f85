// Parsing JSON text into nlohmann value trees, without exceptions and without losing a
// document to a detail: a leading UTF-8 byte-order mark is skipped, every byte of a string
// that is not valid UTF-8 reads as U+FFFD, and so does a lone surrogate escape. A number
// too large for a double reads as an infinity, which record readers refuse as out of range
// and the writer refuses to write. Syntax errors name the byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "toolkit/error.h"

namespace zt::toolkit {

// The deepest nesting of objects and arrays that is read and written. No reply, file or
// output of ours comes near it; deeper documents are refused before they can exhaust the
// stack of the recursive code that walks a tree (writers, record readers, copies).
inline constexpr std::size_t kMaxJsonDepth = 512;

struct JsonParseOptions {
  // Read the first JSON value (after optional white space) and ignore whatever follows it,
  // as a stream decoder does with a child's output or a reply body.
  bool first_value_only = false;
};

// Detail of a kParse error for malformed text: the 0-based offset of the offending byte
// in the text as given (the end of the text for a document cut short).
struct JsonSyntaxError : ErrorDetail {
  std::size_t offset = 0;
  explicit JsonSyntaxError(std::size_t at) : offset(at) {}
};

// Members keep the document's order. A key given twice keeps its first position and its
// last value. Integers stay exact: non-negative ones as unsigned, negative ones as signed
// 64-bit values, larger ones as doubles. Messages read like
// "invalid character 'x' looking for beginning of value (offset 3)" or
// "unexpected end of JSON input (offset 12)". Nesting deeper than kMaxJsonDepth levels is
// refused.
Result<nlohmann::ordered_json> ParseJson(std::string_view text,
                                         const JsonParseOptions& options = {});
// The same into a tree whose objects hold their keys in ascending byte order.
Result<nlohmann::json> ParseJsonSorted(std::string_view text, const JsonParseOptions& options = {});

class JsonEvents;

// The lists of a document that are read one element at a time: every array that is the value
// of a member of the top-level object whose key `streams` accepts. `element` gets each of
// their elements as soon as it is complete, with the list's number (0, 1, ... in the order
// the lists begin) and the element's index, and may take the value apart; the element's tree
// is freed when it returns. A long list is so never held whole as a tree.
struct JsonListStream {
  std::function<bool(std::string_view key)> streams;
  std::function<void(std::size_t list, std::size_t index, nlohmann::ordered_json& element)> element;
  // Optional: called as a list begins, with expected_elements and the bytes left in the text,
  // so that room for the elements can be made; nothing counts them ahead.
  std::function<void(std::size_t list, std::size_t elements, std::size_t bytes)> begin;
  // Optional: reads an element from its events (see JsonEvents below) instead of its tree.
  // It returns false to have the element read by `element` after all, from the tree of its
  // text, whatever events it took; the events it leaves unread are checked by the parser.
  std::function<bool(std::size_t list, std::size_t index, JsonEvents& events)> element_events;
  // Optional: the elements a list is expected to have (the last page's, say); 0 when no count
  // is known.
  std::size_t expected_elements = 0;
  // Optional: once it points at true after an element was handed over (its reader ran out of
  // room for records, say), the parse ends there with kJsonListsStopped.
  const bool* stop = nullptr;
};

// The failure of a parse that JsonListStream::stop ended.
inline constexpr ErrorKind kJsonListsStopped{"json.lists stopped"};

// ParseJson, handing the lists of `stream` over element by element. In the tree returned each
// such list stands as a marker that StreamedListNumber reads, where ParseJson's tree holds the
// array; everything else, syntax errors and limits included, is exactly ParseJson's.
Result<nlohmann::ordered_json> ParseJsonStreamingLists(std::string_view text,
                                                       const JsonParseOptions& options,
                                                       const JsonListStream& stream);
// The number of the streamed list that `value` stands for; nullopt for any other value.
std::optional<std::size_t> StreamedListNumber(const nlohmann::ordered_json& value);

// A document read as a sequence of events instead of a tree, for readers that take what they
// need as it comes. An object is kBeginObject, then for each member its kKey and its value's
// events, then kEndObject; an array is kBeginArray, its elements' events, kEndArray.
enum class JsonEventKind : unsigned char {
  kBeginObject,
  kKey,
  kEndObject,
  kBeginArray,
  kEndArray,
  kString,
  kSigned,    // a negative integer
  kUnsigned,  // a non-negative integer
  kDouble,    // any other number; a literal too large for a double is an infinity
  kBool,
  kNull,
  kEnd,    // the document is complete
  kError,  // the document is malformed (error() says how)
};

struct JsonEvent {
  JsonEventKind kind = JsonEventKind::kNull;
  bool boolean = false;
  std::int64_t signed_value = 0;
  std::uint64_t unsigned_value = 0;
  double double_value = 0;
  std::string_view text;  // kKey and kString: valid until the next event
};

// The notation a document of events was written in. kNone: events that keep no text.
enum class JsonNotation : unsigned char { kNone, kJson, kXmlRpc };

// A value as its own text: JSON text, or the content of an XML-RPC <value> element, its
// scalars' kinds and texts as received.
struct JsonValueText {
  JsonNotation notation = JsonNotation::kNone;
  std::string_view text;
};

class JsonEvents {
 public:
  virtual ~JsonEvents() = default;
  // The next event. After kEnd or kError, the same again.
  virtual const JsonEvent& Next() = 0;
  // The whole value that is due (after a kKey, or before the first event) as the tree that
  // the document's tree holds for it: for the few values a reader keeps as they are.
  virtual Result<nlohmann::ordered_json> NextValue() = 0;
  // After a kBeginObject or kBeginArray: the rest of the value it begins, read past, as the
  // tree that NextValue would have given for it.
  virtual Result<nlohmann::ordered_json> RestOfValue();
  // Whether RestOfValueText gives text: events read from a document's text do.
  virtual bool GivesText() const { return false; }
  // After a kBeginObject or kBeginArray: the text of the value it begins, from its bracket,
  // read past and checked, valid as long as the document's text is; for a value kept to be
  // parsed only when it is looked at.
  virtual Result<std::string_view> RestOfValueText();
  // The notation of the document the events are read from: what NextValueText gives.
  virtual JsonNotation notation() const { return JsonNotation::kNone; }
  // The whole value that is due, read past and checked, as its own text in the document's
  // notation (valid until the next event), for a value kept to be sent back exactly as it
  // came; with `tree`, also the tree that NextValue would have given for it.
  virtual Result<JsonValueText> NextValueText(nlohmann::ordered_json* tree = nullptr);
  // The failure after kError.
  virtual Error error() const = 0;
  // Reads past the rest of the value that `first`, the event just read, begins: the events of
  // an object or array up to its end, nothing for a scalar. False when the document turned
  // out malformed.
  bool SkipValue(const JsonEvent& first);
};

// A scalar event's value as the tree holds it; an object or array (its begin event) as an
// empty one, for the readers that refuse a value by its kind alone.
nlohmann::ordered_json JsonEventValue(const JsonEvent& event);

// The events of a JSON text, by ParseJson's rules: the same byte-order mark, strings, numbers,
// depth limit and syntax errors, met at the same place. A key given twice is two members; a
// reader that wants ParseJson's tree of a repeated key keeps the first place and last value.
std::unique_ptr<JsonEvents> NewJsonEventReader(std::string_view text,
                                               const JsonParseOptions& options = {});

// The text without a leading UTF-8 byte-order mark.
std::string_view StripUtf8ByteOrderMark(std::string_view text);

}  // namespace zt::toolkit
