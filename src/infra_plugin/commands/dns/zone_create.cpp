// "sk dns zone-create": creates a zone.
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

// Creates a zone from the single name on the command line. Run passes the name to the DNS manager
// as typed, with no check of its own on its form, and prints the confirmation only once the call
// has succeeded.
class ZoneCreate final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kZoneCreate = {
    .Name = "zone-create",
    .Description = "Create a zone",
    .Usage =
        "${COMMAND_NAME} sk dns zone-create ZONE\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns zone-create example.com\n"
        "   This command creates a zone that is named example.com.",
    .Run = &kit::Run<ZoneCreate>,
};

Status ZoneCreate::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto created = DNSManager.CreateZone(zone);
  if (!created) {
    // The API's error travels with the message, so the reason for a refusal is not lost.
    return Fail(
        FailureError("Failed to create zone: {{.Zone}}.\n", {{"Zone", zone}}, created.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Zone {{.Zone}} was created.", {{"Zone", zone}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
