#include "commands/root/logout.h"

#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::root {
namespace {

class Logout final : public Command {
 public:
  explicit Logout(SharedServices& services) : services_(services) {}

  // No requirement and no request: logging out without a login succeeds the same way.
  Status Run(cmdline::Context&) override {
    services_.UI().Say(runtime::i18n::T("Logging out..."));
    services_.Config().ClearSession();
    services_.UI().Ok();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr CommandDefinition kLogout = {
    .Metadata = {.Name = "logout",
                 .Description = "Log user out",
                 .Usage = "${COMMAND_NAME} logout"},
    .Make = &Make<Logout>,
};

}  // namespace zt::commands::root
