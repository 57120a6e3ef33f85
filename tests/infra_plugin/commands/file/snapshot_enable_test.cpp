// "zt sk file snapshot-enable" through the built zt against the fake infrastructure API.
#include <gtest/gtest.h>

#include "infra_plugin/commands/file/file_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Enables a snapshot schedule with few flags to see which values fill the rest, then checks that
// the file volume options show locations but no OS type row.
TEST_F(SkFileTest, EnableSendsSundayAndOptionsHaveNoOsTypeRow) {
  Reply("POST Skarneth_Network_Storage/0/enableSnapshots", "true");
  auto enabled = Sk("file", {"snapshot-enable", "0", "-s", "DAILY", "-c", "2"});
  ASSERT_EQ(enabled.exit_code, 0) << enabled.err;
  // Only DAILY and the count 2 were given; the two zeros and SUNDAY are filled in by the command.
  EXPECT_EQ(api_.Calls().back().request.body, R"({"parameters":["DAILY",2,0,0,"SUNDAY"]})");
  Reply("GET Skarneth_Location_Datacenter/getDatacenters", R"([{"name":"dal09"}])");
  auto options = Sk("file", {"volume-options"});
  ASSERT_EQ(options.exit_code, 0) << options.err;
  EXPECT_EQ(options.out.find("OS Type"), std::string::npos);
  EXPECT_NE(options.out.find("\nLocation             dal09   \n"), std::string::npos)
      << options.out;
}

}  // namespace
}  // namespace zt::testing
