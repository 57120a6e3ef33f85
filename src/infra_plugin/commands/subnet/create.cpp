// "sk subnet create": orders a subnet on a VLAN, or quotes it with --test.
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/confirm.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/kit/network_command.h"
#include "infra_plugin/commands/kit/tables.h"
#include "infra_plugin/managers/network_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"

namespace zt::infra_plugin::commands::subnet {
namespace {

// Orders in fixed steps: check the arguments, ask about the charges, call the manager, print the
// receipt. Each step returns early on failure, so nothing is ordered unless the steps before it
// passed.
class Create final : public kit::NetworkCommand {
 public:
  using NetworkCommand::NetworkCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kCreateFlags[] = {
    {kBool, "v6,ipv6", "Order IPv6 Addresses"},
    {kBool, "test", "Do not order the subnet; just get a quote"},
    kit::kForceFlag,
};

}  // namespace

extern constexpr kit::CommandDefinition kCreate = {
    .Name = "create",
    .Description = "Add a new subnet to your account",
    .Usage =
        "${COMMAND_NAME} sk subnet create NETWORK QUANTITY VLAN_ID [OPTIONS]\n"
        "\t\n"
        "\tAdd a new subnet to your account. Valid quantities vary by type.\n"
        "\t\n"
        "\tType    - Valid Quantities (IPv4)\n"
        "  \tpublic  - 4, 8, 16, 32\n"
        "  \tprivate - 4, 8, 16, 32, 64\n"
        "\n"
        "  \tType    - Valid Quantities (IPv6)\n"
        "\tpublic  - 64\n"
        "\nEXAMPLE:\n"
        "   ${COMMAND_NAME} sk subnet create public 16 567\n"
        "   This command creates a public subnet with 16 IPv4 addresses and places it on VLAN "
        "with ID 567.",
    .Flags = kCreateFlags,
    .Run = &kit::Run<Create>,
};

using namespace kit;

Status Create::Run(cmdline::Context& context) {
  if (auto count = RequireArguments(context, 3); !count) return count;
  std::string network = context.Arg(0);
  // The comparison is exact and case-sensitive: "public" passes, "Public" is refused.
  if (network != "public" && network != "private") {
    return Fail(UsageError("Incorrect Usage: NETWORK has to be either public or private."));
  }
  auto quantity = toolkit::ParseInt(context.Arg(1));
  if (!quantity) return Fail(UsageError("Incorrect Usage: QUANTITY has to be a positive integer."));
  // Index 2 is the third argument: in "create public 16 567" it is 567. RequireArguments has to
  // come first, because it establishes that three arguments are there to be read.
  auto vlan_id =
      IdArgument(context, 2, "Incorrect Usage: The VLAN ID has to be a positive integer.");
  if (!vlan_id) return Fail(vlan_id.error());
  // Without --v6 the order is for IPv4, so version is 4 or 6 and never unset.
  int version = context.Bool("v6") ? 6 : 4;
  bool test = context.Bool("test");
  // A test order costs nothing: no question.
  if (!test) {
    auto go_on = ConfirmUnlessForced(
        UI, context, i18n::T("This action will incur charges on your account. Continue?"));
    // Three outcomes meet here. An error from the question becomes a failure, a "no" ends the
    // command with success and without an order, and a "yes" falls through to the order.
    if (!go_on || !*go_on) return go_on ? Status{} : Fail(go_on.error());
  }
  // A quote and a real order take the same call; only the test argument tells them apart, so it
  // has to be passed on or --test would place an order.
  auto receipt = NetworkManager.AddSubnet(network, *quantity, *vlan_id, version, test);
  if (!receipt) return Fail(FailureError("Failed to add subnet.\n", {}, receipt.error()));
  // A quote stops here: it has no order number to report, and the costs are not printed.
  if (test) {
    UI.Say(i18n::T("The order is correct."));
    return {};
  }
  UI.Ok();
  // The receipt's order number is optional; when it is absent the message shows 0 and the costs
  // still follow.
  UI.Say(i18n::T("Order {{.OrderID}} was placed.", {{"OrderID", receipt->OrderId.value_or(0)}}));
  UI.Say("");
  PrintOrderCosts(UI, *receipt);
  return {};
}

}  // namespace zt::infra_plugin::commands::subnet
