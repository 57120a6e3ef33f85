#include "commands/kit/shared_texts.h"

#include "runtime/core_i18n/i18n.h"

namespace zt::commands::kit {

std::string NoOrganizationsText() { return i18n::T("No organizations were found."); }

}  // namespace zt::commands::kit
