// iam service-api-keys: every API key of a service ID of the targeted account.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_api_key_command.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Needs only the owner and no key name, so it calls KeyOwner and lists directly instead of going
// through the look-ups by name. That also means a service ID without keys is not an error here.
class ServiceAPIKeys final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string service_id = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Getting all API keys of service {{.ServiceID}} as {{.UserName}}...",
                            {{"ServiceID", EntityNameColor(service_id)}, {"UserName", User()}}));
    // The repository lists by CRN, so the name has to be resolved first; this may ask the user to
    // choose among service IDs.
    auto owner = KeyOwner(service_id);
    if (!owner) return Fail(owner.error());
    auto keys = Keys().List(*owner);
    if (!keys) return Fail(keys.error());
    // Printed only after both the owner look-up and the listing have succeeded.
    ui.Ok();
    auto table = ui.Table({"UUID", runtime::i18n::T("Name"), runtime::i18n::T("Description"),
                           runtime::i18n::T("Created At"), runtime::i18n::T("Last Updated")});
    // An empty list adds no rows and the command still succeeds. The cells must follow the order
    // of the five headings above.
    for (const api::models::APIKey& key : *keys) {
      table->Add({key.UUID, key.Name, key.Description, key.CreatedAt, key.ModifiedAt});
    }
    table->Print();
    return {};
  }
};

}  // namespace

// Exactly(1) covers the single argument that Run reads.
constexpr CommandDefinition kServiceAPIKeys = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-keys",
                 .Description = "List all API keys of a service",
                 .Usage = "${COMMAND_NAME} iam service-api-keys SERVICE_ID",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKeys>,
};

}  // namespace zt::commands::iam
