#include "infra_plugin/commands/cdn/cdn.h"
#include "infra_plugin/commands/cdn/cdn_common.h"
#include "infra_plugin/commands/command_steps.h"
#include "infra_plugin/managers/cdn/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {

Status LoadCommand::Run(cmdline::Context& context) {
  static constexpr ContentTexts kTexts{
      "", "Failed to load content {{.URLs}} on CDN account {{.AccountID}}.\n",
      "Content {{.URL}} is loaded on CDN account {{.AccountID}}."};
  return RunContentCommand(UI, context, kTexts,
                           [&](std::int64_t id, const std::vector<std::string>& urls) {
                             return CDNManager.LoadContent(id, urls);
                           });
}

}  // namespace zt::infra_plugin::commands::cdn
