// "sk ipsec subnet-add": attaches a subnet, made first for a remote network, to a context.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"
#include "toolkit/number.h"
#include "toolkit/text.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class SubnetAdd final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

using enum cmdline::FlagKind;

constexpr kit::FlagDefinition kSubnetAddFlags[] = {
    {kInt, "s,subnet-id", "Subnet identifier to add, required"},
    {kString, "t,subnet-type",
     "Subnet type to add, required, options are: internal,remote,service"},
    {kString, "n,network", "Subnet network identifier to create"},
};

}  // namespace

extern constexpr kit::CommandDefinition kSubnetAdd = {
    .Name = "subnet-add",
    .Description = "Add a subnet to an IPSec tunnel context",
    .Usage =
        "${COMMAND_NAME} sk ipsec subnet-add CONTEXT_ID [OPTIONS] \n\n"
        "  Add a subnet to an IPSEC tunnel context.\n\n"
        "  A subnet id may be specified to link to the existing tunnel context.\n\n"
        "  Otherwise, a network identifier in CIDR notation should be specified,\n"
        "  indicating that a subnet resource should first be created before\n"
        "  associating it with the tunnel context. Note that this is only supported\n"
        "  for remote subnets, which are also deleted upon failure to attach to a\n"
        "  context." ZT_IPSEC_CONFIGURATION_REMINDER,
    .Flags = kSubnetAddFlags,
    .Run = &kit::Run<SubnetAdd>,
};

using i18n::T;

// A created remote subnet stays when attaching it fails: nothing done is undone.
Status SubnetAdd::Run(cmdline::Context& context) {
  // Checked first because ContextIdArgument reads argument 0.
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  std::int64_t subnet_id = context.Int64("subnet-id");
  std::string type_word = context.String("subnet-type");
  // Resolved before any manager call, so an unknown type word ends the command with nothing looked
  // up or created.
  auto type = SubnetTypeOf(type_word);
  if (!type) return Fail(type.error());
  std::string network = context.String("network");
  bool create = false;
  // Zero stands for "no subnet id given", so an explicit -s 0 takes the same path as a missing
  // flag. With a nonzero id the network value is not used at all, even when it was given.
  if (subnet_id == 0) {
    if (network.empty()) {
      return Fail(kit::UsageError(
          "Incorrect Usage: Either -s|--subnet-id or -n|--network must be provided."));
    }
    if (type_word != "remote") {
      return Fail(kit::UsageError("Incorrect Usage: Unable to create {{.Type}} subnet.",
                                  {{"Type", type_word}}));
    }
    create = true;
  }
  // Fetched before the create step so that a failed lookup leaves no new subnet behind. The
  // account id is asked for because CreateRemoteSubnet needs it below.
  auto tunnel = IPSECManager.GetTunnelContext(*id, "id,accountId");
  if (!tunnel) {
    return Fail(
        kit::FailureError("Failed to get IPSec with ID {{.ID}}.\n", {{"ID", *id}}, tunnel.error()));
  }
  if (create) {
    // Without a "/" there is no prefix length: refused before anything is created.
    if (network.find('/') == std::string::npos) {
      return Fail(kit::UsageError("Incorrect Usage: -n|--network must be in CIDR notation."));
    }
    std::vector<std::string> pieces = toolkit::Split(network, "/");
    std::int64_t cidr = toolkit::ParseInt64(pieces[1]).value_or(0);
    auto created = IPSECManager.CreateRemoteSubnet(tunnel->AccountId.value_or(0), pieces[0], cidr);
    if (!created) {
      return Fail(kit::FailureError("Failed to create subnet with {{.ID}}.\n", {{"ID", network}},
                                    created.error()));
    }
    i18n::Fields made{{"ID", pieces[0]}, {"CIDR", cidr}};
    // The id is optional in the reply and is dereferenced only when present.
    if (created->Id) made["Identifier"] = *created->Id;
    UI.Say(T("Created subnet {{.ID}}/{{.CIDR}} #{{.Identifier}}.", made));
    // From here on a created subnet and an existing one are handled alike: both are attached
    // through subnet_id.
    subnet_id = created->Id.value_or(0);
  }
  // Built only now because subnet_id may just have been replaced by the id of the created subnet;
  // built earlier, the messages would show 0.
  i18n::Fields fields{{"Type", type_word}, {"ID", subnet_id}, {"ContextID", *id}};
  // "->" binds tighter than ".*", so this picks the Attach pointer out of type and calls it on
  // this command's manager. The outer parentheses are needed because a call binds tighter than
  // ".*". For "service" it runs AddServiceSubnet.
  auto attached = (IPSECManager.*type->Attach)(*id, subnet_id);
  if (!attached) {
    return Fail(
        kit::FailureError("Failed to add {{.Type}} subnet #{{.ID}} to IPSec {{.ContextID}}.\n",
                          fields, attached.error()));
  }
  UI.Ok();
  UI.Say(T("Added {{.Type}} subnet #{{.ID}} to IPSec {{.ContextID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
