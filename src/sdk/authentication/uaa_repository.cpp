/*
 * Obtains, refreshes and disconnects tokens at the UAA server. The token operations build a list
 * of grant fields and hand it to GetToken, which posts it and checks that an access token came
 * back. GetToken and DisconnectIAM both go through SendRequest, the one place where a service
 * error or a bad status becomes an Error. The endpoint is a function called for each request, and
 * no token is kept between calls.
 */
#include "sdk/authentication/uaa_repository.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "sdk/authentication/reply_fields.h"
#include "sdk/configuration/core_config/repository.h"

namespace zt::sdk::authentication {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Stays empty unless the service reported an error; SendRequest takes a non-empty ErrorCode as the
// sign that it did.
struct UAAError {
  std::string ErrorCode;
  std::string Description;
};

// Stops at the first member that is not text, leaving the earlier fields filled. A missing or null
// member becomes "", so GetToken has to check for the access token itself.
Status ReadToken(const nlohmann::ordered_json& value, Token& token) {
  for (auto [key, field] : {std::pair{"access_token", &token.AccessToken},
                            std::pair{"refresh_token", &token.RefreshToken},
                            std::pair{"token_type", &token.TokenType}}) {
    auto text = internal::TextField(value, key);
    if (!text) return Fail(text.error());
    *field = std::move(*text);
  }
  return {};
}

// Takes a failed reply only when it names an error, so that any other failure reaches
// the caller as an ErrorResponse with the body, never as a success.
Status ReadError(const nlohmann::ordered_json& value, UAAError& error) {
  // Both members are read before either is stored, so a description of the wrong type leaves the
  // record untouched and no half-read error code behind.
  auto code = internal::TextField(value, "error");
  if (!code) return Fail(code.error());
  auto description = internal::TextField(value, "error_description");
  if (!description) return Fail(description.error());
  error.ErrorCode = std::move(*code);
  error.Description = std::move(*description);
  if (error.ErrorCode.empty()) return Fail("the reply names no error", ErrorKind::kParse);
  return {};
}

class UAARepositoryImpl : public UAARepository {
 public:
  UAARepositoryImpl(std::function<std::string()> endpoint,
                    std::shared_ptr<const rest::Client> client)
      : endpoint_(std::move(endpoint)), client_(std::move(client)) {}

  Result<Token> AuthenticateAPIKey(const std::string& api_key) override {
    // An API key travels as an ordinary password login: the fixed user name "apikey" marks it and
    // the key takes the password's place.
    return GetToken({{"grant_type", "password"}, {"username", "apikey"}, {"password", api_key}});
  }

  Result<Token> AuthenticatePassword(const std::string& username,
                                     const std::string& password) override {
    return GetToken(PasswordParams(username, password));
  }

  Result<Token> AuthenticatePasswordAndConnectIAM(const std::string& username,
                                                  const std::string& password,
                                                  const std::string& iam_access_token) override {
    // The same login as AuthenticatePassword plus one field, which asks UAA to connect the session
    // to the given IAM token.
    Fields fields = PasswordParams(username, password);
    fields.emplace_back("connect_to_iam_token", iam_access_token);
    return GetToken(fields);
  }

  Result<Token> AuthenticateSSO(const std::string& passcode) override {
    return GetToken(SSOParams(passcode));
  }

  Result<Token> AuthenticateSSOAndConnectIAM(const std::string& passcode,
                                             const std::string& iam_access_token) override {
    // Built on the same parameters as AuthenticateSSO, so the plain and the connecting login
    // cannot drift apart.
    Fields fields = SSOParams(passcode);
    fields.emplace_back("connect_to_iam_token", iam_access_token);
    return GetToken(fields);
  }

  Result<Token> AuthenticateWithIAMToken(const std::string& iam_access_token) override {
    // Here the IAM token is itself the credential, with a grant type of its own, whereas the
    // connecting logins send it beside a password or passcode.
    return GetToken({{"grant_type", "iam_token"}, {"iam_token", iam_access_token}});
  }

