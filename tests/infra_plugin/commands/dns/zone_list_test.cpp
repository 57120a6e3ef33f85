// "zt sk dns zone-list" through the built zt: every zone, and a reply of the wrong shape.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"

namespace zt::testing {
namespace {

// Lists zones from a single account request, then feeds the same command an HTML page in place of
// JSON. The table must fill absent fields with dashes, and the unreadable reply must end in exit
// code 2 with an error text.
TEST_F(SkDnsTest, ZoneListShowsEveryZoneWithDashesForWhatIsAbsent) {
  Reply("GET Skarneth_Account/getDomains",
        {{200, R"([{"id":5,"name":"example.com","serial":2017110501,)"
               R"("updateDate":"2017-11-05T10:03:00-06:00"},{"id":6,"name":"example.org"}])"}});
  // The extra word changes neither the request nor the exit code.
  auto result = zt_.Run({"sk", "dns", "zone-list", "ignored"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // Times are shown in UTC: 10:03 at offset -06:00 becomes 16:03Z.
  EXPECT_EQ(result.out,
            "ID   name          serial       updated   \n"
            "5    example.com   2017110501   2017-11-05T16:03:00Z   \n"
            "6    example.org   -            -   \n");
  EXPECT_EQ(Wire(), std::vector<std::string>{"GET Skarneth_Account/getDomains.json"});
}

TEST_F(SkDnsTest, AReplyOfTheWrongShapeIsAnErrorNotACrash) {
  Reply("GET Skarneth_Account/getDomains", {{200, "<html>maintenance</html>", "text/html"}});
  auto listing = zt_.Run({"sk", "dns", "zone-list"});
  EXPECT_EQ(listing.exit_code, 2);
  EXPECT_TRUE(listing.err.starts_with("Failed to list zones on your account.\n")) << listing.err;
}

}  // namespace
}  // namespace zt::testing
