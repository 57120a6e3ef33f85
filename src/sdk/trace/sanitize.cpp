#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/trace/trace.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_writer.h"

namespace zt::sdk::trace {
namespace {

// Header lines whose value is a credential; every "X-Auth-" header counts too.
constexpr std::array<std::string_view, 5> kHeaderNames = {
    "authorization", "proxy-authorization", "x-auth-token", "cookie", "set-cookie"};
constexpr std::string_view kAuthHeaderPrefix = "x-auth-";
// A form field or query parameter is masked when its name ends in one of these: "token"
// takes in refresh_token, the identity tokens of UAA grants (iam_token, ...) and page tokens;
// the infrastructure token exchange sends its second factors as securityCode and
// securityQuestionAnswer.
constexpr std::array<std::string_view, 11> kFormFieldSuffixes = {
    "password",    "token",       "apikey",       "api_key",
    "passcode",    "secret",      "passphrase",   "private_key",
    "credentials", "securitycode", "securityquestionanswer"};
// A JSON member is masked when its key, as JSON reads it and with "_" and "-" left out,
// contains one of these (so "api_key", "apiKey" and "api-key" all count); service keys and
// bindings carry whole credential objects under "credentials".
constexpr std::array<std::string_view, 8> kJsonKeyWords = {
    "token", "password", "apikey", "passcode", "secret", "privatekey", "passphrase", "credentials"};
// A JSON member is masked too when its whole key is one of these: a certificate upload
// sends its private key as "key" (a word too common to look for inside other keys).
constexpr std::array<std::string_view, 1> kJsonExactKeys = {"key"};
// A JSON document held in a string is masked too, this many levels down.
constexpr int kMaxEmbeddedDepth = 4;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         StartsWithIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (StartsWithIgnoringCase(text.substr(i), word)) return true;
  }
  return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsHeaderNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// The length of "Name: " when the line is a credential header line, else 0.
std::size_t CredentialHeaderPrefix(std::string_view line) {
  std::size_t name_end = 0;
  while (name_end < line.size() && IsHeaderNameChar(line[name_end])) ++name_end;
  if (name_end == 0 || name_end + 1 >= line.size() || line[name_end] != ':' ||
      line[name_end + 1] != ' ') {
    return 0;
  }
  std::string_view name = line.substr(0, name_end);
  bool credential = StartsWithIgnoringCase(name, kAuthHeaderPrefix);
  for (std::string_view known : kHeaderNames) {
    if (name.size() == known.size() && StartsWithIgnoringCase(name, known)) credential = true;
  }
  return credential ? name_end + 2 : 0;
}

// Each header line that names a credential keeps its name; the rest of the line (a
// carriage return included) becomes the mask.
std::string MaskHeaderLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t line_start = 0;
  while (line_start <= text.size()) {
    std::size_t line_end = text.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = text.size();
    std::string_view line = text.substr(line_start, line_end - line_start);
    if (std::size_t prefix = CredentialHeaderPrefix(line); prefix > 0) {
      out.append(line.substr(0, prefix));
      out.append(kPrivateDataPlaceholder);
    } else {
      out.append(line);
    }
    if (line_end == text.size()) break;
    out.push_back('\n');
    line_start = line_end + 1;
  }
  return out;
}

// Where a form or query value that starts at `i` ends: at "&", a double quote (an escaped
// one keeps its backslash), white space or the end of the text.
std::size_t FormValueEnd(std::string_view text, std::size_t i) {
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&' || c == '"' || IsBlank(c)) return i;
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') return i;
  }
  return i;
}

// name=value, in form bodies, query strings and wherever else it shows: the value becomes
// the mask.
std::string MaskFormFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    out.push_back(c);
    ++i;
    if (c != '=') continue;
    std::string_view before = text.substr(0, i - 1);
    bool secret = false;
    for (std::string_view suffix : kFormFieldSuffixes) {
      if (EndsWithIgnoringCase(before, suffix)) secret = true;
    }
    if (!secret || text.substr(i).starts_with(kPrivateDataPlaceholder)) continue;
    std::size_t end = FormValueEnd(text, i);
    if (end == i) continue;  // an empty value hides nothing
    out.append(kPrivateDataPlaceholder);
    i = end;
  }
  return out;
}

