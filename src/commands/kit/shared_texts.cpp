/*
 * Builds the shared texts through the translation look-up at each call.
 */
#include "commands/kit/shared_texts.h"

#include "runtime/i18n/i18n.h"

namespace zt::commands::kit {

std::string NoOrganizationsText() { return runtime::i18n::T("No organizations were found."); }

}  // namespace zt::commands::kit
