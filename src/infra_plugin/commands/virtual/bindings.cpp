/*
 * Maps the "sk vs" keys to actions that build their command anew on each call and run it at once.
 * Most commands need only the virtual server manager and go through the Bind template; three need
 * a second manager and have their own lambda. The actions hold the UI by reference and share
 * ownership of the manager set, so the UI has to outlive the map while the managers are kept alive
 * by it.
 */
#include "infra_plugin/commands/virtual/bindings.h"

#include "infra_plugin/commands/virtual/create.h"
#include "infra_plugin/commands/virtual/detail.h"
#include "infra_plugin/commands/virtual/host_commands.h"
#include "infra_plugin/commands/virtual/list.h"
#include "infra_plugin/commands/virtual/more_commands.h"
#include "infra_plugin/commands/virtual/state_commands.h"

namespace zt::infra_plugin::commands::virtual_server {
namespace {

// An action that makes the command over the run's UI and manager and runs it.
template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The shared pointer is copied into the action, but the manager inside is dereferenced only when
  // the action runs. The command is a temporary that lives for that one call, so no state carries
  // over between runs.
  return [&ui, managers](cmdline::Context& parsed) {
    return Command(ui, *managers->VirtualServerManager).Run(parsed);
  };
}

}  // namespace

// The part after "sk vs-" is the command's name for the user, which need not match the class:
// "options" runs CreateOptionsCommand and "host-list" runs ListHostCommand.
void BindVirtualServerCommands(BindingMap& map, sdk::terminal::UI& ui,
                               const std::shared_ptr<ManagerSet>& managers) {
  map["sk vs-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk vs-capture"] = Bind<CaptureCommand>(ui, managers);
  // Written out because creation also needs the image manager, to look up the image named by
  // --image.
  map["sk vs-create"] = [&ui, managers](cmdline::Context& parsed) {
    return CreateCommand(ui, *managers->VirtualServerManager, *managers->ImageManager).Run(parsed);
  };
  map["sk vs-options"] = Bind<CreateOptionsCommand>(ui, managers);
  map["sk vs-credentials"] = Bind<CredentialsCommand>(ui, managers);
  map["sk vs-detail"] = Bind<DetailCommand>(ui, managers);
  // Passes the DNS manager as its second one, which Bind has no place for.
  map["sk vs-dns-sync"] = [&ui, managers](cmdline::Context& parsed) {
    return DnsSyncCommand(ui, *managers->VirtualServerManager, *managers->DNSManager).Run(parsed);
  };
  map["sk vs-edit"] = Bind<EditCommand>(ui, managers);
  // A dedicated host command takes the network manager besides the virtual server manager.
  map["sk vs-host-create"] = [&ui, managers](cmdline::Context& parsed) {
    return CreateHostCommand(ui, *managers->VirtualServerManager, *managers->NetworkManager)
        .Run(parsed);
  };
  map["sk vs-host-list"] = Bind<ListHostCommand>(ui, managers);
  map["sk vs-list"] = Bind<ListCommand>(ui, managers);
  map["sk vs-pause"] = Bind<PauseCommand>(ui, managers);
  map["sk vs-power-off"] = Bind<PowerOffCommand>(ui, managers);
  map["sk vs-power-on"] = Bind<PowerOnCommand>(ui, managers);
  map["sk vs-ready"] = Bind<ReadyCommand>(ui, managers);
  map["sk vs-reboot"] = Bind<RebootCommand>(ui, managers);
  map["sk vs-reload"] = Bind<ReloadCommand>(ui, managers);
  map["sk vs-rescue"] = Bind<RescueCommand>(ui, managers);
  map["sk vs-resume"] = Bind<ResumeCommand>(ui, managers);
  map["sk vs-upgrade"] = Bind<UpgradeCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::virtual_server
