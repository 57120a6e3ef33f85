#include "sdk/plugin/entry.h"

#include "platform/console.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/configuration/paths.h"
#include "sdk/i18n/i18n.h"
#include "sdk/plugin/fatal.h"
#include "toolkit/product.h"

namespace zt::sdk::plugin {
namespace {

void SendMetadata(Plugin& plugin) {
  PluginMetadata metadata = plugin.GetMetadata();
  metadata.SDKVersion = kSDKVersion;
  auto encoded = MarshalMetadata(metadata);
  if (!encoded) RaiseFatal(encoded.error().message());
  platform::WriteStandardOutput(*encoded);
  platform::FlushStandardOutput();
}

void RunCommand(Plugin& plugin, const std::vector<std::string>& args) {
  std::string name = plugin.Name();
  auto context = GetPluginContext(name);
  // Only the configured locale: with none the SDK's messages are English.
  i18n::SetSDKTranslate(i18n::Tfunc({context->Locale()}));
  plugin.Run(*context, args);
}

}  // namespace

void Run(Plugin& plugin, const std::vector<std::string>& args) {
  // A plug-in process names the CLI as the user started it, which the shell hands down; its
  // own first word is whatever program the shell started (for a built-in plug-in, the
  // executable's resolved path).
  toolkit::SetCLIName(CLINameFromShell());
  try {
    if (args.size() == 1 && args[0] == kSendMetadata) {
      SendMetadata(plugin);
    } else {
      RunCommand(plugin, args);
    }
  } catch (const FatalError& fatal) {
    ReportFatalAndExit(fatal.what());
  }
}

std::unique_ptr<PluginContext> GetPluginContext(std::string_view plugin_name) {
  auto core_config = configuration::core_config::NewCoreConfig(
      [](const Error& error) { RaiseFatal("configuration error: " + error.message()); });
  return NewPluginContext(configuration::PluginDir(plugin_name), std::move(core_config));
}

}  // namespace zt::sdk::plugin
