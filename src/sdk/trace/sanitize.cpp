#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/trace/characters.h"
#include "sdk/trace/trace.h"
#include "sdk/trace/url_masker.h"
#include "toolkit/json_member_match.h"
#include "toolkit/json_writer.h"
#include "toolkit/text.h"

namespace zt::sdk::trace {
namespace {

// A name holding one of these, once folded, marks a credential. Short and general on
// purpose: a listing of cases misses the next spelling ("pwd", "client_secret",
// "X-Refresh-Token", "securityQuestionAnswer", "authenticationKey", "passwordHash").
// "securitycode" is the one-time code of the infrastructure logins' second factor, which
// no general word names ("code" alone is every error and country code).
constexpr std::array<std::string_view, 17> kSecretWords = {
    "password", "passwd",     "pwd",          "secret",        "token",  "key",
    "passcode", "passphrase", "credential",   "authorization", "cookie", "hash",
    "answer",   "signature",  "securitycode", "jwt",           "session"};

// Words too short to be looked for inside others ("otp" is in "bootProfile", "sig" in
// "assign", "auth" in "authenticate" and "author"): they count as words of the name only
// ("otp", "X-Sig", "otp_code"). "auth" only as the name's last word ("X-Auth", "basicAuth"),
// since a word after it says what it is about ("X-Auth-User").
constexpr std::array<std::string_view, 2> kSecretNameWords = {"otp", "sig"};
constexpr std::string_view kSecretLastWord = "auth";

constexpr std::string_view kQuotedPlaceholder = "\"[PRIVATE DATA HIDDEN]\"";

// The name in lower-case ASCII letters and digits, every other character left out.
std::string Folded(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (IsAsciiLetterOrDigit(c)) folded.push_back(ToLower(c));
  }
  return folded;
}

// Calls `visit` with each word of a name (begin and end): its runs of letters and digits,
// split where a capital follows a small letter or a digit ("basicAuth"), before the last
// capital of a run of them that a small letter follows ("XSig"), and between letters and
// digits.
template <typename Visit>
void ForEachNameWord(std::string_view name, Visit visit) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    bool ends = i == name.size() || !IsAsciiLetterOrDigit(name[i]);
    if (!ends && i > begin) {
      char c = name[i];
      char before = name[i - 1];
      ends = (IsAsciiUpper(c) && (IsAsciiLower(before) || IsAsciiDigit(before))) ||
             IsAsciiDigit(c) != IsAsciiDigit(before) ||
             (IsAsciiUpper(c) && IsAsciiUpper(before) && i + 1 < name.size() &&
              IsAsciiLower(name[i + 1]));
      if (ends) {
        visit(name.substr(begin, i - begin));
        begin = i;
      }
      continue;
    }
    if (ends) {
      if (i > begin) visit(name.substr(begin, i - begin));
      begin = i + 1;
    }
  }
}

// Whether a word is `word` in any letter case, or its plural.
bool IsWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size() &&
      !(text.size() == word.size() + 1 && ToLower(text.back()) == 's')) {
    return false;
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ToLower(text[i]) != word[i]) return false;
  }
  return true;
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
      case '"':
      case '\\':
      case '/':
        out.push_back(e);
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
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
        toolkit::AppendRune(out, static_cast<char32_t>(value));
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
  return IsAsciiLetterOrDigit(c) ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// The end of the header name that begins a line "Name: value" (any blanks around the
// colon), or npos when the line is no header line.
std::size_t HeaderNameEnd(std::string_view line, std::size_t* name_start) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  *name_start = i;
  while (i < line.size() && IsHeaderNameChar(line[i])) ++i;
  std::size_t name_end = i;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (name_end == *name_start || i >= line.size() || line[i] != ':') return std::string_view::npos;
  return name_end;
}

// Where the value of a header line starts (just past the colon and the blanks after it)
// when the line is "Name: value" with a secret name, with any blanks around the colon; else
// npos.
std::size_t SecretHeaderValueStart(std::string_view line) {
  std::size_t name_start = 0;
  std::size_t name_end = HeaderNameEnd(line, &name_start);
  if (name_end == std::string_view::npos ||
      !IsSecretName(line.substr(name_start, name_end - name_start))) {
    return std::string_view::npos;
  }
  std::size_t i = line.find(':', name_end) + 1;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

// A secret header line quoted in a message ("request failed: Authorization: Bearer ..."):
// after a colon and a blank, in a line that is no header line itself (the value of a header
// is its own). Where its value starts, or npos.
std::size_t QuotedSecretHeaderValueStart(std::string_view line) {
  std::size_t name_start = 0;
  if (HeaderNameEnd(line, &name_start) != std::string_view::npos) return std::string_view::npos;
  for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
       colon = line.find(':', colon + 1)) {
    if (colon + 1 >= line.size() || !IsBlank(line[colon + 1])) continue;
    std::size_t value = SecretHeaderValueStart(line.substr(colon + 1));
    if (value != std::string_view::npos) return colon + 1 + value;
  }
  return std::string_view::npos;
}

