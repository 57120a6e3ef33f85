// "sk loadbal group-edit": changes the given settings of one service group.
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Changes only those settings of a service group whose flags are on the command line. GivenInt
// turns each flag into an optional, and an absent one tells the manager which setting was not
// given. Run refuses a call without a single setting before it reaches the manager.
class GroupEdit final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kGroupEditFlags[] = {
    {kInt, "a,allocation", "Change the allocated percent of connections"},
    {kInt, "p,port", "Change the port number"},
    {kInt, "t,routing-type",
     "Change the ID of routing type. Run '${COMMAND_NAME} sk loadbal routing-types' to find an ID"},
    {kInt, "m,routing-method",
     "Change the ID of routing method. Run '${COMMAND_NAME} sk loadbal routing-methods' to find "
     "an ID"},
};

}  // namespace

extern constexpr kit::CommandDefinition kGroupEdit = {
    .Name = "group-edit",
    .Description = "Edit an existing load balancer service group",
    .Usage = "${COMMAND_NAME} sk loadbal group-edit LOADBAL_ID GROUP_ID [OPTIONS]",
    .Flags = kGroupEditFlags,
    .Run = &kit::Run<GroupEdit>,
};

using i18n::T;

Status GroupEdit::Run(cmdline::Context& context) {
  auto ids = LoadbalAndGroupIds(context);
  if (!ids) return Fail(ids.error());
  // Filled by position in the same order as in group_add.cpp: allocation, port, routing type,
  // routing method.
  managers::GroupSettings settings{GivenInt(context, "allocation"), GivenInt(context, "port"),
                                   GivenInt(context, "routing-type"),
                                   GivenInt(context, "routing-method")};
  // Tests whether a value is present, not whether it is non-zero. A lone --port 0 therefore passes
  // and is sent as a change, while in group-add a 0 counts as missing.
  if (!settings.Allocation && !settings.Port && !settings.RoutingTypeId &&
      !settings.RoutingMethodId) {
    return Fail(
        kit::UsageError("Incorrect Usage: At least one property is required to be changed."));
  }
  // Built before the call because the failure text and the success text both use these fields.
  i18n::Fields fields{{"LBID", ids->loadbal}, {"GroupID", ids->inner}};
  if (auto edited = LoadBalancerManager.EditServiceGroup(ids->loadbal, ids->inner, settings);
      !edited) {
    return Fail(
        kit::FailureError("Failed to edit load balancer {{.LBID}}'s service group {{.GroupID}}.\n",
                          fields, edited.error()));
  }
  UI.Ok();
  UI.Say(T("Load balancer {{.LBID}}'s service group {{.GroupID}} is being updated.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
