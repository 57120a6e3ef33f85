#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/commands/dns/dns_common.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {

Status ZoneCreateCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto created = DNSManager.CreateZone(zone);
  if (!created) {
    return Fail(FailureError("Failed to create zone: {{.Zone}}.\n", {{"Zone", zone}},
                             created.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Zone {{.Zone}} was created.", {{"Zone", zone}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
