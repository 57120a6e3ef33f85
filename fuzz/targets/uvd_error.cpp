// The identity service's refusal of the infrastructure token exchange, decoded from any
// body: decoding never fails, and the texts follow the requirement when it has a code.
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_target.h"
#include "infra_plugin/errors/errors.h"

namespace uvd_error_target {

using zt::infra_plugin::errors::DecodeUVDError;

ZT_FUZZ_TARGET(uvd_error) {
  nlohmann::json body = nlohmann::json::parse(data, nullptr, false);
  auto error = DecodeUVDError(body);
  std::string text = error.Error();
  if (!error.Requirements.ErrorCode.empty()) {
    ZT_FUZZ_CHECK(text == error.Requirements.ErrorCode + " " + error.Requirements.ErrorMessage);
  } else {
    ZT_FUZZ_CHECK(text.find('\n') != std::string::npos);
  }
  std::string description = error.Description();
  ZT_FUZZ_CHECK(description.size() <= data.size());
  ZT_FUZZ_CHECK(zt::infra_plugin::errors::AsUVDError(error.AsError()) != nullptr);
}

}  // namespace uvd_error_target
