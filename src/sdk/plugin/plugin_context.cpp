/*
 * Answers a plug-in's questions about its surroundings, mostly by passing them on to the core
 * configuration. A few answers come from environment variables instead, either alone or ahead of
 * the configured value. The two token refreshes do more: they send the stored refresh token
 * through an authentication repository, write the new tokens back to the configuration and return
 * the new authorization. The context either borrows the configuration or owns it, depending on
 * which NewPluginContext built it, and it also holds the plug-in's own settings.
 */
#include "sdk/plugin/plugin_context.h"

#include <utility>

#include "platform/env.h"
#include "sdk/authentication/iam_auth_repository.h"
#include "sdk/authentication/uaa_repository.h"
#include "sdk/configuration/core_config/repository.h"
#include "sdk/rest/client.h"
#include "toolkit/product.h"

namespace zt::sdk::plugin {
namespace {

namespace core_config = configuration::core_config;

// The variable when it is set and not empty, else the configured value (read first).
std::string GetFromEnvOrConfig(std::string_view variable, std::string configured) {
  // A variable set to the empty string counts as unset, so it cannot be used to blank out a
  // configured value.
  std::string value = platform::GetEnvOrEmpty(variable);
  return value.empty() ? configured : value;
}

class pluginContext final : public PluginContext {
 public:
  // Members are initialised in the order of their declaration, not of this list. The settings must
  // be built from plugin_path before pluginPath moves it away, so pluginConfig has to stay
  // declared ahead of pluginPath.
  pluginContext(std::string plugin_path, core_config::ReadWriter& core_config,
                std::unique_ptr<core_config::ReadWriter> owned,
                std::shared_ptr<const rest::Client> rest_client)
      : owned_(std::move(owned)),
        coreConfig(core_config),
        pluginConfig(NewPluginConfig(plugin_path)),
        pluginPath(std::move(plugin_path)),
        restClient(std::move(rest_client)) {}

  std::string APIEndpoint() override { return coreConfig.APIEndpoint(); }
  std::string APIVersion() override { return coreConfig.APIVersion(); }
  core_config::Account Account() override { return coreConfig.Account(); }
  std::string AccountID() override { return coreConfig.Account().GUID; }
  std::string CLIName() override { return CLINameFromShell(); }
  std::string CloudName() override { return coreConfig.CloudName(); }
  std::string CloudType() override { return coreConfig.CloudType(); }
  std::string ColorEnabled() override {
    return GetFromEnvOrConfig("ZANTREL_COLOR", coreConfig.ColorEnabled());
  }
  // Comes from the environment alone, with no configured value to fall back on; without the
  // variable the answer is empty.
  std::string CommandNamespace() override {
    return platform::GetEnvOrEmpty("ZANTREL_PLUGIN_NAMESPACE");
  }
  std::string ConsoleEndpoint() override { return coreConfig.ConsoleEndpoint(); }
  core_config::OrganizationFields CurrentOrg() override { return coreConfig.OrganizationFields(); }
  core_config::SpaceFields CurrentSpace() override { return coreConfig.SpaceFields(); }
  std::string DopplerEndpoint() override { return coreConfig.DopplerEndpoint(); }
  std::int64_t HTTPTimeout() override { return coreConfig.HTTPTimeout(); }
  bool HasAPIEndpoint() override { return coreConfig.HasAPIEndpoint(); }
  bool HasOrganization() override { return coreConfig.HasOrganization(); }
  bool HasSpace() override { return coreConfig.HasSpace(); }
  std::string IAMRefreshToken() override { return coreConfig.IAMRefreshToken(); }
  std::string IAMToken() override { return coreConfig.IAMToken(); }
  // This is the endpoint as configured, without the "/identity/token" path that RefreshIAMToken
  // adds.
  std::string IAMTokenEndpoint() override { return coreConfig.IAMEndpoint(); }
  std::string UVDAccountID() override { return coreConfig.UVDAccountID(); }
  bool IsLoggedIn() override { return coreConfig.IsLoggedIn(); }
  bool IsSSLDisabled() override { return coreConfig.IsSSLDisabled(); }
  std::string Locale() override { return coreConfig.Locale(); }
  // Inside the class the name PluginConfig means this method, so the type has to be written with
  // its namespace.
  plugin::PluginConfig& PluginConfig() override { return *pluginConfig; }
  std::string PluginDirectory() override { return pluginPath; }

