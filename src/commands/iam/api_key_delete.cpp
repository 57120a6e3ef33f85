// iam api-key-delete: one of the user's API keys of a name, chosen when several share it,
// after a yes.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/api_key_command.h"
#include "commands/iam/iam_commands.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Leaves the course of the deletion to kit::DeleteByName and supplies only its parts: the texts,
// the look-up, the question and the removal.
class APIKeyDelete final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  // The progress and done texts are plain values, built before DeleteByName starts, so the done
  // text exists before anything has been deleted. The look-up, question and removal are lambdas
  // that do nothing until they are called; they capture Run's locals by reference and are valid
  // only during this call.
  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    // A credential is deleted only when asked for, as -f promises.
    return kit::DeleteByName(
        {.progress =
             runtime::i18n::T("Deleting API key {{.APIKeyName}} as {{.Username}}...",
                              {{"APIKeyName", EntityNameColor(name)}, {"Username", User()}}),
         .find = [&]() -> Result<std::string> {
           // Several keys may share the name, so the look-up narrows it to one key and passes on
           // its UUID, the value by which the key is removed. A missing key or a failed choice
           // comes back as the error.
           auto key = FindKey(Repository(), name, ui);
           if (!key) return Fail(key.error());
           return key->UUID;
         },
         .question =
             [&](const std::string& uuid) {
               // The UUID is shown beside the name so that a user who has just picked one of
               // several equally named keys can check which one is meant.
               return runtime::i18n::T(
                   "Really delete the API key {{.APIKeyName}} ({{.UUID}})?",
                   {{"APIKeyName", EntityNameColor(name)}, {"UUID", EntityNameColor(uuid)}});
             },
         .remove = [&](const std::string& uuid) { return Repository().Delete(uuid); },
         .done = runtime::i18n::T("API key {{.APIKeyName}} was deleted",
                                  {{"APIKeyName", EntityNameColor(name)}})},
        context.Bool("f"), ui);
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kAPIKeyDeleteFlags[] = {
    {.Name = "f", .Kind = cmdline::FlagKind::kBool, .Usage = kit::kForceDeletionUsage},
};

// The flag "f" declared above is the one that Run reads with Bool("f"); the two names must stay
// the same.
constexpr CommandDefinition kAPIKeyDelete = {
    .Metadata = {.Namespace = "iam",
                 .Name = "api-key-delete",
                 .Description = "Delete a platform API key",
                 .Usage = "${COMMAND_NAME} iam api-key-delete NAME [-f]",
                 .Flags = kAPIKeyDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeyDelete>,
};

}  // namespace zt::commands::iam