// Where a quoted header's value ends: at the end of the line, or at a double quote (an
// escaped one with its backslash) that closes the message holding it.
std::size_t QuotedHeaderValueEnd(std::string_view line, std::size_t value) {
  std::size_t quote = line.find('"', value);
  if (quote == std::string_view::npos) return line.size();
  return quote > value && line[quote - 1] == '\\' ? quote - 1 : quote;
}

// Where the line that starts at `start` ends: at a line feed, or at a carriage return that
// is neither followed by one nor the last character (a CR LF line keeps its CR, which is
// hidden with the rest of the line).
std::size_t LineEnd(std::string_view text, std::size_t start) {
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '\n') return i;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] != '\n') return i;
  }
  return text.size();
}

// Each header line with a secret name keeps its name and colon; the rest of the line (a
// carriage return included) becomes the mask, and so do the lines that continue it (those
// that start with a blank). A header quoted in a message is hidden to the end of the line
// or of the quoted message.
std::string MaskHeaderLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool continuing = false;
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    std::size_t line_end = LineEnd(text, line_start);
    std::string_view line = text.substr(line_start, line_end - line_start);
    std::string_view rest = line;
    std::size_t value = std::string_view::npos;
    std::size_t value_end = line.size();
    if (continuing && !line.empty() && IsBlank(line[0])) {
      value = 0;
      while (value < line.size() && IsBlank(line[value])) ++value;
    } else {
      value = SecretHeaderValueStart(line);
      continuing = value != std::string_view::npos;
      if (!continuing) {
        value = QuotedSecretHeaderValueStart(line);
        if (value != std::string_view::npos) value_end = QuotedHeaderValueEnd(line, value);
      }
    }
    if (value != std::string_view::npos) rest = line.substr(value, value_end - value);
    if (value == std::string_view::npos || rest.empty() || rest == "\r" ||
        rest.starts_with(kPrivateDataPlaceholder)) {
      out.append(line);
    } else {
      out.append(line.substr(0, value));
      out.append(kPrivateDataPlaceholder);
      out.append(line.substr(value_end));
    }
    if (line_end == text.size()) break;
    out.push_back(text[line_end]);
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
  while (end < text.size() &&
         std::string_view(",}]\r\n").find(text[end]) == std::string_view::npos) {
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

// The inside of the JSON string at `start` as JSON reads it, whether it is closed or cut.
std::string StringTextAt(std::string_view text, std::size_t start) {
  StringSpan span = ScanString(text, start);
  return DecodeJsonText(text.substr(start + 1, span.end - start - 1 - (span.closed ? 1 : 0)));
}

// Whether the value at `start` is a whole string that a secret name shows all the same (a
// URL without a user part under a name that names an endpoint).
bool IsShownStringUnder(std::string_view name, std::string_view text, std::size_t start) {
  if (start >= text.size() || text[start] != '"' || !NamesAnEndpoint(name)) return false;
  if (!ScanString(text, start).closed) return false;
  return IsShownUnderSecretName(name, StringTextAt(text, start));
}

// Where the values stand that an object hides by a sibling, read as MaskJsonMembers reads
// the text: those of "value" members in an object whose "name" or "key" member holds a
// secret name ({"name":"rootPassword","value":"..."}), whichever comes first. Sorted.
std::vector<std::size_t> ValuesNamedBySiblings(std::string_view text) {
  struct Frame {
    explicit Frame(bool is_object) : object(is_object) {}
    bool object;
    bool names_secret = false;
    std::vector<std::size_t> values;
  };
  std::vector<std::size_t> hidden;
  std::vector<Frame> frames{Frame(true)};  // text that is no JSON is read as one object
  auto close = [&] {
    Frame& frame = frames.back();
    if (frame.names_secret) hidden.insert(hidden.end(), frame.values.begin(), frame.values.end());
    frames.pop_back();
  };
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      StringSpan span = ScanString(text, i);
      std::size_t colon = span.closed ? SkipSpaces(text, span.end) : text.size();
      if (colon < text.size() && text[colon] == ':' && frames.back().object) {
        std::string key = DecodeJsonText(text.substr(i + 1, span.end - i - 2));
        std::size_t value = SkipSpaces(text, colon + 1);
        if (IsValueMember(key)) {
          frames.back().values.push_back(value);
        } else if (IsNamingMember(key) && value < text.size() && text[value] == '"' &&
                   NamesASecret(key, StringTextAt(text, value))) {
          frames.back().names_secret = true;
        }
      }
      i = span.end;
      continue;
    }
    if (c == '{' || c == '[') {
      frames.emplace_back(c == '{');
    } else if ((c == '}' || c == ']') && frames.size() > 1 && frames.back().object == (c == '}')) {
      close();  // a bracket that closes nothing open is no structure
    }
    ++i;
  }
  while (!frames.empty()) close();
  std::sort(hidden.begin(), hidden.end());
  return hidden;
}

