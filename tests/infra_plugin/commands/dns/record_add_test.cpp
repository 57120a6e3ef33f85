// "zt sk dns record-add" through the built zt: the TTL sent, and the failure naming the record.
#include <gtest/gtest.h>

#include "infra_plugin/commands/dns/dns_fixture.h"
#include "support/infra_calls.h"

namespace zt::testing {
namespace {

// Adds a record with three TTL choices, then one that the API refuses, and compares both the
// output and the request with the values sent. Without the flag 7200 is sent, 0 is raised to 60,
// and 900 goes through as it is.
TEST_F(SkDnsTest, RecordAddUsesTheTtlFlagOnlyWhenGiven) {
  struct Case {
    std::vector<std::string> ttl_words;
    int sent_ttl;
  };
  for (const Case& c : {Case{{}, 7200}, Case{{"--ttl", "0"}, 60}, Case{{"--ttl", "900"}, 900}}) {
    ZoneIs("example.com", 5);
    Reply("POST Skarneth_Dns_Domain_ResourceRecord",
          {{200, R"({"id":12,"host":"www","type":"A","data":"10.0.0.1","ttl":)" +
                     std::to_string(c.sent_ttl) + "}"}});
    // Clears the calls of the previous case; the replies set just above stay in place.
    api_.ClearCalls();
    std::vector<std::string> words{"sk",  "dns", "record-add", "example.com",
                                   "www", "A",   "10.0.0.1"};
    words.insert(words.end(), c.ttl_words.begin(), c.ttl_words.end());
    auto result = zt_.Run(words);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "OK\nCreated resource record under zone example.com: ID=12, type=A, "
              "record=www, data=10.0.0.1, ttl=" +
                  std::to_string(c.sent_ttl) + ".\n");
    // The zone look-up comes first, so the record is in the last request. Its domainId is the 5
    // that ZoneIs put in the look-up's reply.
    EXPECT_EQ(Wire().back(),
              R"(POST Skarneth_Dns_Domain_ResourceRecord.json {"parameters":[{"data":"10.0.0.1",)"
              R"("domainId":5,"host":"www","ttl":)" +
                  std::to_string(c.sent_ttl) + R"(,"type":"A"}]})");
  }
}

// The reply holds only an error, so the record named in the message, with its TTL of 7200, comes
// from the request. Quotes and backslashes are escaped in the JSON body but printed plainly in the
// message, and "%s" stays as typed in both.
TEST_F(SkDnsTest, RecordAddFailureNamesWhatWasSent) {
  ZoneIs("example.com", 5);
  Reply("POST Skarneth_Dns_Domain_ResourceRecord",
        {{500, R"({"error":"bad \"data\"","code":"Skarneth_Exception_Public"})"}});
  auto result = zt_.Run({"sk", "dns", "record-add", "example.com", "w\"w\\w", "TXT", "100%s"});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.err,
            "Failed to create resource record under zone example.com: type=TXT, record=w\"w\\w, "
            "data=100%s, ttl=7200.\nSkarneth_Exception_Public: bad \"data\" (HTTP 500)\n");
  EXPECT_EQ(
      api_.Calls().back().request.body,
      R"({"parameters":[{"data":"100%s","domainId":5,"host":"w\"w\\w","ttl":7200,"type":"TXT"}]})");
}

}  // namespace
}  // namespace zt::testing
