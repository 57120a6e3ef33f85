#include "infra_plugin/commands/file/file.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::file {

Status SnapshotListCommand::Run(cmdline::Context& context) {
  return storage::RunSnapshotList(kFileNamespace, UI, StorageManager, context);
}

}  // namespace zt::infra_plugin::commands::file
