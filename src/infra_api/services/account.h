// The binding of the API service "Skarneth_Account": the operations the login uses so far.
#pragma once

#include "infra_api/datatypes/records.h"
#include "infra_api/services/service.h"
#include "toolkit/error.h"

namespace zt::infra_api::services {

class Account : public Service<Account> {
 public:
  using Service::Service;
  // "getCurrentUser": the user the session's credentials belong to.
  Result<datatypes::User_Customer> GetCurrentUser() const;
};

Account GetAccountService(session::Session& session);

}  // namespace zt::infra_api::services
