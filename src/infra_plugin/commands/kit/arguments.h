// The positional arguments of an sk command: how many it takes and the identifiers among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::infra_plugin::commands::kit {

// Exactly `count` (1 to 3) positional arguments, else "Incorrect Usage: This command requires
// one argument." (two, three), exit code 1.
Status RequireArguments(const cmdline::Context& context, std::size_t count);
// The argument at `index` as a signed 64-bit decimal number (and at least 1 when
// `at_least_one`), else the usage error `message_id`.
Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id, bool at_least_one = false);
// Exactly one argument, read as IdArgument reads it.
Result<std::int64_t> OnlyIdArgument(const cmdline::Context& context, std::string_view message_id,
                                    bool at_least_one = false);

}  // namespace zt::infra_plugin::commands::kit
