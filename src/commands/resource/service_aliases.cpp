// resource service-aliases: the aliases of the targeted space, all or those of one instance.
#include <map>
#include <utility>
#include <vector>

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
#include "toolkit/text.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceAlias;
using api::models::resource::ServiceInstance;
using sdk::terminal::EntityNameColor;

// Keeps the aliases whose instance ID belongs to one of the given instances, in their original
// order. For aliases of instances A, B, A and the single instance A, the first and third remain.
// The list is taken by value so that its elements can be moved into the result; an empty instance
// list keeps nothing.
std::vector<ServiceAlias> FilterAliasesByInstance(std::vector<ServiceAlias> aliases,
                                                  const std::vector<ServiceInstance>& instances) {
  std::vector<ServiceAlias> kept;
  for (ServiceAlias& alias : aliases) {
    for (const ServiceInstance& instance : instances) {
      if (alias.ServiceInstanceId == instance.ID()) {
        kept.push_back(std::move(alias));
        // Needed for more than speed: the alias has just been moved from, so comparing it with
        // further instances would read a moved-from ID and could add it twice.
        break;
      }
    }
  }
  return kept;
}

// Builds an optional set of instances from the flags, fetches the aliases of the whole space,
// narrows them to that set if there is one, and hands the rest to ShowAliases, which resolves
// instance names and prints the table.
class ServiceAliases final : public Command {
 public:
  explicit ServiceAliases(SharedServices& services) : services_(services) {}

  Status CheckBeforeRequirements(cmdline::Context& context) override {
    // Only both flags together are refused. Unlike in service-alias-create, giving neither is
    // valid and lists every alias of the space.
    if (context.IsSet("instance-id") && context.IsSet("instance-name")) {
      return EitherInstanceIdOrName(services_.UI());
    }
    return {};
  }

  Status Run(cmdline::Context& context) override {
    sdk::terminal::UI& ui = services_.UI();
    const bool by_id = context.IsSet("instance-id");
    const bool by_name = context.IsSet("instance-name");
    auto& config = services_.Config();
    const auto space = config.SpaceFields();
    const std::string group = config.ResourceGroup().Name;
    api::repositories::RepositoryLocator& locator = services_.Locator();
    auto& instances = locator.ServiceInstanceRepository();

    // No value means no filtering at all, which differs from an empty vector: that would filter
    // out every alias.
    std::optional<std::vector<ServiceInstance>> filter;
    if (by_id) {
      const std::string id = context.String("instance-id");
      ui.Say(
          runtime::i18n::T("Retrieving service aliases of the service instance {{.ID}} in resource "
                           "group {{.ResourceGroupName}} and space {{.Space}}...",
                           {{"ID", EntityNameColor(id)},
                            {"ResourceGroupName", EntityNameColor(group)},
                            {"Space", EntityNameColor(space.Name)}}));
      // Fetching the instance also checks the ID: one that cannot be resolved ends the command
      // with an error instead of an empty list.
      auto instance = instances.GetInstance(id);
      if (!instance) return Fail(instance.error());
      filter.emplace().push_back(std::move(*instance));
    } else if (by_name) {
      const std::string name = context.String("instance-name");
      ui.Say(
          runtime::i18n::T("Retrieving service aliases of the service instance named {{.Name}} in "
                           "resource group {{.ResourceGroupName}} and space {{.Space}}...",
                           {{"Name", EntityNameColor(name)},
                            {"ResourceGroupName", EntityNameColor(group)},
                            {"Space", EntityNameColor(space.Name)}}));
      // Every instance of that name takes part in the filter, so the user is not asked to choose
      // and the aliases of namesakes are listed together.
      auto found = FindServiceInstancesByName(instances, config, name);
      if (!found) return Fail(found.error());
      filter = std::move(*found);
    } else {
      ui.Say(runtime::i18n::T(
          "Retrieving service aliases in resource group {{.ResourceGroupName}} and "
          "space {{.Space}}...",
          {{"ResourceGroupName", EntityNameColor(group)}, {"Space", EntityNameColor(space.Name)}}));
    }
    // The request covers the whole space whatever the flags say; the narrowing to instances
    // happens afterwards in memory.
    auto aliases = locator.ServiceAliasRepository().AliasesInSpace(space.GUID);
    if (!aliases) return Fail(aliases.error());
    // Either branch moves the fetched list out, so aliases must not be read after this statement.
    std::vector<ServiceAlias> shown =
        filter ? FilterAliasesByInstance(std::move(*aliases), *filter) : std::move(*aliases);
    return ShowAliases(shown);
  }

 private:
  Status ShowAliases(const std::vector<ServiceAlias>& aliases) {
    sdk::terminal::UI& ui = services_.UI();
    // Covers both a space without aliases and a filter that kept none. It counts as success,
    // though OK is not printed, and no instance is looked up.
    if (aliases.empty()) {
      ui.Say(runtime::i18n::T("No service aliases was found."));
      return {};
    }
    // One look-up per distinct instance.
    std::map<std::string, std::string> instance_names;
    auto& instances = services_.Locator().ServiceInstanceRepository();
    for (const ServiceAlias& alias : aliases) {
      // Five aliases spread over two instances thus cause two requests, not five.
      if (instance_names.contains(alias.ServiceInstanceId)) continue;
      auto instance = instances.GetInstance(alias.ServiceInstanceId);
      // All names are resolved before OK and the table, so one unreadable instance fails the whole
      // listing rather than leaving it half printed.
      if (!instance) return Fail(InstanceOfAliasFailed(instance.error()));
      instance_names[alias.ServiceInstanceId] = instance->Name;
    }
    ui.Ok();
    ui.Say("");
    auto table = ui.Table({runtime::i18n::T("Name"), runtime::i18n::T("State"),
                           runtime::i18n::T("Service Instance"), runtime::i18n::T("Tags")});
    for (const ServiceAlias& alias : aliases) {
      // The loop above has stored a name for each of these IDs, so the subscript finds an entry
      // and does not insert an empty one. Tags are joined by a bare comma here, while the details
      // table uses a comma and a space.
      table->Add({alias.Name, alias.State, instance_names[alias.ServiceInstanceId],
                  toolkit::Join(alias.Tags, ",")});
    }
    table->Print();
    return {};
  }

  // Held by reference, so the services must outlive the command.
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceAliasesFlags[] = {
    {.Name = "instance-id",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "ID of the belonging service instance."},
    {.Name = "instance-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of the belonging service instance."},
};

// Takes no arguments: an instance is named only through the flags. Run uses the group and space
// unchecked, so both are required here, even for a plain listing.
constexpr CommandDefinition kServiceAliases = {
    .Metadata =
        {.Namespace = "resource",
         .Name = "service-aliases",
         .Description = "List aliases for a service instance",
         .Usage = "${COMMAND_NAME} resource service-aliases [ --instance-id ID | --instance-name "
                  "NAME ]",
         .Flags = kServiceAliasesFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.ResourceGroupTargeted = true, .SpaceTargeted = true},
    .Make = &Make<ServiceAliases>,
};

}  // namespace zt::commands::resource
