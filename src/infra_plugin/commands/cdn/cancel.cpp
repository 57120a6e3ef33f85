#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/commands/cdn/cdn_common.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {

Status CancelCommand::Run(cmdline::Context& context) {
  auto id = OnlyIdArgument(context, kAccountIdUsage);
  if (!id) return Fail(id.error());
  static constexpr ConfirmedTexts kTexts{
      "This will cancel CDN account: {{.AccountID}} and cannot be undone. Continue?",
      "Failed to cancel CDN account {{.AccountID}}.\n", "CDN account {{.AccountID}} is cancelled."};
  return RunConfirmed(UI, context, kTexts, {{"AccountID", *id}},
                      [&] { return CDNManager.CancelCDNAccount(*id, true, ""); });
}

}  // namespace zt::infra_plugin::commands::cdn
