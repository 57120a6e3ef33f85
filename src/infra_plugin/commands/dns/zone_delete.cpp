// "sk dns zone-delete": deletes a zone given by its name.
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

// Deletes a zone that the user gives by name. The DNS manager deletes by id, so Run first resolves
// the name and stops with the lookup's own error if that fails. It does not ask for confirmation
// before the delete.
class ZoneDelete final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kZoneDelete = {
    .Name = "zone-delete",
    .Description = "Delete a zone",
    .Usage =
        "${COMMAND_NAME} sk dns zone-delete ZONE\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns zone-delete example.com\n"
        "   This command deletes a zone that is named example.com.",
    .Run = &kit::Run<ZoneDelete>,
};

Status ZoneDelete::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument.", {}, 2));
  }
  std::string zone = context.Arg(0);
  auto id = ZoneIdFromName(DNSManager, zone);
  if (!id) return Fail(id.error());
  auto deleted = DNSManager.DeleteZone(*id);
  if (!deleted) {
    // The lookup has already succeeded here, so this covers a zone that is gone by the time the
    // delete runs. The message names the id, since that is what the delete call was given.
    if (IsObjectNotFound(deleted.error())) {
      return Fail(FailureError("Unable to find zone with ID: {{.ZoneID}}.\n", {{"ZoneID", *id}},
                               deleted.error()));
    }
    return Fail(
        FailureError("Failed to delete zone: {{.Zone}}.\n", {{"Zone", zone}}, deleted.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Zone {{.Zone}} was deleted.", {{"Zone", zone}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
