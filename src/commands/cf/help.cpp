#include "commands/cf/help.h"

#include <string>
#include <vector>

#include "cf_executor/cf_executor.h"
#include "commands/shared_services.h"

namespace zt::commands::cf {
namespace {

class HelpCommand final : public Command {
 public:
  explicit HelpCommand(SharedServices& services) : services_(services) {}

  command_registry::CommandMetadata GetMetadata() override {
    command_registry::CommandMetadata metadata;
    metadata.Name = "help";
    metadata.Alias = "h";
    // The Cloud Foundry tool's own wording, left untranslated.
    metadata.Flags = {cmdline::BoolFlag("a", "All available CLI commands")};
    metadata.Namespace = "cf";
    return metadata;
  }

  Status Run(cmdline::Context& context) override {
    std::vector<std::string> args{"help"};
    args.insert(args.end(), context.RawArgs().begin(), context.RawArgs().end());
    return services_.Executor().Invoke(args);
  }

 private:
  SharedServices& services_;
};

}  // namespace

std::unique_ptr<Command> NewHelpCommand(SharedServices& services) {
  return std::make_unique<HelpCommand>(services);
}

}  // namespace zt::commands::cf
