// iam service-id-create: a service ID bound to the targeted account.
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_id_command.h"
#include "commands/requirements.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Builds a service ID record from the name argument and the optional description, binds it to the
// targeted account and sends it to the repository. The progress line comes before the request, and
// OK, the success message and the record only after it has succeeded.
class ServiceIDCreate final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    api::models::ServiceID record;
    record.Name = name;
    // The record holds the account's CRN string, while the progress line shows the words "current
    // account" in its place.
    record.BoundTo = BoundTo();
    // Without the flag the field keeps the model's default. IsSet tests for presence, so a
    // description given as empty text is still assigned.
    if (context.IsSet("description")) record.Description = context.String("description");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Creating service ID {{.Name}} bound to {{.BoundTo}} as {{.UserName}}...",
        {{"Name", EntityNameColor(name)}, {"BoundTo", CurrentAccount()}, {"UserName", User()}}));
    // A failure returns here, before OK is printed, so the success lines can't follow a refused
    // request.
    auto created = Repository().Create(record);
    if (!created) return Fail(created.error());
    ui.Ok();
    ui.Say(runtime::i18n::T("Service ID {{.Name}} is created successfully",
                            {{"Name", EntityNameColor(name)}}));
    // Prints the record the repository returned, not the one built above.
    kit::PrintServiceID(*created, ui);
    return {};
  }
};

}  // namespace

// The name lists the short and long forms together; Run asks for the flag by the long one.
constexpr runtime::command_registry::FlagDefinition kServiceIDCreateFlags[] = {
    {.Name = "d, description",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Description of the service ID"},
};

constexpr CommandDefinition kServiceIDCreate = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-id-create",
                 .Description = "Create a service ID",
                 .Usage =
                     "${COMMAND_NAME} iam service-id-create NAME [-d, --description DESCRIPTION]",
                 .Flags = kServiceIDCreateFlags},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDCreate>,
};

}  // namespace zt::commands::iam
