/*
 * Looks up one quota definition, either directly by its GUID or by walking a filtered listing
 * until the first item arrives. Both ways add the region to the query only when it is not empty,
 * and both convert the wire resource to the plain fields before returning. A missing quota becomes
 * a not-found error carrying the value the caller asked for, while other failures keep their own
 * error.
 */
#include "api/repositories/quota_repository.h"

#include <optional>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "api/resources/quotas.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using resources::QuotaResource;

class quotaRepository final : public QuotaRepository {
 public:
  explicit quotaRepository(APIClient& client) : client_(&client) {}

  Result<api::models::QuotaFields> GetQuota(std::string_view guid,
                                            std::string_view region) override {
    auto segment = RequiredPathSegment("quota GUID", guid);
    if (!segment) return Fail(segment.error());
    // The path already holds the escaped GUID and is joined as it stands; the region is added
    // separately, so it is escaped as a query value.
    rest::Request request =
        kit::JoinedRequest(*client_, "GET", "/v2/quota_definitions/" + *segment);
    if (!region.empty()) request.Query("region", std::string(region));
    QuotaResource quota;
    auto reply = client_->SendRequest(request, clients::DecodeInto(quota));
    // Comes before the general error check, which would otherwise return the client's own error
    // for a 404.
    if (reply.response.status_code == 404) {
      return Fail(runtime::error_kinds::NewModelNotFoundError("Quota", std::string(guid)));
    }
    if (reply.error) return Fail(*reply.error);
    return quota.ToFields();
  }

  Result<api::models::QuotaFields> GetQuotaByName(std::string_view name,
                                                  std::string_view region) override {
    // The name "small" gives the filter "name:small", which is escaped when the path is put
    // together.
    toolkit::QueryValues query{{"q", {"name:" + std::string(name)}}};
    if (!region.empty()) query["region"] = {std::string(region)};
    std::optional<api::models::QuotaFields> found;
    auto listed = kit::ListResources<QuotaResource>(
        *client_, PathWithQuery("/v2/quota_definitions", query), [&found](QuotaResource& quota) {
          // Copies the fields out while the resource is at hand; returning false then stops the
          // walk.
          found = quota.ToFields();
          return false;
        });
    // A failed listing is reported as what it is, not as a quota that does not exist.
    if (listed.error) return Fail(*listed.error);
    // Reached only after a listing without error, so an empty value here means that no item was
    // delivered.
    if (!found)
      return Fail(runtime::error_kinds::NewModelNotFoundError("Quota", std::string(name)));
    return std::move(*found);
  }

 private:
  APIClient* client_;
};

}  // namespace

std::unique_ptr<QuotaRepository> NewQuotaRepository(sdk::configuration::core_config::ReadWriter&,
                                                    clients::APIClient& kvrp_client) {
  return std::make_unique<quotaRepository>(kvrp_client);
}

}  // namespace zt::api::repositories
