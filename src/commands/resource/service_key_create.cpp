// resource service-key-create: a key of an instance or alias, granted a role of the
// instance's catalog service and optionally tied to a service ID, both as CRNs among the
// key's parameters.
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
#include "commands/resource/service_key_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using sdk::terminal::EntityNameColor;

// Works in two stages. CheckBeforeRequirements validates the source flags and reads the user's
// parameters into parameters_; Run then takes them over, adds the role and perhaps a service ID,
// and creates the key. Run needs the first stage to have gone before it, or the user's parameters
// would be missing. The lookups form a chain: the source gives a service ID, the service gives a
// name, and the name is needed to find the role.
class ServiceKeyCreate final : public Command {
 public:
  explicit ServiceKeyCreate(SharedServices& services) : services_(services) {}

  Status CheckBeforeRequirements(cmdline::Context& context) override {
    // Any count but one is refused, so giving no source flag is as wrong as giving two. The hint
    // is printed first, then the usage error is returned.
    if (CountFlagNum(context) != 1) {
      SayOneSourceFlag(services_.UI());
      return Fail(runtime::error_kinds::ErrInvalidUsage());
    }
    // Reading the parameters at this stage means that bad input is reported before the
    // requirements are looked at and before anything is requested.
    return ReadParametersFlag(context, parameters_);
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    // Moved out rather than copied, so parameters_ is not to be relied on afterwards; a second Run
    // on the same object would need the first stage again.
    api::models::resource::JsonObject parameters = std::move(parameters_);
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const std::string role_name = context.Arg(1);
    ui.Say(runtime::i18n::T(
        "Creating service key in resource group {{.GroupName}} of account {{.AccountName}} as "
        "{{.Username}}...",
        {{"GroupName", EntityNameColor(config.ResourceGroup().Name)},
         {"AccountName", EntityNameColor(config.Account().Name)},
         {"Username", EntityNameColor(config.Username())}}));

    api::repositories::RepositoryLocator& locator = services_.Locator();
    // Instance or alias, by ID or by name, all end in the same pair: the catalog service's ID,
    // used to find the role, and the CRN the key is made from. An abandoned choice is not an
    // error, so it has to be tested apart from the result.
    auto source =
        GetServiceIDAndCRN(locator.ServiceInstanceRepository(), locator.ServiceAliasRepository(),
                           ui, config, SourceOf(context));
    if (!source) return Fail(source.error());
    // An empty answer to the choice among aliases: no source, so no key.
    if (source->abandoned) return {};
    auto service = locator.ResourceCatalogRepository().Get(source->service_id, true);
    if (!service) return Fail(service.error());
    // The role is looked up by name within one service, hence the catalog lookup above: the source
    // knows the service by ID, and this call wants its name.
    auto role = kit::GetRoleFromName(role_name, service->Name, locator.ServiceRoleRepository());
    if (!role) return Fail(role.error());
    // WithParameter returns the extended object, so its result has to be assigned back; calling it
    // alone would lose the role.
    parameters = WithParameter(parameters, "role_crn", role->ID.String());

    // This returns a Status and no value, so an added service ID comes back through parameters. It
    // therefore has to run before parameters is moved into the request. An error here ends the
    // command with no key created.
    if (Status added =
            AddServiceIDParameter(context, context.IsSet("force"), locator, config, ui, parameters);
        !added) {
      return added;
    }

    api::models::resource::CreateServiceKeyRequest request;
    request.Name = name;
    request.SourceCRN = source->crn;
    request.Parameters = std::move(parameters);
    auto key = locator.ServiceKeyRepository().CreateKey(request);
    if (!key) return Fail(key.error());
    ui.Ok();
    // Name and details come from the key in the answer, so no second fetch is needed to show it.
    ui.Say(runtime::i18n::T("Service key {{.Name}} was created.",
                            {{"Name", EntityNameColor(key->Name)}}));
    PrintKey(*key, ui, false);
    return {};
  }

 private:
  SharedServices& services_;
  api::models::resource::JsonObject parameters_;  // read before the requirements
};

}  // namespace

// The first four flags are the possible sources. They are declared as independent flags, and it is
// CheckBeforeRequirements that holds the user to one of them.
constexpr runtime::command_registry::FlagDefinition kServiceKeyCreateFlags[] = {
    {.Name = "instance-id", .Kind = cmdline::FlagKind::kString, .Usage = "Service Instance ID"},
    {.Name = "instance-name", .Kind = cmdline::FlagKind::kString, .Usage = "Service Instance Name"},
    {.Name = "alias-id", .Kind = cmdline::FlagKind::kString, .Usage = "Service Alias ID"},
    {.Name = "alias-name", .Kind = cmdline::FlagKind::kString, .Usage = "Service Alias Name"},
    {.Name = "service-id-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the service ID which the role belongs to"},
    {.Name = "f, force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Force creation without confirmation"},
    {.Name = "p,parameters", .Kind = cmdline::FlagKind::kString, .Usage = kit::kParametersUsage},
};

// Exactly(2) covers the unchecked Arg(0) and Arg(1) in Run, the key name and the role name. The
// source is not an argument, so a missing one is caught by the flag check instead.
constexpr CommandDefinition kServiceKeyCreate = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-key-create",
                 .Description = "Create a service key",
                 .Usage =
                     "${COMMAND_NAME} resource service-key-create NAME ROLE_NAME ( --instance-id "
                     "SERVICE_INSTANCE_ID | --instance-name SERVICE_INSTANCE_NAME | --alias-id "
                     "SERVICE_ALIAS_ID | --alias-name SERVICE_ALIAS_NAME) [--service-id-name "
                     "SERVICE_ID_NAME] [-p, --parameters @JSON_FILE | JSON_TEXT] [-f, --force]",
                 .Flags = kServiceKeyCreateFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(2),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceKeyCreate>,
};

}  // namespace zt::commands::resource
