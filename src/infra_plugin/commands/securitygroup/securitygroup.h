// The "sk securitygroup" commands: security groups, their rules and the virtual servers'
// interfaces bound to them, through the network manager (and, to find a server's interface,
// the virtual server manager).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "infra_plugin/commands/network/network_common.h"

namespace zt::infra_api::datatypes {
struct Network_SecurityGroup_Rule;
struct Virtual_Guest_Network_Component;
}
namespace zt::infra_plugin::managers {
class VirtualServerManager;
}

namespace zt::infra_plugin::commands::securitygroup {

ZT_NETWORK_COMMAND(CreateCommand)
ZT_NETWORK_COMMAND(DeleteCommand)
ZT_NETWORK_COMMAND(DetailCommand)
ZT_NETWORK_COMMAND(EditCommand)
ZT_NETWORK_COMMAND(ListCommand)
ZT_NETWORK_COMMAND(InterfaceListCommand)
ZT_NETWORK_COMMAND(RuleAddCommand)
ZT_NETWORK_COMMAND(RuleEditCommand)
ZT_NETWORK_COMMAND(RuleListCommand)
ZT_NETWORK_COMMAND(RuleRemoveCommand)

// The two commands that may look a server's interface up.
#define ZT_INTERFACE_COMMAND(Name)                                                       \
  class Name {                                                                           \
   public:                                                                               \
    Name(sdk::terminal::UI& ui, managers::NetworkManager& manager,                       \
         managers::VirtualServerManager& vs_manager)                                     \
        : UI(ui), NetworkManager(manager), VSManager(vs_manager) {}                      \
    Status Run(cmdline::Context& context);                                               \
    sdk::terminal::UI& UI;                                                               \
    managers::NetworkManager& NetworkManager;                                            \
    managers::VirtualServerManager& VSManager;                                           \
  };
ZT_INTERFACE_COMMAND(InterfaceAddCommand)
ZT_INTERFACE_COMMAND(InterfaceRemoveCommand)
#undef ZT_INTERFACE_COMMAND

inline constexpr std::string_view kGroupIdUsage =
    "Incorrect Usage: The security group ID has to be a positive integer.";
inline constexpr std::string_view kRuleIdUsage =
    "Incorrect Usage: The security group rule ID has to be a positive integer.";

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
