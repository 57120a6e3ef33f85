// "sk ipsec translation-update": changes one address translation of a context.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class TranslationUpdate final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// Uses the same flag table as translation-add, so the two commands accept the same names and short
// letters for the addresses and the note.
extern constexpr kit::CommandDefinition kTranslationUpdate = {
    .Name = "translation-update",
    .Description = "Update an address translation for an IPSec",
    .Usage =
        "${COMMAND_NAME} sk ipsec translation-update CONTEXT_ID TRANSLATION_ID [OPTIONS]\n\n"
        "  Update an address translation for an IPSEC tunnel "
        "context." ZT_IPSEC_CONFIGURATION_REMINDER,
    .Flags = kTranslationFlags,
    .Run = &kit::Run<TranslationUpdate>,
};

Status TranslationUpdate::Run(cmdline::Context& context) {
  // Two positional arguments are needed here, where translation-add needs one, because the
  // translation already exists and must be named by its id.
  if (auto count = kit::RequireArguments(context, 2); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  auto translation_id = kit::IdArgument(
      context, 1, "Incorrect Usage: The translation ID has to be a positive integer.");
  if (!translation_id) return Fail(translation_id.error());
  i18n::Fields fields{{"TransID", *translation_id}, {"ID", *id}};
  // Serves as an existence check ahead of the change: on failure the command ends before
  // UpdateTranslation is called. The values of the found translation are not read, so none of them
  // are merged into the update below.
  auto found = IPSECManager.GetTranslation(*id, *translation_id);
  if (!found) {
    return Fail(kit::FailureError(
        "Failed to get translation with ID {{.TransID}} in IPSec {{.ID}}.", fields, found.error()));
  }
  // The three flag values are passed on as read, without a check in this method. They are all
  // strings, so their order (static address, remote address, note) has to be kept by hand; the
  // compiler would accept a swap.
  auto updated =
      IPSECManager.UpdateTranslation(*id, *translation_id, context.String("static-ip"),
                                     context.String("remote-ip"), context.String("note"));
  if (!updated) {
    return Fail(
        kit::FailureError("Failed to update translation with ID {{.TransID}} in IPSec {{.ID}}.",
                          fields, updated.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Updated translation with ID {{.TransID}} in IPSec {{.ID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
