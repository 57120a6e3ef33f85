// "sk globalip assign": routes a global IP address to a target address.
#include "infra_plugin/commands/globalip/globalip_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::globalip {
namespace {

// Local to this file through the unnamed namespace; the rest of the program reaches it through the
// Run member of kAssign.
class Assign final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// The extern is needed because a namespace-scope constexpr variable otherwise has internal
// linkage, and the table in command_rows.cpp could not link to it.
extern constexpr kit::CommandDefinition kAssign = {
    .Name = "assign",
    .Description = "Assign a global IP to a target router or device",
    .Usage =
        "${COMMAND_NAME} sk globalip assign IDENTIFIER TARGET\n\nEXAMPLE:\n"
        "    ${COMMAND_NAME} sk globalip assign 12345678 192.0.2.20\n"
        "\tThis command assigns IP address with ID 12345678 to a target device whose IP address "
        "is 192.0.2.20.",
    .Run = &kit::Run<Assign>,
};

using namespace kit;

// Checks the argument count and then the ID before it calls the manager, so a bad command line
// fails without touching any route.
Status Assign::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 2); !count) return count;
  auto id = IdArgument(context, 0, kIdUsage);
  if (!id) return Fail(id.error());
  // Passed on as typed: unlike the ID, the target gets no check of its form here.
  std::string target = context.Arg(1);
  if (auto routed = NetworkManager.AssignGlobalIP(*id, target); !routed) {
    return Fail(FailureError("Failed to assign global IP {{.IpID}} to target {{.Target}}.\n",
                             {{"IpID", *id}, {"Target", target}}, routed.error()));
  }
  // Reached once the change is accepted; the message tells the user that the routes themselves
  // follow later.
  UI.Ok();
  UI.Say(
      i18n::T("The transaction to modify a global IP route is created, routes will be updated "
              "in one or two minutes."));
  return {};
}

}  // namespace zt::infra_plugin::commands::globalip
