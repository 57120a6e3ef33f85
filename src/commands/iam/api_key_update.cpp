// iam api-key-update: a new name or description for one of the user's API keys, chosen when
// several share the name.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/api_key_command.h"
#include "commands/iam/iam_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Checks the flags first, then finds the key by its present name, and sends the change by UUID.
class APIKeyUpdate final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    api::models::APIKey change;
    change.Description = context.String("d");
    change.Name = context.String("n");
    // An empty text counts as not given, so -n "" alone is refused just like a call without flags.
    // The check stands before the progress message and the look-up, so wrong usage sends no
    // request and asks no question.
    if (change.Name.empty() && change.Description.empty()) {
      return Fail(runtime::error_kinds::ErrInvalidUsage());
    }
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Updating API key {{.APIKeyName}} as {{.Username}}...",
                            {{"APIKeyName", EntityNameColor(name)}, {"Username", User()}}));
    // The look-up uses the old name from the argument; change.Name is the name to be given.
    auto key = FindKey(Repository(), name, ui);
    if (!key) return Fail(key.error());
    // The UUID picks out the key even when others share its name. The version sent is the one that
    // came with the record just found, so the update refers to the state that was read and not to
    // whatever is current by then.
    auto updated = Repository().Update(key->UUID, key->Version, change);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    // Names the key as it is called after the update: for key "a", -n b reports "b", while -d
    // alone reports "a".
    ui.Say(runtime::i18n::T(
        "API key {{.APIKeyName}} was updated",
        {{"APIKeyName", EntityNameColor(change.Name.empty() ? name : change.Name)}}));
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kAPIKeyUpdateFlags[] = {
    {.Name = "n", .Kind = cmdline::FlagKind::kString, .Usage = "New name of the API key"},
    {.Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "New description of the API key"},
};

constexpr CommandDefinition kAPIKeyUpdate = {
    .Metadata = {.Namespace = "iam",
                 .Name = "api-key-update",
                 .Description = "Update a platform API key",
                 .Usage = "${COMMAND_NAME} iam api-key-update NAME [-n name] [-d description]",
                 .Flags = kAPIKeyUpdateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeyUpdate>,
};

}  // namespace zt::commands::iam
