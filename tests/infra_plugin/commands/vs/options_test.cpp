// "zt sk vs options" through the built zt against the fake infrastructure API: its rows.
#include <gtest/gtest.h>

#include "support/infra_end_to_end.h"

namespace zt::testing {
namespace {

class VsOptionsTest : public InfraEndToEnd {};

// The fixed rows are printed even when nothing was returned for them. The os and disk rows are
// missing because they are made from the values found, one for each group.
TEST_F(VsOptionsTest, AnEmptyConfigurationPrintsThirteenEmptyRows) {
  api_.Rest("GET", "Skarneth_Virtual_Guest/getCreateObjectOptions.json", {200, "{}"});
  auto result = zt_.Run({"sk", "vs", "options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The Name column is as wide as its longest label, "flavors (balanced local - hdd)" with 30
  // characters, plus three spaces. An empty last cell isn't padded to the width of "Value": only
  // its three closing spaces follow.
  EXPECT_EQ(result.out,
            "Name                             Value   \n"
            "datacenter                          \n"
            "flavors (balanced)                  \n"
            "flavors (balanced local - hdd)      \n"
            "flavors (balanced local - ssd)      \n"
            "flavors (compute)                   \n"
            "flavors (memory)                    \n"
            "cpu (standard)                      \n"
            "cpu (dedicated)                     \n"
            "cpu (dedicated host)                \n"
            "memory                              \n"
            "memory (dedicated host)             \n"
            "nic                                 \n"
            "nic (dedicated host)                \n");
}

// One answer holds mixed entries for each row, so the test shows which row an entry lands in, how
// rows are ordered and which rows keep repeated values.
TEST_F(VsOptionsTest, GroupsSortsAndKeepsOrDropsRepeatsPerRow) {
  // Several entries are there to be left out. A flavor without a keyName, the 16 CPUs whose
  // dedicated flag is present but false, and the 9 GB disk without a localDiskFlag appear in no
  // row. Of the three datacenters two values remain, dal10 and a dash.
  api_.Rest("GET", "Skarneth_Virtual_Guest/getCreateObjectOptions.json", {200, R"({
    "datacenters": [{"template": {"datacenter": {"name": "dal10"}}}, {"template": {}},
                    {"template": {"datacenter": {}}}],
    "flavors": [{"flavor": {"keyName": "BL1_2X4X100"}}, {"flavor": {"keyName": "B1_1X2X25"}},
                {"flavor": {"keyName": "AC1_8X60X25"}}, {"flavor": {}}],
    "processors": [{"template": {"startCpus": 4}}, {"template": {"startCpus": 2}},
                   {"template": {"startCpus": 8, "dedicatedAccountHostOnlyFlag": true}},
                   {"template": {"startCpus": 16, "dedicatedAccountHostOnlyFlag": false}},
                   {"template": {"startCpus": 56, "dedicatedHost": {"id": 1}}}],
    "memory": [{"template": {"maxMemory": 4096}}, {"template": {"maxMemory": 1024}},
               {"template": {"maxMemory": 4096}},
               {"template": {"maxMemory": 2048}, "itemPrice": {"dedicatedHostInstanceFlag": true}}],
    "operatingSystems": [{"template": {"operatingSystemReferenceCode": "ORVANE_16_64"}},
                         {"template": {"operatingSystemReferenceCode": "CALVIX_7_64"}},
                         {"template": {"operatingSystemReferenceCode": "ORVANE_14_64"}},
                         {"template": {"operatingSystemReferenceCode": "WIN"}}],
    "blockDevices": [
      {"template": {"localDiskFlag": false, "blockDevices": [{"device": "2", "diskImage": {"capacity": 25}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}},
      {"template": {"localDiskFlag": false, "blockDevices": [{"device": "10", "diskImage": {"capacity": 100}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}},
      {"template": {"localDiskFlag": true, "blockDevices": [{"device": "0", "diskImage": {"capacity": 25}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": true}},
      {"template": {"localDiskFlag": true, "blockDevices": [{"device": "0", "diskImage": {"capacity": 100}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}},
      {"template": {"blockDevices": [{"device": "0", "diskImage": {"capacity": 9}}]},
       "itemPrice": {"dedicatedHostInstanceFlag": false}}],
    "networkComponents": [
      {"template": {"networkComponents": [{"maxSpeed": 100}]}, "itemPrice": {}},
      {"template": {"networkComponents": [{"maxSpeed": 10}]}, "itemPrice": {}},
      {"template": {"networkComponents": [{"maxSpeed": 100}]}, "itemPrice": {}},
      {"template": {"networkComponents": [{"maxSpeed": 1000}]}},
      {"template": {"networkComponents": [{"maxSpeed": 1000}]},
       "itemPrice": {"dedicatedHostInstanceFlag": true}}]
  })"});
  auto result = zt_.Run({"sk", "vs", "options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Memory keeps its repeat, 1024,4096,4096, while nic drops the second 100. Memory without an
  // itemPrice counts as standard, but a 1000 nic without one doesn't reach the standard row; an
  // empty itemPrice is enough for 10 and 100. Systems are grouped by the text before the first
  // underscore, so both ORVANE codes share a row and WIN, which has none, is its own group. Disk
  // rows sort by device as text, which puts 10 before 2. The flag on the price moves local disk 0
  // with 25 to a dedicated host row of its own.
  EXPECT_EQ(result.out,
            "Name                              Value   \n"
            "datacenter                        dal10,-   \n"
            "flavors (balanced)                B1_1X2X25   \n"
            "flavors (balanced local - hdd)    BL1_2X4X100   \n"
            "flavors (balanced local - ssd)       \n"
            "flavors (compute)                 AC1_8X60X25   \n"
            "flavors (memory)                     \n"
            "cpu (standard)                    2,4   \n"
            "cpu (dedicated)                   8   \n"
            "cpu (dedicated host)              56   \n"
            "memory                            1024,4096,4096   \n"
            "memory (dedicated host)           2048   \n"
            "os (CALVIX)                       CALVIX_7_64   \n"
            "os (ORVANE)                       ORVANE_14_64,ORVANE_16_64   \n"
            "os (WIN)                          WIN   \n"
            "san disk (10)                     100   \n"
            "san disk (2)                      25   \n"
            "local disk (0)                    100   \n"
            "local (dedicated host) disk (0)   25   \n"
            "nic                               10,100   \n"
            "nic (dedicated host)              1000   \n");
}

// The table must not be started before the call has succeeded, or its fixed rows would look like a
// real but empty answer.
TEST_F(VsOptionsTest, AFailedCallPrintsNoTable) {
  api_.Rest("GET", "Skarneth_Virtual_Guest/getCreateObjectOptions.json",
            {500, R"({"error":"down","code":"x"})"});
  auto result = zt_.Run({"sk", "vs", "options"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  // The second line is put together from the code, the error text and the HTTP status: x, down and
  // 500.
  EXPECT_EQ(result.err, "Failed to get virtual server creation options.\nx: down (HTTP 500)\n");
}

}  // namespace
}  // namespace zt::testing
