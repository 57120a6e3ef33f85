#include "commands/root/logout.h"

#include "commands/shared_services.h"
#include "runtime/core_i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

class Logout final : public Command {
 public:
  explicit Logout(SharedServices& services) : services_(services) {}

  command_registry::CommandMetadata GetMetadata() override {
    command_registry::CommandMetadata metadata;
    metadata.Name = "logout";
    metadata.Description = i18n::T("Log user out");
    metadata.Usage = i18n::T("${COMMAND_NAME} logout");
    return metadata;
  }

  // No requirement and no request: logging out without a login succeeds the same way.
  Status Run(cmdline::Context&) override {
    services_.UI().Say(i18n::T("Logging out..."));
    services_.Config().ClearSession();
    services_.UI().Ok();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

std::unique_ptr<Command> NewLogoutCommand(SharedServices& services) {
  return std::make_unique<Logout>(services);
}

}  // namespace zt::commands::root
