// "sk dns zone-print": prints a zone and its records in BIND format.
#include <string_view>

#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

class ZonePrint final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kZonePrint = {
    .Name = "zone-print",
    .Description = "Print zone and resource records in BIND format",
    .Usage =
        "${COMMAND_NAME} sk dns zone-print ZONE\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns zone-print example.com\n"
        "   This command prints zone that is named example.com, and in BIND format.",
    .Run = &kit::Run<ZonePrint>,
};

namespace {

std::string_view WithoutOuterQuotes(std::string_view piece) {
  while (!piece.empty() && piece.front() == '"') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == '"') piece.remove_suffix(1);
  return piece;
}

}  // namespace

// The API sends the zone file as one JSON text whose line ends are written as the two
// characters backslash and n: those are the line breaks printed.
Status ZonePrint::Run(cmdline::Context& context) {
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
