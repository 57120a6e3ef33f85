/*
 * Reads user data from a file and lets it through only when the whole content decodes as UTF-8.
 */
#include "infra_plugin/commands/kit/user_data.h"

#include "platform/files.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::kit {

bool IsUtf8Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    auto rune = toolkit::DecodeRune(text, at);
    if (!rune.valid) return false;
    // A valid rune moves on by its byte length: "aé" goes from 0 to 1 to 3 and ends. Empty text
    // passes.
    at += rune.size;
  }
  return true;
}

Result<std::string> ReadUserDataFile(std::string_view path) {
  auto content = platform::ReadWholeFile(path);
  if (!content) return content;
  if (!IsUtf8Text(*content)) return Fail("the file is not UTF-8 text", ErrorKind::kParse);
  return content;
}

}  // namespace zt::infra_plugin::commands::kit
