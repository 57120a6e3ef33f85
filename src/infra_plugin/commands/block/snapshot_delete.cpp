#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::block {

Status SnapshotDeleteCommand::Run(cmdline::Context& context) {
  return storage::RunSnapshotDelete(kBlockNamespace, UI, StorageManager, context);
}

}  // namespace zt::infra_plugin::commands::block
