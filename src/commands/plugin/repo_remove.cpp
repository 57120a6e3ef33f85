#include "commands/plugin/commands.h"

#include <string>

#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin {
namespace {

using sdk::terminal::EntityNameColor;

class PluginRepoRemove final : public Command {
 public:
  explicit PluginRepoRemove(SharedServices& services)
      : ui(services.UI()), config(services.Config()) {}

  command_registry::CommandMetadata GetMetadata() override {
    return PluginCommandMetadata("repo-remove", i18n::T("Remove a plug-in repository"),
                                 i18n::T("${COMMAND_NAME} plugin repo-remove REPO_NAME"));
  }

  Status Run(cmdline::Context& context) override {
    if (context.NArg() != 1) return Fail(errors::ErrInvalidUsage());
    std::string name = context.Arg(0);
    if (sdk::configuration::core_config::EqualFoldText(name, "Zantrel")) {
      return Fail(i18n::T("Default plug-in repository cannot be removed."));
    }
    if (!config.PluginRepo(name)) {
      return Fail(i18n::T("Plug-in repo named '{{.RepoName}}' does not exist. Check the name and "
                          "try again.",
                          {{"RepoName", EntityNameColor(name)}}));
    }
    config.UnSetPluginRepo(name);
    ui.Ok();
    ui.Say(i18n::T("'{{.RepoName}}' is successfully removed from list of repositories.",
                   {{"RepoName", EntityNameColor(name)}}));
    return {};
  }

 private:
  sdk::terminal::UI& ui;
  sdk::configuration::core_config::ReadWriter& config;
};

}  // namespace

std::unique_ptr<Command> NewRepoRemoveCommand(SharedServices& services) {
  return std::make_unique<PluginRepoRemove>(services);
}

}  // namespace zt::commands::plugin
