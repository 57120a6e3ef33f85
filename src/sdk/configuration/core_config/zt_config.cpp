#include "sdk/configuration/core_config/zt_config.h"

#include "sdk/configuration/core_config/records_json.h"

namespace zt::sdk::configuration::core_config {

Result<std::string> ZTConfigData::Marshal() const {
  return toolkit::EncodeJson(*this, ConfigFileLayout());
}

Status ZTConfigData::Unmarshal(std::string_view bytes) {
  Status read = toolkit::DecodeJson(bytes, this);
  if (!read) {
    // Load writes the record back as it now stands; the raw form follows it.
    raw.FollowRecord();
    return read;
  }
  raw.Keep(bytes);  // a JSON null leaves the raw form following the record
  return {};
}

void ZTConfigData::SetRawString(std::string_view key, const std::string& value) {
  if (raw.FollowsRecord()) {
    if (Result<std::string> record = Marshal()) raw.Keep(*record);
  }
  raw.SetString(key, value);
}

Result<std::string> ZTConfigData::MarshalRaw() const {
  return raw.FollowsRecord() ? Marshal() : raw.Marshal();
}

}  // namespace zt::sdk::configuration::core_config
