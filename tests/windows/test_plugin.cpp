// A plug-in for the Windows end-to-end run, built on the plug-in SDK: "win-plugin" 1.0.0,
// whose command "wp echo" writes its arguments as "<length>:<argument>" lines (and its
// plug-in directory) and exits with $TEST_PLUGIN_EXIT (default 0).
#include <cstdlib>
#include <iostream>

#include "platform/console.h"
#include "platform/env.h"
#include "sdk/plugin/entry.h"

namespace {

using zt::sdk::plugin::PluginContext;
using zt::sdk::plugin::PluginMetadata;

class WindowsTestPlugin final : public zt::sdk::plugin::Plugin {
 public:
  PluginMetadata GetMetadata() override {
    PluginMetadata metadata;
    metadata.Name = "win-plugin";
    metadata.Version = {1, 0, 0};
    metadata.MinCliVersion = {0, 5, 0};
    metadata.Namespaces = {{"wp", "Windows test plug-in commands"}};
    metadata.Commands = {{.Namespace = "wp",
                          .Name = "echo",
                          .Alias = "",
                          .Description = "Echo the arguments",
                          .Usage = "${COMMAND_NAME} wp echo <args>",
                          .Flags = {}}};
    return metadata;
  }

  void Run(PluginContext& context, const std::vector<std::string>& args) override {
    for (const auto& arg : args) std::cout << arg.size() << ':' << arg << '\n';
    std::cout << "dir:" << context.PluginDirectory() << '\n';
    std::cout.flush();
    std::exit(std::atoi(zt::platform::GetEnvOrEmpty("TEST_PLUGIN_EXIT").c_str()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  zt::platform::PrepareStandardStreams();
  auto args = zt::platform::CommandLineArguments(argc, argv);
  WindowsTestPlugin plugin;
  zt::sdk::plugin::Run(plugin, std::vector<std::string>(args.begin() + 1, args.end()));
  return 0;
}
