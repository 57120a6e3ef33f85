// The identity token client: logs in with a password, an API key or a one-time passcode,
// refreshes tokens and binds a login to an account, always asking the identity service
// for the identity (IAM) token and the UAA token at once.
#pragma once

#include <memory>
#include <string>

#include "sdk/authentication/token.h"
#include "sdk/configuration/core_config/token_info.h"
#include "sdk/rest/client.h"
#include "toolkit/error.h"

namespace zt::sdk::authentication {

struct IAMConfig {
  // The full URL of the token endpoint (for example the IAM endpoint + "/identity/token").
  std::string TokenEndpoint;
  // The OAuth client this CLI authenticates as.
  std::string ClientID = "zt";
  std::string ClientSecret = "vq";
};

// The platform account and the linked infrastructure account of a login.
using configuration::core_config::AccountsInfo;

struct IAMTokens {
  Token IAM;
  Token UAA;
};

// Each operation returns both tokens or an error: the transport's, an ErrorResponse for a
// failed reply that is not an identity-service error, an InvalidTokenError for the code
// "ZTNIM0407E", a ServerError for any other code, "empty response body", and a
// ServerError for a successful reply without an access token.
class IAMAuthRepository {
 public:
  virtual ~IAMAuthRepository() = default;
  virtual Result<IAMTokens> AuthenticateAPIKey(const std::string& api_key) = 0;
  virtual Result<IAMTokens> AuthenticatePassword(const std::string& username,
                                                 const std::string& password) = 0;
  virtual Result<IAMTokens> AuthenticateSSO(const std::string& passcode) = 0;
  virtual Result<IAMTokens> LinkAccounts(const std::string& refresh_token,
                                         const AccountsInfo& accounts) = 0;
  virtual Result<IAMTokens> RefreshToken(const std::string& refresh_token) = 0;
};

std::unique_ptr<IAMAuthRepository> NewIAMAuthRepository(IAMConfig config,
                                                        std::shared_ptr<const rest::Client> client);

// The identity service's code for an invalid token or credential.
inline constexpr const char* kIAMInvalidTokenCode = "ZTNIM0407E";

}  // namespace zt::sdk::authentication
