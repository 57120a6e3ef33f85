// Entry of the zt executable. Until start-up assembles the configuration, the console UI
// and the runners, the shell dispatches over an empty registry and refuses to run
// commands.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cmdline.h"
#include "cmdline/app.h"
#include "command_registry/command_registry.h"
#include "platform/env.h"

namespace {

class UnavailableCoreRunner final : public zt::cli::CoreRunner {
 public:
  zt::Status Run(zt::cmdline::Context& context) override {
    return zt::Fail(context.FullName() + " is not a core command");
  }
};

class UnavailablePluginRunner final : public zt::cli::PluginRunner {
 public:
  zt::Status Run(const zt::command_registry::CommandMetadata& command,
                 const std::vector<std::string>&) override {
    return zt::Fail("Could not run plug-in command, plug-in '" + command.Plugin.Name +
                    "' was not found");
  }
};

void Failed(const std::string& message) { std::cout << "FAILED\n" << message << "\n\n"; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (args.empty()) args.push_back("zt");
  auto registry = zt::command_registry::NewCommandRegistry();
  UnavailableCoreRunner core_runner;
  UnavailablePluginRunner plugin_runner;
  zt::cli::DispatchUI ui{&std::cout, &std::cerr, Failed};
  zt::cli::Cmdline cmdline(ui, *registry, core_runner, plugin_runner, args[0]);
  cmdline.gen_doc = zt::platform::GetEnv("ZT_GEN_DOC").has_value();
  zt::Status status = cmdline.Run(args);
  std::cout.flush();
  if (status) return 0;
  if (status.error().kind() == zt::ErrorKind::kExit) return status.error().code();
  if (!status.error().message().empty()) Failed(status.error().message());
  return 1;
}
