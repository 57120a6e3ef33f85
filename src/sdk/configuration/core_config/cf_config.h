// The Cloud Foundry configuration file (".cf/config.json" in the configuration
// directory), in the Cloud Foundry tool's version 3 layout, because that tool is run
// with CF_HOME set to the configuration directory and shares the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/configuration/core_config/raw_form.h"
#include "sdk/configuration/core_config/records.h"
#include "sdk/configuration/core_config/store.h"
#include "sdk/configuration/persistor.h"

namespace zt::sdk::configuration::core_config {

inline constexpr std::int64_t kCFConfigVersion = 3;
inline constexpr std::string_view kCFCommunityRepoName = "CF-Community";
inline constexpr std::string_view kCFCommunityRepoURL = "https://plugins.cloudfoundry.org";

// The Cloud Foundry file's record. Keys are the field names, written in this order,
// except inside the organisation's quota (see QuotaFields).
class CFConfigData final : public DataInterface {
 public:
  std::int64_t ConfigVersion = 0;  // every write stores 3
  std::string Target;
  std::string APIVersion;
  std::string AuthorizationEndpoint;
  std::string LoggregatorEndpoint;
  std::string DopplerEndpoint;
  std::string UaaEndpoint;
  std::string RoutingAPIEndpoint;
  std::string AccessToken;
  std::string RefreshToken;
  std::string UAAOAuthClient;
  std::string UAAOAuthClientSecret;
  std::string SSHOAuthClient;
  core_config::OrganizationFields OrganizationFields;
  core_config::SpaceFields SpaceFields;
  bool SSLDisabled = false;
  std::uint64_t AsyncTimeout = 0;  // kept as read; nothing uses it
  std::string Trace;
  std::string ColorEnabled;
  std::string Locale;
  // The Cloud Foundry tool's own repositories; no value is written as null.
  std::optional<std::vector<PluginRepo>> PluginRepos;
  std::string MinCLIVersion;
  std::string MinRecommendedCLIVersion;

  RawForm raw;

  // The record with "ConfigVersion" 3, keys in field order, two-space indentation.
  Result<std::string> Marshal() const override;
  // As the main record; a file of another version reads as an empty record (the file
  // itself is replaced by the next write).
  Status Unmarshal(std::string_view bytes) override;

  void FollowRecord() { raw.FollowRecord(); }
  void SetRawString(std::string_view key, const std::string& value);
  Result<std::string> MarshalRaw() const;
};

// The record a new Cloud Foundry store starts from: client "cf" with an empty secret,
// and the community plug-in repository only when there is no file yet.
CFConfigData DefaultCFConfigData(bool file_exists);

class CFConfigRepository {
 public:
  // Asks the persistor whether the file exists (for the default repository entry).
  CFConfigRepository(std::unique_ptr<Persistor> persistor, ErrorHandler on_error);

  std::string APIEndpoint();
  std::string APIVersion();
  bool HasAPIEndpoint();
  std::string AuthenticationEndpoint();
  std::string DopplerEndpoint();
  std::string LoggregatorEndpoint();
  std::string UAAEndpoint();
  std::string RoutingAPIEndpoint();
  std::string SSHOAuthClient();
  std::string MinCFCLIVersion();
  std::string MinRecommendedCFCLIVersion();
  std::string UAAToken();
  std::string UAARefreshToken();
  std::string UserEmail();  // claims of the stored UAA access token
  std::string UserGUID();
  std::string Username();
  bool IsLoggedIn();
  core_config::OrganizationFields OrganizationFields();
  core_config::SpaceFields SpaceFields();
  bool HasOrganization();
  bool HasSpace();
  bool IsSSLDisabled();

  void SetAPIVersion(const std::string& version);
  void SetAPIEndpoint(const std::string& endpoint);
  void SetAuthenticationEndpoint(const std::string& endpoint);
  void SetLoggregatorEndpoint(const std::string& endpoint);
  void SetDopplerEndpoint(const std::string& endpoint);
  void SetUAAEndpoint(const std::string& endpoint);
  void SetRoutingAPIEndpoint(const std::string& endpoint);
  void SetSSHOAuthClient(const std::string& client);
  void SetMinCFCLIVersion(const std::string& version);
  void SetMinRecommendedCFCLIVersion(const std::string& version);
  void SetUAAToken(const std::string& token);
  void SetUAARefreshToken(const std::string& token);
  void SetOrganizationFields(const core_config::OrganizationFields& org);
  void SetSpaceFields(const core_config::SpaceFields& space);
  void SetLocale(const std::string& locale);
  void SetSSLDisabled(bool disabled);
  void SetTrace(const std::string& trace);
  void SetColorEnabled(const std::string& enabled);
  // Empties the UAA tokens, the organisation (quota included) and the space.
  void ClearSession();
  Status CheckWritable() const { return store_.CheckWritable(); }
  // See ConfigStore::Reserve and what follows it.
  Status Reserve() { return store_.Reserve(); }
  Status Written() const { return store_.Written(); }
  Status Replace() { return store_.Replace(); }
  Status Restore() { return store_.Restore(); }
  void Settle() { store_.Settle(); }
  void Release() { store_.Release(); }

 private:
  CFConfigRepository(bool file_exists, std::unique_ptr<Persistor>&& persistor,
                     ErrorHandler on_error);

  ConfigStore<CFConfigData> store_;
};

}  // namespace zt::sdk::configuration::core_config