// Reads the text as JSON reads it, string by string, so that text inside a value is never
// taken for a key: a member whose name is secret has its value hidden, and so does the
// value of an object that a sibling names secret; any other string is masked inside.
std::string MaskJsonMembers(std::string_view text, bool cut) {
  std::string out;
  out.reserve(text.size());
  const std::vector<std::size_t> named = ValuesNamedBySiblings(text);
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
        std::string key = DecodeJsonText(quoted_key.substr(1, quoted_key.size() - 2));
        std::size_t value = SkipSpaces(text, colon + 1);
        bool secret = (IsSecretName(key) && !IsShownStringUnder(key, text, value)) ||
                      std::binary_search(named.begin(), named.end(), value);
        if (secret) {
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
    std::string name = found ? DecodeJsonText(text.substr(open + 1, close - open - 1)) : "";
    if (!found || !IsSecretName(name)) continue;
    std::size_t value = SkipSpaces(text, colon + 1);
    if (IsShownStringUnder(name, text, value)) continue;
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

// Where the inside of a value in quotes that opens at `quote` ends (password="..." as an
// attribute or in a message): at the same quote on that line, or at the line's end. npos
// when the quote rather closes a JSON string that ends with the name ("...?token=","n":1):
// the inside of that string is masked as a text of its own.
std::size_t QuotedValueEnd(std::string_view text, std::size_t quote) {
  if (quote + 1 >= text.size() ||
      std::string_view(",:}] \t\r\n").find(text[quote + 1]) != std::string_view::npos) {
    return std::string_view::npos;
  }
  std::size_t i = quote + 1;
  while (i < text.size() && text[i] != text[quote] && !IsLineEnd(text[i])) ++i;
  return i;
}

// name=value, in form bodies, query strings and wherever else it shows: the value of a
// secret name (read with its %-escapes) becomes the mask; so does a value after blanks
// (password= S), and the inside of a value in quotes, also with blanks around the equals
// sign as in an XML attribute (password = "S").
std::string MaskFormFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t equals = text.find('='); equals != std::string_view::npos;
       equals = text.find('=', equals + 1)) {
    if (equals < copied) continue;
    std::size_t name_end = equals;
    while (name_end > copied && IsBlank(text[name_end - 1])) --name_end;
    std::size_t name = name_end;
    while (name > copied && IsFormNameChar(text[name - 1])) --name;
    if (name == name_end || !IsSecretName(DecodePercents(text.substr(name, name_end - name)))) {
      continue;
    }
    std::size_t value = equals + 1;
    while (value < text.size() && IsBlank(text[value])) ++value;
    std::size_t end = std::string_view::npos;
    if (value < text.size() && (text[value] == '"' || text[value] == '\'')) {
      end = QuotedValueEnd(text, value);
      ++value;
    } else if (name_end == equals) {
      end = FormValueEnd(text, value);
    }
    if (end == std::string_view::npos || end <= value) continue;  // an empty value hides nothing
    if (text.substr(value).starts_with(kPrivateDataPlaceholder)) continue;
    out.append(text.substr(copied, value - copied));
    out.append(kPrivateDataPlaceholder);
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
}

// ---- XML elements ---------------------------------------------------------------------------

bool IsXmlNameChar(char c) {
  return IsAsciiLetterOrDigit(c) || c == '_' || c == '-' || c == '.' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// <password>S</password>: the content of an element with a secret name becomes the mask:
// its text up to the next tag or double quote, or, when only blanks stand before a child
// element, all up to the next end tag (in a text cut short, to the cut when none follows).
// Its attributes are form fields (above).
std::string MaskXmlElements(std::string_view text, bool cut) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  // Searched forward only, so that the whole walk stays linear.
  std::size_t next_end_tag = 0;
  std::size_t next_quote = 0;
  for (std::size_t open = text.find('<'); open != std::string_view::npos;
       open = text.find('<', open + 1)) {
    if (open < copied) continue;
    std::size_t tag_end = open + 1;
    while (tag_end < text.size() && IsXmlNameChar(text[tag_end])) ++tag_end;
    std::string_view name = text.substr(open + 1, tag_end - open - 1);
    if (name.empty() || !IsSecretName(name)) continue;
    while (tag_end < text.size() && text[tag_end] != '>' && text[tag_end] != '<') ++tag_end;
    if (tag_end >= text.size() || text[tag_end] != '>' || text[tag_end - 1] == '/') continue;
    std::size_t content = tag_end + 1;
    // A double quote ends it too: in JSON it closes the string that holds the element, whose
    // inside is masked as a text of its own.
    std::size_t end = std::min(text.find_first_of("<\"", content), text.size());
    if (end < text.size() && text[end] == '"' && end > content && text[end - 1] == '\\') --end;
    auto blank = [&](std::size_t until) {
      return text.substr(content, until - content).find_first_not_of(" \t\r\n") ==
             std::string_view::npos;
    };
    if (blank(end) && end + 1 < text.size() && text[end] == '<' && text[end + 1] != '/') {
      if (next_end_tag != std::string_view::npos && next_end_tag < end)
        next_end_tag = text.find("</", end);
      if (next_quote != std::string_view::npos && next_quote < end)
        next_quote = text.find('"', end);
      // Not past a double quote, which may close the JSON string that holds the element.
      if (next_end_tag < next_quote) {
        end = next_end_tag;
      } else if (next_end_tag == next_quote && cut) {  // neither follows
        end = text.size();
      }
    }
    if (blank(end) || text.substr(content).starts_with(kPrivateDataPlaceholder)) continue;
    out.append(text.substr(copied, content - copied));
    out.append(kPrivateDataPlaceholder);
    copied = end;
  }
  out.append(text.substr(copied));
  return out;
}

// Header lines first (line by line), then JSON while every string is still whole (read
// string by string, and from behind every colon), then form fields, XML elements and URLs
// in what is left: the steps after JSON only ever hide more.
std::string SanitizeText(std::string_view text, bool cut) {
  std::string masked = MaskNamesBeforeColons(MaskJsonMembers(MaskHeaderLines(text), cut));
  return MaskUrlPasswords(MaskXmlElements(MaskFormFields(masked), cut), cut);
}

// Whether a name holds a secret word as its ASCII letters and digits spell it.
bool IsSecretAsWritten(std::string_view name) {
  std::string folded = Folded(name);
  for (std::string_view word : kSecretWords) {
    if (folded.find(word) != std::string::npos) return true;
  }
  bool secret = false;
  std::string_view last;  // the last word of letters
  ForEachNameWord(name, [&](std::string_view word) {
    for (std::string_view short_word : kSecretNameWords)
      secret = secret || IsWord(word, short_word);
    if (!IsAsciiDigit(word.front())) last = word;
  });
  return secret || (last.size() == kSecretLastWord.size() && IsWord(last, kSecretLastWord));
}

// The name with each character that the record readers take for an ASCII letter when they
// match a member's key to a field (the KELVIN SIGN for k, the LONG S for s) written as that
// letter, in lower case: the readers' own rule says which, so the two cannot drift apart.
std::string WithTheLettersTheReadersFold(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    if (static_cast<unsigned char>(name[i]) < 0x80) {
      out.push_back(name[i++]);
      continue;
    }
    std::size_t size = toolkit::DecodeRune(name, i).size;
    std::string_view character = name.substr(i, size);
    char letter = 0;
    for (char c = 'a'; c <= 'z' && letter == 0; ++c) {
      if (toolkit::JsonKeyMatches(character, std::string_view(&c, 1))) letter = c;
    }
    if (letter != 0) {
      out.push_back(letter);
    } else {
      out.append(character);
    }
    i += size;
  }
  return out;
}

}  // namespace

