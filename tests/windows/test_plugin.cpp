// A plug-in for the Windows end-to-end run, built on the plug-in SDK: "win-plugin" 1.0.0,
// whose command "wp echo" writes its arguments as "<length>:<argument>" lines (and its
// plug-in directory) and exits with $TEST_PLUGIN_EXIT (default 0). With $TEST_PLUGIN_SLEEP_MS
// set, it writes "pid:<its process id>" and waits that long first; with
// $TEST_PLUGIN_INTERRUPT_EXIT set, a Ctrl-C then makes it write "interrupted" and exit with
// that code half a second later.
#include <windows.h>

#include <cstdlib>
#include <iostream>

#include "platform/console.h"
#include "platform/env.h"
#include "sdk/plugin/entry.h"

namespace {

using zt::sdk::plugin::PluginContext;
using zt::sdk::plugin::PluginMetadata;

BOOL WINAPI ExitOnInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  Sleep(500);
  std::cout << "interrupted\n";
  std::cout.flush();
  ExitProcess(static_cast<UINT>(
      std::atoi(zt::platform::GetEnvOrEmpty("TEST_PLUGIN_INTERRUPT_EXIT").c_str())));
}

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
    if (auto sleep = zt::platform::GetEnv("TEST_PLUGIN_SLEEP_MS")) {
      if (zt::platform::GetEnv("TEST_PLUGIN_INTERRUPT_EXIT")) {
        SetConsoleCtrlHandler(ExitOnInterrupt, TRUE);
      }
      std::cout << "pid:" << GetCurrentProcessId() << '\n';
      std::cout.flush();
      Sleep(static_cast<DWORD>(std::atoi(sleep->c_str())));
    }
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
