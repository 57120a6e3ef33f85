// "sk dns record-add": adds one resource record to a zone.
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::dns {
namespace {

class RecordAdd final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kRecordAddFlags[] = {
    {kInt64, "ttl", "TTL(Time-To-Live) value in seconds, such as: 86400, default is: 7200", false},
};

}  // namespace

extern constexpr kit::CommandDefinition kRecordAdd = {
    .Name = "record-add",
    .Description = "Add resource record in a zone",
    .Usage =
        "${COMMAND_NAME} sk dns record-add ZONE RECORD TYPE DATA [OPTIONS]\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns record-add example.com ftp A 127.0.0.1 --ttl 86400\n"
        "   This command adds an A record to zone: example.com, its host is \"ftp\", data is "
        "\"127.0.0.1\" and ttl is 86400 seconds.",
    .Flags = kRecordAddFlags,
    .Run = &kit::Run<RecordAdd>,
};

namespace {
// The --ttl help text above states the same number, so change both together.
constexpr std::int64_t kDefaultTtl = 7200;
}

Status RecordAdd::Run(cmdline::Context& context) {
  if (context.NArg() != 4) {
    return Fail(UsageError("Incorrect Usage: This command requires four arguments."));
  }
  std::string zone = context.Arg(0);
  std::string host = context.Arg(1);
  std::string type = context.Arg(2);
  std::string data = context.Arg(3);
  // IsSet decides, not the value: an explicit `--ttl 0` is sent as 0, and only a missing flag
  // gives 7200.
  std::int64_t ttl = context.IsSet("ttl") ? context.Int64("ttl") : kDefaultTtl;
  auto id = ZoneIdFromName(DNSManager, zone);
  // The look-up error is already an exit error with its own text, so it is returned without
  // another wrapping.
  if (!id) return Fail(id.error());
  // The look-up has to come first, since this call takes the zone's id and not its name. No
  // priority is passed, unlike in the import command.
  auto created = DNSManager.CreateResourceRecord(*id, host, type, data, ttl);
  if (!created) {
    // Filled from the arguments, as there is no created record to read. The text ends in a line
    // break so that the cause starts on its own line.
    return Fail(FailureError(
        "Failed to create resource record under zone {{.Zone}}: type={{.RecordType}}, "
        "record={{.Host}}, data={{.Data}}, ttl={{.Ttl}}.\n",
        {{"Zone", zone}, {"RecordType", type}, {"Host", host}, {"Data", data}, {"Ttl", ttl}},
        created.error()));
  }
  // Read from the returned record, which is where the new ID comes from; the zone name is added
  // because the sentence below has a placeholder for it.
  i18n::Fields fields = RecordFields(*created);
  fields["Zone"] = zone;
  UI.Ok();
  UI.Say(
      i18n::T("Created resource record under zone {{.Zone}}: ID={{.ID}}, "
              "type={{.RecordType}}, record={{.Host}}, data={{.Data}}, ttl={{.Ttl}}.",
              fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
