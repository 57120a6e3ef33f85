// The access policies of users and of service IDs in the identity service. Every
// operation is one request; Get, Create and Update give the policy the reply's "Etag" as
// its version, and Update sends the caller's version as If-Match. The scope ("a/" and the
// account ID), the subject's IAM ID and the policy ID each travel as one path segment.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "api/models/policy.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class ServicePolicyRepository {
 public:
  virtual ~ServicePolicyRepository() = default;
  virtual Result<api::models::Policy> Create(std::string_view scope, std::string_view iam_id,
                                             const api::models::Policy& policy) = 0;
  virtual Status Delete(const api::models::ServicePolicyIdentifier& id) = 0;
  virtual Result<api::models::Policy> Get(std::string_view scope, std::string_view iam_id,
                                          std::string_view policy_id) = 0;
  // Any error, a 404 included, is an error.
  virtual Result<std::vector<api::models::Policy>> List(std::string_view scope,
                                                        std::string_view iam_id) = 0;
  virtual Result<api::models::Policy> Update(const api::models::ServicePolicyIdentifier& id,
                                             const api::models::Policy& policy,
                                             std::string_view version) = 0;
};

class UserPolicyRepository {
 public:
  virtual ~UserPolicyRepository() = default;
  virtual Result<api::models::Policy> Create(std::string_view scope, std::string_view iam_id,
                                             const api::models::Policy& policy) = 0;
  virtual Status Delete(std::string_view scope, std::string_view iam_id,
                        std::string_view policy_id) = 0;
  virtual Result<api::models::Policy> Get(std::string_view scope, std::string_view iam_id,
                                          std::string_view policy_id) = 0;
  // A 404 is a user without policies: an empty list.
  virtual Result<std::vector<api::models::Policy>> List(std::string_view scope,
                                                        std::string_view iam_id) = 0;
  virtual Result<api::models::Policy> Update(std::string_view scope, std::string_view iam_id,
                                             std::string_view policy_id,
                                             const api::models::Policy& policy,
                                             std::string_view version) = 0;
};

// The identity client must outlive the repositories.
std::unique_ptr<ServicePolicyRepository> NewServicePolicyRepository(clients::APIClient& iam);
std::unique_ptr<UserPolicyRepository> NewUserPolicyRepository(clients::APIClient& iam);

// A user-policy path value: escaped as a query component, but a blank as "%20" (a "+" in
// a path is a plus) and "." or ".." with escaped dots, so that path cleaning cannot make
// it name another resource. Empty values are refused before anything is sent.
Result<std::string> UserPolicyPathValue(std::string_view what, std::string_view value);

}  // namespace zt::api::repositories
