// iam service-id-delete: one service ID of a name, chosen when several share it, after a yes.
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_id_command.h"
#include "commands/kit/confirm.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Supplies the texts and the two repository steps of a deletion, and leaves running them to
// DeleteByName. The find step turns the name into one UUID, which the question shows and the
// remove step deletes. Both steps use the account and name read at the start of Run.
class ServiceIDDelete final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    const std::string bound_to = BoundTo();
    // The progress and done texts are built before the call, while find, question and remove are
    // callbacks. They capture locals of Run by reference, so they may be used only while this call
    // is running.
    return kit::DeleteByName(
        {.progress = runtime::i18n::T("Deleting service ID {{.NAME}} as {{.UserName}}..",
                                      {{"NAME", EntityNameColor(name)}, {"UserName", User()}}),
         .find = [&]() -> Result<std::string> {
           // The lookup must settle on one service ID even when the name is shared, so it gets the
           // UI and the force flag as well. The same flag also goes to DeleteByName below.
           auto id = kit::GetServiceIDByName(bound_to, name, force, Repository(), ui);
           if (!id) return Fail(id.error());
           // Only the UUID is passed on, since the name may not single out one service ID.
           return id->UUID;
         },
         .question =
             [&](const std::string& uuid) {
               // The UUID stands beside the name so that the user can tell which of several
               // service IDs with the same name is about to go.
               return runtime::i18n::T(
                   "Really delete the service ID {{.NAME}} ({{.UUID}})?",
                   {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(uuid)}});
             },
         .remove = [&](const std::string& uuid) { return Repository().Delete(uuid); },
         .done = runtime::i18n::T("Service ID {{.NAME}} is deleted",
                                  {{"NAME", EntityNameColor(name)}})},
        force, ui);
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceIDDeleteFlags[] = {
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = kit::kDeleteWithoutConfirmationUsage},
};

// Requires the one name that Run reads as Arg(0).
constexpr CommandDefinition kServiceIDDelete = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-id-delete",
                 .Description = "Delete a service ID",
                 .Usage = "${COMMAND_NAME} iam service-id-delete NAME [-f, --force]",
                 .Flags = kServiceIDDeleteFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDDelete>,
};

}  // namespace zt::commands::iam
