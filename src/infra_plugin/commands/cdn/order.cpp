// "sk cdn order": orders a CDN account, after a yes, and names its order.
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class Order final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Both amounts may be left out; the help text promises the "Pay as You Go" price for each one that
// is.
constexpr kit::FlagDefinition kOrderFlags[] = {
    {kInt64, "b,bandwidth", "CDN bandwidth, 'Pay as You Go' price will be used if not specified"},
    {kInt64, "s,storage", "CDN storage, 'Pay as You Go' price will be used if not specified"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kOrder = {
    .Name = "order",
    .Description = "Order a CDN account",
    .Usage = "${COMMAND_NAME} sk cdn order [OPTIONS]",
    .Flags = kOrderFlags,
    .Run = &kit::Run<Order>,
};

// Asks first, because the order costs money, then places it and reports what the receipt holds. A
// failed prompt is returned as an error, while a "no" ends the command successfully with nothing
// ordered.
Status Order::Run(cmdline::Context& context) {
  auto go_on = ConfirmUnlessForced(
      UI, context, i18n::T("This action will incur charges on your account. Continue?"));
  if (!go_on) return Fail(go_on.error());
  if (!*go_on) return {};
  // The amounts are passed on without a check for whether the flags were set, so choosing the
  // price for an omitted one is left to the manager.
  auto receipt = CDNManager.OrderCDNAccount(context.Int64("bandwidth"), context.Int64("storage"));
  if (!receipt) return Fail(FailureError("Failed to order CDN account.\n", {}, receipt.error()));
  UI.Ok();
  // Without an order id there is nothing to look the account up by.
  if (!receipt->OrderId) {
    UI.Say(i18n::T("The order was placed."));
    return {};
  }
  // Both messages below share these fields; the first uses just the order id. For order 123 the
  // second one suggests "sk cdn list --order 123" after the program's name, so it depends on the
  // --order flag of the list command.
  i18n::Fields fields{{"OrderID", *receipt->OrderId}, {"CommandName", toolkit::CLIName()}};
  UI.Say(i18n::T("The order {{.OrderID}} was placed.", fields));
  UI.Say(i18n::T(
      "You may run '{{.CommandName}} sk cdn list --order {{.OrderID}}' to find this CDN account.",
      fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::cdn
