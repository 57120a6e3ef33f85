/*
 * Looks up shared and private domains on the controller and keeps no results between calls. The
 * public methods build a path, ListAll gathers the listing into fields, and First cuts such a list
 * down to one domain or none. Only the private look-up needs the configuration, for the GUID of
 * the targeted organisation.
 */
#include "api/repositories/domain_repository.h"

#include <utility>

#include "api/repositories/repository_kit.h"
#include "api/resources/domains.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using resources::DomainResource;

class domainRepo final : public DomainRepository {
 public:
  domainRepo(const sdk::configuration::core_config::Reader& config, APIClient& client)
      : config_(&config), client_(&client) {}

  Result<std::vector<api::models::DomainFields>> ListSharedDomains() override {
    return ListAll("/v2/shared_domains");
  }

  Result<std::optional<api::models::DomainFields>> PrivateDomainByNameOfCurrentOrg(
      std::string_view name) override {
    // A refused GUID ends the look-up before a request is sent.
    auto org = RequiredPathSegment("org GUID", config_->OrganizationFields().GUID);
    if (!org) return Fail(org.error());
    return First(ListAll("/v2/organizations/" + *org + "/private_domains" + NameFilter(name)));
  }

  Result<std::optional<api::models::DomainFields>> SharedDomainByName(
      std::string_view name) override {
    return First(ListAll("/v2/shared_domains" + NameFilter(name)));
  }

 private:
  // The name escaped as a query component, so that "&" or "#" in it cannot add a key.
  static std::string NameFilter(std::string_view name) {
    // Opens the query itself, so it must follow a path that has none. The name "a&b" gives
    // "?q=name:a%26b".
    return "?q=name:" + toolkit::QueryEscape(name);
  }

  // Takes the whole Result so that a ListAll call can be passed straight in: a failed listing
  // stays an error, and an empty one becomes none.
  static Result<std::optional<api::models::DomainFields>> First(
      Result<std::vector<api::models::DomainFields>> domains) {
    if (!domains) return Fail(domains.error());
    if (domains->empty()) return std::optional<api::models::DomainFields>();
    return std::optional<api::models::DomainFields>(std::move(domains->front()));
  }

  Result<std::vector<api::models::DomainFields>> ListAll(const std::string& path) {
    std::vector<api::models::DomainFields> domains;
    auto listed =
        kit::ListResources<DomainResource>(*client_, path, [&domains](DomainResource& domain) {
          domains.push_back(domain.ToFields());
          return true;
        });
    // Domains gathered before a failure are dropped, so a caller does not mistake a partial list
    // for a full one.
    if (listed.error) return Fail(*listed.error);
    return domains;
  }

  const sdk::configuration::core_config::Reader* config_;
  APIClient* client_;
};

}  // namespace

std::unique_ptr<DomainRepository> NewDomainRepository(
    const sdk::configuration::core_config::Reader& config, clients::APIClient& cc_client) {
  return std::make_unique<domainRepo>(config, cc_client);
}

}  // namespace zt::api::repositories
