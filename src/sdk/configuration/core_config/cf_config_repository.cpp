/*
 * Gives typed access to the Cloud Foundry record held by store_. Plain getters and setters name a
 * member of CFConfigData and leave the access to the store, while questions that combine or decode
 * members run as a function inside store_.Get. The two token setters go through WriteToken, which
 * also gets the token's key in the file, and ClearSession changes several members in one Write.
 * User details are not stored on their own: they are decoded from the access token at each call.
 */
#include "sdk/configuration/core_config/cf_config.h"
#include "sdk/configuration/core_config/token_info.h"

namespace zt::sdk::configuration::core_config {

// Builds the starting record for the store. ConfigVersion stays 0 here, yet the file gets 3,
// because DescribeJson puts the constant in its place when writing.
CFConfigData DefaultCFConfigData(bool file_exists) {
  CFConfigData data;
  data.UAAOAuthClient = "cf";
  // With a file present PluginRepos stays without a value, which is written as null, so the
  // community entry is not added for a user who already has a configuration.
  if (!file_exists) {
    data.PluginRepos = std::vector<PluginRepo>{
        PluginRepo{std::string(kCFCommunityRepoName), std::string(kCFCommunityRepoURL)}};
  }
  return data;
}

// The persistor is asked before it is handed over (it is bound by reference until then).
CFConfigRepository::CFConfigRepository(std::unique_ptr<Persistor> persistor, ErrorHandler on_error)
    : CFConfigRepository(persistor->Exists(), std::move(persistor), std::move(on_error)) {}

// The persistor comes in as an rvalue reference so that std::move in the public constructor is
// only a cast. Taken by value, it could be emptied before Exists() is called on it, as the order
// of evaluating arguments is not fixed. The lambda copies the flag, so every default record it
// builds uses the answer given at construction, even after a file has been written.
CFConfigRepository::CFConfigRepository(bool file_exists, std::unique_ptr<Persistor>&& persistor,
                                       ErrorHandler on_error)
    : store_([file_exists] { return DefaultCFConfigData(file_exists); }, std::move(persistor),
             std::move(on_error)) {}

// The API endpoint is kept under the Cloud Foundry tool's name for it, Target.
std::string CFConfigRepository::APIEndpoint() { return store_.GetField(&CFConfigData::Target); }
std::string CFConfigRepository::APIVersion() { return store_.GetField(&CFConfigData::APIVersion); }
std::string CFConfigRepository::AuthenticationEndpoint() {
  return store_.GetField(&CFConfigData::AuthorizationEndpoint);
}
std::string CFConfigRepository::DopplerEndpoint() {
  return store_.GetField(&CFConfigData::DopplerEndpoint);
}
std::string CFConfigRepository::LoggregatorEndpoint() {
  return store_.GetField(&CFConfigData::LoggregatorEndpoint);
}
std::string CFConfigRepository::UAAEndpoint() {
  return store_.GetField(&CFConfigData::UaaEndpoint);
}
std::string CFConfigRepository::RoutingAPIEndpoint() {
  return store_.GetField(&CFConfigData::RoutingAPIEndpoint);
}
std::string CFConfigRepository::SSHOAuthClient() {
  return store_.GetField(&CFConfigData::SSHOAuthClient);
}
std::string CFConfigRepository::MinCFCLIVersion() {
  return store_.GetField(&CFConfigData::MinCLIVersion);
}
std::string CFConfigRepository::MinRecommendedCFCLIVersion() {
  return store_.GetField(&CFConfigData::MinRecommendedCLIVersion);
}
std::string CFConfigRepository::UAAToken() { return store_.GetField(&CFConfigData::AccessToken); }
std::string CFConfigRepository::UAARefreshToken() {
  return store_.GetField(&CFConfigData::RefreshToken);
}
core_config::OrganizationFields CFConfigRepository::OrganizationFields() {
  return store_.GetField(&CFConfigData::OrganizationFields);
}
core_config::SpaceFields CFConfigRepository::SpaceFields() {
  return store_.GetField(&CFConfigData::SpaceFields);
}
bool CFConfigRepository::IsSSLDisabled() { return store_.GetField(&CFConfigData::SSLDisabled); }

// Both members must be set: a Target stored with an empty APIVersion still counts as no endpoint.
bool CFConfigRepository::HasAPIEndpoint() {
  return store_.Get(
      [](const CFConfigData& data) { return !data.APIVersion.empty() && !data.Target.empty(); });
}

// Only tests that a token is stored; it is neither decoded nor checked for expiry, so true does
// not mean the server will accept it.
bool CFConfigRepository::IsLoggedIn() {
  return store_.Get([](const CFConfigData& data) { return !data.AccessToken.empty(); });
}

// A GUID without a name, or a name without a GUID, counts as no organisation. The quota plays no
// part.
bool CFConfigRepository::HasOrganization() {
  return store_.Get([](const CFConfigData& data) {
    return !data.OrganizationFields.GUID.empty() && !data.OrganizationFields.Name.empty();
  });
}

bool CFConfigRepository::HasSpace() {
  return store_.Get([](const CFConfigData& data) {
    return !data.SpaceFields.GUID.empty() && !data.SpaceFields.Name.empty();
  });
}

// The claims are decoded while the lock is held.
std::string CFConfigRepository::UserEmail() {
  // Follows the stored token: after SetUAAToken the next call decodes the new one, so nothing has
  // to be refreshed.
  return store_.Get(
      [](const CFConfigData& data) { return NewUAATokenInfo(data.AccessToken).Email; });
}

std::string CFConfigRepository::UserGUID() {
  return store_.Get(
      [](const CFConfigData& data) { return NewUAATokenInfo(data.AccessToken).UserGUID; });
}

std::string CFConfigRepository::Username() {
  return store_.Get(
      [](const CFConfigData& data) { return NewUAATokenInfo(data.AccessToken).Username; });
}

void CFConfigRepository::SetAPIVersion(const std::string& value) {
  store_.SetField(&CFConfigData::APIVersion, value);
}
void CFConfigRepository::SetAPIEndpoint(const std::string& value) {
  store_.SetField(&CFConfigData::Target, value);
}
void CFConfigRepository::SetAuthenticationEndpoint(const std::string& value) {
  store_.SetField(&CFConfigData::AuthorizationEndpoint, value);
}
void CFConfigRepository::SetLoggregatorEndpoint(const std::string& value) {
  store_.SetField(&CFConfigData::LoggregatorEndpoint, value);
}
void CFConfigRepository::SetDopplerEndpoint(const std::string& value) {
  store_.SetField(&CFConfigData::DopplerEndpoint, value);
}
void CFConfigRepository::SetUAAEndpoint(const std::string& value) {
  store_.SetField(&CFConfigData::UaaEndpoint, value);
}
void CFConfigRepository::SetRoutingAPIEndpoint(const std::string& value) {
  store_.SetField(&CFConfigData::RoutingAPIEndpoint, value);
}
void CFConfigRepository::SetSSHOAuthClient(const std::string& value) {
  store_.SetField(&CFConfigData::SSHOAuthClient, value);
}
void CFConfigRepository::SetMinCFCLIVersion(const std::string& value) {
  store_.SetField(&CFConfigData::MinCLIVersion, value);
}
void CFConfigRepository::SetMinRecommendedCFCLIVersion(const std::string& value) {
  store_.SetField(&CFConfigData::MinRecommendedCLIVersion, value);
}
void CFConfigRepository::SetLocale(const std::string& value) {
  store_.SetField(&CFConfigData::Locale, value);
}
void CFConfigRepository::SetTrace(const std::string& value) {
  store_.SetField(&CFConfigData::Trace, value);
}
void CFConfigRepository::SetColorEnabled(const std::string& value) {
  store_.SetField(&CFConfigData::ColorEnabled, value);
}
void CFConfigRepository::SetSSLDisabled(bool disabled) {
  store_.SetField(&CFConfigData::SSLDisabled, disabled);
}

// Replaces the whole record, quota included, so a caller changing one member must start from the
// current value. The parameter type is qualified because inside the class the bare name means the
// getter.
void CFConfigRepository::SetOrganizationFields(const core_config::OrganizationFields& org) {
  store_.SetField(&CFConfigData::OrganizationFields, org);
}

void CFConfigRepository::SetSpaceFields(const core_config::SpaceFields& space) {
  store_.SetField(&CFConfigData::SpaceFields, space);
}

// The string must equal the key DescribeJson gives AccessToken, since a raw form kept from the
// file is addressed by key and not by member.
void CFConfigRepository::SetUAAToken(const std::string& token) {
  store_.WriteToken(&CFConfigData::AccessToken, "AccessToken", token);
}

void CFConfigRepository::SetUAARefreshToken(const std::string& token) {
  store_.WriteToken(&CFConfigData::RefreshToken, "RefreshToken", token);
}

// One Write covers all four members, so the tokens and the targeted organisation and space go
// together. Afterwards IsLoggedIn, HasOrganization and HasSpace are false, while the endpoints,
// client names and preferences stay as they were.
void CFConfigRepository::ClearSession() {
  store_.Write([](CFConfigData& data) {
    data.AccessToken.clear();
    data.RefreshToken.clear();
    data.OrganizationFields = {};
    data.SpaceFields = {};
  });
}

}  // namespace zt::sdk::configuration::core_config
