// The multi-region proxy's information record (GET /v2/info on the proxy).
#pragma once

#include <string>

namespace zt::toolkit {
class JsonFields;
}

namespace zt::api::models {

struct KVRPInfo {
  std::string Region;           // "region": the region's name, may be empty
  std::string ConsoleEndpoint;  // "console_endpoint", may be empty
  std::string IAMEndpoint;      // "iam_endpoint"
  bool operator==(const KVRPInfo&) const = default;
};

void DescribeJson(toolkit::JsonFields& fields, KVRPInfo& info);

}  // namespace zt::api::models
