// The main configuration file ("config.json" in the configuration directory): the
// platform login, the targeted account and resource group, and the user's settings.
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

// The main file's record. Keys are the field names, written in this order.
class ZTConfigData final : public DataInterface {
 public:
  std::string ConsoleEndpoint;
  std::string Region;
  std::string RegionID;
  std::string RegionType;
  std::string IAMEndpoint;
  std::string IAMID;  // kept as read; the IAMID operation reads the token's claim instead
  std::string IAMToken;
  std::string IAMRefreshToken;
  core_config::Account Account;
  core_config::ResourceGroup ResourceGroup;
  // No value while the record never held a list: written as null, not [].
  std::optional<std::vector<PluginRepo>> PluginRepos;
  std::string Locale;
  std::string Trace;
  std::string ColorEnabled;
  std::int64_t HTTPTimeout = 0;
  std::string CLIInfoEndpoint;
  bool CheckCLIVersionDisabled = false;
  bool UsageStatsDisabled = false;

  // The file's object as loaded, or the record's own form.
  RawForm raw;

  // Keys in field order, two-space indentation, no final line feed.
  Result<std::string> Marshal() const override;
  // Keys matched exactly, else without regard to case; a mistyped value fails the read
  // after the other keys are filled; text that is not JSON leaves the record unchanged.
  Status Unmarshal(std::string_view bytes) override;

  // What the token write needs (see ConfigStore).
  void FollowRecord() { raw.FollowRecord(); }
  void SetRawString(std::string_view key, const std::string& value);
  Result<std::string> MarshalRaw() const;
};

// The store of the main file. Every operation first runs the one-time load.
class ZTConfigRepository {
 public:
  ZTConfigRepository(std::unique_ptr<Persistor> persistor, ErrorHandler on_error);

  std::string ConsoleEndpoint();
  core_config::Region Region();
  std::string CloudName();
  std::string CloudType();
  std::string IAMEndpoint();
  std::string IAMID();  // the "iam_id" claim of the stored token
  std::string IAMToken();
  std::string IAMRefreshToken();
  core_config::Account Account();
  bool HasAccount();
  std::string UVDAccountID();  // the "uvd" member of the "account" claim
  core_config::ResourceGroup ResourceGroup();
  bool HasResourceGroup();
  std::vector<core_config::PluginRepo> PluginRepos();
  // The first entry whose name equals the name without regard to case.
  std::optional<core_config::PluginRepo> PluginRepo(std::string_view name);
  std::string Locale();
  std::string Trace();
  std::string ColorEnabled();
  std::int64_t HTTPTimeout();
  std::string CLIInfoEndpoint();
  bool CheckCLIVersionDisabled();
  bool UsageStatsDisabled();

  void SetConsoleEndpoint(const std::string& endpoint);
  void SetRegion(const core_config::Region& region);
  void SetIAMEndpoint(const std::string& endpoint);
  void SetIAMToken(const std::string& token);
  void SetIAMRefreshToken(const std::string& token);
  void SetAccount(const core_config::Account& account);
  void SetResourceGroup(const core_config::ResourceGroup& group);
  // Appends without looking for an entry of the same name; callers look first.
  void SetPluginRepo(const core_config::PluginRepo& repo);
  // Removes the first entry of that name (any case); the file is written either way.
  void UnSetPluginRepo(std::string_view name);
  void SetHTTPTimeout(std::int64_t seconds);
  void SetCheckCLIVersionDisabled(bool disabled);
  void SetCLIInfoEndpoint(const std::string& endpoint);
  void SetUsageStatsDisabled(bool disabled);
  void SetColorEnabled(const std::string& enabled);
  void SetLocale(const std::string& locale);
  void SetTrace(const std::string& trace);
  // Empties the IAM tokens, the account and the resource group.
  void ClearSession();
  Status CheckWritable() const { return store_.CheckWritable(); }
  // See ConfigStore::Reserve and what follows it.
  Status Reserve() { return store_.Reserve(); }
  Status Written() const { return store_.Written(); }
  Status Replace() { return store_.Replace(); }
  Status Restore() { return store_.Restore(); }
  void Settle() { store_.Settle(); }
  void Release() { store_.Release(); }
  // Empties the region name and ID and the console and identity endpoints.
  void ClearAPICache();

 private:
  ConfigStore<ZTConfigData> store_;
};

// The cloud named by a region ID such as "qelt:rk:eu-gb"; empty when it names none.
std::string CloudNameOf(std::string_view region_id);

}  // namespace zt::sdk::configuration::core_config
