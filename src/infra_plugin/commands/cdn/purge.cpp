// "sk cdn purge": purges cached files from all edge nodes, after a yes.
#include "infra_plugin/commands/cdn/cdn_command.h"
#include "infra_plugin/managers/cdn_manager.h"

namespace zt::infra_plugin::commands::cdn {
namespace {

class Purge final : public CdnCommand {
 public:
  using CdnCommand::CdnCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kPurgeFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kPurge = {
    .Name = "purge",
    .Description = "Purge cached files from all edge nodes",
    .Usage = "${COMMAND_NAME} sk cdn purge ACCOUNT_ID CONTENT_URL [CONTENT_URL...] [OPTIONS]",
    .Flags = kPurgeFlags,
    .Run = &kit::Run<Purge>,
};

// Supplies just the texts and the manager call. Neither the argument count nor the account id is
// checked here; the context is handed on whole.
Status Purge::Run(cmdline::Context& context) {
  // No fields are passed along with these texts, so their placeholder names have to agree with the
  // ones RunContentCommand fills in.
  static constexpr ContentTexts kTexts{
      "This will purge content {{.ContentURLs}} from CDN account: {{.AccountID}}. Continue?",
      "Failed to purge content {{.URLs}} on CDN account {{.AccountID}}.\n",
      "Content {{.URL}} is purged on CDN account {{.AccountID}}."};
  return RunContentCommand(UI, context, kTexts,
                           [&](std::int64_t id, const std::vector<std::string>& urls) {
                             // The account id and the URLs arrive as arguments; the `[&]` is
                             // needed for CDNManager, which is reached through the command object.
                             return CDNManager.PurgeContent(id, urls);
                           });
}

}  // namespace zt::infra_plugin::commands::cdn