bool IsUserInfoEnd(char c) {
  return c == '/' || c == '?' || c == '#' || c == '"' || c == '\\' || c == '<' || c == '>' ||
         IsBlank(c);
}

// The next "://", or its form inside a JSON string, ":\/\/": where it starts and how long.
std::pair<std::size_t, std::size_t> FindSchemeSeparator(std::string_view text, std::size_t from) {
  std::size_t plain = text.find("://", from);
  std::size_t escaped = text.find(":\\/\\/", from);
  if (escaped < plain) return {escaped, 5};
  return {plain, 3};
}

// scheme://user:password@host: the password becomes the mask.
std::string MaskUrlPasswords(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (true) {
    auto [scheme_end, separator] = FindSchemeSeparator(text, i);
    if (scheme_end == std::string_view::npos) break;
    std::size_t authority = scheme_end + separator;
    std::size_t end = authority;
    while (end < text.size() && !IsUserInfoEnd(text[end])) ++end;
    std::string_view part = text.substr(authority, end - authority);
    std::size_t at = part.rfind('@');
    std::size_t colon = at == std::string_view::npos ? at : part.substr(0, at).find(':');
    out.append(text.substr(i, authority - i));
    if (colon != std::string_view::npos && colon + 1 < at) {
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

// The end (just past the closing quote) of the JSON string that opens at `start`, or npos
// when no string opens there: one that reaches a line end or the end of the text.
std::size_t JsonStringEnd(std::string_view text, std::size_t start) {
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      ++i;  // the escaped character, a backslash or a quote included
      if (i < text.size() && (text[i] == '\n' || text[i] == '\r')) return std::string_view::npos;
      continue;
    }
    if (c == '"') return i + 1;
    if (c == '\n' || c == '\r') return std::string_view::npos;
  }
  return std::string_view::npos;
}

// The end of the object or array that opens at `start` (strings inside skipped whole), or
// the end of the text when it is cut short: what follows a secret key is hidden either way.
std::size_t JsonCompoundEnd(std::string_view text, std::size_t start) {
  int depth = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      std::size_t end = JsonStringEnd(text, i);
      if (end == std::string_view::npos) return text.size();
      i = end - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
    }
  }
  return text.size();
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Where a string that opens at `start` and never closes stops: at a line end, even one
// right after a backslash (JSON escapes no raw line break, and the next line must be read
// afresh, its member names with it), or at the end of the text (a body cut short).
std::size_t UnclosedStringEnd(std::string_view text, std::size_t start) {
  std::size_t i = start + 1;
  while (i < text.size() && text[i] != '\n' && text[i] != '\r') {
    i += text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n' && text[i + 1] != '\r' ? 2 : 1;
  }
  return std::min(i, text.size());
}

// The end of the value at `start` that a secret key hides whole: a string (one cut short
// too: what shows of it is hidden), an object, an array or a number; npos for anything
// else (true, false, null, no value), which stays.
std::size_t MaskedValueEnd(std::string_view text, std::size_t start) {
  if (start >= text.size()) return std::string_view::npos;
  char c = text[start];
  if (c == '"') {
    std::size_t end = JsonStringEnd(text, start);
    return end != std::string_view::npos ? end : UnclosedStringEnd(text, start);
  }
  if (c == '{' || c == '[') return JsonCompoundEnd(text, start);
  if (c == '-' || (c >= '0' && c <= '9')) {
    std::size_t end = start;
    while (end < text.size() && IsNumberChar(text[end])) ++end;
    return end;
  }
  return std::string_view::npos;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i, bool line_ends_too) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' ||
                             (line_ends_too && (text[i] == '\n' || text[i] == '\r')))) {
    ++i;
  }
  return i;
}

