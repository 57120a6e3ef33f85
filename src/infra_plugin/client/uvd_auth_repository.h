// Every remote step of the "sk init" login. An infrastructure user proves who they are to
// the infrastructure API (user name with a password, a security question or a second
// factor, which yields their API key; or an API key checked as it is). A platform user
// exchanges their IAM token, with the infrastructure account and any second factor the
// account demands, for an infrastructure token at the identity service. The repository
// keeps nothing between calls: the login decides the next step from each result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/error.h"

namespace zt::sdk::plugin {
class PluginContext;
}
namespace zt::sdk::rest {
class Client;
}

namespace zt::infra_plugin::client {

// The reply of "/oidc/token".
struct UVDToken {
  std::string Token;        // "uvd_token"
  std::int64_t UserId = 0;  // "uvd_user_id"
  std::string TokenType;    // "token_type"
  std::int64_t ExpiresIn = 0;
  std::int64_t Expiration = 0;
};

// The reply of "/oidc/token/initiate".
struct PhoneAuthenticationToken {
  std::string Token;  // "authenticationToken"
};

// The second-factor vendors and the exception names that ask for a factor.
inline constexpr std::string_view kVendorTOTP = "TOTP";
inline constexpr std::string_view kVendorVerisign = "VERISIGN";
inline constexpr std::string_view kVendorPhone = "PHONE_FACTOR";

// Account ids and security question ids are integers, everything else text; the endpoint
// is the API endpoint in its REST form. A refusal of the identity service is an error
// carrying errors::UVDError; a refusal of the infrastructure API is its API error.
class UVDAuthRepository {
 public:
  virtual ~UVDAuthRepository() = default;
  virtual Result<UVDToken> AuthenticateIAMWith2FAPhoneFactor(std::int64_t account,
                                                             const std::string& token) = 0;
  virtual Result<UVDToken> AuthenticateIAMWith2FASecurityQuestion(std::int64_t account,
                                                                  std::int64_t question_id,
                                                                  const std::string& answer) = 0;
  virtual Result<UVDToken> AuthenticateIAMWith2FATOTP(std::int64_t account,
                                                      const std::string& code) = 0;
  virtual Result<UVDToken> AuthenticateIAMWith2FAVerisign(std::int64_t account,
                                                          const std::string& code) = 0;
  virtual Result<UVDToken> AuthenticateIAMWithIAMToken(std::int64_t account) = 0;
  virtual Result<UVDToken> AuthenticateIAMWithMFA(std::int64_t account, std::int64_t question_id,
                                                  const std::string& answer,
                                                  const std::string& code, const std::string& token,
                                                  const std::string& vendor) = 0;
  virtual Result<std::string> AuthenticateSKWith2FAPhoneFactor(const std::string& endpoint,
                                                               const std::string& user,
                                                               const std::string& password,
                                                               const std::string& token) = 0;
  virtual Result<std::string> AuthenticateSKWith2FATOTP(const std::string& endpoint,
                                                        const std::string& user,
                                                        const std::string& password,
                                                        const std::string& code) = 0;
  virtual Result<std::string> AuthenticateSKWith2FAVerisign(const std::string& endpoint,
                                                            const std::string& user,
                                                            const std::string& password,
                                                            const std::string& code) = 0;
  virtual Result<std::string> AuthenticateSKWithAPIKey(const std::string& endpoint,
                                                       const std::string& user,
                                                       const std::string& api_key) = 0;
  virtual Result<std::string> AuthenticateSKWithMFA(
      const std::string& endpoint, const std::string& user, const std::string& password,
      std::int64_t question_id, const std::string& answer, const std::string& code,
      const std::string& token, const std::string& vendor) = 0;
  virtual Result<std::string> AuthenticateSKWithPassword(const std::string& endpoint,
                                                         const std::string& user,
                                                         const std::string& password) = 0;
  virtual Result<std::string> AuthenticateSKWithPasswordAndSecurityQuestion(
      const std::string& endpoint, const std::string& user, const std::string& password,
      std::int64_t question_id, const std::string& answer) = 0;
  virtual Result<PhoneAuthenticationToken> InitIAMPhoneAuthentication(std::int64_t account) = 0;
  virtual Result<std::string> InitSKPhoneAuthentication(const std::string& endpoint,
                                                        const std::string& user,
                                                        const std::string& password) = 0;
};

// The repository over the plug-in context (the platform tokens and their renewal, the trace
// and time-out settings) and the REST client of the token exchange; both must outlive it.
std::unique_ptr<UVDAuthRepository> NewUVDAuthRepository(sdk::plugin::PluginContext& context,
                                                        const sdk::rest::Client& rest_client);

}  // namespace zt::infra_plugin::client
