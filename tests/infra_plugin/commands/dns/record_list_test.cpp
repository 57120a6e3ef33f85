// "zt sk dns record-list" through the built zt: the filters sent, the types shown, and a zone
// name that no zone carries.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"

namespace zt::testing {
namespace {

// Runs record-list against canned replies, once with a zone lookup that finds nothing and once
// with a filtered listing. A listing takes two requests: the zone name is first resolved to an id,
// and that id then forms the path of the records request. An empty lookup ends the command with
// exit code 2 and two lines of error text.
TEST_F(SkDnsTest, AZoneNameNoZoneCarriesFailsWithTheManagersText) {
  Reply("GET Skarneth_Account/getDomains", {{200, "[]"}});
  auto result = zt_.Run({"sk", "dns", "record-list", "example.com"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to get zone ID from zone name: example.com.\n"
            "Failed to find ID for domain: example.com on your account.\n");
}

TEST_F(SkDnsTest, RecordListFiltersAsTypedAndShowsTypesInUpperCase) {
  ZoneIs("example.com", 5);
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":1,"host":"www","type":"a","ttl":900,"data":"10.0.0.1"},{"id":2}])"}});
  auto result = zt_.Run({"sk", "dns", "record-list", "example.com", "--type", "a", "--ttl", "900"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "ID   host   type   ttl   data   \n"
            "1    www    A      900   10.0.0.1   \n"
            "2    -      -      -     -   \n");
  // The type goes out as typed, "a", and is upper-cased only in the table, while the ttl is sent
  // as a number.
  EXPECT_EQ(Wire(),
            (std::vector<std::string>{
                kZoneLookup,
                R"(GET Skarneth_Dns_Domain/5/getResourceRecords.json?objectFilter=)"
                R"({"resourceRecords":{"ttl":{"operation":900},"type":{"operation":"a"}}})"}));
}

}  // namespace
}  // namespace zt::testing
