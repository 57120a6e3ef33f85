// Texts that commands of several namespaces say alike, built in one place each.
#pragma once

#include <string>

namespace zt::commands::kit {

// "No organizations were found.": the org listing and the org choice of "target".
std::string NoOrganizationsText();

}  // namespace zt::commands::kit
