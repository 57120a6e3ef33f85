/*
 * Removes one plug-in repository from the configuration. Run first refuses the default repository,
 * then a name that is not configured, and changes the configuration only after both checks have
 * passed.
 */
#include <string>

#include "commands/plugin/commands.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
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

  Status Run(cmdline::Context& context) override {
    std::string name = context.Arg(0);
    // Compared without regard to case, so "zantrel" is refused like "Zantrel". It comes before the
    // lookup, so the default repository gets this message whether or not it is configured.
    if (sdk::configuration::core_config::EqualFoldText(name, "Zantrel")) {
      return Fail(runtime::i18n::T("Default plug-in repository cannot be removed."));
    }
    // The removal below hands back no result that is looked at, so an unknown name has to be
    // caught here; otherwise it would be reported as removed.
    if (!config.PluginRepo(name)) {
      return Fail(
          runtime::i18n::T("Plug-in repo named '{{.RepoName}}' does not exist. Check the name and "
                           "try again.",
                           {{"RepoName", EntityNameColor(name)}}));
    }
    config.UnSetPluginRepo(name);
    ui.Ok();
    ui.Say(runtime::i18n::T("'{{.RepoName}}' is successfully removed from list of repositories.",
                            {{"RepoName", EntityNameColor(name)}}));
    return {};
  }

 private:
  sdk::terminal::UI& ui;
  // A ReadWriter, since this command changes the configuration, unlike the listing commands, which
  // hold a const Reader.
  sdk::configuration::core_config::ReadWriter& config;
};

}  // namespace

constexpr CommandDefinition kRepoRemove = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "repo-remove",
                 .Description = "Remove a plug-in repository",
                 .Usage = "${COMMAND_NAME} plugin repo-remove REPO_NAME"},
    .Arguments = Exactly(1),
    .Make = &Make<PluginRepoRemove>,
};

}  // namespace zt::commands::plugin
