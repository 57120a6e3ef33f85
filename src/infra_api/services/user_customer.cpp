/*
 * Binds the customer user's login and API key operations. Each one declares an empty result, has
 * the call fill it through a pointer, and hands status and result to one helper that picks between
 * error and value. Replies are hidden from the trace throughout, while secret arguments are marked
 * one by one.
 */
#include "infra_api/services/user_customer.h"

namespace zt::infra_api::services {
namespace {

constexpr std::string_view kService = "Skarneth_User_Customer";
constexpr auto kHidden = session::ResultTrace::kHidden;

// On failure the result is dropped, even if partly filled, and only the error is passed on.
// Callers finish the call in its own statement first: nested in this argument list, the call and
// the move of the result would have no fixed order.
template <class T>
Result<T> Returned(Status status, T result) {
  if (!status) return Fail(status.error());
  return result;
}

}  // namespace

Result<datatypes::Container_User_Customer_Portal_Token> User_Customer::GetPortalLoginToken(
    const std::string& username, const std::string& password,
    std::optional<std::int64_t> security_question_id,
    std::optional<std::string> security_question_answer) const {
  datatypes::Container_User_Customer_Portal_Token token;
  // The password and the answer are marked secret separately, because kHidden is about the reply
  // and not the arguments. The user name and question id stay unmarked.
  datatypes::Args args = {datatypes::Value(username), datatypes::Value(password).Secret(),
                          datatypes::Value(security_question_id),
                          datatypes::Value(security_question_answer).Secret()};
  Status status = Call(kService, "getPortalLoginToken", args, &token, kHidden);
  return Returned(status, std::move(token));
}

Result<datatypes::Container_User_Customer_Portal_Token>
User_Customer::PerformExternalAuthentication(
    const datatypes::Container_User_Customer_External_Binding& binding) const {
  datatypes::Container_User_Customer_Portal_Token token;
  // The whole binding is marked secret, not single fields of it.
  Status status = Call(kService, "performExternalAuthentication",
                       {datatypes::Value(binding).Secret()}, &token, kHidden);
  return Returned(status, std::move(token));
}

Result<datatypes::Container_User_Customer_Portal_Token>
User_Customer::CheckExternalAuthenticationStatus(
    const datatypes::Container_User_Customer_External_Binding& binding) const {
  datatypes::Container_User_Customer_Portal_Token token;
  Status status = Call(kService, "checkExternalAuthenticationStatus",
                       {datatypes::Value(binding).Secret()}, &token, kHidden);
  return Returned(status, std::move(token));
}

Result<std::string> User_Customer::InitiateExternalAuthentication(
    const datatypes::Container_User_Customer_External_Binding& binding) const {
  // The reply here is a bare string, unlike the token record that the other two external
  // authentication calls fill.
  std::string token;
  Status status = Call(kService, "initiateExternalAuthentication",
                       {datatypes::Value(binding).Secret()}, &token, kHidden);
  return Returned(status, std::move(token));
}

Result<std::vector<datatypes::User_Customer_ApiAuthentication>>
User_Customer::GetApiAuthenticationKeys() const {
  std::vector<datatypes::User_Customer_ApiAuthentication> keys;
  // No argument names the user: set it beforehand with Id(), which returns a copy of the service
  // carrying the id in its options.
  Status status = Call(kService, "getApiAuthenticationKeys", {}, &keys, kHidden);
  return Returned(status, std::move(keys));
}

Result<std::string> User_Customer::AddApiAuthenticationKey() const {
  std::string key;
  Status status = Call(kService, "addApiAuthenticationKey", {}, &key, kHidden);
  return Returned(status, std::move(key));
}

User_Customer GetUserCustomerService(session::Session& session) { return User_Customer(session); }

}  // namespace zt::infra_api::services
