// "sk block access-password": a command of the block namespace alone.
#include "infra_plugin/commands/block/block_commands.h"
#include "infra_plugin/commands/storage/storage_command.h"
#include "infra_plugin/managers/storage_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::block {
namespace {

// The password of one allowed host, as typed.
class AccessPassword final : public storage::StorageCommandBase {
 public:
  using StorageCommandBase::StorageCommandBase;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kAccessPassword = {
    .Name = "access-password",
    .Description = "Changes a password for a volume's access",
    .Usage =
        "${COMMAND_NAME} sk block access-password ACCESS_ID PASSWORD\n\t\n"
        "\tACCESS_ID is the allowed_host_id from '${COMMAND_NAME} sk block access-list'\n\t",
    .Run = &kit::Run<AccessPassword>,
};

using i18n::T;

Status AccessPassword::Run(cmdline::Context& context) {
  if (auto count = storage::RequireArguments(context, 2); !count) return Fail(count.error());
  auto host_id = kit::IdArgument(
      context, 0, "Incorrect Usage: The allowed access host ID has to be a positive integer.",
      kBlockNamespace.ids_at_least_one);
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
