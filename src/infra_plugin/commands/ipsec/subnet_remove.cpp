// "sk ipsec subnet-remove": detaches a subnet of a type from a context.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class SubnetRemove final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// No Flags are given: the context id, subnet id and type word are all positional, which is why Run
// demands three arguments, while subnet-add takes the last two as flags.
extern constexpr kit::CommandDefinition kSubnetRemove = {
    .Name = "subnet-remove",
    .Description = "Remove a subnet from an IPSEC tunnel context",
    .Usage =
        "${COMMAND_NAME} sk ipsec subnet-remove CONTEXT_ID SUBNET_ID SUBNET_TYPE [OPTIONS] \n\n"
        "  Remove a subnet from an IPSEC tunnel context.\n\n"
        "  The subnet id to remove must be specified.\n\n"
        "  Remote subnets are deleted upon removal from a tunnel "
        "context." ZT_IPSEC_CONFIGURATION_REMINDER,
    .Run = &kit::Run<SubnetRemove>,
};

Status SubnetRemove::Run(cmdline::Context& context) {
  // Must come before the reads of arguments 0, 1 and 2 below.
  if (auto count = kit::RequireArguments(context, 3); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  auto subnet_id =
      kit::IdArgument(context, 1, "Incorrect Usage: The subnet ID has to be a positive integer.");
  if (!subnet_id) return Fail(subnet_id.error());
  // The word itself is kept beside the resolved type because the messages print it.
  std::string type_word = context.Arg(2);
  auto type = SubnetTypeOf(type_word);
  if (!type) return Fail(type.error());
  // Only the success of this lookup matters; the context it returns is not used. It lets a failure
  // to get the context be reported apart from a failure to detach.
  auto tunnel = IPSECManager.GetTunnelContext(*id, "");
  if (!tunnel) {
    return Fail(
        kit::FailureError("Failed to get IPSec with ID {{.ID}}.\n", {{"ID", *id}}, tunnel.error()));
  }
  i18n::Fields fields{{"Type", type_word}, {"ID", *subnet_id}, {"ContextID", *id}};
  // Calls the Detach operation that SubnetTypeOf chose: the arguments "12 34 remote" end in
  // RemoveRemoteSubnet(12, 34), context id first. Both ids are plain integers, so the compiler
  // would not notice them swapped.
  auto detached = (IPSECManager.*type->Detach)(*id, *subnet_id);
  if (!detached) {
    return Fail(
        kit::FailureError("Failed to remove {{.Type}} subnet #{{.ID}} from IPSec {{.ContextID}}.\n",
                          fields, detached.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Removed {{.Type}} subnet #{{.ID}} from IPSec {{.ContextID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
