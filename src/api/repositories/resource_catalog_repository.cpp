/*
 * Turns catalog questions into GET requests under one path prefix and picks the answer out of the
 * decoded entries. Lookups by ID build an escaped path and read one entry; lookups by name walk a
 * paginated listing and compare names locally. Two private helpers carry the listings: one hands
 * entries to a callback that can stop the walk, the other collects them into a vector. The only
 * state is a borrowed client pointer, so calls do not depend on each other or on their order.
 * Failures travel back as the Result or Status of the call, and partial results are dropped.
 */
#include "api/repositories/resource_catalog_repository.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "api/clients/api_client.h"
#include "api/clients/pagination.h"
#include "api/repositories/path_values.h"
#include "runtime/error_kinds/errors.h"
#include "runtime/i18n/i18n.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::api::repositories {
namespace {

using api::models::resource::RawJson;
using api::models::resource::Service;
using api::models::resource::ServiceDeployment;
using api::models::resource::ServiceDeploymentAlias;
using api::models::resource::ServicePlan;
using clients::DecodeInto;
using clients::Reply;

constexpr std::string_view kCatalog = "/api/v1";

// An entry read only for its kind and name, whatever else it holds.
struct KindAndName {
  // Kept as raw JSON so that a value of an unexpected type is judged by StringOf and not while the
  // entry is decoded.
  RawJson Kind;
  RawJson Name;
};
void DescribeJson(toolkit::JsonFields& fields, KindAndName& record) {
  fields.Field("kind", &record.Kind).Field("name", &record.Name);
}

// Gives no value for an absent entry or for JSON of another type, such as a number, and the text
// otherwise. An empty JSON string still counts as a string. The emptiness test has to come first,
// before value() is read.
std::optional<std::string> StringOf(const RawJson& value) {
  if (value.empty() || !value.value().is_string()) return std::nullopt;
  return value.value().get<std::string>();
}

// Appends `node` when it bears the name, then the matches among its children.
void VisitServiceTree(const Service& node, std::string_view name, std::vector<Service>& found) {
  // A match does not end the descent. If "db" has a child "x" which has a child "db", the outer
  // entry is appended first and the inner one after it. Since push_back copies the node with its
  // Children, the inner entry then appears twice: inside the first result and as a result of its
  // own.
  if (node.Name == name) found.push_back(node);
  for (const Service& child : node.Children) VisitServiceTree(child, name, found);
}

class resourceCatalogRepository final : public ResourceCatalogRepository {
 public:
  explicit resourceCatalogRepository(clients::APIClient& client) : client_(&client) {}

  Result<std::vector<Service>> FindByName(std::string_view name, bool include) override {
    // The query only narrows the listing at the server; the exact comparison is made in
    // VisitServiceTree, so entries the search returns for other reasons are dropped.
    toolkit::QueryValues query{{"q", {std::string(name)}}};
    if (include) query["include"] = {"*"};
    std::vector<Service> found;
    Status listed = Walk<Service>(std::string(kCatalog) + "?" + toolkit::EncodeQuery(query),
                                  [&](Service& entry) {
                                    VisitServiceTree(entry, name, found);
                                    // Answering true for each entry keeps the walk going through
                                    // the last page, since a later page may hold another match.
                                    return true;
                                  });
    if (!listed) return Fail(listed.error());
    if (found.empty())
      return Fail(runtime::error_kinds::NewModelNotFoundError(runtime::i18n::T("Service"),
                                                              std::string(name)));
    return found;
  }

  Result<Service> Get(std::string_view id, bool include) override {
    auto path = EntryPath(id);
    if (!path) return Fail(path.error());
    if (include) *path += "?" + toolkit::EncodeQuery({{"include", {"*"}}});
    Service service;
    Reply reply = client_->Get(*path, DecodeInto(service));
    // Tested before the general error, so that a missing entry is reported as not found and not as
    // a plain request failure.
    if (reply.response.status_code == 404) {
      return Fail(runtime::error_kinds::NewModelNotFoundError(runtime::i18n::T("Service"),
                                                              std::string(id)));
    }
    if (reply.error) return Fail(*reply.error);
    return service;
  }

  Result<std::optional<ServiceDeploymentAlias>> GetDeploymentAlias(
      std::string_view service_id, std::string_view target_resource,
      std::string_view location) override {
    auto deployments = ListDeployments(service_id);
    if (!deployments) return Fail(deployments.error());
    // Points into the deployments vector, which is left unchanged until the function returns, so
    // the pointer stays valid.
    const ServiceDeployment* chosen = nullptr;
    for (const ServiceDeployment& deployment : *deployments) {
      if (deployment.Metadata.Deployment.TargetCrn.Resource() == target_resource) {
        chosen = &deployment;
        // The first deployment for the target settles the search. If it has no alias at the
        // location, a later deployment with the same target is not tried and the result is an
        // empty optional.
        break;
      }
    }
    if (chosen == nullptr) {
      return Fail(runtime::error_kinds::NewModelNotFoundError("Service Deployment",
                                                              std::string(target_resource)));
    }
    auto aliases = ListDeploymentAliases(chosen->ID);
    if (!aliases) return Fail(aliases.error());
    for (ServiceDeploymentAlias& alias : *aliases) {
      if (alias.Metadata.Deployment.Location == location) {
        return std::optional<ServiceDeploymentAlias>(std::move(alias));
      }
    }
    return std::optional<ServiceDeploymentAlias>();
  }

  Result<std::string> GetServiceID(std::string_view name) override {
    std::string id;
    Status listed = ListServices([&](const Service& entry) {
      // True means go on, false means stop. With entries "a", "b", "b" and the name "b", the walk
      // ends at the second entry and its ID is returned.
      if (entry.Name != name) return true;
      id = entry.ID;
      return false;
    });
    if (!listed) return Fail(listed.error());
    return id;
  }

