// "sk dns record-edit": sets the data or TTL of a zone's records, by host or id.
#include <vector>

#include "cmdline/app.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::dns {
namespace {

class RecordEdit final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kRecordEditFlags[] = {
    {kString, "by-record", "Edit by host record, such as www", false},
    {kInt64, "by-id", "Edit a single record by its ID", false},
    {kString, "data", "Record data, such as an IP address", false},
    {kInt64, "ttl", "TTL value in seconds, such as: 86400", false},
};

}  // namespace

extern constexpr kit::CommandDefinition kRecordEdit = {
    .Name = "record-edit",
    .Description = "Update resource records in a zone",
    .Usage =
        "${COMMAND_NAME} sk dns record-edit ZONE [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns record-edit example.com --by-id 12345678 --data 127.0.0.2 "
        "--ttl 3600\n"
        "   This command edits records under the zone: example.com, whose ID is 12345678, and "
        "sets its data to \"127.0.0.2\" and ttl to 3600.\n"
        "   ${COMMAND_NAME} sk dns record-edit example.com --by-record kibana --ttl 3600\n"
        "   This command edits records under the zone: example.com, whose host is \"kibana\", "
        "and sets their ttl to 3600.",
    .Flags = kRecordEditFlags,
    .Run = &kit::Run<RecordEdit>,
};

// Every chosen record is edited even when an earlier edit failed; what succeeded stays.
Status RecordEdit::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string zone = context.Arg(0);
  auto id = ZoneIdFromName(DNSManager, zone);
  if (!id) return Fail(id.error());
  // The host filter goes into this call, while an id is matched in the loop below. With both flags
  // given, a record has to be in this result and also carry that id.
  auto records = DNSManager.ListResourceRecords(*id, "", context.String("by-record"), "", 0);
  if (!records) {
    return Fail(FailureError("Failed to list resource records under zone: {{.Zone}}.\n",
                             {{"Zone", zone}}, records.error()));
  }
  std::vector<std::string> failures;
  // Each record is a copy, so the changes below stay out of the listed ones. The copy starts with
  // all listed values and is sent whole: with only `--ttl 3600`, the data goes back as it was
  // listed.
  for (auto record : *records) {
    // Comparing an optional with a number treats an absent id as different, so a record without
    // one is skipped when --by-id is given.
    if (context.IsSet("by-id") && record.Id != context.Int64("by-id")) continue;
    // IsSet tells a flag that was left out from one given as zero: `--ttl 0` writes 0, while no
    // --ttl keeps the record's own value.
    if (context.IsSet("data")) record.Data = context.String("data");
    if (context.IsSet("ttl")) record.Ttl = context.Int64("ttl");
    // Taken after the changes, so the success line shows the values that were sent and not a reply
    // from the manager.
    i18n::Fields fields = RecordFields(record);
    fields["Zone"] = zone;
    auto edited = DNSManager.EditResourceRecord(record);
    if (!edited) {
      i18n::Fields failure{{"Zone", zone},
                           {"ErrorMessage", edited.error().message()},
                           {"RecordID", cells::FormatIntPointer(record.Id)}};
      failures.push_back(i18n::T(
          "Failed to update resource record {{.RecordID}} under zone {{.Zone}}.\n{{.ErrorMessage}}",
          failure));
      continue;
    }
    UI.Ok();
    UI.Say(
        i18n::T("Updated resource record under zone {{.Zone}}: ID={{.ID}}, "
                "type={{.RecordType}}, record={{.Host}}, data={{.Data}}, ttl={{.Ttl}}.",
                fields));
  }
  // If two records with host "kibana" are chosen and the first edit fails, the second is still
  // printed as updated, and the run ends with code 2 and the first one's message.
  if (!failures.empty()) return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
