// resource quota: one quota definition by name, picked by number when several share it.
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_group_repository.h"
#include "commands/kit/chooser.h"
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

using sdk::terminal::EntityNameColor;

// Looks the name up, settles on one definition and prints its limits as a table of labels and
// values. SelectQuota is entered only when the name is shared, and PrintQuotaDefinition receives
// the single result either way. Nothing is changed on the service, so an abandoned choice has no
// effect beyond the error.
class Quota final : public Command {
 public:
  explicit Quota(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    Requirements requirements;
    // No account is demanded, because the lookup below passes only the quota's name.
    requirements.IsLoggedIn = true;
    requirements.HasIAMToken = true;
    if (Status ok = requirements.Check(config); !ok) return ok;
    const std::string name = context.Arg(0);
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Retrieving quota definition {{.QuotaName}} as {{.Username}}...",
        {{"QuotaName", EntityNameColor(name)}, {"Username", EntityNameColor(config.Username())}}));
    auto quotas = services_.Locator().QuotaDefinitionRepository().FindByName(name);
    if (!quotas) return Fail(quotas.error());
    if (quotas->empty()) {
      return Fail(runtime::i18n::T("Quota definition {{.QuotaName}} was not found",
                                   {{"QuotaName", EntityNameColor(name)}}));
    }
    // Reports that the lookup succeeded, so it comes before any question about which definition is
    // meant.
    ui.Ok();
    // A copy, so that it can be replaced by the chosen definition. The empty check above is what
    // makes front() valid.
    api::models::QuotaDefinition quota = quotas->front();
    if (quotas->size() > 1) {
      auto chosen = SelectQuota(*quotas);
      if (!chosen) return Fail(chosen.error());
      quota = std::move(*chosen);
    }
    PrintQuotaDefinition(quota);
    return {};
  }

 private:
  // Lists the candidates by ID and name, since the shared name alone cannot tell them apart, and
  // returns a copy of the one picked. A failed choice is passed on as an error.
  Result<api::models::QuotaDefinition> SelectQuota(
      const std::vector<api::models::QuotaDefinition>& quotas) {
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(kit::MultipleQuotasText());
    kit::NumberedChoice choice;
    choice.headers = {"ID", runtime::i18n::T("Name")};
    // Rows are added in the order of `quotas`, because the chosen index is used on that list
    // directly. Picking the second row must give index 1 and so quotas[1]; sorting or skipping
    // rows here would return the wrong definition.
    for (const api::models::QuotaDefinition& quota : quotas)
      choice.rows.push_back({quota.ID, quota.Name});
    auto chosen = kit::ChooseNumbered(ui, choice);
    if (!chosen) return Fail(chosen.error());
    return quotas[*chosen];
  }

  // The count limits are numbers and are converted, whereas the two memory limits are already text
  // and are shown as they came.
  void PrintQuotaDefinition(const api::models::QuotaDefinition& quota) {
    auto table = services_.UI().Table({"", ""});
    table->Add({runtime::i18n::T("Name:"), quota.Name});
    table->Add({runtime::i18n::T("Type:"), quota.Type});
    table->Add({runtime::i18n::T("Max Apps:"), std::to_string(quota.AppCountLimit)});
    table->Add(
        {runtime::i18n::T("Max Instances Per App:"), std::to_string(quota.AppInstanceCountLimit)});
    table->Add({runtime::i18n::T("Max App Instance Memory:"), quota.AppInstanceMemoryLimit});
    table->Add({runtime::i18n::T("Total App Memory:"), quota.TotalAppMemoryLimit});
    table->Add({runtime::i18n::T("Max Service Instances:"),
                std::to_string(quota.ServiceInstanceCountLimit)});
    table->Print();
  }

  // A reference that the command does not own; both helpers reach the terminal through it.
  SharedServices& services_;
};

}  // namespace

// The single argument is the name that Run reads as Arg(0).
constexpr CommandDefinition kQuota = {
    .Metadata = {.Namespace = "resource",
                 .Name = "quota",
                 .Description = "Show details of a quota definition",
                 .Usage = "${COMMAND_NAME} resource quota NAME",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Make = &Make<Quota>,
};

}  // namespace zt::commands::resource
