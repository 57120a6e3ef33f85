// The core translation function and the colours as the shared errors and the shell use
// them: fields given as plain texts.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"

namespace zt::runtime::error_kinds {

using TranslateFields = std::map<std::string, std::string, std::less<>>;

inline std::string T(std::string_view id, const TranslateFields& fields = {}) {
  if (fields.empty()) return runtime::i18n::T(id);
  runtime::i18n::Fields converted;
  for (const auto& [name, value] : fields) converted.emplace(name, value);
  return runtime::i18n::T(id, converted);
}

using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

}  // namespace zt::runtime::error_kinds
