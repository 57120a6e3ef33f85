// Who holds which Cloud Foundry role in an organisation or a space, and the organisations
// and spaces a user holds a role in, through the multi-region proxy. A non-empty region is
// sent as the query key "region"; an empty one leaves it out.
//
// Roles are the exact texts "OrgUser", "OrgManager", "BillingManager", "OrgAuditor" (org
// operations) and "SpaceManager", "SpaceDeveloper", "SpaceAuditor" (space operations);
// any other text fails with "Unrecognized role" before anything is sent.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "api/models/organization.h"
#include "api/models/space.h"
#include "api/models/user.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class UserRepository {
 public:
  virtual ~UserRepository() = default;

  virtual Result<std::vector<api::models::OrganizationFields>> GetAuditedOrgs(
      std::string_view user_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::SpaceFields>> GetAuditedSpacesUnderOrg(
      std::string_view user_guid, std::string_view org_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::OrganizationFields>> GetBillingManagedOrgs(
      std::string_view user_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::SpaceFields>> GetDevelopedSpacesUnderOrg(
      std::string_view user_guid, std::string_view org_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::OrganizationFields>> GetManagedOrgs(
      std::string_view user_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::SpaceFields>> GetManagedSpacesUnderOrg(
      std::string_view user_guid, std::string_view org_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetOrgAuditors(std::string_view org_guid,
                                                                      std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetOrgBillingManagers(
      std::string_view org_guid, std::string_view region) = 0;
  // The first of the user's organisations with that name; none when there is none.
  virtual Result<std::optional<api::models::OrganizationFields>> GetOrgByName(
      std::string_view user_guid, std::string_view org_name, std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetOrgManagers(std::string_view org_guid,
                                                                      std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetOrgUsers(std::string_view org_guid,
                                                                   std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetSpaceAuditors(
      std::string_view space_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetSpaceDevelopers(
      std::string_view space_guid, std::string_view region) = 0;
  virtual Result<std::vector<api::models::UserFields>> GetSpaceManagers(
      std::string_view space_guid, std::string_view region) = 0;
  virtual Status RemoveFromOrgByUsername(std::string_view username, std::string_view org_guid,
                                         bool remove_from_spaces, std::string_view region) = 0;
  virtual Status SetOrgRoleByUsername(std::string_view username, std::string_view org_guid,
                                      std::string_view role, std::string_view region) = 0;
  virtual Status SetSpaceRoleByUsername(std::string_view username, std::string_view space_guid,
                                        std::string_view role, std::string_view region) = 0;
  virtual Status UnsetOrgRoleByUsername(std::string_view username, std::string_view org_guid,
                                        std::string_view role, std::string_view region) = 0;
  virtual Status UnsetSpaceRoleByUsername(std::string_view username, std::string_view space_guid,
                                          std::string_view role, std::string_view region) = 0;
};

// Both must outlive the repository.
std::unique_ptr<UserRepository> NewUserRepository(
    sdk::configuration::core_config::ReadWriter& config, clients::APIClient& kvrp_client);

}  // namespace zt::api::repositories
