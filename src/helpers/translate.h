// The core translation as the runtime services call it: the English text is the id,
// {{.Name}} fields are filled from the map. Stands in until the shell's translation
// is in place; the call sites stay as they are when it forwards there.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zt::helpers {

using TranslationFields = std::map<std::string, std::string, std::less<>>;

std::string Translate(std::string_view id, const TranslationFields& fields = {});

}  // namespace zt::helpers
