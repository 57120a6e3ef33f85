#include <array>
#include <string>
#include <string_view>

#include "sdk/trace/trace.h"
#include "toolkit/json_writer.h"

namespace zt::sdk::trace {
namespace {

// A name holding one of these, once folded, marks a credential. Short and general on
// purpose: a listing of cases misses the next spelling ("pwd", "client_secret",
// "X-Refresh-Token", "securityQuestionAnswer", "authenticationKey", "passwordHash").
// "securitycode" is the one-time code of the infrastructure logins' second factor, which
// no general word names ("code" alone is every error and country code).
constexpr std::array<std::string_view, 15> kSecretWords = {
    "password",   "passwd",     "pwd",           "secret", "token", "key",
    "passcode",   "passphrase", "credential",    "authorization", "cookie",
    "hash",       "answer",     "signature",     "securitycode"};

constexpr std::string_view kQuotedPlaceholder = "\"[PRIVATE DATA HIDDEN]\"";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return IsBlank(c) || IsLineEnd(c); }
bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The four hex digits at `i` as a number, or -1.
int Hex4(std::string_view text, std::size_t i) {
  if (i + 4 > text.size()) return -1;
  int value = 0;
  for (std::size_t k = i; k < i + 4; ++k) {
    int digit = HexValue(text[k]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// The inside of a JSON string as JSON reads it, forgiving: an escape that is no escape (or
// is cut off) stays as written, a lone surrogate becomes U+FFFD. What it gives is looked at
// and masked, never parsed, so a broken or cut string is read as far as it goes.
std::string DecodeJsonText(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c != '\\' || i + 1 >= body.size()) {
      out.push_back(c);
      continue;
    }
    char e = body[++i];
    switch (e) {
      case '"': case '\\': case '/': out.push_back(e); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'u': {
        int code = Hex4(body, i + 1);
        if (code < 0) {
          out += "\\u";
          break;
        }
        i += 4;
        unsigned value = static_cast<unsigned>(code);
        if (value >= 0xD800 && value <= 0xDBFF && i + 2 < body.size() && body[i + 1] == '\\' &&
            body[i + 2] == 'u') {
          int low = Hex4(body, i + 3);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            value = 0x10000 + ((value - 0xD800) << 10) + (static_cast<unsigned>(low) - 0xDC00);
            i += 6;
          }
        }
        AppendUtf8(out, value >= 0xD800 && value <= 0xDFFF ? 0xFFFD : value);
        break;
      }
      default:
        out.push_back('\\');
        out.push_back(e);
    }
  }
  return out;
}

// "%41" as "A"; anything else as written.
std::string DecodePercents(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// ---- Header lines -------------------------------------------------------------------------

bool IsHeaderNameChar(char c) {
  return IsAsciiLetterOrDigit(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Where the value of a header line starts (just past the colon and the blanks after it)
// when the line is "Name: value" with a secret name, with any blanks around the colon; else
// npos.
std::size_t SecretHeaderValueStart(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t name_start = i;
  while (i < line.size() && IsHeaderNameChar(line[i])) ++i;
  std::size_t name_end = i;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (name_end == name_start || i >= line.size() || line[i] != ':') return std::string_view::npos;
  if (!IsSecretName(line.substr(name_start, name_end - name_start))) {
    return std::string_view::npos;
  }
  ++i;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

// Each header line with a secret name keeps its name and colon; the rest of the line (a
// carriage return included) becomes the mask, and so do the lines that continue it (those
// that start with a blank).
std::string MaskHeaderLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool continuing = false;
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = text.size();
    std::string_view line = text.substr(line_start, line_end - line_start);
    std::string_view rest = line;
    std::size_t value = std::string_view::npos;
    if (continuing && !line.empty() && IsBlank(line[0])) {
      value = 0;
      while (value < line.size() && IsBlank(line[value])) ++value;
    } else {
      value = SecretHeaderValueStart(line);
      continuing = value != std::string_view::npos;
    }
    if (value != std::string_view::npos) rest = line.substr(value);
    if (value == std::string_view::npos || rest.empty() || rest == "\r" ||
        rest.starts_with(kPrivateDataPlaceholder)) {
      out.append(line);
    } else {
      out.append(line.substr(0, value));
      out.append(kPrivateDataPlaceholder);
    }
    if (line_end == text.size()) break;
    out.push_back('\n');
    line_start = line_end + 1;
  }
  return out;
}

// ---- JSON members ---------------------------------------------------------------------------

struct StringSpan {
  std::size_t end;  // past the closing quote, or where the unclosed string stops
  bool closed;
};

// The JSON string that opens at `start`. A string never runs over a line end, not even
// after a backslash: JSON holds no raw line break inside a string, so one there means the
// text was cut or is no JSON, and the next line is read afresh.
StringSpan ScanString(std::string_view text, std::size_t start) {
  std::size_t i = start + 1;
  while (i < text.size()) {
    char c = text[i];
    if (IsLineEnd(c)) return {i, false};
    if (c == '"') return {i + 1, true};
    if (c == '\\') {
      if (i + 1 >= text.size() || IsLineEnd(text[i + 1])) return {i + 1, false};
      i += 2;
      continue;
    }
    ++i;
  }
  return {text.size(), false};
}

// The end of the object or array that opens at `start`, or the end of the text when it is
// cut short (or a string in it is): what follows a secret name is hidden either way.
std::size_t CompoundEnd(std::string_view text, std::size_t start) {
  std::size_t depth = 0;
  for (std::size_t i = start; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      StringSpan span = ScanString(text, i);
      if (!span.closed) return text.size();
      i = span.end;
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
    ++i;
  }
  return text.size();
}

bool IsLiteralAt(std::string_view text, std::size_t i, std::string_view word) {
  return text.substr(i).starts_with(word) &&
         (i + word.size() >= text.size() || !IsAsciiLetterOrDigit(text[i + word.size()]));
}

// The end of the value at `start` that a secret name hides: a string (one cut short too),
// an object, an array, a number or any other bare word; npos for what holds nothing (null,
// true, false, an empty object or array, no value) and for a value already hidden.
std::size_t MaskedValueEnd(std::string_view text, std::size_t start) {
  constexpr std::size_t kNone = std::string_view::npos;
  if (start >= text.size()) return kNone;
  char c = text[start];
  if (c == '"') {
    if (text.substr(start).starts_with(kQuotedPlaceholder)) return kNone;
    return ScanString(text, start).end;
  }
  if (c == '{' || c == '[') {
    std::size_t inside = SkipSpaces(text, start + 1);
    if (inside < text.size() && text[inside] == (c == '{' ? '}' : ']')) return kNone;
    return CompoundEnd(text, start);
  }
  if (IsLiteralAt(text, start, "null") || IsLiteralAt(text, start, "true") ||
      IsLiteralAt(text, start, "false")) {
    return kNone;
  }
  std::size_t end = start;
  while (end < text.size() && std::string_view(",}]\r\n").find(text[end]) == std::string_view::npos) {
    ++end;
  }
  return end == start ? kNone : end;
}

std::string SanitizeText(std::string_view text, bool cut);

// A string that is no secret's value, quotes included: what it holds is masked as a text of
// its own (JSON, header lines, form fields, URLs, to any depth), and when that hides
// something the string is written anew; else it stays byte for byte. A string inside needs
// its quotes escaped, and each level down doubles the backslashes, so the levels stay
// within the logarithm of the text's length.
std::string MaskInsideString(std::string_view quoted, bool closed, bool cut) {
  std::string_view body = quoted.substr(1, quoted.size() - (closed ? 2 : 1));
  std::string decoded = DecodeJsonText(body);
  std::string masked = SanitizeText(decoded, cut);
  if (masked == decoded) return std::string(quoted);
  std::string written = toolkit::QuoteJsonString(masked, /*escape_html=*/false);
  if (!closed) written.pop_back();  // it was cut: no closing quote either
  return written;
}

void AppendMaskedMember(std::string& out, std::string_view quoted_key) {
  out.append(quoted_key);
  out.push_back(':');
  out.append(kQuotedPlaceholder);
}

// Reads the text as JSON reads it, string by string, so that text inside a value is never
// taken for a key: a member whose name is secret has its value hidden; any other string is
// masked inside.
std::string MaskJsonMembers(std::string_view text, bool cut) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out.push_back(text[i++]);
      continue;
    }
    StringSpan span = ScanString(text, i);
    if (span.closed) {
      std::size_t colon = SkipSpaces(text, span.end);
      if (colon < text.size() && text[colon] == ':') {
        std::string_view quoted_key = text.substr(i, span.end - i);
        if (IsSecretName(DecodeJsonText(quoted_key.substr(1, quoted_key.size() - 2)))) {
          std::size_t value = SkipSpaces(text, colon + 1);
          if (std::size_t value_end = MaskedValueEnd(text, value);
              value_end != std::string_view::npos) {
            AppendMaskedMember(out, quoted_key);
            i = value_end;
            continue;
          }
        }
        out.append(quoted_key);  // its value, a string of its own, is read next
        i = span.end;
        continue;
      }
    }
    out.append(MaskInsideString(text.substr(i, span.end - i), span.closed,
                                cut && span.end == text.size()));
    i = span.end;
  }
  return out;
}

