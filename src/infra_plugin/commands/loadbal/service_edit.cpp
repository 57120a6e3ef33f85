#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "infra_plugin/managers/network/network_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {

using i18n::T;

Status EditServiceCommand::Run(cmdline::Context& context) {
  auto ids = LoadbalAndServiceIds(context);
  if (!ids) return Fail(ids.error());
  bool enable = context.IsSet("enabled");
  bool disable = context.IsSet("disabled");
  managers::ServiceSettings settings{std::nullopt, GivenInt(context, "port"), std::nullopt,
                                     GivenInt(context, "healthcheck-type"), GivenInt(context, "weight")};
  bool address_given = context.IsSet("ip-address");
  if (!address_given && !settings.Port && !settings.HealthCheckTypeId && !settings.Weight &&
      !enable && !disable) {
    return Fail(network::UsageError("Incorrect Usage: At least one property is required to be changed."));
  }
  if (enable && disable) {
    return Fail(network::UsageError("Incorrect Usage: unable to specify both --enabled and --disabled."));
  }
  if (enable || disable) settings.Enabled = enable;
  if (address_given) {
    std::string address = context.String("ip-address");
    auto found = NetworkManager.IPLookup(address);
    if (!found) {
      return Fail(network::FailureError("Failed to find IP address {{.IPAddress}}.\n",
                                        {{"IPAddress", address}}, found.error()));
    }
    settings.IpAddressId = found->Id;
  }
  i18n::Fields fields{{"LBID", ids->loadbal}, {"ServiceID", ids->inner}};
  if (auto edited = LoadBalancerManager.EditService(ids->loadbal, ids->inner, settings); !edited) {
    return Fail(network::FailureError(
        "Failed to update service {{.ServiceID}} in load balancer {{.LBID}}.\n", fields,
        edited.error()));
  }
  UI.Ok();
  UI.Say(T("Service {{.ServiceID}} is being updated in load balancer {{.LBID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