  // Each failure returns before the first setter, so an unsuccessful refresh leaves the stored
  // tokens as they were.
  Result<std::string> RefreshIAMToken() override {
    std::string endpoint = coreConfig.IAMEndpoint();
    if (endpoint.empty()) return Fail("IAM endpoint is not set");
    authentication::IAMConfig iam_config;
    // The path is appended as it stands, so the configured endpoint is expected to come without a
    // final slash.
    iam_config.TokenEndpoint = endpoint + "/identity/token";
    auto repository = authentication::NewIAMAuthRepository(iam_config, Client());
    auto tokens = repository->RefreshToken(coreConfig.IAMRefreshToken());
    if (!tokens) return Fail(tokens.error());
    coreConfig.SetIAMToken(tokens->IAM.Authorization());
    // A reply without a refresh token keeps the stored one usable for the next refresh.
    if (!tokens->IAM.RefreshToken.empty()) coreConfig.SetIAMRefreshToken(tokens->IAM.RefreshToken);
    return tokens->IAM.Authorization();
  }

  // Unlike the IAM refresh, this has no endpoint check of its own: the repository is given the
  // whole configuration. The stored tokens again change only after a successful reply, and the
  // refresh token only when the reply carries a new one.
  Result<std::string> RefreshUAAToken() override {
    auto repository = authentication::NewUAARepository(coreConfig, Client());
    auto token = repository->RefreshToken(coreConfig.UAARefreshToken());
    if (!token) return Fail(token.error());
    coreConfig.SetUAAToken(token->Authorization());
    if (!token->RefreshToken.empty()) coreConfig.SetUAARefreshToken(token->RefreshToken);
    return token->Authorization();
  }

  core_config::Region Region() override { return coreConfig.Region(); }
  core_config::ResourceGroup ResourceGroup() override { return coreConfig.ResourceGroup(); }
  std::string Trace() override { return GetFromEnvOrConfig("ZANTREL_TRACE", coreConfig.Trace()); }
  std::string UAAEndpoint() override { return coreConfig.UAAEndpoint(); }
  std::string UAARefreshToken() override { return coreConfig.UAARefreshToken(); }
  std::string UAAToken() override { return coreConfig.UAAToken(); }
  std::string UserEmail() override { return coreConfig.UserEmail(); }
  std::string UserGUID() override { return coreConfig.UserGUID(); }
  std::string Username() override { return coreConfig.Username(); }
  // The configuration stores the opposite, whether the check is disabled, hence the negation.
  bool VersionCheckEnabled() override { return !coreConfig.CheckCLIVersionDisabled(); }

 private:
  // The refreshes use a plain client: none of the configured time-out, certificate,
  // proxy or trace settings apply to them.
  std::shared_ptr<const rest::Client> Client() {
    // Made on the first refresh that needs it and then shared by both kinds. A client handed to
    // the constructor is used instead.
    if (!restClient) restClient = std::make_shared<rest::Client>();
    return restClient;
  }

  // Null when the configuration is borrowed. Declared first so that it is destroyed last, after
  // the members that follow it; other code reads the configuration through coreConfig in both
  // cases.
  std::unique_ptr<core_config::ReadWriter> owned_;
  core_config::ReadWriter& coreConfig;
  std::unique_ptr<plugin::PluginConfig> pluginConfig;
  std::string pluginPath;
  std::shared_ptr<const rest::Client> restClient;
};

}  // namespace

// The configuration is only borrowed: the caller must keep it alive for as long as the context is
// used.
std::unique_ptr<PluginContext> NewPluginContext(std::string plugin_directory,
                                                core_config::ReadWriter& core_config,
                                                std::shared_ptr<const rest::Client> rest_client) {
  return std::make_unique<pluginContext>(std::move(plugin_directory), core_config, nullptr,
                                         std::move(rest_client));
}

// The context takes the configuration over and frees it at its own end. The pointer must not be
// null, since it is dereferenced at once.
std::unique_ptr<PluginContext> NewPluginContext(
    std::string plugin_directory, std::unique_ptr<core_config::ReadWriter> core_config,
    std::shared_ptr<const rest::Client> rest_client) {
  // The reference is taken before the pointer is moved. It stays valid afterwards because the move
  // hands over ownership and leaves the object where it is.
  core_config::ReadWriter& config = *core_config;
  return std::make_unique<pluginContext>(std::move(plugin_directory), config,
                                         std::move(core_config), std::move(rest_client));
}

// An empty variable is treated like a missing one, so the name is never empty as long as the
// default is not.
std::string CLINameFromShell() {
  std::string name = platform::GetEnvOrEmpty("ZANTREL_CLI");
  return name.empty() ? std::string(toolkit::kDefaultCLIName) : name;
}

}  // namespace zt::sdk::plugin
