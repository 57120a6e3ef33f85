#include <vector>

#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/commands/dns/dns_common.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "cmdline/app.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::dns {

// Every chosen record is edited even when an earlier edit failed; what succeeded stays.
Status RecordEditCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto id = ZoneIdFromName(DNSManager, zone);
  if (!id) return Fail(id.error());
  auto records = DNSManager.ListResourceRecords(*id, "", context.String("by-record"), "", 0);
  if (!records) {
    return Fail(FailureError("Failed to list resource records under zone: {{.Zone}}.\n",
                             {{"Zone", zone}}, records.error()));
  }
  std::vector<std::string> failures;
  for (auto record : *records) {
    if (context.IsSet("by-id") && record.Id != context.Int64("by-id")) continue;
    if (context.IsSet("data")) record.Data = context.String("data");
    if (context.IsSet("ttl")) record.Ttl = context.Int64("ttl");
    i18n::Fields fields = RecordFields(record);
    fields["Zone"] = zone;
    auto edited = DNSManager.EditResourceRecord(record);
    if (!edited) {
      i18n::Fields failure{{"Zone", zone}, {"ErrorMessage", edited.error().message()}};
      if (record.Id) failure["RecordID"] = *record.Id;
      failures.push_back(i18n::T(
          "Failed to update resource record {{.RecordID}} under zone {{.Zone}}.\n{{.ErrorMessage}}",
          failure));
      continue;
    }
    UI.Ok();
    UI.Say(i18n::T("Updated resource record under zone {{.Zone}}: ID={{.ID}}, "
                   "type={{.RecordType}}, record={{.Host}}, data={{.Data}}, ttl={{.Ttl}}.",
                   fields));
  }
  if (!failures.empty()) return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
