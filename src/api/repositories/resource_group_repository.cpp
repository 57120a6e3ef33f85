/*
 * Reads and changes resource groups, and reads quota definitions, through one resource manager
 * client. Both repositories build a path, send the request and decode the reply into a local
 * model, which is returned only if the reply carries no error. Searches by name fetch the full
 * listing first and filter it here with a shared helper. Group listings are paginated, while quota
 * definitions arrive in a single reply wrapped in an object.
 */
#include "api/repositories/resource_group_repository.h"

#include <utility>

#include "api/repositories/repository_kit.h"
#include "toolkit/json_record.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;

constexpr auto kOmit = toolkit::JsonEmpty::kOmit;

// The items of a listing (a vector, or a sdk::rest::Listing) of exactly that name.
template <class List, class T = typename List::value_type>
Result<std::vector<T>> WithName(Result<List> listed, std::string_view name) {
  // A failed listing is passed on as it is. Names are compared exactly, case included, and
  // duplicates are all kept: from "dev", "Dev", "dev" the name "dev" yields two items. No match is
  // a success with an empty vector. The listing is taken by value, so its items can be moved out.
  if (!listed) return Fail(listed.error());
  std::vector<T> kept;
  for (T& item : *listed) {
    if (item.Name == name) kept.push_back(std::move(item));
  }
  return kept;
}

class resourceGroupRepository final : public ResourceGroupRepository {
 public:
  explicit resourceGroupRepository(APIClient& client) : client_(&client) {}

  // Returns the group as decoded from the reply, not the one passed in.
  Result<api::models::ResourceGroup> Create(const api::models::ResourceGroup& group) override {
    api::models::ResourceGroup created;
    auto reply = client_->Post("/v1/resource_groups", group, clients::DecodeInto(created));
    if (reply.error) return Fail(*reply.error);
    return created;
  }

  Status Delete(std::string_view id) override {
    auto path = GroupPath(id);
    if (!path) return Fail(path.error());
    return kit::StatusOf(client_->Delete(*path));
  }

  Result<std::vector<api::models::ResourceGroup>> FindByName(
      const std::optional<ResourceGroupQuery>& query, std::string_view name) override {
    // The optional query narrows what the server lists; the name itself is not sent but compared
    // afterwards.
    return WithName(List(query), name);
  }

  Result<api::models::ResourceGroup> Get(std::string_view id) override {
    auto path = GroupPath(id);
    if (!path) return Fail(path.error());
    api::models::ResourceGroup group;
    auto reply = client_->Get(*path, clients::DecodeInto(group));
    if (reply.error) return Fail(*reply.error);
    return group;
  }

  Result<sdk::rest::Listing<api::models::ResourceGroup>> List(
      const std::optional<ResourceGroupQuery>& query) override {
    // This request is never sent itself. It serves to assemble and encode the query, and only its
    // URL goes on to ListPaginated.
    rest::Request request("GET", "/v1/resource_groups");
    if (query) query->MakeRequest(request);
    auto built = request.Build();
    if (!built) return Fail(built.error());
    // Each page's records stay where they were read: moved into one list, they would be held
    // twice while it grows, its old room and its new one beside the page.
    sdk::rest::Listing<api::models::ResourceGroup> groups;
    clients::GenericPaginatedResourcesHandler<api::models::ResourceGroup> handler;
    auto listed = client_->ListPaginated<api::models::ResourceGroup>(built->url, handler, &groups);
    if (listed.error) return Fail(*listed.error);
    return groups;
  }

  // Sends a PATCH whose body leaves out empty fields, and returns the group decoded from the
  // reply.
  Result<api::models::ResourceGroup> Update(std::string_view id,
                                            const ResourceGroupUpdateRequest& request) override {
    auto path = GroupPath(id);
    if (!path) return Fail(path.error());
    api::models::ResourceGroup updated;
    auto reply = client_->Patch(*path, request, clients::DecodeInto(updated));
    if (reply.error) return Fail(*reply.error);
    return updated;
  }

 private:
  // Shared by Get, Update and Delete. An ID refused by RequiredPathSegment fails here, before a
  // request is made.
  static Result<std::string> GroupPath(std::string_view id) {
    auto segment = RequiredPathSegment("resource group ID", id);
    if (!segment) return Fail(segment.error());
    return "/v1/resource_groups/" + *segment;
  }

  APIClient* client_;
};

// Mirrors the reply's outer object, whose "resources" key holds the definitions.
struct QuotaDefinitionList {
  std::vector<api::models::QuotaDefinition> Resources;
};

void DescribeJson(toolkit::JsonFields& fields, QuotaDefinitionList& list) {
  fields.Field("resources", &list.Resources);
}

class quotaDefinitionRepository final : public QuotaDefinitionRepository {
 public:
  explicit quotaDefinitionRepository(APIClient& client) : client_(&client) {}

  Result<std::vector<api::models::QuotaDefinition>> FindByName(std::string_view name) override {
    return WithName(List(), name);
  }

  Result<api::models::QuotaDefinition> Get(std::string_view id) override {
    auto segment = RequiredPathSegment("quota definition ID", id);
    if (!segment) return Fail(segment.error());
    api::models::QuotaDefinition quota;
    auto reply = client_->Get("/v1/quota_definitions/" + *segment, clients::DecodeInto(quota));
    if (reply.error) return Fail(*reply.error);
    return quota;
  }

  Result<std::vector<api::models::QuotaDefinition>> List() override {
    QuotaDefinitionList list;
    auto reply = client_->Get("/v1/quota_definitions", clients::DecodeInto(list));
    if (reply.error) return Fail(*reply.error);
    // The move is needed: a member of a local object is not moved implicitly on return, so without
    // it the vector would be copied.
    return std::move(list.Resources);
  }

 private:
  APIClient* client_;
};

}  // namespace

// Adds only the filters that are set. AccountID "a1" with Default set gives account_id=a1 and
// default=true; with Default unset no default parameter is sent, rather than default=false. The
// same request is returned so that calls can be chained.
rest::Request& ResourceGroupQuery::MakeRequest(rest::Request& request) const {
  if (!AccountID.empty()) request.Query("account_id", AccountID);
  if (Default) request.Query("default", "true");
  if (!ResourceID.empty()) request.Query("resource_id", ResourceID);
  if (!ResourceOrigin.empty()) request.Query("resource_origin", ResourceOrigin);
  return request;
}

// With only a name set, the body carries "name" alone, so an update does not send empty values for
// the quota or the default flag.
void DescribeJson(toolkit::JsonFields& fields, ResourceGroupUpdateRequest& request) {
  fields.Field("name", &request.Name, kOmit)
      .Field("quota_id", &request.QuotaID, kOmit)
      .Field("default", &request.Default, kOmit);
}

// The repository keeps a pointer to the client, which must therefore outlive it; the same holds
// for the quota definition repository below.
std::unique_ptr<ResourceGroupRepository> NewResourceGroupRepository(
    sdk::configuration::core_config::ReadWriter&, clients::APIClient& resource_manager) {
  return std::make_unique<resourceGroupRepository>(resource_manager);
}

std::unique_ptr<QuotaDefinitionRepository> NewQuotaDefinitionRepository(
    sdk::configuration::core_config::ReadWriter&, clients::APIClient& resource_manager) {
  return std::make_unique<quotaDefinitionRepository>(resource_manager);
}

}  // namespace zt::api::repositories
