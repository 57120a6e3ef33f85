// resource quotas: every quota definition of the resource manager.
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_group_repository.h"
#include "commands/kit/group_choice.h"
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

// Fetches the definitions in one List call and prints one row for each, in the order received. A
// failed call returns its error before the OK, while an empty list is a success with a message in
// place of the table. The column headings come partly from a shared helper, so the rows depend on
// that helper's order.
class Quotas final : public Command {
 public:
  explicit Quotas(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    Requirements requirements;
    // A login and a token are enough: the list is asked for without naming an account.
    requirements.IsLoggedIn = true;
    requirements.HasIAMToken = true;
    if (Status ok = requirements.Check(config); !ok) return ok;
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T("Retrieving all quota definitions as {{.Username}}...",
                            {{"Username", sdk::terminal::EntityNameColor(config.Username())}}));
    auto quotas = services_.Locator().QuotaDefinitionRepository().List();
    if (!quotas) return Fail(quotas.error());
    ui.Ok();
    // Returns ahead of the table, which would otherwise show headings and no rows.
    if (quotas->empty()) {
      ui.Say(runtime::i18n::T("No quota definition found"));
      return {};
    }
    std::vector<std::string> headings{runtime::i18n::T("Name")};
    // The strings are moved to the end of the list, so "Name" stays the first heading and the
    // shared ones follow in their own order.
    for (std::string& heading : kit::QuotaLimitHeadings()) headings.push_back(std::move(heading));
    auto table = ui.Table(headings);
    for (const api::models::QuotaDefinition& quota : *quotas) {
      // Seven cells: the name under the heading set here, then the type and five limits under the
      // shared headings. Their order has to follow kit::QuotaLimitHeadings, as nothing in this
      // loop ties a value to its heading.
      table->Add({quota.Name, quota.Type, std::to_string(quota.AppCountLimit),
                  std::to_string(quota.AppInstanceCountLimit), quota.AppInstanceMemoryLimit,
                  quota.TotalAppMemoryLimit, std::to_string(quota.ServiceInstanceCountLimit)});
    }
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Takes no arguments and declares no flags, in line with Run, which never reads its context.
constexpr CommandDefinition kQuotas = {
    .Metadata = {.Namespace = "resource",
                 .Name = "quotas",
                 .Description = "List all quota definitions",
                 .Usage = "${COMMAND_NAME} resource quotas",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Make = &Make<Quotas>,
};

}  // namespace zt::commands::resource
