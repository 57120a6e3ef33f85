#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

Status UpdateTranslationCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 2); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  auto translation_id = network::IdArgument(
      context, 1, "Incorrect Usage: The translation ID has to be a positive integer.");
  if (!translation_id) return Fail(translation_id.error());
  i18n::Fields fields{{"TransID", *translation_id}, {"ID", *id}};
  auto found = IPSECManager.GetTranslation(*id, *translation_id);
  if (!found) {
    return Fail(network::FailureError("Failed to get translation with ID {{.TransID}} in IPSec {{.ID}}.",
                                  fields, found.error()));
  }
  auto updated = IPSECManager.UpdateTranslation(*id, *translation_id, context.String("static-ip"),
                                                context.String("remote-ip"), context.String("note"));
  if (!updated) {
    return Fail(network::FailureError(
        "Failed to update translation with ID {{.TransID}} in IPSec {{.ID}}.", fields,
        updated.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Updated translation with ID {{.TransID}} in IPSec {{.ID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
