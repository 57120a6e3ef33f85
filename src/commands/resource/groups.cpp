// resource groups: the resource groups of the targeted account, or its default one.
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_group_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Builds one query from the account and the --default flag, lists the matching groups and prints a
// row for each. The flag decides both the query and the progress line, while the reply is handled
// the same way in either case. The listing is consumed as the table is filled, so anything to be
// learnt from it has to be asked before that point.
class Groups final : public Command {
 public:
  explicit Groups(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    Requirements requirements;
    requirements.HasIAMToken = true;
    requirements.HasAccount = true;
    requirements.ResourceServiceEnabled = true;
    if (Status ok = requirements.Check(config); !ok) return ok;

    api::repositories::ResourceGroupQuery query;
    query.AccountID = config.Account().GUID;
    // The choice of the default group is made by the query: Run prints whatever comes back and
    // filters nothing itself.
    query.Default = context.Bool("default");
    // Built once because both progress lines below name the same account and user.
    runtime::i18n::Fields fields{{"AccountName", EntityNameColor(config.Account().Name)},
                                 {"Username", EntityNameColor(config.Username())}};
    sdk::terminal::UI& ui = services_.UI();
    if (query.Default) {
      ui.Say(
          runtime::i18n::T("Retrieving default resource group under account {{.AccountName}} as "
                           "{{.Username}}...",
                           fields));
    } else {
      ui.Say(
          runtime::i18n::T("Retrieving all resource groups under account {{.AccountName}} as "
                           "{{.Username}}...",
                           fields));
    }
    auto groups = services_.Locator().ResourceGroupRepository().List(query);
    if (!groups) return Fail(groups.error());
    ui.Ok();
    // No groups is a valid answer, so the command ends successfully with a message and without an
    // empty table. The question must come before Spend, which gives the listing away.
    if (groups->empty()) {
      ui.Say(runtime::i18n::T("No resource group found"));
      return {};
    }
    // Four headings, in the same order as the four cells of each row added below. A new column
    // needs a change in both places.
    auto table = ui.Table({runtime::i18n::T("Name"), "ID", runtime::i18n::T("Default Group"),
                           runtime::i18n::T("State")});
    // Each page goes once it is in the table, which takes the room it leaves.
    std::move(*groups).Spend([&table](const api::models::ResourceGroup& group) {
      table->Add({group.Name, group.ID, group.Default ? "true" : "false", group.State});
    });
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run looks this flag up as "default", so the two spellings have to match.
constexpr runtime::command_registry::FlagDefinition kGroupsFlags[] = {
    {.Name = "default",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Get default group of current account"},
};

// Exactly(0) fits Run, which reads flags but no positional argument.
constexpr CommandDefinition kGroups = {
    .Metadata = {.Namespace = "resource",
                 .Name = "groups",
                 .Description = "List resource groups",
                 .Usage = "${COMMAND_NAME} resource groups [--default]",
                 .Flags = kGroupsFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Make = &Make<Groups>,
};

}  // namespace zt::commands::resource
