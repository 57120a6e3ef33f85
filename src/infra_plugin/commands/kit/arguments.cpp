/*
 * Turns an sk command's positional arguments into checked values or ready usage errors: the count
 * is tested first, then the text at an index is parsed as a number.
 */
#include "infra_plugin/commands/kit/arguments.h"

#include "infra_plugin/commands/kit/errors.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::kit {

Status RequireArguments(const cmdline::Context& context, std::size_t count) {
  if (context.NArg() == count) return {};
  constexpr std::string_view kMessages[] = {
      "Incorrect Usage: This command requires one argument.",
      "Incorrect Usage: This command requires two arguments.",
      "Incorrect Usage: This command requires three arguments.",
  };
  // `count` has to be 1 to 3, since count - 1 indexes the table: 2 picks the "two arguments" text.
  return Fail(UsageError(kMessages[count - 1]));
}

Result<std::int64_t> IdArgument(const cmdline::Context& context, std::size_t index,
                                std::string_view message_id, bool at_least_one) {
  auto id = toolkit::ParseInt64(context.Arg(index));
  // With `at_least_one`, "0" and "-5" parse but are refused with the same message as "abc";
  // without it both are returned.
  if (!id || (at_least_one && *id < 1)) return Fail(UsageError(message_id));
  return *id;
}

Result<std::int64_t> OnlyIdArgument(const cmdline::Context& context, std::string_view message_id,
                                    bool at_least_one) {
  if (auto count = RequireArguments(context, 1); !count) return Fail(count.error());
  return IdArgument(context, 0, message_id, at_least_one);
}

}  // namespace zt::infra_plugin::commands::kit
