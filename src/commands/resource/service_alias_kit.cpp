/*
 * Supplies the steps that the alias commands have in common: turning a name into instances,
 * letting the user pick one, building the CRN of a space, and printing an alias. A name search
 * goes through FindServiceInstancesByName, whose result is never empty on success and can be
 * handed to PromptForInstances when it holds several. The functions keep no state between calls;
 * configuration, repository and terminal come in as arguments.
 */
#include "commands/resource/service_alias_kit.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "api/repositories/service_instance_repository.h"
#include "commands/resource/resource_kit.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/ui.h"
#include "toolkit/json_writer.h"

namespace zt::commands::resource {

// The name is quoted but not coloured, unlike in ServiceInstanceNotFound.
Error AliasInstanceNotFound(const std::string& name) {
  return Error(runtime::i18n::T("Service instance '{{.Name}}' was not found.", {{"Name", name}}));
}

Status EitherInstanceIdOrName(sdk::terminal::UI& ui) {
  ui.Say(runtime::i18n::T("Specify either '--instance-id' or '--instance-name'."));
  return Fail(runtime::error_kinds::ErrInvalidUsage());
}

Error InstanceOfAliasFailed(const Error& cause) {
  return Error(runtime::i18n::T("Could not get service instance of alias.\n") + cause.message());
}

Result<std::vector<api::models::resource::ServiceInstance>> FindServiceInstancesByName(
    api::repositories::ServiceInstanceRepository& repository,
    const sdk::configuration::core_config::Reader& config, const std::string& name) {
  api::models::resource::ServiceInstanceQuery query;
  query.ResourceGroupId = config.ResourceGroup().GUID;
  query.Name = name;
  auto found = repository.ListInstances(query);
  if (!found) return Fail(found.error());
  // Turning an empty listing into an error lets callers use front() without a check of their own.
  if (found->empty()) return Fail(AliasInstanceNotFound(name));
  return std::move(*found).Flatten();
}

sdk::crn::CRN GenerateSpaceCRN(const sdk::configuration::core_config::Reader& config,
                               const std::string& org_guid, const std::string& space_guid) {
  // The service instance segment is not set, hence the empty place before the resource type:
  // organization o1 and space s1 end the CRN in "o/o1::cf-space:s1".
  sdk::crn::CRN crn;
  crn.Scheme = "crn";
  crn.Version = "v1";
  crn.CName = config.CloudName();
  crn.CType = config.CloudType();
  crn.ServiceName = "zantrel";
  crn.Region = config.Region().Name;
  crn.ScopeType = "o";
  crn.Scope = org_guid;
  crn.ResourceType = "cf-space";
  crn.Resource = space_guid;
  return crn;
}

Result<std::optional<api::models::resource::ServiceInstance>> PromptForInstances(
    sdk::terminal::UI& ui, const std::vector<api::models::resource::ServiceInstance>& instances) {
  std::vector<std::string> choices;
  // Keeps choices[i] as the label of instances[i], which the matching loop below depends on. The
  // ID is part of the label because the names are the same.
  for (const auto& instance : instances) {
    choices.push_back(runtime::i18n::T(
        "ID: {{.ID}}, Name: {{.Name}}, Service Plan ID: {{.PlanID}}",
        {{"ID", instance.ID()}, {"Name", instance.Name}, {"PlanID", instance.ServicePlanId}}));
  }
  ui.Say("");
  sdk::terminal::PromptOptions options;
  options.hide_default = true;
  std::string answer;
  auto asked = ui.ChoicesPrompt(
                     runtime::i18n::T("Multiple service instances found. Select one to continue:"),
                     choices, std::move(options))
                   .Resolve(&answer);
  if (!asked) return Fail(asked.error());
  if (answer.empty()) {
    ui.Say("");
    return std::nullopt;
  }
  // The prompt gives back the chosen label, not its position, so the label is compared to find the
  // index: the third label leads to instances[2].
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == answer) return instances[i];
  }
  // An answer equal to no label counts as no pick, just like an empty one.
  return std::nullopt;
}

Status PrintServiceAlias(sdk::terminal::UI& ui, const api::models::resource::ServiceAlias& alias,
                         const std::string& instance_name, const std::string& space_name) {
  // Stays empty for an alias without parameters; the row is still printed, with an empty value.
  std::string parameters;
  if (!alias.Parameters.empty()) {
    toolkit::JsonWriteOptions options;
    options.indent = "   ";
    options.sort_keys = true;
    options.escape_html = true;
    // The tree keeps the numbers as the controller sent them, integers exactly.
    auto written = toolkit::WriteJson(alias.Parameters.value(), options);
    // The JSON is written before the table is started, so a failure here prints no part of the
    // table.
    if (!written) return Fail(written.error());
    parameters = *written;
  }
  // Two empty headings give a plain table of labels and values.
  auto table = ui.Table({"", ""});
  table->Add({runtime::i18n::T("ID:"), alias.Id});
  table->Add({runtime::i18n::T("Name:"), alias.Name});
  table->Add({runtime::i18n::T("State"), alias.State});
  table->Add({runtime::i18n::T("Service Instance:"), instance_name});
  table->Add({runtime::i18n::T("Space:"), space_name});
  table->Add({runtime::i18n::T("Tags:"), JoinTags(alias.Tags)});
  table->Add({runtime::i18n::T("Parameters:"), parameters});
  table->Print();
  return {};
}

}  // namespace zt::commands::resource
