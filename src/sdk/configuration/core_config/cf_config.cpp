#include "sdk/configuration/core_config/cf_config.h"

#include "sdk/configuration/core_config/records_json.h"

namespace zt::sdk::configuration::core_config {

Result<std::string> CFConfigData::Marshal() const {
  return toolkit::EncodeJson(*this, ConfigFileLayout());
}

Status CFConfigData::Unmarshal(std::string_view bytes) {
  Status read = toolkit::DecodeJson(bytes, this);
  if (!read) {
    raw.FollowRecord();
    return read;
  }
  if (ConfigVersion != kCFConfigVersion) {
    // Another version's layout is not ours to read: start empty (creation defaults
    // included) and leave the file alone until the next write replaces it.
    *this = CFConfigData();
    return {};
  }
  raw.Keep(bytes);
  return {};
}

void CFConfigData::SetRawString(std::string_view key, const std::string& value) {
  if (raw.FollowsRecord()) {
    if (Result<std::string> record = Marshal()) raw.Keep(*record);
  }
  raw.SetString(key, value);
}

Result<std::string> CFConfigData::MarshalRaw() const {
  return raw.FollowsRecord() ? Marshal() : raw.Marshal();
}

}  // namespace zt::sdk::configuration::core_config
