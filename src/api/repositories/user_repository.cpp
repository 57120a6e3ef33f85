/*
 * Reads and changes Cloud Foundry role membership through v2 URLs in which the last segment stands
 * for the role. Constant tables turn a role text into that segment, and RolePath joins it with the
 * collection and the GUID. The list getters go through Members, UserOrgs or UserSpaces to Listing,
 * which gathers all pages. Setters send a PUT, while unsetters and the removal from an
 * organisation send a DELETE through SendWithUsername; both carry the user name as a JSON body.
 * Arguments are checked while the path is built, so a bad role or GUID sends nothing.
 */
#include "api/repositories/user_repository.h"

#include <array>
#include <string>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "api/resources/organizations.h"
#include "api/resources/spaces.h"
#include "api/resources/users.h"
#include "runtime/i18n/i18n.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using resources::OrgResource;
using resources::SpaceResource;
using resources::UserResource;

// The body of the role setters, unsetters and the removal: written by the JSON writer so
// that a name holding a quote or a backslash stays one string.
struct UsernameBody {
  std::string Username;
};

void DescribeJson(toolkit::JsonFields& fields, UsernameBody& body) {
  fields.Field("username", &body.Username);
}

// One row of a role table: the role text a caller passes and the URL segment that stands for it.
struct RoleSegment {
  std::string_view role;
  std::string_view segment;
};

// Members with a role: "/v2/organizations/<guid>/<segment>", "/v2/spaces/<guid>/<segment>".
constexpr std::array<RoleSegment, 4> kOrgMembers{{{"OrgUser", "users"},
                                                  {"OrgManager", "managers"},
                                                  {"BillingManager", "billing_managers"},
                                                  {"OrgAuditor", "auditors"}}};
// Kept apart from the organisation roles, so that an org role given for a space is unrecognised.
// "OrgManager" and "SpaceManager" both become "managers", and only the collection in the path
// tells them apart.
constexpr std::array<RoleSegment, 3> kSpaceMembers{
    {{"SpaceManager", "managers"}, {"SpaceDeveloper", "developers"}, {"SpaceAuditor", "auditors"}}};
// A user's organisations or spaces with a role: "/v2/users/<guid>/<segment>".
constexpr std::array<RoleSegment, 3> kUserOrgs{{{"OrgManager", "managed_organizations"},
                                                {"BillingManager", "billing_managed_organizations"},
                                                {"OrgAuditor", "audited_organizations"}}};
// The developer row breaks the pattern of its neighbours: its segment is plain "spaces", with no
// word for the role.
constexpr std::array<RoleSegment, 3> kUserSpaces{{{"SpaceManager", "managed_spaces"},
                                                  {"SpaceDeveloper", "spaces"},
                                                  {"SpaceAuditor", "audited_spaces"}}};

// Scans the table for an exact, case-sensitive match, so "orgmanager" is not "OrgManager". The
// size is a template parameter because the tables have three or four rows.
template <std::size_t N>
Result<std::string> SegmentOf(const std::array<RoleSegment, N>& table, std::string_view role) {
  for (const RoleSegment& row : table) {
    if (row.role == role) return std::string(row.segment);
  }
  // The rejected text is put into the message, so the caller sees which role was not found in this
  // table.
  return Fail(runtime::i18n::T("Unrecognized role: \"{{.Role}}\".", {{"Role", std::string(role)}}));
}

// "/v2/<collection>/<guid>/<role segment>"; the role is checked first so that a bad role
// is the error whatever the GUID.
template <std::size_t N>
Result<std::string> RolePath(std::string_view collection, std::string_view what,
                             std::string_view guid, const std::array<RoleSegment, N>& table,
                             std::string_view role) {
  auto segment = SegmentOf(table, role);
  if (!segment) return Fail(segment.error());
  auto id = RequiredPathSegment(what, guid);
  if (!id) return Fail(id.error());
  // For example, "organizations", GUID "g1" and role "OrgAuditor" give
  // /v2/organizations/g1/auditors.
  return "/v2/" + std::string(collection) + "/" + *id + "/" + *segment;
}