// `quoted_key` is the key as written, quotes and escapes included: "cred\u0065ntials" is
// read as JSON reads it before the words are looked for.
bool IsSecretKey(std::string_view quoted_key) {
  std::string decoded;
  std::string_view key = quoted_key.substr(1, quoted_key.size() - 2);
  if (key.find('\\') != std::string_view::npos) {
    if (auto value = toolkit::ParseJson(quoted_key); value && value->is_string()) {
      decoded = value->get<std::string>();
      key = decoded;
    }
  }
  std::string words;
  words.reserve(key.size());
  for (char c : key) {
    if (c != '_' && c != '-') words.push_back(c);
  }
  for (std::string_view word : kJsonKeyWords) {
    if (ContainsIgnoringCase(words, word)) return true;
  }
  for (std::string_view exact : kJsonExactKeys) {
    if (key.size() == exact.size() && StartsWithIgnoringCase(key, exact)) return true;
  }
  return false;
}

std::string SanitizeJsonAt(std::string_view text, int depth);

// A string (quotes included) that holds JSON of its own is masked inside; any other string
// comes back unchanged, byte for byte.
std::string MaskEmbeddedJson(std::string_view quoted, int depth) {
  if (depth >= kMaxEmbeddedDepth || quoted.find("\\\"") == std::string_view::npos) {
    return std::string(quoted);
  }
  auto decoded = toolkit::ParseJson(quoted);
  if (!decoded || !decoded->is_string()) return std::string(quoted);
  const std::string& inner = decoded->get_ref<const std::string&>();
  std::string masked = SanitizeJsonAt(inner, depth + 1);
  if (masked == inner) return std::string(quoted);
  return toolkit::QuoteJsonString(masked, /*escape_html=*/false);
}

// Strings are scanned whole, escapes included, so that a value ending in an escaped
// backslash is still hidden and the text inside a value is never taken for a key.
std::string SanitizeJsonAt(std::string_view text, int depth) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      out.push_back(text[i++]);
      continue;
    }
    std::size_t key_end = JsonStringEnd(text, i);
    if (key_end == std::string_view::npos) {
      out.push_back(text[i++]);
      continue;
    }
    std::size_t colon = SkipBlanks(text, key_end, true);
    if (colon < text.size() && text[colon] == ':') {
      std::size_t value = SkipBlanks(text, colon + 1, true);
      std::string_view key = text.substr(i + 1, key_end - i - 2);
      if (IsSecretKey(text.substr(i, key_end - i))) {
        if (std::size_t value_end = MaskedValueEnd(text, value);
            value_end != std::string_view::npos) {
          out.push_back('"');
          out.append(key);
          out.append("\":\"");
          out.append(kPrivateDataPlaceholder);
          out.push_back('"');
          i = value_end;
          continue;
        }
      } else if (value < text.size() && text[value] == '"') {
        if (std::size_t value_end = JsonStringEnd(text, value);
            value_end != std::string_view::npos) {
          out.append(text.substr(i, value - i));
          out.append(MaskEmbeddedJson(text.substr(value, value_end - value), depth));
          i = value_end;
          continue;
        }
      }
      out.append(text.substr(i, key_end - i));
      i = key_end;
      continue;
    }
    // A string that is no key: an array element, or text that holds JSON of its own.
    out.append(MaskEmbeddedJson(text.substr(i, key_end - i), depth));
    i = key_end;
  }
  return out;
}

}  // namespace

std::string SanitizeJson(std::string_view text) { return SanitizeJsonAt(text, 0); }

// The JSON step sees the text before anything else changes it, so that every JSON string
// is read whole; the other steps only ever hide more.
std::string Sanitize(std::string_view text) {
  return MaskUrlPasswords(MaskFormFields(SanitizeJson(MaskHeaderLines(text))));
}

}  // namespace zt::sdk::trace