bool IsEscaped(std::string_view text, std::size_t i) {
  std::size_t backslashes = 0;
  while (i > backslashes && text[i - backslashes - 1] == '\\') ++backslashes;
  return backslashes % 2 == 1;
}

// The reading above depends on where strings start; a stray quote on a line (in text that
// is no JSON) shifts it. So every colon is looked at from behind as well: a quoted secret
// name right before it has its value hidden, whatever came earlier on the line.
std::string MaskNamesBeforeColons(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t colon = text.find(':'); colon != std::string_view::npos;
       colon = text.find(':', colon + 1)) {
    if (colon < copied) continue;
    std::size_t close = colon;
    while (close > copied && IsSpace(text[close - 1])) --close;
    if (close == copied || text[close - 1] != '"' || IsEscaped(text, close - 1)) continue;
    --close;
    std::size_t open = close;
    bool found = false;
    while (open > copied && !IsLineEnd(text[open - 1])) {
      --open;
      if (text[open] == '"' && !IsEscaped(text, open)) {
        found = true;
        break;
      }
    }
    if (!found || !IsSecretName(DecodeJsonText(text.substr(open + 1, close - open - 1)))) {
      continue;
    }
    std::size_t value = SkipSpaces(text, colon + 1);
    std::size_t value_end = MaskedValueEnd(text, value);
    if (value_end == std::string_view::npos) continue;
    out.append(text.substr(copied, open - copied));
    AppendMaskedMember(out, text.substr(open, close + 1 - open));
    copied = value_end;
  }
  out.append(text.substr(copied));
  return out;
}

