/*
 * Maps each configuration record to its JSON keys, with one DescribeJson overload per record
 * serving both reading and writing. A record nested in another is described by its own overload,
 * so a Cloud Foundry file passes from CFConfigData through OrganizationFields to QuotaFields. The
 * order of the Field calls is the order of the keys in the written file, and the key strings are
 * the file format: changing one makes values stored under the old key unreadable. ConfigFileLayout
 * supplies the indentation used when a record is encoded.
 */
#include "sdk/configuration/core_config/records_json.h"

namespace zt::sdk::configuration::core_config {

void DescribeJson(toolkit::JsonFields& fields, Account& account) {
  fields.Field("GUID", &account.GUID).Field("Name", &account.Name).Field("Owner", &account.Owner);
}

void DescribeJson(toolkit::JsonFields& fields, ResourceGroup& group) {
  fields.Field("GUID", &group.GUID)
      .Field("Name", &group.Name)
      .Field("State", &group.State)
      .Field("Default", &group.Default)
      .Field("QuotaID", &group.QuotaID);
}

// Describes each entry of the PluginRepos list in the Cloud Foundry record.
void DescribeJson(toolkit::JsonFields& fields, PluginRepo& repo) {
  fields.Field("Name", &repo.Name).Field("URL", &repo.URL);
}

// The Cloud Foundry tool's own keys.
void DescribeJson(toolkit::JsonFields& fields, QuotaFields& quota) {
  // The only key here that is left out when empty; the others are written even when they are
  // empty, zero or false.
  fields.Field("guid", &quota.GUID, toolkit::JsonEmpty::kOmit)
      .Field("name", &quota.Name)
      .Field("memory_limit", &quota.MemoryLimitInMB)
      .Field("instance_memory_limit", &quota.InstanceMemoryLimitInMB)
      .Field("total_routes", &quota.RoutesLimit)
      .Field("total_services", &quota.ServicesLimit)
      .Field("non_basic_services_allowed", &quota.NonBasicServicesAllowed)
      .Field("app_instance_limit", &quota.AppInstanceLimit);
}

// QuotaDefinition becomes a nested object with lower-case keys, unlike the keys at this level.
void DescribeJson(toolkit::JsonFields& fields, OrganizationFields& org) {
  fields.Field("GUID", &org.GUID)
      .Field("Name", &org.Name)
      .Field("QuotaDefinition", &org.QuotaDefinition);
}

void DescribeJson(toolkit::JsonFields& fields, SpaceFields& space) {
  fields.Field("GUID", &space.GUID).Field("Name", &space.Name).Field("AllowSSH", &space.AllowSSH);
}

// The key strings repeat the member names, but renaming a member must not change its key, or
// existing files lose that setting.
void DescribeJson(toolkit::JsonFields& fields, ZTConfigData& data) {
  fields.Field("ConsoleEndpoint", &data.ConsoleEndpoint)
      .Field("Region", &data.Region)
      .Field("RegionID", &data.RegionID)
      .Field("RegionType", &data.RegionType)
      .Field("IAMEndpoint", &data.IAMEndpoint)
      .Field("IAMID", &data.IAMID)
      .Field("IAMToken", &data.IAMToken)
      .Field("IAMRefreshToken", &data.IAMRefreshToken)
      .Field("Account", &data.Account)
      .Field("ResourceGroup", &data.ResourceGroup)
      .Field("PluginRepos", &data.PluginRepos)
      .Field("Locale", &data.Locale)
      .Field("Trace", &data.Trace)
      .Field("ColorEnabled", &data.ColorEnabled)
      .Field("HTTPTimeout", &data.HTTPTimeout)
      .Field("CLIInfoEndpoint", &data.CLIInfoEndpoint)
      .Field("CheckCLIVersionDisabled", &data.CheckCLIVersionDisabled)
      .Field("UsageStatsDisabled", &data.UsageStatsDisabled);
}

void DescribeJson(toolkit::JsonFields& fields, CFConfigData& data) {
  // Reading has to store the version actually found, because Unmarshal compares it with 3 after
  // decoding: a file holding 4 puts 4 in the record and is then dropped for an empty one.
  if (fields.reading()) {
    fields.Field("ConfigVersion", &data.ConfigVersion);
  } else {
    // Every write is a version 3 file, whatever version was read.
    std::int64_t version = kCFConfigVersion;
    // A local is passed so that writing leaves the record's own ConfigVersion alone. A new record
    // holding 0 is thus written as 3 and passes the version check when read back.
    fields.Field("ConfigVersion", &version);
  }
  // The keys "AccessToken" and "RefreshToken" are also spelled out in CFConfigRepository's token
  // setters, and the two places must agree.
  fields.Field("Target", &data.Target)
      .Field("APIVersion", &data.APIVersion)
      .Field("AuthorizationEndpoint", &data.AuthorizationEndpoint)
      .Field("LoggregatorEndpoint", &data.LoggregatorEndpoint)
      .Field("DopplerEndpoint", &data.DopplerEndpoint)
      .Field("UaaEndpoint", &data.UaaEndpoint)
      .Field("RoutingAPIEndpoint", &data.RoutingAPIEndpoint)
      .Field("AccessToken", &data.AccessToken)
      .Field("RefreshToken", &data.RefreshToken)
      .Field("UAAOAuthClient", &data.UAAOAuthClient)
      .Field("UAAOAuthClientSecret", &data.UAAOAuthClientSecret)
      .Field("SSHOAuthClient", &data.SSHOAuthClient)
      .Field("OrganizationFields", &data.OrganizationFields)
      .Field("SpaceFields", &data.SpaceFields)
      .Field("SSLDisabled", &data.SSLDisabled)
      .Field("AsyncTimeout", &data.AsyncTimeout)
      .Field("Trace", &data.Trace)
      .Field("ColorEnabled", &data.ColorEnabled)
      .Field("Locale", &data.Locale)
      .Field("PluginRepos", &data.PluginRepos)
      .Field("MinCLIVersion", &data.MinCLIVersion)
      .Field("MinRecommendedCLIVersion", &data.MinRecommendedCLIVersion);
}

// Does not ask for sorted keys, so a record keeps its field order, whereas RawForm::Marshal uses
// the same indentation but sorts.
toolkit::JsonWriteOptions ConfigFileLayout() {
  toolkit::JsonWriteOptions options;
  options.indent = "  ";
  return options;
}

}  // namespace zt::sdk::configuration::core_config
