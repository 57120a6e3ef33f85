#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::block {

Status SnapshotCancelCommand::Run(cmdline::Context& context) {
  return storage::RunSnapshotCancel(kBlockNamespace, UI, StorageManager, context);
}

}  // namespace zt::infra_plugin::commands::block
