// iam service-ids: the service IDs bound to the targeted account, or their UUIDs.
#include "commands/iam/iam_commands.h"
#include "commands/iam/service_id_command.h"
#include "commands/requirements.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

using sdk::terminal::EntityNameColor;

// Lists the service IDs bound to the targeted account, either as bare UUIDs or as a table. Both
// forms come from the same repository call and part only after it has succeeded. The progress line
// is printed in both.
class ServiceIDs final : public ServiceIDCommandBase {
 public:
  using ServiceIDCommandBase::ServiceIDCommandBase;

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Getting all services IDs bound to {{.BoundTo}} as {{.UserName}}...",
                            {{"BoundTo", CurrentAccount()}, {"UserName", User()}}));
    // The account's CRN string selects the service IDs; no name is involved, so nothing has to be
    // chosen or confirmed.
    auto ids = Repository().List(BoundTo());
    if (!ids) return Fail(ids.error());
    // Given at all, with any value, the flag asks for UUIDs only.
    if (context.IsSet("uuid")) {
      // One UUID per line, with no OK or heading. An empty list adds no lines here, as the "No
      // service ID found" message belongs to the table form.
      for (const api::models::ServiceID& id : *ids) ui.Say(id.UUID);
      return {};
    }
    ui.Ok();
    // Returning here keeps a table with headings and no rows from being printed.
    if (ids->empty()) {
      ui.Say(runtime::i18n::T("No service ID found"));
      return {};
    }
    // The order of these five headings must match the order of the values added for each row
    // below.
    auto table = ui.Table({"UUID", runtime::i18n::T("Name"), runtime::i18n::T("Created At"),
                           runtime::i18n::T("Last Updated"), runtime::i18n::T("Description")});
    for (const api::models::ServiceID& id : *ids) {
      table->Add({id.UUID, id.Name, id.CreatedAt, id.ModifiedAt, id.Description});
    }
    // Rows are only collected by Add in the loop, so the table is printed once after the last of
    // them.
    table->Print();
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceIDsFlags[] = {
    {.Name = "uuid", .Kind = cmdline::FlagKind::kBool, .Usage = "Show UUID of service IDs only"},
};

// Takes no arguments, and Run reads none.
constexpr CommandDefinition kServiceIDs = {
    .Metadata = {.Namespace = "iam",
                 .Name = "service-ids",
                 .Description = "List all service IDs",
                 .Usage = "${COMMAND_NAME} iam service-ids --uuid",
                 .Flags = kServiceIDsFlags},
    .Arguments = Exactly(0),
    .Requirements = {.HasIAMToken = true, .HasAccount = true},
    .Make = &Make<ServiceIDs>,
};

}  // namespace zt::commands::iam
