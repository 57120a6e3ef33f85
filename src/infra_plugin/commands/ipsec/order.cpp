// "sk ipsec order": orders a tunnel context in a data centre.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class Order final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kOrderFlags[] = {
    {kString, "d,datacenter", "Short name of the datacenter for the IPSEC, eg. dal09 [required]"},
};

}  // namespace

extern constexpr kit::CommandDefinition kOrder = {
    .Name = "order",
    .Description = "Order a IPSec VPN tunnel",
    .Usage = "${COMMAND_NAME} sk ipsec order [OPTIONS]",
    .Flags = kOrderFlags,
    .Run = &kit::Run<Order>,
};

using i18n::T;

Status Order::Run(cmdline::Context& context) {
  std::string datacenter = context.String("datacenter");
  // The "[required]" in the flag's help text is only words; this test enforces it. A flag given
  // with an empty value is refused just like a missing one, before any order is placed.
  if (datacenter.empty()) {
    return Fail(kit::UsageError("Incorrect Usage: -d|--datacenter is required."));
  }
  // This call places the order, and no confirmation is asked for first, so a new check on the
  // input belongs above it.
  auto receipt = IPSECManager.OrderTunnelContext(datacenter);
  if (!receipt) {
    return Fail(
        kit::FailureError("Failed to order IPSec.Please try again later.\n", {}, receipt.error()));
  }
  // One set of fields serves both messages; the first uses only OrderID. For order 12 the second
  // message suggests "sk ipsec list --order 12", which is the filter that the list command
  // declares.
  i18n::Fields fields{{"CommandName", toolkit::CLIName()},
                      {"OrderID", cells::FormatIntPointer(receipt->OrderId)}};
  UI.Ok();
  UI.Say(T("Order {{.OrderID}} was placed.", fields));
  UI.Say(
      T("You may run '{{.CommandName}} sk ipsec list --order {{.OrderID}}' to find this "
        "IPSec VPN after it is ready.",
        fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
