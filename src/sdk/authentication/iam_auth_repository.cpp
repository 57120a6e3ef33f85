/*
 * Exchanges different kinds of credential for a pair of tokens through a single request path. The
 * public operations differ in the grant fields they hand to GetToken, which adds the client
 * credentials, posts the form and sorts the outcome into tokens or an error. Two callbacks fill
 * local records, one for a good reply and one for a service error, and the checks after the call
 * decide which of them counts. The object keeps no token between calls.
 */
#include "sdk/authentication/iam_auth_repository.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "sdk/authentication/reply_fields.h"

namespace zt::sdk::authentication {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct TokenReply {
  std::string access_token;
  std::string refresh_token;
  std::string uaa_token;
  std::string uaa_refresh_token;
  std::string token_type;
};

// Stays empty unless the service reported an error; GetToken takes a non-empty ErrorCode as the
// sign that it did.
struct IAMError {
  std::string ErrorCode;
  std::string ErrorMessage;
  std::string ErrorDetails;
  std::string DetailsOrMessage() const {
    // The details win when present: message "Denied" with details "Account locked" gives "Account
    // locked", and without details "Denied".
    return ErrorDetails.empty() ? ErrorMessage : ErrorDetails;
  }
};

// Stops at the first member that is not text, leaving the earlier fields filled. A missing or null
// member becomes "" and is no error here, so a reply without an access token is caught later, in
// GetToken.
Status ReadReply(const nlohmann::ordered_json& value, TokenReply& reply) {
  for (auto [key, field] :
       {std::pair{"access_token", &reply.access_token},
        std::pair{"refresh_token", &reply.refresh_token}, std::pair{"uaa_token", &reply.uaa_token},
        std::pair{"uaa_refresh_token", &reply.uaa_refresh_token},
        std::pair{"token_type", &reply.token_type}}) {
    auto text = internal::TextField(value, key);
    if (!text) return Fail(text.error());
    *field = std::move(*text);
  }
  return {};
}

// Takes a failed reply only when it names an error code, so that any other failure
// reaches the caller as an ErrorResponse with the body, never as a success.
Status ReadError(const nlohmann::ordered_json& value, IAMError& error) {
  // The table pairs each JSON key with the field it fills, so a further member needs just another
  // pair.
  for (auto [key, field] :
       {std::pair{"errorCode", &error.ErrorCode}, std::pair{"errorMessage", &error.ErrorMessage},
        std::pair{"errorDetails", &error.ErrorDetails}}) {
    auto text = internal::TextField(value, key);
    if (!text) return Fail(text.error());
    *field = std::move(*text);
  }
  if (error.ErrorCode.empty()) return Fail("the reply names no error code", ErrorKind::kParse);
  return {};
}

class IAMAuthRepositoryImpl : public IAMAuthRepository {
 public:
  IAMAuthRepositoryImpl(IAMConfig config, std::shared_ptr<const rest::Client> client)
      : config_(std::move(config)), client_(std::move(client)) {}

  Result<IAMTokens> AuthenticateAPIKey(const std::string& api_key) override {
    return GetToken(
        {{"grant_type", "urn:qelt:params:oauth:grant-type:apikey"}, {"apikey", api_key}});
  }

  Result<IAMTokens> AuthenticatePassword(const std::string& username,
                                         const std::string& password) override {
    return GetToken({{"grant_type", "password"}, {"username", username}, {"password", password}});
  }

  Result<IAMTokens> AuthenticateSSO(const std::string& passcode) override {
    return GetToken(
        {{"grant_type", "urn:qelt:params:oauth:grant-type:passcode"}, {"passcode", passcode}});
  }

  // A refresh grant like RefreshToken's, with the two account ids added so that the new tokens are
  // bound to those accounts.
  Result<IAMTokens> LinkAccounts(const std::string& refresh_token,
                                 const AccountsInfo& accounts) override {
    return GetToken({{"grant_type", "refresh_token"},
                     {"refresh_token", refresh_token},
                     {"bss_account", accounts.AccountID},
                     {"uvd_account", accounts.UVDAccountID}});
  }

  Result<IAMTokens> RefreshToken(const std::string& refresh_token) override {
    return GetToken({{"grant_type", "refresh_token"}, {"refresh_token", refresh_token}});
  }

 private:
  // The checks after the call run from the most specific failure to the least: transport or
  // parsing, a service error with a code, a bad status, then a reply without an access token.
  Result<IAMTokens> GetToken(const Fields& grant) {
    auto request = rest::PostRequest(config_.TokenEndpoint);
    request.Set("Authorization",
                internal::BasicAuthorization(config_.ClientID, config_.ClientSecret));
    // The comma-separated response_type asks for both tokens in one reply. The uaa_client fields
    // name the client for the UAA token, separate from the client in the Authorization header.
    request.Field("response_type", "cloud_iam,uaa")
        .Field("uaa_client_id", "cf")
        .Field("uaa_client_secret", "");
    for (const auto& [key, value] : grant) request.Field(key, value);

    // The callbacks hold references to these two records, so both must be declared before the call
    // and live until it returns.
    TokenReply reply;
    IAMError error;
    auto response = client_->Do(
        request, rest::ResultTarget::Json([&reply](const nlohmann::ordered_json& value) {
          return ReadReply(value, reply);
        }),
        rest::ResultTarget::Json(
            [&error](const nlohmann::ordered_json& value) { return ReadError(value, error); }));
    if (!response) return Fail(response.error());
    // ReadError refuses a reply without a code, so a code here means the service described its own
    // failure. This must come before the status check, which would replace the description with a
    // bare status.
    if (!error.ErrorCode.empty()) {
      if (error.ErrorCode == kIAMInvalidTokenCode) {
        return Fail(NewInvalidTokenError(error.DetailsOrMessage()));
      }
      return Fail(NewServerError(response->status_code, error.ErrorCode, error.DetailsOrMessage()));
    }
    // With no error code read, a status such as 302 still has to fail, or the unfilled reply would
    // be judged as a login.
    if (response->status_code < 200 || response->status_code > 299) {
      return Fail(rest::NewErrorResponse(response->status_code, ""));
    }
    if (reply.access_token.empty()) {
      // Callers store what a login returns; empty tokens would log the user out silently.
      return Fail(NewServerError(response->status_code, "", "the reply holds no access token"));
    }
    IAMTokens tokens;
    // One token_type serves both records, so both Authorization() values begin with the same word.
    tokens.IAM = Token{reply.access_token, reply.refresh_token, reply.token_type};
    tokens.UAA = Token{reply.uaa_token, reply.uaa_refresh_token, reply.token_type};
    return tokens;
  }

  IAMConfig config_;
  std::shared_ptr<const rest::Client> client_;
};

}  // namespace

std::unique_ptr<IAMAuthRepository> NewIAMAuthRepository(
    IAMConfig config, std::shared_ptr<const rest::Client> client) {
  return std::make_unique<IAMAuthRepositoryImpl>(std::move(config), std::move(client));
}

}  // namespace zt::sdk::authentication
