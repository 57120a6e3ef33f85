// iam service-api-key-create: a new API key of a service ID; its secret is shown once or
// saved to the file given.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_api_key_command.h"
#include "commands/kit/api_key_file.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// The steps run in a fixed order: prepare the file, find the owner, create the key, deliver it.
// Whatever can fail without leaving a key behind comes before the creation.
class ServiceAPIKeyCreate final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    sdk::terminal::UI& ui = services_.UI();
    // A path that cannot be written is refused before a key exists.
    const std::string typed = context.String("file");
    // Whether the flag is set is passed beside its text, so a missing flag and an empty path can
    // be told apart.
    auto pending = kit::PrepareAPIKeyFileIfGiven(context.IsSet("file"), typed);
    if (!pending) return Fail(pending.error());
    ui.Say(runtime::i18n::T(
        "Creating API key {{.APIKeyName}} of service {{.ServiceID}} as {{.Username}}...",
        {{"APIKeyName", EntityNameColor(name)},
         {"ServiceID", EntityNameColor(service_id)},
         {"Username", User()}}));
    // The owner has to be known before the record is filled, because the key is bound to the
    // service ID's CRN and not to the name typed. This look-up may ask the user to choose among
    // service IDs.
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    // Only the name, description and owner are filled in. Delivery and printing below use the
    // repository's answer, not this request record.
    api::models::APIKey record;
    record.Name = name;
    record.Description = context.String("description");
    record.BoundTo = *owner;
    auto created = Keys().Create(record);
    if (!created) return Fail(created.error());
    // From here on the key exists, whatever the delivery below returns as the command's status.
    ui.Ok();
    ui.Say(runtime::i18n::T("Service API key {{.APIKeyName}} is created",
                            {{"APIKeyName", EntityNameColor(name)}}));
    // The pending file is only lent through get(); pending keeps it until Run returns. Printing is
    // passed as a callback, and its captures by reference hold because created and ui outlive the
    // call.
    return kit::DeliverNewAPIKey(
        *created, pending->get(), typed,
        [&] { kit::PrintNewAPIKey(*created, kit::KeyOwner::kService, ui); }, ui);
  }
};

}  // namespace

// The short flag -f means a file here, while in the delete and update commands of the same keys it
// means force.
constexpr runtime::command_registry::FlagDefinition kServiceAPIKeyCreateFlags[] = {
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Description of the API key"},
    {.Name = "f, file",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Save API key information to specified file. If not set, the JSON content "
              "will be displayed."},
};

constexpr CommandDefinition kServiceAPIKeyCreate = {
    .Metadata =
        {.Namespace = "iam",
         .Name = "service-api-key-create",
         .Description = "Create a service API key",
         .Usage = "${COMMAND_NAME} iam service-api-key-create NAME SERVICE_ID [-d, --description "
                  "DESCRIPTION] [-f, --file FILE]",
         .Flags = kServiceAPIKeyCreateFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeyCreate>,
};

}  // namespace zt::commands::iam
