// The "sk loadbal" commands: local load balancers, their service groups (the API's virtual
// servers) and the services in a group, through the load balancer manager. Each holds the UI
// and the manager(s) for one run.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>

#include "cmdline/context.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::infra_api::datatypes {
struct Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress;
}
namespace zt::infra_plugin::managers {
class LoadBalancerManager;
class NetworkManager;
}

namespace zt::infra_plugin::commands::loadbal {

#define ZT_LOADBAL_COMMAND(Name)                                          \
  class Name {                                                            \
   public:                                                                \
    Name(sdk::terminal::UI& ui, managers::LoadBalancerManager& manager)   \
        : UI(ui), LoadBalancerManager(manager) {}                         \
    Status Run(cmdline::Context& context);                                \
    sdk::terminal::UI& UI;                                                \
    managers::LoadBalancerManager& LoadBalancerManager;                   \
  };

// The service commands also look the service's address up.
#define ZT_LOADBAL_ADDRESS_COMMAND(Name)                                              \
  class Name {                                                                        \
   public:                                                                            \
    Name(sdk::terminal::UI& ui, managers::LoadBalancerManager& manager,               \
         managers::NetworkManager& network)                                           \
        : UI(ui), LoadBalancerManager(manager), NetworkManager(network) {}            \
    Status Run(cmdline::Context& context);                                            \
    sdk::terminal::UI& UI;                                                            \
    managers::LoadBalancerManager& LoadBalancerManager;                               \
    managers::NetworkManager& NetworkManager;                                         \
  };

ZT_LOADBAL_COMMAND(CancelCommand)
ZT_LOADBAL_COMMAND(CreateCommand)
ZT_LOADBAL_COMMAND(OptionsCommand)
ZT_LOADBAL_COMMAND(DetailCommand)
ZT_LOADBAL_COMMAND(AddGroupCommand)
ZT_LOADBAL_COMMAND(DeleteGroupCommand)
ZT_LOADBAL_COMMAND(EditGroupCommand)
ZT_LOADBAL_COMMAND(ResetGroupCommand)
ZT_LOADBAL_COMMAND(HealthChecksCommand)
ZT_LOADBAL_COMMAND(ListCommand)
ZT_LOADBAL_COMMAND(RoutingMethodCommand)
ZT_LOADBAL_COMMAND(RoutingTypeCommand)
ZT_LOADBAL_ADDRESS_COMMAND(AddServiceCommand)
ZT_LOADBAL_COMMAND(DeleteServiceCommand)
ZT_LOADBAL_ADDRESS_COMMAND(EditServiceCommand)
ZT_LOADBAL_COMMAND(ToggleServiceCommand)

#undef ZT_LOADBAL_COMMAND
#undef ZT_LOADBAL_ADDRESS_COMMAND

// The three positional id kinds, each with its own usage message.
Result<std::int64_t> LoadbalIdArgument(const cmdline::Context& context, std::size_t index);
Result<std::int64_t> GroupIdArgument(const cmdline::Context& context, std::size_t index);
Result<std::int64_t> ServiceIdArgument(const cmdline::Context& context, std::size_t index);

// The integer flag's value when it is on the command line (0 included), else absent.
std::optional<std::int64_t> GivenInt(const cmdline::Context& context, std::string_view flag);

// The name of the first hardware's data centre, or "-".
std::string DatacenterName(
    const infra_api::datatypes::Network_Application_Delivery_Controller_LoadBalancer_VirtualIpAddress&
        balancer);

// Exactly two arguments, the load balancer id and then the group (or service) id.
struct IdPair {
  std::int64_t loadbal = 0;
  std::int64_t inner = 0;
};
Result<IdPair> LoadbalAndGroupIds(const cmdline::Context& context);
Result<IdPair> LoadbalAndServiceIds(const cmdline::Context& context);

}  // namespace zt::infra_plugin::commands::loadbal
