/*
 * Sends policy requests for two kinds of subject through one shared helper. The two repository
 * classes are thin: they hand the helper an escaping function and a path word, and choose how a
 * listing treats a 404. A call first builds its path, which fails before sending if a value is
 * refused, then sends and decodes. The version that comes out of a single-policy reply is what a
 * caller later passes to an update, which makes the update conditional on it.
 */
#include "api/repositories/policy_repository.h"

#include <string>
#include <utility>

#include "api/repositories/repository_kit.h"
#include "toolkit/json_record.h"
#include "toolkit/url.h"

namespace zt::api::repositories {
namespace {

using clients::APIClient;
using clients::Reply;

using ValueEscape = Result<std::string> (*)(std::string_view what, std::string_view value);

// "/acms/v1/scopes/SCOPE/<subjects>/IAM_ID/policies[/POLICY_ID]".
Result<std::string> PolicyPath(ValueEscape escape, std::string_view subjects,
                               std::string_view scope, std::string_view iam_id,
                               const std::string_view* policy_id = nullptr) {
  // The values are escaped one by one before joining, so a slash inside a value cannot add a path
  // level. For the user family, scope "a/12", subject "u1" and policy "p1" give
  // "/acms/v1/scopes/a%2F12/users/u1/policies/p1".
  auto scope_value = escape("policy scope", scope);
  if (!scope_value) return Fail(scope_value.error());
  auto subject = escape("IAM ID", iam_id);
  if (!subject) return Fail(subject.error());
  std::string path = "/acms/v1/scopes/" + *scope_value + "/" + std::string(subjects) + "/" +
                     *subject + "/policies";
  // A null pointer means the collection, while a pointer to an empty ID is still escaped and
  // therefore refused. This keeps a delete with an empty ID from being addressed to the whole
  // collection.
  if (policy_id != nullptr) {
    auto id = escape("policy ID", *policy_id);
    if (!id) return Fail(id.error());
    path += "/" + *id;
  }
  return path;
}

// Common ending of create, get and update. The error is checked first, so a policy that was not
// properly decoded is never returned. The version comes from the reply's header and replaces
// whatever the body put into that field.
Result<api::models::Policy> WithVersion(const Reply& reply, api::models::Policy policy) {
  if (reply.error) return Fail(*reply.error);
  policy.Version = reply.response.header.Get("Etag");
  return policy;
}

// The operations both families share, over their own path values.
class PolicyRequests {
 public:
  // Keeps the client's address and a view of the path word, so both must outlive this object.
  PolicyRequests(APIClient& client, ValueEscape escape, std::string_view subjects)
      : client_(&client), escape_(escape), subjects_(subjects) {}

  Result<std::string> Collection(std::string_view scope, std::string_view iam_id) const {
    return PolicyPath(escape_, subjects_, scope, iam_id);
  }
  // Passes the address of its own parameter, which is valid for the duration of the call.
  Result<std::string> One(std::string_view scope, std::string_view iam_id,
                          std::string_view policy_id) const {
    return PolicyPath(escape_, subjects_, scope, iam_id, &policy_id);
  }

  Result<api::models::Policy> Create(std::string_view scope, std::string_view iam_id,
                                     const api::models::Policy& policy) const {
    auto path = Collection(scope, iam_id);
    if (!path) return Fail(path.error());
    api::models::Policy created;
    // The reply is decoded into a fresh policy, so the caller gets what the service stored and not
    // an echo of the argument.
    auto reply = client_->Post(*path, policy, clients::DecodeInto(created));
    return WithVersion(reply, std::move(created));
  }

  Status Delete(std::string_view scope, std::string_view iam_id, std::string_view policy_id) const {
    auto path = One(scope, iam_id, policy_id);
    if (!path) return Fail(path.error());
    // There is no body to decode, so the reply is reduced to its error or success.
    return kit::StatusOf(client_->Delete(*path));
  }

  Result<api::models::Policy> Get(std::string_view scope, std::string_view iam_id,
                                  std::string_view policy_id) const {
    auto path = One(scope, iam_id, policy_id);
    if (!path) return Fail(path.error());
    api::models::Policy policy;
    auto reply = client_->Get(*path, clients::DecodeInto(policy));
    return WithVersion(reply, std::move(policy));
  }

  // The reply, and the policies when it was read.
  template <class QueryResult>
  Result<std::vector<api::models::Policy>> List(std::string_view scope, std::string_view iam_id,
                                                bool not_found_is_empty) const {
    // Shares its path with create. The query result type is a template parameter because the
    // families decode different reply types; the code below needs it to have a Policies vector.
    auto path = Collection(scope, iam_id);
    if (!path) return Fail(path.error());
    QueryResult result;
    auto reply = client_->Get(*path, clients::DecodeInto(result));
    // Must come before the error check, since a 404 that is also reported as an error would
    // otherwise fail the call. When the flag is false, a 404 gets no special treatment here.
    if (not_found_is_empty && reply.response.status_code == 404) {
      return std::vector<api::models::Policy>{};
    }
    if (reply.error) return Fail(*reply.error);
    // A list reply has no version per policy, so the field is emptied to keep a value from the
    // body from being taken for one. To update a listed policy, fetch it with Get first and use
    // that version.
    for (api::models::Policy& policy : result.Policies) policy.Version.clear();
    return std::move(result.Policies);
  }

