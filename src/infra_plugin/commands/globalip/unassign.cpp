// "sk globalip unassign": removes the route of a global IP address.
#include "infra_plugin/commands/globalip/globalip_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {
namespace {

class Unassign final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// No Flags are given, since the command takes the identifier alone. The extern lets the table in
// command_rows.cpp link to this constant.
extern constexpr kit::CommandDefinition kUnassign = {
    .Name = "unassign",
    .Description = "Unassign a global IP from a target router or device",
    .Usage =
        "${COMMAND_NAME} sk globalip unassign IDENTIFIER\n\nEXAMPLE:\n"
        "    ${COMMAND_NAME} sk globalip unassign 12345678\n"
        "\tThis command unassigns IP address with ID 12345678 from the target device.",
    .Run = &kit::Run<Unassign>,
};

using namespace kit;

// Mirrors Assign without a target: the argument count and the ID are checked first, so the manager
// is called only with an ID that was read successfully.
Status Unassign::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 1); !count) return count;
  auto id = IdArgument(context, 0, kIdUsage);
  // Must come before *id is used below, which holds a value only on success.
  if (!id) return Fail(id.error());
  // The result lives just inside this if, where its error is still needed for the failure message.
  if (auto unrouted = NetworkManager.UnassignGlobalIP(*id); !unrouted) {
    return Fail(
        FailureError("Failed to unassign global IP {{.ID}}.\n", {{"ID", *id}}, unrouted.error()));
  }
  // Success means that the request was accepted; the routes change afterwards, as the message
  // says.
  UI.Ok();
  UI.Say(
      i18n::T("The transaction to unroute a global IP address is created, routes will be "
              "updated in one or two minutes."));
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
