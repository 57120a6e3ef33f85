// What the "sk vs" commands share: their class's base (the run's UI and virtual server
// manager), the server id argument, the failed read of a server, and the steps of the power
// and state commands, which act on one server given by its id and ask first unless forced.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::vs {

// A command over the run's UI and virtual server manager; one that needs another manager
// takes it from the set in its own constructor.
class VsCommand {
 public:
  VsCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui), VirtualServerManager(*managers.VirtualServerManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::VirtualServerManager& VirtualServerManager;
};

// The one positional argument as a server id, or the usage error.
Result<std::int64_t> ServerIdArgument(const cmdline::Context& context);

// "Failed to get virtual server instance: <id>." and the API's text, exit code 2.
Error GetFailed(std::int64_t id, const Error& error);

// The message ids of one confirmed command; fields VsId and VsID hold the id.
struct StateTexts {
  std::string_view confirm;
  std::string_view success;
  std::string_view failure;  // ends with a line feed; the error's text follows
  bool hard_with_soft_refused = false;
};

// Argument, hard/soft check, question, call, report. `call` returns the failure, if any;
// `failed` turns it into the exit error (the failure text and code 2 unless it says other).
Status RunStateCommand(sdk::terminal::UI& ui, const cmdline::Context& context,
                       const StateTexts& texts, const std::function<Status(std::int64_t)>& call,
                       const std::function<Error(std::int64_t, const Error&)>& failed = {});

}  // namespace zt::infra_plugin::commands::vs
