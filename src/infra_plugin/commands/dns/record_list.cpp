// "sk dns record-list": the resource records of a zone, filtered by the API.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

// Lists the resource records of one zone as a table. The kit starts Run through the definition
// below; Run turns the zone name into an id, hands that id and the four filters to the DNS
// manager, and adds one row for each record that comes back. A failed step ends the run with its
// error, so nothing is printed unless both the lookup and the listing succeed.
class RecordList final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Run fetches each value by the name given here, ttl through Int64 and the rest through String, so
// a renamed or retyped row needs the same change there.
constexpr kit::FlagDefinition kRecordListFlags[] = {
    {kString, "data", "Filter by record data, such as an IP address", false},
    {kString, "record", "Filter by host record, such as www", false},
    {kInt64, "ttl", "Filter by TTL value in seconds, such as 86400", false},
    {kString, "type", "Filter by record type, such as A or CNAME", false},
};

}  // namespace

extern constexpr kit::CommandDefinition kRecordList = {
    .Name = "record-list",
    .Description = "List all the resource records in a zone",
    .Usage =
        "${COMMAND_NAME} sk dns record-list ZONE [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns record-list example.com --record elasticsearch --type A "
        "--ttl 900\n"
        "   This command lists all A records under the zone: example.com, whose host is "
        "\"elasticsearch\" and ttl is 900 seconds.",
    .Flags = kRecordListFlags,
    .Run = &kit::Run<RecordList>,
};

namespace {

// Only bytes from 'a' to 'z' change, whatever the locale: "cname" gives "CNAME", as 'c' (99) - 97
// + 65 is 67, 'C'. The text is taken by value, so the caller's string stays as it was.
std::string UpperASCII(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

Status RecordList::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto id = ZoneIdFromName(DNSManager, zone);
  if (!id) return Fail(id.error());
  auto records =
      DNSManager.ListResourceRecords(*id, context.String("type"), context.String("record"),
                                     context.String("data"), context.Int64("ttl"));
  if (!records) {
    return Fail(FailureError("Failed to list resource records under zone: {{.Zone}}.\n",
                             {{"Zone", zone}}, records.error()));
  }
  auto table =
      UI.Table({i18n::T("ID"), i18n::T("host"), i18n::T("type"), i18n::T("ttl"), i18n::T("data")});
  for (const auto& record : *records) {
    // Stays empty when the record has no type, so the formatter sees a missing value and not an
    // empty string.
    std::optional<std::string> type;
    if (record.Type) type = UpperASCII(*record.Type);
    table->Add({cells::FormatIntPointer(record.Id), cells::FormatStringPointer(record.Host),
                cells::FormatStringPointer(type), cells::FormatIntPointer(record.Ttl),
                cells::FormatStringPointer(record.Data)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
