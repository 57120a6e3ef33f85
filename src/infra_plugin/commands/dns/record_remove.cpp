#include "infra_plugin/commands/dns/dns.h"
#include "infra_plugin/commands/dns/dns_common.h"
#include "infra_plugin/managers/dns/dns_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::dns {

Status RecordRemoveCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  auto id = toolkit::ParseInt64(context.Arg(0));
  if (!id) return Fail(UsageError("Incorrect Usage: The record ID has to be a positive integer."));
  auto deleted = DNSManager.DeleteResourceRecord(*id);
  if (!deleted) {
    if (IsObjectNotFound(deleted.error())) {
      return Fail(FailureError("Unable to find resource record with ID: {{.RecordID}}.\n",
                               {{"RecordID", *id}}, deleted.error()));
    }
    return Fail(FailureError("Failed to delete resource record: {{.RecordID}}.\n",
                             {{"RecordID", *id}}, deleted.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Resource record {{.ID}} was removed.", {{"ID", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
