#include <array>
#include <string>
#include <string_view>

#include "sdk/trace/trace.h"

namespace zt::sdk::trace {
namespace {

constexpr std::array<std::string_view, 2> kHeaderPrefixes = {"authorization: ", "x-auth-token: "};
// A form field is masked when its name ends in one of these: "token" takes in
// refresh_token and the identity tokens that UAA grants send (iam_token, ...).
constexpr std::array<std::string_view, 5> kFormFieldSuffixes = {"password", "token", "apikey",
                                                                "passcode", "client_secret"};
constexpr std::array<std::string_view, 4> kJsonKeyWords = {"token", "password", "apikey",
                                                           "passcode"};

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
    bool masked = false;
    for (std::string_view prefix : kHeaderPrefixes) {
      if (StartsWithIgnoringCase(line, prefix)) {
        out.append(line.substr(0, prefix.size()));
        out.append(kPrivateDataPlaceholder);
        masked = true;
        break;
      }
    }
    if (!masked) out.append(line);
    if (line_end == text.size()) break;
    out.push_back('\n');
    line_start = line_end + 1;
  }
  return out;
}

// name=value: the value up to the next "&" (or the end of the text) becomes the mask.
std::string MaskFormFields(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    out.push_back(c);
    ++i;
    if (c != '=') continue;
    std::string_view before = std::string_view(text).substr(0, i - 1);
    bool secret = false;
    for (std::string_view suffix : kFormFieldSuffixes) {
      if (EndsWithIgnoringCase(before, suffix)) secret = true;
    }
    if (!secret) continue;
    out.append(kPrivateDataPlaceholder);
    std::size_t next = text.find('&', i);
    i = next == std::string_view::npos ? text.size() : next;
  }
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

std::size_t SkipBlanks(std::string_view text, std::size_t i, bool line_ends_too) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' ||
                             (line_ends_too && (text[i] == '\n' || text[i] == '\r')))) {
    ++i;
  }
  return i;
}

}  // namespace

// Strings are scanned whole, escapes included, so that a value ending in an escaped
// backslash is still hidden and the text inside a value is never taken for a key.
std::string SanitizeJson(std::string_view text) {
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
    std::size_t colon = SkipBlanks(text, key_end, false);
    if (colon < text.size() && text[colon] == ':') {
      std::size_t value = SkipBlanks(text, colon + 1, true);
      std::size_t value_end = value < text.size() && text[value] == '"' ? JsonStringEnd(text, value)
                                                                        : std::string_view::npos;
      if (value_end != std::string_view::npos) {
        std::string_view key = text.substr(i + 1, key_end - i - 2);
        bool secret = false;
        for (std::string_view word : kJsonKeyWords) {
          if (ContainsIgnoringCase(key, word)) secret = true;
        }
        if (secret) {
          out.push_back('"');
          out.append(key);
          out.append("\":\"");
          out.append(kPrivateDataPlaceholder);
          out.push_back('"');
        } else {
          out.append(text.substr(i, value_end - i));
        }
        i = value_end;
        continue;
      }
    }
    out.append(text.substr(i, key_end - i));
    i = key_end;
  }
  return out;
}

std::string Sanitize(std::string_view text) {
  return SanitizeJson(MaskFormFields(MaskHeaderLines(text)));
}

}  // namespace zt::sdk::trace
