// The two configuration files read from any bytes: a record that was read writes a file
// that reads back to the same file; a token write keeps the file a JSON object that holds
// the new token; a stored token's claims decode without failing, the same way twice.
#include <nlohmann/json.hpp>

#include "fuzz_target.h"
#include "sdk/configuration/core_config/cf_config.h"
#include "sdk/configuration/core_config/token_info.h"
#include "sdk/configuration/core_config/zt_config.h"
#include "toolkit/json_parser.h"

namespace config_file_target {

using namespace zt::sdk::configuration::core_config;

namespace {

template <class Data>
void CheckRoundTrip(std::string_view bytes, std::string_view token_key) {
  Data data;
  (void)data.Unmarshal(bytes);
  auto written = data.Marshal();
  if (!written) return;
  Data again;
  ZT_FUZZ_CHECK_MSG(again.Unmarshal(*written).has_value(), *written);
  auto rewritten = again.Marshal();
  ZT_FUZZ_CHECK(rewritten.has_value() && *rewritten == *written);

  // The token write rewrites the file from its object as loaded.
  const std::string token = "bearer new.token\"\\\x01";
  data.SetRawString(token_key, token);
  auto raw = data.MarshalRaw();
  ZT_FUZZ_CHECK(raw.has_value());
  if (!raw) return;
  auto tree = zt::toolkit::ParseJson(*raw);
  ZT_FUZZ_CHECK_MSG(tree.has_value() && tree->is_object(), *raw);
  if (tree && tree->is_object()) {
    auto found = tree->find(std::string(token_key));
    ZT_FUZZ_CHECK(found != tree->end() && found->is_string() && *found == token);
  }
}

}  // namespace

ZT_FUZZ_TARGET(config_file) {
  CheckRoundTrip<ZTConfigData>(data, "IAMToken");
  CheckRoundTrip<CFConfigData>(data, "AccessToken");

  IAMTokenInfo iam = NewIAMTokenInfo(data);
  ZT_FUZZ_CHECK(iam == NewIAMTokenInfo(data));
  UAATokenInfo uaa = NewUAATokenInfo(data);
  ZT_FUZZ_CHECK(uaa == NewUAATokenInfo(data));
  (void)DecodeTokenClaims(data);
}

}  // namespace config_file_target
