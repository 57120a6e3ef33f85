// The fixture of the tests of "zt sk hardware create" and "create-options": the built zt
// against the fake infrastructure API over a small bare-metal package
// (e2e/fixtures/hardware/package.json), the required flags of an order, and the orders placed.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/infra_end_to_end.h"

namespace zt::testing {

class HardwareCreateTest : public InfraEndToEnd {
 protected:
  static constexpr const char* kPlace = "/rest/v3.1/Skarneth_Product_Order/placeOrder.json";

  static std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ZT_TESTS_DIR) + "/e2e/fixtures/hardware/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The required flags of an order of the fixture's package.
  static inline const std::vector<std::string> kRequired = {
      "sk",           "hardware", "create", "-s",          "SMALL_32GB_1X1TBSATA_NORAID",
      "-H",           "web1",     "-D",     "example.com", "-o",
      "ORVANE_20_64", "-d",       "dal10",  "-p",          "1000"};

  static std::vector<std::string> With(std::vector<std::string> more) {
    std::vector<std::string> args = kRequired;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  HardwareCreateTest() {
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, Fixture("package.json")});
    api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json",
              {200, R"({"orderId":9001,"orderDetails":{"prices":[]}})"});
  }
  std::string Dir() const { return zt_.home(); }
  std::vector<RecordedRequest> Placed() const { return platform_.RequestsTo("POST", kPlace); }
};

}  // namespace zt::testing
