#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/commands/cdn/cdn_common.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {

Status PurgeCommand::Run(cmdline::Context& context) {
  static constexpr ContentTexts kTexts{
      "This will purge content {{.ContentURLs}} from CDN account: {{.AccountID}}. Continue?",
      "Failed to purge content {{.URLs}} on CDN account {{.AccountID}}.\n",
      "Content {{.URL}} is purged on CDN account {{.AccountID}}."};
  return RunContentCommand(UI, context, kTexts,
                           [&](std::int64_t id, const std::vector<std::string>& urls) {
                             return CDNManager.PurgeContent(id, urls);
                           });
}

}  // namespace zt::infra_plugin::commands::cdn
