/*
 * Fills the map with one action per "sk globalip" command, each made by network::Bind from a
 * command class, the UI and the shared managers. An action already stored under one of these keys
 * is replaced.
 */
#include "infra_plugin/commands/globalip/bindings.h"

#include "infra_plugin/commands/globalip/globalip.h"
#include "infra_plugin/commands/network/network_bind.h"

namespace zt::infra_plugin::commands::globalip {

void BindGlobalIPCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers) {
  using network::Bind;
  map["sk globalip-create"] = Bind<CreateCommand>(ui, managers);
  map["sk globalip-assign"] = Bind<AssignCommand>(ui, managers);
  map["sk globalip-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk globalip-list"] = Bind<ListCommand>(ui, managers);
  map["sk globalip-unassign"] = Bind<UnassignCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::globalip
