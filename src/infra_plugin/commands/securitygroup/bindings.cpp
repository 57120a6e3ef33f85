/*
 * Fills the map from command keys to the actions that run them. Nothing is constructed while
 * binding: an action creates its command when invoked, from the UI and the managers it captured,
 * and calls Run on it. Commands that need only the network manager go through the shared
 * network::Bind, while adding and removing an interface use the local variant that also passes the
 * virtual server manager.
 */
#include "infra_plugin/commands/securitygroup/bindings.h"

#include "infra_plugin/commands/network/network_bind.h"
#include "infra_plugin/commands/securitygroup/securitygroup.h"

namespace zt::infra_plugin::commands::securitygroup {
namespace {

// The interface commands also take the run's virtual server manager.
template <class Command>
cmdline::Action BindWithServers(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The UI is held by reference and must outlive the action; the copied shared_ptr keeps the
  // manager set alive. The managers are dereferenced only when the action runs.
  return [&ui, managers](cmdline::Context& parsed) {
    return Command(ui, *managers->NetworkManager, *managers->VirtualServerManager).Run(parsed);
  };
}

}  // namespace

void BindSecurityGroupCommands(BindingMap& map, sdk::terminal::UI& ui,
                               const std::shared_ptr<ManagerSet>& managers) {
  using network::Bind;
  map["sk securitygroup-create"] = Bind<CreateCommand>(ui, managers);
  map["sk securitygroup-delete"] = Bind<DeleteCommand>(ui, managers);
  map["sk securitygroup-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk securitygroup-edit"] = Bind<EditCommand>(ui, managers);
  // Listing interfaces needs no server lookup, so only add and remove take the second manager.
  map["sk securitygroup-interface-add"] = BindWithServers<InterfaceAddCommand>(ui, managers);
  map["sk securitygroup-interface-list"] = Bind<InterfaceListCommand>(ui, managers);
  map["sk securitygroup-interface-remove"] = BindWithServers<InterfaceRemoveCommand>(ui, managers);
  map["sk securitygroup-list"] = Bind<ListCommand>(ui, managers);
  map["sk securitygroup-rule-add"] = Bind<RuleAddCommand>(ui, managers);
  map["sk securitygroup-rule-edit"] = Bind<RuleEditCommand>(ui, managers);
  map["sk securitygroup-rule-list"] = Bind<RuleListCommand>(ui, managers);
  map["sk securitygroup-rule-remove"] = Bind<RuleRemoveCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::securitygroup
