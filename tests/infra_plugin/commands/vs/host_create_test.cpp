// "zt sk vs host-create" through the built zt against the fake infrastructure API: the order
// body, the price and region rules, the checks before any request.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

// Orders a dedicated host from canned answers and checks the body that is posted. The command
// combines three things: the package gives the price and the region's key name, the private VLAN
// gives the router id, and the flags give the names and the billing rate. Missing or wrong flags
// are rejected before the question, and failures found in the API's answers come after it. The
// tests read the last order posted, so an empty body means that nothing was ordered.
constexpr const char* kOrder = "/rest/v3.1/Skarneth_Product_Order/placeOrder.json";
// The first price has only a monthly fee (of zero), the second only an hourly one.
constexpr const char* kPackage = R"([{"id":813,"items":[
  {"keyName":"OTHER","prices":[{"id":9,"hourlyRecurringFee":1}]},
  {"keyName":"56_CORES_X_242_RAM_X_1_4_TB","prices":[{"id":1,"recurringFee":0},
                                                      {"id":2,"hourlyRecurringFee":0.5}]}],
  "regions":[{"keyname":"REGION_DAL10","location":{"location":{"name":"dal10"}}},
             {"location":{"location":{"name":"dal09"}}}]}])";

class VsHostCreateTest : public InfraEndToEnd {
 protected:
  // These answers make the shortest successful order: the package, VLAN 33 behind router 77, and
  // an order id for the closing message. Tests add further VLANs themselves.
  VsHostCreateTest() {
    api_.Rest("GET", "Skarneth_Product_Package/getAllObjects.json", {200, kPackage});
    api_.Rest("GET", "Skarneth_Network_Vlan/33.json",
              {200, R"({"id":33,"primaryRouter":{"id":77}})"});
    api_.Rest("POST", "Skarneth_Product_Order/placeOrder.json", {200, R"({"orderId":555})"});
  }
  // Hostname and domain are fixed here, so the tests pass just the flags they vary. Without -f the
  // input has to answer the question about charges.
  ZtResult Create(std::vector<std::string> flags, const std::string& input = "") {
    std::vector<std::string> args = {"sk", "vs", "host-create", "-H", "dh1", "-D", "example.com"};
    args.insert(args.end(), flags.begin(), flags.end());
    return zt_.Run(args, input);
  }
  // Returns the latest body, so a test with several orders has to look at each one before it
  // places the next.
  std::string OrderBody() const {
    auto sent = platform_.RequestsTo("POST", kOrder);
    return sent.empty() ? "" : sent.back().body;
  }
};

TEST_F(VsHostCreateTest, OrdersTheSizeAtThePriceOfTheRateInTheRegion) {
  // Neither size nor billing is given, so this also checks the defaults. The item OTHER is passed
  // over although it has an hourly price, and of the right item's two prices the one with an
  // hourly fee, id 2, is taken. The region dal10 is sent as its key name REGION_DAL10.
  auto hourly = Create({"-d", "dal10", "-v", "33"}, "y\n");
  ASSERT_EQ(hourly.exit_code, 0) << hourly.err;
  // The start and the end are compared separately, so the program name between them stays open.
  EXPECT_TRUE(
      hourly.out.starts_with("This action will incur charges on your account. Continue?> y\n"
                             "OK\nThe order 555 was placed.\nYou may run '"))
      << hourly.out;
  EXPECT_TRUE(hourly.out.ends_with(
      " sk vs host-list --order 555' to find this dedicated host after it is ready.\n"));
  EXPECT_EQ(OrderBody(),
            R"({"parameters":[{"complexType":"Skarneth_Container_Product_Order_Virtual_)"
            R"(DedicatedHost","hardware":[{"domain":"example.com","hostname":"dh1",)"
            R"("primaryBackendNetworkComponent":{"router":{"id":77}}}],"location":"REGION_DAL10",)"
            R"("packageId":813,"prices":[{"id":2}],"useHourlyPricing":true},false]})");
  // The router id is asked for: an API that keeps to the mask would leave it out otherwise.
  auto vlans = platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Network_Vlan/33.json");
  ASSERT_EQ(vlans.size(), 1u);
  EXPECT_EQ(vlans[0].Query("objectMask"), "mask[id,primaryRouter.id]");
  auto packages =
      platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Product_Package/getAllObjects.json");
  EXPECT_EQ(packages[0].Query("objectFilter"), R"({"keyName":{"operation":"DEDICATED_HOST"}})");

  // The VLAN may be written in hexadecimal: 0x21 is 2 * 16 + 1 = 33, the stubbed one. Monthly
  // billing picks price 1, whose fee of zero still counts as a fee.
  ASSERT_EQ(Create({"-d", "dal10", "-v", "0x21", "-b", "monthly", "-f"}).exit_code, 0);
  EXPECT_NE(OrderBody().find(R"("prices":[{"id":1}],"useHourlyPricing":false)"), std::string::npos)
      << OrderBody();
  // A region without a key name sends no location.
  ASSERT_EQ(Create({"-d", "dal09", "-v", "33", "-f"}).exit_code, 0);
  EXPECT_EQ(OrderBody().find("location"), std::string::npos) << OrderBody();
}

// Cases with exit code 1 are bad flags, and those with 2 fail on what the API answered. The
// billing value is case sensitive, so Hourly is rejected. An unreadable VLAN such as abc is
// reported like a missing one. Answering n is no failure: it exits with 0 and prints no error.
TEST_F(VsHostCreateTest, ChecksComeFirstAndFailuresAfterTheQuestionNameTheCause) {
  // VLAN 34 exists but its router has no id, which must end in an error and not in an order
  // without a router.
  api_.Rest("GET", "Skarneth_Network_Vlan/34.json", {200, R"({"id":34,"primaryRouter":{}})"});
  struct Case {
    std::vector<std::string> flags;
    std::string input;
    int code;
    std::string err;
  } cases[] = {
      {{"-v", "33"}, "y\n", 1, "Incorrect Usage: [-d|--datacenter] is required.\n"},
      {{"-d", "dal10", "-v", "33", "-b", "Hourly"},
       "y\n",
       1,
       "Incorrect Usage: [-b|--billing] has to be either hourly or monthly.\n"},
      {{"-d", "dal10", "-v", "abc"},
       "y\n",
       1,
       "Incorrect Usage: [-v|--vlan-private] is required.\n"},
      {{"-d", "dal10", "-v", "34"},
       "y\n",
       2,
       "Failed to get vlan 34.\nThe VLAN 34 has no primary router.\n"},
      {{"-d", "dal10", "-v", "33", "-s", ""},
       "y\n",
       2,
       "Failed to create dedicated host.\nCould not find valid price for dedicated host with "
       "size= \n"},
      {{"-d", "ams01", "-v", "33", "-f"},
       "",
       2,
       "Failed to create dedicated host.\nInvalid datacenter name specified.\n"},
      {{"-d", "dal10", "-v", "33"}, "n\n", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    auto result = Create(c.flags, c.input);
    EXPECT_EQ(result.exit_code, c.code);
    EXPECT_EQ(result.err, c.err);
  }
  // The VLAN abc must not turn into a request for VLAN 0, and no case in the loop may have placed
  // an order.
  EXPECT_TRUE(platform_.RequestsTo("GET", "/rest/v3.1/Skarneth_Network_Vlan/0.json").empty());
  EXPECT_EQ(OrderBody(), "");
}

}  // namespace
}  // namespace zt::testing
