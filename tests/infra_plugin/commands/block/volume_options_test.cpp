// "zt sk block volume-options" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/block/order_fixture.h"

namespace zt::testing {
namespace {

// Compares the complete table of order options with its expected text, then the failure of the one
// request behind it. Only the Location row is taken from the API reply, which is scripted out of
// order to show the sorting; the other rows are fixed by the command. A change to an option, a
// limit or the layout therefore has to be repeated in the expected text.
TEST_F(SkBlockOrderTest, OptionsListEightRowsWithTheDataCentersInByteOrder) {
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        R"([{"name":"dal10"},{"name":"dal09"},{"name":"Ams01"}])");
  auto result = Sk("block", {"volume-options"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // The outer name column is 21 wide: the 18 characters of "Snapshot Size (GB)" plus three spaces.
  // A nested table starts on the line of its label, its further lines are indented by those 21
  // spaces, and a blank padded line closes it. The IOPS table reads downwards: size 500 allows
  // from 100 to 6000 or 10000. In the snapshot table the largest choice equals the storage size,
  // or the lower end of its range, up to a ceiling of 4000, so 8000-9000 and 10000-12000 also stop
  // at 4000.
  EXPECT_EQ(result.out,
            "name                 value   \n"
            "Storage Type         performance,endurance   \n"
            "Size (GB)            "
            "20,40,80,100,250,500,1000,2000-3000,4000-7000,8000-9000,10000-12000   \n"
            "OS Type              HYPER_V,LINUX,VMWARE,WINDOWS_2008,WINDOWS_GPT,WINDOWS,XEN   \n"
            "IOPS                 Size (GB)   20     40     80     100    250    500             "
            "1000            2000-3000       4000-7000       8000-9000       10000-12000      \n"
            "                     Min IOPS    100    100    100    100    100    100             "
            "100             200             300             500             1000      \n"
            "                     Max IOPS    1000   2000   4000   6000   6000   6000 or 10000   "
            "6000 or 20000   6000 or 40000   6000 or 48000   6000 or 48000   6000 or 48000      \n"
            "                        \n"
            "Tier                 0.25,2,4,10   \n"
            "Location             Ams01,dal09,dal10   \n"
            "Snapshot Size (GB)   Storage Size (GB)   Available Snapshot Size (GB)      \n"
            "                     20                  0,5,10,20      \n"
            "                     40                  0,5,10,20,40      \n"
            "                     80                  0,5,10,20,40,60,80      \n"
            "                     100                 0,5,10,20,40,60,80,100      \n"
            "                     250                 0,5,10,20,40,60,80,100,150,200,250      \n"
            "                     500                 "
            "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500      \n"
            "                     1000                "
            "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000      \n"
            "                     2000-3000           "
            "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000      \n"
            "                     4000-7000           "
            "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000      \n"
            "                     8000-9000           "
            "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000      \n"
            "                     10000-12000         "
            "0,5,10,20,40,60,80,100,150,200,250,300,350,400,450,500,600,700,1000,2000,4000      \n"
            "                        \n"
            "Note:                IOPs limit above 6000 available in select data centers, refer "
            "to:https://cloud.zantrel.com/docs/infrastructure/storage-locations-and-features   \n");
  // This reply takes the place of the earlier one for the same path.
  Reply("GET Skarneth_Location_Datacenter/getDatacenters",
        {{500, R"({"error":"down","code":"Skarneth_Exception_Public"})"}});
  auto failed = Sk("block", {"volume-options"});
  EXPECT_EQ(failed.exit_code, 2);
  // Nothing is printed when the look-up fails, not even the rows that do not depend on it.
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("Failed to get all datacenters.\n")) << failed.err;
}

}  // namespace
}  // namespace zt::testing
