#include <string_view>

#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/commands/dns/dns_common.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

std::string_view WithoutOuterQuotes(std::string_view piece) {
  while (!piece.empty() && piece.front() == '"') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == '"') piece.remove_suffix(1);
  return piece;
}

}  // namespace

// The API sends the zone file as one JSON text whose line ends are written as the two
// characters backslash and n: those are the line breaks printed.
Status ZonePrintCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto id = ZoneIdFromName(DNSManager, zone);
  if (!id) return Fail(id.error());
  auto text = DNSManager.DumpZone(*id);
  if (!text) {
    return Fail(FailureError("Failed to dump content for zone: {{.Zone}}.\n", {{"Zone", zone}},
                             text.error()));
  }
  std::string_view rest = *text;
  for (;;) {
    std::size_t at = rest.find("\\n");
    UI.Say(WithoutOuterQuotes(rest.substr(0, at)));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 2);
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
