// resource service-alias: one alias of the targeted space in detail, or only its ID.
#include "api/repositories/repository_locator.h"
#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/service_alias_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceAlias;
using api::models::resource::ServiceInstance;
using sdk::terminal::EntityNameColor;

// Looks the alias up by name in the targeted space, then takes one of two ways out: the bare ID
// for --id, or a second look-up for the instance's name followed by the details table.
class ServiceAliasDetails final : public Command {
 public:
  explicit ServiceAliasDetails(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const auto space = config.SpaceFields();
    const bool id_only = context.Bool("id");
    sdk::terminal::UI& ui = services_.UI();
    // With --id the ID is the only line a successful run prints, so a script can capture it; the
    // progress line has to stay inside this condition.
    if (!id_only) {
      ui.Say(
          runtime::i18n::T("Retrieving info for service alias {{.ServiceAlias}} in resource group "
                           "{{.ResourceGroupName}} and space {{.Space}}...",
                           {{"ServiceAlias", EntityNameColor(name)},
                            {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
                            {"Space", EntityNameColor(space.Name)}}));
    }
    api::repositories::RepositoryLocator& locator = services_.Locator();
    auto alias = locator.ServiceAliasRepository().AliasByNameInSpace(space.GUID, name);
    if (!alias) return Fail(alias.error());
    // Returning here also spares the instance look-up, so --id still works for an alias whose
    // instance cannot be read.
    if (id_only) {
      ui.Say(alias->Id);
      return {};
    }
    // The alias carries only the ID of its instance, while the table shows the name. A failure
    // ends the command before OK is printed.
    auto instance = locator.ServiceInstanceRepository().GetInstance(alias->ServiceInstanceId);
    if (!instance) return Fail(InstanceOfAliasFailed(instance.error()));
    ui.Ok();
    ui.Say("");
    return PrintServiceAlias(ui, *alias, instance->Name, space.Name);
  }

 private:
  // Held by reference, so the services must outlive the command.
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAliasFlags[] = {
    {.Name = "id",
     .Kind = cmdline::FlagKind::kBool,
     .Usage = "Only display the given service alias's ID. All other output for the alias "
              "is suppressed."},
};

// Run reads Arg(0), the resource group and the space without checking them itself; it relies on
// the argument count and the two requirements declared here.
constexpr CommandDefinition kServiceAlias = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-alias",
                 .Description = "Show details of a service alias",
                 .Usage = "${COMMAND_NAME} resource service-alias ALIAS_NAME [--id]",
                 .Flags = kServiceAliasFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceAliasDetails>,
};

}  // namespace zt::commands::resource
