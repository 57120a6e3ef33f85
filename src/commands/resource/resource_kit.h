// What the resource commands share: the role names, the numbered choice among service
// instances of one name, the finding of one instance by name in the targeted resource group,
// and the location rule by which instances are shown and filtered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/models/resource/service_instance.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::api::repositories {
class ServiceInstanceRepository;
}

namespace zt::commands::resource {

enum class Role : int { kViewer = 1, kOperator = 2, kEditor = 3, kAdministrator = 4 };

// "Viewer", "Operator", "Editor", "Administrator"; any other value is "unrecognized role: N".
Result<std::string> Name(Role role);

// Asks the user to pick one of two or more instances; the error only when the answer
// cannot be read.
Result<api::models::resource::ServiceInstance> ChooseServiceInstance(
    const sdk::rest::Listing<api::models::resource::ServiceInstance>& instances,
    sdk::terminal::UI& ui);

// "Service instance NAME was not found", the name coloured.
Error ServiceInstanceNotFound(std::string_view name);

// The instance of exactly that name in the resource group: none is ServiceInstanceNotFound, several
// are "Multiple service instances found." with `force`, else the user's choice.
Result<api::models::resource::ServiceInstance> FindServiceInstance(
    api::repositories::ServiceInstanceRepository& repository, sdk::terminal::UI& ui,
    const std::string& resource_group_id, const std::string& name, bool force);

// An update given nothing to change: "FAILED" and "Specify at least one attribute to be
// updated", then the wrong-usage error.
Status NothingToUpdate(sdk::terminal::UI& ui);

// Without one leading "zantrel-" or else "staging-" (case-sensitive).
std::string TrimLocationPrefix(std::string_view text);
// The resource segment of the target CRN without its prefix, or the region ID unchanged
// when that segment is empty.
std::string GetInstanceLocation(const api::models::resource::ServiceInstance& instance);
// The tags joined by ", ".
std::string JoinTags(const std::vector<std::string>& tags);

}  // namespace zt::commands::resource
