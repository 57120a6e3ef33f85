// iam api-key-create: a new platform API key of the user; its secret is shown once or saved
// to the file given.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/api_key_command.h"
#include "commands/iam/iam_commands.h"
#include "commands/kit/api_key_file.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Works in a fixed order: the output file is made ready, the key is created, and the new key is
// delivered to the file or the screen.
class APIKeyCreate final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    // The argument is there because the definition below asks for exactly one.
    const std::string name = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    const std::string typed = context.String("file");
    // This comes before the request, so a file that cannot be prepared ends the command while no
    // key has been created yet. IsSet is passed beside the text because an empty path and a
    // missing flag would otherwise look alike.
    auto pending = kit::PrepareAPIKeyFileIfGiven(context.IsSet("file"), typed);
    if (!pending) return Fail(pending.error());
    ui.Say(runtime::i18n::T("Creating API key {{.APIKeyName}} as {{.Username}}...",
                            {{"APIKeyName", EntityNameColor(name)}, {"Username", User()}}));
    api::models::APIKey record;
    record.Name = name;
    record.Description = context.String("d");
    record.BoundTo = kSelf;
    // From here on the key exists at the service, so a later failure in delivering it does not
    // mean that nothing was created.
    auto created = Repository().Create(record);
    if (!created) return Fail(created.error());
    ui.Ok();
    ui.Say(runtime::i18n::T("API key {{.APIKeyName}} was created",
                            {{"APIKeyName", EntityNameColor(name)}}));
    // Printing is handed over as a callback, so DeliverNewAPIKey decides whether it takes place.
    // The callback refers to locals of Run and must not be kept beyond this call.
    return kit::DeliverNewAPIKey(
        *created, pending->get(), typed,
        [&] { kit::PrintNewAPIKey(*created, kit::KeyOwner::kUser, ui); }, ui);
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kAPIKeyCreateFlags[] = {
    {.Name = "d", .Kind = cmdline::FlagKind::kString, .Usage = "Description of the API key"},
    {.Name = "file, f",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Save API key information to specified file. If not set, the JSON content "
              "will be displayed."},
};

// A constexpr object at namespace scope would be private to its file; the extern declaration in
// iam_commands.h gives it external linkage, which the core table needs to take its address. Keep
// that include and the declaration when renaming it.
constexpr CommandDefinition kAPIKeyCreate = {
    .Metadata = {.Namespace = "iam",
                 .Name = "api-key-create",
                 .Description = "Create a new platform API key",
                 .Usage =
                     "${COMMAND_NAME} iam api-key-create NAME [-d DESCRIPTION] [-f, --file FILE]",
                 .Flags = kAPIKeyCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeyCreate>,
};

}  // namespace zt::commands::iam
