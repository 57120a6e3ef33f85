// The authentication step of "login": the login server's prompts, the token service (the
// identity service, the UAA alone, or in a dedicated cloud both), one of four credential
// flows, up to three attempts for a typed password or passcode, the dedicated user's
// connection to the identity service, and the tokens stored on success.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::terminal {
class UI;
}
namespace zt::sdk::authentication {
class UAARepository;
}
namespace zt::api::repositories {
class IAMRepositoryFactory;
class LoginRepository;
}  // namespace zt::api::repositories

namespace zt::commands::root {

// What the command line asked for; a flag given with an empty value is set.
struct Credentials {
  std::optional<std::string> APIKey;  // "--apikey": a key, or "@" and a key file
  bool SSO = false;
  std::optional<std::string> Username;
  std::optional<std::string> Password;
  bool NoIAM = false;
};

struct AuthServices {
  sdk::terminal::UI& ui;
  sdk::configuration::core_config::ReadWriter& config;
  api::repositories::LoginRepository& login_repo;
  sdk::authentication::UAARepository& uaa_repo;
  api::repositories::IAMRepositoryFactory& iam_factory;
  platform::EnvLookup env;
};

// Any failure of the credentials ends in "Unable to authenticate." (the reason printed
// already); a failed discovery look-up, and a hidden question that could not be set up ("The
// password prompt could not be set up: ...", or the one-time code's), are returned as they
// are.
Status Authenticate(const AuthServices& services, const Credentials& credentials);

// "{..." is an API key file (its "apikey"); anything else is the key itself, trimmed.
Result<std::string> ReadAPIKeyFile(std::string_view path, const platform::EnvLookup& env);

// The token services' errors as the user is told them.
Error HandleAuthError(const Error& error);

// Errors after which no further attempt is made.
inline constexpr ErrorKind kFederatedIDPasswordLogin{"login.federated-password"};
inline constexpr ErrorKind kNoConnectedIAMUser{"login.no-connected-iam-user"};

}  // namespace zt::commands::root
