// resource service-instance-create: finds the catalog service and plan by name or ID,
// picks the plan's deployment at the requested location and creates the instance in the
// targeted resource group.
#include <nlohmann/json.hpp>

#include "api/repositories/repository_locator.h"
#include "api/repositories/resource_catalog_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "commands/kit/home_path.h"
#include "commands/requirements.h"
#include "commands/resource/resource_commands.h"
#include "commands/resource/resource_kit.h"
#include "commands/shared_services.h"
#include "platform/env.h"
#include "platform/files.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_parser.h"
#include "toolkit/json_record.h"
#include "toolkit/json_writer.h"
#include "toolkit/product.h"
#include "toolkit/text.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::Service;
using api::models::resource::ServiceDeployment;
using sdk::terminal::EntityNameColor;

// The bytes of a parameters value: a file after "@" ("~" standing for the home
// directory), else the value itself.
Result<std::string> GetJsonParameter(const std::string& value) {
  // The "@" decides the case: "@~/p.json" means the file p.json in the home directory, while
  // {"a":1} is returned as it stands.
  if (!value.starts_with("@")) return value;
  // Skips the "@" so that "~" comes first in the path that is expanded. A failed expansion is
  // returned before any file is read.
  auto path = kit::ExpandHomeDir(value.substr(1), platform::GetEnv);
  if (!path) return Fail(path.error());
  return platform::ReadWholeFile(*path);
}

// One JSON object (null meaning none). Members go out in sorted order at every level and
// numbers as they were typed, integers beyond a double's precision included.
Result<api::models::resource::JsonObject> DecodeParameters(const std::string& text) {
  auto sorted = toolkit::ParseJsonSorted(text);
  if (!sorted) return Fail(sorted.error());
  // An ordered_json object keeps its members in insertion order. Built from the sorted tree it
  // therefore stays sorted, where parsing the text straight into it would keep the typed order.
  nlohmann::ordered_json tree(*sorted);
  api::models::resource::JsonObject parameters;
  // Checks the shape as well as converting: text that is valid JSON but cannot be decoded as an
  // object fails here.
  Status decoded = toolkit::DecodeJsonValue(tree, &parameters);
  if (!decoded) return Fail(decoded.error());
  // A number beyond a double's range reads as infinite and could not be sent: refuse it now.
  if (auto written = toolkit::WriteJson(tree); !written) return Fail(written.error());
  return parameters;
}

// Colors each name before joining, so the commas between them stay plain.
std::string GetLocationsString(const std::vector<std::string>& locations) {
  std::vector<std::string> colored;
  colored.reserve(locations.size());
  for (const std::string& location : locations) colored.push_back(EntityNameColor(location));
  return toolkit::Join(colored, ", ");
}

// Lets the user choose when a name fits several catalog entries. The prompt answers with the text
// of a choice, not its position, so the texts are matched back to the services by index; choices
// and services must stay in the same order.
Result<Service> PromptForServices(sdk::terminal::UI& ui, const std::vector<Service>& services) {
  std::vector<std::string> choices;
  for (const Service& service : services) {
    // The ID is part of the text so that entries with the same name and kind can be told apart,
    // both by the user and by the comparison below.
    choices.push_back(
        runtime::i18n::T("Name: {{.Name}}, ID: {{.ID}}, Kind: {{.Kind}},",
                         {{"Name", service.Name}, {"ID", service.ID}, {"Kind", service.Kind}}));
  }
  ui.Say("");
  sdk::terminal::PromptOptions options;
  options.hide_default = true;
  std::string answer;
  auto asked =
      ui.ChoicesPrompt(runtime::i18n::T("Multiple services found. Select one to continue:"),
                       choices, std::move(options))
          .Resolve(&answer);
  if (!asked) return Fail(asked.error());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // An empty answer counts as no choice. The first equal text wins, and its index is also the
    // index of the service.
    if (!answer.empty() && choices[i] == answer) return services[i];
  }
  ui.Say("");
  // No choice yields a default-constructed Service, not an error. Only a prompt that failed is
  // reported as one.
  return Service{};
}

// Run narrows step by step: service, then plan within the service, then the plan's deployment at
// the location. The request is filled from these results and sent only at the end, so any earlier
// failure means that no creation was requested. The two static helpers hold the choices that have
// several outcomes.
class ServiceInstanceCreate final : public Command {
 public:
  explicit ServiceInstanceCreate(SharedServices& services) : services_(services) {}