// ---- Form fields and query parameters -------------------------------------------------------

bool IsFormNameChar(char c) {
  return IsAsciiLetterOrDigit(c) || c == '_' || c == '-' || c == '.' || c == '%' || c == '[' ||
         c == ']' || static_cast<unsigned char>(c) >= 0x80;
}

// Where a form value that starts at `i` ends: at "&", a raw blank or line end, a double
// quote (an escaped one keeps its backslash) or the end of the text.
std::size_t FormValueEnd(std::string_view text, std::size_t i) {
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&' || c == '"' || IsSpace(c)) return i;
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') return i;
  }
  return i;
}

// name=value, in form bodies, query strings and wherever else it shows: the value of a
// secret name (read with its %-escapes) becomes the mask.
std::string MaskFormFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t equals = text.find('='); equals != std::string_view::npos;
       equals = text.find('=', equals + 1)) {
    if (equals < copied) continue;
    std::size_t name = equals;
    while (name > copied && IsFormNameChar(text[name - 1])) --name;
    if (name == equals || !IsSecretName(DecodePercents(text.substr(name, equals - name)))) {
      continue;
    }
    std::size_t value = equals + 1;
    if (text.substr(value).starts_with(kPrivateDataPlaceholder)) continue;
    std::size_t end = FormValueEnd(text, value);
    if (end == value) continue;  // an empty value hides nothing
    out.append(text.substr(copied, value - copied));
    out.append(kPrivateDataPlaceholder);
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
}

// ---- URL user parts -------------------------------------------------------------------------

bool IsAuthorityEnd(char c) {
  return c == '/' || c == '?' || c == '#' || c == '"' || c == '\\' || c == '<' || c == '>' ||
         IsSpace(c);
}

// The next "://", or its form inside a JSON string, ":\/\/": where it starts and how long.
std::pair<std::size_t, std::size_t> FindSchemeSeparator(std::string_view text, std::size_t from) {
  std::size_t plain = text.find("://", from);
  std::size_t escaped = text.find(":\\/\\/", from);
  if (escaped < plain) return {escaped, 5};
  return {plain, 3};
}

// scheme://user:password@host: the password becomes the mask. In a text cut short, a user
// part that reaches the cut before its "@" is hidden from its colon on.
std::string MaskUrlPasswords(std::string_view text, bool cut) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (true) {
    auto [scheme_end, separator] = FindSchemeSeparator(text, i);
    if (scheme_end == std::string_view::npos) break;
    std::size_t authority = scheme_end + separator;
    std::size_t end = authority;
    while (end < text.size() && !IsAuthorityEnd(text[end])) ++end;
    std::string_view part = text.substr(authority, end - authority);
    std::size_t at = part.rfind('@');
    if (at == std::string_view::npos && cut && end == text.size()) at = part.size();
    std::size_t colon = at == std::string_view::npos ? at : part.substr(0, at).find(':');
    out.append(text.substr(i, authority - i));
    if (colon != std::string_view::npos && colon + 1 < at &&
        !part.substr(colon + 1).starts_with(kPrivateDataPlaceholder)) {
      out.append(part.substr(0, colon + 1));
      out.append(kPrivateDataPlaceholder);
      out.append(part.substr(at));
    } else {
      out.append(part);
    }
    i = end;
  }
  out.append(text.substr(i));
  return out;
}

// Header lines first (line by line), then JSON while every string is still whole (read
// string by string, and from behind every colon), then form fields and URLs in what is
// left: the steps after JSON only ever hide more.
std::string SanitizeText(std::string_view text, bool cut) {
  std::string masked = MaskNamesBeforeColons(MaskJsonMembers(MaskHeaderLines(text), cut));
  return MaskUrlPasswords(MaskFormFields(masked), cut);
}

}  // namespace

bool IsSecretName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (IsAsciiLetterOrDigit(c)) folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  for (std::string_view word : kSecretWords) {
    if (folded.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string Sanitize(std::string_view text) { return SanitizeText(text, false); }

std::string SanitizeCutShort(std::string_view text) { return SanitizeText(text, true); }

}  // namespace zt::sdk::trace
