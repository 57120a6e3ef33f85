// "sk dns zone-print": prints a zone and its records in BIND format.
#include <string_view>

#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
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

// The API may send the zone file quoted as one string. Only that quoting goes: a quote at
// a line's end belongs to the line, such as the closing quote of a TXT string.
std::string_view WithoutQuoting(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text.remove_prefix(1);
    text.remove_suffix(1);
  }
  return text;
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
  std::string_view rest = WithoutQuoting(*text);
  for (;;) {
    std::size_t at = rest.find("\\n");
    UI.Say(rest.substr(0, at));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 2);
  }
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
