// iam service-api-key-update: a new name or description for one API key of a service ID.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_api_key_command.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Two names play a part: the first argument finds the existing key, and the name flag carries the
// new one. The key is updated by UUID, so a new name does not disturb the look-up.
class ServiceAPIKeyUpdate final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  // The content check comes before the login check.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    // Gets only the context, so this check works from the command line and needs no repository.
    return CheckUpdateContent(context);
  }

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    const bool force = context.Bool("force");
    sdk::terminal::UI& ui = services_.UI();
    // The flags are read once into update, and change is derived from it in the form the
    // repository takes for an API key. Both are ready before the look-up, which may stop to ask
    // the user for a service ID or a key.
    const NameAndDescriptionUpdate update = ReadUpdate(context, ui);
    const auto change = ChangeOf<api::models::APIKey>(update);
    ui.Say(
        runtime::i18n::T("Updating API key {{.NAME}} of service {{.ServiceID}} as {{.UserName}}...",
                         {{"NAME", EntityNameColor(name)},
                          {"ServiceID", EntityNameColor(service_id)},
                          {"UserName", User()}}));
    // Force is handed over as fail_on_several: if two keys share the name, -f gives an error where
    // the command would otherwise offer a choice.
    auto uuid = KeyUUID(service_id, name, force);
    if (!uuid) return Fail(uuid.error());
    // The version is passed beside the change and not as part of it, so both have to come from the
    // same update.
    auto updated = Keys().Update(*uuid, update.version, change);
    if (!updated) return Fail(updated.error());
    ui.Ok();
    // Names the key as it was typed, even after a rename: changing "ci" to "build" still reports
    // "ci". The UUID beside it is the part that stays the same.
    ui.Say(runtime::i18n::T("Service API key {{.NAME}} {{.UUID}} is updated successfully",
                            {{"NAME", EntityNameColor(name)}, {"UUID", EntityNameColor(*uuid)}}));
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAPIKeyUpdateFlags[] = {
    {.Name = "n, name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New name of the service API key"},
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New description of the service API key"},
    {.Name = "v, version",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Version of the service API key"},
    {.Name = "f, force", .Kind = cmdline::FlagKind::kBool, .Usage = "Update without confirmation"},
};

// The two required arguments only locate the key; what changes comes from the flags, which
// CheckBeforeRequirements looks at first.
constexpr CommandDefinition kServiceAPIKeyUpdate = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-key-update",
                 .Description = "Update a service API key",
                 .Usage = "${COMMAND_NAME} iam service-api-key-update NAME SERVICE_ID  [-n, --name "
                          "NEW_sNAME] [-d, --description DESCRIPTION] [-v, --version VERSION] [-f, "
                          "--force]",
                 .Flags = kServiceAPIKeyUpdateFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeyUpdate>,
};

}  // namespace zt::commands::iam
