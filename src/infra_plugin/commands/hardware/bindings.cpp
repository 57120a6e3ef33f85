/*
 * Connects each "sk hardware" key to an action that builds a fresh command object and runs it on
 * the parsed command line. Binding runs no command: the hardware manager is looked up when an
 * action is called.
 */
#include "infra_plugin/commands/hardware/bindings.h"

#include "infra_plugin/commands/hardware/hardware_commands.h"

namespace zt::infra_plugin::commands::hardware {
namespace {

template <class Command>
cmdline::Action Bind(sdk::terminal::UI& ui, const std::shared_ptr<ManagerSet>& managers) {
  // The UI is held by reference and must outlive the stored actions, while the copied shared_ptr
  // keeps the manager set alive. HardwareServerManager is dereferenced on each call, so it must be
  // set by then, not yet at binding.
  return [&ui, managers](cmdline::Context& parsed) {
    return Command(ui, *managers->HardwareServerManager).Run(parsed);
  };
}

}  // namespace

void BindHardwareCommands(BindingMap& map, sdk::terminal::UI& ui,
                          const std::shared_ptr<ManagerSet>& managers) {
  map["sk hardware-cancel"] = Bind<CancelCommand>(ui, managers);
  map["sk hardware-cancel-reasons"] = Bind<CancelReasonsCommand>(ui, managers);
  map["sk hardware-create"] = Bind<CreateCommand>(ui, managers);
  map["sk hardware-create-options"] = Bind<CreateOptionsCommand>(ui, managers);
  map["sk hardware-credentials"] = Bind<CredentialsCommand>(ui, managers);
  map["sk hardware-detail"] = Bind<DetailCommand>(ui, managers);
  map["sk hardware-edit"] = Bind<EditCommand>(ui, managers);
  map["sk hardware-list"] = Bind<ListCommand>(ui, managers);
  map["sk hardware-power-cycle"] = Bind<PowerCycleCommand>(ui, managers);
  map["sk hardware-power-off"] = Bind<PowerOffCommand>(ui, managers);
  map["sk hardware-power-on"] = Bind<PowerOnCommand>(ui, managers);
  map["sk hardware-reboot"] = Bind<RebootCommand>(ui, managers);
  map["sk hardware-reload"] = Bind<ReloadCommand>(ui, managers);
  map["sk hardware-rescue"] = Bind<RescueCommand>(ui, managers);
  map["sk hardware-update-firmware"] = Bind<UpdateFirmwareCommand>(ui, managers);
}

}  // namespace zt::infra_plugin::commands::hardware
