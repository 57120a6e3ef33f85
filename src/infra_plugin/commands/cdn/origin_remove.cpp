#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/commands/cdn/cdn_common.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {

Status RemoveOriginCommand::Run(cmdline::Context& context) {
  if (context.NArg() != 2) {
    return Fail(UsageError("Incorrect Usage: This command requires two arguments."));
  }
  auto id = IdArgument(context, 0, kAccountIdUsage);
  if (!id) return Fail(id.error());
  std::string origin = context.Arg(1);
  static constexpr ConfirmedTexts kTexts{
      "This will remove origin {{.OriginID}} from CDN account: {{.AccountID}}. Continue?",
      "Failed to remove origin {{.OriginID}} from CDN account {{.AccountID}}.\n",
      "Origin {{.OriginID}} is removed from CDN account {{.AccountID}}."};
  return RunConfirmed(UI, context, kTexts, {{"AccountID", *id}, {"OriginID", origin}},
                      [&] { return CDNManager.RemoveOrigin(*id, origin); });
}

}  // namespace zt::infra_plugin::commands::cdn
