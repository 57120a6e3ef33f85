#include "infra_plugin/commands/file/file.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::file {

Status AccessAuthorizeCommand::Run(cmdline::Context& context) {
  return storage::RunAccessAuthorize(kFileNamespace, UI, StorageManager, NetworkManager, context);
}

}  // namespace zt::infra_plugin::commands::file
