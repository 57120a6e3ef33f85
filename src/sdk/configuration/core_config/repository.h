// The two configuration files seen as one store: ReadWriter, and its read-only view
// Reader. Each file is loaded by the first operation that needs it and written back
// on every change; load and save failures go to the error callback given here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/configuration/core_config/records.h"
#include "sdk/configuration/core_config/store.h"
#include "sdk/configuration/persistor.h"

namespace zt::sdk::configuration::core_config {

class Reader {
 public:
  virtual ~Reader() = default;

  virtual std::string APIEndpoint() const = 0;
  virtual std::string APIVersion() const = 0;
  virtual core_config::Account Account() const = 0;
  virtual std::string AuthenticationEndpoint() const = 0;
  virtual std::string CLIInfoEndpoint() const = 0;
  virtual bool CheckCLIVersionDisabled() const = 0;
  virtual std::string CloudName() const = 0;
  virtual std::string CloudType() const = 0;
  virtual std::string ColorEnabled() const = 0;
  virtual std::string ConsoleEndpoint() const = 0;
  virtual std::string DopplerEndpoint() const = 0;
  virtual std::int64_t HTTPTimeout() const = 0;
  virtual bool HasAPIEndpoint() const = 0;
  virtual bool HasAccount() const = 0;
  virtual bool HasOrganization() const = 0;
  virtual bool HasResourceGroup() const = 0;
  virtual bool HasSpace() const = 0;
  virtual std::string IAMEndpoint() const = 0;
  virtual std::string IAMID() const = 0;
  virtual std::string IAMRefreshToken() const = 0;
  virtual std::string IAMToken() const = 0;
  virtual std::string UVDAccountID() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual bool IsSSLDisabled() const = 0;
  virtual std::string Locale() const = 0;
  virtual std::string LoggregatorEndpoint() const = 0;
  virtual std::string MinCFCLIVersion() const = 0;
  virtual std::string MinRecommendedCFCLIVersion() const = 0;
  virtual core_config::OrganizationFields OrganizationFields() const = 0;
  // The first repository whose name equals the name without regard to case.
  virtual std::optional<core_config::PluginRepo> PluginRepo(std::string_view name) const = 0;
  virtual std::vector<core_config::PluginRepo> PluginRepos() const = 0;
  virtual core_config::Region Region() const = 0;
  virtual core_config::ResourceGroup ResourceGroup() const = 0;
  virtual std::string RoutingAPIEndpoint() const = 0;
  virtual std::string SSHOAuthClient() const = 0;
  virtual core_config::SpaceFields SpaceFields() const = 0;
  virtual std::string Trace() const = 0;
  virtual std::string UAAEndpoint() const = 0;
  virtual std::string UAARefreshToken() const = 0;
  virtual std::string UAAToken() const = 0;
  virtual bool UsageStatsDisabled() const = 0;
  virtual std::string UserEmail() const = 0;
  virtual std::string UserGUID() const = 0;
  virtual std::string Username() const = 0;
};

class ReadWriter : public Reader {
 public:
  // Empties the Cloud Foundry "Target", then the region and the console and identity
  // endpoints of the main file.
  virtual void ClearAPIInfo() = 0;
  // Whether both files can be written now: a change of both asks first, so that a file that
  // cannot be written (made read-only by the user) leaves the other one unchanged too. Each
  // operation here that writes both files asks it itself and also takes both files' locks
  // (the main file's first) before it writes either, so that a lock held too long by another
  // process leaves both unchanged as well; and it replaces either file only once both new
  // contents are written, putting the main file back when the other cannot be replaced.
  virtual Status CheckWritable() = 0;
  // Empties the UAA tokens, organisation and space, then the IAM tokens, account and
  // resource group.
  virtual void ClearSession() = 0;
  virtual void SetAPIEndpoint(const std::string& endpoint) = 0;
  virtual void SetAPIVersion(const std::string& version) = 0;
  virtual void SetAccount(const core_config::Account& account) = 0;
  virtual void SetAuthenticationEndpoint(const std::string& endpoint) = 0;
  virtual void SetCLIInfoEndpoint(const std::string& endpoint) = 0;
  virtual void SetCheckCLIVersionDisabled(bool disabled) = 0;
  // Written to both files (the Cloud Foundry tool reads its copy).
  virtual void SetColorEnabled(const std::string& enabled) = 0;
  virtual void SetConsoleEndpoint(const std::string& endpoint) = 0;
  virtual void SetDopplerEndpoint(const std::string& endpoint) = 0;
  virtual void SetHTTPTimeout(std::int64_t seconds) = 0;
  virtual void SetIAMEndpoint(const std::string& endpoint) = 0;
  virtual void SetIAMRefreshToken(const std::string& token) = 0;
  virtual void SetIAMToken(const std::string& token) = 0;
  // Written to both files.
  virtual void SetLocale(const std::string& locale) = 0;
  virtual void SetLoggregatorEndpoint(const std::string& endpoint) = 0;
  virtual void SetMinCFCLIVersion(const std::string& version) = 0;
  virtual void SetMinRecommendedCFCLIVersion(const std::string& version) = 0;
  virtual void SetOrganizationFields(const core_config::OrganizationFields& org) = 0;
  // Appends without looking for an entry of the same name; callers look first.
  virtual void SetPluginRepo(const core_config::PluginRepo& repo) = 0;
  virtual void SetRegion(const core_config::Region& region) = 0;
  virtual void SetResourceGroup(const core_config::ResourceGroup& group) = 0;
  virtual void SetRoutingAPIEndpoint(const std::string& endpoint) = 0;
  virtual void SetSSHOAuthClient(const std::string& client) = 0;
  virtual void SetSSLDisabled(bool disabled) = 0;
  virtual void SetSpaceFields(const core_config::SpaceFields& space) = 0;
  // Written to both files.
  virtual void SetTrace(const std::string& trace) = 0;
  virtual void SetUAAEndpoint(const std::string& endpoint) = 0;
  virtual void SetUAARefreshToken(const std::string& token) = 0;
  virtual void SetUAAToken(const std::string& token) = 0;
  virtual void SetUsageStatsDisabled(bool disabled) = 0;
  // Removes the first repository of that name (any case).
  virtual void UnSetPluginRepo(std::string_view name) = 0;
};

// The store over ConfigFilePath and CFConfigFilePath.
std::unique_ptr<ReadWriter> NewCoreConfig(ErrorHandler on_error);
std::unique_ptr<ReadWriter> NewCoreConfigFromPath(const std::string& cf_config_path,
                                                  const std::string& config_path,
                                                  ErrorHandler on_error);
// Nothing is read here; only the Cloud Foundry persistor's Exists is asked.
std::unique_ptr<ReadWriter> NewCoreConfigFromPersistor(std::unique_ptr<Persistor> cf_persistor,
                                                       std::unique_ptr<Persistor> persistor,
                                                       ErrorHandler on_error);

}  // namespace zt::sdk::configuration::core_config
