/*
 * Logs a user in to the infrastructure API in two ways. The AuthenticateIAM methods trade the
 * platform token for a UVDToken: they collect the factors, and Exchange posts the form, renewing
 * the platform token once if it has expired. The AuthenticateSK methods, other than the API key
 * check, get a portal token on an anonymous session, which FetchFrom and FetchAPIKey turn into an
 * API key. Two Init methods start a phone check. Replies of the identity service pass through
 * Send, which sorts tokens from refusals.
 */
#include "infra_plugin/client/uvd_auth_repository.h"

#include <nlohmann/json.hpp>

#include "infra_api/datatypes/records.h"
#include "infra_api/services/account.h"
#include "infra_api/services/user.h"
#include "infra_api/session/session.h"
#include "infra_plugin/client/endpoint.h"
#include "infra_plugin/client/session_builder.h"
#include "infra_plugin/errors/errors.h"
#include "infra_plugin/i18n/i18n.h"
#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/authentication/reply_fields.h"
#include "sdk/plugin/plugin_context.h"
#include "sdk/rest/client.h"

namespace zt::infra_plugin::client {
namespace {

namespace datatypes = infra_api::datatypes;
namespace rest = sdk::rest;
using Binding = datatypes::Container_User_Customer_External_Binding;
using PortalToken = datatypes::Container_User_Customer_Portal_Token;
using i18n::T;

constexpr std::string_view kDeriveGrant = "urn:qelt:params:oauth:grant-type:derive";
// The one refusal code that leads to a renewed platform token and a second request; other refusals
// are returned at once.
constexpr std::string_view kTokenExpired = "ZTNIM0402E";

// Form fields in the order the exchange sends them.
using Form = std::vector<std::pair<std::string, std::string>>;

// The API type name that goes with a vendor. An unknown vendor gives an empty text, which
// AuthenticateSKWithMFA uses to refuse it before any request.
std::string ComplexTypeOf(std::string_view vendor) {
  if (vendor == kVendorTOTP) return "Skarneth_Container_User_Customer_External_Binding_Totp";
  if (vendor == kVendorVerisign)
    return "Skarneth_Container_User_Customer_External_Binding_Verisign";
  if (vendor == kVendorPhone) return "Skarneth_Container_User_Customer_External_Binding_Phone";
  return "";
}

Binding VendorBinding(const std::string& user, const std::string& password,
                      std::string_view vendor) {
  Binding binding;
  binding.Username = user;
  binding.Password = password;
  binding.Vendor = std::string(vendor);
  binding.ComplexType = ComplexTypeOf(vendor);
  return binding;
}

// Missing members and members of another type read as 0: the number 42 gives 42, but the text "42"
// and the fraction 42.0 give 0.
std::int64_t IntegerMember(const nlohmann::ordered_json& body, const char* key) {
  auto found = body.find(key);
  return found != body.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}
std::string TextMember(const nlohmann::ordered_json& body, const char* key) {
  auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : "";
}

// The access token of a stored "<type> <token>": the part after its one blank, else "".
std::string AccessToken(const std::string& stored) {
  // "Bearer abc" gives "abc"; "abc" has no blank and "Bearer a b" has two, so both give an empty
  // text.
  std::size_t blank = stored.find(' ');
  if (blank == std::string::npos || stored.find(' ', blank + 1) != std::string::npos) return "";
  return stored.substr(blank + 1);
}

// Keeps no login result itself: tokens and keys go back to the caller, and the members are two
// borrowed objects and the sessions opened along the way.
class uvdAuthRepository final : public UVDAuthRepository {
 public:
  uvdAuthRepository(sdk::plugin::PluginContext& context, const rest::Client& rest_client)
      : context(context), restClient(rest_client) {}

