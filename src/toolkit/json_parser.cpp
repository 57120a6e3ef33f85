#include "toolkit/json_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/json_internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt::toolkit {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Objects up to this size look for a repeated key on every insertion; larger ones check
// once when they close, so that big maps stay linear.
constexpr std::size_t kLinearKeyCheck = 32;
constexpr char kReplacementCharacterUtf8[] = "\xEF\xBF\xBD";

// Bytes that end the fast run through a string literal.
constexpr std::array<bool, 256> StringSpecials() {
  std::array<bool, 256> special{};
  for (int c = 0; c < 0x20; ++c) special[c] = true;
  for (int c = 0x80; c < 0x100; ++c) special[c] = true;
  special['"'] = true;
  special['\\'] = true;
  return special;
}
constexpr std::array<bool, 256> kStringSpecial = StringSpecials();

// From `p`, past the bytes of a string literal that hold nothing special (kStringSpecial),
// 16 at a time while 16 are left; the byte loop after it takes the rest. Most of a reply's
// bytes are in strings, and most of its strings are short.
const char* SkipPlainStringBytes(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed: a byte from 0x80 up is below 0x20 too, as the table has it special.
    __m128i stop =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                     _mm_cmplt_epi8(bytes, space));
    if (int mask = _mm_movemask_epi8(stop); mask != 0)
      return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  return p;
}

bool IsJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The offending byte as a reader would want to see it: 'x', '\n', '\x01', '\xef'.
std::string QuoteByte(unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (c) {
    case '\n':
      return "'\\n'";
    case '\r':
      return "'\\r'";
    case '\t':
      return "'\\t'";
    case '\'':
      return "'\\''";
    default:
      break;
  }
  if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
  return std::string("'\\x") + kHex[c >> 4] + kHex[c & 0xF] + "'";
}

