// "sk firewall add": orders a firewall for a VLAN, a virtual server or a hardware server.
#include "cmdline/app.h"
#include "infra_api/datatypes/records/Product_Item_Price.h"
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/cells/kit.h"
#include "infra_plugin/commands/firewall/firewall_command.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/firewall_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::firewall {
namespace {

// The inherited constructor supplies the UI and the firewall manager, so Run keeps its working
// state in locals.
class Add final : public FirewallCommand {
 public:
  using FirewallCommand::FirewallCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// The help of these flags shows in English under every locale.
constexpr kit::FlagDefinition kAddFlags[] = {
    {kString, "type", "Firewall type  [required]. Options are: vlan,vs,hardware", false},
    {kBool, "ha,high-availability", "High available firewall option", false},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kAdd = {
    .Name = "add",
    .Description = "Create a new firewall",
    .Usage = "${COMMAND_NAME} sk firewall add TARGET [OPTIONS]",
    .Flags = kAddFlags,
    .Run = &kit::Run<Add>,
};

namespace datatypes = infra_api::datatypes;

using i18n::T;

// Checks the input, looks up the package, shows product and price, asks, and only then places the
// order. Up to the confirmation nothing has been ordered.
Status Add::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  if (!context.IsSet("type"))
    return Fail(kit::UsageError("Incorrect Usage: [--type] is required."));
  // The same resolver reads the target for every type, so VLAN and hardware IDs pass through it as
  // well.
  auto target = cells::ResolveVirtualGuestId(context.Arg(0));
  if (!target) {
    return Fail(kit::UsageError("Incorrect Usage: The target ID has to be a positive integer."));
  }
  std::string type = context.String("type");
  bool high_availability = context.Bool("ha");
  // Starts as a successful empty list, so a type that matches none of the three cases, such as
  // "foo", makes no package request and ends at the empty check below with exit code 2.
  Result<std::vector<datatypes::Product_Item>> items = std::vector<datatypes::Product_Item>();
  if (type == "vlan") items = FirewallManager.GetDedicatedPackage(high_availability);
  if (type == "vs") items = FirewallManager.GetStandardPackage(*target, true);
  if (type == "hardware") items = FirewallManager.GetStandardPackage(*target, false);
  if (!items) {
    return Fail(kit::FailureError("Failed to get package for {{.Type}} firewall.\n",
                                  {{"Type", type}}, items.error()));
  }
  if (items->empty()) {
    return Fail(cmdline::NewExitError(T("Failed to find package for firewall."), 2));
  }
  // The empty check above is what makes front() valid here. The reference points into items, which
  // must stay unchanged while item is in use.
  const datatypes::Product_Item& item = items->front();
  UI.Say("Product: %s", cells::FormatStringPointer(item.Description));
  if (!item.Prices.empty() && item.Prices.front().RecurringFee) {
    UI.Say("Price: $%.2f monthly", static_cast<double>(*item.Prices.front().RecurringFee));
  } else {
    // A missing price does not stop the order; the user sees a dash and still decides.
    UI.Say("Price: - monthly");
  }
  auto go_on = kit::ConfirmUnlessForced(
      UI, context, i18n::T("This action  will incur charges on your account. Continue?"));
  if (!go_on) return Fail(go_on.error());
  // A refusal counts as success: the command ends without an order and without an error.
  if (!*go_on) return {};
  // The high availability choice goes to the dedicated calls alone; for the standard ones the flag
  // passed says whether the target is a virtual server.
  auto receipt = type == "vlan" ? FirewallManager.AddVlanFirewall(*target, high_availability)
                                : FirewallManager.AddStandardFirewall(*target, type == "vs");
  if (!receipt) return Fail(kit::FailureError("Failed to create firewall.\n", {}, receipt.error()));
  UI.Ok();
  UI.Say(T("Order {{.ID}} was placed to create a firewall.",
           {{"ID", cells::FormatIntPointer(receipt->OrderId)}}));
  return {};
}

}  // namespace zt::infra_plugin::commands::firewall
