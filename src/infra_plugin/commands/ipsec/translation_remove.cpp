#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/network/network_common.h"
#include "infra_plugin/managers/ipsec/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {

Status RemoveTranslationCommand::Run(cmdline::Context& context) {
  if (auto count = network::RequireArguments(context, 2); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  auto translation_id = network::IdArgument(
      context, 1, "Incorrect Usage: The translation ID has to be a positive integer.");
  if (!translation_id) return Fail(translation_id.error());
  i18n::Fields fields{{"TransID", *translation_id}, {"ID", *id}};
  auto found = IPSECManager.GetTranslation(*id, *translation_id);
  if (!found) {
    return Fail(network::FailureError("Failed to get translation with ID {{.TransID}} from IPSec {{.ID}}.",
                                  fields, found.error()));
  }
  auto removed = IPSECManager.RemoveTranslation(*id, *translation_id);
  if (!removed) {
    return Fail(network::FailureError(
        "Failed to remove translation with ID {{.TransID}} from IPSec {{.ID}}.", fields,
        removed.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Removed translation with ID {{.TransID}} from IPSec {{.ID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
