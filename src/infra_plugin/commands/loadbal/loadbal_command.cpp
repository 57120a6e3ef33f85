/*
 * Holds the constructors and argument readers that the load balancer commands build on. The
 * constructors bind references to the run's UI and managers, which the command does not own and
 * which must outlive it. The ID readers wrap one kit function with their own messages, and TwoIds
 * combines two of them for commands that name a group or service within a balancer.
 */
#include "infra_plugin/commands/loadbal/loadbal_command.h"

#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Health_Check.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service_Group.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service_Group_CrossReference.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_VirtualServer.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "infra_plugin/managers/network_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// The caller passes the reader for the second ID, which also settles the usage message for it.
Result<IdPair> TwoIds(const cmdline::Context& context,
                      Result<std::int64_t> (*inner)(const cmdline::Context&, std::size_t)) {
  // The count comes first so that both indexes below exist. After that the first bad ID wins: with
  // "abc 0" the user reads about the load balancer ID only.
  if (auto count = kit::RequireArguments(context, 2); !count) return Fail(count.error());
  auto loadbal = LoadbalIdArgument(context, 0);
  if (!loadbal) return Fail(loadbal.error());
  auto second = inner(context, 1);
  if (!second) return Fail(second.error());
  return IdPair{*loadbal, *second};
}

}  // namespace

// Inside the constructor, managers is the parameter and hides the namespace of that name. Its
// LoadBalancerManager is dereferenced here, so it must be set before any command is constructed.
LoadbalCommand::LoadbalCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
    : UI(ui), LoadBalancerManager(*managers.LoadBalancerManager) {}

// Needs NetworkManager to be set as well, which the plain base does not ask for.
LoadbalAddressCommand::LoadbalAddressCommand(sdk::terminal::UI& ui, kit::ManagerSet& managers)
    : LoadbalCommand(ui, managers), NetworkManager(*managers.NetworkManager) {}

Result<std::int64_t> LoadbalIdArgument(const cmdline::Context& context, std::size_t index) {
  return kit::IdArgument(context, index,
                         "Incorrect Usage: The load balancer ID has to be a positive integer.");
}
Result<std::int64_t> GroupIdArgument(const cmdline::Context& context, std::size_t index) {
  return kit::IdArgument(context, index,
                         "Incorrect Usage: The service group ID has to be a positive integer.");
}
Result<std::int64_t> ServiceIdArgument(const cmdline::Context& context, std::size_t index) {
  return kit::IdArgument(context, index,
                         "Incorrect Usage: The service ID has to be a positive integer.");
}

std::optional<std::int64_t> GivenInt(const cmdline::Context& context, std::string_view flag) {
  // Int64 alone cannot tell a flag left out from one given as 0, so its presence is asked first.
  if (!context.IsSet(flag)) return std::nullopt;
  return context.Int64(flag);
}

std::string DatacenterName(const managers::LoadBalancer& balancer) {
  // Guards the front() below, which is undefined on an empty list. A balancer with several
  // hardware entries shows the data centre of the first.
  if (balancer.LoadBalancerHardware.empty()) return "-";
  const auto& datacenter = balancer.LoadBalancerHardware.front().Datacenter;
  return cells::FormatStringPointer(datacenter ? datacenter->Name.get() : std::nullopt);
}

Result<IdPair> LoadbalAndGroupIds(const cmdline::Context& context) {
  return TwoIds(context, GroupIdArgument);
}
Result<IdPair> LoadbalAndServiceIds(const cmdline::Context& context) {
  return TwoIds(context, ServiceIdArgument);
}

}  // namespace zt::infra_plugin::commands::loadbal
