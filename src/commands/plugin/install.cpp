/*
 * Installs a plug-in from a repository, a URL or a local file. Run picks the source from the flags
 * and the shape of the argument, each source puts a binary into a temporary directory, and all of
 * them end in installBinary, which reads the binary's metadata, asks before replacing an installed
 * plug-in, validates, and then installs or updates. The repository path can ask its question
 * before the download, and hands on the name the user agreed to so that the same question is not
 * put twice.
 */
#include <optional>
#include <string>

#include "commands/plugin/commands.h"
#include "commands/plugin/install_support.h"
#include "commands/plugin/plugin_services.h"
#include "commands/shared_services.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "plugins/installed/plugins_config.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/persistor.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::commands::plugin {
namespace {

using sdk::plugin::PluginMetadata;
using sdk::terminal::CommandColor;
using sdk::terminal::EntityNameColor;

// Used when -r is missing or empty, and for an argument that is neither a URL nor a file on disk.
constexpr std::string_view kDefaultRepo = "Zantrel";

class PluginInstall final : public PluginBinaryCommand {
 public:
  explicit PluginInstall(SharedServices& services) : PluginBinaryCommand(services) {}

  // Giving -r or -v settles on a repository, even when the argument looks like a URL or names an
  // existing file. With -v alone the default repository is searched for that version.
  Status Run(cmdline::Context& context) override {
    bool force = context.Bool("f");
    std::string argument = context.Arg(0);
    if (context.IsSet("r") || context.IsSet("v")) {
      std::string repo = context.String("r");
      if (repo.empty()) repo = kDefaultRepo;
      return installFromRepository(repo, argument, context.String("v"), force);
    }
    for (std::string_view scheme : {"http://", "https://", "ftp://", "ftps://"}) {
      if (argument.starts_with(scheme)) return installFromURL(argument, force);
    }
    return installFromLocalOrRepository(argument, force);
  }

 private:
  // The disk comes first, so a file in the current directory with the same name as a repository
  // plug-in is the one installed; -r gets around that.
  Status installFromLocalOrRepository(const std::string& argument, bool force) {
    if (sdk::configuration::FileExists(argument)) return installFromLocal(argument, force);
    Status installed = installFromRepository(std::string(kDefaultRepo), argument, "", force);
    if (installed) return installed;
    // Just the "not in this repository" error is reworded, since here the user may have meant a
    // file. Other failures, such as one from the download, keep their own text.
    const auto* not_found = installed.error().Detail<installation::PluginNotFoundInRepoError>();
    if (not_found == nullptr) return installed;
    return Fail(runtime::i18n::T(
        "Plug-in {{.Name}} was not found on disk or in the repository {{.Repo}}.\nUse "
        "'{{.Command}}' to list plugins available in the repo.",
        {{"Name", EntityNameColor(not_found->Plugin)},
         {"Repo", EntityNameColor(not_found->Repo)},
         {"Command",
          CommandColor(toolkit::CLIName() + " plugin repo-plugins -r " + not_found->Repo)}}));
  }

