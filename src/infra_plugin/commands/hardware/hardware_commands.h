// The "sk hardware" commands: each holds the UI and the hardware server manager, made
// afresh for one run by the bindings.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "cmdline/context.h"
#include "infra_plugin/managers/hardware/hardware_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Product_Item_Price;
}

namespace zt::infra_plugin::commands::hardware {

using managers::HardwareServerManager;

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

#define ZT_HARDWARE_COMMAND(Name)                                  \
  class Name {                                                     \
   public:                                                         \
    Name(sdk::terminal::UI& ui, HardwareServerManager& manager)    \
        : UI(ui), HardwareManager(manager) {}                      \
    Status Run(cmdline::Context& context);                         \
    sdk::terminal::UI& UI;                                         \
    HardwareServerManager& HardwareManager;                        \
  }

ZT_HARDWARE_COMMAND(CancelCommand);
ZT_HARDWARE_COMMAND(CancelReasonsCommand);
ZT_HARDWARE_COMMAND(CreateCommand);
ZT_HARDWARE_COMMAND(CreateOptionsCommand);
ZT_HARDWARE_COMMAND(CredentialsCommand);
ZT_HARDWARE_COMMAND(DetailCommand);
ZT_HARDWARE_COMMAND(EditCommand);
ZT_HARDWARE_COMMAND(ListCommand);
ZT_HARDWARE_COMMAND(PowerCycleCommand);
ZT_HARDWARE_COMMAND(PowerOffCommand);
ZT_HARDWARE_COMMAND(PowerOnCommand);
ZT_HARDWARE_COMMAND(RebootCommand);
ZT_HARDWARE_COMMAND(ReloadCommand);
ZT_HARDWARE_COMMAND(RescueCommand);
ZT_HARDWARE_COMMAND(UpdateFirmwareCommand);

#undef ZT_HARDWARE_COMMAND

}  // namespace zt::infra_plugin::commands::hardware
