/*
 * Fills the action map for the subnet commands. Each key is bound through the network package's
 * Bind template, which gets the command class, the UI and the shared managers, so the five
 * commands are wired in the same way.
 */
#include "infra_plugin/commands/subnet/bindings.h"

#include "infra_plugin/commands/network/network_bind.h"
#include "infra_plugin/commands/subnet/subnet.h"

namespace zt::infra_plugin::commands::subnet {

void BindSubnetCommands(BindingMap& map, sdk::terminal::UI& ui,
                        const std::shared_ptr<ManagerSet>& managers) {
  using network::Bind;
  map["sk subnet-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk subnet-create"] = Bind<CreateCommand>(ui, managers);
  map["sk subnet-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk subnet-list"] = Bind<ListCommand>(ui, managers);
  map["sk subnet-lookup"] = Bind<LookupCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::subnet