  // Picks the binary, warns, asks and only then downloads, so a "no" costs no download. The
  // version comes from the repository's entry at this point; installBinary later works from the
  // binary's own metadata.
  Status installFromRepository(const std::string& repo_name, const std::string& plugin_name,
                               const std::string& version, bool force) {
    ui().Say(LookingUpText(plugin_name, repo_name));
    auto plugin = fetcher().RepoPlugin(repo_name, plugin_name);
    if (!plugin) return Fail(plugin.error());

    installation::PluginBinary binary;
    // A requested version that cannot be had passes on the error of the look-up, while a missing
    // latest version gets its text here.
    if (!version.empty()) {
      auto compatible = plugin->CompatiableBinary(version);
      if (!compatible) return Fail(compatible.error());
      binary = std::move(*compatible);
    } else {
      auto latest = plugin->LatestCompatiableBinary();
      if (!latest) {
        return Fail(runtime::i18n::T("Could not find suitable version for plug-in {{.Name}}.",
                                     {{"Name", EntityNameColor(plugin_name)}}));
      }
      binary = std::move(*latest);
    }
    ui().Say(runtime::i18n::T("Plug-in '{{.Name}} {{.Version}}' found in repository '{{.Repo}}'",
                              {{"Name", EntityNameColor(binary.Plugin)},
                               {"Version", EntityNameColor(binary.Version)},
                               {"Repo", EntityNameColor(repo_name)}}));

    auto repo = services.Config().PluginRepo(repo_name);
    // Any one of three things brings the warning: the repository is not in the configuration, its
    // URL is not official, or the plug-in is tagged as third-party. An official repository can
    // therefore still lead to a warning.
    if (!repo || !isOfficialRepo(repo->URL) || isThirdPartyPlugin(plugin->Tags)) {
      warnThirdParty(plugin_name);
    }

    // The user's yes covers the installed plug-in asked about, and only that one.
    std::string confirmed;
    if (auto installed = pluginsConfig().GetPluginCaseInsensitive(plugin_name)) {
      if (!force) {
        auto answer = confirmUpdate(*installed, binary.Version);
        if (!answer) return Fail(answer.error());
        // Declining is a success with nothing installed; confirmUpdate has already told the user.
        if (!*answer) return {};
      }
      confirmed = installed->Name;
    }

    // Declared in this scope so that the download directory lasts until installBinary has finished
    // with the file in it.
    std::optional<TemporaryDirectory> download_dir;
    auto path = downloadChecked(binary, download_dir);
    if (!path) return Fail(path.error());
    return installBinary(*path, force, confirmed);
  }

  Status installFromURL(const std::string& url, bool force) {
    // Nothing vouches for what a URL serves: say so before it is fetched and run.
    if (!isOfficialRepo(url)) warnThirdParty(url);
    std::optional<TemporaryDirectory> download_dir;
    auto downloader = createPluginDownloader(ui(), services.DefaultHeader(), download_dir);
    if (!downloader) return Fail(downloader.error());
    auto path = downloader->Download(url);
    if (!path) return Fail(path.error());
    // No question has been asked yet, because the plug-in's name is not known before its metadata
    // is read; installBinary asks if it is needed.
    return installBinary(*path, force, "");
  }

  // Works on a temporary copy, so the mode change does not touch the user's own file. The
  // directory object must stay alive until installBinary returns.
  Status installFromLocal(const std::string& path, bool force) {
    auto dir = createTmpDir();
    if (!dir) return Fail(dir.error());
    TemporaryDirectory copy_dir(*dir);
    auto copy = createExecutableCopy(path, copy_dir.path());
    if (!copy) return Fail(copy.error());
    return installBinary(*copy, force, "");
  }

  static Result<std::string> createExecutableCopy(const std::string& path, const std::string& dir) {
    // The copy keeps the file's base name: "bin/my-plugin" becomes "my-plugin" inside dir.
    std::string copy = platform::JoinPath({dir, platform::BaseName(platform::CleanPath(path))});
    if (Status copied = sdk::configuration::CopyFile(path, copy); !copied) {
      return Fail(
          runtime::i18n::T("Unable to copy the plug-in binary to the temporary location. Error: "
                           "{{.Error}}.",
                           {{"Error", copied.error().message()}}));
    }
    // A local file may lack the execute bit; 0700 gives the owner read, write and execute and
    // gives others nothing.
    if (Status mode = platform::SetFileMode(copy, 0700); !mode) {
      return Fail(
          runtime::i18n::T("Unable to make the plug-in binary executable. Error: {{.Error}}",
                           {{"Error", mode.error().message()}}));
    }
    return copy;
  }

