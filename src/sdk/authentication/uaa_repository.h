// The UAA token client: tokens from the Cloud Foundry side's authorization server, at
// the configuration's authentication endpoint + "/oauth/token" (read at each request),
// as the OAuth client "cf" with an empty secret.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/authentication/token.h"
#include "sdk/rest/client.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class Reader;
}

namespace zt::sdk::authentication {

// Each token operation returns the token or an error: the transport's, an ErrorResponse
// for a failed reply that is not a UAA error, an InvalidTokenError for "invalid-token",
// a ServerError for any other error code, "empty response body", and a ServerError for a
// successful reply without an access token.
class UAARepository {
 public:
  virtual ~UAARepository() = default;
  virtual Result<Token> AuthenticateAPIKey(const std::string& api_key) = 0;
  virtual Result<Token> AuthenticatePassword(const std::string& username,
                                             const std::string& password) = 0;
  virtual Result<Token> AuthenticatePasswordAndConnectIAM(const std::string& username,
                                                          const std::string& password,
                                                          const std::string& iam_access_token) = 0;
  virtual Result<Token> AuthenticateSSO(const std::string& passcode) = 0;
  virtual Result<Token> AuthenticateSSOAndConnectIAM(const std::string& passcode,
                                                     const std::string& iam_access_token) = 0;
  virtual Result<Token> AuthenticateWithIAMToken(const std::string& iam_access_token) = 0;
  // Sends the value unchanged as "Authorization" (the stored UAA token, type included).
  virtual Status DisconnectIAM(const std::string& authorization) = 0;
  virtual Result<Token> RefreshToken(const std::string& refresh_token) = 0;
};

// The endpoint comes from the configuration at each request, so a change applies to the
// next one. The configuration must outlive the client.
std::unique_ptr<UAARepository> NewUAARepository(const configuration::core_config::Reader& config,
                                                std::shared_ptr<const rest::Client> client);
std::unique_ptr<UAARepository> NewUAARepository(
    std::function<std::string()> authentication_endpoint,
    std::shared_ptr<const rest::Client> client);

inline constexpr const char* kUAAInvalidTokenCode = "invalid-token";

}  // namespace zt::sdk::authentication