  Status Run(cmdline::Context& context) override {
    auto& config = services_.Config();
    const std::string name = context.Arg(0);
    const std::string service_text = context.Arg(1);
    const std::string plan_text = context.Arg(2);
    const std::string location = context.Arg(3);

    api::models::resource::CreateServiceInstanceRequest request;
    // The parameters are read before anything is printed or looked up, so a missing file or
    // malformed JSON fails at once. Without the flag the request keeps its default parameters.
    if (context.IsSet("parameters")) {
      auto bytes = GetJsonParameter(context.String("parameters"));
      if (!bytes) return Fail(bytes.error());
      auto parameters = DecodeParameters(*bytes);
      if (!parameters) return Fail(parameters.error());
      request.Parameters = std::move(*parameters);
    }

    sdk::terminal::UI& ui = services_.UI();
    ui.Say(
        runtime::i18n::T("Creating service instance {{.Name}} in resource group {{.GroupName}} of "
                         "account {{.AccountName}} as {{.Username}}...",
                         {{"Name", EntityNameColor(name)},
                          {"GroupName", EntityNameColor(config.ResourceGroup().Name)},
                          {"AccountName", EntityNameColor(config.Account().Name)},
                          {"Username", EntityNameColor(config.Username())}}));

    api::repositories::ResourceCatalogRepository& catalog =
        services_.Locator().ResourceCatalogRepository();
    // May stop to ask the user when the name is ambiguous, which is why the helper is given the
    // terminal.
    auto service = FindService(catalog, ui, service_text);
    if (!service) return Fail(service.error());
    // Checked on the chosen service, before the plan and deployment look-ups, which would be of no
    // use for an inactive one.
    if (!service->Active) {
      return Fail(runtime::i18n::T("Service {{.Name}} is not active.",
                                   {{"Name", EntityNameColor(service_text)}}));
    }
    // The metadata is a variant, and only the service alternative can be created by this command.
    // Other kinds get a hint to use another command instead of a failure further on.
    if (!std::holds_alternative<api::models::resource::ServiceResourceMetadata>(
            service->GetMetadata())) {
      return Fail(runtime::i18n::T(
          "Cannot create instance of service {{.Name}}\nUse '{{.CLI}} service create' if the "
          "service is a Cloud Foundry service",
          {{"Name", EntityNameColor(service_text)}, {"CLI", toolkit::CLIName()}}));
    }

    // Three outcomes: an error ends the command, a non-empty ID is used as it is, and an empty one
    // means that no plan of this service bears the name.
    auto plan_id = catalog.GetServicePlanID(*service, plan_text);
    if (!plan_id) return Fail(plan_id.error());
    if (plan_id->empty()) {
      // The text may still be a plan ID. The look-up only proves that such a plan exists; its
      // record is not used further, and the text itself becomes the ID.
      auto plan = catalog.GetServicePlan(plan_text);
      if (!plan) return Fail(plan.error());
      *plan_id = plan_text;
    }

    auto deployments = catalog.ListDeployments(*plan_id);
    if (!deployments) return Fail(deployments.error());
    // Handled apart from a wrong location, because the message for that case lists the valid
    // locations and here there would be none to list.
    if (deployments->empty()) {
      return Fail(runtime::i18n::T("No deployment found for service plan {{.Name}}.",
                                   {{"Name", EntityNameColor(plan_text)}}));
    }
    auto deployment = PickDeployment(*deployments, service_text, plan_text, location);
    if (!deployment) return Fail(deployment.error());

    request.Name = name;
    request.ServicePlanId = *plan_id;
    request.ResourceGroupId = config.ResourceGroup().GUID;
    // The value is split at commas, so "a,b" gives the two tags "a" and "b". Without the flag the
    // tags keep their default.
    if (context.IsSet("tags")) request.Tags = toolkit::Split(context.String("tags"), ",");
    // The location reaches the request only through this CRN; the text the user typed was needed
    // just to pick the deployment.
    request.TargetCrn = deployment->Metadata.Deployment.TargetCrn.Parsed();
    auto created = services_.Locator().ServiceInstanceRepository().CreateInstance(request);
    if (!created) return Fail(created.error());

    ui.Ok();
    ui.Say(runtime::i18n::T(
        "Service instance {{.Name}} was created.",
        {{"Name", EntityNameColor(name)}, {"ID", EntityNameColor(created->ID())}}));
    auto table =
        ui.Table({runtime::i18n::T("Name"), runtime::i18n::T("Location"), runtime::i18n::T("State"),
                  runtime::i18n::T("Type"), runtime::i18n::T("Tags")});
    // Shows the record that came back from the creation rather than the request, so the state and
    // location are those the repository reported.
    table->Add({created->Name, GetInstanceLocation(*created), created->State, created->Type,
                JoinTags(created->Tags)});
    table->Print();
    return {};
  }