// The region as the first query key or after a "q".
std::string WithRegion(std::string path, std::string_view region, bool after_q) {
  // An empty region leaves the path untouched, with no bare "region=" key.
  if (region.empty()) return path;
  // The path is not inspected, so after_q has to tell the truth: true turns "/p?q=name:a" into
  // "/p?q=name:a&region=r1", false turns "/p" into "/p?region=r1". Escaping keeps a region holding
  // "&" inside its own key.
  return path.append(after_q ? "&region=" : "?region=").append(toolkit::QueryEscape(region));
}

// The getters pass role literals that are rows of the table they use, so for them only the GUID
// checks or the request can fail. The setters and unsetters pass on the caller's role, which can
// also be unrecognised.
class userRepository final : public UserRepository {
 public:
  explicit userRepository(APIClient& client) : client_(&client) {}

  Result<std::vector<api::models::OrganizationFields>> GetAuditedOrgs(
      std::string_view user_guid, std::string_view region) override {
    return UserOrgs(user_guid, "OrgAuditor", region);
  }
  Result<std::vector<api::models::SpaceFields>> GetAuditedSpacesUnderOrg(
      std::string_view user_guid, std::string_view org_guid, std::string_view region) override {
    // Two conditions meet in one request: the path selects the spaces this user audits, and the
    // query narrows them to the organisation.
    return UserSpaces(user_guid, org_guid, "SpaceAuditor", region);
  }
  Result<std::vector<api::models::OrganizationFields>> GetBillingManagedOrgs(
      std::string_view user_guid, std::string_view region) override {
    return UserOrgs(user_guid, "BillingManager", region);
  }
  Result<std::vector<api::models::SpaceFields>> GetDevelopedSpacesUnderOrg(
      std::string_view user_guid, std::string_view org_guid, std::string_view region) override {
    // With user "u1", org "o1" and no region this asks for
    // /v2/users/u1/spaces?q=organization_guid:o1.
    return UserSpaces(user_guid, org_guid, "SpaceDeveloper", region);
  }
  Result<std::vector<api::models::OrganizationFields>> GetManagedOrgs(
      std::string_view user_guid, std::string_view region) override {
    return UserOrgs(user_guid, "OrgManager", region);
  }
  Result<std::vector<api::models::SpaceFields>> GetManagedSpacesUnderOrg(
      std::string_view user_guid, std::string_view org_guid, std::string_view region) override {
    return UserSpaces(user_guid, org_guid, "SpaceManager", region);
  }

  Result<std::vector<api::models::UserFields>> GetOrgAuditors(std::string_view org_guid,
                                                              std::string_view region) override {
    // "organizations" becomes part of the URL, while "org GUID" is only the label handed to
    // RequiredPathSegment along with the value.
    return Members("organizations", "org GUID", org_guid, kOrgMembers, "OrgAuditor", region);
  }
  Result<std::vector<api::models::UserFields>> GetOrgBillingManagers(
      std::string_view org_guid, std::string_view region) override {
    return Members("organizations", "org GUID", org_guid, kOrgMembers, "BillingManager", region);
  }
  Result<std::vector<api::models::UserFields>> GetOrgManagers(std::string_view org_guid,
                                                              std::string_view region) override {
    return Members("organizations", "org GUID", org_guid, kOrgMembers, "OrgManager", region);
  }
  Result<std::vector<api::models::UserFields>> GetOrgUsers(std::string_view org_guid,
                                                           std::string_view region) override {
    // "OrgUser" is a row of the member table only; kUserOrgs has no such role, so the reverse
    // question cannot be asked through UserOrgs.
    return Members("organizations", "org GUID", org_guid, kOrgMembers, "OrgUser", region);
  }
  Result<std::vector<api::models::UserFields>> GetSpaceAuditors(std::string_view space_guid,
                                                                std::string_view region) override {
    return Members("spaces", "space GUID", space_guid, kSpaceMembers, "SpaceAuditor", region);
  }
  Result<std::vector<api::models::UserFields>> GetSpaceDevelopers(
      std::string_view space_guid, std::string_view region) override {
    return Members("spaces", "space GUID", space_guid, kSpaceMembers, "SpaceDeveloper", region);
  }
  Result<std::vector<api::models::UserFields>> GetSpaceManagers(std::string_view space_guid,
                                                                std::string_view region) override {
    return Members("spaces", "space GUID", space_guid, kSpaceMembers, "SpaceManager", region);
  }

