// The steps the load balancer, IPsec and firewall commands share: their exit errors, the
// identifier arguments and the confirmation question.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmdline/context.h"
#include "infra_plugin/i18n/i18n.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::kit {

// The translated usage message with exit code 1.
Error UsageError(std::string_view message_id, const i18n::Fields& fields = {});
// The translated failure text followed directly by the error's text, exit code 2.
Error FailureError(std::string_view message_id, const i18n::Fields& fields, const Error& cause);
inline Error FailureError(std::string_view message_id, const Error& cause) {
  return FailureError(message_id, {}, cause);
}

// "Incorrect Usage: This command requires one argument." (two, three) unless the command
// line has exactly `count` positional arguments.
Status RequireArguments(const cmdline::Context& context, std::size_t count);
// The argument at `index` as a signed decimal integer, or the usage error `message_id`.
Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id);

// True to go on: "-f" was given or the user said yes. A no prints "Aborted." and gives
// false; a prompt that cannot read an answer is its error with exit code 1.
Result<bool> ConfirmUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                                 std::string_view question);

}  // namespace zt::infra_plugin::commands::kit
