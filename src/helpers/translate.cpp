/*
 * Copies the id from left to right, putting field values in place of placeholders; a value is
 * never scanned again, so braces inside it stay as text.
 */
#include "helpers/translate.h"

namespace zt::helpers {

std::string Translate(std::string_view id, const TranslationFields& fields) {
  std::string out;
  std::size_t pos = 0;
  while (pos < id.size()) {
    std::size_t open = id.find("{{.", pos);
    if (open == std::string_view::npos) break;
    std::size_t close = id.find("}}", open);
    if (close == std::string_view::npos) break;
    out.append(id.substr(pos, open - pos));
    std::string_view name = id.substr(open + 3, close - open - 3);
    auto it = fields.find(name);
    if (it != fields.end()) {
      out.append(it->second);
    } else {
      // An unknown name keeps its whole placeholder, both closing braces included.
      out.append(id.substr(open, close + 2 - open));
    }
    pos = close + 2;
  }
  out.append(id.substr(pos));
  return out;
}

}  // namespace zt::helpers
