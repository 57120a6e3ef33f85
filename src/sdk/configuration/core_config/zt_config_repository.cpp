/*
 * Gives reads and writes of the main configuration record, all through one ConfigStore that is
 * built with the persistor and the error handler. Plain getters copy one field out with GetField,
 * while reads that combine or search fields pass a function to Get. Changes go through SetField,
 * Write, WriteMember or WriteToken, depending on how much of the record they touch. The cloud
 * name, the token claims and the Has checks are not looked up as such but worked out on each call
 * from what the getters return.
 */
#include "sdk/configuration/core_config/text_fold.h"
#include "sdk/configuration/core_config/token_info.h"
#include "sdk/configuration/core_config/zt_config.h"

namespace zt::sdk::configuration::core_config {

// Splits the ID at its colons and accepts it only with exactly three parts, so "a:b" and "a:b:c:d"
// give an empty name. A first part other than "qelt" is the cloud name itself. For "qelt" the
// second part decides: "qelt:rk:eu-gb" gives "zantrel", "qelt:rz1:x" gives "staging" and
// "qelt:other:x" gives an empty name.
std::string CloudNameOf(std::string_view region_id) {
  if (region_id.empty()) return "";
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t colon = region_id.find(':', start);
    // The views point into region_id, so the result is copied into a string on return. After the
    // last colon the length is npos, which makes substr take the rest; a trailing colon therefore
    // adds an empty last part.
    parts.push_back(
        region_id.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 3) return "";
  if (parts[0] != "qelt") return std::string(parts[0]);
  if (parts[1] == "rk") return "zantrel";
  if (parts[1].starts_with("rz")) return "staging";
  return "";
}

ZTConfigRepository::ZTConfigRepository(std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
    : store_([] { return ZTConfigData(); }, std::move(persistor), std::move(on_error)) {}

std::string ZTConfigRepository::ConsoleEndpoint() {
  return store_.GetField(&ZTConfigData::ConsoleEndpoint);
}
std::string ZTConfigRepository::IAMEndpoint() {
  return store_.GetField(&ZTConfigData::IAMEndpoint);
}
std::string ZTConfigRepository::IAMToken() { return store_.GetField(&ZTConfigData::IAMToken); }
std::string ZTConfigRepository::IAMRefreshToken() {
  return store_.GetField(&ZTConfigData::IAMRefreshToken);
}
core_config::Account ZTConfigRepository::Account() {
  return store_.GetField(&ZTConfigData::Account);
}
core_config::ResourceGroup ZTConfigRepository::ResourceGroup() {
  return store_.GetField(&ZTConfigData::ResourceGroup);
}
std::string ZTConfigRepository::Locale() { return store_.GetField(&ZTConfigData::Locale); }
std::string ZTConfigRepository::Trace() { return store_.GetField(&ZTConfigData::Trace); }
std::string ZTConfigRepository::ColorEnabled() {
  return store_.GetField(&ZTConfigData::ColorEnabled);
}
std::int64_t ZTConfigRepository::HTTPTimeout() {
  return store_.GetField(&ZTConfigData::HTTPTimeout);
}
std::string ZTConfigRepository::CLIInfoEndpoint() {
  return store_.GetField(&ZTConfigData::CLIInfoEndpoint);
}
bool ZTConfigRepository::CheckCLIVersionDisabled() {
  return store_.GetField(&ZTConfigData::CheckCLIVersionDisabled);
}
bool ZTConfigRepository::UsageStatsDisabled() {
  return store_.GetField(&ZTConfigData::UsageStatsDisabled);
}
// Reads the three flat fields in one Get, so that a SetRegion cannot fall between them and mix two
// regions.
core_config::Region ZTConfigRepository::Region() {
  return store_.Get([](const ZTConfigData& data) {
    return core_config::Region{data.RegionID, data.Region, data.RegionType};
  });
}
// An absent list and an empty one look the same to the caller, though the file tells them apart as
// null and [].
std::vector<core_config::PluginRepo> ZTConfigRepository::PluginRepos() {
  return store_.Get([](const ZTConfigData& data) {
    return data.PluginRepos.value_or(std::vector<core_config::PluginRepo>{});
  });
}

// These take the lock only inside the getter they use.
std::string ZTConfigRepository::CloudName() { return CloudNameOf(Region().ID); }
std::string ZTConfigRepository::CloudType() { return Region().Type; }
// Decodes the stored token on each call; a token that cannot be decoded gives an empty string. The
// record's own IAMID field plays no part.
std::string ZTConfigRepository::IAMID() { return NewIAMTokenInfo(IAMToken()).IAMID; }
bool ZTConfigRepository::HasAccount() { return !Account().GUID.empty(); }
std::string ZTConfigRepository::UVDAccountID() {
  return NewIAMTokenInfo(IAMToken()).Accounts.UVDAccountID;
}
// A group needs both its GUID and its name to count, while HasAccount looks at the GUID alone.
bool ZTConfigRepository::HasResourceGroup() {
  core_config::ResourceGroup group = ResourceGroup();
  return !group.GUID.empty() && !group.Name.empty();
}

// Searches in list order and returns a copy of the entry, so changing the result leaves the record
// as it was.
std::optional<core_config::PluginRepo> ZTConfigRepository::PluginRepo(std::string_view name) {
  return store_.Get([name](const ZTConfigData& data) -> std::optional<core_config::PluginRepo> {
    if (!data.PluginRepos) return std::nullopt;
    for (const auto& repo : *data.PluginRepos) {
      if (EqualFoldText(repo.Name, name)) return repo;
    }
    return std::nullopt;
  });
}

void ZTConfigRepository::SetConsoleEndpoint(const std::string& value) {
  store_.SetField(&ZTConfigData::ConsoleEndpoint, value);
}
void ZTConfigRepository::SetIAMEndpoint(const std::string& value) {
  store_.SetField(&ZTConfigData::IAMEndpoint, value);
}
void ZTConfigRepository::SetAccount(const core_config::Account& value) {
  store_.SetField(&ZTConfigData::Account, value);
}
void ZTConfigRepository::SetResourceGroup(const core_config::ResourceGroup& value) {
  store_.SetField(&ZTConfigData::ResourceGroup, value);
}
void ZTConfigRepository::SetHTTPTimeout(std::int64_t value) {
  store_.SetField(&ZTConfigData::HTTPTimeout, value);
}
void ZTConfigRepository::SetCheckCLIVersionDisabled(bool value) {
  store_.SetField(&ZTConfigData::CheckCLIVersionDisabled, value);
}
void ZTConfigRepository::SetCLIInfoEndpoint(const std::string& value) {
  store_.SetField(&ZTConfigData::CLIInfoEndpoint, value);
}
void ZTConfigRepository::SetUsageStatsDisabled(bool value) {
  store_.SetField(&ZTConfigData::UsageStatsDisabled, value);
}
void ZTConfigRepository::SetColorEnabled(const std::string& value) {
  store_.SetField(&ZTConfigData::ColorEnabled, value);
}
void ZTConfigRepository::SetLocale(const std::string& value) {
  store_.SetField(&ZTConfigData::Locale, value);
}
void ZTConfigRepository::SetTrace(const std::string& value) {
  store_.SetField(&ZTConfigData::Trace, value);
}

// Sets ID, name and type in one Write, the counterpart of Region(), because the three describe one
// region and must change together.
void ZTConfigRepository::SetRegion(const core_config::Region& region) {
  store_.Write([region](ZTConfigData& data) {
    data.RegionID = region.ID;
    data.Region = region.Name;
    data.RegionType = region.Type;
  });
}

// The string is the key of the token in the file's JSON object, so it must stay the same as the
// field's name. SetIAMRefreshToken follows the same rule.
void ZTConfigRepository::SetIAMToken(const std::string& token) {
  store_.WriteToken(&ZTConfigData::IAMToken, "IAMToken", token);
}

void ZTConfigRepository::SetIAMRefreshToken(const std::string& token) {
  store_.WriteToken(&ZTConfigData::IAMRefreshToken, "IAMRefreshToken", token);
}

void ZTConfigRepository::SetPluginRepo(const core_config::PluginRepo& repo) {
  store_.WriteMember(&ZTConfigData::PluginRepos, [&repo](ZTConfigData& data) {
    // A record that never held a list has no vector to append to, so the first entry creates one.
    if (!data.PluginRepos) data.PluginRepos.emplace();
    data.PluginRepos->push_back(repo);
  });
}

void ZTConfigRepository::UnSetPluginRepo(std::string_view name) {
  store_.WriteMember(&ZTConfigData::PluginRepos, [name](ZTConfigData& data) {
    // Without a list there is nothing to remove, and it stays absent rather than becoming an empty
    // one.
    if (!data.PluginRepos) return;
    std::string wanted = ToLowerText(name);
    auto& repos = *data.PluginRepos;
    for (auto it = repos.begin(); it != repos.end(); ++it) {
      if (ToLowerText(it->Name) == wanted) {
        repos.erase(it);
        // The erase invalidates the iterator, so the loop must end here. With "Foo" and "foo"
        // stored, one call removes only the earlier entry.
        return;
      }
    }
  });
}

// Tokens and targets go in one Write, so no login is left without its account or the reverse. The
// region, endpoints, plugin repositories and user settings stay.
void ZTConfigRepository::ClearSession() {
  store_.Write([](ZTConfigData& data) {
    data.IAMToken.clear();
    data.IAMRefreshToken.clear();
    data.Account = {};
    data.ResourceGroup = {};
  });
}

// With RegionID emptied, CloudName gives an empty string until a region is set again. The tokens
// and the account are left in place.
void ZTConfigRepository::ClearAPICache() {
  store_.Write([](ZTConfigData& data) {
    data.Region.clear();
    data.RegionID.clear();
    data.ConsoleEndpoint.clear();
    data.IAMEndpoint.clear();
  });
}

}  // namespace zt::sdk::configuration::core_config
