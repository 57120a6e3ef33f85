// What a plug-in process knows of the user's session: the shared configuration (read at
// the moment of each call), the settings the parent passes in the environment, and the
// plug-in's own directory and settings; plus the two token refreshes, which write the new
// tokens to the configuration files at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/configuration/core_config/records.h"
#include "sdk/plugin/plugin_config.h"
#include "toolkit/error.h"

namespace zt::sdk::configuration::core_config {
class ReadWriter;
}
namespace zt::sdk::rest {
class Client;
}

namespace zt::sdk::plugin {

class PluginContext {
 public:
  virtual ~PluginContext() = default;
  virtual std::string APIEndpoint() = 0;
  virtual std::string APIVersion() = 0;
  virtual configuration::core_config::Account Account() = 0;
  virtual std::string AccountID() = 0;
  // ZANTREL_CLI when set and not empty, else "zt".
  virtual std::string CLIName() = 0;
  virtual std::string CloudName() = 0;
  virtual std::string CloudType() = 0;
  // ZANTREL_COLOR when set and not empty, else the ColorEnabled setting.
  virtual std::string ColorEnabled() = 0;
  // ZANTREL_PLUGIN_NAMESPACE, "" when unset.
  virtual std::string CommandNamespace() = 0;
  virtual std::string ConsoleEndpoint() = 0;
  virtual configuration::core_config::OrganizationFields CurrentOrg() = 0;
  virtual configuration::core_config::SpaceFields CurrentSpace() = 0;
  virtual std::string DopplerEndpoint() = 0;
  virtual std::int64_t HTTPTimeout() = 0;
  virtual bool HasAPIEndpoint() = 0;
  virtual bool HasOrganization() = 0;
  virtual bool HasSpace() = 0;
  virtual std::string IAMRefreshToken() = 0;
  // As stored: the token type, a blank and the access token.
  virtual std::string IAMToken() = 0;
  virtual std::string IAMTokenEndpoint() = 0;
  virtual std::string UVDAccountID() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual bool IsSSLDisabled() = 0;
  virtual std::string Locale() = 0;
  virtual plugin::PluginConfig& PluginConfig() = 0;
  virtual std::string PluginDirectory() = 0;
  // Refreshes the identity token with the stored refresh token and stores the new pair;
  // "IAM endpoint is not set" without an identity endpoint (nothing is sent). Returns the
  // new token as stored. On failure the stored tokens are left as they were.
  virtual Result<std::string> RefreshIAMToken() = 0;
  // The same for the UAA token at the configured authentication endpoint.
  virtual Result<std::string> RefreshUAAToken() = 0;
  virtual configuration::core_config::Region Region() = 0;
  virtual configuration::core_config::ResourceGroup ResourceGroup() = 0;
  // ZANTREL_TRACE when set and not empty, else the Trace setting.
  virtual std::string Trace() = 0;
  virtual std::string UAAEndpoint() = 0;
  virtual std::string UAARefreshToken() = 0;
  virtual std::string UAAToken() = 0;
  virtual std::string UserEmail() = 0;
  virtual std::string UserGUID() = 0;
  virtual std::string Username() = 0;
  // The negation of CheckCLIVersionDisabled.
  virtual bool VersionCheckEnabled() = 0;
};

// The context over the configuration store (which must outlive it) and the settings in
// the plug-in directory; nothing is read here. `rest_client` sends the token refreshes
// (the process's plain HTTP client without default headers when null).
std::unique_ptr<PluginContext> NewPluginContext(
    std::string plugin_directory, configuration::core_config::ReadWriter& core_config,
    std::shared_ptr<const rest::Client> rest_client = nullptr);
// The same owning its store.
std::unique_ptr<PluginContext> NewPluginContext(
    std::string plugin_directory,
    std::unique_ptr<configuration::core_config::ReadWriter> core_config,
    std::shared_ptr<const rest::Client> rest_client = nullptr);

// The CLI name the shell hands a plug-in process: ZANTREL_CLI when set and not empty, else
// "zt". `CLIName` of every context reads it here.
std::string CLINameFromShell();

}  // namespace zt::sdk::plugin
