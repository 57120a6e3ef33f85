/*
 * Hands the UI, both managers and the block table to the shared storage step and returns its
 * Status unchanged.
 */
#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::block {

Status AccessAuthorizeCommand::Run(cmdline::Context& context) {
  return storage::RunAccessAuthorize(kBlockNamespace, UI, StorageManager, NetworkManager, context);
}

}  // namespace zt::infra_plugin::commands::block
