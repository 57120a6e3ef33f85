// iam api-keys: the user's own platform API keys, with their UUIDs on request.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/repositories/api_key_repository.h"
#include "commands/iam/api_key_command.h"
#include "commands/iam/iam_commands.h"
#include "commands/requirements.h"
#include "commands/shared_services.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::iam {
namespace {

// Lists the keys through a callback that fills the table, with the UUID column present in both
// headers and rows or in neither.
class APIKeys final : public APIKeyCommandBase {
 public:
  using APIKeyCommandBase::APIKeyCommandBase;

  Status Run(cmdline::Context& context) override {
    const bool uuid = context.Bool("uuid");
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Retrieving all API keys..."));
    std::vector<std::string> headers = {runtime::i18n::T("Name"), runtime::i18n::T("Description"),
                                        runtime::i18n::T("Created At"),
                                        runtime::i18n::T("Last Updated")};
    // UUID goes to the front because the rows below also begin with it; the headers must be
    // complete before the table is made from them.
    if (uuid) headers.insert(headers.begin(), "UUID");
    // The rows are made as the pages come, and shown once the listing is whole.
    auto table = ui.Table(headers);
    // The callback is handed one key at a time and only adds a row, so nothing is printed while
    // the listing runs.
    auto listed = Repository().EachKey(kSelf, [&](const api::models::APIKey& key) {
      const std::string_view row[] = {key.UUID, key.Name, key.Description, key.CreatedAt,
                                      key.ModifiedAt};
      // The array always has five cells, and the offset drops the first when no UUID is wanted.
      // With --uuid, five cells meet five headers; without it, subspan(1) leaves the four from
      // Name on, to match four headers.
      table->AddRow(std::span(row).subspan(uuid ? 0 : 1));
    });
    // A listing that fails partway returns here, and the rows gathered so far are not shown.
    if (!listed) return Fail(listed.error());
    ui.Ok();
    table->Print();
    return {};
  }
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kAPIKeysFlags[] = {
    {.Name = "uuid", .Kind = cmdline::FlagKind::kBool, .Usage = "Show UUID of the API key"},
};

constexpr CommandDefinition kAPIKeys = {
    .Metadata = {.Namespace = "iam",
                 .Name = "api-keys",
                 .Description = "List all platform API keys",
                 .Usage = "${COMMAND_NAME} iam api-keys [--uuid]",
                 .Flags = kAPIKeysFlags},
    .Arguments = Exactly(0),
    .Requirements = {.HasIAMToken = true},
    .Make = &Make<APIKeys>,
};

}  // namespace zt::commands::iam
