/*
 * Turns the four source flags into a CRN, with a service ID where one is wanted, and lays out a
 * service key for the terminal. SourceOf reduces the flags to a kind and a value; GetCRN and
 * GetServiceIDAndCRN branch on that kind, fetching by ID directly and by name through a search
 * that prompts when several match. Errors of a repository or a prompt travel up in the Result,
 * while an unanswered alias prompt travels as an empty alias and not as an error. PrintKey relies
 * on PrintMap, which hands nested JSON to a recursive table printer.
 */
#include "commands/resource/service_key_kit.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "api/repositories/service_alias_repository.h"
#include "api/repositories/service_instance_repository.h"
#include "cmdline/context.h"
#include "commands/resource/resource_kit.h"
#include "runtime/i18n/i18n.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/table.h"
#include "sdk/terminal/ui.h"
#include "toolkit/format.h"
#include "toolkit/format_json.h"

namespace zt::commands::resource {
namespace {

using api::models::resource::ServiceAlias;
using api::models::resource::ServiceInstance;
using sdk::terminal::EntityNameColor;

// CountFlagNum walks this list, but SourceOf spells out its own names and the two lookups test the
// kinds again, so a new source flag has to be added in each of these places.
constexpr const char* kSourceFlags[] = {"instance-id", "instance-name", "alias-id", "alias-name"};

Error UnknownSourceType() {
  return Error(runtime::i18n::T(
      "Type should be one of 'instance-name', 'instance-id', 'alias-name' and 'alias-id'"));
}

// Each level is a finished table whose text becomes one cell of the level above.
// {"b":1,"a":{"c":2}} gives a row "a:" holding a small table with "c:" and 2, then a row "b:" with
// 1. A null, an array or an empty object at the top gives empty text.
std::string NestedText(const nlohmann::ordered_json& object) {
  if (!object.is_object() || object.empty()) return "";
  std::ostringstream buffer;
  auto table = sdk::terminal::NewTable(buffer, {"", ""});
  // Sorted, so the same object always prints the same way.
  nlohmann::json sorted = object;
  // items() only refers to the object it walks, so the sorted copy needs a name that lives as long
  // as the loop.
  for (const auto& [key, value] : sorted.items()) {
    // The conversion back to the ordered type only fits the parameter; the nested call sorts its
    // own level again. An array is not an object, so it goes to FormatValue whole, with whatever
    // objects it holds.
    std::string text = value.is_object() ? NestedText(nlohmann::ordered_json(value))
                                         : toolkit::FormatValue(toolkit::FormatArgFromJson(value));
    table->Add({key + ":", text});
  }
  table->Print();
  return buffer.str();
}

// The search is bound to the configured resource group, so an instance of the same name in another
// group is not a match.
Result<ServiceInstance> InstanceByName(api::repositories::ServiceInstanceRepository& instances,
                                       sdk::terminal::UI& ui,
                                       const sdk::configuration::core_config::Reader& config,
                                       const std::string& name) {
  api::models::resource::ServiceInstanceQuery query;
  query.ResourceGroupId = config.ResourceGroup().GUID;
  query.Name = name;
  auto found = instances.ListInstances(query);
  if (!found) return Fail(found.error());
  if (found->size() > 1) return ChooseServiceInstance(*found, ui);
  if (found->empty()) {
    return Fail(ServiceInstanceNotFound(name));
  }
  // Exactly one match is left here, so front() exists and can be moved out of the local result.
  return std::move(found->front());
}

// Filters by account, where the instance search filters by resource group. Success does not prove
// that an alias was found: after an unanswered prompt the result is an alias with an empty Id,
// which the caller has to test if it matters.
Result<ServiceAlias> AliasByName(api::repositories::ServiceAliasRepository& aliases,
                                 sdk::terminal::UI& ui,
                                 const sdk::configuration::core_config::Reader& config,
                                 const std::string& name) {
  auto found = aliases.Aliases(
      api::models::resource::ServiceAliasQueryFilter{config.Account().GUID, "", name});
  if (!found) return Fail(found.error());
  if (found->size() > 1) return PromptForAlias(ui, *found);
  if (found->empty()) {
    return Fail(runtime::i18n::T("Service alias '{{.Name}}' not found.",
                                 {{"Name", EntityNameColor(name)}}));
  }
  return std::move(found->front());
}

}  // namespace

int CountFlagNum(const cmdline::Context& context) {
  int count = 0;
  for (const char* flag : kSourceFlags) count += context.IsSet(flag) ? 1 : 0;
  return count;
}

void SayOneSourceFlag(sdk::terminal::UI& ui) {
  ui.Say(runtime::i18n::T(
      "Specify one flag in '--instance-id', '--instance-name', '--alias-id' and '--alias-name'."));
}

// Does not check that a single flag is present. With --instance-name and --alias-id both set it
// returns the instance name and drops the alias, so a caller that wants exactly one source has to
// ask CountFlagNum first.
KeySource SourceOf(const cmdline::Context& context) {
  for (const char* flag : {"instance-id", "instance-name", "alias-id"}) {
    if (context.IsSet(flag)) return {flag, context.String(flag)};
  }
  return {"alias-name", context.String("alias-name")};
}

Result<sdk::crn::CRN> GetCRN(api::repositories::ServiceInstanceRepository& instances,
                             api::repositories::ServiceAliasRepository& aliases,
                             sdk::terminal::UI& ui,
                             const sdk::configuration::core_config::Reader& config,
                             const KeySource& source) {
  if (source.kind == "instance-id" || source.kind == "instance-name") {
    auto instance = source.kind == "instance-id"
                        ? instances.GetInstance(source.value)
                        : InstanceByName(instances, ui, config, source.value);
    if (!instance) return Fail(instance.error());
    return instance->Crn.Parsed();
  }
  if (source.kind == "alias-id" || source.kind == "alias-name") {
    auto alias = source.kind == "alias-id" ? aliases.Alias(source.value)
                                           : AliasByName(aliases, ui, config, source.value);
    if (!alias) return Fail(alias.error());
    // An alias left empty by an unanswered prompt is not singled out here; its CRN is parsed like
    // any other. A caller that must tell the two apart needs the `abandoned` mark of
    // GetServiceIDAndCRN.
    return alias->CRN.Parsed();
  }
  // SourceOf yields just the four kinds, so this is reached only with a KeySource filled in some
  // other way.
  return Fail(UnknownSourceType());
}

Result<KeySourceService> GetServiceIDAndCRN(api::repositories::ServiceInstanceRepository& instances,
                                            api::repositories::ServiceAliasRepository& aliases,
                                            sdk::terminal::UI& ui,
                                            const sdk::configuration::core_config::Reader& config,
                                            const KeySource& source) {
  if (source.kind == "instance-id" || source.kind == "instance-name") {
    auto instance = source.kind == "instance-id"
                        ? instances.GetInstance(source.value)
                        : InstanceByName(instances, ui, config, source.value);
    if (!instance) return Fail(instance.error());
    return KeySourceService{instance->ServiceId, instance->Crn.Parsed()};
  }
  if (source.kind == "alias-id" || source.kind == "alias-name") {
    auto alias = source.kind == "alias-id" ? aliases.Alias(source.value)
                                           : AliasByName(aliases, ui, config, source.value);
    if (!alias) return Fail(alias.error());
    // Only the name path can prompt, so an empty Id means an unanswered choice there alone.
    // Without this return the next lookup would run with the instance ID of an empty alias.
    if (alias->Id.empty() && source.kind == "alias-name") {
      KeySourceService none;
      none.abandoned = true;
      return none;
    }
    // The service ID comes from the instance behind the alias, which costs a second lookup, while
    // the CRN stays that of the alias: the two fields describe different resources.
    auto instance = instances.GetInstance(alias->ServiceInstanceId);
    if (!instance) return Fail(instance.error());
    return KeySourceService{instance->ServiceId, alias->CRN.Parsed()};
  }
  return Fail(UnknownSourceType());
}

// The prompt gives back the chosen text and not an index, so the answer is searched in `choices`,
// which keeps the same order and length as `aliases`. The name is left out of the lines because it
// is what the aliases share.
Result<ServiceAlias> PromptForAlias(sdk::terminal::UI& ui,
                                    const std::vector<ServiceAlias>& aliases) {
  std::vector<std::string> choices;
  for (const ServiceAlias& alias : aliases) {
    choices.push_back(runtime::i18n::T(
        "ID: {{.ID}}, service instance ID: {{.ServiceInstance}}, space ID: {{.Space}}",
        {{"ID", alias.Id},
         {"ServiceInstance", alias.ServiceInstanceId},
         {"Space", alias.ScopeSpaceID()}}));
  }
  ui.Say("");
  sdk::terminal::PromptOptions options;
  options.hide_default = true;
  std::string answer;
  auto asked =
      ui.ChoicesPrompt(runtime::i18n::T("Multiple service aliases found. Select one to continue:"),
                       choices, std::move(options))
          .Resolve(&answer);
  if (!asked) return Fail(asked.error());
  if (answer.empty()) {
    ui.Say("");
    return ServiceAlias{};
  }
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (choices[i] == answer) return aliases[i];
  }
  // A text that matches no choice ends like an empty answer, with the empty alias.
  return ServiceAlias{};
}

