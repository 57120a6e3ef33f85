// The fixture of the tests of the zone and record commands of "zt sk dns": the built zt
// against the fake infrastructure API with replies by call, and the zone look-up by name.
#pragma once

#include <cstdint>
#include <string>

#include "support/infra_replies.h"

namespace zt::testing {

class SkDnsTest : public InfraRepliesEndToEnd {
 protected:
  void ZoneIs(const std::string& name, std::int64_t id) {
    Reply("GET Skarneth_Account/getDomains", {{200, R"([{"id":)" + std::to_string(id) + "}]"}});
    zone_name_ = name;
  }

  static constexpr const char* kZoneLookup =
      R"(GET Skarneth_Account/getDomains.json?objectMask=id&objectFilter={"domains":{"name":{"operation":"example.com"}}})";

  std::string zone_name_;
};

}  // namespace zt::testing
