#include "infra_plugin/commands/loadbal/loadbal_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/loadbal/loadbal_manager.h"
#include "infra_plugin/utils/formatters.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::loadbal {

using i18n::T;

Status CreateCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 2); !count) return count;
  auto price_id = network::IdArgument(context, 0,
                                      "Incorrect Usage: The price ID has to be a positive integer.");
  if (!price_id) return Fail(price_id.error());
  const std::string& location = context.Args()[1];
  auto go_on = network::ConfirmUnlessForced(
      UI, context.Bool("force"),
      i18n::T("This action will incur charges on your account. Continue?"));
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  auto receipt = LoadBalancerManager.AddLocalLoadBalancer(*price_id, location);
  if (!receipt) {
    return Fail(network::FailureError(
        "Failed to create load balancer with price ID {{.PriceID}} on {{.Location}}.\n",
        {{"PriceID", *price_id}, {"Location", location}}, receipt.error()));
  }
  i18n::Fields fields{{"OrderID", utils::FormatIntPointer(receipt->OrderId)},
                      {"CommandName", toolkit::CLIName()}};
  UI.Ok();
  UI.Say(T("Order {{.OrderID}} was placed.", fields));
  UI.Say(T("Load balancer is being created. Run '{{.CommandName}} sk loadbal list --order "
           "{{.OrderID}}' to find this load balancer after it is ready.",
           fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
