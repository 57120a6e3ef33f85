// The shell's dispatch of a command line (the input split at line feeds) over a registry of
// namespaces, core commands and plug-in commands: the same line always ends the same way;
// without help words (which the matcher rewrites) the words it leaves are the line's last
// words and a plug-in command gets the words that followed it; a core command runs only
// when the line named it.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cmdline.h"
#include "fuzz_target.h"
#include "runtime/command_registry/command_registry.h"

namespace dispatch_target {

using namespace zt;

namespace {

struct Outcome {
  std::vector<std::string> core;    // names of the core commands run
  std::vector<std::string> plugin;  // names of the plug-in commands run, then their words
  std::string output;
  bool ok = false;
  int code = 0;
  bool operator==(const Outcome&) const = default;
};

class RecordingCore : public cli::CoreRunner {
 public:
  explicit RecordingCore(Outcome& outcome) : outcome_(outcome) {}
  Status Run(cmdline::Context& context) override {
    outcome_.core.push_back(context.CommandName());
    for (const std::string& arg : context.Args()) outcome_.core.push_back(arg);
    return {};
  }

 private:
  Outcome& outcome_;
};

class RecordingPlugin : public cli::PluginRunner {
 public:
  explicit RecordingPlugin(Outcome& outcome) : outcome_(outcome) {}
  Status Run(const runtime::command_registry::CommandMetadata& command,
             const std::vector<std::string>& args) override {
    outcome_.plugin.push_back(command.Name);
    outcome_.plugin.insert(outcome_.plugin.end(), args.begin(), args.end());
    return {};
  }

 private:
  Outcome& outcome_;
};

std::unique_ptr<runtime::command_registry::CommandRegistry> MakeRegistry() {
  auto registry = runtime::command_registry::NewCommandRegistry();
  runtime::command_registry::Namespace resource;
  resource.Path = "resource";
  resource.Description = "Manage resources";
  (void)registry->RegisterNamespace(resource);
  runtime::command_registry::Namespace plugin_ns;
  plugin_ns.Path = "ext";
  plugin_ns.Description = "An external plug-in";
  plugin_ns.Plugin = {"ext-plugin", true};
  (void)registry->RegisterNamespace(plugin_ns);

  runtime::command_registry::CommandMetadata groups;
  groups.Name = "groups";
  groups.Alias = "gs";
  groups.Namespace = "resource";
  groups.Usage = "${COMMAND_NAME} resource groups [--default]";
  groups.Flags = {cmdline::BoolFlag("default", "only the default group"),
                  cmdline::StringFlag("output", "format")};
  (void)registry->RegisterCommand(groups);
  runtime::command_registry::CommandMetadata target;
  target.Name = "target";
  target.Flags = {cmdline::StringFlag("r", "region")};
  (void)registry->RegisterCommand(target);
  runtime::command_registry::CommandMetadata run;
  run.Name = "run";
  run.Namespace = "ext";
  run.Plugin = {"ext-plugin", true};
  (void)registry->RegisterCommand(run);
  return registry;
}

Outcome Dispatch(const std::vector<std::string>& words) {
  Outcome outcome;
  auto registry = MakeRegistry();
  RecordingCore core(outcome);
  RecordingPlugin plugin(outcome);
  std::ostringstream out;
  cli::DispatchUI ui;
  ui.writer = &out;
  ui.error_writer = &out;
  ui.failed = [&out](const std::string& message) { out << "FAILED\n" << message << "\n\n"; };
  cli::Cmdline line(ui, *registry, core, plugin, "zt");
  Status status = line.Run(words);
  outcome.ok = status.has_value();
  outcome.code = cmdline::ExitCode(status);
  outcome.output = out.str();
  return outcome;
}

}  // namespace

ZT_FUZZ_TARGET(dispatch) {
  std::vector<std::string> words{"zt"};
  std::size_t start = 0;
  while (start <= data.size() && words.size() < 32) {
    std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) end = data.size();
    words.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }

  Outcome first = Dispatch(words);
  ZT_FUZZ_CHECK(first == Dispatch(words));
  bool asks_help = words.size() == 1 || std::any_of(words.begin() + 1, words.end(), [](auto& w) {
                     return w == "help" || cli::IsHelpSwitch(w);
                   });
  if (!first.plugin.empty() && !asks_help) {
    ZT_FUZZ_CHECK(first.plugin.front() == "run");
    std::vector<std::string> args(first.plugin.begin() + 1, first.plugin.end());
    ZT_FUZZ_CHECK(args.size() < words.size());
    ZT_FUZZ_CHECK(std::equal(args.rbegin(), args.rend(), words.rbegin()));
  }
  if (!first.core.empty()) {
    const std::string& name = first.core.front();
    ZT_FUZZ_CHECK_MSG(
        std::find(words.begin() + 1, words.end(), name) != words.end() ||
            (name == "groups" && std::find(words.begin(), words.end(), "gs") != words.end()),
        name);
  }

  if (asks_help) return;
  auto registry = MakeRegistry();
  std::vector<std::string> rest_words(words.begin() + 1, words.end());
  cli::MatchResult match = cli::matchNamespaceAndCommand(registry->Root(), rest_words);
  // A namespace word alone asks for the namespace's help: the matcher leaves "help".
  if (match.rest == std::vector<std::string>{"help"}) return;
  ZT_FUZZ_CHECK(match.rest.size() <= rest_words.size());
  ZT_FUZZ_CHECK(std::equal(match.rest.rbegin(), match.rest.rend(), rest_words.rbegin()));
}

}  // namespace dispatch_target
