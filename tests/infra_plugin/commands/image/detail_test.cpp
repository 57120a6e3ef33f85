// "zt sk image detail" through the built zt: the table with its children's totals.
#include <gtest/gtest.h>

#include "infra_plugin/commands/image/image_fixture.h"

namespace zt::testing {
namespace {

// Feeds the detail command one full image and one that has nothing but an ID, and compares what it
// prints. The full one is checked as an exact table, which fixes the order of the rows and the
// spacing; the bare one only for the rows whose fallback is not obvious. Both replies are
// registered first, and the ID on the command line selects between them.
TEST_F(ImageTest, DetailAddsTheChildrenTruncatedAndNamesTheirDatacentresOnce) {
  // With their fractions cut the children's sizes are 1073741823 and 1, together 1073741824 or
  // 1024 cubed, shown as 1.00G; the child without a size adds nothing. The image's own total of
  // 999 would show as 0.00G, so it is not the one printed. dal09 occurs twice but is listed once,
  // after ams01, and the empty datacenter adds no name.
  api_.Rest("GET", std::string(kGroup) + "/12.json", {200, R"({
    "id":12,"globalIdentifier":"g-12","name":"base","status":{"name":"Active"},
    "accountId":77,"publicFlag":1,"imageType":{"name":"System"},"flexImageFlag":false,
    "note":"n","createDate":"2017-06-01T16:04:05Z","blockDevicesDiskSpaceTotal":999,
    "children":[{"blockDevicesDiskSpaceTotal":1073741823.9,"datacenter":{"name":"dal09"}},
                {"blockDevicesDiskSpaceTotal":1.9,"datacenter":{"name":"ams01"}},
                {"datacenter":{"name":"dal09"}},{"datacenter":{}}]})"});
  api_.Rest("GET", std::string(kGroup) + "/13.json", {200, R"({"id":13})"});
  auto result = zt_.Run({"sk", "image", "detail", "12"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "Name                 Value   \n"
            "ID                   12   \n"
            "global_identifier    g-12   \n"
            "name                 base   \n"
            "status               Active   \n"
            "active_transaction   -   \n"
            "account              77   \n"
            "visibility           Public   \n"
            "type                 System   \n"
            "flex                 false   \n"
            "note                 n   \n"
            "created              2017-06-01T16:04:05Z   \n"
            "disk_space           1.00G   \n"
            "datacenter           ams01,dal09   \n");
  // Without a publicFlag the image counts as private, and without children the size is zero.
  auto bare = zt_.Run({"sk", "image", "detail", "13"});
  ASSERT_EQ(bare.exit_code, 0) << bare.err;
  EXPECT_NE(bare.out.find("visibility           Private"), std::string::npos) << bare.out;
  EXPECT_NE(bare.out.find("disk_space           0.00G"), std::string::npos);
  // An image without datacentres gets an empty cell here, not the "-" that a missing active
  // transaction gets.
  EXPECT_NE(bare.out.find("datacenter              \n"), std::string::npos) << bare.out;
}

}  // namespace
}  // namespace zt::testing
