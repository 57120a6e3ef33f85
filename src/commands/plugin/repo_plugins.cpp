/*
 * Lists the plug-ins that repositories offer and marks each one by comparing it with what is
 * installed locally. Run takes the repository given by -r, or walks the configured ones, and each
 * fetched list becomes a section. printRepoPlugins then turns a section into rows with a status,
 * sorts them and prints one table per repository. A failed fetch ends the command when a single
 * repository was asked for, while across repositories the failures are gathered and printed after
 * the tables.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commands/plugin/commands.h"
#include "commands/plugin/plugin_services.h"
#include "commands/shared_services.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/version.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/format.h"
#include "toolkit/product.h"

namespace zt::commands::plugin {
namespace {

using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

// The numbers are the sort order of the table: sortPlugins compares them, so available updates
// come first, then plug-ins not installed, then installed ones. Renumbering reorders the listing.
enum class PluginStatus { kUpdateAvailable = 0, kNotInstalled = 1, kInstalled = 2 };

std::string String(PluginStatus status) {
  switch (status) {
    case PluginStatus::kUpdateAvailable:
      return runtime::i18n::T("Update Available");
    case PluginStatus::kNotInstalled:
      return runtime::i18n::T("Not Installed");
    case PluginStatus::kInstalled:
      return runtime::i18n::T("Installed");
  }
  // Only a value outside the enumerators gets here. The switch has no default, so a compiler can
  // warn when a new enumerator lacks its case.
  return toolkit::Sprintf("Unrecognized status: %d", static_cast<int>(status));
}

// One row of a repository's section.
struct Plugin {
  std::string Name;
  PluginStatus Status = PluginStatus::kNotInstalled;
  std::string Description;
  std::string Versions;
};

// The three newest version texts; "..." right after the third when there are more.
std::string versions(const installation::ZantrelPlugin& plugin) {
  // Takes entries in list order and sorts nothing, so getPlugin has to call ReverseVersions first.
  // Entries 2.0, 1.2, 1.1, 1.0 give "2.0, 1.2, 1.1..."; an empty list gives an empty text.
  std::string text;
  for (std::size_t i = 0; i < plugin.Versions.size() && i < 3; ++i) {
    if (i > 0) text += ", ";
    text += plugin.Versions[i].Version;
  }
  if (plugin.Versions.size() > 3) text += "...";
  return text;
}

class RepoPlugins final : public Command {
 public:
  explicit RepoPlugins(SharedServices& services)
      : ui(services.UI()),
        coreConfig(services.Config()),
        pluginsConfig(services.PluginsConfig()),
        fetcher(NewFetcher(services)) {}

  // Arguments are ignored.
  Status Run(cmdline::Context& context) override {
    std::string repo = context.String("r");
    Status listed = repo.empty() ? listPluginsInAllRepo() : listPluginsInRepo(repo);
    // Only the single-repository path can fail here; the closing hints are then left out.
    if (!listed) return listed;
    ui.Say(runtime::i18n::T(
        "Use {{.Command}} to update a plugin from a repo.",
        {{"Command",
          CommandColor(toolkit::CLIName() + " plugin update PLUGIN_NAME -r REPO_NAME")}}));
    ui.Say(runtime::i18n::T(
        "Use {{.Command}} to upgrade all available plugins from a repo.",
        {{"Command", CommandColor(toolkit::CLIName() + " plugin update --all -r REPO_NAME")}}));
    ui.Say("");
    return {};
  }

 private:
  using Section = std::pair<std::string, installation::ZantrelPluginList>;

  Status listPluginsInRepo(const std::string& repo) {
    ui.Say(runtime::i18n::T("Getting plug-ins from repository '{{.RepoName}}'...",
                            {{"RepoName", EntityNameColor(repo)}}));
    auto list = fetcher->ListRepoPlugins(repo);
    if (!list) return Fail(list.error());
    std::vector<Section> sections;
    // Wrapped as a list of one section so that both paths share printRepoPlugins.
    sections.emplace_back(repo, std::move(*list));
    printRepoPlugins(sections);
    return {};
  }

  Status listPluginsInAllRepo() {
    ui.Say(runtime::i18n::T("Getting plug-ins from all repositories..."));
    std::vector<Section> sections;
    std::vector<Error> errors;
    for (const auto& repo : coreConfig.PluginRepos()) {
      auto list = fetcher->ListRepoPlugins(repo.Name);
      if (list) {
        sections.emplace_back(repo.Name, std::move(*list));
      } else {
        // One repository that cannot be fetched must not hide the others, so its error is kept and
        // the loop goes on.
        errors.push_back(list.error());
      }
    }
    printRepoPlugins(sections);
    if (!errors.empty()) printErrors(errors);
    // Success even if some repositories failed: their errors have been printed already, and Run
    // goes on to the hints.
    return {};
  }

  void printRepoPlugins(const std::vector<Section>& sections) {
    for (const auto& [repo, list] : sections) {
      // The heading and the table are printed for an empty list too, which shows that the
      // repository was reached.
      ui.Say(CommandColor(runtime::i18n::T("\nRepository: ") + repo));
      auto table = ui.Table({runtime::i18n::T("Status"), runtime::i18n::T("Name"),
                             runtime::i18n::T("Versions"), runtime::i18n::T("Description")});
      for (const auto& row : sortPlugins(list)) {
        table->Add({String(row.Status), row.Name, row.Versions, row.Description});
      }
      table->Print();
    }
    ui.Say("");
  }

  std::vector<Plugin> sortPlugins(const installation::ZantrelPluginList& list) {
    std::vector<Plugin> rows;
    rows.reserve(list.Plugins.size());
    for (const auto& listed : list.Plugins)
      rows.push_back(getPlugin(installation::ZantrelPlugin(listed)));
    // Rows equal in status and name keep the repository's order. Names compare byte by byte, so
    // "Zeta" comes before "alpha" within one status.
    std::stable_sort(rows.begin(), rows.end(), [](const Plugin& a, const Plugin& b) {
      if (a.Status != b.Status) return a.Status < b.Status;
      return a.Name < b.Name;
    });
    return rows;
  }

  // Takes the plug-in by value because ReverseVersions changes it, while the fetched list is const
  // and must keep its order.
  Plugin getPlugin(installation::ZantrelPlugin plugin) {
    plugin.ReverseVersions();
    PluginStatus status = calculateStatus(plugin);
    return {plugin.Name, status, plugin.Description, versions(plugin)};
  }

  PluginStatus calculateStatus(installation::ZantrelPlugin& plugin) {
    auto installed = pluginsConfig.GetPluginCaseInsensitive(plugin.Name);
    // The lookup ignores case, so a plug-in installed as "Echo" still matches a listed "echo".
    if (!installed) return PluginStatus::kNotInstalled;
    auto latest = plugin.LatestCompatiableBinary();
    // Only a strictly newer compatible version counts as an update. With 1.2.0 installed, a latest
    // of 1.3.0 gives kUpdateAvailable, while 1.2.0 or 1.1.0 gives kInstalled, as does a plug-in
    // with no compatible binary at all.
    if (latest &&
        zt::runtime::process::CompareVersion(latest->Version, installed->Version.String()) > 0) {
      return PluginStatus::kUpdateAvailable;
    }
    return PluginStatus::kInstalled;
  }

  void printErrors(const std::vector<Error>& errors) {
    ui.Say(sdk::terminal::FailureColor(runtime::i18n::T("Logged errors:")));
    for (const auto& error : errors) ui.Say(error.message());
  }

  // The references are borrowed from SharedServices, so the objects behind them must outlive this
  // command; only the fetcher is owned here.
  sdk::terminal::UI& ui;
  const sdk::configuration::core_config::Reader& coreConfig;
  plugins::installed::PluginsConfig& pluginsConfig;
  std::unique_ptr<installation::RepoPluginsFetcher> fetcher;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kRepoPluginsFlags[] = {
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Repo Name - List plug-ins from just this repository"},
};

constexpr CommandDefinition kRepoPlugins = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "repo-plugins",
                 .Description = "List all available plug-ins in all added repositories",
                 .Usage = "${COMMAND_NAME} plugin repo-plugins [-r REPO_NAME]",
                 .Flags = kRepoPluginsFlags},
    .Make = &Make<RepoPlugins>,
};

}  // namespace zt::commands::plugin
