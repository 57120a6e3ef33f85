/*
 * Finds, inspects, lists and changes organisations through one borrowed API client, with the
 * region sent as a query value or, for membership of a region, as a path segment. Look-ups by name
 * run through NameQuery and kit::ListResources, whose callback either collects the resources or
 * stops at the first. The inspecting methods then make a second listing, through an owned space
 * repository, to replace the spaces of each organisation found. A refused path segment returns its
 * error before any request is sent.
 */
#include "api/repositories/org_repository.h"

#include <optional>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "api/repositories/space_repository.h"
#include "api/resources/organizations.h"
#include "runtime/error_kinds/errors.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using resources::OrgResource;

// Goes out as an ordinary "region" value, so the methods for all regions share the query code of
// the others.
constexpr const char* kAllRegions = "all";

// The body of Create and Rename.
struct OrgNameBody {
  std::string Name;
};

void DescribeJson(toolkit::JsonFields& fields, OrgNameBody& body) {
  fields.Field("name", &body.Name);
}

// Name "dev" and region "eu" give q = "name:dev" and region = "eu". An empty region leaves the key
// out altogether, which differs from sending it empty.
toolkit::QueryValues NameQuery(std::string_view name, std::string_view region) {
  toolkit::QueryValues query{{"q", {"name:" + std::string(name)}}};
  if (!region.empty()) query["region"] = {std::string(region)};
  return query;
}

std::string OrganizationsPath(const toolkit::QueryValues& query) {
  return PathWithQuery("/v2/organizations", query);
}

class orgRepository final : public OrgRepository {
 public:
  // The configuration is only handed on to the space repository; this class keeps no pointer to
  // it.
  orgRepository(sdk::configuration::core_config::ReadWriter& config, APIClient& client)
      : client_(&client), spaces_(NewSpaceRepository(config, client)) {}

  Status Create(std::string_view name) override {
    return kit::StatusOf(client_->Post("/v2/organizations", OrgNameBody{std::string(name)}));
  }

  Status Delete(std::string_view org_guid, bool recursive, std::string_view region) override {
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    rest::Request request = kit::JoinedRequest(*client_, "DELETE", "/v2/organizations/" + *org);
    request.Query("recursive", recursive ? "true" : "false");
    if (!region.empty()) request.Query("region", std::string(region));
    return kit::StatusOf(client_->SendRequest(request));
  }

  Result<api::models::OrganizationFields> FindByName(std::string_view name,
                                                     std::string_view region) override {
    auto found = First(name, region);
    if (!found) return Fail(found.error());
    return found->ToFields();
  }

  Result<std::vector<api::models::OrganizationFields>> FindByNameInAllRegions(
      std::string_view name) override {
    std::vector<api::models::OrganizationFields> orgs;
    auto listed = kit::ListResources<OrgResource>(
        *client_, OrganizationsPath(NameQuery(name, kAllRegions)), [&orgs](OrgResource& org) {
          // The same name can occur in several regions, so the callback answers true to go on and
          // collect each match.
          orgs.push_back(org.ToFields());
          return true;
        });
    if (listed.error) return Fail(*listed.error);
    return orgs;
  }

  Result<api::models::OrganizationFields> GetOrg(const api::models::OrganizationID& id) override {
    auto org = RequiredPathSegment("org GUID", id.OrgGUID);
    if (!org) return Fail(org.error());
    rest::Request request = kit::JoinedRequest(*client_, "GET", "/v2/organizations/" + *org);
    request.Query("region", id.Region);
    OrgResource resource;
    auto reply = client_->SendRequest(request, clients::DecodeInto(resource));
    // Must precede the reply.error test, or a missing organisation could surface as a general
    // request error instead of a ModelNotFoundError.
    if (reply.response.status_code == 404) {
      return Fail(runtime::error_kinds::NewModelNotFoundError("org", id.String()));
    }
    if (reply.error) return Fail(*reply.error);
    return resource.ToFields();
  }

  Result<std::vector<api::models::Region>> GetOrgRegions(std::string_view org_guid) override {
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    std::vector<api::models::Region> regions;
    auto reply =
        client_->Get("/v2/organizations/" + *org + "/regions", clients::DecodeInto(regions));
    if (reply.error) return Fail(*reply.error);
    return regions;
  }

  Result<api::models::Organization> InspectByName(std::string_view name,
                                                  std::string_view region) override {
    auto found = First(name, region);
    if (!found) return Fail(found.error());
    api::models::Organization org = found->ToModel();
    // Changes the organisation in place. If its spaces cannot be listed, the whole inspection
    // fails, although the organisation itself was found.
    if (auto listed = ReplaceSpaces(org); !listed) return Fail(listed.error());
    return org;
  }

