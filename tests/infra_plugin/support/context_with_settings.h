// A plug-in context that answers from another one but keeps its settings in a given store,
// so a test can hand the login settings whose saves fail.
#pragma once

#include "sdk/plugin/plugin_context.h"

namespace zt::infra_plugin::testing {

// Forwards the plug-in context calls to another context and answers only the request for the
// settings store itself. Code under test can therefore run with the accounts, tokens and endpoints
// of a real context while it reads and saves settings in a store the test controls. It holds
// references and no state of its own, so a change in either object shows at the next call.
class ContextWithSettings : public sdk::plugin::PluginContext {
 public:
  // Both objects are borrowed, not copied, so they must outlive this one. A temporary cannot be
  // passed for either.
  ContextWithSettings(sdk::plugin::PluginContext& base, sdk::plugin::PluginConfig& settings)
      : base_(base), settings_(settings) {}

  std::string APIEndpoint() override { return base_.APIEndpoint(); }
  std::string APIVersion() override { return base_.APIVersion(); }
  sdk::configuration::core_config::Account Account() override { return base_.Account(); }
  std::string AccountID() override { return base_.AccountID(); }
  std::string CLIName() override { return base_.CLIName(); }
  std::string CloudName() override { return base_.CloudName(); }
  std::string CloudType() override { return base_.CloudType(); }
  std::string ColorEnabled() override { return base_.ColorEnabled(); }
  std::string CommandNamespace() override { return base_.CommandNamespace(); }
  std::string ConsoleEndpoint() override { return base_.ConsoleEndpoint(); }
  sdk::configuration::core_config::OrganizationFields CurrentOrg() override {
    return base_.CurrentOrg();
  }
  sdk::configuration::core_config::SpaceFields CurrentSpace() override {
    return base_.CurrentSpace();
  }
  std::string DopplerEndpoint() override { return base_.DopplerEndpoint(); }
  std::int64_t HTTPTimeout() override { return base_.HTTPTimeout(); }
  bool HasAPIEndpoint() override { return base_.HasAPIEndpoint(); }
  bool HasOrganization() override { return base_.HasOrganization(); }
  bool HasSpace() override { return base_.HasSpace(); }
  std::string IAMRefreshToken() override { return base_.IAMRefreshToken(); }
  std::string IAMToken() override { return base_.IAMToken(); }
  std::string IAMTokenEndpoint() override { return base_.IAMTokenEndpoint(); }
  std::string UVDAccountID() override { return base_.UVDAccountID(); }
  bool IsLoggedIn() override { return base_.IsLoggedIn(); }
  bool IsSSLDisabled() override { return base_.IsSSLDisabled(); }
  std::string Locale() override { return base_.Locale(); }
  // The one override that does not go to base_. The return type is written in full because inside
  // this class the bare name PluginConfig means the method, not the type.
  sdk::plugin::PluginConfig& PluginConfig() override { return settings_; }
  std::string PluginDirectory() override { return base_.PluginDirectory(); }
  // The refresh runs on the base context, so any effect it has there, and any failure it returns,
  // is the base's own.
  Result<std::string> RefreshIAMToken() override { return base_.RefreshIAMToken(); }
  Result<std::string> RefreshUAAToken() override { return base_.RefreshUAAToken(); }
  sdk::configuration::core_config::Region Region() override { return base_.Region(); }
  sdk::configuration::core_config::ResourceGroup ResourceGroup() override {
    return base_.ResourceGroup();
  }
  std::string Trace() override { return base_.Trace(); }
  std::string UAAEndpoint() override { return base_.UAAEndpoint(); }
  std::string UAARefreshToken() override { return base_.UAARefreshToken(); }
  std::string UAAToken() override { return base_.UAAToken(); }
  std::string UserEmail() override { return base_.UserEmail(); }
  std::string UserGUID() override { return base_.UserGUID(); }
  std::string Username() override { return base_.Username(); }
  bool VersionCheckEnabled() override { return base_.VersionCheckEnabled(); }

 private:
  // Being references, these two are fixed at construction, and the class cannot be assigned to.
  sdk::plugin::PluginContext& base_;
  sdk::plugin::PluginConfig& settings_;
};

}  // namespace zt::infra_plugin::testing
