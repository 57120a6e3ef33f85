// The check of a repository test's exchange: exactly one request reached the fake platform
// since its requests were last cleared, and it is the expected one, field by field.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fake_platform.h"

namespace zt::testing {

// Every field is compared, empty ones too: an empty query or body means none was sent.
struct ExpectedRequest {
  std::string host;
  std::string method;
  std::string path;
  std::string query;
  std::string body;
  std::string authorization;                                      // the Authorization header
  std::vector<std::pair<std::string, std::string>> headers = {};  // more headers, by name
};

// Success when `platform` holds exactly one request and it is `expected`; the failure
// names each field that differs with both values.
::testing::AssertionResult ReceivedOnly(const FakePlatform& platform,
                                        const ExpectedRequest& expected);

}  // namespace zt::testing
