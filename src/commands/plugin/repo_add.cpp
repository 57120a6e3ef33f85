/*
 * Registers a plug-in repository under a name once the URL has a valid form, the name is free and
 * the server has delivered a listing. The local checks come before the request, and the
 * configuration is written only after all have passed, so a failed run leaves it as it was.
 * Repeating a registration with the same name and URL succeeds without a request or a write.
 */
#include <optional>
#include <string>

#include "api/repositories/plugin_list_repository.h"
#include "api/repositories/repository_locator.h"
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

using sdk::configuration::core_config::PluginRepo;
using sdk::terminal::EntityNameColor;

class PluginRepoAdd final : public Command {
 public:
  explicit PluginRepoAdd(SharedServices& services)
      : services(services), ui(services.UI()), config(services.Config()) {}

  Status Run(cmdline::Context& context) override {
    std::string name = context.Arg(0);
    std::string url = context.Arg(1);
    // Comes before the name lookup, so a malformed URL is reported even if the name is already
    // taken.
    if (Status valid = validateURL(url); !valid) return valid;
    if (auto existing = findRepoByName(name)) {
      // The name was matched ignoring case, but the URL must be identical: a trailing slash alone
      // makes it a different one and ends in this error.
      if (existing->URL != url) {
        return Fail(
            runtime::i18n::T("Plug-in repo named '{{.RepoName}}' already exists. Try a different "
                             "name.",
                             {{"RepoName", EntityNameColor(name)}}));
      }
      // Shows the name as it is stored, which may differ in case from the one typed.
      ui.Say(runtime::i18n::T(
          "{{.RepoURL}} already registered as {{.RepoName}}",
          {{"RepoURL", EntityNameColor(url)}, {"RepoName", EntityNameColor(existing->Name)}}));
      return {};
    }
    if (Status answered = testIfRepoServerIsValid(url); !answered) return answered;
    config.SetPluginRepo({name, url});
    ui.Ok();
    ui.Say(runtime::i18n::T("{{.URL}} added as '{{.RepoName}}'.",
                            {{"URL", url}, {"RepoName", EntityNameColor(name)}}));
    ui.Say("");
    return {};
  }

 private:
  static Status validateURL(const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) return {};
    return Fail(
        runtime::i18n::T("{{.URL}} is not a valid repo URL. Provide a URL, for example, "
                         "http://repo.example.com.",
                         {{"URL", url}}));
  }

  // Compares names only, so one URL may be registered under two names. The result is a copy and
  // does not depend on the list that was walked.
  std::optional<PluginRepo> findRepoByName(const std::string& name) const {
    for (const auto& repo : config.PluginRepos()) {
      if (sdk::configuration::core_config::EqualFoldText(repo.Name, name)) return repo;
    }
    return std::nullopt;
  }

  // Fetches the listing just as a later lookup would and discards it. Only success counts, so a
  // fetched listing passes even with no plug-ins in it.
  Status testIfRepoServerIsValid(const std::string& url) {
    auto plugins = services.Locator().PluginRepository().Plugins(url);
    if (plugins) return {};
    return Fail(
        runtime::i18n::T("An error occurred when obtaining plug-ins from the repository.\n"
                         "{{.Error}}\nTry again later.",
                         {{"Error", plugins.error().message()}}));
  }

  // Kept whole because the locator is needed only for the server test, which earlier checks may
  // make unnecessary.
  SharedServices& services;
  sdk::terminal::UI& ui;
  sdk::configuration::core_config::ReadWriter& config;
};

}  // namespace

// Exactly two arguments are required, which is what lets Run read both without checking.
constexpr CommandDefinition kRepoAdd = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "repo-add",
                 .Description = "Add a new plug-in repository",
                 .Usage = "${COMMAND_NAME} plugin repo-add REPO_NAME URL"},
    .Arguments = Exactly(2),
    .Make = &Make<PluginRepoAdd>,
};

}  // namespace zt::commands::plugin
