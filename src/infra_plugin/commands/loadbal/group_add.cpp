// "sk loadbal group-add": adds a service group (a virtual server of the balancer).
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/commands/loadbal/loadbal_command.h"
#include "infra_plugin/managers/loadbal_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::loadbal {
namespace {

// Creates a service group from one positional ID and four integer flags, all of them required. Run
// reads the ID first, then checks the flags against a table of names and messages, and calls the
// manager only when all four hold a value other than 0. Success means the request was accepted,
// and the message says the group is being added.
class GroupAdd final : public LoadbalCommand {
 public:
  using LoadbalCommand::LoadbalCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

// Each name pairs a short and a long form; Run reads the values by the long form, so renaming one
// here means changing it there too.
constexpr kit::FlagDefinition kGroupAddFlags[] = {
    {kInt, "a,allocation", "The allocated percent of connections [required]"},
    {kInt, "p,port", "The port number [required]"},
    {kInt, "t,routing-type",
     "The ID of routing type [required]. Run '${COMMAND_NAME} sk loadbal routing-types' to find "
     "an ID"},
    {kInt, "m,routing-method",
     "The ID of routing method [required]. Run '${COMMAND_NAME} sk loadbal routing-methods' to "
     "find an ID"},
};

}  // namespace

extern constexpr kit::CommandDefinition kGroupAdd = {
    .Name = "group-add",
    .Description = "Adds a new load_balancer service",
    .Usage = "${COMMAND_NAME} sk loadbal group-add LOADBAL_ID [OPTIONS]",
    .Flags = kGroupAddFlags,
    .Run = &kit::Run<GroupAdd>,
};

using i18n::T;

Status GroupAdd::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = LoadbalIdArgument(context, 0);
  if (!id) return Fail(id.error());
  // Each is required; a 0 counts as not given.
  struct Required {
    std::string_view flag;
    std::string_view missing;
  };
  // Table order decides which message the user sees when several flags are missing: with only -a
  // 50 and -p 80 given, the loop stops at routing-type and does not mention routing-method.
  static constexpr Required kRequired[] = {
      {"allocation", "Incorrect Usage: -a|--allocation is required."},
      {"port", "Incorrect Usage: -p|--port is required."},
      {"routing-type", "Incorrect Usage: -t|--routing-type is required."},
      {"routing-method", "Incorrect Usage: -m|--routing-method is required."},
  };
  for (const auto& required : kRequired) {
    if (context.Int64(required.flag) == 0) return Fail(kit::UsageError(required.missing));
  }
  // Filled by position with four integers, so a swapped pair would still compile. The order is
  // allocation, port, routing type, routing method.
  managers::GroupSettings settings{context.Int64("allocation"), context.Int64("port"),
                                   context.Int64("routing-type"), context.Int64("routing-method")};
  if (auto added = LoadBalancerManager.AddServiceGroup(*id, settings); !added) {
    return Fail(
        kit::FailureError("Failed to add service group to load balancer with ID {{.LoadbalID}}.\n",
                          {{"LoadbalID", *id}}, added.error()));
  }
  UI.Ok();
  UI.Say(T("Load balancer service group is being added."));
  return {};
}

}  // namespace zt::infra_plugin::commands::loadbal