template <class Out>
void AppendUtf8(Out& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Whether an out-of-range decimal literal is too large (rather than too small) for a
// double, from the position of its first significant digit and its exponent.
bool LiteralOverflows(std::string_view literal) {
  std::size_t i = literal.front() == '-' ? 1 : 0;
  std::int64_t position = 0;  // decimal exponent of the first significant digit, plus one
  bool seen_digit = false;
  bool after_point = false;
  for (; i < literal.size() && literal[i] != 'e' && literal[i] != 'E'; ++i) {
    char c = literal[i];
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (!seen_digit) {
      if (c == '0') {
        if (after_point) --position;
        continue;
      }
      seen_digit = true;
    }
    if (!after_point) ++position;
  }
  std::int64_t exponent = 0;
  if (i < literal.size()) {
    ++i;
    bool negative = false;
    if (literal[i] == '+' || literal[i] == '-') negative = literal[i++] == '-';
    for (; i < literal.size(); ++i) {
      exponent = std::min<std::int64_t>(exponent * 10 + (literal[i] - '0'), 1'000'000'000);
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent > 0;
}

// A string's text as the event reader takes it: a view of the document while the string
// needs no change, a copy in `buffer` from its first escape or replaced byte on.
class TextSink {
 public:
  explicit TextSink(std::string& buffer) : buffer_(buffer) {}
  void append(const char* begin, const char* end) {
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

// The lexing every reader of JSON text shares: white space, strings, numbers and literals,
// the byte-order mark, and the syntax errors with their offsets.
class Lexer {
 public:
  Lexer(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
    if (text.starts_with(kByteOrderMark)) p_ += kByteOrderMark.size();
  }
  // The rest of a text from `at`, its offsets counted from `begin`.
  Lexer(const char* begin, const char* at, const char* end) : begin_(begin), p_(at), end_(end) {}

 protected:
  std::unexpected<Error> SyntaxError(std::string message, std::size_t offset) {
    message += " (offset " + std::to_string(offset) + ")";
    return Fail(Error::WithDetail(std::move(message), ErrorKind::kParse, JsonSyntaxError(offset)));
  }
  std::unexpected<Error> Invalid(std::string_view context) {
    return SyntaxError("invalid character " + QuoteByte(static_cast<unsigned char>(*p_)) + " " +
                           std::string(context),
                       Offset());
  }
  std::unexpected<Error> EndOfInput() {
    return SyntaxError("unexpected end of JSON input", static_cast<std::size_t>(end_ - begin_));
  }
  std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }

  void SkipSpace() {
    while (p_ < end_ && IsJsonWhitespace(*p_)) ++p_;
  }

  // Reads `"key":` into `key`, leaving p_ at the value after it.
  template <class Out>
  Status ParseMemberKey(Out& key) {
    if (p_ == end_) return EndOfInput();
    if (*p_ != '"') return Invalid("looking for beginning of object key string");
    if (Status s = ParseString(key); !s) return s;
    SkipSpace();
    if (p_ == end_) return EndOfInput();
    if (*p_ != ':') return Invalid("after object key");
    ++p_;
    SkipSpace();
    return {};
  }

  Status ParseLiteral(std::string_view word) {
    ++p_;
    for (std::size_t i = 1; i < word.size(); ++i, ++p_) {
      if (p_ == end_) return EndOfInput();
      if (*p_ != word[i]) {
        return Invalid("in literal " + std::string(word) + " (expecting '" + word[i] + "')");
      }
    }
    return {};
  }

  // Hands the number at p_ to `store` as a std::int64_t (negative integers), std::uint64_t
  // (other integers) or double (the rest, and integers beyond 64 bits).
  template <class Store>
  Status ParseNumber(Store&& store) {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) {
      ++p_;
      if (p_ == end_) return EndOfInput();
    }
    if (*p_ == '0') {
      ++p_;
    } else if (IsDigit(*p_)) {
      while (p_ < end_ && IsDigit(*p_)) ++p_;
    } else {
      return Invalid("in numeric literal");
    }
    bool integral = true;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_) return EndOfInput();
      if (!IsDigit(*p_)) return Invalid("after decimal point in numeric literal");
      while (p_ < end_ && IsDigit(*p_)) ++p_;
      integral = false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ == end_) return EndOfInput();
      if (*p_ == '+' || *p_ == '-') {
        ++p_;
        if (p_ == end_) return EndOfInput();
      }
      if (!IsDigit(*p_)) return Invalid("in exponent of numeric literal");
      while (p_ < end_ && IsDigit(*p_)) ++p_;
      integral = false;
    }
    if (integral) {
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc()) {
          store(value);
          return {};
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(start, p_, value).ec == std::errc()) {
          store(value);
          return {};
        }
      }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(start, p_, value);
    if (ec == std::errc::result_out_of_range) {
      if (LiteralOverflows(std::string_view(start, static_cast<std::size_t>(p_ - start)))) {
        value = std::numeric_limits<double>::infinity();
      } else {
        value = 0;
      }
      if (negative) value = -value;
    }
    store(value);
    return {};
  }

  // p_ is at the opening quote; leaves p_ after the closing one. In line: it runs for every
  // key and string, and the short plain ones take no call.
  template <class Out>
  [[gnu::always_inline]] Status ParseString(Out& out) {
#if defined(__SSE2__)
    // Most strings are plain: when the first byte of note after the quote, found 16 bytes at
    // a time, is the closing quote, the string is the bytes before it, without the general
    // loop.
    for (const char* at = p_ + 1; end_ - at >= 16; at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
      if (int mask = _mm_movemask_epi8(stop); mask != 0) {
        const char* stop_at = at + std::countr_zero(static_cast<unsigned>(mask));
        if (*stop_at != '"') break;
        out.append(p_ + 1, stop_at);
        p_ = stop_at + 1;
        return {};
      }
    }
#endif
    return ParseStringBytes(out);
  }

  // ParseString past the fast case.
  template <class Out>
  [[gnu::noinline]] Status ParseStringBytes(Out& out) {
    ++p_;
    const char* run = p_;
    const auto* bytes_end = reinterpret_cast<const unsigned char*>(end_);
    for (;;) {
      p_ = SkipPlainStringBytes(p_, end_);
      while (p_ < end_ && !kStringSpecial[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) return EndOfInput();
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return {};
      }
      if (c == '\\') {
        out.append(run, p_);
        if (Status s = ParseEscape(out); !s) return s;
        run = p_;
        continue;
      }
      if (c < 0x20) return Invalid("in string literal");
      std::size_t length =
          json_internal::Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_), bytes_end);
      if (length == 0) {
        out.append(run, p_);
        out += kReplacementCharacterUtf8;
        ++p_;
        run = p_;
        continue;
      }
      p_ += length;
    }
  }

  // Reads the four hex digits after "\u", at p_.
  Status ReadHex4(std::uint32_t& code) {
    code = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      if (p_ == end_) return EndOfInput();
      int v = HexValue(*p_);
      if (v < 0) return Invalid("in \\u hexadecimal character escape");
      code = code * 16 + static_cast<std::uint32_t>(v);
    }
    return {};
  }

  bool PeekLowSurrogate(std::uint32_t& low) const {
    if (end_ - p_ < 6 || p_[0] != '\\' || p_[1] != 'u') return false;
    std::uint32_t code = 0;
    for (int i = 2; i < 6; ++i) {
      int v = HexValue(p_[i]);
      if (v < 0) return false;
      code = code * 16 + static_cast<std::uint32_t>(v);
    }
    if (code < 0xDC00 || code > 0xDFFF) return false;
    low = code;
    return true;
  }

  // p_ is at the backslash.
  template <class Out>
  Status ParseEscape(Out& out) {
    ++p_;
    if (p_ == end_) return EndOfInput();
    char c = *p_;
    ++p_;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return {};
      case 'b':
        out += '\b';
        return {};
      case 'f':
        out += '\f';
        return {};
      case 'n':
        out += '\n';
        return {};
      case 'r':
        out += '\r';
        return {};
      case 't':
        out += '\t';
        return {};
      case 'u':
        break;
      default:
        --p_;
        return Invalid("in string escape code");
    }
    std::uint32_t code = 0;
    if (Status s = ReadHex4(code); !s) return s;
    if (code >= 0xD800 && code <= 0xDFFF) {
      std::uint32_t low = 0;
      // A surrogate that does not pair up stands for U+FFFD, and the escape after it is
      // read on its own.
      if (code <= 0xDBFF && PeekLowSurrogate(low)) {
        p_ += 6;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      } else {
        code = 0xFFFD;
      }
    }
    AppendUtf8(out, code);
    return {};
  }

  const char* begin_;
  const char* p_;
  const char* end_;
};

