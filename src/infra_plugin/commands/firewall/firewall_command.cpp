/*
 * Turns the single argument of a firewall command into a FirewallID, checking the count first so
 * that Arg(0) is read only when it exists.
 */
#include "infra_plugin/commands/firewall/firewall_command.h"

#include "cmdline/app.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/i18n/i18n.h"

namespace zt::infra_plugin::commands::firewall {

Result<managers::FirewallID> FirewallIdArgument(const cmdline::Context& context,
                                                managers::FirewallManager& manager) {
  if (auto count = kit::RequireArguments(context, 1); !count) return Fail(count.error());
  auto id = manager.ParseFirewallID(context.Arg(0));
  if (!id) {
    // The parser's own reason follows the translated text, whose message id ends in a line break,
    // and the exit code is 1.
    return Fail(cmdline::NewExitError(i18n::T("Failed to parse firewall ID : {{.FirewallID}}.\n",
                                              {{"FirewallID", context.Arg(0)}}) +
                                          id.error().message(),
                                      1));
  }
  return id;
}

}  // namespace zt::infra_plugin::commands::firewall
