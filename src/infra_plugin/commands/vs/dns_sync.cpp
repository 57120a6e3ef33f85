// "sk vs dns-sync": points the A, AAAA and PTR records of the server's domain at its addresses.
#include "cmdline/app.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/vs/vs_command.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::vs {
namespace {

// Updates the DNS records of one server after asking the user to confirm. Run fetches the server,
// finds the id of the zone named after its domain, and then runs the chosen updates one after
// another. The record updates do not stop each other: successes are reported at once, while
// failures are collected and returned together at the end.
class DnsSync final : public VsCommand {
 public:
  // Binds a reference to the manager held by the set, so that pointer must not be null when the
  // command is built.
  DnsSync(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : VsCommand(ui, managers), DNSManager(*managers.DNSManager) {}
  Status Run(cmdline::Context& context);

 private:
  // Not owned: the manager has to outlive the command. The member has the same name as its type,
  // so the type is written with its namespace.
  managers::DNSManager& DNSManager;
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kDnsSyncFlags[] = {
    {kBool, "a,a-record", "Sync the A record for the host"},
    {kBool, "aaaa-record", "Sync the AAAA record for the host"},
    {kBool, "ptr", "Sync the PTR record for the host"},
    {kInt, "ttl", "Sets the TTL for the A and/or PTR records, default is: 7200"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kDnsSync = {
    .Name = "dns-sync",
    .Description = "Synchronize DNS records for a virtual server instance",
    .Usage =
        "${COMMAND_NAME} sk vs dns-sync IDENTIFIER [OPTIONS]\n"
        "   Note: If you don't specify any arguments, it will attempt to update both the A\n"
        "   and PTR records. If you don't want to update both records, you may use the\n"
        "   -a or --ptr arguments to limit the records updated.\n \nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk vs dns-sync 12345678 --a-record --ttl 3600\n"
        "   This command synchronizes A record(IP V4 address) of virtual server instance with ID "
        "12345678 to DNS server and sets ttl of this A record to 3600.\n"
        "   ${COMMAND_NAME} sk vs dns-sync 12345678 --aaaa-record --ptr\n"
        "   This command synchronizes both AAAA record(IP V6 address) and PTR record of virtual "
        "server instance with ID 12345678 to DNS server.",
    .Flags = kDnsSyncFlags,
    .Run = &kit::Run<DnsSync>,
};

using i18n::T;

constexpr std::string_view kDnsSyncMask =
    "id,globalIdentifier,fullyQualifiedDomainName,hostname,domain,primaryBackendIpAddress,"
    "primaryIpAddress,primaryNetworkComponent[id,primaryIpAddress,primaryVersion6IpAddressRecord["
    "ipAddress]]";

Status DnsSync::Run(cmdline::Context& context) {
  auto id = ServerIdArgument(context);
  if (!id) return Fail(id.error());
  // The message templates spell the key in two ways, VsID and VsId, so the same id is stored under
  // both.
  i18n::Fields fields{{"VsID", *id}, {"VsId", *id}};
  // The question comes before any request, so a user who declines causes no lookup and no change.
  auto go_on = kit::ConfirmUnlessForced(
      UI, context,
      T("Attempt to update DNS records for virtual server instance: {{.VsID}}. Continue?", fields));
  // Three outcomes meet here: an error while asking is returned as a failure, a refusal ends the
  // command successfully, and a yes carries on.
  if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  auto guest = VirtualServerManager.GetInstance(*id, kDnsSyncMask);
  if (!guest) {
    return Fail(cmdline::NewExitError(
        T("Failed to get virtual server instance: {{.VsID}}.\n", fields) + guest.error().message(),
        2));
  }
  bool a = context.Bool("a-record");
  bool aaaa = context.Bool("aaaa-record");
  bool ptr = context.Bool("ptr");
  // With no record flag, A and PTR are updated but AAAA is not; AAAA has to be asked for. Given
  // --aaaa-record alone, none is false and only that record is updated.
  bool none = !a && !aaaa && !ptr;
  // The default applies only when the flag is absent, so an explicit value, even 0, is passed on
  // as given.
  std::int64_t ttl = context.IsSet("ttl") ? context.Int("ttl") : 7200;

  // The empty fallback only keeps the error message printable; the check below looks at the domain
  // itself and makes no zone request when it is unset.
  std::string zone = guest->Domain.value_or("");
  i18n::Fields zone_field{{"Zone", zone}};
  // A server without a domain has no zone to look up.
  auto zone_id = guest->Domain
                     ? DNSManager.GetZoneIdFromName(zone)
                     : Result<std::int64_t>(Fail(T("The virtual server instance has no domain.")));
  // All updates wait for the zone, so a failure here also ends a run that asked only for PTR.
  if (!zone_id) {
    return Fail(
        cmdline::NewExitError(T("Failed to get zone ID from zone name: {{.Zone}}.\n", zone_field) +
                                  zone_id.error().message(),
                              2));
  }
  std::vector<std::string> failures;
  // The update has already run by the time this is called, as its status is an argument. A failure
  // is stored instead of returned so the remaining records still get their turn.
  auto sync = [&](const Status& done, std::string_view success, std::string_view failure) {
    if (done) {
      UI.Ok();
      UI.Say(T(success, fields));
    } else {
      failures.push_back(T(failure, fields) + done.error().message());
    }
  };
  if (a || none) {
    sync(DNSManager.SyncARecord(*guest, *zone_id, ttl),
         "Synchronized A record for virtual server instance: {{.VsId}}.",
         "Failed to synchronize A record for virtual server instance: {{.VsId}}.\n");
  }
  if (ptr || none) {
    sync(DNSManager.SyncPTRRecord(*guest, ttl),
         "Synchronized PTR record for virtual server instance: {{.VsId}}.",
         "Failed to synchronize PTR record for virtual server instance: {{.VsId}}.\n");
  }
  if (aaaa) {
    sync(DNSManager.SyncAAAARecord(*guest, *zone_id, ttl),
         "Synchronized AAAA record for virtual server instance: {{.VsId}}.",
         "Failed to synchronize AAAA record for virtual server instance: {{.VsId}}.\n");
  }
  if (failures.empty()) return {};
  // If A fails and PTR succeeds, the user sees the PTR success and the command still ends with
  // exit code 2 and the A message. Updates that succeeded are not undone.
  return Fail(cmdline::NewExitError(toolkit::Join(failures, "\n"), 2));
}

}  // namespace zt::infra_plugin::commands::vs
