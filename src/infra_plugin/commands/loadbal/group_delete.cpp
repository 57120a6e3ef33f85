// "sk loadbal group-delete": deletes one service group after a yes.
#include "infra_plugin/commands/kit/removal.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Supplies the texts and the manager call for a removal, and leaves the run itself to the shared
// kit::RunRemoval. Unlike the edit and reset commands, it takes the group ID alone, without the
// load balancer's.
class GroupDelete final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

constexpr kit::FlagDefinition kGroupDeleteFlags[] = {kit::kForceFlag};

}  // namespace

extern constexpr kit::CommandDefinition kGroupDelete = {
    .Name = "group-delete",
    .Description = "Deletes an existing load balancer service group",
    .Usage = "${COMMAND_NAME} sk loadbal group-delete GROUP_ID [OPTIONS]",
    .Flags = kGroupDeleteFlags,
    .Run = &kit::Run<GroupDelete>,
};

Status GroupDelete::Run(cmdline::Context& context) {
  // The id_field value must equal the placeholder name used in the question, done and failed
  // texts; rename them together.
  static constexpr kit::RemovalTexts kTexts{
      .id_usage = "Incorrect Usage: The service group ID has to be a positive integer.",
      .question = "This will delete the service group: {{.GroupID}}. Continue?",
      .done = "Service group {{.GroupID}} is being deleted.",
      .failed = "Failed to delete service group {{.GroupID}}.\n",
      .id_field = "GroupID",
  };
  // The lambda captures this to reach the manager reference held by the base class. Its result is
  // returned as it is, so the shared code sees a failed deletion.
  return kit::RunRemoval(context, UI, kTexts, [this](std::int64_t id) {
    return LoadBalancerManager.DeleteServiceGroup(id);
  });
}

}  // namespace zt::infra_plugin::commands::loadbal
