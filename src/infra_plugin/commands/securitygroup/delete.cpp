#include "infra_plugin/commands/securitygroup/securitygroup.h"
#include "infra_plugin/managers/network/network_manager.h"

namespace zt::infra_plugin::commands::securitygroup {

Status DeleteCommand::Run(cmdline::Context& context) {
  static constexpr network::RemovalTexts kTexts{
      .id_usage = kGroupIdUsage,
      .question = "This will delete security group {{.ID}} and cannot be undone. Continue?",
      .done = "Security group {{.ID}} is deleted.",
      .failed = "Failed to delete security group {{.ID}}.\n",
  };
  return network::RunRemoval(context, UI, kTexts, [&](std::int64_t id) {
    return NetworkManager.DeleteSecurityGroup(id);
  });
}

}  // namespace zt::infra_plugin::commands::securitygroup
