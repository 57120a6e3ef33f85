#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/commands/dns/dns_common.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

std::string UpperASCII(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

Status RecordListCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto id = ZoneIdFromName(DNSManager, zone);
  if (!id) return Fail(id.error());
  auto records = DNSManager.ListResourceRecords(*id, context.String("type"),
                                                context.String("record"), context.String("data"),
                                                context.Int64("ttl"));
  if (!records) {
    return Fail(FailureError("Failed to list resource records under zone: {{.Zone}}.\n",
                             {{"Zone", zone}}, records.error()));
  }
  auto table = UI.Table({i18n::T("ID"), i18n::T("host"), i18n::T("type"), i18n::T("ttl"),
                         i18n::T("data")});
  for (const auto& record : *records) {
    std::optional<std::string> type;
    if (record.Type) type = UpperASCII(*record.Type);
    table->Add({utils::FormatIntPointer(record.Id), utils::FormatStringPointer(record.Host),
                utils::FormatStringPointer(type), utils::FormatIntPointer(record.Ttl),
                utils::FormatStringPointer(record.Data)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
