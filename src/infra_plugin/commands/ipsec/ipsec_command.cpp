/*
 * Turns what the user typed after an ipsec command into what the commands act on: a context id
 * from the first argument, and a pair of manager operations from a subnet type word. Bad input
 * comes back as a usage error, so a command can stop before it calls the manager.
 */
#include "infra_plugin/commands/ipsec/ipsec_command.h"

#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"

namespace zt::infra_plugin::commands::ipsec {

// Keeps references only: managers.IPSECManager is dereferenced here, so it must be set, and the
// manager and the UI must outlive the command.
IpsecCommand::IpsecCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
    : UI(ui), IPSECManager(*managers.IPSECManager) {}

Result<std::int64_t> ContextIdArgument(const cmdline::Context& context) {
  return kit::IdArgument(context, 0,
                         "Incorrect Usage: The context ID has to be a positive integer.");
}

// The match is exact and case-sensitive, so "Remote" is refused. The returned member pointers are
// bound to no manager; the caller applies them to its own.
Result<SubnetType> SubnetTypeOf(const std::string& word) {
  using managers::IPSECManager;
  if (word == "internal") {
    return SubnetType{&IPSECManager::AddInternalSubnet, &IPSECManager::RemoveInternalSubnet};
  }
  if (word == "remote") {
    return SubnetType{&IPSECManager::AddRemoteSubnet, &IPSECManager::RemoveRemoteSubnet};
  }
  if (word == "service") {
    return SubnetType{&IPSECManager::AddServiceSubnet, &IPSECManager::RemoveServiceSubnet};
  }
  return Fail(kit::UsageError(
      "Incorrect Usage: The subnet type has to be either internal, or remote or service."));
}

}  // namespace zt::infra_plugin::commands::ipsec