  Result<UVDToken> AuthenticateIAMWith2FAPhoneFactor(std::int64_t account,
                                                     const std::string& token) override {
    return Exchange(account, kVendorPhone, {{"authenticationToken", token}});
  }
  Result<UVDToken> AuthenticateIAMWith2FASecurityQuestion(std::int64_t account,
                                                          std::int64_t question_id,
                                                          const std::string& answer) override {
    // The empty vendor makes Exchange leave the vendor field out; the question and its answer are
    // the only factors.
    return Exchange(
        account, "",
        {{"securityQuestionId", std::to_string(question_id)}, {"securityQuestionAnswer", answer}});
  }
  Result<UVDToken> AuthenticateIAMWith2FATOTP(std::int64_t account,
                                              const std::string& code) override {
    return Exchange(account, kVendorTOTP, {{"securityCode", code}});
  }
  Result<UVDToken> AuthenticateIAMWith2FAVerisign(std::int64_t account,
                                                  const std::string& code) override {
    return Exchange(account, kVendorVerisign, {{"securityCode", code}});
  }
  // Sends no extra factor, so the platform token alone must be enough; otherwise the refusal comes
  // back to the caller.
  Result<UVDToken> AuthenticateIAMWithIAMToken(std::int64_t account) override {
    return Exchange(account, "", {});
  }
  Result<UVDToken> AuthenticateIAMWithMFA(std::int64_t account, std::int64_t question_id,
                                          const std::string& answer, const std::string& code,
                                          const std::string& token,
                                          const std::string& vendor) override {
    Form factors;
    // The question counts only as a pair: id 101 with an empty answer adds neither field.
    if (question_id != 0 && !answer.empty()) {
      factors.emplace_back("securityQuestionId", std::to_string(question_id));
      factors.emplace_back("securityQuestionAnswer", answer);
    }
    if (!code.empty()) factors.emplace_back("securityCode", code);
    if (!token.empty()) factors.emplace_back("authenticationToken", token);
    return Exchange(account, vendor, std::move(factors));
  }

