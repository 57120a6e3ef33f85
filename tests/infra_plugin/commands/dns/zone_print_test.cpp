// "zt sk dns zone-print" through the built zt: the zone file as the API sends it, printed.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"

namespace zt::testing {
namespace {

TEST_F(SkDnsTest, ZonePrintSplitsAtBackslashNAndDropsOuterQuotes) {
  ZoneIs("example.com", 5);
  Reply("GET Skarneth_Dns_Domain/5/getZoneFileContents",
        {{200, R"("\"$ORIGIN example.com.\\n@ 3600 IN A 10.0.0.1\\nwww IN TXT \"100%\"\"")"}});
  auto result = zt_.Run({"sk", "dns", "zone-print", "example.com"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "$ORIGIN example.com.\n@ 3600 IN A 10.0.0.1\nwww IN TXT \"100%\n");
}

}  // namespace
}  // namespace zt::testing
