// "sk loadbal cancel": cancels one load balancer after a yes.
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Supplies the texts and the manager call of a cancellation; the argument checks, the question and
// the reports come from RunRemoval.
class Cancel final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kCancelFlags[] = {kit::kForceFlag};

}  // namespace

// `extern` gives the constant external linkage, which constexpr alone would not at namespace
// scope, so other source files can refer to it.
extern constexpr kit::CommandDefinition kCancel = {
    .Name = "cancel",
    .Description = "Cancel an existing load balancer",
    .Usage = "${COMMAND_NAME} sk loadbal cancel LOADBAL_ID [OPTIONS]",
    .Flags = kCancelFlags,
    .Run = &kit::Run<Cancel>,
};

Status Cancel::Run(cmdline::Context& context) {
  // `id_field` has to match the placeholder in the texts. `not_found` is left empty, so a load
  // balancer reported as missing gets the `failed` sentence too, whose line break parts it from
  // the error's text.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The load balancer ID has to be a positive integer.",
      .question = "This will cancel the load balancer: {{.LBID}} and cannot be undone. Continue?",
      .done = "Load balancer {{.LBID}} is cancelled.",
      .failed = "Failed to cancel load balancer {{.LBID}}.\n",
      .id_field = "LBID",
  };
  return kit::RunRemoval(context, UI, kTexts, [this](std::int64_t id) {
    return LoadBalancerManager.CancelLoadBalancer(id);
  });
}

}  // namespace zt::infra_plugin::commands::loadbal
