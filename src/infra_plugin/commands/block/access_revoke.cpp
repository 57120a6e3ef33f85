#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::block {

Status AccessRevokeCommand::Run(cmdline::Context& context) {
  return storage::RunAccessRevoke(kBlockNamespace, UI, StorageManager, NetworkManager, context);
}

}  // namespace zt::infra_plugin::commands::block