  Result<std::string> AuthenticateSKWith2FAPhoneFactor(const std::string& endpoint,
                                                       const std::string& user,
                                                       const std::string& password,
                                                       const std::string& token) override {
    Binding binding = VendorBinding(user, password, kVendorPhone);
    binding.AuthenticationToken = token;
    auto session = AnonymousSession(endpoint);
    return FetchFrom(endpoint, infra_api::services::GetUserCustomerService(*session)
                                   .CheckExternalAuthenticationStatus(binding));
  }
  Result<std::string> AuthenticateSKWith2FATOTP(const std::string& endpoint,
                                                const std::string& user,
                                                const std::string& password,
                                                const std::string& code) override {
    return External(endpoint, user, password, code, kVendorTOTP);
  }
  Result<std::string> AuthenticateSKWith2FAVerisign(const std::string& endpoint,
                                                    const std::string& user,
                                                    const std::string& password,
                                                    const std::string& code) override {
    return External(endpoint, user, password, code, kVendorVerisign);
  }
  Result<std::string> AuthenticateSKWithAPIKey(const std::string& endpoint, const std::string& user,
                                               const std::string& api_key) override {
    // A key of any other length is refused before a session is made, so it costs no request.
    if (api_key.size() != 64) return Fail(T("Invalid API key"));
    // Uses the endpoint unchanged, unlike AnonymousSession; an empty endpoint or user name comes
    // back here as ErrInitRequired.
    auto session =
        NewSkarnethClientSession(endpoint, user, api_key, context.Trace(), context.HTTPTimeout());
    if (!session) return Fail(session.error());
    // Reading the current user serves as the proof that the key works; the record itself is
    // dropped.
    auto current = infra_api::services::GetAccountService(**session).GetCurrentUser();
    if (!current) return Fail(current.error());
    return api_key;
  }
  Result<std::string> AuthenticateSKWithMFA(const std::string& endpoint, const std::string& user,
                                            const std::string& password, std::int64_t question_id,
                                            const std::string& answer, const std::string& code,
                                            const std::string& token,
                                            const std::string& vendor) override {
    // Refuses an unknown or empty vendor here, as the binding could not be given a type name.
    std::string complex_type = ComplexTypeOf(vendor);
    if (complex_type.empty()) return Fail(T("Unsupported authentication type"));
    Binding binding;
    binding.Username = user;
    binding.Password = password;
    binding.SecurityQuestionId = question_id;
    binding.SecurityQuestionAnswer = answer;
    binding.SecurityCode = code;
    binding.AuthenticationToken = token;
    binding.Vendor = vendor;
    binding.ComplexType = complex_type;
    auto session = AnonymousSession(endpoint);
    auto service = infra_api::services::GetUserCustomerService(*session);
    // Phone logins ask for the status of a check, as in AuthenticateSKWith2FAPhoneFactor; TOTP and
    // Verisign logins have the check performed, as in External.
    return FetchFrom(endpoint, vendor == kVendorPhone
                                   ? service.CheckExternalAuthenticationStatus(binding)
                                   : service.PerformExternalAuthentication(binding));
  }
  Result<std::string> AuthenticateSKWithPassword(const std::string& endpoint,
                                                 const std::string& user,
                                                 const std::string& password) override {
    auto session = AnonymousSession(endpoint);
    // The two empty optionals say that no security question was answered; the next method passes
    // both.
    return FetchFrom(endpoint,
                     infra_api::services::GetUserCustomerService(*session).GetPortalLoginToken(
                         user, password, std::nullopt, std::nullopt));
  }
  Result<std::string> AuthenticateSKWithPasswordAndSecurityQuestion(
      const std::string& endpoint, const std::string& user, const std::string& password,
      std::int64_t question_id, const std::string& answer) override {
    auto session = AnonymousSession(endpoint);
    return FetchFrom(endpoint,
                     infra_api::services::GetUserCustomerService(*session).GetPortalLoginToken(
                         user, password, question_id, answer));
  }
  Result<PhoneAuthenticationToken> InitIAMPhoneAuthentication(std::int64_t account) override {
    // A function rather than a value, because each call reads the refresh token anew: the form
    // sent after the renewal carries whatever the context then holds.
    auto form = [&] {
      return Form{{"grant_type", "refresh_token"},
                  {"vendor", std::string(kVendorPhone)},
                  {"uvd_account", std::to_string(account)},
                  {"refresh_token", context.IAMRefreshToken()}};
    };
    auto first = Initiate(form());
    if (first || !Expired(first.error())) return first;
    // Renew the platform token (its own outcome is not used), then ask once more.
    Form renewal = form();
    (void)Refresh(renewal);
    return Initiate(form());
  }
  Result<std::string> InitSKPhoneAuthentication(const std::string& endpoint,
                                                const std::string& user,
                                                const std::string& password) override {
    auto session = AnonymousSession(endpoint);
    return infra_api::services::GetUserCustomerService(*session).InitiateExternalAuthentication(
        VendorBinding(user, password, kVendorPhone));
  }

  // The user's first API key, or a new one when they have none.
  Result<std::string> FetchAPIKey(const std::string& endpoint, const PortalToken& token) {
    // Both parts are needed, as they become the credentials of the new session below.
    if (!token.UserId || !token.Hash) return Fail(T("Invalid Portal Login Token"));
    auto session = AnonymousSession(endpoint);
    session->UserId = *token.UserId;
    session->AuthToken = *token.Hash;
    auto service = infra_api::services::GetUserCustomerService(*session).Id(*token.UserId);
    auto keys = service.GetApiAuthenticationKeys();
    // A failed listing ends the login; a new key is made only when the listing worked.
    if (!keys) return Fail(keys.error());
    if (!keys->empty()) {
      // A first entry without its key is no key: one is made instead.
      if (keys->front().AuthenticationKey) return *keys->front().AuthenticationKey;
    }
    return service.AddApiAuthenticationKey();
  }

