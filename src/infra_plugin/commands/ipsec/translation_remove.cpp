// "sk ipsec translation-remove": removes one address translation of a context.
#include "infra_plugin/commands/ipsec/ipsec_command.h"
#include "infra_plugin/commands/ipsec/ipsec_commands.h"
#include "infra_plugin/commands/kit/arguments.h"
#include "infra_plugin/commands/kit/errors.h"
#include "infra_plugin/managers/ipsec_manager.h"
#include "sdk/terminal/ui.h"

namespace zt::infra_plugin::commands::ipsec {
namespace {

class TranslationRemove final : public IpsecCommand {
 public:
  using IpsecCommand::IpsecCommand;
  Status Run(cmdline::Context& context);
};

}  // namespace

// Both ids are positional and there are no flags, so the definition leaves Flags out.
extern constexpr kit::CommandDefinition kTranslationRemove = {
    .Name = "translation-remove",
    .Description = "Remove a translation entry from an IPSec",
    .Usage =
        "${COMMAND_NAME} sk ipsec translation-remove CONTEXT_ID TRANSLATION_ID [OPTIONS] \n\n"
        "  Remove a translation entry from an IPSEC tunnel "
        "context." ZT_IPSEC_CONFIGURATION_REMINDER,
    .Run = &kit::Run<TranslationRemove>,
};

Status TranslationRemove::Run(cmdline::Context& context) {
  // Guards the reads of arguments 0 and 1. The context id is parsed first, so if both ids are bad
  // the user hears only about the context id.
  if (auto count = kit::RequireArguments(context, 2); !count) return count;
  auto id = ContextIdArgument(context);
  if (!id) return Fail(id.error());
  auto translation_id = kit::IdArgument(
      context, 1, "Incorrect Usage: The translation ID has to be a positive integer.");
  if (!translation_id) return Fail(translation_id.error());
  // TransID is the translation and ID the context; one set of fields serves both failures and the
  // success message.
  i18n::Fields fields{{"TransID", *translation_id}, {"ID", *id}};
  // The translation is looked up within this context before the removal, so a failed lookup is
  // reported as such and nothing is removed. The fetched translation itself is not used.
  auto found = IPSECManager.GetTranslation(*id, *translation_id);
  if (!found) {
    return Fail(
        kit::FailureError("Failed to get translation with ID {{.TransID}} from IPSec {{.ID}}.",
                          fields, found.error()));
  }
  // Takes the context id first, then the translation id, as GetTranslation does; for the arguments
  // "12 34" that is RemoveTranslation(12, 34).
  auto removed = IPSECManager.RemoveTranslation(*id, *translation_id);
  if (!removed) {
    return Fail(
        kit::FailureError("Failed to remove translation with ID {{.TransID}} from IPSec {{.ID}}.",
                          fields, removed.error()));
  }
  UI.Ok();
  UI.Say(i18n::T("Removed translation with ID {{.TransID}} from IPSec {{.ID}}.", fields));
  return {};
}

}  // namespace zt::infra_plugin::commands::ipsec
