/*
 * Upgrades installed plug-ins from a repository, either one named plug-in or those for which the
 * repository has something newer. Run picks the path: a name leads to a given version or to the
 * latest compatible one, and no name leads to a comparison of the installed plug-ins with the
 * repository's list. Every path that changes something ends in doUpdate, which downloads a binary
 * and hands it to updateBinary for validation and installation. Having nothing to update is
 * success, not an error.
 */
#include <optional>
#include <string>
#include <vector>

#include "cmdline/app.h"
#include "commands/plugin/commands.h"
#include "commands/plugin/install_support.h"
#include "commands/shared_services.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "runtime/process/version.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::plugin {
namespace {

using sdk::plugin::PluginMetadata;
using sdk::terminal::EntityNameColor;

// One plug-in that the repository offers newer.
struct pluginUpdate {
  // A copy of the installed record, taken before anything is updated, so describe can name the old
  // version.
  PluginMetadata installed;
  installation::PluginBinary newBinary;
};

class PluginUpdate final : public PluginBinaryCommand {
 public:
  explicit PluginUpdate(SharedServices& services) : PluginBinaryCommand(services) {}

  Status Run(cmdline::Context& context) override {
    // Checked before any output or repository access, so a wrong call has no effect.
    if (!checkUsage(context)) return Fail(runtime::error_kinds::ErrInvalidUsage());
    std::string repo = context.String("r");
    // The default repository stands in for a missing or empty -r.
    if (repo.empty()) repo = "Zantrel";
    // With a name given, --all is not looked at; without one, checkUsage has already ruled out -v.
    if (context.NArg() > 0) return updatePlugin(repo, context.Arg(0), context.String("v"));
    return updateAllPlugins(repo, context.Bool("all"));
  }

 private:
  static bool checkUsage(const cmdline::Context& context) {
    // A version makes sense only for one named plug-in: "-v 1.0.1" alone is refused, "plugin-echo
    // -v 1.0.1" is accepted.
    return !(context.IsSet("v") && context.NArg() == 0);
  }

  Status updatePlugin(const std::string& repo, const std::string& name,
                      const std::string& version) {
    auto installed = pluginsConfig().GetPluginCaseInsensitive(name);
    if (!installed) {
      ui().Say(runtime::i18n::T("Plug-in '{{.PluginName}}' was not installed.",
                                {{"PluginName", EntityNameColor(name)}}));
      return {};
    }
    // An empty version means the latest compatible one. Both paths get the installed record, so
    // messages and lookups use the recorded name and not the typed one.
    if (!version.empty()) return updatePluginToVersion(repo, *installed, version);
    return updatePluginToLatest(repo, *installed);
  }

  Status updatePluginToVersion(const std::string& repo, const PluginMetadata& installed,
                               const std::string& version) {
    // Only an equal version stops here. With 1.2.0 installed, a request for 1.0.1 goes on as well,
    // so this path is not limited to newer versions, unlike updatePluginToLatest.
    if (zt::runtime::process::CompareVersion(installed.Version.String(), version) == 0) {
      ui().Say(runtime::i18n::T("Plug-in '{{.Plugin}}' was already installed.",
                                {{"Plugin", EntityNameColor(installed.Name + " v" + version)}}));
      return {};
    }
    ui().Say(runtime::i18n::T(
        "Looking up '{{.PluginName}}' from repository '{{.RepoName}}'...",
        {{"PluginName", EntityNameColor(installed.Name)}, {"RepoName", EntityNameColor(repo)}}));
    auto plugin = fetcher().RepoPlugin(repo, installed.Name);
    if (!plugin) return Fail(plugin.error());
    // A version that is not offered, or has no compatible binary, ends the command with the error,
    // since the user asked for exactly this one.
    auto binary = plugin->CompatiableBinary(version);
    if (!binary) return Fail(binary.error());
    return doUpdate(installed.Name, *binary);
  }