  Status DisconnectIAM(const std::string& authorization) override {
    // Unlike the token requests, this one authenticates as the user through the caller's header
    // value and sends no form fields.
    auto request = rest::PostRequest(endpoint_() + "/oauth/token/disconnect");
    request.Set("Authorization", authorization);
    // No record is wanted from the reply, so the target stays at its default; the status code is
    // dropped as well, since SendRequest has already judged it.
    auto response = SendRequest(request, rest::ResultTarget());
    if (!response) return Fail(response.error());
    return {};
  }

  Result<Token> RefreshToken(const std::string& refresh_token) override {
    return GetToken({{"grant_type", "refresh_token"}, {"refresh_token", refresh_token}});
  }

 private:
  static Fields PasswordParams(const std::string& username, const std::string& password) {
    return {{"grant_type", "password"}, {"username", username}, {"password", password}};
  }
  static Fields SSOParams(const std::string& passcode) {
    // A passcode also uses the "password" grant; the passcode field stands in for user name and
    // password.
    return {{"grant_type", "password"}, {"passcode", passcode}};
  }

  // Shared by the logins and the refresh. The client credentials go into the header and the grant
  // into the form, so a grant list holds just what differs between the operations.
  Result<Token> GetToken(const Fields& grant) {
    auto request = rest::PostRequest(endpoint_() + "/oauth/token");
    request.Set("Authorization", internal::BasicAuthorization("cf", ""));
    request.Field("scope", "");
    for (const auto& [key, value] : grant) request.Field(key, value);
    // The callback fills this through a reference, so it must outlive the call below.
    Token token;
    auto response = SendRequest(
        request, rest::ResultTarget::Json([&token](const nlohmann::ordered_json& value) {
          return ReadToken(value, token);
        }));
    if (!response) return Fail(response.error());
    // ReadToken accepts a reply without this member, so a 200 answer with "{}" gets this far and
    // is turned into an error here. *response is the status code that SendRequest returned.
    if (token.AccessToken.empty()) {
      // Callers store what a login returns; an empty token would log the user out silently.
      return Fail(NewServerError(*response, "", "the reply holds no access token"));
    }
    return token;
  }

  // The status code of a successful reply, or the error.
  Result<int> SendRequest(const rest::Request& request, const rest::ResultTarget& result) {
    // Local to one request, so an error from an earlier call cannot leak into this one.
    UAAError error;
    auto response = client_->Do(
        request, result, rest::ResultTarget::Json([&error](const nlohmann::ordered_json& value) {
          return ReadError(value, error);
        }));
    if (!response) return Fail(response.error());
    // ReadError refuses a reply without a code, so a code here means UAA described its own
    // failure. It is tested before the status, which alone would lose the description.
    if (!error.ErrorCode.empty()) {
      // The invalid-token case gets its own type so that callers can tell a refused credential
      // from other server errors.
      if (error.ErrorCode == kUAAInvalidTokenCode) {
        return Fail(NewInvalidTokenError(error.Description));
      }
      return Fail(NewServerError(response->status_code, error.ErrorCode, error.Description));
    }
    // With no error code read, anything outside 200 to 299, such as 302, still fails, so callers
    // can take a returned value as success.
    if (response->status_code < 200 || response->status_code > 299) {
      return Fail(rest::NewErrorResponse(response->status_code, ""));
    }
    return response->status_code;
  }

  // Called again for each request rather than stored as text, which lets a changed endpoint take
  // effect without a new client.
  std::function<std::string()> endpoint_;
  std::shared_ptr<const rest::Client> client_;
};

}  // namespace

std::unique_ptr<UAARepository> NewUAARepository(const configuration::core_config::Reader& config,
                                                std::shared_ptr<const rest::Client> client) {
  // The lambda holds a reference, not a copy, so it sees later changes to the configuration and
  // dangles if that is destroyed first. Being callable, it selects the overload below.
  return NewUAARepository([&config] { return config.AuthenticationEndpoint(); }, std::move(client));
}

// Takes any source for the endpoint, so a caller can supply one without a configuration object.
// The function must give the base address without a trailing slash, as the request paths begin
// with one.
std::unique_ptr<UAARepository> NewUAARepository(
    std::function<std::string()> authentication_endpoint,
    std::shared_ptr<const rest::Client> client) {
  return std::make_unique<UAARepositoryImpl>(std::move(authentication_endpoint), std::move(client));
}

}  // namespace zt::sdk::authentication
