// What the service binding commands share: the alias of a name in a space, the application
// of a name or GUID in the targeted space, the bindings of an alias, the application's CRN
// and whether a catalog service can be bound at all.
#pragma once

#include <string>
#include <vector>

#include "api/models/app_summary.h"
#include "api/models/resource/catalog.h"
#include "api/models/resource/service_alias.h"
#include "api/models/resource/service_instance.h"
#include "sdk/crn/crn.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}
namespace zt::api::repositories {
class AppServiceSummaryRepository;
class RepositoryLocator;
class ServiceAliasRepository;
class ServiceBindingRepository;
}  // namespace zt::api::repositories

namespace zt::commands::resource {

// Any failure, a missing alias included, is "Could not get service alias 'NAME'.\n" and the
// cause.
Result<api::models::resource::ServiceAlias> FindAliasByName(
    api::repositories::ServiceAliasRepository& repository, const std::string& space_guid,
    const std::string& name);
// The first application of the targeted space whose name (or GUID) equals the given one in
// any letter case.
Result<api::models::ApplicationSummary> FindAppByName(
    api::repositories::AppServiceSummaryRepository& repository, const std::string& name);
Result<api::models::ApplicationSummary> FindAppByID(
    api::repositories::AppServiceSummaryRepository& repository, const std::string& guid);
// The first binding from the alias to the application (its GUID exactly the target's
// resource segment); none is "Service binding was not found.".
Result<api::models::resource::ServiceBinding> FindAliasAppBinding(
    api::repositories::ServiceBindingRepository& repository, const sdk::crn::LazyCRN& alias_crn,
    const std::string& app_guid);
// Every binding from the alias, in listing order.
Result<std::vector<api::models::resource::ServiceBinding>> FindAliasBindings(
    api::repositories::ServiceBindingRepository& repository, const sdk::crn::LazyCRN& alias_crn);

// The alias of the space, the application of the space and the binding between them.
Result<api::models::resource::ServiceBinding> FindBinding(
    api::repositories::RepositoryLocator& locator, const std::string& space_guid,
    const std::string& alias_name, const std::string& app_name);

// crn:v1:<cloud name>:<cloud type>:zantrel:<region name>:s/<space>::cf-application:<app>.
sdk::crn::CRN GenerateAppCRN(const sdk::configuration::core_config::Reader& config,
                             const std::string& app_guid);

// Only service metadata (kinds "service" and "iaas") that says "bindable".
bool IsServiceBindable(const api::models::resource::Service& service);

}  // namespace zt::commands::resource
