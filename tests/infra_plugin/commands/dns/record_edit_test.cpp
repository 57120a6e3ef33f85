// "zt sk dns record-edit" through the built zt: the records chosen, and the edits after a
// failed one.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"

namespace zt::testing {
namespace {

// Edits records chosen by zone, by host and ID, or without a filter, and checks the PUT requests
// and the messages. A run looks up the zone, lists its records and then sends one PUT for a chosen
// record. A failed edit is reported and makes the exit code 2, but the records after it are still
// edited.
TEST_F(SkDnsTest, RecordEditGoesOnAfterAFailedEdit) {
  ZoneIs("example.com", 5);
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":1,"host":"www","type":"a","ttl":900,"data":"10.0.0.1"},)"
               R"({"id":2,"host":"www","type":"a","ttl":900,"data":"10.0.0.2"},)"
               R"({"id":3,"host":"www","type":"a","ttl":900,"data":"10.0.0.3"}])"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/1", {{200, "true"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/2",
        {{500, R"({"error":"locked","code":"Skarneth_Exception_Public"})"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/3", {{200, "true"}});
  auto result = zt_.Run({"sk", "dns", "record-edit", "example.com", "--ttl", "3600"});
  EXPECT_EQ(result.exit_code, 2);
  // The successes before and after the failure go to standard output, and the failure for record 2
  // goes to standard error.
  EXPECT_EQ(result.out,
            "OK\nUpdated resource record under zone example.com: ID=1, type=a, record=www, "
            "data=10.0.0.1, ttl=3600.\n"
            "OK\nUpdated resource record under zone example.com: ID=3, type=a, record=www, "
            "data=10.0.0.3, ttl=3600.\n");
  EXPECT_EQ(result.err,
            "Failed to update resource record 2 under zone example.com.\n"
            "Skarneth_Exception_Public: locked (HTTP 500)\n");
  auto wire = Wire();
  // One zone look-up, one listing and three edits, the refused one included.
  ASSERT_EQ(wire.size(), 5u);
  EXPECT_EQ(wire[1], R"(GET Skarneth_Dns_Domain/5/getResourceRecords.json?objectFilter={})");
  // The new TTL replaces 900, and the other fields go back as they were listed, with type "a"
  // still in lower case.
  EXPECT_EQ(wire[4], R"(PUT Skarneth_Dns_Domain_ResourceRecord/3.json {"parameters":[{"data":)"
                     R"("10.0.0.3","host":"www","id":3,"ttl":3600,"type":"a"}]})");
}

// The host is filtered by the API but the ID by zt: the listing returns records 4 and 5, and only
// 5 gets a PUT.
TEST_F(SkDnsTest, RecordEditByIdAndHostEditsOnlyThatRecord) {
  ZoneIs("example.com", 5);
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":4,"host":"www"},{"id":5,"host":"www","ttl":60}])"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/5", {{200, "true"}});
  auto result = zt_.Run({"sk", "dns", "record-edit", "example.com", "--by-record", "www", "--by-id",
                         "5", "--data", ""});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  auto wire = Wire();
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[1], R"(GET Skarneth_Dns_Domain/5/getResourceRecords.json?objectFilter=)"
                     R"({"resourceRecords":{"host":{"operation":"www"}}})");
  // An empty "--data" counts as given, so an empty string is sent. The TTL of 60 is kept, and no
  // type is added for a record that has none.
  EXPECT_EQ(wire[2], R"(PUT Skarneth_Dns_Domain_ResourceRecord/5.json {"parameters":[{"data":"",)"
                     R"("host":"www","id":5,"ttl":60}]})");
}

// The first record lacks a type and a TTL, and its edit succeeds with dashes in their place. The
// second has no ID, so its edit fails, and the message shows a dash where the ID would be.
TEST_F(SkDnsTest, RecordEditPrintsADashForAFieldTheRecordLacks) {
  ZoneIs("example.com", 5);
  Reply("GET Skarneth_Dns_Domain/5/getResourceRecords",
        {{200, R"([{"id":4,"host":"www"},{"host":"www","type":"a"}])"}});
  Reply("PUT Skarneth_Dns_Domain_ResourceRecord/4", {{200, "true"}});
  auto result = zt_.Run({"sk", "dns", "record-edit", "example.com", "--data", "10.0.0.9"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out,
            "OK\nUpdated resource record under zone example.com: ID=4, type=-, record=www, "
            "data=10.0.0.9, ttl=-.\n");
  EXPECT_TRUE(
      result.err.starts_with("Failed to update resource record - under zone example.com.\n"))
      << result.err;
}

}  // namespace
}  // namespace zt::testing
