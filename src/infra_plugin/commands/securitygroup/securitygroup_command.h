// What the "sk securitygroup" commands share: the class of the interface commands, which also
// take the virtual server manager, the rules table and the interface cells, and the component
// chosen by interface-add and interface-remove.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "toolkit/error.h"

namespace zt::infra_api::datatypes {
struct Network_SecurityGroup_Rule;
struct Virtual_Guest_Network_Component;
}  // namespace zt::infra_api::datatypes
namespace zt::infra_plugin::managers {
class VirtualServerManager;
}

namespace zt::infra_plugin::commands::securitygroup {

// The interface commands, which may look a server's interface up, also take the run's virtual
// server manager.
class InterfaceCommand : public kit::NetworkCommand {
 public:
  InterfaceCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
      : NetworkCommand(ui, managers), VSManager(*managers.VirtualServerManager) {}

 protected:
  managers::VirtualServerManager& VSManager;
};

// The rules table's translated headers and one row per rule.
std::vector<std::string> RuleHeaders();
std::vector<std::string> RuleRow(const infra_api::datatypes::Network_SecurityGroup_Rule& rule);

// "private" for port 0, else "public" (translated), and the server's address of that side.
struct InterfaceCells {
  std::string Label;
  std::string Address;
};
InterfaceCells Interface(const infra_api::datatypes::Virtual_Guest_Network_Component& component);

// The component id of interface-add and interface-remove: -n as given, or the one interface
// of the kind -i names on the server -s names. `component_id` is what -n reads.
Result<std::int64_t> ChosenComponent(const cmdline::Context& context, std::int64_t component_id,
                                     managers::VirtualServerManager& vs_manager);

}  // namespace zt::infra_plugin::commands::securitygroup