 private:
  // A session without credentials on the XML-RPC form of the endpoint.
  std::shared_ptr<infra_api::session::Session> AnonymousSession(const std::string& endpoint) {
    auto session = std::make_shared<infra_api::session::Session>();
    std::string xmlrpc = endpoint;
    // A path /rest/v3.1 becomes /xmlrpc/v3.1; an endpoint without /rest/ is used as it is. The 6
    // is the length of that segment.
    if (std::size_t at = xmlrpc.find("/rest/"); at != std::string::npos) {
      xmlrpc.replace(at, 6, "/xmlrpc/");
    }
    session->Endpoint = xmlrpc;
    session->Debug = IsDebugTrace(context.Trace());
    session->Timeout = std::chrono::seconds(context.HTTPTimeout());
    sessions_.push_back(session);
    return session;
  }

  // Second half of the portal logins: a failed first half passes through with its own error, and
  // only a portal token goes on to fetch a key.
  Result<std::string> FetchFrom(const std::string& endpoint, const Result<PortalToken>& token) {
    if (!token) return Fail(token.error());
    return FetchAPIKey(endpoint, *token);
  }

  // Shared by the TOTP and Verisign logins, which differ only in the vendor and so in the type
  // name of the binding.
  Result<std::string> External(const std::string& endpoint, const std::string& user,
                               const std::string& password, const std::string& code,
                               std::string_view vendor) {
    Binding binding = VendorBinding(user, password, vendor);
    binding.SecurityCode = code;
    auto session = AnonymousSession(endpoint);
    return FetchFrom(endpoint, infra_api::services::GetUserCustomerService(*session)
                                   .PerformExternalAuthentication(binding));
  }

  // Builds the form in sending order. A TOTP login gives grant_type, vendor, uvd_account,
  // access_token and securityCode; without a vendor the second field is left out.
  Result<UVDToken> Exchange(std::int64_t account, std::string_view vendor, Form factors) {
    Form form = {{"grant_type", std::string(kDeriveGrant)}};
    if (!vendor.empty()) form.emplace_back("vendor", std::string(vendor));
    form.emplace_back("uvd_account", std::to_string(account));
    form.emplace_back("access_token", AccessToken(context.IAMToken()));
    form.insert(form.end(), factors.begin(), factors.end());
    auto first = requestToken(form);
    // The first request leaves the form as it was, so Refresh can reuse it and swap the access
    // token.
    if (first || !Expired(first.error())) return first;
    return Refresh(form);
  }

  // Renews the platform token and sends the form once more with it; a second refusal for
  // an expired token is the answer.
  Result<UVDToken> Refresh(Form& form) {
    // The token is read again from the context after this, since the form still holds the old one.
    auto renewed = context.RefreshIAMToken();
    if (!renewed) return Fail(T("Failed to refresh IAM token.\n") + renewed.error().message());
    std::string access_token = AccessToken(context.IAMToken());
    bool replaced = false;
    for (auto& [name, value] : form) {
      if (name == "access_token") {
        value = access_token;
        replaced = true;
      }
    }
    // The form of InitIAMPhoneAuthentication has no access_token, so it is added at the end.
    if (!replaced) form.emplace_back("access_token", access_token);
    return requestToken(form);
  }

  // Errors that AsUVDError does not recognise count as not expired and so cause no second request.
  static bool Expired(const Error& error) {
    const errors::UVDError* refusal = errors::AsUVDError(error);
    return refusal != nullptr && refusal->ErrorCode == kTokenExpired;
  }

  // Common to the token and the initiation requests, which differ in path and form. The client id
  // and secret come from a default IAMConfig and go in the Authorization header, not in the form.
  rest::Request TokenRequest(const std::string& path, const Form& form) {
    sdk::authentication::IAMConfig client;
    auto request = rest::PostRequest(context.IAMTokenEndpoint() + path);
    request.Set("Authorization", sdk::authentication::internal::BasicAuthorization(
                                     client.ClientID, client.ClientSecret));
    request.Set("Content-Type", "application/x-www-form-urlencoded");
    request.Field("response_type", "uvd_portal");
    for (const auto& [name, value] : form) request.Field(name, value);
    return request;
  }

