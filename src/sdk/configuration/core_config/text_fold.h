// Letter-case rules for names the user types (plug-in repository names).
#pragma once

#include <string>
#include <string_view>

namespace zt::sdk::configuration::core_config {

// The text with every letter in lower case (ASCII and the Latin-1, Greek and Cyrillic
// letters that have a simple lower-case form; other bytes unchanged).
std::string ToLowerText(std::string_view text);
// True when both texts are equal once lower-cased.
bool EqualFoldText(std::string_view a, std::string_view b);

}  // namespace zt::sdk::configuration::core_config
