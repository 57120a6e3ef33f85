// API keys and service IDs of the identity service. A user's own keys are bound to "self",
// a service ID's keys to its CRN, a service ID to its account's CRN. Name look-ups keep the
// exact matches of every page (case counts, nothing trimmed, duplicates kept); none is an
// empty list, never an error of their own.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "api/models/iam.h"
#include "sdk/rest/listing.h"
#include "toolkit/error.h"

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class APIKeyRepository {
 public:
  virtual ~APIKeyRepository() = default;
  virtual Result<api::models::APIKey> Create(const api::models::APIKey& key) = 0;
  virtual Status Delete(std::string_view uuid) = 0;
  // A first-page 404 is an empty list.
  virtual Result<std::vector<api::models::APIKey>> FindByName(std::string_view name,
                                                              std::string_view bound_to) = 0;
  virtual Result<api::models::APIKey> Get(std::string_view uuid) = 0;
  // A first-page 404 is an empty list. Each page's keys stay in a buffer of their own.
  virtual Result<sdk::rest::Listing<api::models::APIKey>> List(std::string_view bound_to) = 0;
  // The same, each key handed to `take` as its page is read and none kept: for a listing
  // that is shown once it is whole. A failure may come after some keys were taken.
  virtual Status EachKey(std::string_view bound_to,
                         const std::function<void(const api::models::APIKey&)>& take) = 0;
  // Sends `version` as If-Match, empty or not.
  virtual Result<api::models::APIKey> Update(std::string_view uuid, std::string_view version,
                                             const api::models::APIKey& key) = 0;
};

class ServiceIDRepository {
 public:
  virtual ~ServiceIDRepository() = default;
  virtual Result<api::models::ServiceID> Create(const api::models::ServiceID& id) = 0;
  virtual Status Delete(std::string_view uuid) = 0;
  // A first-page 404 is an empty list.
  virtual Result<std::vector<api::models::ServiceID>> FindByName(std::string_view bound_to,
                                                                 std::string_view name) = 0;
  virtual Result<api::models::ServiceID> Get(std::string_view uuid) = 0;
  // Every failure, a 404 included, is an error.
  virtual Result<std::vector<api::models::ServiceID>> List(std::string_view bound_to) = 0;
  // Sends `version` as If-Match, empty or not.
  virtual Result<api::models::ServiceID> Update(std::string_view uuid,
                                                const api::models::ServiceID& id,
                                                std::string_view version) = 0;
};

// The identity client must outlive the repositories.
std::unique_ptr<APIKeyRepository> NewAPIKeyRepository(clients::APIClient& iam);
std::unique_ptr<ServiceIDRepository> NewServiceIDRepository(clients::APIClient& iam);

}  // namespace zt::api::repositories
