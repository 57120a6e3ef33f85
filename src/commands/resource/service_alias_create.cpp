// resource service-alias-create: an alias of an instance made in a space of the targeted org.
#include <optional>

#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "api/repositories/space_repository.h"
#include "commands/kit/flag_texts.h"
#include "commands/requirements.h"
#include "commands/resource/parameters.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/resource_kit.h"
#include "commands/resource/service_alias_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::JsonObject;
using api::models::resource::ServiceInstance;
using sdk::terminal::EntityNameColor;

// Works in two phases. CheckBeforeRequirements settles the flags and reads the parameters; Run
// then fixes the space, finds the one instance the alias will belong to, and sends a single create
// request. Nothing is created until both the space and the instance are known, so each earlier
// return leaves the service unchanged.
class ServiceAliasCreate final : public Command {
 public:
  explicit ServiceAliasCreate(SharedServices& services) : services_(services) {}

  Status CheckBeforeRequirements(cmdline::Context& context) override {
    // Comparing the two booleans catches both refused cases at once: both flags given (true ==
    // true) and neither given (false == false). Exactly one flag makes them differ and passes.
    if (context.IsSet("instance-id") == context.IsSet("instance-name")) {
      return EitherInstanceIdOrName(services_.UI());
    }
    // A failure to read the parameters is returned from here, before Run looks anything up.
    return ReadParametersFlag(context, parameters_);
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    const bool by_id = context.IsSet("instance-id");
    const std::string alias_name = context.Arg(0);
    // Moves out what CheckBeforeRequirements stored, so that check has to come first, and a second
    // Run on the same object could not count on the parameters still being there.
    JsonObject parameters = std::move(parameters_);

    auto& config = services_.Config();
    // The targeted space is needed only when -s does not name another one: the one
    // requirement that a flag changes, so it is checked here, after the declared ones.
    const bool other_space = context.IsSet("s");
    Requirements target{.OrgTargeted = true, .SpaceTargeted = !other_space};
    if (Status ok = target.Check(config); !ok) return ok;

    api::repositories::RepositoryLocator& locator = services_.Locator();
    const auto org = config.OrganizationFields();
    std::string space_guid;
    std::string space_name;
    if (other_space) {
      // The search is bound to the targeted region and organization, which is why the organization
      // stays a requirement even when -s is given.
      auto space = locator.SpaceRepository().FindSpaceInOrganization(
          api::models::OrganizationID{config.Region().Name, org.GUID}, context.String("s"));
      if (!space) return Fail(space.error());
      space_guid = space->Guid;
      space_name = space->Name;
    } else {
      const auto space = config.SpaceFields();
      space_guid = space.GUID;
      space_name = space.Name;
    }

    auto& instances = locator.ServiceInstanceRepository();
    // Filled by exactly one of the branches below; every path that finds no instance returns, so
    // it is set by the time the request is built.
    ServiceInstance instance;
    if (by_id) {
      const std::string id = context.String("instance-id");
      ui.Say(runtime::i18n::T(
          "Creating alias {{.ServiceAlias}} for service instance {{.ID}} in space {{.Space}}...",
          {{"ServiceAlias", EntityNameColor(alias_name)},
           {"ID", EntityNameColor(id)},
           {"Space", EntityNameColor(space_name)}}));
      // An ID is looked up without regard to the targeted resource group, whereas the name branch
      // searches only that group.
      auto found = instances.GetInstance(id);
      if (!found) return Fail(found.error());
      instance = std::move(*found);
    } else {
      const std::string name = context.String("instance-name");
      ui.Say(runtime::i18n::T(
          "Creating alias {{.ServiceAlias}} for service instance named {{.Name}} in space "
          "{{.Space}}...",
          {{"ServiceAlias", EntityNameColor(alias_name)},
           {"Name", EntityNameColor(name)},
           {"Space", EntityNameColor(space_name)}}));
      auto found = FindServiceInstancesByName(instances, config, name);
      if (!found) return Fail(found.error());
      // No match has already come back as an error, so any size other than one means several
      // instances share the name and the user must pick.
      if (found->size() == 1) {
        instance = std::move(found->front());
      } else {
        auto chosen = PromptForInstances(ui, *found);
        if (!chosen) return Fail(chosen.error());
        // An empty answer abandons the command: no alias, no error.
        if (!*chosen) return {};
        // Two dereferences: the first opens the Result, the second the optional inside it, both
        // checked just above.
        instance = std::move(**chosen);
      }
    }

    api::models::resource::CreateServiceAliasParams request;
    request.Name = alias_name;
    request.ServiceInstanceID = instance.ID();
    // The alias is scoped by a CRN, not a bare space GUID. The targeted organization's GUID is
    // right for both kinds of space, since a space named by -s was looked up in that same
    // organization.
    request.ScopeCRN = GenerateSpaceCRN(config, org.GUID, space_guid);
    // Without the flag the request keeps its default Tags.
    if (context.IsSet("tags")) request.Tags = context.StringList("tags");
    request.Parameters = std::move(parameters);
    auto alias = locator.ServiceAliasRepository().CreateAlias(request);
    if (!alias) {
      // The translated text ends in a newline, so the cause appears on a line of its own.
      return Fail(
          Error(runtime::i18n::T("Could not create service alias.\n") + alias.error().message()));
    }
    ui.Ok();
    ui.Say(runtime::i18n::T("Service alias {{.Name}} was successfully created.",
                            {{"Name", EntityNameColor(alias_name)}}));
    // The instance and space names are already at hand from the steps above, so the table needs no
    // further request.
    return PrintServiceAlias(ui, *alias, instance.Name, space_name);
  }

 private:
  // Held by reference, so the services must outlive the command.
  SharedServices& services_;
  JsonObject parameters_;  // read before the requirements
};

}  // namespace

// The code asks for a flag by its long spelling where it has one, such as "tags" for "t, tags";
// the space flag has only the short "s".
constexpr runtime::command_registry::FlagDefinition kServiceAliasCreateFlags[] = {
    {.Name = "instance-id",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "ID of the belonging service instance."},
    {.Name = "instance-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the belonging service instance."},
    {.Name = "s",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the space in which the alias is created. Default is the current "
              "space."},
    {.Name = "t, tags", .Kind = cmdline::FlagKind::kStringList, .Usage = "Tags list."},
    {.Name = "p,parameters", .Kind = cmdline::FlagKind::kString, .Usage = kit::kParametersUsage},
};

// Only the resource group is declared here. Adding SpaceTargeted would turn away a user who has no
// targeted space but names one with -s; Run makes that check itself.
constexpr CommandDefinition kServiceAliasCreate = {
    .Metadata =
        {.Namespace = "resource",
         .Name = "service-alias-create",
         .Description = "Create an alias of a service instance",
         .Usage = "${COMMAND_NAME} resource service-alias-create ALIAS_NAME ( --instance-id "
                  "ID | --instance-name NAME ) [-s SPACE_NAME] [-t, --tags TAGS] [-p, --parameters "
                  "@JSON_FILE | JSON_TEXT]",
         .Flags = kServiceAliasCreateFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceAliasCreate>,
};

}  // namespace zt::commands::resource
