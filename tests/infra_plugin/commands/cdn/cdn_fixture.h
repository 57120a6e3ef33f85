// The fixtures of the tests of "zt sk cdn": the built zt against the fake infrastructure API
// with replies by call, the words before the command's, and the item look-ups of an order.
#pragma once

#include <string>
#include <vector>

#include "support/infra_replies.h"

namespace zt::testing {

class SkCdnTest : public InfraRepliesEndToEnd {
 protected:
  static std::vector<std::string> Args(std::vector<std::string> words) {
    words.insert(words.begin(), {"sk", "cdn"});
    return words;
  }

  static constexpr const char* kAccount = "Skarneth_Network_ContentDelivery_Account";
};

class CdnOrderTest : public SkCdnTest {
 protected:
  static std::string Filter(const std::string& category) {
    return R"(?objectFilter={"items":{"itemCategory":{"categoryCode":{"operation":")" + category +
           R"("}}}})";
  }
  const std::string items_ = "GET Skarneth_Product_Package/0/getItems.json";
  const std::string account_lookup_ =
      items_ + R"(?objectFilter={"items":{"itemCategory":{"categoryCode":{"operation":"cdn"}},)"
               R"("keyName":{"operation":"CDN_ACCOUNT_PAY_AS_YOU_GROW"}}})";
};

}  // namespace zt::testing
