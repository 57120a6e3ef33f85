// "sk dns import": creates a zone and its records from a BIND zone file.
#include <vector>

#include "cmdline/app.h"
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/commands/dns/parse_file_content.h"
#include "infra_plugin/managers/dns_manager.h"
#include "platform/files.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::dns {
namespace {

class Import final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kImportFlags[] = {
    {kBool, "dry-run", "Don't actually create records", false},
};

}  // namespace

extern constexpr kit::CommandDefinition kImport = {
    .Name = "import",
    .Description = "Import a zone based off a BIND zone file",
    .Usage =
        "${COMMAND_NAME} sk dns import ZONEFILE [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns import ~/example.com.txt\n"
        "   This command imports zone and its resource records from file: ~/example.com.txt.",
    .Flags = kImportFlags,
    .Run = &kit::Run<Import>,
};

// The zone first, then its records one by one; a record that fails does not stop the
// others, and nothing created is taken back.
Status Import::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  std::string path = context.Arg(0);
  // Checked ahead of the read so that a directory is reported with the cause text made here, not
  // with whatever the read would return.
  if (platform::IsDirectory(path)) {
    return Fail(FailureError("Failed to read file: {{.FilePath}}.\n", {{"FilePath", path}},
                             Error(path + " is a directory")));
  }
  auto content = platform::ReadWholeFile(path);
  if (!content) {
    return Fail(FailureError("Failed to read file: {{.FilePath}}.\n", {{"FilePath", path}},
                             content.error()));
  }
  // The whole file is parsed before the first create call, so a parse error leaves no zone or
  // record behind.
  auto parsed = parseFileContent(*content);
  if (!parsed) return Fail(FailureError("Failed to parse file.\n", {}, parsed.error()));
  // A dry run stops after reading and parsing, so it still reports an unreadable or malformed
  // file. It does not call the DNS manager and so cannot tell whether the zone or a record would
  // be accepted.
  if (context.Bool("dry-run")) {
    UI.Ok();
    return {};
  }
  std::string zone_name = parsed->Zone.Name.value_or("");
  auto zone = DNSManager.CreateZone(zone_name);
  if (!zone) {
    return Fail(FailureError("Failed to create zone: {{.ZoneName}}.\n", {{"ZoneName", zone_name}},
                             zone.error()));
  }
  UI.Say(i18n::T("Zone {{.Zone}} was created.", {{"Zone", zone->Name.value_or("")}}));
  // Holds the failure texts until the loop is done: with three records of which the second fails,
  // the first and third are printed as created and one text is left for the exit error.
  std::vector<std::string> failures;
  for (const auto& record : parsed->Records) {
    std::string host = record.Host.value_or("");
    std::string type = record.Type.value_or("");
    std::string data = record.Data.value_or("");
    std::int64_t ttl = record.Ttl.value_or(0);
    // The parser sets Priority for MX records only and keeps it apart from the data: zone file
    // data "10 mail" arrives here as priority 10 and data "mail".
    auto created = DNSManager.CreateResourceRecord(zone->Id.value_or(0), host, type, data, ttl,
                                                   record.Priority);
    if (!created) {
      failures.push_back(
          i18n::T("Failed to create resource record under zone {{.Zone}}: type={{.RecordType}}, "
                  "record={{.Host}}, data={{.Data}}, ttl={{.Ttl}}.\n{{.ErrorMessage}}",
                  {{"Zone", zone_name},
                   {"RecordType", type},
                   {"Host", host},
                   {"Data", data},
                   {"Ttl", ttl},
                   {"ErrorMessage", created.error().message()}}));
      continue;
    }
    // The printed values come from the record the manager returned, while the failure text above
    // uses the ones that were sent. RecordFields has no zone, so that key is added by hand.
    i18n::Fields fields = RecordFields(*created);
    fields["Zone"] = zone_name;
    UI.Say(
        i18n::T("Created resource record under zone {{.Zone}}: ID={{.ID}}, "
                "type={{.RecordType}}, record={{.Host}}, data={{.Data}}, ttl={{.Ttl}}.",
                fields));
  }
  // One failed record is enough for exit code 2, whatever else was created; a file that yields no
  // records ends in success once the zone exists.
  if (!failures.empty()) return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
