// resource service-instance: every instance of one name in the targeted resource group,
// optionally of one location, as one block of fields each, or their IDs alone.
#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_catalog_repository.h"
#include "api/repositories/resource_group_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/resource_kit.h"
#include "commands/shared_services.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceInstance;
using sdk::terminal::EntityNameColor;

// Lists by name and resource group, narrows by location on this side, then prints one table per
// instance or just the IDs. Several instances may share a name, so the code handles a list
// throughout and never picks one. CompleteInstancesInfo must run before the tables, as it fills in
// the names they show.
class ServiceInstanceDetails final : public Command {
 public:
  explicit ServiceInstanceDetails(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    // Whether the flag was given is kept apart from its value. An explicit empty location still
    // filters, and then keeps only instances whose own location is empty.
    const bool by_location = context.IsSet("location");
    const std::string location = context.String("location");
    const bool ids_only = context.Bool("id");

    sdk::terminal::UI& ui = services_.UI();
    if (!ids_only) {
      ui.Say(runtime::i18n::T(
          "Retrieving service instance {{.Name}} in resource group "
          "{{.ResourceGroupName}} under account {{.AccountName}} as {{.Username}}...",
          {{"Name", EntityNameColor(name)},
           {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
           {"AccountName", EntityNameColor(config.Account().Name)},
           {"Username", EntityNameColor(config.Username())}}));
    }
    // Only the group and the name go into the query; the location is not part of it and is checked
    // in the loop below.
    api::models::resource::ServiceInstanceQuery query;
    query.ResourceGroupId = config.ResourceGroup().GUID;
    query.Name = name;
    auto instances = services_.Locator().ServiceInstanceRepository().ListInstances(query);
    if (!instances) return Fail(instances.error());
    std::vector<ServiceInstance> kept;
    for (ServiceInstance& instance : *instances) {
      // Without the flag every instance passes. With it the location must be equal as a whole:
      // "us-south" does not match an instance in "us-south-1".
      if (!by_location || GetInstanceLocation(instance) == location) {
        // Moves the instance out of the listing, so from here on only kept may be read.
        kept.push_back(std::move(instance));
      }
    }
    // Covers both an empty listing and one in which the location filter removed everything. Past
    // this point kept holds at least one instance.
    if (kept.empty()) {
      return Fail(ServiceInstanceNotFound(name));
    }
    // Leaves before the names are completed, because the IDs need none of those look-ups. Neither
    // Ok nor a label is printed, so the output is one ID per line.
    if (ids_only) {
      for (const ServiceInstance& instance : kept) ui.Say(instance.ID());
      return {};
    }
    // Changes the instances in place. It returns no status: a name that cannot be found must not
    // keep the user from seeing the rest.
    CompleteInstancesInfo(kept);
    ui.Ok();
    for (const ServiceInstance& instance : kept) {
      // A new table for each instance keeps the blocks apart, with labels in the first column
      // instead of headings.
      auto table = ui.Table({"", ""});
      table->Add({runtime::i18n::T("Name:"), instance.Name});
      table->Add({"ID:", instance.ID()});
      table->Add({runtime::i18n::T("Location:"), GetInstanceLocation(instance)});
      table->Add({runtime::i18n::T("Service Name:"), instance.ServiceName});
      table->Add({runtime::i18n::T("Service Plan Name:"), instance.ServicePlanName});
      table->Add({runtime::i18n::T("Resource Group Name:"), instance.ResourceGroupName});
      table->Add({runtime::i18n::T("State:"), instance.State});
      table->Add({runtime::i18n::T("Type:"), instance.Type});
      table->Add({runtime::i18n::T("Tags:"), JoinTags(instance.Tags)});
      table->Print();
    }
    return {};
  }

 private:
  // The names the controller does not send; a look-up that fails leaves its field empty.
  void CompleteInstancesInfo(std::vector<ServiceInstance>& instances) {
    api::repositories::RepositoryLocator& locator = services_.Locator();
    // Makes three look-ups per instance and remembers none of them, so two instances of the same
    // plan cost six calls here.
    for (ServiceInstance& instance : instances) {
      auto service_name = locator.ResourceCatalogRepository().GetServiceName(instance.ServiceId);
      // Assigned in either case, so a failed look-up also clears any value the instance came with;
      // the plan name below works the same way.
      instance.ServiceName = service_name ? *service_name : std::string();
      auto plan_name =
          locator.ResourceCatalogRepository().GetServicePlanName(instance.ServicePlanId);
      instance.ServicePlanName = plan_name ? *plan_name : std::string();
      auto group = locator.ResourceGroupRepository().Get(instance.ResourceGroupId);
      // Written only on success, unlike the two names above: after a failure the field keeps the
      // value it had before.
      if (group) instance.ResourceGroupName = group->Name;
    }
  }

  SharedServices& services_;
};

}  // namespace

// Both flags narrow what is shown and can be combined: "--location" chooses the instances and
// "--id" reduces each of them to its ID.
constexpr runtime::command_registry::FlagDefinition kServiceInstanceFlags[] = {
    {.Name = "location", .Kind = cmdline::FlagKind::kString, .Usage = "Filter by location"},
    {.Name = "id", .Kind = cmdline::FlagKind::kBool, .Usage = "Display the ID of service instance"},
};

// Needs a resource group but no space, since the query is limited by group alone. Exactly(1) backs
// the unchecked Arg(0) in Run.
constexpr CommandDefinition kServiceInstance = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-instance",
                 .Description = "Show details of a service instance",
                 .Usage =
                     "${COMMAND_NAME} resource service-instance NAME [--location LOCATION] [--id]",
                 .Flags = kServiceInstanceFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(1),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceInstanceDetails>,
};

}  // namespace zt::commands::resource
