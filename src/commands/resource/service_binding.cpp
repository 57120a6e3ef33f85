// resource service-binding: the binding between an alias and an application of the targeted
// space in detail, or only its ID.
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_key_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_binding_kit.h"
#include "commands/resource/service_key_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceBinding;
using sdk::terminal::EntityNameColor;

// Works in one pass through Run: read the arguments, resolve the binding with FindBinding, then
// print it. The --id flag splits the output into two forms, a labelled table or the bare ID.
class ServiceBindingDetails final : public Command {
 public:
  explicit ServiceBindingDetails(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string alias_name = context.Arg(0);
    const std::string app_name = context.Arg(1);
    const auto space = config.SpaceFields();
    const bool id_only = context.Bool("id");
    sdk::terminal::UI& ui = services_.UI();
    // With --id even the progress line is dropped, so the output of a successful run is the ID
    // alone and a script can capture it as it is.
    if (!id_only) {
      ui.Say(runtime::i18n::T(
          "Retrieving binding info for service alias {{.ServiceAlias}} to app {{.App}} in "
          "resource group {{.ResourceGroupName}} and space {{.Space}}...",
          {{"ServiceAlias", EntityNameColor(alias_name)},
           {"App", EntityNameColor(app_name)},
           {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
           {"Space", EntityNameColor(space.Name)}}));
    }
    // Resolves the alias, then the application, then the binding between them, and stops at the
    // first failure. The error therefore tells which of the three was at fault.
    auto binding = FindBinding(services_.Locator(), space.GUID, alias_name, app_name);
    if (!binding) return Fail(binding.error());
    // Returns before Ok and the table; anything printed ahead of this branch would break the
    // promise of the flag's usage text.
    if (id_only) {
      ui.Say(binding->ID());
      return {};
    }
    ui.Ok();
    ui.Say("");
    // The credentials stay out of sight.
    auto table = ui.Table({"", ""});
    // The table has two empty headings because each row carries its own label in the first column.
    table->Add({runtime::i18n::T("ID:"), binding->ID()});
    table->Add({runtime::i18n::T("Source CRN"), binding->SourceCrn.String()});
    table->Add({runtime::i18n::T("Target CRN"), binding->TargetCrn.String()});
    table->Add({runtime::i18n::T("State:"), binding->State});
    table->Add({runtime::i18n::T("Parameters:"), PrintMap(binding->Parameters)});
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

// Run reads this flag by the same name, "id", so the two must change together.
constexpr runtime::command_registry::FlagDefinition kServiceBindingFlags[] = {
    {.Name = "id",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Only display the ID. All other output for the service binding is suppressed."},
};

// Exactly(2) is what lets Run read Arg(0) and Arg(1) without a check of its own. The targeted
// space supplies the GUID for the alias look-up, while the resource group is used just for its
// name in the progress line.
constexpr CommandDefinition kServiceBinding = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-binding",
                 .Description = "Show details of a service binding",
                 .Usage =
                     "${COMMAND_NAME} resource service-binding SERVICE_ALIAS_NAME APP_NAME [--id]",
                 .Flags = kServiceBindingFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceBindingDetails>,
};

}  // namespace zt::commands::resource
