#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"
#include "infra_plugin/managers/storage/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::block {

using i18n::T;

Status AccessPasswordCommand::Run(cmdline::Context& context) {
  if (auto count = storage::CheckArgumentCount(context, 2); !count) return Fail(count.error());
  auto host_id = storage::IdArgument(
      kBlockNamespace, context, 0,
      "Incorrect Usage: The allowed access host ID has to be a positive integer.");
  if (!host_id) return Fail(host_id.error());
  // The password goes as typed, the empty text too; the call marks it secret for the trace.
  if (auto set = StorageManager.SetCredentialPassword(*host_id, context.Arg(1)); !set) {
    return Fail(storage::FailureError("Failed to set password for host {{.HostID}}.\n",
                                      {{"HostID", *host_id}}, set.error()));
  }
  UI.Ok();
  UI.Say(T("Password is updated for host {{.HostID}}.", {{"HostID", *host_id}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::block
