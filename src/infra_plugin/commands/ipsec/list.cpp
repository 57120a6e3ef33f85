// "sk ipsec list": the account's tunnel contexts, of one order when given.
#include "infra_plugin/cells/formatters.h"
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class List final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kListFlags[] = {
    {kInt, "order", "Filter by ID of the order that purchased the IPSEC"},
};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern lets other source
// files refer to this one. For the same reason it stands outside the unnamed namespace that hides
// List.
extern constexpr kit::CommandDefinition kList = {
    .Name = "list",
    .Description = "List IPSec VPN tunnel contexts",
    .Usage = "${COMMAND_NAME} sk ipsec list [OPTIONS]",
    .Flags = kListFlags,
    .Run = &kit::Run<List>,
};

using i18n::T;

Status List::Run(cmdline::Context& context) {
  // The flag value is passed on as read, with no check of its own here.
  auto contexts = IPSECManager.GetTunnelContexts(context.Int64("order"), "");
  if (!contexts) {
    return Fail(kit::FailureError("Failed to get IPSec on your account.", {}, contexts.error()));
  }
  // An account without contexts is a success, not an error: it gets a message in place of a table
  // that has headers only.
  if (contexts->empty()) {
    UI.Say(T("No IPSec was found."));
    return {};
  }
  auto table = UI.Table({T("ID"), T("Name"), T("FriendlyName"), T("Internal Peer IP Address"),
                         T("Customer Peer IP Address"), T("Created")});
  // Cells are added in the order of the headers above, so a column that is added, dropped or moved
  // must change in both lists.
  for (const auto& tunnel : *contexts) {
    table->Add({cells::FormatIntPointer(tunnel.Id), cells::FormatStringPointer(tunnel.Name),
                cells::FormatStringPointer(tunnel.FriendlyName),
                cells::FormatStringPointer(tunnel.InternalPeerIpAddress),
                cells::FormatStringPointer(tunnel.CustomerPeerIpAddress),
                cells::FormatSKTimePointer(tunnel.CreateDate)});
  }
  table->Print();
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
