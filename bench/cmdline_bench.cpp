// Building the parser application from a registry of 400 commands and dispatching one line,
// as every run of zt does once.
#include <benchmark/benchmark.h>

#include <sstream>

#include "cli/cmdline.h"
#include "runtime/command_registry/command_registry.h"

namespace {

using zt::runtime::command_registry::CommandMetadata;
using zt::runtime::command_registry::Namespace;

// Adds up positional arguments, not calls. The benchmark's line leaves one argument, my-name, so
// each correct dispatch adds exactly 1; a flag value mistaken for an argument would change the sum
// as well.
struct CountingCoreRunner : zt::cli::CoreRunner {
  int runs = 0;
  zt::Status Run(zt::cmdline::Context& context) override {
    runs += static_cast<int>(context.NArg());
    return {};
  }
};

struct NoPluginRunner : zt::cli::PluginRunner {
  zt::Status Run(const CommandMetadata&, const std::vector<std::string>&) override { return {}; }
};

// 40 namespaces of 10 commands, each command with four flags and a usage text.
std::unique_ptr<zt::runtime::command_registry::CommandRegistry> BuildRegistry() {
  auto registry = zt::runtime::command_registry::NewCommandRegistry();
  for (int n = 0; n < 40; ++n) {
    Namespace ns;
    ns.Path = "namespace" + std::to_string(n);
    ns.Description = "Manage the things of namespace " + std::to_string(n);
    (void)registry->RegisterNamespace(ns);
    for (int c = 0; c < 10; ++c) {
      CommandMetadata command;
      command.Namespace = ns.Path;
      command.Name = "command-" + std::to_string(c);
      // Aliases repeat in every namespace, so c7 names a command only together with its namespace.
      command.Alias = "c" + std::to_string(c);
      command.Description = "Do thing " + std::to_string(c);
      command.Usage = "${COMMAND_NAME} " + ns.Path + " " + command.Name + " NAME [--force]";
      // The four kinds of flag differ in how they take values, and two of them have a short and a
      // long name.
      command.Flags = {zt::cmdline::BoolFlag("f, force", "Force the operation"),
                       zt::cmdline::StringFlag("output", "Output format"),
                       zt::cmdline::IntFlag("limit", "Maximum number of results"),
                       zt::cmdline::StringListFlag("t, tag", "Tags")};
      (void)registry->RegisterCommand(command);
    }
  }
  return registry;
}

void BM_BuildAppAndDispatchOneLine(benchmark::State& state) {
  auto registry = BuildRegistry();
  CountingCoreRunner core;
  NoPluginRunner plugin;
  std::ostringstream out;
  zt::cli::DispatchUI ui{&out, &out, [](const std::string&) {}};
  zt::cli::Cmdline cmdline(ui, *registry, core, plugin, "zt");
  // Reaches command-7 of namespace27 through its alias, with one positional argument followed by a
  // switch, a string flag whose value is a separate word, and a short list flag joined to its
  // value by an equals sign.
  const std::vector<std::string> line{"zt",      "namespace27", "c7",   "my-name",
                                      "--force", "--output",    "json", "-t=a"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmdline.Run(line));
  }
  // Checked once after the loop to keep it out of the timing: 1,000 iterations must leave runs at
  // 1,000. The status returned by Run is not inspected, so this is what shows a line that failed
  // to dispatch.
  if (core.runs != static_cast<int>(state.iterations())) state.SkipWithError("command not run");
}
BENCHMARK(BM_BuildAppAndDispatchOneLine)->Unit(benchmark::kMicrosecond);

// The same setup as above with only newApp in the loop. No line is given, so there is no count of
// runs to check; the runners are there because the constructor takes them.
void BM_BuildAppOnly(benchmark::State& state) {
  auto registry = BuildRegistry();
  CountingCoreRunner core;
  NoPluginRunner plugin;
  std::ostringstream out;
  zt::cli::DispatchUI ui{&out, &out, [](const std::string&) {}};
  zt::cli::Cmdline cmdline(ui, *registry, core, plugin, "zt");
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmdline.newApp());
  }
}
BENCHMARK(BM_BuildAppOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