 private:
  // By name first (children of entries included); a name no entry bears is taken as an ID.
  static Result<Service> FindService(api::repositories::ResourceCatalogRepository& catalog,
                                     sdk::terminal::UI& ui, const std::string& service_text) {
    auto found = catalog.FindByName(service_text, true);
    if (!found) {
      // Only "not found" leads on to the search by ID. Any other error, such as a failed request,
      // is returned at once, so that it is not hidden by a second look-up.
      if (!found.error().Is(ErrorKind::kModelNotFound)) return Fail(found.error());
      return catalog.Get(service_text, true);
    }
    if (found->size() > 1) return PromptForServices(ui, *found);
    // Relies on the list having at least one entry: an unknown name has to arrive as the not-found
    // error handled above, not as an empty list.
    return std::move(found->front());
  }

  // Scans for the requested location and collects the other names on the way. With deployments at
  // "us-south" and "eu-de", asking for "eu-de" sets the first aside and decides on the second;
  // asking for "jp-tok" passes both and fails with "us-south, eu-de" as the valid locations.
  static Result<ServiceDeployment> PickDeployment(const std::vector<ServiceDeployment>& deployments,
                                                  const std::string& service_text,
                                                  const std::string& plan_text,
                                                  const std::string& location) {
    std::vector<std::string> valid;
    for (const ServiceDeployment& deployment : deployments) {
      // The location is taken from the resource segment of the deployment's target CRN, with its
      // prefix trimmed so that it can be compared with what the user typed.
      std::string name = TrimLocationPrefix(deployment.Metadata.Deployment.TargetCrn.Resource());
      if (name != location) {
        valid.push_back(std::move(name));
        continue;
      }
      // The first deployment at the location settles the matter either way: a compatible one is
      // returned, and an incompatible one ends the search without trying later entries.
      if (deployment.Metadata.RCCompatible) return deployment;
      return Fail(runtime::i18n::T(
          "Cannot create instance of service {{.Name}} with service plan {{.ServicePlanName}} "
          "on Location {{.Location}}\nUse '{{.CLI}} service create' if the service is a Cloud "
          "Foundry service",
          {{"Name", EntityNameColor(service_text)},
           {"ServicePlanName", EntityNameColor(plan_text)},
           {"Location", EntityNameColor(location)},
           {"CLI", toolkit::CLIName()}}));
    }
    // Reached only when no deployment bore the location, so valid then holds the name of every
    // deployment and the user sees the full choice.
    return Fail(
        runtime::i18n::T("The location {{.Location}} you specified is not valid to the service "
                         "plan {{.ServicePlanName}}. Valid location(s) are: "
                         "{{.SupportedLocations}}.",
                         {{"Location", EntityNameColor(location)},
                          {"ServicePlanName", EntityNameColor(plan_text)},
                          {"SupportedLocations", GetLocationsString(valid)}}));
  }

  SharedServices& services_;
};

}  // namespace

// Both flags are optional, and Run tests each with IsSet before reading it, so leaving one out
// differs from passing an empty value.
constexpr runtime::command_registry::FlagDefinition kServiceInstanceCreateFlags[] = {
    {.Name = "t, tags", .Kind = cmdline::FlagKind::kString, .Usage = "Tags"},
    {.Name = "p,parameters",
     .Kind = cmdline::FlagKind::kString,
     .Usage = "JSON file or JSON string of parameters to create service instance"},
};

// The four arguments are read by position: name, service, plan, location. Exactly(4) makes the
// location mandatory, so PickDeployment needs no default. The targeted resource group becomes the
// owner of the new instance.
constexpr CommandDefinition kServiceInstanceCreate = {
    .Metadata =
        {.Namespace = "resource",
         .Name = "service-instance-create",
         .Description = "Create a service instance",
         .Usage = "${COMMAND_NAME} resource service-instance-create NAME SERVICE_NAME|SERVICE_ID "
                  "SERVICE_PLAN_NAME|SERVICE_PLAN_ID LOCATION [-t, --tags TAGS] [-p, --parameters "
                  "@JSON_FILE | JSON_STRING ]",
         .Flags = kServiceInstanceCreateFlags,
         .Fixed = runtime::command_registry::kFixedUsage},
    .Arguments = Exactly(4),
    .Requirements = {.ResourceGroupTargeted = true},
    .Make = &Make<ServiceInstanceCreate>,
};

}  // namespace zt::commands::resource
