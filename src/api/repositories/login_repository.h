// The two look-ups login makes before it asks for a token, both over the bare REST client
// (no token, no refresh): the authorization server's prompts and UAA link (GET
// "<authorization endpoint>/login"), and the identity service's discovery document (GET
// "<IAM endpoint>/identity/.well-known/openid-configuration"), from which the identity
// token client is made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "api/models/login.h"
#include "sdk/authentication/iam_auth_repository.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::rest {
class Client;
}
namespace zt::sdk::authentication {
class UAARepository;
}

namespace zt::api::repositories {

// The token clients as the commands see them.
using IAMRepository = sdk::authentication::IAMAuthRepository;
using UAARepository = sdk::authentication::UAARepository;

// The login server's reply.
struct LoginResource {
  // Prompt key to the server's type name, the question, and anything else.
  std::map<std::string, std::vector<std::string>> Prompts;  // "prompts"
  std::map<std::string, std::string> Links;                 // "links"

  // Every prompt with at least two texts: its type from the first ("text", "password"; any
  // other gives an empty type), its question from the second.
  std::map<std::string, api::models::LoginPrompt> parsePrompts() const;
};

void DescribeJson(toolkit::JsonFields& fields, LoginResource& resource);

class LoginRepository {
 public:
  virtual ~LoginRepository() = default;
  // Stores the reply's "uaa" link as the UAA endpoint, or the authorization endpoint when
  // there is none. On failure nothing is stored and the REST client's error is returned.
  virtual Result<std::map<std::string, api::models::LoginPrompt>>
  GetLoginPromptsAndSaveUAAServerURL() = 0;
};

struct IAMRepositoryWithInfo {
  api::models::IAMInfo Info;
  std::unique_ptr<IAMRepository> Repository;
};

class IAMRepositoryFactory {
 public:
  virtual ~IAMRepositoryFactory() = default;
  // With discovery skipped the endpoints are the IAM endpoint followed by "/identity/token"
  // and "/identity/passcode", as they are, and nothing is sent. A discovered token
  // endpoint must be an absolute https URL (http only when the IAM endpoint is http);
  // otherwise, and when discovery fails, the error begins "Could not get IAM
  // configuration: " and there is no repository. A missing passcode endpoint is made
  // from the token endpoint's scheme and host.
  virtual Result<IAMRepositoryWithInfo> CreateIAMRepository(std::string_view iam_endpoint,
                                                            bool skip_discovery) = 0;
};

// The configuration and the client must outlive the repositories.
std::unique_ptr<LoginRepository> NewLoginRepository(
    sdk::configuration::core_config::ReadWriter& config, const sdk::rest::Client& client);
std::unique_ptr<IAMRepositoryFactory> NewIAMRepositoryFactory(const sdk::rest::Client& client);

}  // namespace zt::api::repositories
