// What the service alias commands share: the instances of one name in the targeted
// resource group and the details table of one alias.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/models/resource/service_alias.h"
#include "api/models/resource/service_instance.h"
#include "sdk/crn/crn.h"
#include "toolkit/error.h"

namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::api::repositories {
class ServiceInstanceRepository;
}

namespace zt::commands::resource {

// The alias commands' "Service instance 'NAME' was not found.", and their refusal of both
// (or neither) of "--instance-id" and "--instance-name": the line, then wrong usage.
Error AliasInstanceNotFound(const std::string& name);
Status EitherInstanceIdOrName(sdk::terminal::UI& ui);
// "Could not get service instance of alias.\n" and the cause.
Error InstanceOfAliasFailed(const Error& cause);

// Every instance of exactly that name in the targeted resource group, in the service's order;
// none is AliasInstanceNotFound.
Result<std::vector<api::models::resource::ServiceInstance>> FindServiceInstancesByName(
    api::repositories::ServiceInstanceRepository& repository,
    const sdk::configuration::core_config::Reader& config, const std::string& name);

// crn:v1:<cloud name>:<cloud type>:zantrel:<region name>:o/<org>::cf-space:<space>.
sdk::crn::CRN GenerateSpaceCRN(const sdk::configuration::core_config::Reader& config,
                               const std::string& org_guid, const std::string& space_guid);

// The user's pick among instances that share a name; an empty answer is no instance (after
// an empty line) and no error.
Result<std::optional<api::models::resource::ServiceInstance>> PromptForInstances(
    sdk::terminal::UI& ui, const std::vector<api::models::resource::ServiceInstance>& instances);

// ID, Name, State, Service Instance, Space, Tags (", ") and Parameters as indented JSON.
Status PrintServiceAlias(sdk::terminal::UI& ui, const api::models::resource::ServiceAlias& alias,
                         const std::string& instance_name, const std::string& space_name);

}  // namespace zt::commands::resource
