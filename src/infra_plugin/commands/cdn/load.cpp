// "sk cdn load": caches files on all edge nodes, in groups of five.
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class Load final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// No force flag is offered, since loading asks no question that it could skip.
extern constexpr kit::CommandDefinition kLoad = {
    .Name = "load",
    .Description = "Cache one or more files on all edge nodes",
    .Usage = "${COMMAND_NAME} sk cdn load ACCOUNT_ID CONTENT_URL [CONTENT_URL...]",
    .Run = &kit::Run<Load>,
};

Status Load::Run(cmdline::Context& context) {
  // The empty first text makes RunContentCommand skip the confirmation. The failure text names the
  // whole list through {{.URLs}}, while the last text is said once per URL through {{.URL}};
  // swapping the two would leave a placeholder without its field.
  static constexpr ContentTexts kTexts{
      "", "Failed to load content {{.URLs}} on CDN account {{.AccountID}}.\n",
      "Content {{.URL}} is loaded on CDN account {{.AccountID}}."};
  return RunContentCommand(UI, context, kTexts,
                           [&](std::int64_t id, const std::vector<std::string>& urls) {
                             // Reached once the id and at least one URL have been accepted.
                             return CDNManager.LoadContent(id, urls);
                           });
}

}  // namespace zt::infra_plugin::commands::cdn
