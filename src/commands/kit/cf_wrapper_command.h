// A core command that hands its words to the Cloud Foundry tool: an optional usage check
// before the definition's requirements, an optional step after them (which may silence the
// announcement or check more), then the Cloud Foundry command followed by every word typed
// after the command's name, unparsed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "commands/command.h"
#include "runtime/cf_executor/cf_executor.h"

namespace zt::commands::kit {

// True when the arguments are acceptable.
using CheckUsageFunc = std::function<bool(const cmdline::Context& context)>;
// Checks requirements; may set Silent in the options.
using BeforeFunc =
    std::function<Status(cmdline::Context& context, runtime::cf_executor::InvokeOptions& options)>;
// The executor is asked for only when the tool runs, so a table of wrappers builds none.
using ExecutorSource = std::function<runtime::cf_executor::Interface&()>;

class CFWrapperCommand final : public Command {
 public:
  CFWrapperCommand(std::string cf_command, ExecutorSource executor,
                   CheckUsageFunc check_usage = nullptr, BeforeFunc before = nullptr)
      : CFCommand(std::move(cf_command)),
        Executor(std::move(executor)),
        CheckUsage(std::move(check_usage)),
        Before(std::move(before)) {}

  // A failing usage check is ErrInvalidUsage and starts nothing.
  Status CheckBeforeRequirements(cmdline::Context& context) override;
  // The tool's exit status comes back as the executor's exit error.
  Status Run(cmdline::Context& context) override;

  std::string CFCommand;
  ExecutorSource Executor;
  CheckUsageFunc CheckUsage;
  BeforeFunc Before;
};

// True when exactly n positional arguments are left after the flags.
CheckUsageFunc NArgEqual(std::size_t n);

}  // namespace zt::commands::kit
