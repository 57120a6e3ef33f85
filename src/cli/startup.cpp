#include "cli/startup.h"

#include <mutex>
#include <utility>

#include "catalog_plugin/i18n/i18n.h"
#include "catalog_plugin/plugin.h"
#include "cli/cmdline.h"
#include "cli/command_metadata_loader.h"
#include "cli/core_command_table.h"
#include "cli/core_runner.h"
#include "cli/plugin_runner.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/plugin.h"
#include "platform/console.h"
#include "platform/env.h"
#include "platform/paths.h"
#include "platform/signals.h"
#include "plugins/installed/plugins_config.h"
#include "plugins/repository/plugin_repository.h"
#include "runtime/cf_executor/cf_executor.h"
#include "runtime/command_registry/command_registry.h"
#include "runtime/process/process_setup.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/paths.h"
#include "sdk/plugin/entry.h"
#include "sdk/plugin/fatal.h"
#include "sdk/terminal/lost_output.h"
#include "sdk/terminal/ui.h"
#include "toolkit/product.h"

namespace zt::cli {
namespace {

using sdk::configuration::core_config::ReadWriter;

class Startup {
 public:
  explicit Startup(sdk::terminal::UI& ui) : ui(ui) {}

  Status run(const std::vector<std::string>& args) {
    std::unique_ptr<ReadWriter> config = loadCoreConfig();
    const bool version_only = asksOnlyForTheVersion(args);
    initGlobals(args[0], *config,
                version_only ? Translation::kShellOnly : Translation::kWithBuiltinPlugins);

    if (args.size() >= 2 && args[1] == "run-builtin") {
      if (args.size() == 2) return Fail("Invalid usage: plugin name not specified");
      return runBuiltinPlugin(args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    }

    std::unique_ptr<plugins::installed::PluginsConfig> plugins_config = loadPluginConfig();
    auto plugin_repository = plugins::repository::NewPluginRepository(*plugins_config);
    for (const auto& plugin : BuiltinPlugins().builtInPlugins()) {
      if (Status registered = plugin_repository->RegisterBuiltinPlugin(plugin); !registered) {
        return registered;
      }
    }
    if (version_only) {
      // The one answer that needs no command table: build none of it, so the version
      // costs the same however many commands join. Retired plug-ins are still put aside
      // as on every start.
      (void)plugin_repository->ExternalPluginMetadatas();
      // Straight to the standard output: a C++ stream would cost this run its locale.
      platform::WriteStandardOutput(CLIName() + " version " + std::string(toolkit::kVersionText) +
                                    "\n");
      return {};
    }
    auto registry = runtime::command_registry::NewCommandRegistry();
    auto factory = NewFactory(ui, *config, *plugins_config, *plugin_repository, *registry);

    coreRunner core_runner(ui, *config, *factory);
    PluginRunnerSettings settings;
    // The very program that runs now, whatever its first word says; that word still names
    // the CLI for the child.
    settings.program = platform::ExecutablePath();
    if (settings.program.empty()) settings.program = args[0];
    settings.cli_name = CLIName();
    pluginRunner plugin_runner(ui, *config, *plugin_repository, std::move(settings));

    DispatchUI dispatch_ui{&ui.Writer(), nullptr,
                           [this](const std::string& message) { ui.Failed(message); }};
    Cmdline cmdline(std::move(dispatch_ui), *registry, core_runner, plugin_runner, CLIName());
    cmdline.set_quiet = [] { runtime::cf_executor::SetQuietSwitch(true); };
    cmdline.gen_doc = platform::GetEnv("ZT_GEN_DOC").has_value();

    LoadCoreCommandsMetadata(*registry, *factory);
    LoadPluginsCommandMetadata(*registry, *plugin_repository, plugin_runner);
    return cmdline.Run(args);
  }

 private:
  // "zt --version" or "zt -v" and nothing else; every other way of asking goes through the
  // parser, which answers the same.
  static bool asksOnlyForTheVersion(const std::vector<std::string>& args) {
    return args.size() == 2 && (args[1] == "--version" || args[1] == "-v");
  }

  std::unique_ptr<ReadWriter> loadCoreConfig() {
    auto config = sdk::configuration::core_config::NewCoreConfig(
        [this](const Error& error) { handleConfigError(error); });
    // The first read of the main file, so an unreadable one is reported before anything.
    if (!config->PluginRepo(kDefaultPluginRepoName)) {
      config->SetPluginRepo(
          {std::string(kDefaultPluginRepoName), std::string(kDefaultPluginRepoURL)});
    }
    return config;
  }

  std::unique_ptr<plugins::installed::PluginsConfig> loadPluginConfig() {
    return plugins::installed::NewPluginsConfig(
        [this](const Error& error) { handleConfigError(error); });
  }

  // Runs while a store's lock is held: ends the process at once, unwinding nothing.
  [[noreturn]] void handleConfigError(const Error& error) {
    ui.Failed("Configuration error: %s", error.message());
    sdk::plugin::ExitProcess(1);
  }

  Status runBuiltinPlugin(const std::string& name, const std::vector<std::string>& words) {
    for (const auto& plugin : BuiltinPlugins().builtInPlugins()) {
      if (plugin->Name() == name) {
        sdk::plugin::Run(*plugin, words);
        return {};
      }
    }
    return Fail("plugin '" + name + "' not found");
  }

  sdk::terminal::UI& ui;
};

}  // namespace

Status BuiltinPluginTable::RegisterPlugin(std::shared_ptr<sdk::plugin::Plugin> plugin) {
  std::unique_lock lock(lock_);
  if (!plugin) return Fail("plugin is nil");
  std::string name = plugin->Name();
  for (const auto& [taken, entry] : plugins_) {
    if (taken == name) return Fail("plugin name '" + name + "' already taken");
  }
  plugins_.emplace_back(std::move(name), std::move(plugin));
  return {};
}

void BuiltinPluginTable::MustRegisterPlugin(std::shared_ptr<sdk::plugin::Plugin> plugin) {
  if (Status registered = RegisterPlugin(std::move(plugin)); !registered) {
    sdk::plugin::RaiseFatal("Could not register built-in plugin: " + registered.error().message());
  }
}

std::vector<std::shared_ptr<sdk::plugin::Plugin>> BuiltinPluginTable::builtInPlugins() const {
  std::shared_lock lock(lock_);
  std::vector<std::shared_ptr<sdk::plugin::Plugin>> plugins;
  plugins.reserve(plugins_.size());
  for (const auto& [name, plugin] : plugins_) plugins.push_back(plugin);
  return plugins;
}

BuiltinPluginTable& BuiltinPlugins() {
  static BuiltinPluginTable table;
  return table;
}

const std::string& CLIName() { return toolkit::CLIName(); }

void initGlobals(const std::string& program_name, sdk::configuration::core_config::Reader& config,
                 Translation translation) {
  toolkit::SetCLIName(program_name);
  if (translation == Translation::kWithBuiltinPlugins) {
    // The infrastructure plug-in's catalog goes into the store before the shell's and the
    // SDK's.
    infra_plugin::i18n::InitTranslate(config.Locale());
    catalog_plugin::i18n::InitTranslate(config.Locale());
    // Its help headings are its own texts, taken before the shell's catalogs replace them.
    (void)catalog_plugin::CommandHelpTemplate();
  }
  runtime::process::SetUpProcess(config);
}

int Run(const std::vector<std::string>& args) {
  auto ui = sdk::terminal::NewStdUI();
  Startup startup(*ui);
  Status status = startup.run(args);
  platform::FlushStandardOutput();
  if (status) return 0;
  const Error& error = status.error();
  // Exit errors come back from runs whose outcome has been reported already.
  if (error.Is(ErrorKind::kExit)) {
    if (!error.message().empty()) ui->Failed(error.message());
    return error.code();
  }
  if (!error.message().empty()) ui->Failed(error.message());
  return 1;
}

int Main(int argc, char** argv) {
  // Before anything changes a signal's action.
  platform::RecordSignalsFoundOnEntry();
  platform::PrepareStandardStreams();
  std::vector<std::string> args = platform::CommandLineArguments(argc, argv);
  if (args.empty()) args.emplace_back(toolkit::kDefaultCLIName);
  // A built-in plug-in's process is tied to the shell that started it from its first step.
  if (args.size() >= 2 && args[1] == "run-builtin") platform::EndWithParent();
  try {
    sdk::configuration::InitTmpDir();
    BuiltinPlugins().MustRegisterPlugin(std::make_shared<infra_plugin::SkarnethPlugin>());
    BuiltinPlugins().MustRegisterPlugin(std::make_shared<catalog_plugin::ResourceCatalogPlugin>());
    const int code = sdk::terminal::ExitCodeAfterOutput(Run(args));
    // Its end steps done, a run whose plug-in's process a signal ended ends by that signal
    // (asked only where the code may say so, so that other runs touch none of it).
    if (code > 128) platform::EndAsTheChildEnded(code);
    return code;
  } catch (const sdk::plugin::FatalError& fatal) {
    sdk::plugin::ReportFatalAndExit(fatal.what());
  } catch (const std::exception& unexpected) {
    sdk::plugin::ReportFatalAndExit(unexpected.what());
  }
}

}  // namespace zt::cli
