/*
 * Binds the account operation that fetches the current user, returning either the filled record or
 * the call's error unchanged.
 */
#include "infra_api/services/account.h"

namespace zt::infra_api::services {

Result<datatypes::User_Customer> Account::GetCurrentUser() const {
  datatypes::User_Customer user;
  if (auto status = Call("Skarneth_Account", "getCurrentUser", {}, &user); !status) {
    return Fail(status.error());
  }
  return user;
}

Account GetAccountService(session::Session& session) { return Account(session); }

}  // namespace zt::infra_api::services