  // The name in the metadata decides between update and install, whatever name the user typed.
  // Validation comes before the installer is called in both branches, so a refused plug-in leaves
  // the installed ones as they were.
  Status installBinary(const std::string& path, bool force, const std::string& confirmed) {
    ui().Say(runtime::i18n::T("Installing binary..."));
    auto metadata = binaryMetadata(path);
    if (!metadata) return Fail(metadata.error());
    Result<std::string> installed_path;
    if (auto installed = pluginsConfig().GetPluginCaseInsensitive(metadata->Name)) {
      // Example: the user agreed to update "echo", but the binary calls itself "other" and "other"
      // is installed too. The names differ, so the user is asked again about "other".
      if (!force && installed->Name != confirmed) {
        auto answer = confirmUpdate(*installed, metadata->Version.String());
        if (!answer) return Fail(answer.error());
        if (!*answer) return {};
      }
      // The installed name is passed on, not the new one, since the look-up ignores case and the
      // two may be spelled differently.
      if (Status valid = validator().ValidateUpdate(installed->Name, *metadata); !valid) {
        return valid;
      }
      installed_path = installer().Update(installed->Name, *metadata, path);
    } else {
      if (Status valid = validator().ValidateInstall(*metadata); !valid) return valid;
      installed_path = installer().Install(*metadata, path);
    }
    // Both branches leave their outcome in installed_path, so one check covers a failed update and
    // a failed install.
    if (!installed_path) return Fail(installed_path.error());
    ui().Ok();
    ui().Say(runtime::i18n::T(
        "Plug-in '{{.Plugin}}' was successfully installed into {{.PluginDir}}. Use "
        "'{{.Command}}' to show its details.",
        {{"Plugin", EntityNameColor(metadata->Name + " " + metadata->Version.String())},
         {"PluginDir", platform::DirName(*installed_path)},
         {"Command", CommandColor(toolkit::CLIName() + " plugin show " + metadata->Name)}}));
    return {};
  }

  // Returns false for a "no", after saying that the installation was canceled, and an error when
  // the question itself fails. Callers must keep these two apart.
  Result<bool> confirmUpdate(const PluginMetadata& installed, const std::string& new_version) {
    std::string old_version = installed.Version.String();
    std::string old = EntityNameColor(installed.Name + " " + old_version);
    std::string question =
        new_version == old_version
            ? runtime::i18n::T(
                  "Plug-in '{{.Old}}' was already installed. Do you want to re-install it or "
                  "not? (yes/no)",
                  {{"Old", old}})
            : runtime::i18n::T(
                  "Plug-in '{{.Old}}' was already installed. Do you want to update it with "
                  "'{{.New}}' or not? (yes/no)",
                  {{"Old", old}, {"New", EntityNameColor(installed.Name + " " + new_version)}});
    auto answer = ui().Confirm(question);
    if (!answer) return Fail(answer.error());
    if (!*answer) ui().Say(runtime::i18n::T("Plugin installation was canceled."));
    return *answer;
  }

  void warnThirdParty(const std::string& name) {
    ui().Warn(runtime::i18n::T(
        "Attention: Plugin {{.Name}} is not from official repository or is written "
        "by 3rd party. Install and use it at your own risk.",
        {{"Name", name}}));
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kInstallFlags[] = {
    {.Name = "r",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Repo name where the plug-in binary is located"},
    {.Name = "v",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the plug-in to be installed"},
    {.Name = "f",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Force install of plugin without confirmation"},
};

// Exactly one argument is required, which is what lets Run read argument 0 without a check.
constexpr CommandDefinition kInstall = {
    .Metadata =
        {.Namespace = "plugin",
         .Name = "install",
         .Description = "Install CLI plug-in",
         .Usage =
             "${COMMAND_NAME} plugin install PLUGIN_NAME [-r REPO_NAME] [-v VERSION] "
             "[-f]\n   ${COMMAND_NAME} plugin install LOCAL-PATH/TO/PLUGIN | URL [-f]\n"
             "\nIf no repository is specified, the command uses the default plug-in repository.\n"
             "If no version is specified, the command selects the latest available version "
             "to install.\n\nEXAMPLE:\n"
             "   ${COMMAND_NAME} plugin install http://example.com/downloads/my-plugin\n"
             "   ${COMMAND_NAME} plugin install ~/Downloads/my-plugin\n"
             "   ${COMMAND_NAME} plugin install plugin-echo -r My-Repo\n"
             "   ${COMMAND_NAME} plugin install plugin-echo -r My-Repo -v 1.0.0",
         .Flags = kInstallFlags},
    .Arguments = Exactly(1),
    .Make = &Make<PluginInstall>,
};

}  // namespace zt::commands::plugin
