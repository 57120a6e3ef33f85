// iam service-api-key: every API key of a name of a service ID in detail, or their UUIDs.
#include "api/repositories/api_key_repository.h"
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_api_key_command.h"
#include "commands/iam/show_each.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// The two blank headings make this a vertical sheet, one field to a row, where the list command
// gives each key one row. ShowEach receives this function as its printer, so the parameters must
// stay in the form it calls.
void PrintServiceAPIKey(const api::models::APIKey& key, sdk::terminal::UI& ui) {
  auto table = ui.Table({"", ""});
  table->Add({runtime::i18n::T("Name"), key.Name});
  table->Add({runtime::i18n::T("Description"), key.Description});
  table->Add({runtime::i18n::T("Bound To"), key.BoundTo});
  table->Add({runtime::i18n::T("Version"), key.Version});
  table->Print();
}

// A key name need not be unique within a service ID. Run therefore turns the name into UUIDs first
// and works on each of those, where the delete and update commands settle on a single key.
class ServiceAPIKey final : public ServiceAPIKeyCommandBase {
 public:
  using ServiceAPIKeyCommandBase::ServiceAPIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const std::string name = context.Arg(0);
    const std::string service_id = context.Arg(1);
    const bool uuid_only = context.Bool("uuid");
    sdk::terminal::UI& ui = services_.UI();
    // With --uuid this line is left out, so that it does not mix with the UUIDs.
    if (!uuid_only) {
      ui.Say(runtime::i18n::T(
          "Getting API key {{.NAME}} of service {{.ServiceID}} as {{.UserName}}...",
          {{"NAME", EntityNameColor(name)},
           {"ServiceID", EntityNameColor(service_id)},
           {"UserName", User()}}));
    }
    // A name without a key is already an error in this look-up, so the list handed to ShowEach has
    // at least one entry.
    auto uuids = KeyUUIDs(service_id, name);
    if (!uuids) return Fail(uuids.error());
    // Details are fetched by UUID because that identifies one key where the name may fit several.
    // The lambda holds this, which stays valid as ShowEach is called within Run.
    return ShowEach(
        *uuids, uuid_only, [this](const std::string& uuid) { return Keys().Get(uuid); },
        PrintServiceAPIKey, ui);
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAPIKeyFlags[] = {
    {.Name = "uuid",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Display the UUID of service API key"},
};

// Run reads arguments 0 and 1 without checking that they exist; Exactly(2) is what it relies on.
constexpr CommandDefinition kServiceAPIKey = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-api-key",
                 .Description = "List details of a service API key",
                 .Usage = "${COMMAND_NAME} iam service-api-key NAME SERVICE_ID [--uuid]",
                 .Flags = kServiceAPIKeyFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceAPIKey>,
};

}  // namespace zt::commands::iam
