// resource service-binding-create: an alias of the targeted space bound to an application of
// the space with a role of the alias's service.
#include "api/repositories/app_service_summary_repository.h"
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_catalog_repository.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "api/repositories/service_key_repository.h"
#include "commands/kit/flag_texts.h"
#include "commands/kit/policy_document.h"
#include "commands/requirements.h"
#include "commands/resource/parameters.h"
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

// Gathers everything the request needs before sending it: alias, instance, catalog service, role
// and application, each look-up feeding a later one. CheckBeforeRequirements fills parameters_ and
// Run consumes it, so the two must be called in that order on the same object. Every failure
// before CreateBinding returns without the binding having been requested.
class ServiceBindingCreate final : public Command {
 public:
  explicit ServiceBindingCreate(SharedServices& services) : services_(services) {}

  // Reads the parameters flag into the member, so that a value that cannot be read ends the
  // command before Run prints or looks up anything.
  Status CheckBeforeRequirements(cmdline::Context& context) override {
    return ReadParametersFlag(context, parameters_);
  }

  Status Run(cmdline::Context& context) override {
    // Moves the member out, which leaves nothing dependable in it: a second Run would need
    // CheckBeforeRequirements again.
    api::models::resource::JsonObject parameters = std::move(parameters_);
    auto& config = services_.Config();
    const std::string alias_name = context.Arg(0);
    const std::string app_name = context.Arg(1);
    const std::string role_name = context.Arg(2);
    const auto space = config.SpaceFields();
    sdk::terminal::UI& ui = services_.UI();
    ui.Say(runtime::i18n::T(
        "Binding service alias {{.ServiceAlias}} to app {{.App}} in space {{.Space}}...",
        {{"ServiceAlias", EntityNameColor(alias_name)},
         {"App", EntityNameColor(app_name)},
         {"Space", EntityNameColor(space.Name)}}));

    api::repositories::RepositoryLocator& locator = services_.Locator();
    // The alias leads to its instance, and the instance to the catalog service. That chain is
    // needed because the user names only the alias, while roles and bindability belong to the
    // service.
    auto alias = FindAliasByName(locator.ServiceAliasRepository(), space.GUID, alias_name);
    if (!alias) return Fail(alias.error());
    auto instance = locator.ServiceInstanceRepository().GetInstance(alias->ServiceInstanceId);
    if (!instance) return Fail(instance.error());
    auto service = locator.ResourceCatalogRepository().Get(instance->ServiceId, true);
    if (!service) return Fail(service.error());
    // The role name is resolved against this service's name, so the service must be known first.
    auto role = kit::GetRoleFromName(role_name, service->Name, locator.ServiceRoleRepository());
    if (!role) return Fail(role.error());
    // The role has no place of its own in the request built below; it travels inside the
    // parameters as "role_crn", next to whatever the user passed.
    parameters = WithParameter(parameters, "role_crn", role->ID.String());
    // Refuses here, before the application is looked up and before a service ID comes into play.
    // As the role is resolved earlier, a wrong role name is reported ahead of a service that
    // cannot be bound.
    if (!IsServiceBindable(*service)) {
      return Fail(runtime::i18n::T(
          "Cannot create binding for alias {{.ServiceAlias}}. Service {{.Name}} doesn't support "
          "binding.",
          {{"ServiceAlias", EntityNameColor(alias_name)},
           {"Name", EntityNameColor(service->Name)}}));
    }
    auto app = FindAppByName(locator.AppServiceSummaryRepository(), app_name);
    if (!app) return Fail(app.error());
    // Works on the parameters in place, so it has to run before they are moved into the request.
    // It also comes after all the look-ups, so a mistyped alias, role or application ends the
    // command before this step.
    if (Status added =
            AddServiceIDParameter(context, context.Bool("force"), locator, config, ui, parameters);
        !added) {
      return added;
    }
    // The source is the alias and the target the application. FindAliasAppBinding later compares
    // the same two ends, so an application with GUID "abc" must have "abc" as the resource segment
    // of the target CRN.
    api::models::resource::CreateServiceBindingRequest request;
    request.SourceCRN = alias->CRN.Parsed();
    request.TargetCRN = GenerateAppCRN(config, app->Guid);
    request.Parameters = std::move(parameters);
    auto binding = locator.ServiceBindingRepository().CreateBinding(request);
    if (!binding) return Fail(binding.error());
    ui.Ok();
    ui.Say(runtime::i18n::T("Service binding {{.ID}} was created.",
                            {{"ID", EntityNameColor(binding->ID())}}));
    return {};
  }

 private:
  SharedServices& services_;
  api::models::resource::JsonObject parameters_;  // read before the requirements
};

}  // namespace

// The long names "force" and "parameters" are the ones the code reads; the short letters are
// aliases in the same string.
constexpr runtime::command_registry::FlagDefinition kServiceBindingCreateFlags[] = {
    {.Name = "service-id-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the service ID which the role belongs to"},
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Force creation without confirmation"},
    {.Name = "p,parameters", .Kind = cmdline::FlagKind::kString, .Usage = kit::kParametersUsage},
};

// The three arguments are read in Run by position: alias, application, role. The targeted space is
// needed twice, for finding the alias and as the scope of the application's CRN.
constexpr CommandDefinition kServiceBindingCreate = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-binding-create",
                 .Description = "Create a service binding",
                 .Usage =
                     "${COMMAND_NAME} resource service-binding-create SERVICE_ALIAS_NAME APP_NAME "
                     "ROLE_NAME [--service-id-name SERVICE_ID_NAME] [-p, --parameters @JSON_FILE "
                     "| JSON_TEXT] [-f, --force]",
                 .Flags = kServiceBindingCreateFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(3),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceBindingCreate>,
};

}  // namespace zt::commands::resource