  Status updatePluginToLatest(const std::string& repo, const PluginMetadata& installed) {
    ui().Say(runtime::i18n::T(
        "Checking upgrades for plug-in '{{.PluginName}}' from repository "
        "'{{.RepoName}}'...",
        {{"PluginName", EntityNameColor(installed.Name)}, {"RepoName", EntityNameColor(repo)}}));
    auto plugin = fetcher().RepoPlugin(repo, installed.Name);
    if (!plugin) return Fail(plugin.error());
    auto latest = plugin->LatestCompatiableBinary();
    // A missing compatible binary is treated like an up-to-date plug-in: both end in the "no
    // updates" message. With 1.2.0 installed, 1.3.0 is taken and 1.2.0 is not.
    if (latest &&
        zt::runtime::process::CompareVersion(latest->Version, installed.Version.String()) > 0) {
      return doUpdate(installed.Name, *latest);
    }
    noAvaiableUpdates();
    return {};
  }

  Status updateAllPlugins(const std::string& repo, bool all) {
    auto installed = pluginsConfig().Plugins();
    // Checked first so that nothing is fetched when there is nothing to compare.
    if (installed.empty()) {
      ui().Say(runtime::i18n::T("No plug-ins were installed."));
      return {};
    }
    ui().Say(
        runtime::i18n::T("Checking upgrades for all installed plug-ins from repository "
                         "'{{.RepoName}}'...",
                         {{"RepoName", EntityNameColor(repo)}}));
    // One fetch serves the whole loop, instead of a RepoPlugin call for each installed plug-in.
    auto list = fetcher().ListRepoPlugins(repo);
    if (!list) return Fail(list.error());
    std::vector<pluginUpdate> candidates;
    for (const auto& [key, metadata] : installed) {
      auto plugin = list->Get(metadata.Name);
      // Plug-ins this repository does not list, perhaps installed from elsewhere, are skipped
      // without a message, as are those with no compatible binary.
      if (!plugin) continue;
      auto latest = plugin->LatestCompatiableBinary();
      if (!latest) continue;
      if (zt::runtime::process::CompareVersion(latest->Version, metadata.Version.String()) > 0) {
        // The binary is moved out of latest, which is not used again in this round.
        candidates.push_back({metadata, std::move(*latest)});
      }
    }
    if (candidates.empty()) {
      noAvaiableUpdates();
      return {};
    }
    // A single candidate is updated at once, without a question and whether or not --all was
    // given. An empty list has returned above, so candidates[0] exists.
    if (candidates.size() == 1) {
      ui().Say(runtime::i18n::T("\nPlug-in '{{.PluginName}}' is available for an upgrade.",
                                {{"PluginName", EntityNameColor(candidates[0].installed.Name)}}));
      return doUpdate(candidates[0].installed.Name, candidates[0].newBinary);
    }
    if (all) {
      ui().Say(runtime::i18n::T("\nFollowing plug-ins are going to be updated:"));
      for (const auto& candidate : candidates) ui().Say("* " + describe(candidate));
      ui().Say("");
      return doUpdateAll(candidates);
    }
    // Two or more candidates without --all: the user decides.
    return selectUpdate(candidates);
  }

  static std::string describe(const pluginUpdate& candidate) {
    return runtime::i18n::T(
        "{{.PluginName}} from version {{.CurrentVersion}} to {{.UpgradeVersion}}",
        {{"PluginName", EntityNameColor(candidate.installed.Name)},
         {"CurrentVersion", EntityNameColor(candidate.installed.Version.String())},
         {"UpgradeVersion", EntityNameColor(candidate.newBinary.Version)}});
  }

  Status selectUpdate(const std::vector<pluginUpdate>& candidates) {
    std::vector<std::string> choices;
    for (const auto& candidate : candidates) choices.push_back(describe(candidate));
    // The extra choice goes last, so the choices before it keep the same indexes as candidates.
    choices.push_back(runtime::i18n::T("all of above"));
    ui().Say("");
    auto chosen =
        ui().SelectOne(choices, runtime::i18n::T("Following plug-ins are available for "
                                                 "upgrading.\nSelect one to continue (or press "
                                                 "enter to skip):"));
    if (!chosen) return Fail(chosen.error());
    // A negative index means the user skipped the question; that is success. It must be handled
    // before the cast, which would turn -1 into a huge index.
    if (*chosen < 0) {
      ui().Say(runtime::i18n::T("Plug-in upgrade was canceled."));
      return {};
    }
    auto index = static_cast<std::size_t>(*chosen);
    // With three candidates, indexes 0 to 2 name one plug-in each and 3 is "all of above". Without
    // this test, 3 would read past the end of candidates.
    if (index == candidates.size()) return doUpdateAll(candidates);
    return doUpdate(candidates[index].installed.Name, candidates[index].newBinary);
  }

