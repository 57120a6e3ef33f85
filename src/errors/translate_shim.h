// Stand-ins for the core translation function and the colours, in one place so that the
// real ones replace them here alone. T returns the message id (the English text) with its
// {{.Field}} placeholders filled from the map in one pass (a filled-in value is never read
// again); the colours return the text unchanged.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zt::errors {

using TranslateFields = std::map<std::string, std::string, std::less<>>;

inline std::string T(std::string_view id, const TranslateFields& fields = {}) {
  std::string text;
  std::size_t from = 0;
  while (true) {
    std::size_t open = id.find("{{.", from);
    std::size_t close = open == std::string_view::npos ? open : id.find("}}", open + 3);
    if (close == std::string_view::npos) break;
    auto field = fields.find(id.substr(open + 3, close - open - 3));
    text.append(id.substr(from, open - from));
    if (field != fields.end()) {
      text.append(field->second);
    } else {
      text.append(id.substr(open, close + 2 - open));
    }
    from = close + 2;
  }
  text.append(id.substr(from));
  return text;
}

inline std::string CommandColor(std::string_view text) { return std::string(text); }
inline std::string EntityNameColor(std::string_view text) { return std::string(text); }

}  // namespace zt::errors
