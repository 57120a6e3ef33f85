// "sk ipsec translation-add": adds an address translation to a context.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class TranslationAdd final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// The flag table is shared with translation-update, so a flag changed there changes both commands.
// Its "required" is help text; for this command Run enforces it.
extern constexpr kit::CommandDefinition kTranslationAdd = {
    .Name = "translation-add",
    .Description = "Add an address translation to an IPSec tunnel",
    .Usage =
        "${COMMAND_NAME} sk ipsec translation-add CONTEXT_ID [OPTIONS]\n\n"
        "  Add an address translation to an IPSEC tunnel context." ZT_IPSEC_CONFIGURATION_REMINDER,
    .Flags = kTranslationFlags,
    .Run = &kit::Run<TranslationAdd>,
};

Status TranslationAdd::Run(cmdline::Context& context) {
  if (auto count = kit::RequireArguments(context, 1); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  // Both addresses are tested only for being non-empty; their format is not examined here. The
  // static address comes first, so when both are missing only that one is reported.
  std::string static_ip = context.String("static-ip");
  if (static_ip.empty())
    return Fail(kit::UsageError("Incorrect Usage: -s|--static-ip is required."));
  std::string remote_ip = context.String("remote-ip");
  if (remote_ip.empty())
    return Fail(kit::UsageError("Incorrect Usage: -r|--remote-ip is required."));
  i18n::Fields fields{{"ID", *id}};
  // Confirms that the context can be fetched before a translation is created in it; the fetched
  // value is not used further.
  auto tunnel = IPSECManager.GetTunnelContext(*id, "");
  if (!tunnel) {
    return Fail(
        kit::FailureError("Failed to get IPSec with ID {{.ID}}.\n", fields, tunnel.error()));
  }
  // The note is optional, so it is passed on without a check.
  auto created = IPSECManager.CreateTranslation(*id, static_ip, remote_ip, context.String("note"));
  if (!created) {
    return Fail(kit::FailureError("Failed to create translation for IPSec with ID {{.ID}}.\n",
                                  fields, created.error()));
  }
  // A separate set of fields, because "ID" changes meaning: in fields above it is the context id
  // for the failure messages, here it is the id of the new translation.
  i18n::Fields made{{"StaticIP", static_ip}, {"RemoteIP", remote_ip}};
  // The id is optional in the reply and is read only when present.
  if (created->Id) made["ID"] = *created->Id;
  UI.Ok();
  UI.Say(i18n::T("Created translation from {{.StaticIP}} to {{.RemoteIP}} #{{.ID}}.", made));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
