// What the "sk hardware" commands share: their class's base (the run's UI and hardware
// server manager), the server id argument, the steps of the commands that act on one server,
// the cost table of an order, and the kit's steps they use.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/edit_report.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "infra_plugin/commands/kit/sort_keys.h"
#include "infra_plugin/managers/hardware_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Product_Item_Price;
}

namespace zt::infra_plugin::commands::hardware {

using kit::ConfirmUnlessForced;
using kit::FailureError;
using kit::FindSortOrder;
using kit::OnlyIdArgument;
using kit::ReportEditResults;
using kit::SortKey;
using kit::UsageError;

// A command over the run's UI and hardware server manager.
class HardwareCommand {
 public:
  HardwareCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : UI(ui), HardwareManager(*managers.HardwareServerManager) {}

 protected:
  sdk::terminal::UI& UI;
  managers::HardwareServerManager& HardwareManager;
};

// The one positional argument as a server id, or the usage error.
Result<std::int64_t> HardwareIdArgument(const cmdline::Context& context);

// The message ids of a command that acts on one server; the field ID holds its id.
struct ServerActionTexts {
  std::string_view confirm;  // empty: the command never asks
  std::string_view success;
  std::string_view failure;  // ends with a line feed; the error's text follows
};

// Argument, question unless forced, call, "OK" and the success line. `failed` makes the
// exit error of a failed call when it is not the failure text with code 2.
Status RunServerAction(sdk::terminal::UI& ui, const cmdline::Context& context,
                       const ServerActionTexts& texts,
                       const std::function<Status(std::int64_t)>& call,
                       const std::function<Error(std::int64_t, const Error&)>& failed = {});

// The "item"/"cost" table of priced items and its "Total monthly cost" row.
void PrintCosts(sdk::terminal::UI& ui,
                const std::vector<infra_api::datatypes::Product_Item_Price>& prices);

}  // namespace zt::infra_plugin::commands::hardware
