// What the "sk loadbal" commands share: their class's base (the run's UI and load balancer
// manager, and the network manager for the service commands, which look the service's
// address up), the three positional id kinds, the integer flags given and the data centre's
// name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/context.h"
#include "infra_plugin/commands/kit/command.h"
#include "infra_plugin/commands/kit/manager_set.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress;
}

namespace zt::infra_plugin::commands::loadbal {

// A command over the run's UI and load balancer manager.
class LoadbalCommand {
 public:
  LoadbalCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers);

 protected:
  sdk::terminal::UI& UI;
  managers::LoadBalancerManager& LoadBalancerManager;
};

// A service command, which also looks the service's address up.
class LoadbalAddressCommand : public LoadbalCommand {
 public:
  LoadbalAddressCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers);

 protected:
  managers::NetworkManager& NetworkManager;
};

// The three positional id kinds, each with its own usage message.
Result<std::int64_t> LoadbalIdArgument(const cmdline::Context& context, std::size_t index);
Result<std::int64_t> GroupIdArgument(const cmdline::Context& context, std::size_t index);
Result<std::int64_t> ServiceIdArgument(const cmdline::Context& context, std::size_t index);

// The integer flag's value when it is on the command line (0 included), else absent.
std::optional<std::int64_t> GivenInt(const cmdline::Context& context, std::string_view flag);

// The name of the first hardware's data centre, or "-".
std::string DatacenterName(
    const infra_api::datatypes::
        Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress& balancer);

// Exactly two arguments, the load balancer id and then the group (or service) id.
struct IdPair {
  std::int64_t loadbal = 0;
  std::int64_t inner = 0;
};
Result<IdPair> LoadbalAndGroupIds(const cmdline::Context& context);
Result<IdPair> LoadbalAndServiceIds(const cmdline::Context& context);

}  // namespace zt::infra_plugin::commands::loadbal
