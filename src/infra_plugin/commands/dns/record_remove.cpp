// "sk dns record-remove": removes one resource record by its id.
#include "infra_plugin/commands/dns/dns_command.h"
#include "infra_plugin/managers/dns_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::dns {
namespace {

// Removes one record, named by its numeric id and not by zone or host. Run checks the argument
// count, parses the id, and only then calls the DNS manager, so a malformed id never reaches the
// API. Success is reported after the delete has returned without an error.
class RecordRemove final : public DnsCommand {
 public:
  using DnsCommand::DnsCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kRecordRemove = {
    .Name = "record-remove",
    .Description = "Remove resource record from a zone",
    .Usage =
        "${COMMAND_NAME} sk dns record-remove RECORD_ID\n\n\t\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk dns record-remove 12345678\n"
        "   This command removes resource record with ID 12345678.",
    .Run = &kit::Run<RecordRemove>,
};

Status RecordRemove::Run(cmdline::Context& context) {
  if (context.NArg() != 1) {
    return Fail(UsageError("Incorrect Usage: This command requires one argument."));
  }
  auto id = toolkit::ParseInt64(context.Arg(0));
  if (!id) return Fail(UsageError("Incorrect Usage: The record ID has to be a positive integer."));
  auto deleted = DNSManager.DeleteResourceRecord(*id);
  if (!deleted) {
    // A record that does not exist gets its own message, apart from other failures. Both branches
    // pass the underlying error along, so its detail is kept.
    if (IsObjectNotFound(deleted.error())) {
      return Fail(FailureError("Unable to find resource record with ID: {{.RecordID}}.\n",
                               {{"RecordID", *id}}, deleted.error()));
    }
    return Fail(FailureError("Failed to delete resource record: {{.RecordID}}.\n",
                             {{"RecordID", *id}}, deleted.error()));
  }
  UI.Ok();
  // Prints the parsed number, not the text typed.
  UI.Say(i18n::T("Resource record {{.ID}} was removed.", {{"ID", *id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::dns
