// The lexing every reader of JSON text shares (internal to the toolkit): the tree parser
// (json_tree_parser.cpp) and the event reader (json_event_reader.h) read through one Lexer.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "toolkit/error.h"
#include "toolkit/json_internal.h"
#include "toolkit/json_parser.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zt::toolkit::json_internal {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char kReplacementCharacterUtf8[] = "\xEF\xBF\xBD";

// Bytes that end the fast run through a string literal.
constexpr std::array<bool, 256> StringSpecials() {
  std::array<bool, 256> special{};
  for (int c = 0; c < 0x20; ++c) special[c] = true;
  for (int c = 0x80; c < 0x100; ++c) special[c] = true;
  special['"'] = true;
  special['\\'] = true;
  return special;
}
inline constexpr std::array<bool, 256> kStringSpecial = StringSpecials();

// From `p`, past the bytes of a string literal that hold nothing special (kStringSpecial),
// 16 at a time while 16 are left; the byte loop after it takes the rest. Most of a reply's
// bytes are in strings, and most of its strings are short.
inline const char* SkipPlainStringBytes(const char* p, const char* end) {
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

inline bool IsJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The offending byte as a reader would want to see it: 'x', '\n', '\x01', '\xef'.
std::string QuoteByte(unsigned char c);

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
bool LiteralOverflows(std::string_view literal);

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
          Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_), bytes_end);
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

}  // namespace zt::toolkit::json_internal
