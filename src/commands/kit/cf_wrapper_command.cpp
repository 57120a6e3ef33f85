/*
 * Builds one word list for the Cloud Foundry executor and passes its status back; the usage check
 * is a separate earlier step, while the second hook runs inside Run and shares its options.
 */
#include "commands/kit/cf_wrapper_command.h"

#include <vector>

#include "runtime/error_kinds/errors.h"

namespace zt::commands::kit {

Status CFWrapperCommand::CheckBeforeRequirements(cmdline::Context& context) {
  if (CheckUsage && !CheckUsage(context)) return Fail(runtime::error_kinds::ErrInvalidUsage());
  return {};
}

Status CFWrapperCommand::Run(cmdline::Context& context) {
  runtime::cf_executor::InvokeOptions options;
  if (Before) {
    if (auto status = Before(context, options); !status) return status;
  }
  // The command word must come first, and the raw words keep flags as they were typed.
  std::vector<std::string> args{CFCommand};
  args.insert(args.end(), context.RawArgs().begin(), context.RawArgs().end());
  return Executor().InvokeWithOptions(args, options);
}

CheckUsageFunc NArgEqual(std::size_t n) {
  return [n](const cmdline::Context& context) { return context.NArg() == n; };
}

}  // namespace zt::commands::kit