bool IsSecretName(std::string_view name) {
  if (IsSecretAsWritten(name)) return true;
  // Only a name beyond ASCII holds a character that the readers fold.
  if (std::all_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return false;
  }
  std::string letters = WithTheLettersTheReadersFold(name);
  return letters != name && IsSecretAsWritten(letters);
}

bool NamesAnEndpoint(std::string_view name) {
  std::string folded = Folded(name);
  for (std::string_view ending : {"endpoint", "endpoints", "url", "urls", "uri", "uris"}) {
    if (folded.ends_with(ending)) return true;
  }
  return false;
}

bool IsShownUnderSecretName(std::string_view name, std::string_view value) {
  if (!NamesAnEndpoint(name)) return false;
  if (!IsUrlWithoutAUserPart(value)) return false;
  // Nor one in which anything else is hidden (a token in its query).
  return Sanitize(value) == value;
}

bool IsNamingMember(std::string_view member) {
  return member == "name" || member == "key" || member == "Name" || member == "Key";
}

bool NamesASecret(std::string_view member, std::string_view text) {
  return IsNamingMember(member) && IsSecretName(text);
}

bool IsValueMember(std::string_view member) { return member == "value" || member == "Value"; }

std::string Sanitize(std::string_view text) { return SanitizeText(text, false); }

std::string SanitizeCutShort(std::string_view text) { return SanitizeText(text, true); }

}  // namespace zt::sdk::trace
