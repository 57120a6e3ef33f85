/*
 * Looks up the spaces of one organisation over the Cloud Foundry v2 API. Both finders filter with
 * "q=name:<name>" and share FindFirst, which ends the listing at its first resource, while
 * ListSpacesInOrg hands the spaces one by one to the caller's callback. The request paths all come
 * from SpacesPath, so an org GUID refused there fails before the client is used. The client
 * pointer is the only state.
 */
#include "api/repositories/space_repository.h"

#include <utility>

#include "api/repositories/repository_kit.h"
#include "api/resources/spaces.h"
#include "runtime/error_kinds/errors.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using resources::SpaceResource;

class spaceRepository final : public SpaceRepository {
 public:
  explicit spaceRepository(APIClient& client) : client_(&client) {}

  Result<std::optional<api::models::SpaceFields>> FindByNameInOrg(
      std::string_view org_guid, std::string_view name, std::string_view region) override {
    toolkit::QueryValues query{{"q", {"name:" + std::string(name)}}};
    if (!region.empty()) query["region"] = {std::string(region)};
    return FindFirst(org_guid, query);
  }

  Result<api::models::SpaceFields> FindSpaceInOrganization(const api::models::OrganizationID& org,
                                                           std::string_view name) override {
    toolkit::QueryValues query{{"q", {"name:" + std::string(name)}}, {"region", {org.Region}}};
    auto found = FindFirst(org.OrgGUID, query);
    if (!found) return Fail(found.error());
    // Two layers are tested in turn: the Result for a failed listing, then the optional for no
    // match. Only after both may the value be taken with the double dereference below.
    if (!*found)
      return Fail(runtime::error_kinds::NewModelNotFoundError("Space", std::string(name)));
    return std::move(**found);
  }

  Status ListSpacesInOrg(std::string_view org_guid, std::string_view region,
                         const SpaceCallback& callback) override {
    toolkit::QueryValues query;
    if (!region.empty()) query["region"] = {std::string(region)};
    auto path = SpacesPath(org_guid, query);
    if (!path) return Fail(path.error());
    // The callback's own answer is returned to the lister, so the caller decides when the listing
    // ends.
    return kit::StatusOf(kit::ListResources<SpaceResource>(
        *client_, *path, [&callback](SpaceResource& space) { return callback(space.ToFields()); }));
  }

 private:
  static Result<std::string> SpacesPath(std::string_view org_guid,
                                        const toolkit::QueryValues& query) {
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    return PathWithQuery("/v2/organizations/" + *org + "/spaces", query);
  }

  Result<std::optional<api::models::SpaceFields>> FindFirst(std::string_view org_guid,
                                                            const toolkit::QueryValues& query) {
    auto path = SpacesPath(org_guid, query);
    if (!path) return Fail(path.error());
    std::optional<api::models::SpaceFields> found;
    auto listed =
        kit::ListResources<SpaceResource>(*client_, *path, [&found](SpaceResource& space) {
          // The resource is converted here, so found holds plain fields after the listing is over.
          found = space.ToFields();
          return false;
        });
    // Tested before found is returned, so that a failed request is not mistaken for a missing
    // space.
    if (listed.error) return Fail(*listed.error);
    return found;
  }

  // Borrowed, not owned.
  APIClient* client_;
};

}  // namespace

std::unique_ptr<SpaceRepository> NewSpaceRepository(sdk::configuration::core_config::ReadWriter&,
                                                    clients::APIClient& kvrp_client) {
  return std::make_unique<spaceRepository>(kvrp_client);
}

}  // namespace zt::api::repositories
