// "sk loadbal list": the account's load balancers, filtered by the flags given.
#include "infra_api/datatypes/records/Hardware.h"
#include "infra_api/datatypes/records/Location.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Health_Check.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service_Group.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_Service_Group_CrossReference.h"
#include "infra_api/datatypes/records/Network_Application_Delivery_Controller_LoadBalancer_VirtualServer.h"
#include "infra_api/datatypes/records/Network_Subnet_IpAddress.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Reads the account's load balancers with up to three filters and prints one row for each. The
// filtering is left to the manager: Run hands over the flag values and shows whatever comes back.
// SslOffload and Kind each reduce two optional flags of a balancer to a single word for its row.
// An empty result gives a sentence instead of a bare table header.
class List final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kListFlags[] = {
    {kString, "d,datacenter", "Filter by datacenter shortname"},
    {kInt, "o,order", "Filter by ID of the order that purchased the load balancer"},
    {kString, "p,ip-address", "Filter by IP address"},
};

}  // namespace

extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List active load balancers",
    .Usage = "${COMMAND_NAME} sk loadbal list",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

namespace {

using i18n::T;

// An absent flag counts as false. Enabled decides first: a balancer with active set but enabled
// absent shows "Not Supported", and one with enabled set but active absent shows "Off".
std::string SslOffload(const managers::LoadBalancer& balancer) {
  if (!balancer.SslEnabledFlag.value_or(false)) return T("Not Supported");
  return balancer.SslActiveFlag.value_or(false) ? T("On") : T("Off");
}

std::string Kind(const managers::LoadBalancer& balancer) {
  // The order of the tests matters: a balancer flagged both dedicated and HA shows as "Dedicated".
  // "Standard" is what remains when both flags are false or absent.
  if (balancer.DedicatedFlag.value_or(false)) return T("Dedicated");
  if (balancer.HighAvailabilityFlag.value_or(false)) return T("HA");
  return T("Standard");
}

}  // namespace

Status List::Run(cmdline::Context& context) {
  // IsSet is not consulted here, so for a flag left out the manager receives whatever the context
  // returns by default.
  auto balancers = LoadBalancerManager.GetLocalLoadBalancers(
      context.String("datacenter"), context.Int64("order"), context.String("ip-address"));
  if (!balancers) {
    return Fail(
        kit::FailureError("Failed to get load balancers on your account.", {}, balancers.error()));
  }
  // Finding nothing is a success, kept apart from the failed read above, and ends the command
  // before a table is made.
  if (balancers->empty()) {
    UI.Say(T("No load balancer was found."));
    return {};
  }
  auto table = UI.Table({T("ID"), T("VIP Address"), T("Location"), T("SSL Offload"),
                         T("Connections/second"), T("Type")});
  for (const auto& balancer : *balancers) {
    // The cells must keep the order of the headers above, since they are matched by position.
    table->Add({cells::FormatIntPointer(balancer.Id),
                cells::FormatStringPointer(balancer.IpAddress ? balancer.IpAddress->IpAddress.get()
                                                              : std::nullopt),
                DatacenterName(balancer), SslOffload(balancer),
                cells::FormatIntPointer(balancer.ConnectionLimit), Kind(balancer)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
