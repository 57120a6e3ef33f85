// The binding of the API service "Skarneth_User_Customer": the user login's operations.
// Passwords, answers, codes, tokens and keys are secrets: the debug log never shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "infra_api/datatypes/records.h"
#include "infra_api/services/service.h"
#include "toolkit/error.h"

namespace zt::infra_api::services {

class User_Customer : public Service<User_Customer> {
 public:
  using Service::Service;
  Result<datatypes::Container_User_Customer_Portal_Token> GetPortalLoginToken(
      const std::string& username, const std::string& password,
      std::optional<std::int64_t> security_question_id,
      std::optional<std::string> security_question_answer) const;
  Result<datatypes::Container_User_Customer_Portal_Token> PerformExternalAuthentication(
      const datatypes::Container_User_Customer_External_Binding& binding) const;
  Result<datatypes::Container_User_Customer_Portal_Token> CheckExternalAuthenticationStatus(
      const datatypes::Container_User_Customer_External_Binding& binding) const;
  // The authentication token of a phone authentication.
  Result<std::string> InitiateExternalAuthentication(
      const datatypes::Container_User_Customer_External_Binding& binding) const;
  // Of the user named by the object id.
  Result<std::vector<datatypes::User_Customer_ApiAuthentication>> GetApiAuthenticationKeys() const;
  // The new API key of the user named by the object id.
  Result<std::string> AddApiAuthenticationKey() const;
};

User_Customer GetUserCustomerService(session::Session& session);

}  // namespace zt::infra_api::services
