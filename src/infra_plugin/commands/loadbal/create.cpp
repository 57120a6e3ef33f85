// "sk loadbal create": orders a load balancer of a price in a data centre.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Places an order that costs money and tells the user how to find the result. Run checks the
// arguments, asks for consent and only then calls the manager, so a bad price ID or a refusal
// leaves nothing ordered. The closing text puts the receipt's order ID into a ready-made list
// command, because the balancer is still being created when this command ends.
class Create final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCreateFlags[] = {kit::kForceFlag};

}  // namespace

// A constexpr at namespace scope has internal linkage unless it is declared extern;
// command_rows.cpp needs the external name to link to.
extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Adds a load balancer given the id returned from create-options",
    .Usage = "${COMMAND_NAME} sk loadbal create PRICE_ID LOCATION [OPTIONS]",
    .Flags = kCreateFlags,
    .Run = &kit::Run<Create>,
};

using i18n::T;

Status Create::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 2); !count) return count;
  auto price_id =
      kit::IdArgument(context, 0, "Incorrect Usage: The price ID has to be a positive integer.");
  if (!price_id) return Fail(price_id.error());
  // Index 1 exists because two arguments were required above.
  const std::string& location = context.Args()[1];
  auto go_on = kit::ConfirmUnlessForced(
      UI, context, i18n::T("This action will incur charges on your account. Continue?"));
  if (!go_on) return Fail(go_on.error());
  // A refusal is not an error: the command ends successfully without placing an order.
  if (!*go_on) return {};
  auto receipt = LoadBalancerManager.AddLocalLoadBalancer(*price_id, location);
  if (!receipt) {
    return Fail(kit::FailureError(
        "Failed to create load balancer with price ID {{.PriceID}} on {{.Location}}.\n",
        {{"PriceID", *price_id}, {"Location", location}}, receipt.error()));
  }
  // Both messages below share these fields, so the keys must match their placeholders.
  i18n::Fields fields{{"OrderID", cells::FormatIntPointer(receipt->OrderId)},
                      {"CommandName", toolkit::CLIName()}};
  UI.Ok();
  UI.Say(T("Order {{.OrderID}} was placed.", fields));
  UI.Say(
      T("Load balancer is being created. Run '{{.CommandName}} sk loadbal list --order "
        "{{.OrderID}}' to find this load balancer after it is ready.",
        fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
