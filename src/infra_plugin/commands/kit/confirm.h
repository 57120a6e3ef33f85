// The question a changing sk command asks before it acts, which its force flag skips.
#pragma once

#include <functional>
#include <string_view>

#include "cmdline/context.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::kit {

// True to go on: -f/--force given with a true value (Given, flags.h: "--force=false" asks),
// or the translated `question` answered yes. A no prints "Aborted." and gives false; an
// answer that cannot be had is its error, exit code 1.
Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                                 std::string_view question);

// The message ids of a change that asks first; their fields are the caller's.
struct ConfirmedTexts {
  std::string_view question;
  std::string_view failure;  // ends with a line feed; the error's text follows
  std::string_view success;
};

// The question unless forced (as ConfirmUnlessForced), the call, "OK" and the success line.
Status RunConfirmed(sdk::terminal::UI& ui, const cmdline::Context& context,
                    const ConfirmedTexts& texts, const i18n::Fields& fields,
                    const std::function<Status()>& call);

}  // namespace zt::infra_plugin::commands::kit
