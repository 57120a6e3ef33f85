// iam service-api-key-delete: one API key of a name of a service ID, chosen when several
// share it (unless -f, which refuses several), after a yes.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_api_key_command.h"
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

// The force flag acts twice: it makes the look-up refuse several keys of the name, and it skips
// the confirmation. Together these mean that a forced delete never picks among keys on its own.
class ServiceAPIKeyDelete final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(
        runtime::i18n::T("Deleting API key {{.NAME}} of service {{.ServiceID}} as {{.UserName}}..",
                         {{"NAME", EntityNameColor(name)},
                          {"ServiceID", EntityNameColor(service_id)},
                          {"UserName", User()}}));
    // With two keys named "ci", -f ends here with an error and nothing is deleted; without it the
    // user chooses one and is then asked to confirm it. Several service IDs of the name still lead
    // to a choice in both cases.
    auto uuid = KeyUUID(service_id, name, force);
    if (!uuid) return Fail(uuid.error());
    if (!force) {
      // The question shows the UUID as well, because the name alone may fit several keys.
      auto yes = kit::ConfirmDelete(
          runtime::i18n::T("Really delete the service API key {{.NAME}} {{.UUID}}?",
                           {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(*uuid)}}),
          ui);
      // Failing to get an answer and getting a no are different outcomes: the first is returned as
      // an error, the second ends the command as a success with the key untouched.
      if (!yes) return Fail(yes.error());
      if (!*yes) return {};
    }
    // Deletes by the UUID settled above, so other keys of the same name are not affected.
    if (Status deleted = Keys().Delete(*uuid); !deleted) return deleted;
    ui.Ok();
    ui.Say(runtime::i18n::T("Service API key {{.NAME}} {{.UUID}} is deleted",
                            {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(*uuid)}}));
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAPIKeyDeleteFlags[] = {
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = kit::kDeleteWithoutConfirmationUsage},
};

// Exactly(2) guarantees the two arguments that Run reads; the second is the name of the service
// ID, which KeyOwner resolves to a CRN.
constexpr CommandDefinition kServiceAPIKeyDelete = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-key-delete",
                 .Description = "Delete a service API key",
                 .Usage = "${COMMAND_NAME} iam service-api-key-delete NAME BOUND_TO [-f, --force]",
                 .Flags = kServiceAPIKeyDeleteFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeyDelete>,
};

}  // namespace zt::commands::iam
