/*
 * Fills the caller's map with one action per VLAN command, each made by network::Bind from the
 * same UI and shared manager set. The command classes come from vlan.h, and the binding helper is
 * shared with the network commands.
 */
#include "infra_plugin/commands/vlan/bindings.h"

#include "infra_plugin/commands/network/network_bind.h"
#include "infra_plugin/commands/vlan/vlan.h"

namespace zt::infra_plugin::commands::vlan {

void BindVlanCommands(BindingMap& map, sdk::terminal::UI& ui,
                      const std::shared_ptr<ManagerSet>& managers) {
  using network::Bind;
  map["sk vlan-create"] = Bind<CreateCommand>(ui, managers);
  map["sk vlan-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk vlan-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk vlan-edit"] = Bind<EditCommand>(ui, managers);
  map["sk vlan-list"] = Bind<ListCommand>(ui, managers);
  map["sk vlan-options"] = Bind<OptionsCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::vlan
