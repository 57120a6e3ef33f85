// The platform's account management, both generations: v1 under "/v1/accounts" (with the
// identity token) for the user's accounts with their origin and linked accounts and for
// the users of an account; v2 under "/coe/v2/" (with the UAA token) for the accounts with
// their owner and Cloud Foundry organisations.
//
// A 404 on a listing's first page (or on a single request) means there is nothing: an
// empty list, or no record. A 404 on a later page is an error like any other.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "api/models/account.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}

namespace zt::api::clients {
class APIClient;
}  // namespace zt::api::clients

namespace zt::api::repositories {

class AccountRepository {
 public:
  virtual ~AccountRepository() = default;
  // `membership_id` is the Id of the AccountUser.
  virtual Status DeleteAccountUser(std::string_view account_id, std::string_view membership_id) = 0;
  // One request (no further page); none when the reply lists nobody or is a 404.
  virtual Result<std::optional<api::models::AccountUser>> FindAccountUserByUserId(
      std::string_view account_id, std::string_view user_id) = 0;
  virtual Result<std::vector<api::models::AccountUser>> GetAccountUsers(
      std::string_view account_id) = 0;
  // Invites one user with the role "MEMBER".
  virtual Status InviteUser(std::string_view account_id, std::string_view email) = 0;
  virtual Status ReinviteUser(std::string_view account_id, std::string_view membership_id) = 0;
  // Not listed: a ModelNotFoundError "Account" with the ID.
  virtual Result<api::models::Account> V1Account(std::string_view account_id) = 0;
  // Not listed with that origin: a ModelNotFoundError "<origin> Account" with the ID.
  virtual Result<api::models::Account> V1AccountOfOrigin(std::string_view account_id,
                                                         std::string_view origin) = 0;
  virtual Result<std::vector<api::models::Account>> V1Accounts() = 0;
  virtual Result<std::vector<api::models::Account>> V1AccountsOfOrigin(std::string_view origin) = 0;
  // Not listed: a ModelNotFoundError "Account" with the ID.
  virtual Result<api::models::V2Account> V2Account(std::string_view account_id) = 0;
  // The account that owns the organisation; none when there is none or on a 404.
  virtual Result<std::optional<api::models::V2Account>> V2AccountByOrg(std::string_view org_guid,
                                                                       std::string_view region) = 0;
  // Not listed: a ModelNotFoundError "Account owned by" with the user ID.
  virtual Result<api::models::V2Account> V2AccountByOwner(std::string_view owner_user_id) = 0;
  virtual Result<std::vector<api::models::V2Account>> V2Accounts() = 0;
  virtual Result<std::vector<api::models::V2Account>> V2AccountsByOwner(
      std::string_view owner_user_id) = 0;
};

// All three must outlive the repository.
std::unique_ptr<AccountRepository> NewAccountRepository(
    sdk::configuration::core_config::ReadWriter& config, clients::APIClient& v2_client,
    clients::APIClient& v1_client);

}  // namespace zt::api::repositories
