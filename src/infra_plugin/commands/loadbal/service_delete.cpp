// "sk loadbal service-delete": deletes one service after a yes.
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Supplies the wording and the manager call for a deletion, and leaves the flow around them to the
// kit's RunRemoval, which calls back with the id. The command itself keeps only what its base
// class gives it.
class ServiceDelete final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kServiceDeleteFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kServiceDelete = {
    .Name = "service-delete",
    .Description = "Deletes an existing load balancer service",
    .Usage = "${COMMAND_NAME} sk loadbal service-delete SERVICE_ID [OPTIONS]",
    .Flags = kServiceDeleteFlags,
    .Run = &kit::Run<ServiceDelete>,
};

Status ServiceDelete::Run(cmdline::Context& context) {
  // The id_field must match the placeholder in the question, done and failed texts. A text that
  // used {{.ID}} here would not get the service id.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The service ID has to be a positive integer.",
      .question = "This will delete the service: {{.ServiceID}} from load balancer. Continue?",
      .done = "Service {{.ServiceID}} is being deleted from load balancer.",
      .failed = "Failed to delete service {{.ServiceID}} from load balancer.\n",
      .id_field = "ServiceID",
  };
  // The callback captures this to reach the manager held by the command, and returns the manager's
  // status for RunRemoval to report.
  return kit::RunRemoval(context, UI, kTexts,
                         [this](std::int64_t id) { return LoadBalancerManager.DeleteService(id); });
}

}  // namespace zt::infra_plugin::commands::loadbal