  Result<std::optional<api::models::OrganizationFields>> GetOrgByName(
      std::string_view user_guid, std::string_view org_name, std::string_view region) override {
    auto user = RequiredPathSegment("user GUID", user_guid);
    if (!user) return Fail(user.error());
    // No role is involved here, so the path is built without RolePath. The name is a query value
    // and not a path segment, which is why it is escaped for the query and not checked as the user
    // GUID is.
    std::string path =
        "/v2/users/" + *user + "/organizations?q=name:" + toolkit::QueryEscape(org_name);
    // The path already has its "q", so the region must follow with "&". Listing reads all pages
    // before the first match is taken, so a failure on a later page fails this lookup too.
    auto orgs =
        Listing<OrgResource, api::models::OrganizationFields>(WithRegion(path, region, true));
    if (!orgs) return Fail(orgs.error());
    // No match is a successful Result around an empty optional; only a refused GUID or a failed
    // listing is an error.
    if (orgs->empty()) return std::optional<api::models::OrganizationFields>();
    return std::optional<api::models::OrganizationFields>(std::move(orgs->front()));
  }

  Status RemoveFromOrgByUsername(std::string_view username, std::string_view org_guid,
                                 bool remove_from_spaces, std::string_view region) override {
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    // The request is assembled by hand because the query key is optional and the DELETE needs a
    // body. Its path names the organisation's "users" collection, and the user to remove is named
    // only in the body.
    rest::Request request =
        kit::JoinedRequest(*client_, "DELETE", "/v2/organizations/" + *org + "/users");
    // The key is sent only for true; for false it is left out, so no "false" goes over the wire.
    if (remove_from_spaces) request.Query("removeFromSpaces", "true");
    return SendWithUsername(request, username, region);
  }

  Status SetOrgRoleByUsername(std::string_view username, std::string_view org_guid,
                              std::string_view role, std::string_view region) override {
    // The path Result is passed on untested, since Set checks it first and returns its error
    // before sending.
    return Set(RolePath("organizations", "org GUID", org_guid, kOrgMembers, role), username,
               region);
  }
  Status SetSpaceRoleByUsername(std::string_view username, std::string_view space_guid,
                                std::string_view role, std::string_view region) override {
    return Set(RolePath("spaces", "space GUID", space_guid, kSpaceMembers, role), username, region);
  }
  Status UnsetOrgRoleByUsername(std::string_view username, std::string_view org_guid,
                                std::string_view role, std::string_view region) override {
    // Uses the same path as the matching setter and changes only the HTTP method: taking
    // "OrgManager" away on "g1" is a DELETE of /v2/organizations/g1/managers, with the user name
    // in the body.
    return Unset(RolePath("organizations", "org GUID", org_guid, kOrgMembers, role), username,
                 region);
  }
  Status UnsetSpaceRoleByUsername(std::string_view username, std::string_view space_guid,
                                  std::string_view role, std::string_view region) override {
    return Unset(RolePath("spaces", "space GUID", space_guid, kSpaceMembers, role), username,
                 region);
  }

 private:
  // Every page of the listing at `path`, in reply order; a failed page drops what came before.
  template <class Resource, class Fields>
  Result<std::vector<Fields>> Listing(const std::string& path) {
    std::vector<Fields> items;
    // The lambda returns true for each resource so that the listing runs to its last page. Only
    // the converted fields are kept, not the resource.
    auto listed = kit::ListResources<Resource>(*client_, path, [&items](Resource& resource) {
      items.push_back(resource.ToFields());
      return true;
    });
    if (listed.error) return Fail(*listed.error);
    return items;
  }