  Result<std::string> GetServiceName(std::string_view id) override {
    // Entries of these kinds have their name returned; plans and flavors are handled by
    // GetServicePlanName.
    static constexpr std::array<std::string_view, 5> kServiceKinds = {
        "runtime", "service", "iaas", "platform_service", "template"};
    return NameOfKind(id, kServiceKinds, "Service");
  }

  Result<ServicePlan> GetServicePlan(std::string_view id) override {
    auto path = EntryPath(id);
    if (!path) return Fail(path.error());
    ServicePlan plan;
    Reply reply = client_->Get(*path, DecodeInto(plan));
    // As in Get, the 404 test must precede the general error test to give the more exact error.
    if (reply.response.status_code == 404) {
      return Fail(runtime::error_kinds::NewModelNotFoundError(runtime::i18n::T("Service Plan"),
                                                              std::string(id)));
    }
    if (reply.error) return Fail(*reply.error);
    return plan;
  }

  // An unknown plan name is a success with an empty string, so callers must test for that
  // themselves. Both ID and Kind of the service have to be filled in, as ListServicePlans builds
  // its path from them.
  Result<std::string> GetServicePlanID(const Service& service,
                                       std::string_view plan_name) override {
    std::string id;
    Status listed = ListServicePlans(
        [&](const ServicePlan& plan) {
          if (plan.Name != plan_name) return true;
          id = plan.ID;
          return false;
        },
        service);
    if (!listed) return Fail(listed.error());
    return id;
  }

  Result<std::string> GetServicePlanName(std::string_view id) override {
    static constexpr std::array<std::string_view, 2> kPlanKinds = {"flavor", "plan"};
    return NameOfKind(id, kPlanKinds, "Service plan");
  }

  Result<std::vector<ServiceDeploymentAlias>> ListDeploymentAliases(
      std::string_view deployment_id) override {
    return ListChildren<ServiceDeploymentAlias>(deployment_id, "/alias?include=*");
  }

  Result<std::vector<ServiceDeployment>> ListDeployments(std::string_view service_id) override {
    return ListChildren<ServiceDeployment>(service_id, "/deployment?include=*");
  }

  Status ListServicePlans(const std::function<bool(const ServicePlan&)>& step,
                          const Service& service) override {
    // The kind selects the child collection: ID "abc" of kind "iaas" gives /api/v1/abc/flavor, and
    // any other kind, even an empty one, gives /api/v1/abc/plan.
    auto path = EntryPath(service.ID);
    if (!path) return Fail(path.error());
    *path += service.Kind == "iaas" ? "/flavor" : "/plan";
    return Walk<ServicePlan>(*path, [&step](ServicePlan& plan) { return step(plan); });
  }

  Status ListServices(const std::function<bool(const Service&)>& step) override {
    return Walk<Service>(std::string(kCatalog), [&step](Service& entry) { return step(entry); });
  }

 private:
  // An ID is one escaped path segment, so that it can name no other catalog path.
  static Result<std::string> EntryPath(std::string_view id) {
    auto segment = RequiredPathSegment("catalog ID", id);
    if (!segment) return Fail(segment.error());
    return std::string(kCatalog) + "/" + *segment;
  }

  // Fetches pages and passes their entries to the step one at a time. The handler is made afresh
  // on each call because it takes the client's base URL as it is at that moment.
  template <class T>
  Status Walk(const std::string& path, const std::function<bool(T&)>& step) {
    auto handler = clients::NewResourceCatalogPaginatedResources<T>(client_->BaseURL());
    Reply reply = client_->GetPaginated<T>(path, *handler, step);
    if (reply.error) return Fail(*reply.error);
    return {};
  }

  // Unlike Walk, this gathers the items of all pages before returning. The suffix is appended as
  // it stands after the escaped ID, so it must already be in URL form.
  template <class T>
  Result<std::vector<T>> ListChildren(std::string_view id, std::string_view suffix) {
    auto path = EntryPath(id);
    if (!path) return Fail(path.error());
    std::vector<T> items;
    auto handler = clients::NewResourceCatalogPaginatedResources<T>(client_->BaseURL());
    Reply reply = client_->ListPaginated<T>(*path + std::string(suffix), *handler, &items);
    if (reply.error) return Fail(*reply.error);
    return items;
  }

  // Reads one entry and accepts it only if its kind is in the list. A missing or non-string kind
  // matches nothing and ends as not found, while a failed request, a 404 included, is passed on
  // unchanged. An accepted entry without a string name gives an empty string, not an error.
  template <std::size_t N>
  Result<std::string> NameOfKind(std::string_view id, const std::array<std::string_view, N>& kinds,
                                 const char* model_type) {
    auto path = EntryPath(id);
    if (!path) return Fail(path.error());
    KindAndName entry;
    Reply reply = client_->Get(*path, DecodeInto(entry));
    if (reply.error) return Fail(*reply.error);
    auto kind = StringOf(entry.Kind);
    bool known = false;
    for (std::string_view k : kinds) known = known || (kind && *kind == k);
    if (!known)
      return Fail(runtime::error_kinds::NewModelNotFoundError(model_type, std::string(id)));
    return StringOf(entry.Name).value_or(std::string());
  }

  clients::APIClient* client_;
};

}  // namespace

std::unique_ptr<ResourceCatalogRepository> NewResourceCatalogRepository(
    clients::APIClient& catalog_client) {
  return std::make_unique<resourceCatalogRepository>(catalog_client);
}

}  // namespace zt::api::repositories
