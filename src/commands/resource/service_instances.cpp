// resource service-instances: the instances of the targeted resource group, optionally of
// one catalog service and one location, as a short or a long table.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_catalog_repository.h"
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

// Builds a query from the targeted resource group and, if asked, a catalog service, then walks the
// instances through a callback that filters by location and fills a table. The service filter goes
// into the query, while the location filter is applied here to each instance delivered. The
// callback shares the table and the count of kept rows with Run, which looks at them only after
// the listing has ended without an error.
class ServiceInstances final : public Command {
 public:
  explicit ServiceInstances(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    // Whether a filter applies is decided by the flag being set, not by its text being non-empty;
    // the two booleans also choose the message below.
    const bool by_location = context.IsSet("location");
    const std::string location = context.String("location");
    const bool by_service = context.IsSet("service-name");
    const std::string service_name = context.String("service-name");

    api::models::resource::ServiceInstanceQuery query;
    query.ResourceGroupId = config.ResourceGroup().GUID;
    // The query takes a service ID while the user gives a name, so the catalog translates it
    // first. This happens before the progress message, so an unknown service fails without one.
    if (by_service) {
      auto id = services_.Locator().ResourceCatalogRepository().GetServiceID(service_name);
      if (!id) return Fail(id.error());
      // An empty ID without an error is taken as no match. Stopping here keeps an empty ID from
      // reaching the query.
      if (id->empty()) {
        return Fail(runtime::i18n::T("Service {{.Name}} was not found.",
                                     {{"Name", EntityNameColor(service_name)}}));
      }
      query.ServiceId = *id;
    }

    runtime::i18n::Fields fields{
        {"ServiceName", EntityNameColor(service_name)},
        {"Location", EntityNameColor(location)},
        {"ResourceGroupName", EntityNameColor(config.ResourceGroup().Name)},
        {"AccountName", EntityNameColor(config.Account().Name)},
        {"Username", EntityNameColor(config.Username())}};
    sdk::terminal::UI& ui = services_.UI();
    // The case of both flags has to be tested first, since either of the next two branches would
    // also accept it and leave the other filter out of the message. Each case hands T a whole
    // sentence; fields holds the values for all four, including ones a given sentence does not
    // use.
    if (by_service && by_location) {
      ui.Say(
          runtime::i18n::T("Retrieving service instances containing service {{.ServiceName}} in "
                           "resource group {{.ResourceGroupName}} and location {{.Location}} under "
                           "account {{.AccountName}} as {{.Username}}...",
                           fields));
    } else if (by_service) {
      ui.Say(
          runtime::i18n::T("Retrieving service instances containing service {{.ServiceName}} in "
                           "resource group {{.ResourceGroupName}} and all location under account "
                           "{{.AccountName}} as {{.Username}}...",
                           fields));
    } else if (by_location) {
      ui.Say(runtime::i18n::T(
          "Retrieving service instances in resource group {{.ResourceGroupName}} and "
          "location {{.Location}} under account {{.AccountName}} as {{.Username}}...",
          fields));
    } else {
      ui.Say(runtime::i18n::T(
          "Retrieving service instances in resource group {{.ResourceGroupName}} and "
          "all location under account {{.AccountName}} as {{.Username}}...",
          fields));
    }

    // The rows are made as the pages come, and shown once the listing is whole.
    const bool long_form = context.IsSet("long");
    std::vector<std::string> headers{runtime::i18n::T("Name"), runtime::i18n::T("Location"),
                                     runtime::i18n::T("State"), runtime::i18n::T("Type"),
                                     runtime::i18n::T("Tags")};
    // The long form puts ID in front, making six headers instead of five. The row code below
    // counts on ID being the first column.
    if (long_form) headers.insert(headers.begin(), runtime::i18n::T("ID"));
    auto table = ui.Table(std::move(headers));
    std::size_t kept = 0;
    auto listed = services_.Locator().ServiceInstanceRepository().EachInstance(
        query, [&](const ServiceInstance& instance) {
          const std::string instance_location = GetInstanceLocation(instance);
          // An instance elsewhere is skipped before it is counted, so kept matches the rows in the
          // table. The comparison is exact, so a difference in case or a partial name does not
          // match.
          if (by_location && instance_location != location) return;
          ++kept;
          const std::string tags = JoinTags(instance.Tags);
          // Metadata can be absent, and reading Id through it then would be undefined; such an
          // instance gets an empty ID cell and is still listed.
          const std::string_view id =
              instance.Metadata ? instance.Metadata->Id : std::string_view();
          // The row holds views, not strings. Those of the location and the tags point into locals
          // of this callback and are dead once it returns, so the row must not be kept beyond the
          // call.
          const std::string_view row[] = {
              id, instance.Name, instance_location, instance.State, instance.Type, tags};
          // The row is built with six cells either way. The long form passes all six from index 0;
          // the short form starts at index 1 and passes five, name to tags, in step with the five
          // headers. A new column has to be added to headers and row at the same place.
          table->AddRow(std::span(row).subspan(long_form ? 0 : 1));
        });
    // A failure partway drops the rows gathered so far: the error is returned and no partial table
    // appears.
    if (!listed) return Fail(listed.error());
    ui.Ok();
    // The count is taken after the location filter. With three instances in the group and none in
    // the wanted location, kept is 0 and the message is shown in place of a table with headers
    // alone. An empty result is still a success.
    if (kept == 0) {
      ui.Say(runtime::i18n::T("No service instance found."));
      return {};
    }
    table->Print();
    return {};
  }

 private:
  SharedServices& services_;
};

}  // namespace

constexpr runtime::command_registry::FlagDefinition kServiceInstancesFlags[] = {
    {.Name = "service-name",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "Name of belonging service"},
    {.Name = "location", .Kind = cmdline::FlagKind::kString, .Usage = "Filter by location"},
    {.Name = "long", .Kind = cmdline::FlagKind::kBool, .Usage = "Show additional fields in output"},
};

// The command takes no arguments, as the filters are flags, but it needs a targeted resource group
// because the query is always bound to its GUID.
constexpr CommandDefinition kServiceInstances = {
    .Metadata = {.Namespace = "resource",
                 .Name = "service-instances",
                 .Description = "List service instances",
                 .Usage =
                     "${COMMAND_NAME} resource service-instances [--service-name SERVICE_NAME] "
                     "[--location LOCATION] [--long]",
                 .Flags = kServiceInstancesFlags,
                 .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(0),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceInstances>,
};

}  // namespace zt::commands::resource
