/*
 * Fills the binding map with one action for each SSH key and certificate command. An action builds
 * its command afresh when invoked, over the shared UI and security manager, and runs it at once.
 */
#include "infra_plugin/commands/security/bindings.h"

#include "infra_plugin/commands/security/security.h"
#include "infra_plugin/managers/security/security_manager.h"

namespace zt::infra_plugin::commands::security {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The UI is held by reference and must outlive the map's actions, while the copied shared
  // pointer keeps the manager set alive. SecurityManager is dereferenced only when the action
  // runs, so it has to be set by then, not at binding time.
  return [&ui, managers](cmdline::Context& context) {
    return Command(ui, *managers->SecurityManager).Run(context);
  };
}

}  // namespace

void BindSecurityCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers) {
  map["sk security-sshkey-add"] = Bind<KeyAddCommand>(ui, managers);
  map["sk security-sshkey-edit"] = Bind<KeyEditCommand>(ui, managers);
  map["sk security-sshkey-list"] = Bind<KeyListCommand>(ui, managers);
  map["sk security-sshkey-print"] = Bind<KeyPrintCommand>(ui, managers);
  map["sk security-sshkey-remove"] = Bind<KeyRemoveCommand>(ui, managers);
  map["sk security-cert-add"] = Bind<CertAddCommand>(ui, managers);
  map["sk security-cert-edit"] = Bind<CertEditCommand>(ui, managers);
  map["sk security-cert-download"] = Bind<CertDownloadCommand>(ui, managers);
  map["sk security-cert-list"] = Bind<CertListCommand>(ui, managers);
  map["sk security-cert-remove"] = Bind<CertRemoveCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::security