std::string PrintMap(const api::models::resource::JsonObject& object) {
  if (object.empty()) return "";
  return NestedText(object.value());
}

// Both the metadata and the time in it may be absent; the order of the tests matters, as the
// second reads through the first.
std::string KeyCreatedAt(const api::models::resource::ServiceKey& key) {
  if (!key.Metadata || !key.Metadata->CreatedAt) return "";
  return toolkit::FormatRecordTime(*key.Metadata->CreatedAt);
}

std::string KeyNotFound(const std::string& name) {
  return runtime::i18n::T("Service key {{.Name}} was not found", {{"Name", EntityNameColor(name)}});
}

void PrintKey(const api::models::resource::ServiceKey& key, sdk::terminal::UI& ui,
              bool parameters) {
  auto table = ui.Table({"", ""});
  table->Add({runtime::i18n::T("Name:"), key.Name});
  table->Add({runtime::i18n::T("ID:"), key.ID()});
  table->Add({runtime::i18n::T("Created At:"), KeyCreatedAt(key)});
  table->Add({runtime::i18n::T("State:"), key.State});
  table->Add({runtime::i18n::T("Credentials:"), PrintMap(key.Credentials)});
  // Without `parameters` the row is left out, whereas a key with no parameters still gets the row,
  // with an empty cell.
  if (parameters) table->Add({runtime::i18n::T("Parameters:"), PrintMap(key.Parameters)});
  table->Print();
}

}  // namespace zt::commands::resource