  // Sends a request of the exchange; the reply body goes to `decode` on success.
  template <class Decode>
  Status Send(const rest::Request& request, Decode decode) {
    // Filled by the second handler below and read after Do returns, since both a failed call and a
    // returned error status need it.
    errors::UVDError refusal;
    std::string refusal_text;
    auto response = restClient.Do(
        request,
        rest::ResultTarget::Json([&](const nlohmann::ordered_json& body) { return decode(body); }),
        rest::ResultTarget::Json([&](const nlohmann::ordered_json& body) -> Status {
          // DecodeUVDError is given the plain json type, so the ordered body is written out and
          // parsed again.
          refusal = errors::DecodeUVDError(nlohmann::json::parse(body.dump()));
          refusal_text = body.dump();
          return {};
        }));
    if (!response) {
      // A decoded refusal goes first, because Expired can recognise the error only by its code.
      if (!refusal.ErrorCode.empty()) return Fail(refusal.AsError());
      return Fail(response.error());
    }
    // A response can be present and still carry an error status such as 400; without this test it
    // would pass as success.
    if (response->status_code < 200 || response->status_code > 299) {
      // A refusal without a code is still a refusal, never a token.
      if (refusal.ErrorCode.empty()) {
        return Fail(rest::NewErrorResponse(response->status_code, refusal_text));
      }
      return Fail(refusal.AsError());
    }
    return {};
  }

  // Fills the token from the reply and then judges it as a whole. A member that is missing or of
  // the wrong type reads as 0 or empty, which leads to a failure only for the token and the user
  // id.
  Result<UVDToken> requestToken(const Form& form) {
    UVDToken token;
    Status sent =
        Send(TokenRequest("/oidc/token", form), [&](const nlohmann::ordered_json& body) -> Status {
          if (!body.is_object()) return Fail("invalid token reply");
          token.Token = TextMember(body, "uvd_token");
          token.UserId = IntegerMember(body, "uvd_user_id");
          token.TokenType = TextMember(body, "token_type");
          token.ExpiresIn = IntegerMember(body, "expires_in");
          token.Expiration = IntegerMember(body, "expiration");
          return {};
        });
    if (!sent) return Fail(sent.error());
    // The same pair that NewSkarnethClientSessionFromConfig demands for a token login, so a reply
    // with a good status but without either one is a failure.
    if (token.Token.empty() || token.UserId == 0) {
      return Fail(T("The identity service sent no infrastructure token."));
    }
    return token;
  }

  Result<PhoneAuthenticationToken> Initiate(const Form& form) {
    PhoneAuthenticationToken token;
    Status sent = Send(TokenRequest("/oidc/token/initiate", form),
                       [&](const nlohmann::ordered_json& body) -> Status {
                         if (!body.is_object()) return Fail("invalid initiation reply");
                         token.Token = TextMember(body, "authenticationToken");
                         return {};
                       });
    if (!sent) return Fail(sent.error());
    return token;
  }

  // Supplies the platform token, its renewal, the trace setting and the timeout; it is asked at
  // each use, so a renewed token is picked up.
  sdk::plugin::PluginContext& context;
  const rest::Client& restClient;
  // The sessions of this login live as long as the repository.
  std::vector<std::shared_ptr<infra_api::session::Session>> sessions_;
};

}  // namespace

// The returned repository refers to both arguments, so the caller must keep them alive as long as
// it.
std::unique_ptr<UVDAuthRepository> NewUVDAuthRepository(sdk::plugin::PluginContext& context,
                                                        const rest::Client& rest_client) {
  return std::make_unique<uvdAuthRepository>(context, rest_client);
}

}  // namespace zt::infra_plugin::client
