// "zt sk vs host-list" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

class VsHostListTest : public InfraEndToEnd {};

// The first record fills nearly every cell and the second has only an id, so one table shows both
// values and dashes. Neither is sorted: id 9 stays above id 2.
TEST_F(VsHostListTest, FiltersAndShowsEachHostInTheOrderReceived) {
  // The request log is searched by the full path, while api_.Rest takes the part after
  // "/rest/v3.1/".
  constexpr const char* kPath = "/rest/v3.1/Skarneth_Account/getDedicatedHosts.json";
  api_.Rest("GET", "Skarneth_Account/getDedicatedHosts.json",
            {200, R"([{"id":9,"name":"dh9","datacenter":{"name":"dal10"},)"
                  R"("backendRouter":{"hostname":"bcr01"},"guestCount":3,"allocationStatus":)"
                  R"({"cpuCount":56,"memoryAllocated":8,"memoryCapacity":242,"diskAllocated":)"
                  R"(100,"diskCapacity":1200}},{"id":2}])"});
  auto result = zt_.Run({"sk", "vs", "host-list"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // An allocated/total pair is built half by half. The first record has no count of allocated
  // CPUs, so its cell is "-/56" and not a lone dash.
  EXPECT_EQ(result.out,
            "id   name   datacenter   router   cpu (allocated/total)   memory (allocated/total)   "
            "disk (allocated/total)   guests   \n"
            "9    dh9    dal10        bcr01    -/56                    8/242                      "
            "100/1200                 3   \n"
            "2    -      -            -        -/-                     -/-                        "
            "-/-                      -   \n");
  ASSERT_EQ(zt_.Run({"sk", "vs", "host-list", "--order", "5", "-d", "dal10"}).exit_code, 0);
  auto sent = platform_.RequestsTo("GET", kPath);
  // The log still holds the run without flags, so that run is sent[0] and the filtered one
  // sent[1].
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].Query("objectFilter"), "{}");
  // The order id goes out as a bare number and the datacenter name as a quoted text, both under
  // one root object.
  EXPECT_EQ(sent[1].Query("objectFilter"),
            R"({"dedicatedHosts":{"billingItem":{"orderItem":{"order":{"id":{"operation":5}}}},)"
            R"("datacenter":{"name":{"operation":"dal10"}}}})");

  // This answer takes the place of the earlier one for the same path, so the next run sees an
  // empty list and prints a sentence without a table header.
  api_.Rest("GET", "Skarneth_Account/getDedicatedHosts.json", {200, "[]"});
  auto none = zt_.Run({"sk", "vs", "host-list"});
  EXPECT_EQ(none.out, "No dedicated hosts are found.\n");
}

}  // namespace
}  // namespace zt::testing