  // PUT through the client's own sending, so the token, the retry on 401 and the error
  // decoding apply to the request that carries If-Match.
  Result<api::models::Policy> Update(std::string_view scope, std::string_view iam_id,
                                     std::string_view policy_id, const api::models::Policy& policy,
                                     std::string_view version) const {
    auto path = One(scope, iam_id, policy_id);
    if (!path) return Fail(path.error());
    // Encoding comes before the request is built, so a policy that cannot be encoded ends here
    // with nothing sent.
    auto body = toolkit::EncodeJson(policy);
    if (!body) return Fail(body.error());
    rest::Request request("PUT", clients::GetFullURL(client_->BaseURL(), *path));
    // By the HTTP rule for If-Match, the server applies the change only if its current entity tag
    // matches, so another writer's newer policy is not overwritten. The version goes out exactly
    // as given, quotes included, as it came from "Etag".
    request.Set("If-Match", std::string(version));
    request.Body(std::move(*body));
    api::models::Policy updated;
    auto reply = client_->SendRequest(request, clients::DecodeInto(updated));
    return WithVersion(reply, std::move(updated));
  }

 private:
  APIClient* client_;
  ValueEscape escape_;
  // A view without ownership: the constructors below pass string literals, which live as long as
  // the program. A temporary string here would leave it dangling.
  std::string_view subjects_;
};

// Service ID policies: values use the general segment escaping, and the identifier struct is
// unpacked into scope, IAM ID and policy ID, in that order. The three are of like type, so a swap
// would compile unnoticed.
class servicePolicyRepository final : public ServicePolicyRepository {
 public:
  explicit servicePolicyRepository(APIClient& client)
      : requests_(client, &RequiredPathSegment, "service_ids") {}

  Result<api::models::Policy> Create(std::string_view scope, std::string_view iam_id,
                                     const api::models::Policy& policy) override {
    return requests_.Create(scope, iam_id, policy);
  }
  Status Delete(const api::models::ServicePolicyIdentifier& id) override {
    return requests_.Delete(id.Scope, id.IAMID, id.PolicyID);
  }
  Result<api::models::Policy> Get(std::string_view scope, std::string_view iam_id,
                                  std::string_view policy_id) override {
    return requests_.Get(scope, iam_id, policy_id);
  }
  Result<std::vector<api::models::Policy>> List(std::string_view scope,
                                                std::string_view iam_id) override {
    // False lets a 404 go on to the ordinary error check.
    return requests_.List<api::models::ServicePolicyQueryResult>(scope, iam_id, false);
  }
  Result<api::models::Policy> Update(const api::models::ServicePolicyIdentifier& id,
                                     const api::models::Policy& policy,
                                     std::string_view version) override {
    return requests_.Update(id.Scope, id.IAMID, id.PolicyID, policy, version);
  }

 private:
  PolicyRequests requests_;
};

// User policies: the same requests under "users", with the escaping function defined below in
// place of the general one.
class userPolicyRepository final : public UserPolicyRepository {
 public:
  explicit userPolicyRepository(APIClient& client)
      : requests_(client, &UserPolicyPathValue, "users") {}

  Result<api::models::Policy> Create(std::string_view scope, std::string_view iam_id,
                                     const api::models::Policy& policy) override {
    return requests_.Create(scope, iam_id, policy);
  }
  Status Delete(std::string_view scope, std::string_view iam_id,
                std::string_view policy_id) override {
    return requests_.Delete(scope, iam_id, policy_id);
  }
  Result<api::models::Policy> Get(std::string_view scope, std::string_view iam_id,
                                  std::string_view policy_id) override {
    return requests_.Get(scope, iam_id, policy_id);
  }
  Result<std::vector<api::models::Policy>> List(std::string_view scope,
                                                std::string_view iam_id) override {
    // True turns a 404 into an empty list, unlike the service ID family.
    return requests_.List<api::models::PoliciesQueryResult>(scope, iam_id, true);
  }
  Result<api::models::Policy> Update(std::string_view scope, std::string_view iam_id,
                                     std::string_view policy_id, const api::models::Policy& policy,
                                     std::string_view version) override {
    return requests_.Update(scope, iam_id, policy_id, policy, version);
  }

 private:
  PolicyRequests requests_;
};

}  // namespace

Result<std::string> UserPolicyPathValue(std::string_view what, std::string_view value) {
  // Delegated so that both families report an empty value with the same message.
  if (value.empty()) return RequiredPathSegment(what, value);
  // Query escaping leaves dots as they are, so a value made up of one or two dots needs its own
  // case. Dots inside a longer value, as in "a.b", do no harm and are not touched.
  if (value == ".") return std::string("%2E");
  if (value == "..") return std::string("%2E%2E");
  // For example, "a b+c/d" is escaped to "a+b%2Bc%2Fd", and the loop turns it into
  // "a%20b%2Bc%2Fd".
  std::string escaped = toolkit::QueryEscape(value);
  // The query escaping writes a "+" of the value as "%2B", so every "+" left is a blank.
  std::string path;
  // A starting size, not a limit: a blank makes the result two characters longer, and the string
  // grows as needed.
  path.reserve(escaped.size());
  for (char c : escaped) {
    if (c == '+') {
      path += "%20";
    } else {
      path += c;
    }
  }
  return path;
}

std::unique_ptr<ServicePolicyRepository> NewServicePolicyRepository(clients::APIClient& iam) {
  return std::make_unique<servicePolicyRepository>(iam);
}

std::unique_ptr<UserPolicyRepository> NewUserPolicyRepository(clients::APIClient& iam) {
  return std::make_unique<userPolicyRepository>(iam);
}

}  // namespace zt::api::repositories
