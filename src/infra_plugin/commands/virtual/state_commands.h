// The power and state commands of "sk vs": each acts on one server given by its id. All
// but "ready" ask first unless forced, make one call and print "OK" and a line.
#pragma once

#include <cstdint>
#include <functional>

#include "cmdline/context.h"
#include "infra_plugin/i18n/i18n.h"
#include "infra_plugin/managers/virtualserver/virtual_server_manager.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin::commands::virtual_server {

using managers::VirtualServerManager;

// The one positional argument as a server id, or the usage error.
Result<std::int64_t> ServerIdArgument(const cmdline::Context& context);

// True to go on: -f given (meaning its value) or the question answered yes. A no prints
// "Aborted." and gives false; a question that cannot be asked is its error, exit code 1.
Result<bool> GoOnUnlessForced(sdk::terminal::UI& ui, const cmdline::Context& context,
                              std::string_view question_id, const i18n::Fields& fields = {});

// The message ids of one confirmed command; fields VsId and VsID hold the id.
struct StateTexts {
  std::string_view confirm;
  std::string_view success;
  std::string_view failure;  // ends with a line feed; the error's text follows
  bool hard_with_soft_refused = false;
};

// Argument, hard/soft check, question, call, report. `call` returns the failure, if any;
// `failed` turns it into the exit error (the failure text and code 2 unless it says other).
Status RunStateCommand(sdk::terminal::UI& ui, const cmdline::Context& context,
                       const StateTexts& texts, const std::function<Status(std::int64_t)>& call,
                       const std::function<Error(std::int64_t, const Error&)>& failed = {});

// A command over the run's UI and the virtual server manager alone.
#define ZT_VS_STATE_COMMAND(Name)                               \
  class Name {                                                  \
   public:                                                      \
    Name(sdk::terminal::UI& ui, VirtualServerManager& manager)  \
        : UI(ui), VirtualServerManager(manager) {}              \
    Status Run(cmdline::Context& context);                      \
    sdk::terminal::UI& UI;                                      \
    virtual_server::VirtualServerManager& VirtualServerManager; \
  }

ZT_VS_STATE_COMMAND(CancelCommand);
ZT_VS_STATE_COMMAND(PauseCommand);
ZT_VS_STATE_COMMAND(ResumeCommand);
ZT_VS_STATE_COMMAND(PowerOnCommand);
ZT_VS_STATE_COMMAND(PowerOffCommand);
ZT_VS_STATE_COMMAND(RebootCommand);
ZT_VS_STATE_COMMAND(RescueCommand);
ZT_VS_STATE_COMMAND(ReloadCommand);

// Asks nothing: reports whether the server is ready, waiting up to --wait seconds.
class ReadyCommand {
 public:
  ReadyCommand(sdk::terminal::UI& ui, VirtualServerManager& manager,
               managers::WaitClock clock = managers::SystemWaitClock())
      : UI(ui), VirtualServerManager(manager), clock_(std::move(clock)) {}
  Status Run(cmdline::Context& context);
  sdk::terminal::UI& UI;
  virtual_server::VirtualServerManager& VirtualServerManager;

 private:
  managers::WaitClock clock_;
};

}  // namespace zt::infra_plugin::commands::virtual_server
