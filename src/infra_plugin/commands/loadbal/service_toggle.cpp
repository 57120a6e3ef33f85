// "sk loadbal service-toggle": turns one service on or off after a yes.
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Runs the status toggle through the same kit routine that service-delete uses for deletion, with
// texts that speak of a status change instead. RunRemoval does not know what the callback does, so
// only the texts and the manager call make this a toggle.
class ServiceToggle final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kServiceToggleFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kServiceToggle = {
    .Name = "service-toggle",
    .Description = "Toggle the status of an existing load balancer service",
    .Usage = "${COMMAND_NAME} sk loadbal service-toggle SERVICE_ID",
    .Flags = kServiceToggleFlags,
    .Run = &kit::Run<ServiceToggle>,
};

Status ServiceToggle::Run(cmdline::Context& context) {
  // The done text cannot say whether the service ended up on or off, as the callback passes back a
  // status and no new state.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The service ID has to be a positive integer.",
      .question = "This action will toggle the status on the servce {{.ServiceID}}. Continue?",
      .done = "Load balancer service {{.ServiceID}} status is updated.",
      .failed = "Failed to toggle the status on the servce {{.ServiceID}}.\n",
      .id_field = "ServiceID",
  };
  // No wanted state is passed, only the id, so running the command twice asks for two toggles
  // rather than repeating one setting.
  return kit::RunRemoval(context, UI, kTexts, [this](std::int64_t id) {
    return LoadBalancerManager.ToggleServiceStatus(id);
  });
}

}  // namespace zt::infra_plugin::commands::loadbal
