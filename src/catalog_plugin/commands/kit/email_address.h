// The e-mail address rule of entry-copy's --provider-email.
#pragma once

#include <string_view>

namespace zt::catalog_plugin::commands::kit {

// Whether the whole text is an e-mail address by the pattern the catalog has always used.
bool IsEmailAddress(std::string_view text);

}  // namespace zt::catalog_plugin::commands::kit
