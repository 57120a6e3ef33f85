// resource service-bindings: the bindings of an alias of the targeted space.
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_key_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_binding_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceBinding;
using sdk::terminal::EntityNameColor;

// Collects the alias's bindings, gives each one the name of its application, and prints only when
// all names are known. A failure halfway therefore leaves no partial table behind.
class ServiceBindings final : public Command {
 public:
  explicit ServiceBindings(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string alias_name = context.Arg(0);
    const auto space = config.SpaceFields();
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Retrieving bindings of service alias {{.Name}} in resource group {{.ResourceGroupName}} "
        "and space {{.Space}}...",
        {{"Name", EntityNameColor(alias_name)},
         {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
         {"Space", EntityNameColor(space.Name)}}));
    api::repositories::RepositoryLocator& locator = services_.Locator();
    auto alias = FindAliasByName(locator.ServiceAliasRepository(), space.GUID, alias_name);
    if (!alias) return Fail(alias.error());
    auto bindings = FindAliasBindings(locator.ServiceBindingRepository(), alias->CRN);
    if (!bindings) return Fail(bindings.error());
    // Iterates by non-const reference because the loop writes TargetName into the stored bindings,
    // which the table reads afterwards.
    for (ServiceBinding& binding : *bindings) {
      // The resource segment of the target CRN is the application's GUID. FindAppByID requests the
      // application summaries anew for each binding, so three bindings mean three requests to the
      // repository.
      auto app = FindAppByID(locator.AppServiceSummaryRepository(),
                             std::string(binding.TargetCrn.Resource()));
      // One application that cannot be found ends the whole command, even if the other bindings
      // resolved.
      if (!app) return Fail(app.error());
      binding.TargetName = app->Name;
    }
    // An alias without bindings is a success. The loop above did nothing in that case, and the
    // notice stands in place of both Ok and the table.
    if (bindings->empty()) {
      ui.Say(runtime::i18n::T("No service bindings found"));
      return {};
    }
    ui.Ok();
    auto table = ui.Table({"ID", runtime::i18n::T("Target App Name")});
    for (const ServiceBinding& binding : *bindings) table->Add({binding.ID(), binding.TargetName});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Takes no flags. The single argument is the alias name, and the targeted space supplies the GUID
// in which it is looked up.
constexpr CommandDefinition kServiceBindings = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-bindings",
                 .Description = "Show bindings to the service alias",
                 .Usage = "${COMMAND_NAME} resource service-bindings SERVICE_ALIAS_NAME",
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceBindings>,
};

}  // namespace zt::commands::resource