template <class Json>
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
          if (stream_->stop != nullptr && *stream_->stop) {
            return Fail("json: the reading of the lists was stopped", kJsonListsStopped);
          }
        }
        if (*p_ == ',') {
          ++p_;
          SkipSpace();
          if (frame.object) {
            if (Status s = BeginMember(frame, &target); !s) return s;
          } else {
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
  bool streams_next_array_ = false;  // the last key of the top-level object was accepted
  bool element_by_events_ = false;   // the value due is an element for element_events
  std::size_t lists_ = 0;
};

// Events straight from the lexer, checked in the order the tree parser checks the text.
class EventReader final : public JsonEvents, Lexer {
 public:
  EventReader(std::string_view text, const JsonParseOptions& options)
      : Lexer(text), first_value_only_(options.first_value_only) {
    SkipSpace();
  }
  // The one value at `at` of a text, nested `depth` levels deep in it.
  EventReader(const char* begin, const char* at, const char* end, std::size_t depth)
      : Lexer(begin, at, end), first_value_only_(true), base_depth_(depth) {}

  // Reads the events left, up to the end of the value; false when it is malformed.
  bool Drain() {
    for (;;) {
      JsonEventKind kind = Next().kind;
      if (kind == JsonEventKind::kEnd) return true;
      if (kind == JsonEventKind::kError) return false;
    }
  }
  const char* position() const { return p_; }

  const JsonEvent& Next() override {
    if (done_) return event_;
    if (Status s = Step(); !s) {
      error_ = s.error();
      event_ = JsonEvent();
      event_.kind = JsonEventKind::kError;
      done_ = true;
    }
    return event_;
  }

  Result<nlohmann::ordered_json> NextValue() override {
    if (done_ || state_ != State::kValue) {
      return Fail("json: no value is due here");
    }
    const char* start = p_;
    if (!SkipValue(Next())) return std::unexpected(*error_);
    // Checked already, so its own tree is the document's tree of it.
    return ParseJson(std::string_view(start, static_cast<std::size_t>(p_ - start)));
  }

  Error error() const override { return error_.value_or(Error("json: no error")); }

  Result<nlohmann::ordered_json> RestOfValue() override {
    auto text = RestOfValueText();
    if (!text) return std::unexpected(text.error());
    // Checked already, so its own tree is the document's tree of it.
    return ParseJson(*text);
  }

  bool GivesText() const override { return true; }

  JsonNotation notation() const override { return JsonNotation::kJson; }

  Result<JsonValueText> NextValueText(nlohmann::ordered_json* tree) override {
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

  Result<std::string_view> RestOfValueText() override {
    if (done_ ||
        (event_.kind != JsonEventKind::kBeginObject && event_.kind != JsonEventKind::kBeginArray)) {
      return Fail("json: no object or array begins here");
    }
    const char* start = array_begin_;
    if (!SkipValue(event_)) return std::unexpected(*error_);
    return std::string_view(start, static_cast<std::size_t>(p_ - start));
  }

 private:
  enum class State : unsigned char { kValue, kKey, kCloseEmpty, kAfterValue };

  Status Step() {
    switch (state_) {
      case State::kValue:
        return Value();
      case State::kKey:
        return Key();
      case State::kCloseEmpty:
        ++p_;
        event_.kind = close_object_ ? JsonEventKind::kEndObject : JsonEventKind::kEndArray;
        state_ = State::kAfterValue;
        return {};
      case State::kAfterValue:
        return AfterValue();
    }
    return {};
  }

  Status Key() {
    TextSink key(scratch_);
    if (Status s = ParseMemberKey(key); !s) return s;
    event_.kind = JsonEventKind::kKey;
    event_.text = key.text();
    state_ = State::kValue;
    return {};
  }

  // A value is due at p_.
  Status Value() {
    if (p_ == end_) return EndOfInput();
    char c = *p_;
    if (c == '{' || c == '[') {
      if (base_depth_ + open_.size() >= kMaxJsonDepth) {
        return SyntaxError("exceeded max depth", Offset());
      }
      bool object = c == '{';
      array_begin_ = p_;
      ++p_;
      SkipSpace();
      if (p_ == end_) return EndOfInput();
      event_.kind = object ? JsonEventKind::kBeginObject : JsonEventKind::kBeginArray;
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

  // A value is complete: a separator, a close or the end of the document follows.
  Status AfterValue() {
    if (open_.empty()) {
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
      return object ? Key() : Value();
    }
    if (*p_ == (object ? '}' : ']')) {
      ++p_;
      open_.pop_back();
      event_.kind = object ? JsonEventKind::kEndObject : JsonEventKind::kEndArray;
      return {};
    }
    return Invalid(object ? "after object key:value pair" : "after array element");
  }

  bool first_value_only_;
  const char* array_begin_ = nullptr;  // the '[' or '{' of the last kBeginArray or kBeginObject
  std::size_t base_depth_ = 0;
  State state_ = State::kValue;
  bool close_object_ = false;
  bool done_ = false;
  // The containers open, innermost last, by their brackets: held in the text's own room while
  // they are few, as a list element read from its events has its own reader.
  std::string open_;
  JsonEvent event_;
  std::string scratch_;
  std::optional<Error> error_;
};

template <class Json>
Status Parser<Json>::ReadElementEvents(Frame& frame) {
  if constexpr (kOrdered) {
    // The array and the object around it are open.
    EventReader events(begin_, p_, end_, 2);
    const char* start = p_;
    bool read = stream_->element_events(frame.list, frame.index, events);
    if (!events.Drain()) return Fail(events.error());
    p_ = events.position();
    if (!read) {
      // Checked already, so its own tree is the document's tree of it.
      Result<Json> element =
          Parser(std::string_view(start, static_cast<std::size_t>(p_ - start)), {}).Run();
      if (!element) return Fail(element.error());
      stream_->element(frame.list, frame.index, *element);
    }
  }
  return {};
}

}  // namespace

Result<nlohmann::ordered_json> JsonEvents::RestOfValue() {
  return Fail("json: these events give no value whole");
}

Result<std::string_view> JsonEvents::RestOfValueText() {
  return Fail("json: these events give no text");
}

Result<JsonValueText> JsonEvents::NextValueText(nlohmann::ordered_json*) {
  return Fail("json: these events give no text");
}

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
  return std::make_unique<EventReader>(text, options);
}

std::string_view StripUtf8ByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

Result<nlohmann::ordered_json> ParseJson(std::string_view text, const JsonParseOptions& options) {
  return Parser<nlohmann::ordered_json>(text, options).Run();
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
  return Parser<nlohmann::json>(text, options).Run();
}

}  // namespace zt::toolkit