  Status doUpdateAll(const std::vector<pluginUpdate>& candidates) {
    bool failed = false;
    for (const auto& candidate : candidates) {
      // A failure is printed right away and the loop goes on, so one broken plug-in does not keep
      // the rest from being updated.
      if (Status updated = doUpdate(candidate.installed.Name, candidate.newBinary); !updated) {
        ui().Failed(updated.error().message());
        failed = true;
      }
    }
    // The message is empty because each failure has been printed in the loop; the exit code 1
    // still tells a script that something failed. If two of three succeed, those two stay updated.
    if (failed) return Fail(cmdline::NewExitError("", 1));
    return {};
  }

  Status doUpdate(const std::string& installed_name, const installation::PluginBinary& binary) {
    ui().Say(runtime::i18n::T("\nUpdating '{{.PluginName}}' to version '{{.Version}}'...",
                              {{"PluginName", EntityNameColor(binary.Plugin)},
                               {"Version", EntityNameColor(binary.Version)}}));
    // Held here so that the directory downloadChecked sets up lasts until updateBinary is done
    // with the file. It goes away when this method returns, on the error paths too.
    std::optional<TemporaryDirectory> download_dir;
    auto path = downloadChecked(binary, download_dir);
    if (!path) return Fail(path.error());
    return updateBinary(installed_name, *path);
  }

  Status updateBinary(const std::string& installed_name, const std::string& path) {
    ui().Say(runtime::i18n::T("Updating binary..."));
    // Name and version are read from the downloaded binary itself; validation, installation and
    // the success message rely on these, not on the repository's entry.
    auto metadata = binaryMetadata(path);
    if (!metadata) return Fail(metadata.error());
    // Must come before Update, so that a binary that does not fit the installed plug-in is refused
    // while the installed one is still untouched by this command.
    if (Status valid = validator().ValidateUpdate(installed_name, *metadata); !valid) return valid;
    auto updated = installer().Update(installed_name, *metadata, path);
    if (!updated) return Fail(updated.error());
    ui().Ok();
    ui().Say(
        runtime::i18n::T("Plug-in '{{.PluginName}}' was successfully upgraded into version "
                         "'{{.Version}}'.",
                         {{"PluginName", EntityNameColor(metadata->Name)},
                          {"Version", EntityNameColor(metadata->Version.String())}}));
    return {};
  }

  void noAvaiableUpdates() { ui().Say(runtime::i18n::T("No updates are available.")); }
};

}  // namespace

// Run reads these flags by the same literal names, so a flag renamed here has to be renamed there
// too.
constexpr runtime::command_registry::FlagDefinition kUpdateFlags[] = {
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Repo name where the plug-in binary is located"},
    {.Name = "v",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the plug-in to be upgraded to"},
    {.Name = "all", .Kind = cmdline::FlagKind::kBool, .Usage = "Update all available plug-ins"},
};

constexpr CommandDefinition kUpdate = {
    .Metadata = {.Namespace = "plugin",
                 .Name = "update",
                 .Description = "Upgrade the plug-in from the repository",
                 .Usage =
                     "${COMMAND_NAME} plugin update [PLUGIN NAME] [-r REPO_NAME] [-v VERSION] "
                     "[--all]\n\nIf no repository is specified, the command uses the default "
                     "plug-in repository.\n"
                     "If no plugin is specified, the command checks upgrades for all plug-ins "
                     "installed.\nIf no version is specified, the command upgrades the plug-in "
                     "to the latest available version.\n"
                     "\nEXAMPLE:\n   ${COMMAND_NAME} plugin update\n"
                     "   ${COMMAND_NAME} plugin update --all\n"
                     "   ${COMMAND_NAME} plugin update --all -r My-Repo\n"
                     "   ${COMMAND_NAME} plugin update plugin-echo -r My-Repo\n"
                     "   ${COMMAND_NAME} plugin update plugin-echo -v 1.0.1 -r My-Repo",
                 .Flags = kUpdateFlags},
    .Make = &Make<PluginUpdate>,
};

}  // namespace zt::commands::plugin
