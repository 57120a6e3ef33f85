/*
 * Gathers helpers for commands that work on service instances: finding one by name, wording the
 * usual errors and turning roles, locations and tags into text. FindServiceInstance is the main
 * path; it queries by resource group and name and calls ChooseServiceInstance only when several
 * match and `force` is off. Failures are returned as values for the caller to pass on, and no
 * state is kept between calls.
 */
#include "commands/resource/resource_kit.h"

#include "api/repositories/service_instance_repository.h"
#include "commands/kit/chooser.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "sdk/terminal/color.h"
#include "sdk/terminal/ui.h"
#include "toolkit/text.h"

namespace zt::commands::resource {

using api::models::resource::ServiceInstance;

// The switch has no default, which lets a compiler warn when a new role lacks a case. A value
// outside the four, say 9 from a cast, drops through to the error "unrecognized role: 9".
Result<std::string> Name(Role role) {
  switch (role) {
    case Role::kViewer:
      return std::string("Viewer");
    case Role::kOperator:
      return std::string("Operator");
    case Role::kEditor:
      return std::string("Editor");
    case Role::kAdministrator:
      return std::string("Administrator");
  }
  return Fail("unrecognized role: " + std::to_string(static_cast<int>(role)));
}

Result<ServiceInstance> ChooseServiceInstance(const sdk::rest::Listing<ServiceInstance>& instances,
                                              sdk::terminal::UI& ui) {
  ui.Say("");
  ui.Say(runtime::i18n::T("Multiple service instances found. Please select one:"));
  kit::NumberedChoice choice;
  choice.headers = {"ID", runtime::i18n::T("Name"), runtime::i18n::T("Service Plan ID"),
                    runtime::i18n::T("Created At")};
  for (const ServiceInstance& instance : instances) {
    // Stays empty when the metadata or its creation time is absent, so the row still has four
    // cells and the columns line up.
    std::string created;
    if (instance.Metadata && instance.Metadata->CreatedAt) {
      created = toolkit::FormatRecordTime(*instance.Metadata->CreatedAt);
    }
    choice.rows.push_back({instance.ID(), instance.Name, instance.ServicePlanId, created});
  }
  auto chosen = kit::ChooseNumbered(ui, choice);
  if (!chosen) return Fail(chosen.error());
  // The index is valid for the listing because one row was added per instance, in the same order.
  return instances[*chosen];
}

// Prints the explanation itself, since the returned error tells only that the usage was invalid.
Status NothingToUpdate(sdk::terminal::UI& ui) {
  ui.Failed(runtime::i18n::T("Specify at least one attribute to be updated"));
  return Fail(runtime::error_kinds::ErrInvalidUsage());
}

Error ServiceInstanceNotFound(std::string_view name) {
  return Error(runtime::i18n::T("Service instance {{.Name}} was not found",
                                {{"Name", sdk::terminal::EntityNameColor(name)}}));
}

// No match is an error, one is returned without a question, and several either fail under `force`
// or go to the user.
Result<ServiceInstance> FindServiceInstance(
    api::repositories::ServiceInstanceRepository& repository, sdk::terminal::UI& ui,
    const std::string& resource_group_id, const std::string& name, bool force) {
  api::models::resource::ServiceInstanceQuery query;
  query.ResourceGroupId = resource_group_id;
  query.Name = name;
  auto instances = repository.ListInstances(query);
  if (!instances) return Fail(instances.error());
  if (instances->empty()) {
    return Fail(ServiceInstanceNotFound(name));
  }
  // The instance is moved out of the listing, which is local and not used again.
  if (instances->size() == 1) return std::move(instances->front());
  if (force) return Fail(runtime::i18n::T("Multiple service instances found."));
  return ChooseServiceInstance(*instances, ui);
}

// Removes one prefix at most, because the loop returns at the first hit: "staging-east" gives
// "east", but "staging-staging-east" gives "staging-east". Other text is returned whole.
std::string TrimLocationPrefix(std::string_view text) {
  for (std::string_view prefix : {std::string_view("zantrel-"), std::string_view("staging-")}) {
    if (text.starts_with(prefix)) return std::string(text.substr(prefix.size()));
  }
  return std::string(text);
}

// The target CRN's resource part comes first, with its prefix trimmed. RegionId is the fallback
// when that part is empty, and it is returned as it stands.
std::string GetInstanceLocation(const ServiceInstance& instance) {
  const std::string_view target = instance.TargetCrn.Resource();
  if (!target.empty()) return TrimLocationPrefix(target);
  return instance.RegionId;
}

// The tags "a" and "b" become "a, b", in the order given.
std::string JoinTags(const std::vector<std::string>& tags) { return toolkit::Join(tags, ", "); }

}  // namespace zt::commands::resource
