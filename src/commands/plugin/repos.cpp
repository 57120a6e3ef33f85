/*
 * Prints the configured plug-in repositories as a table of names and URLs, in the order the
 * configuration returns them. The table is filled first but printed after the announcement, so the
 * announcement stands above it.
 */
#include "commands/plugin/commands.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin {
namespace {

class PluginRepos final : public Command {
 public:
  explicit PluginRepos(SharedServices& services) : ui(services.UI()), config(services.Config()) {}

  Status Run(cmdline::Context& context) override {
    auto table = ui.Table({runtime::i18n::T("Repo Name"), runtime::i18n::T("URL")});
    // Without any repository the loop adds nothing, and the table is still printed with no rows;
    // the command succeeds either way.
    for (const auto& repo : config.PluginRepos()) table->Add({repo.Name, repo.URL});
    ui.Say(runtime::i18n::T("Listing added plug-in repositories..."));
    ui.Say("");
    table->Print();
    ui.Say("");
    return {};
  }

 private:
  sdk::terminal::UI& ui;
  // Const access is enough, as listing changes nothing.
  const sdk::configuration::core_config::Reader& config;
};

}  // namespace

constexpr CommandDefinition kRepos = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "repos",
                 .Description = "List all the added plug-in repositories",
                 .Usage = "${COMMAND_NAME} plugin repos"},
    .Arguments = Exactly(0),
    .Make = &Make<PluginRepos>,
};

}  // namespace zt::commands::plugin
