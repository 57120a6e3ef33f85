/*
 * Runs a plug-in's command in a child process and hands back its exit code. Run finds the owning
 * plug-in, checks the CLI version for an installed one and has the API information checked, and a
 * failure in any of these returns before a child exists. It then gives the analytics layer a usage
 * record and a callback that describes the child and starts it. The API check and the launcher are
 * replaceable functions in the settings, and the constructor fills in whichever is empty.
 */
#include "cli/plugin_runner.h"

#include <utility>

#include "platform/process.h"
#include "platform/signals.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/paths.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"
#include "toolkit/text.h"
#include "toolkit/version.h"

namespace zt::cli {
namespace {

// The plug-in's process is the console's job: from just before it starts until the process
// ends, interrupts no longer end the shell, which waits for the child and ends as it ends.
Result<int> RunOnConsole(const PluginLaunch& launch) {
  // An error here means the child could not be run; a child that ran and failed is a normal result
  // holding its non-zero code.
  platform::ChildSpec child;
  child.program = launch.program;
  child.args = launch.args;
  child.environment = launch.environment;
  auto ended = platform::RunOnConsole(child);
  if (!ended) return Fail(ended.error());
  return ended->exit_code;
}

}  // namespace

// The version in the message is the plug-in's minimum, not the one now running.
Status checkPluginMinCLIVersion(const sdk::plugin::PluginMetadata& metadata,
                                const std::string& cli_name) {
  std::string minimum = metadata.MinCliVersion.String();
  if (toolkit::IsMinCLIVersion(minimum)) return {};
  return Fail(runtime::i18n::T(
      "{{.CLIProductShortName}} {{.Version}} or later is required to run plug-in '{{.Name}}'. "
      "Run '{{.Command}}' to update your CLI and try again.",
      {{"CLIProductShortName", std::string(toolkit::kProductName)},
       {"Version", minimum},
       {"Name", metadata.Name},
       {"Command", sdk::terminal::CommandColor(cli_name + " update")}}));
}

// For namespace "app", a command "*" that declares only "force", and the words "push --force=true
// -x -- -f", the record is named "app push" with the single option "force". The value is cut off,
// "x" is undeclared, and nothing after "--" is looked at.
runtime::analytics::Command analyticsCommand(
    const sdk::plugin::PluginMetadata& metadata,
    const runtime::command_registry::CommandMetadata& command,
    const std::vector<std::string>& args) {
  std::string name = command.Name;
  std::vector<std::string> words = args;
  // The word that becomes the name is taken out of the list so that it is not examined again as an
  // option. With no words the name stays empty.
  if (name == "*") {
    name = words.empty() ? "" : words.front();
    if (!words.empty()) words.erase(words.begin());
  }
  std::vector<std::string> options;
  for (const auto& word : words) {
    if (word == "--") break;
    if (!word.starts_with("-")) continue;
    std::size_t start = word.find_first_not_of('-');
    // A word made of dashes alone, such as "-", has no other character to start from, and taking a
    // substring at npos would throw.
    std::string flag = start == std::string::npos ? "" : word.substr(start);
    flag = flag.substr(0, flag.find('='));
    // Only an exact match with a declared name is kept, so mistyped or free text that begins with
    // a dash stays out of the usage record. A flag given twice is recorded twice.
    for (const auto& declared : command.Flags) {
      if (declared.name == flag) {
        options.push_back(flag);
        break;
      }
    }
  }
  runtime::analytics::Command recorded;
  // Trimming removes the space left over when either the namespace or the name is empty.
  recorded.Name = std::string(toolkit::Trim(command.Namespace + " " + name));
  recorded.WithOptions = std::move(options);
  recorded.Plugin = metadata.Name;
  recorded.PluginVersion = metadata.Version.String();
  return recorded;
}

// The child starts from the shell's whole current environment, and the variables set here are
// added on top of it.
PluginLaunch pluginLaunch(const std::string& plugin_name, const std::vector<std::string>& words,
                          bool is_external, const std::string& command_namespace,
                          const PluginRunnerSettings& settings) {
  PluginLaunch launch;
  launch.environment = platform::CurrentEnvironment();
  launch.environment = platform::WithVariable(std::move(launch.environment),
                                              "ZANTREL_PLUGIN_NAMESPACE", command_namespace);
  launch.environment =
      platform::WithVariable(std::move(launch.environment), "ZANTREL_CLI", settings.cli_name);
  if (is_external) {
    launch.environment = platform::WithVariable(std::move(launch.environment), "CF_HOME",
                                                sdk::configuration::CFHome());
    launch.program = sdk::configuration::PluginBinaryLocation(plugin_name);
    launch.args = words;
  } else {
    // The shell's own program, which ends with the shell however the shell ends.
    launch.environment = platform::WithParentNamed(std::move(launch.environment));
    launch.program = settings.program;
    // Start-up reads these by position: "run-builtin" first, the plug-in's name second, and
    // everything after that as the plug-in's own words. Keep this order in step with it.
    launch.args = {"run-builtin", plugin_name};
    launch.args.insert(launch.args.end(), words.begin(), words.end());
  }
  return launch;
}

pluginRunner::pluginRunner(sdk::terminal::UI& ui,
                           sdk::configuration::core_config::ReadWriter& config,
                           plugins::repository::PluginRepository& plugin_repo,
                           PluginRunnerSettings settings)
    : ui(ui), config(config), pluginRepo(plugin_repo), settings(std::move(settings)) {
  // The member is reached through "this" because the parameter of the same name hides it and has
  // already been moved from. The default check holds a reference to the UI, which must therefore
  // outlive this runner.
  if (!this->settings.check) {
    this->settings.check = [&ui](sdk::configuration::core_config::ReadWriter& store) {
      return checkAndRefreshAPIConfig(ui, store);
    };
  }
  if (!this->settings.launch) this->settings.launch = RunOnConsole;
}

Status pluginRunner::Run(const runtime::command_registry::CommandMetadata& command,
                         const std::vector<std::string>& args) {
  // The owner is looked up on every run, so a plug-in that has gone since its commands were
  // registered gives an error here instead of a launch.
  std::optional<sdk::plugin::PluginMetadata> owner = ownerMetadata(command.Plugin);
  if (!owner) {
    return Fail("Could not run plug-in command, plug-in '" + command.Plugin.Name +
                "' was not found");
  }
  const sdk::plugin::PluginMetadata& metadata = *owner;
  // A built-in plug-in runs from this same program, so only an installed one has its minimum
  // version compared.
  if (command.Plugin.IsExternal) {
    if (Status fits = checkPluginMinCLIVersion(metadata, settings.cli_name); !fits) return fits;
  }
  if (Status checked = settings.check(config); !checked) return checked;

  return runtime::analytics::RecordAndRun(
      analyticsCommand(metadata, runtime::command_registry::WithTexts(command), args), config,
      settings.analytics, [&] {
        std::vector<std::string> words;
        // For a catch-all command the word the user typed is already first in the arguments, and
        // "*" itself must not reach the plug-in. Otherwise the command's name goes in front:
        // "list" with "-q" becomes "list -q".
        if (command.Name != "*") words.push_back(command.Name);
        words.insert(words.end(), args.begin(), args.end());
        return runPluginBinary(metadata.Name, words, command.Plugin.IsExternal, command.Namespace);
      });
}

std::optional<sdk::plugin::PluginMetadata> pluginRunner::ownerMetadata(
    const runtime::command_registry::Plugin& owner) {
  if (owner.IsExternal) {
    auto installed = pluginRepo.ExternalPluginMetadatas();
    auto found = installed.find(owner.Name);
    if (found == installed.end()) return std::nullopt;
    // The map is a local copy, so its entry can be moved out instead of copied.
    return std::move(found->second);
  }
  // Its name and versions are all a run takes from a built-in plug-in's metadata.
  auto builtins = pluginRepo.BuiltinPlugins();
  auto found = builtins.find(owner.Name);
  if (found == builtins.end()) return std::nullopt;
  return found->second->GetMetadataNamespaces();
}

int pluginRunner::runPluginBinary(const std::string& plugin_name,
                                  const std::vector<std::string>& words, bool is_external,
                                  const std::string& command_namespace) {
  auto code =
      settings.launch(pluginLaunch(plugin_name, words, is_external, command_namespace, settings));
  // The child's code is passed on unchanged, zero included. A launch failure has no code, so its
  // cause is printed here and 1 stands in for it; the caller receives only a number and could not
  // report the cause later.
  if (code) return *code;
  ui.Failed(runtime::i18n::T("Could not run plug-in '{{.Name}}':",
                             {{"Name", sdk::terminal::EntityNameColor(plugin_name)}}) +
            code.error().message());
  return 1;
}

}  // namespace zt::cli