  // Lists the users who hold a role in one organisation or space. The collection and the table
  // must belong together: the table decides which roles exist for that collection.
  template <std::size_t N>
  Result<std::vector<api::models::UserFields>> Members(std::string_view collection,
                                                       std::string_view what, std::string_view guid,
                                                       const std::array<RoleSegment, N>& table,
                                                       std::string_view role,
                                                       std::string_view region) {
    auto path = RolePath(collection, what, guid, table, role);
    if (!path) return Fail(path.error());
    // RolePath adds no query, so the region is the first key and takes "?".
    return Listing<UserResource, api::models::UserFields>(WithRegion(*path, region, false));
  }

  // The reverse of Members: the GUID is the user's, and the role segment names a set of
  // organisations.
  Result<std::vector<api::models::OrganizationFields>> UserOrgs(std::string_view user_guid,
                                                                std::string_view role,
                                                                std::string_view region) {
    auto path = RolePath("users", "user GUID", user_guid, kUserOrgs, role);
    if (!path) return Fail(path.error());
    return Listing<OrgResource, api::models::OrganizationFields>(WithRegion(*path, region, false));
  }

  Result<std::vector<api::models::SpaceFields>> UserSpaces(std::string_view user_guid,
                                                           std::string_view org_guid,
                                                           std::string_view role,
                                                           std::string_view region) {
    auto path = RolePath("users", "user GUID", user_guid, kUserSpaces, role);
    if (!path) return Fail(path.error());
    // Called for its refusal only. The checked value is not used, because the query below escapes
    // the original GUID by query rules and not by path rules.
    auto org = RequiredPathSegment("org GUID", org_guid);
    if (!org) return Fail(org.error());
    // The org GUID is one query component, so a value holding "&" or "#" adds no key.
    std::string query_path = *path + "?q=organization_guid:" + toolkit::QueryEscape(org_guid);
    return Listing<SpaceResource, api::models::SpaceFields>(WithRegion(query_path, region, true));
  }

  // Takes the whole Result of RolePath, so that the public setters stay one line and a bad role or
  // GUID is reported from this one place.
  Status Set(const Result<std::string>& path, std::string_view username, std::string_view region) {
    if (!path) return Fail(path.error());
    // The region travels in the URL, and the body holds nothing but the user name.
    return kit::StatusOf(
        client_->Put(WithRegion(*path, region, false), UsernameBody{std::string(username)}));
  }

  Status Unset(const Result<std::string>& path, std::string_view username,
               std::string_view region) {
    if (!path) return Fail(path.error());
    // The path goes in without a region; SendWithUsername adds it to the request's query.
    rest::Request request = kit::JoinedRequest(*client_, "DELETE", *path);
    return SendWithUsername(request, username, region);
  }

  // A DELETE carries the user name too, so it is built here and sent with SendRequest.
  Status SendWithUsername(rest::Request& request, std::string_view username,
                          std::string_view region) {
    // Added through the request and not with WithRegion, because the request may already hold
    // removeFromSpaces and the right separator would depend on it.
    if (!region.empty()) request.Query("region", std::string(region));
    auto body = toolkit::EncodeJson(UsernameBody{std::string(username)});
    // A user name that cannot be encoded ends the call here, before anything is sent.
    if (!body) return Fail(body.error());
    request.Body(std::move(*body));
    return kit::StatusOf(client_->SendRequest(request));
  }

  // Borrowed, not owned; each call goes through this one client.
  APIClient* client_;
};

}  // namespace

std::unique_ptr<UserRepository> NewUserRepository(sdk::configuration::core_config::ReadWriter&,
                                                  clients::APIClient& kvrp_client) {
  return std::make_unique<userRepository>(kvrp_client);
}

}  // namespace zt::api::repositories
