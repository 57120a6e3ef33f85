// The API key file that login reads back, from any content: a file that reads gives its key,
// and the file the key commands write of any key reads back to that very key.
#include "commands/kit/api_key_file.h"

#include <string>

#include "fuzz_target.h"
#include "record_round_trip.h"
#include "toolkit/json_record.h"

namespace api_key_file_target {

using namespace zt::commands::kit;

ZT_FUZZ_TARGET(api_key_file) {
  zt::fuzz::CheckRecordRoundTrip<APIKeyFile>(data);
  auto key = APIKeyOfFileContent(data);
  if (!key || !data.starts_with('{')) return;
  APIKeyFile file;
  ZT_FUZZ_CHECK(zt::toolkit::DecodeJson(data, &file).has_value());
  auto written = EncodeAPIKeyFile(file);
  ZT_FUZZ_CHECK(written.has_value());
  auto back = APIKeyOfFileContent(*written);
  ZT_FUZZ_CHECK_MSG(back.has_value() && *back == file.APIKey, *written);
}

}  // namespace api_key_file_target
