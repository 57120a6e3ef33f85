// The action of every runnable command: "help" and "init" are answered here without
// stored credentials; every other command gets a session from the stored credentials and
// runs its definition's Run over the run's managers (an unlisted command: the action bound
// to its key).
#pragma once

#include <functional>
#include <memory>

#include "cmdline/app.h"
#include "infra_plugin/actions.h"
#include "toolkit/error.h"

namespace zt::sdk::plugin {
class PluginContext;
}
namespace zt::sdk::terminal {
class UI;
}

namespace zt::infra_plugin {

// What the action builds for the commands it does not answer itself; tests give their own.
struct DispatchServices {
  // Runs "init" with the parser's context (the container, the repositories, InitCommand).
  std::function<Status(cmdline::Context&)> init;
  // The managers of this run over a session made from the stored credentials, or the failure
  // to make the session.
  std::function<Result<std::shared_ptr<ManagerSet>>()> managers;
  // The same for the binding map of the unlisted commands.
  std::function<Result<BindingMap>()> bindings;
};

DispatchServices DefaultDispatchServices(sdk::plugin::PluginContext& context,
                                         sdk::terminal::UI& ui);

cmdline::Action GetCommandAction(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui);
// Without a session, ErrInitRequired and nothing sent; a key the map lacks is an error
// that names it. An error of another kind than an exit error ends the run with code 1.
cmdline::Action GetCommandAction(sdk::plugin::PluginContext& context, sdk::terminal::UI& ui,
                                 DispatchServices services);

}  // namespace zt::infra_plugin
