// "sk loadbal detail": one load balancer with its service groups and their services.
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
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Prints a load balancer as tables nested three deep. The outer table holds the balancer's own
// values and one row for each service group; a group's cell is itself a table rendered to text,
// and so is the cell of each service inside it. Run reads everything with one manager call and
// then works from the inside out: ServiceText renders a service, the group's rows collect those
// texts, and the finished group goes into the outer table.
class Detail final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

extern constexpr kit::CommandDefinition kDetail = {
    .Name = "detail",
    .Description = "Get Load balancer details",
    .Usage = "${COMMAND_NAME} sk loadbal detail LOADBAL_ID",
    .Run = &kit::Run<Detail>,
};

namespace {

using i18n::T;
using Service = infra_api::datatypes::Network_Application_Delivery_Controller_LoadBalancer_Service;

// "id:name" of a lookup record; either side "-" when absent.
template <class Named>
std::string IdAndName(const std::optional<std::int64_t>& id, const Named& named) {
  // The record is tested before its name is read, so an ID of 3 without its record gives "3:-".
  return cells::FormatIntPointer(id) + ":" +
         cells::FormatStringPointer(named ? named->Name.get() : std::nullopt);
}

// Returns text rather than printing, because the caller places the whole table in a single cell of
// the group's table.
std::string ServiceText(const Service& service) {
  // Stands for a service without health checks, in the same form IdAndName gives when both sides
  // are absent. With several checks, only the first is shown.
  std::string health = "-:-";
  if (!service.HealthChecks.empty()) {
    const auto& check = service.HealthChecks.front();
    health = IdAndName(check.HealthCheckTypeId, check.Type);
  }
  std::optional<std::int64_t> weight;
  // The weight belongs to the reference between group and service, not to the service itself.
  // Without a reference it stays absent.
  if (!service.GroupReferences.empty()) weight = service.GroupReferences.front().Weight;
  return kit::TableText(
      {"Name", "Value"},
      {{T("Service ID"), cells::FormatIntPointer(service.Id)},
       {T("IP address"),
        cells::FormatStringPointer(service.IpAddress ? service.IpAddress->IpAddress.get()
                                                     : std::nullopt)},
       {T("Port"), cells::FormatIntPointer(service.Port)},
       {T("Health check"), health},
       {T("Weight"), cells::FormatIntPointer(weight)},
       {T("Enabled"), cells::FormatIntPointer(service.Enabled)},
       {T("Status"), cells::FormatStringPointer(service.Status)}});
}

}  // namespace

Status Detail::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = LoadbalIdArgument(context, 0);
  if (!id) return Fail(id.error());
  auto balancer = LoadBalancerManager.GetLocalLoadBalancer(*id, "");
  if (!balancer) {
    return Fail(kit::FailureError("Failed to get load balancer with ID {{.LoadbalID}}.\n",
                                  {{"LoadbalID", *id}}, balancer.error()));
  }
  auto table = UI.Table({T("Name"), T("Value")});
  table->Add({T("ID"), cells::FormatIntPointer(balancer->Id)});
  // The address is a record of its own that may be missing, so it is tested before its inner value
  // is read.
  table->Add({T("IP address"),
              cells::FormatStringPointer(balancer->IpAddress ? balancer->IpAddress->IpAddress.get()
                                                             : std::nullopt)});
  table->Add({T("Datacenter"), DatacenterName(*balancer)});
  table->Add({T("Connections limit"), cells::FormatIntPointer(balancer->ConnectionLimit)});
  table->Add({T("Dedicated"), cells::FormatBoolPointer(balancer->DedicatedFlag)});
  table->Add({T("HA"), cells::FormatBoolPointer(balancer->HighAvailabilityFlag)});
  table->Add({T("SSL enabled"), cells::FormatBoolPointer(balancer->SslEnabledFlag)});
  table->Add({T("SSL active"), cells::FormatBoolPointer(balancer->SslActiveFlag)});
  // Groups are numbered across all virtual servers, services afresh within each group.
  int group_number = 0;
  // A virtual server without groups adds no row, so its port and allocation are not printed. Two
  // servers with one and two groups give the rows Service Group 1, 2 and 3.
  for (const auto& server : balancer->VirtualServers) {
    for (const auto& group : server.ServiceGroups) {
      // The first three rows come from the virtual server and repeat for each of its groups; the
      // routing rows are the group's own.
      std::vector<std::vector<std::string>> rows = {
          {T("Guest ID"), cells::FormatIntPointer(server.Id)},
          {T("Port"), cells::FormatIntPointer(server.Port)},
          {T("Allocation"), cells::FormatIntPointer(server.Allocation) + "%"},
          {T("Routing type"), IdAndName(group.RoutingTypeId, group.RoutingType)},
          {T("Routing method"), IdAndName(group.RoutingMethodId, group.RoutingMethod)},
      };
      // Declared inside the group loop so that it restarts: a group of two services followed by a
      // group of one gives Service 1, Service 2 and then Service 1 again.
      int service_number = 0;
      for (const auto& service : group.Services) {
        rows.push_back({T("Service ") + std::to_string(++service_number), ServiceText(service)});
      }
      // Comes after the service loop because the rows are turned into text here; a row pushed
      // later would be lost.
      table->Add({T("Service Group ") + std::to_string(++group_number),
                  kit::TableText({"Name", "Value"}, rows)});
    }
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
