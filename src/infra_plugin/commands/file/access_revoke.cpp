/*
 * Forwards the revoke command to the shared storage code, adding the file namespace's table and
 * its managers.
 */
#include "infra_plugin/commands/file/file.h"
#include "infra_plugin/commands/storage/storage_commands.h"

namespace zt::infra_plugin::commands::file {

Status AccessRevokeCommand::Run(cmdline::Context& context) {
  return storage::RunAccessRevoke(kFileNamespace, UI, StorageManager, NetworkManager, context);
}

}  // namespace zt::infra_plugin::commands::file
