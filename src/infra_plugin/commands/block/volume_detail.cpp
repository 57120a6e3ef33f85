#include "infra_plugin/commands/block/block.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::block {

Status VolumeDetailCommand::Run(cmdline::Context& context) {
  return storage::RunVolumeDetail(kBlockNamespace, UI, StorageManager, context);
}

}  // namespace zt::infra_plugin::commands::block
