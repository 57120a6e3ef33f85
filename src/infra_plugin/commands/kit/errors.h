// The exit errors every sk command ends a failed run with: a wrong use of the command (exit
// code 1) and a failure of the API (code 2, the sentence followed by the API's own text).
#pragma once

#include <string_view>

#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::kit {

// The translated "Incorrect Usage: ..." text (or another refusal of the input) with exit
// code 1, or `code` for the few commands whose usage errors exit otherwise.
Error UsageError(std::string_view message_id, const i18n::Fields& fields = {}, int code = 1);
// The translated sentence (ending in a line break) followed by the error's text, code 2
// unless `code` says otherwise.
Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause,
                   int code = 2);
// The API reported the object as not found.
bool IsObjectNotFound(const Error& error);

}  // namespace zt::infra_plugin::commands::kit
