// resource service-alias-update: an alias of the targeted space renamed, retagged or given
// new parameters.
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

// Collects the changes in two phases: CheckBeforeRequirements makes sure there is something to
// change and reads the parameters, then Run adds the name and tags, resolves the alias to its ID
// and sends the update. The details table is printed from the service's reply.
class ServiceAliasUpdate final : public Command {
 public:
  explicit ServiceAliasUpdate(SharedServices& services) : services_(services) {}

  Status CheckBeforeRequirements(cmdline::Context& context) override {
    // At least one of the three attributes must be given; --force on its own is not a change and
    // is refused too.
    if (!context.IsSet("name") && !context.IsSet("tags") && !context.IsSet("parameters")) {
      return NothingToUpdate(services_.UI());
    }
    // Writes straight into the pending update, so the parameters are already in place when Run
    // takes it over.
    return ReadParametersFlag(context, update_.Parameters);
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    const std::string alias_name = context.Arg(0);
    // Takes over the update begun in CheckBeforeRequirements, leaving the member moved from; the
    // object therefore serves a single Run.
    api::models::resource::UpdateServiceAliasParams update = std::move(update_);
    auto& config = services_.Config();
    const auto space = config.SpaceFields();
    ui.Say(runtime::i18n::T(
        "Updating service alias {{.Name}} in space {{.Space}}...",
        {{"Name", EntityNameColor(alias_name)}, {"Space", EntityNameColor(space.Name)}}));
    api::repositories::RepositoryLocator& locator = services_.Locator();
    auto& aliases = locator.ServiceAliasRepository();
    // UpdateAlias takes an ID, so the current name has to be resolved first. A name unknown in the
    // targeted space ends the command before anything is changed.
    auto alias = aliases.AliasByNameInSpace(space.GUID, alias_name);
    if (!alias) return Fail(alias.error());
    // Name and tags are assigned whether or not their flags were given; for a missing flag the
    // update carries whatever the context returns for it.
    update.Name = context.String("name");
    update.Tags = context.StringList("tags");
    auto updated = aliases.UpdateAlias(alias->Id, update);
    if (!updated) {
      // The translated text ends in a newline, which puts the cause on its own line.
      return Fail(
          Error(runtime::i18n::T("Could not update service alias.\n") + updated.error().message()));
    }
    ui.Ok();
    // This line gives the name the user typed, the old one in a rename. The table below takes its
    // name from the reply: after renaming a1 to a2, the message says a1 and the table is filled
    // from the updated alias.
    ui.Say(runtime::i18n::T("Service alias {{.Name}} was successfully updated.",
                            {{"Name", EntityNameColor(alias_name)}}));
    // The update is done: an instance that cannot be read only leaves its name empty.
    auto instance = locator.ServiceInstanceRepository().GetInstance(alias->ServiceInstanceId);
    // The alias fields come from the reply, while the instance ID came from the alias as it was
    // found before the update.
    return PrintServiceAlias(ui, *updated, instance ? instance->Name : std::string(), space.Name);
  }

 private:
  // Held by reference, so the services must outlive the command.
  SharedServices& services_;
  api::models::resource::UpdateServiceAliasParams update_;  // its parameters, read first
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAliasUpdateFlags[] = {
    {.Name = "n, name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "New name of the service alias."},
    {.Name = "t, tags", .Kind = cmdline::FlagKind::kStringList, .Usage = "Tags list."},
    {.Name = "p,parameters", .Kind = cmdline::FlagKind::kString, .Usage = kit::kParametersUsage},
    {.Name = "f,force",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Force update without user confirmation."},
};

// Both targets are checked before Run, which uses the space's GUID for the look-up without testing
// it.
constexpr CommandDefinition kServiceAliasUpdate = {
    .Metadata =
        {.Namespace = "resource",
         .Name = "service-alias-update",
         .Description = "Update an service alias",
         .Usage = "${COMMAND_NAME} resource service-alias-update ALIAS_NAME [-n, --name NEW_NAME] "
                  "[-t, --tags TAGS] [-p, --parameters @JSON_FILE | JSON_STRING ][-f, --force]",
         .Flags = kServiceAliasUpdateFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceAliasUpdate>,
};

}  // namespace zt::commands::resource