  Result<std::vector<api::models::Organization>> InspectByNameInAllRegions(
      std::string_view name) override {
    std::vector<api::models::Organization> orgs;
    auto listed = kit::ListResources<OrgResource>(
        *client_, OrganizationsPath(NameQuery(name, kAllRegions)), [&orgs](OrgResource& org) {
          orgs.push_back(org.ToModel());
          return true;
        });
    if (listed.error) return Fail(*listed.error);
    // Starts once the organisations are all collected and makes one space listing for each: three
    // matches mean three more listings. The first that fails discards the whole result.
    for (api::models::Organization& org : orgs) {
      if (auto spaces = ReplaceSpaces(org); !spaces) return Fail(spaces.error());
    }
    return orgs;
  }

  Status List(std::string_view region, const OrgCallback& callback) override {
    toolkit::QueryValues query;
    if (!region.empty()) query["region"] = {std::string(region)};
    // The callback runs while the listing is under way, so it may already have taken some
    // organisations when an error is returned.
    return kit::StatusOf(kit::ListResources<OrgResource>(
        *client_, OrganizationsPath(query),
        [&callback](OrgResource& org) { return callback(org.ToFields()); }));
  }

  Status ListInAllRegions(const OrgCallback& callback) override {
    return List(kAllRegions, callback);
  }

  Status RemoveFromRegion(std::string_view org_guid, std::string_view region) override {
    auto path = RegionPath(org_guid, region);
    if (!path) return Fail(path.error());
    return kit::StatusOf(client_->Delete(*path));
  }

  Status Rename(std::string_view org_guid, std::string_view name,
                std::string_view region) override {
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    // Encoded by hand because the request is assembled here to carry the optional region; Create
    // needs no query and hands the same struct to Post. Encoding first means a failure returns
    // before a request is built.
    auto body = toolkit::EncodeJson(OrgNameBody{std::string(name)});
    if (!body) return Fail(body.error());
    rest::Request request = kit::JoinedRequest(*client_, "PUT", "/v2/organizations/" + *org);
    if (!region.empty()) request.Query("region", std::string(region));
    request.Body(std::move(*body));
    return kit::StatusOf(client_->SendRequest(request));
  }

  Status ReplicateToRegion(std::string_view org_guid, std::string_view region) override {
    auto path = RegionPath(org_guid, region);
    if (!path) return Fail(path.error());
    rest::Request request("PUT", client_->URL(*path));
    return kit::StatusOf(client_->SendRequest(request));
  }

 private:
  // Shared by ReplicateToRegion, which puts to the path, and RemoveFromRegion, which deletes it:
  // GUID "g1" and region "eu" give "/v2/organizations/g1/regions/eu". The GUID is checked first,
  // so its error is the one returned when both are refused.
  static Result<std::string> RegionPath(std::string_view org_guid, std::string_view region) {
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    auto in = RequiredPathSegment("region", region);
    if (!in) return Fail(in.error());
    return "/v2/organizations/" + *org + "/regions/" + *in;
  }

  // The first organisation of the name, no further page asked. Only a listing that went
  // through and delivered nothing is "not found"; a failed one keeps its own error.
  Result<OrgResource> First(std::string_view name, std::string_view region) {
    std::optional<OrgResource> found;
    auto listed = kit::ListResources<OrgResource>(
        *client_, OrganizationsPath(NameQuery(name, region)), [&found](OrgResource& org) {
          // Moving is fine because the listing stops here and the resource is not used again in
          // the callback. The optional stays empty only if no organisation was delivered.
          found = std::move(org);
          return false;
        });
    if (listed.error) return Fail(*listed.error);
    if (!found)
      return Fail(runtime::error_kinds::NewModelNotFoundError("Organization", std::string(name)));
    return std::move(*found);
  }

  // The organisation's spaces as listed in its own region, in place of the inline ones;
  // a failed listing leaves the inline ones.
  Status ReplaceSpaces(api::models::Organization& org) {
    // Collected apart from the organisation, so that a listing that breaks off halfway cannot
    // leave it with a partial set of spaces.
    std::vector<api::models::SpaceFields> spaces;
    auto listed = spaces_->ListSpacesInOrg(org.Guid, org.Region,
                                           [&spaces](const api::models::SpaceFields& space) {
                                             spaces.push_back(space);
                                             return true;
                                           });
    if (!listed) return listed;
    // A listing that succeeds with no spaces also replaces the inline ones, leaving the
    // organisation with an empty list.
    org.Spaces = std::move(spaces);
    return {};
  }

  APIClient* client_;
  // Owned here, unlike the client, which it shares with this class.
  std::unique_ptr<SpaceRepository> spaces_;
};

}  // namespace

std::unique_ptr<OrgRepository> NewOrgRepository(sdk::configuration::core_config::ReadWriter& config,
                                                clients::APIClient& kvrp_client) {
  return std::make_unique<orgRepository>(config, kvrp_client);
}

}  // namespace zt::api::repositories
